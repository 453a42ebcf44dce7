#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers every component type of the game, so templates can name them, and connects the base
// services to the layers above them (ConnectBaseHooks).
void RegisterGameComponents(engine::ComponentRegistry& registry);
