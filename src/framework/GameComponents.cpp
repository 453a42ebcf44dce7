#include "framework/GameComponents.h"

#include "framework/CoDelegator.h"
#include "framework/Launch.h"
#include "framework/SoundMgr.h"
#include "platform/scene/ComponentRegistry.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    registry.Register<Launch>();
    registry.Register<CoDelegator>();
    registry.Register<SoundMgr>();
}
