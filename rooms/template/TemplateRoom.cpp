/*
 * Counts and answers taps on the room's targets, which start switched off while BackToMain brings
 * the room in.
 */
#include "rooms/template/TemplateRoom.h"

#include "platform/tween/Tweens.h"

namespace zuno {

void TemplateRoom::Describe(Fields<TemplateRoom>& f) {
    f.Base<RoomHub>()
        .Field("tapSfx", &TemplateRoom::tapSfx)
        .State("taps", &TemplateRoom::taps)
        .Method("OnThingTap", &TemplateRoom::OnThingTap);
}

// The tap targets are off until the curtain has opened.
void TemplateRoom::OnStart() {
    DisableClickables();
    BackToMain();
}

void TemplateRoom::OnThingTap() {
    // Once the room is being left, a late tap neither counts nor makes a sound.
    if (isLeaving) return;
    ++taps;
    PlaySound(tapSfx, 1.0f);
    // Whichever target was tapped, all of them bounce; empty entries are skipped.
    for (const auto& target : clickables)
        if (target) Tweens::PunchScale(target->GetNode(), {0.2f, 0.2f, 0}, kBounceSeconds, 5, 1).SetOwner(*this);
}

}  // namespace zuno
