#pragma once

// Connects the notices and windows the progression models and the ad service show themselves
// (`ProgressionWindows`, `AdScreens`) to the real windows. Called as the game's components are
// registered, before any model can ask, so a notice still makes the UI root and its window on
// first use.
void InstallModelWindows();
