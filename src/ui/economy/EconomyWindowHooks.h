#pragma once

// Connects the windows the economy models open themselves (new toilet, offline earnings) to the
// real windows. Called at start-up, before any model can ask for them.
void InstallEconomyWindows();
