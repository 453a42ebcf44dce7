#pragma once

#include <functional>

#include "framework/Send.h"
#include "ui/BaseWindow.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The loading screen: the title and a progress bar that follows the start-up's loading.
class LoadingWindow final : public BaseWindowWrapper<LoadingWindow> {
public:
    // Where the bar reads its progress (0..1) from; start-up points it at the table loading.
    static void SetProgressProvider(std::function<float()> provider);

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;
    void OnLoadingProgress(const Payload& payload);

    // What the bar shows now.
    float progress() const { return shown_; }

private:
    void Show(float value);
    static inline std::function<float()> provider_;
    engine::Image* barFill_ = nullptr;
    engine::Text* txtProgress_ = nullptr;
    Send::Subscription progressSub_;
    float busProgress_ = 0;
    float shown_ = 0;
};
