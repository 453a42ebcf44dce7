#pragma once

// The prize kinds belong to the flying reward's rules.
#include "progression/FlyReward.h"
