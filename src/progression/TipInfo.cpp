/*
 * Gives offers their default life: Use takes one out of the choice, Recycle or Reset puts it back.
 */
#include "progression/TipInfo.h"

void TipInfo::Use() {
    canUse = false;
}

void TipInfo::Recycle() {
    canUse = true;
}

void TipInfo::Reset() {
    canUse = true;
}

std::string TipInfo::GetIconStr(bool /*isBtnIcon*/, int /*_factoryID*/) const {
    return "tip!03";
}

std::string TipInfo::GetSaveKey(std::string_view key, int id) {
    return std::string(key) + "_" + std::to_string(id);
}
