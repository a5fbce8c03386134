// Shows the measured frame rate in a text label as "FPS: <n>": frames and their delta times
// are summed until refreshTime seconds have passed; the next frame shows frames / time,
// truncated, and starts a new window (that frame itself is neither counted nor timed). A
// window refreshes only once some time has been summed, so a refresh time of 0 shows the rate
// of single frames.
// Depends on the engine's clock and the text label.
#pragma once

#include "platform/content/Fields.h"
#include "platform/scene/Component.h"
#include "platform/ui/Label.h"

namespace zuno {

class FpsCounter : public Component {
public:
    int fps = 0;                                // frames per second: the last measured rate
    float timeCounter = 0;                      // seconds summed since the last refresh
    float frameCounter = 0;                     // frames counted since the last refresh
    float refreshTime = 1.0f;                   // seconds: the measuring window
    Ref<Label> fpsText;                         // the label that shows the rate

    static void Describe(Fields<FpsCounter>& f);

protected:
    void OnUpdate() override;
};

}  // namespace zuno
