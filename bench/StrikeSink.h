#pragma once

#include "platform/scene/Component.h"

// The game's strike receiver reduced to nothing, for the worker models of the test factory.
class StrikeSink : public engine::Component {
public:
    void Strike() {}
};
