/*
 * Follows the language from where it is chosen to the text shown. LanguageMgr takes the stored
 * code or, failing that, one made from the system locale, stores it and sets RefLanguage's current
 * language; RefLanguage then gives the text of that column, or the English key where there is
 * none. The tests feed in small tables as text, set locales on the device and restart the engine
 * on one save file to check each step.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "framework/LocalSave.h"
#include "framework/Probes.h"
#include "framework/SaveKeys.h"
#include "platform/device/Device.h"
#include "refdata/D2TableMgr.h"
#include "refdata/LanguageCheck.h"
#include "refdata/LanguageMgr.h"
#include "refdata/RefLanguage.h"
#include "support/GameFixture.h"

namespace {

class LanguageTest : public GameFixture {
protected:
    static void LoadTable(std::string_view text) {
        D2TableMgr::LoadByTable(RefLanguage::cacheMap, D2TableMgr::LoadTableByText("language", text, 2, 3));
    }
};

TEST_F(LanguageTest, TheTableReadsWithTwoAndWithSevenTextColumns) {
    // Key and CN only: every other language shows the English text, and no column is missing.
    LoadTable("texts\nKey\tCN\nCollect\t收取\n");
    EXPECT_FALSE(log.Contains("Error"));
    RefLanguage::SetCurLang(SystemLanguage::German);
    EXPECT_EQ(RefLanguage::GetValue("Collect"), "Collect");
    RefLanguage::SetCurLang(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(RefLanguage::GetValue("Collect"), "收取");

    singletons::ResetAll();
    LoadTable(
        "texts\nKey\tCN\tES\tPT\tDE\tFR\tJA\n"
        "Collect\t收取\tRecoger\tColetar\tEinsammeln\tRécolter\t回収\n"
        "Get {0} Cash!\t获得{0}现金！\t¡Consigue {0}!\tGanhe {0}!\t{0} Geld "
        "erhalten!\t\t{0}キャッシュを獲得！\n");
    // English needs no column, since the key is the English text. Both Chinese values share the CN
    // column, and a language without a column falls back to the key.
    const std::pair<SystemLanguage, const char*> collect[] = {
        {SystemLanguage::English, "Collect"},    {SystemLanguage::ChineseSimplified, "收取"},
        {SystemLanguage::Chinese, "收取"},       {SystemLanguage::Spanish, "Recoger"},
        {SystemLanguage::Portuguese, "Coletar"}, {SystemLanguage::German, "Einsammeln"},
        {SystemLanguage::French, "Récolter"},    {SystemLanguage::Japanese, "回収"},
        {SystemLanguage::Korean, "Collect"},  // not shipped: English
    };
    for (auto [language, text] : collect) {
        RefLanguage::SetCurLang(language);
        EXPECT_EQ(RefLanguage::GetValue("Collect"), text) << engine::EnumName(language);
    }
    RefLanguage::SetCurLang(SystemLanguage::Japanese);
    EXPECT_EQ(RefLanguage::GetValueParam("Get {0} Cash!", std::string("1.5K")), "1.5Kキャッシュを獲得！");
    RefLanguage::SetCurLang(SystemLanguage::French);  // an empty translation shows the English text
    EXPECT_EQ(RefLanguage::GetValueParam("Get {0} Cash!", 12), "Get 12 Cash!");
    // Falling back to English, for Korean or for the empty French cell, is silent; the message is
    // for keys the table does not have.
    EXPECT_FALSE(log.Contains("error RefLanguage key:"));
}

TEST_F(LanguageTest, TheSystemLanguageIsTakenOnAFirstStartAndTheStoredOneAfter) {
    // The language part of the locale decides, while region, encoding and modifier are passed
    // over: pt_PT gives pt-BR and zh-TW gives zh-Hans, the one form of each that ships.
    const std::pair<const char*, const char*> firstStarts[] = {
        {"de_DE.UTF-8", "de"}, {"zh_CN.UTF-8", "zh-Hans"}, {"zh-TW", "zh-Hans"}, {"ja_JP", "ja"},
        {"pt-BR", "pt-BR"},    {"pt_PT.UTF-8", "pt-BR"},   {"es-MX", "es"},      {"fr_CA@euro", "fr"},
        {"en_GB.UTF-8", "en"}, {"ko_KR.UTF-8", "en"},      {"C.UTF-8", "en"},    {"", "en"},
    };
    for (auto [locale, code] : firstStarts) {
        SCOPED_TRACE(locale);
        // Each locale needs a fresh engine, because Init stores the code it picks and would prefer
        // it to the next locale.
        Stop();
        Start(DefaultOptions());
        eng->device().SetSystemLocale(locale);
        LanguageMgr::Instance().Init();
        EXPECT_EQ(LanguageMgr::Instance().code(), code);
        EXPECT_EQ(LocalSave::GetString("Language", ""), code);
        EXPECT_EQ(Probes::Instance().Read("language"), nlohmann::json(code));
    }
    // Once chosen, the stored language holds whatever the system says; an unknown stored code
    // gives way to the system language.
    LanguageMgr::Instance().SetLanguage("fr");
    eng->device().SetSystemLocale("de_DE");
    LanguageMgr::Instance().Init();
    EXPECT_EQ(LanguageMgr::Instance().code(), "fr");
    EXPECT_EQ(RefLanguage::CurLang(), SystemLanguage::French);
    // A code that does not ship is refused with false, and the language in use stays.
    EXPECT_FALSE(LanguageMgr::Instance().SetLanguage("xx"));
    EXPECT_EQ(LanguageMgr::Instance().code(), "fr");
    LocalSave::SetString("Language", "tlh");
    LanguageMgr::Instance().Init();
    EXPECT_EQ(LanguageMgr::Instance().code(), "de");
}

TEST_F(LanguageTest, TheStoredLanguageSurvivesARestart) {
    namespace fs = std::filesystem;
    // The process id keeps test runs side by side from sharing one save file.
    fs::path dir = fs::temp_directory_path() / ("ft_language_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto options = DefaultOptions();
    options.saveFile = dir / "save.db";
    Stop();
    Start(options);
    eng->device().SetSystemLocale("ja_JP.UTF-8");
    LanguageMgr::Instance().Init();
    EXPECT_EQ(LanguageMgr::Instance().code(), "ja");
    LanguageMgr::Instance().SetLanguage("pt-BR");
    EXPECT_TRUE(eng->Quit());
    Stop();
    Start(options);
    // A different locale from the first start, so that pt-BR can only have come from the save
    // file.
    eng->device().SetSystemLocale("de_DE.UTF-8");
    LanguageMgr::Instance().Init();
    EXPECT_EQ(LanguageMgr::Instance().code(), "pt-BR");
    EXPECT_EQ(RefLanguage::CurLang(), SystemLanguage::Portuguese);
    // The engine is stopped before the folder that holds its save file is removed.
    Stop();
    fs::remove_all(dir);
    Start(DefaultOptions());
}

// A save moved to another device carries its language only when it is one the game ships.
TEST_F(LanguageTest, ASaveCodeCarriesOnlyAShippedLanguage) {
    for (const GameLanguage& language : kGameLanguages)
        EXPECT_FALSE(SaveKeys::Refuse("Language", std::string(language.code))) << language.code;
    EXPECT_TRUE(SaveKeys::Refuse("Language", std::string("tlh")));
    EXPECT_TRUE(SaveKeys::Refuse("Language", 1));
}

TEST_F(LanguageTest, PlacesAreComparedAsSets) {
    // The order of the places does not matter: {1} before {0} equals {0} before {1}. A text that
    // uses {0} twice lacks {1} and so differs.
    EXPECT_EQ(PlacesOf("{1} of {0}"), PlacesOf("{0}{1}"));
    EXPECT_NE(PlacesOf("{0} de {0}"), PlacesOf("{0}{1}"));
    EXPECT_TRUE(PlacesOf("{{braces}} only").empty());
    // The three opening braces read as an escaped brace followed by the place {0}, and the closing
    // ones likewise.
    EXPECT_EQ(PlacesOf("{{{0}}} and {1"), std::vector<std::string>{"{0}"});  // an unclosed one ends it
}

}  // namespace
