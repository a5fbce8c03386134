// The template room's manager: the smallest room that works end to end, copied to start a new
// room (docs/rooms.md). It opens the curtain and then switches its tap targets on; a tap on
// one plays the room's sound on the manager's own audio source and bounces the picture; the
// back button ends everything the room started, closes the curtain and loads the house. The
// room is left once: a second back tap while the curtain closes does nothing.
// Depends on the curtain, tap targets, an audio source and the tween library.
#pragma once

#include <memory>
#include <vector>

#include "core/Clickable.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

namespace zuno {

class TemplateRoom : public Component {
public:
    static constexpr float kCurtainSeconds = 1.0f;
    static constexpr float kBounceSeconds = 0.4f;

    // Set in the scene.
    Ref<AudioSource> audioSource;               // the room's own effects source
    std::shared_ptr<AudioClip> tapSfx;          // a tap on a tap target
    std::shared_ptr<AudioClip> clickSfx;        // the back button
    std::vector<Ref<Clickable>> tapTargets;     // off until the curtain has opened

    // Kept at run time.
    int taps = 0;                               // taps on the tap targets so far
    bool isLeaving = false;                     // the back button was pressed

    void OnThingTap();                          // bound to the tap targets
    void BackBtn();                             // bound to the back button

    static void Describe(Fields<TemplateRoom>& f);

protected:
    void OnStart() override;

private:
    void SetTapTargets(bool on);
    void Play(const std::shared_ptr<AudioClip>& clip);
};

}  // namespace zuno
