// The language picker's names, kept apart from the number helpers of ToolMgr.cpp.
#include "framework/ToolMgr.h"

std::string ToolMgr::GetLangDesc(int language) {
    switch (language) {
        case 6:
            return "中文";
        case 9:
            return "Nederlands";
        case 14:
            return "Français";
        case 15:
            return "Deutsch";
        case 16:
            return "Ελληνικά";
        case 21:
            return "Italiano";
        case 22:
            return "日本語";
        case 23:
            return "한국의";
        case 28:
            return "Português (BR)";
        // The shipped picker shows the Portuguese and Spanish variants under these two values.
        case 29:
            return "Português (PT)";
        case 30:
            return "Русский";
        case 31:
            return "Español (AL)";
        case 34:
            return "Español (ES)";
        case 37:
            return "Türk";
        case 38:
            return "Українська";
        default:
            return "English";
    }
}
