#pragma once

// The probes of the window layer and the store: "state", "windows", "store.<key>".
void RegisterUiProbes();
