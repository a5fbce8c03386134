/*
 * Passes calls on a tween or chain handle on to the tween system, naming the entry by its id. A
 * handle without a system skips the call, and the setters return a copy of the handle so that
 * calls can be chained. TweenChain finds the system and the chain's id through the Tween it wraps.
 */
#include "platform/tween/Tween.h"

namespace zuno {

Tween Tween::SetEase(Ease ease) const {
    if (system_) system_->SetEase(id_, ease);
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    if (system_) system_->SetDelay(id_, seconds);
    return *this;
}

Tween Tween::SetLoops(int cycles, LoopType type) const {
    if (system_) system_->SetLoops(id_, cycles, type);
    return *this;
}

Tween Tween::From() const {
    if (system_) system_->MakeFrom(id_);
    return *this;
}

Tween Tween::SetUnscaled(bool unscaled) const {
    if (system_) system_->SetUnscaled(id_, unscaled);
    return *this;
}

Tween Tween::SetOwner(const Object& owner) const {
    if (system_) system_->SetOwner(id_, owner);
    return *this;
}

Tween Tween::OnComplete(InlineCallback callback) const {
    if (system_) system_->SetOnComplete(id_, std::move(callback));
    return *this;
}

void Tween::Kill() const {
    if (system_) system_->Kill(id_);
}

void Tween::await_suspend(Sequence::Handle h) const {
    // The wait condition copies both values and so does not depend on this handle. An empty handle
    // never suspends, since await_ready is already true.
    TweenSystem* system = system_;
    const TweenId id = id_;
    h.promise().wait = {SequenceWait::Kind::Condition, 0, [system, id] { return !system->IsAlive(id); }};
}

TweenChain TweenChain::Append(Tween tween) const {
    if (TweenSystem* s = self_.System()) s->ChainAppend(self_.Id(), tween.Id());
    return *this;
}

TweenChain TweenChain::AppendInterval(float seconds) const {
    if (TweenSystem* s = self_.System()) s->ChainInterval(self_.Id(), seconds);
    return *this;
}

TweenChain TweenChain::AppendCallback(InlineCallback callback) const {
    if (TweenSystem* s = self_.System()) s->ChainCallback(self_.Id(), std::move(callback));
    return *this;
}

}  // namespace zuno
