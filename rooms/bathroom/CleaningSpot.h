// What the bathroom's cleaning spots share (soap bubbles, water drops, dirt on the teeth):
// each is one spot of the room kit's rubbing piece (kit/RubbingSpots.h), rubbed by one of
// the room's dragged tools (DragTool) and polled once a frame. While the spot is being
// cleaned it asks the audio service for its rubbing loop in every frame, and in every other
// frame for the loop to stop, so all spots share the service's one looping effect. Its
// reach is written in "converted" units, the distance that the main camera's screen-to-
// world conversion gives when both places are put through it as screen points: 0.01 is one
// world unit (100 logical pixels) with the camera's default size; the spot turns it into
// world units with the camera when it is created. The flow hears the spot's `spotCleaned`
// and holds the spot while the room is being left.
// Not a scene type of its own. Depends on the rubbing piece, the drag tools, the audio
// service, the main camera, the UI image and the tweens.
#pragma once

#include <memory>

#include "kit/RubbingSpots.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/Fields.h"
#include "platform/ui/Image.h"
#include "rooms/bathroom/DragTool.h"

namespace zuno {

class PersonnalHygieneManager;

class CleaningSpot : public RubbingSpots {
public:
    // Kept for the scene, which names the flow here; not followed: the flow subscribes.
    Ref<PersonnalHygieneManager> personnalHygieneManager;

    // The spot's tool, or nullptr with one error line.
    const RubbingTool* Tool() const final;

    static void Describe(Fields<CleaningSpot>& f);

protected:
    void OnCreate() override;
    void Rubbing(int i, bool on) override;

    virtual const DragTool* BathroomTool() const = 0;   // the tool, as the spot's field names it
    virtual Node* SpotNode() const = 0;                 // where the spot is
    virtual float Threshold() const = 0;                // converted units, strictly below
    virtual const std::shared_ptr<AudioClip>& RubSfx() const = 0;

    // One error line for this spot, the first time only: a fault repeats every frame.
    void ReportOnce(const char* what) const;
    // Tweens the picture's node to `scale` over `seconds` (default ease), then Finished(i).
    void ScaleThenFinish(const Ref<Image>& picture, float scale, float seconds, int i);

private:
    mutable bool reported_ = false;
};

}  // namespace zuno
