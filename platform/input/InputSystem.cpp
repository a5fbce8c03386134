/*
 * Turns queued raw pointer events into polling flags and into handler calls on nodes. Handle sorts
 * each event by pointer id and passes those of the primary pointer to Begin, Move and End. Begin
 * picks the target nodes once and keeps them in current_, so a drag or release still reaches its
 * node after the pointer has left it. The free functions at the end read the same state through
 * the current engine's service.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/engine/Engine.h"
#include "platform/input/HitTester.h"
#include "platform/input/PressWatcher.h"
#include "platform/scene/Component.h"
#include "platform/world/CameraFollower.h"

namespace zuno {

namespace {

template <class H> bool HasLive(const Node& n) {
    for (auto& c : n.Components())
        if (c->IsEnabled() && KindOf<H>(c.get())) return true;
    return false;
}

bool HasDragHandler(const Node& n) { return HasLive<DragBeginHandler>(n) || HasLive<DragHandler>(n) || HasLive<DragEndHandler>(n); }

// The node itself or the nearest parent that passes the test.
template <class Test> Node* Up(Node* n, Test&& has) {
    for (; n; n = n->Parent())
        if (has(*n)) return n;
    return nullptr;
}

// Calls every live handler of kind H on the node; a handler that throws becomes an error line.
template <class H, class F> void Deliver(Engine& e, const Ref<Node>& target, const char* what, F&& call) {
    Node* n = target.Get();
    if (!n || n->DestroyPending()) return;
    // Handlers run from a copied list of Refs because one of them may change the node's
    // components; each Ref and its enabled flag are looked at again just before the call.
    std::vector<Ref<Component>> comps;
    for (auto& c : n->Components()) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (!c || !c->IsEnabled()) continue;
        H* h = KindOf<H>(c);
        if (!h) continue;
        try {
            call(*h);
        } catch (const std::exception& ex) {
            e.log.Error(c->TypeName() + " on " + n->Path() + " (" + what + "): " + ex.what());
        }
    }
}

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void InputSystem::Input(Engine& e) {
    // Cleared before the queue is drained. A tap whose down and up arrive together leaves both
    // flags true while held_ is already false again.
    wentDown_ = false;
    wentUp_ = false;
    CameraFollower::FollowMainCamera(e);
    for (const PointerEvent& ev : queue_.Take()) Handle(e, ev);
}

void InputSystem::Paused(Engine& e, bool paused) {
    if (!paused) return;
    // Queued events go first, so an up that is already waiting ends its press normally and may
    // still click.
    for (const PointerEvent& ev : queue_.Take()) Handle(e, ev);
    if (held_) End(e, current_.data.position, false);
    ignored_.clear();   // their releases may never come
}

void InputSystem::Handle(Engine& e, const PointerEvent& ev) {
    using K = PointerEvent::Kind;
    // primary_ keeps its old id after a press ends, so it means something only while held_ is
    // true.
    const bool isPrimary = held_ && ev.id == primary_;
    const bool isIgnored = std::find(ignored_.begin(), ignored_.end(), ev.id) != ignored_.end();
    switch (ev.kind) {
        case K::Down:
            if (isPrimary) Move(e, ev.screen);                 // a repeated down: the same press
            else if (isIgnored) return;                        // stays ignored until it is lifted
            else if (held_) ignored_.push_back(ev.id);
            else Begin(e, ev.id, ev.screen);
            return;
        case K::Move:
            if (isPrimary) Move(e, ev.screen);
            else if (!held_ && !isIgnored) position_ = ev.screen;   // a hovering mouse
            return;
        case K::Up:
        case K::Cancel:
            // A cancel may carry no place of its own: it ends where the pointer was.
            if (isPrimary) End(e, ev.kind == K::Up ? ev.screen : current_.data.position, ev.kind == K::Up);
            else ignored_.erase(std::remove(ignored_.begin(), ignored_.end(), ev.id), ignored_.end());
            return;
    }
}

void InputSystem::Begin(Engine& e, int id, Vec2 at) {
    held_ = true;
    primary_ = id;
    wentDown_ = true;
    position_ = at;
    current_ = Press{};
    // When the watcher keeps the press, the four target Refs stay empty: Move and End go on
    // updating the polling state but deliver to nobody.
    if (PressWatcher* watcher = e.Service<PressWatcher>(); watcher && watcher->BeforePress(e, at)) {
        current_.data.pointerId = id;   // the press goes on, for the polling state only
        current_.data.position = current_.data.pressPosition = at;
        return;
    }
    Node* hit = HitAt(e, at);
    // Each kind of event climbs from the hit node by itself, so a button can take the click while
    // a parent of it takes the drag.
    current_.press.Reset(Up(hit, HasLive<PressHandler>));
    current_.release.Reset(Up(hit, HasLive<ReleaseHandler>));
    current_.click.Reset(Up(hit, HasLive<ClickHandler>));
    current_.drag.Reset(Up(hit, HasDragHandler));
    PointerData& d = current_.data;
    d.pointerId = id;
    d.position = d.pressPosition = at;
    d.pressed.Reset(hit);
    d.pressCamera.Reset(Camera::Main(e));
    Deliver<PressHandler>(e, current_.press, "press", [&](PressHandler& h) { h.OnPointerPress(d); });
}

void InputSystem::Move(Engine& e, Vec2 at) {
    PointerData& d = current_.data;
    // Has to be taken before position is overwritten on the next line.
    d.delta = at - d.position;
    d.position = position_ = at;
    // Measured from where the press began, not from the last move: from (100, 100) to (106, 108)
    // is exactly 10 and begins a drag. That same move then also sends the first drag event, and
    // moving back does not end the drag.
    if (!d.dragging && current_.drag && Distance(at, d.pressPosition) >= kDragThreshold) {
        d.dragging = true;
        Deliver<DragBeginHandler>(e, current_.drag, "drag begin", [&](DragBeginHandler& h) { h.OnDragBegin(d); });
    }
    if (d.dragging) Deliver<DragHandler>(e, current_.drag, "drag", [&](DragHandler& h) { h.OnDrag(d); });
}

void InputSystem::End(Engine& e, Vec2 at, bool mayClick) {
    // This last move can still cross the threshold and begin a drag, which then ends below.
    if (!(at == current_.data.position)) Move(e, at);
    held_ = false;
    wentUp_ = true;
    // The press is copied and the members are cleared before any handler runs, so a handler that
    // polls sees the pointer up, and a pause arriving from a handler would find no press to end
    // twice.
    Press p = current_;
    current_ = Press{};
    PointerData& d = p.data;
    d.delta = {};
    Deliver<ReleaseHandler>(e, p.release, "release", [&](ReleaseHandler& h) { h.OnPointerRelease(d); });
    // The climb is repeated from the release point, so going down on a button's icon and up on its
    // label still clicks. Handlers see release, then click, then drag end.
    if (mayClick && p.click && Up(HitAt(e, at), HasLive<ClickHandler>) == p.click.Get())
        Deliver<ClickHandler>(e, p.click, "click", [&](ClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging) Deliver<DragEndHandler>(e, p.drag, "drag end", [&](DragEndHandler& h) { h.OnDragEnd(d); });
}

Node* InputSystem::HitAt(Engine& e, Vec2 at) {
    if (HitTester* t = e.Service<HitTester>()) return t->HitAt(e, at);
    if (!reportedNoHitTester_) {
        reportedNoHitTester_ = true;
        e.log.Error("pointer input: no hit tester, so presses land on nothing; "
                    "install the drawing layer (InstallDrawing)");
    }
    return nullptr;
}

namespace {
InputSystem* Current() {
    Engine* e = Engine::Current();
    return e ? e->Service<InputSystem>() : nullptr;
}
}  // namespace

bool PointerWentDown() {
    InputSystem* s = Current();
    return s && s->WentDown();
}

bool PointerHeld() {
    InputSystem* s = Current();
    return s && s->Held();
}

Vec2 PointerPosition() {
    InputSystem* s = Current();
    return s ? s->Position() : Vec2{};
}

}  // namespace zuno
