// Arbitrary bytes as a table text: the parser and the row loaders must give rows or error lines.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/Singleton.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "refdata/D2TableMgr.h"
#include "refdata/LanguageCheck.h"
#include "refdata/RefFloor.h"
#include "refdata/RefLanguage.h"
#include "refdata/RefMap.h"
#include "refdata/RefUpgrade.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        engine::Log::SetStderr(false);
        engine::Log::SetLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    static engine::Engine eng;  // RefLanguage reads the device language
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The first byte picks the field and content lines, so odd numberings are reached too.
    int fieldLine = 2, contentLine = 3;
    if (!text.empty()) {
        fieldLine = (static_cast<unsigned char>(text[0]) & 3) + 1;
        contentLine = ((static_cast<unsigned char>(text[0]) >> 2) & 3) + 1;
    }
    TableInfo info = D2TableMgr::LoadTableByText("fuzz", text, fieldLine, contentLine);
    D2TableMgr::LoadByTable(RefFloor::cacheMap, info);
    D2TableMgr::LoadByTable(RefMap::cacheMap, info);
    D2TableMgr::LoadByTable(RefUpgrade::cacheMap, info);
    D2TableMgr::LoadByTable(RefLanguage::cacheMap, info);
    if (RefLanguage::cacheMap.size() > 0) {
        // Every language's column, the English fallback of an empty one included.
        for (const GameLanguage& language : kGameLanguages) {
            RefLanguage::SetCurLang(language.language);
            (void)RefLanguage::GetValueParam(RefLanguage::cacheMap.begin()->first, 1, "x");
        }
        (void)PlacesOf(RefLanguage::cacheMap.begin()->first);
    }
    singletons::ResetAll();
    return 0;
}
