/*
 * Sells a treasure chest for cash. OpenWindow takes the offer and fixes its price, OnPreOpen
 * writes the texts, and the sell button pays out, closes the window and shows an interstitial. The
 * offer is held from opening until OnPreClose, which recycles it whether or not it was sold.
 */
#include "ui/economy/GoldItemWindow.h"

#include "ads/AdManager.h"
#include "economy/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/TipGiftInfo.h"
#include "refdata/RefLanguage.h"
#include "refdata/RefMap.h"
#include "ui/WindowMgr.h"

void GoldItemWindow::InitCtrl() {
    btnSell = Bind<engine::Button>("Root/btnOK");
    txtTitle = Bind<engine::Text>("Root/title/txtTitle");
    txtDesc = Bind<engine::Text>("Root/txtTip");
    txtCount = Bind<engine::Text>("Root/txtCount");
    imgIcon = Bind<engine::Image>("Root/iconGold");
}

void GoldItemWindow::OpenWindow(TipGiftInfo* info, int _factoryID) {
    if (info == nullptr) {
        engine::Log::Error("tipGiftInfo cant be null");
        return;
    }
    if (hasOpen) {
        // One chest at a time. The second tap came from a button of its own (the same gift can be on
        // two), whose slot is given back rather than lost.
        info->Recycle();
        return;
    }
    tipGiftInfo = info;
    factoryID = _factoryID;
    // Read once and kept, so the amount shown and the amount passed to SellChest are the same.
    reward = info->GetRewardCount();
    WindowMgr::Instance().OpenWindow<GoldItemWindow>();
}

void GoldItemWindow::OnPreOpen() {
    // Without a map row for the factory, the title, description and icon keep their earlier
    // content; the price is still written below.
    if (const RefMap* map = RefMap::GetRef(factoryID)) {
        switch (map->FactoryType) {
            case FactoryType::Chicken:
            case FactoryType::Cow:
            case FactoryType::Sheep:
                if (txtTitle) txtTitle->SetText(RefLanguage::GetValue("TREASURE CHEST!"));
                break;
        }
        if (txtDesc)
            txtDesc->SetText(RefLanguage::GetValue(
                "Great, we got a treasure chest. You can get a lot of money by selling it!"));
        if (tipGiftInfo) Util::SetSprite(imgIcon, tipGiftInfo->GetIconStr(false, factoryID), "UI");
    }
    if (txtCount) txtCount->SetText(ToolMgr::ACNum(reward, false, 3));
}

void GoldItemWindow::OnPreClose() {
    // Clearing the pointer after recycling keeps a second close from giving the same offer back
    // twice.
    if (tipGiftInfo) tipGiftInfo->Recycle();
    tipGiftInfo = nullptr;
}

void GoldItemWindow::InitMsg() {
    if (buttons_.empty()) buttons_.Add(btnSell, [this] { OnSellClick(); });
}

void GoldItemWindow::ClearMsg() {
    buttons_.Clear();
}

void GoldItemWindow::OnSellClick() {
    Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash, transform().position(), 10);
    // Must come before CloseWindow, because OnPreClose drops the offer and the sale would then be
    // skipped.
    if (tipGiftInfo) tipGiftInfo->SellChest(reward);
    WindowMgr::Instance().CloseWindow<GoldItemWindow>();
    OrvoGames::AdManager::Instance().ShowInterstitialAD();
}
