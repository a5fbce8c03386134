#include "core/FpsCounter.h"

#include <algorithm>
#include <string>

#include "core/ContentError.h"
#include "platform/engine/Engine.h"

namespace zuno {

void FpsCounter::Describe(Fields<FpsCounter>& f) {
    f.State("fps", &FpsCounter::fps)
        .State("timeCounter", &FpsCounter::timeCounter)
        .State("frameCounter", &FpsCounter::frameCounter)
        .Field("refreshTime", &FpsCounter::refreshTime)
        .Field("fpsText", &FpsCounter::fpsText);
}

void FpsCounter::OnUpdate() {
    // A window of no time (a refresh time of 0, frames of no game time) keeps counting: a rate
    // needs time to divide by.
    if (timeCounter < refreshTime || !(timeCounter > 0)) {
        timeCounter += GetEngine().time.deltaTime;
        frameCounter += 1;
        return;
    }
    fps = static_cast<int>(std::min(frameCounter / timeCounter, 1e9f));
    timeCounter = 0;
    frameCounter = 0;
    if (fpsText) fpsText->SetText("FPS: " + std::to_string(fps));
    else ContentError(*this, "fpsText is not set");
}

}  // namespace zuno
