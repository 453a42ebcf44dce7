/*
 * Makes the UI component classes known to a ComponentRegistry through one function that keeps no
 * state of its own.
 */
#include "platform/ui/UiComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecycleList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace engine {

// A new UI component class needs its own Register line here as well as its include. CanvasGroup
// has no include of its own because one of the headers above brings it in.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>();
    registry.Register<Canvas>();
    registry.Register<CanvasGroup>();
    registry.Register<GraphicRaycaster>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<Button>();
    registry.Register<ScrollRect>();
    registry.Register<RecycleList>();
    registry.Register<GridLayoutGroup>();
    registry.Register<RectMask>();
}

}  // namespace engine
