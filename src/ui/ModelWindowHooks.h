#pragma once

// Connects the notices and windows the progression models and the ad service show themselves
// (`ProgressionWindows`, `AdScreens`) to the real windows. Called with the game's components
// (`UIRootTwoD::InstallModelWindows`), before any model can ask.
void InstallModelWindows();
