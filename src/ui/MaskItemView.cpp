#include "ui/MaskItemView.h"

#include "platform/scene/GameObject.h"

void MaskItemView::SetData(engine::Transform& window) {
    if (!ItemGO) return;
    ItemGO->SetLayer(window.gameObject().layer());
    ItemGO->SetName("Mask");
    ItemGO->transform().SetParent(window.parent(), false);
    // The mask takes the window's place; the window moves one up, so it is drawn over its mask.
    ItemGO->transform().SetSiblingIndex(window.GetSiblingIndex());
    State = UIMaskState::Use;
    ItemGO->SetActive(true);
}

void MaskItemView::ClearData() {
    State = UIMaskState::None;
    if (ItemGO) ItemGO->SetActive(false);
}
