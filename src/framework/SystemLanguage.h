#pragma once

#include "framework/EnumNames.h"

// The phone's system-language values (the device reports them as numbers). Only the languages the
// game names are listed; every other value in the range is still a valid language.
enum class SystemLanguage {
    Chinese = 6,
    Dutch = 9,
    English = 10,
    French = 14,
    German = 15,
    Greek = 16,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Spanish = 34,
    Turkish = 37,
    Ukrainian = 38,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
};
FT_ENUM_NAMES(SystemLanguage, {SystemLanguage::Chinese, "Chinese"}, {SystemLanguage::Dutch, "Dutch"},
              {SystemLanguage::English, "English"}, {SystemLanguage::French, "French"},
              {SystemLanguage::German, "German"}, {SystemLanguage::Greek, "Greek"},
              {SystemLanguage::Italian, "Italian"}, {SystemLanguage::Japanese, "Japanese"},
              {SystemLanguage::Korean, "Korean"}, {SystemLanguage::Portuguese, "Portuguese"},
              {SystemLanguage::Romanian, "Romanian"}, {SystemLanguage::Russian, "Russian"},
              {SystemLanguage::SerboCroatian, "SerboCroatian"}, {SystemLanguage::Spanish, "Spanish"},
              {SystemLanguage::Turkish, "Turkish"}, {SystemLanguage::Ukrainian, "Ukrainian"},
              {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
              {SystemLanguage::ChineseTraditional, "ChineseTraditional"});
