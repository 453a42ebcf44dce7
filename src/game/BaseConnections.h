#pragma once

// Connects the base services to the tables and the economy they ask about (BaseHooks): localised
// texts, number suffixes, and the play-time clock. RegisterGameComponents calls it; calling it
// again changes nothing.
void ConnectBaseHooks();
