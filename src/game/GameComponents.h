#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers every component type of the game, so templates can name them.
void RegisterGameComponents(engine::ComponentRegistry& registry);
