#include "framework/GameComponents.h"

#include "framework/CoDelegator.h"
#include "framework/Launch.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneComponents.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    engine::RegisterSceneComponents(registry);
    registry.Register<Launch>();
    registry.Register<CoDelegator>();
}
