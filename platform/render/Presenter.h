// A backend's output: draws a finished draw list (Engine::Provide<Presenter>). The draw
// system hands it the list of every frame. Depends on the draw list only.
#pragma once

#include "platform/render/DrawList.h"

namespace zuno {

class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void Present(const DrawList& list) = 0;
};

}  // namespace zuno
