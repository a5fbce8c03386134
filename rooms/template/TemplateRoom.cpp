#include "rooms/template/TemplateRoom.h"

#include "core/ContentError.h"
#include "core/Navigator.h"
#include "platform/scene/Guard.h"
#include "core/Transition.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"

namespace zuno {

void TemplateRoom::Describe(Fields<TemplateRoom>& f) {
    f.Field("audioSource", &TemplateRoom::audioSource)
        .Field("tapSfx", &TemplateRoom::tapSfx)
        .Field("clickSfx", &TemplateRoom::clickSfx)
        .Field("tapTargets", &TemplateRoom::tapTargets)
        .State("taps", &TemplateRoom::taps)
        .State("isLeaving", &TemplateRoom::isLeaving)
        .Method("OnThingTap", &TemplateRoom::OnThingTap)
        .Method("BackBtn", &TemplateRoom::BackBtn);
}

void TemplateRoom::OnStart() {
    SetTapTargets(false);
    OpenCurtain(*this, [self = Ref<TemplateRoom>(this)] {
        if (TemplateRoom* room = self.Get(); room && !room->isLeaving) room->SetTapTargets(true);
    }, kCurtainSeconds);
}

void TemplateRoom::OnThingTap() {
    if (isLeaving) return;
    ++taps;
    Play(tapSfx);
    for (const auto& target : tapTargets)
        if (target) Tweens::PunchScale(target->GetNode(), {0.2f, 0.2f, 0}, kBounceSeconds, 5, 1).SetOwner(*this);
}

void TemplateRoom::BackBtn() {
    if (isLeaving) return;
    isLeaving = true;
    EndAllStarted();   // the bounces stop where they are
    SetTapTargets(false);
    Play(clickSfx);
    GoTo(*this, "Main Menu", kCurtainSeconds, Guard(*this, [](TemplateRoom& room) {
        room.isLeaving = false;
        room.SetTapTargets(true);
    }));
}

void TemplateRoom::SetTapTargets(bool on) {
    for (std::size_t i = 0; i < tapTargets.size(); ++i) {
        if (tapTargets[i]) tapTargets[i]->SetEnable(on);
        else ContentError(*this, "tapTargets[" + std::to_string(i) + "] is empty");
    }
}

void TemplateRoom::Play(const std::shared_ptr<AudioClip>& clip) {
    if (AudioSource* source = audioSource.Get()) source->PlayOnce(clip, 1.0f);
    else ContentError(*this, "audioSource is not set");
}

}  // namespace zuno
