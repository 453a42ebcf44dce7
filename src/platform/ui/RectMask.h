#pragma once

#include "platform/scene/Component.h"

namespace engine {

// Clips everything below its object to the object's rectangle (scroll views' viewports).
//   { "type": "RectMask" }
class RectMask final : public Component {};

}  // namespace engine
