#pragma once

#include <string>

#include "economy/LevelBuy.h"

namespace engine {
class ParticleSystem;
}

// What the floor and victim-line upgrade buttons show and answer, the same for both.
namespace UpgradeTap {

// The buy amount the player chose on the HUD.
int Amount();
// "Max" at the top level, else the summed price of the levels a tap buys.
std::string PriceText(const LevelBuy& plan);
// A tap that bought levels: one coin burst, one vibration and one upgrade sound for the whole tap.
// A refused tap: nothing.
void Celebrate(const LevelBuy& bought, engine::ParticleSystem* coins);
// Celebrate, or the notice of a tap that bought nothing ("Not much cash", "Level is max").
void Answer(const LevelBuy& bought, engine::ParticleSystem* coins);

}  // namespace UpgradeTap
