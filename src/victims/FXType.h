#pragma once

#include "refdata/RefEnums.h"

// The two death effects; the name is also the effect's template in "Prefab/Particle".
enum class FXType { Die = 0, DieBlood = 1 };
FT_ENUM_NAMES(FXType, {FXType::Die, "Die"}, {FXType::DieBlood, "DieBlood"});
