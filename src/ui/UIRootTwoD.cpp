/*
 * Builds the UI root from its template on first demand and sorts windows into its four layer
 * panels. Awake registers the object as Instance, and Ensure returns that pointer rather than the
 * result of Instantiate, so the template must carry this component.
 */
#include "ui/UIRootTwoD.h"

#include "framework/LocalAssetMgr.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

UIRootTwoD* UIRootTwoD::Ensure() {
    if (Instance) return Instance;
    const nlohmann::json* tree = LocalAssetMgr::Instance().Load_UIPrefab("UIRoot");
    if (!tree) return nullptr;
    engine::Engine::Current().templates().Instantiate(*tree, "UIRoot", nullptr);
    return Instance;
}

UIRootTwoD::~UIRootTwoD() {
    // A rejected duplicate is destroyed too, and must not clear the pointer to the live root.
    if (Instance == this) Instance = nullptr;
}

void UIRootTwoD::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(&gameObject());
        engine::Log::Error(" UIRoot2D Already Awaked !!! ");
        // Leaving here keeps the duplicate from replacing Instance or being kept across scene
        // loads.
        return;
    }
    Instance = this;
    normalCanvas = gameObject().Find("NormalPanel");
    modalCanvas = gameObject().Find("ModalPanel");
    tipCanvas = gameObject().Find("TipsPanel");
    systemCanvas = gameObject().Find("SystemPanel");
    gameObject().DontDestroyOnLoad();
}

void UIRootTwoD::SortWindow(engine::Transform& window, WindowType winType) {
    engine::GameObject* layer = nullptr;
    switch (winType) {
        case WindowType::Normal:
            layer = normalCanvas;
            break;
        case WindowType::Modal:
            layer = modalCanvas;
            break;
        case WindowType::Tips:
            layer = tipCanvas;
            break;
        case WindowType::System:
            layer = systemCanvas;
            break;
    }
    // When the panel was not found, the window stays under its present parent.
    if (layer) window.SetParent(&layer->transform(), false);
}
