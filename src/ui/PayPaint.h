#pragma once

#include <glm/glm.hpp>

#include "framework/ToolMgr.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// A price button in its own colour while the balance pays it, grey otherwise; a grey button still
// takes the tap (that brings the "Not much ..." notice).
class PayPaint {
public:
    static constexpr std::string_view kUnpayable = "#8F8880FF";

    PayPaint() = default;
    explicit PayPaint(engine::Button* button) : button_(button) {
        if (auto* image = ImageOf()) payable_ = image->color;
    }
    void Set(bool canPay) const {
        if (auto* image = ImageOf()) image->color = canPay ? payable_ : ToolMgr::HexToColor(kUnpayable);
    }

private:
    engine::Image* ImageOf() const {
        return button_ ? button_->gameObject().GetComponent<engine::Image>() : nullptr;
    }

    engine::Button* button_ = nullptr;
    glm::vec4 payable_{1.0f};
};
