// What the bathroom's cleaning spots share (soap bubbles, water drops, dirt on the teeth):
// every frame a spot measures the distance between its tool's node and its own node, both
// put through the main camera's screen-to-world conversion (so 0.01 is one world unit, 100
// logical pixels, on every device: the logical screen is fixed). If the tool is moving,
// closer than the spot's threshold and the spot is not done, the spot asks the audio service
// for its rubbing loop and runs its cleaning step; otherwise it asks for the loop to stop.
// Nothing happens once the flow is being left. Each spot reports to the flow once.
// Not a scene type of its own. Depends on the flow, the audio service and the main camera.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

namespace zuno {

class PersonnalHygieneManager;

class CleaningSpot : public Component {
public:
    Ref<PersonnalHygieneManager> personnalHygieneManager;   // the flow to report to (set in the scene)

    static void Describe(Fields<CleaningSpot>& f);

protected:
    void OnUpdate() override;

    virtual Node* ToolNode() const = 0;          // where the tool is
    virtual Node* SpotNode() const = 0;          // where the spot is
    virtual bool ToolMoving() const = 0;
    virtual float Threshold() const = 0;         // converted units, strictly below
    virtual bool Done() const = 0;               // the spot's flag
    virtual const std::shared_ptr<AudioClip>& RubSfx() const = 0;
    virtual void CleaningStep() = 0;

    // The flow, or nullptr with one error line (the spot's report is then lost).
    PersonnalHygieneManager* Flow();
    // One error line for this spot, the first time only: a fault repeats every frame.
    void ReportOnce(const char* what);

private:
    bool reported_ = false;
};

}  // namespace zuno
