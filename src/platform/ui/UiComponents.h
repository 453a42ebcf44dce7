#pragma once

namespace engine {
class ComponentRegistry;
// Registers the UI toolkit's component types by name.
void RegisterUiComponents(ComponentRegistry& registry);
}  // namespace engine
