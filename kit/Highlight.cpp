/*
 * Turns keys and switch presses into pointer events and marks the place they act on. On each frame
 * Input takes the queued events and keys, refreshes places_ while the ring shows or a key came,
 * lets the keys and the scan count move the ring or tap, and pushes the remaining events back on
 * the queue. The list is rebuilt from the scene, so the marked place is carried from frame to
 * frame by its node, with the index as a fallback. A tap spans two calls of Input: the press goes
 * out in one and the release in the next. AddOverlayItems draws the ring from the same list.
 */
#include "kit/Highlight.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/DragableUI.h"
#include "core/GrownUpSettings.h"
#include "core/TapToPlace.h"
#include "kit/RubbingSpots.h"
#include "kit/TapRubbing.h"
#include "platform/engine/Engine.h"
#include "platform/input/PointerHandlers.h"
#include "platform/render/Letterbox.h"
#include "platform/scene/Component.h"
#include "platform/screen/HitTest.h"
#include "platform/screen/ScreenLocator.h"
#include "platform/screen/Touchables.h"
#include "platform/ui/Image.h"

namespace zuno {

namespace {

// The groups, in the order the ring visits them.
enum Group { kTapTargets, kButtons, kDragItems, kTools, kBack, kGroups };

// Disabled components are passed over, so a node whose handlers are all switched off lets
// Answering climb on to its parent.
bool Answers(const Node& n) {
    for (auto& c : n.Components()) {
        if (!c->IsEnabled()) continue;
        Component* p = c.get();
        if (KindOf<PressHandler>(p) || KindOf<ClickHandler>(p) || KindOf<ReleaseHandler>(p) || KindOf<DragBeginHandler>(p) ||
            KindOf<DragHandler>(p) || KindOf<DragEndHandler>(p))
            return true;
    }
    return false;
}

// The node that answers a press on `picture`: itself or the nearest parent with a handler.
Node* Answering(Node* picture) {
    for (Node* n = picture; n; n = n->Parent())
        if (Answers(*n)) return n;
    return picture;
}

// A node counts as within itself, and a null node is within nothing.
bool Within(const Node* n, const Node* root) {
    for (; n; n = n->Parent())
        if (n == root) return true;
    return false;
}

// Rows of 80 px from the top of the screen, each left to right (a strict order for sorting).
bool ReadingOrder(const Highlight::Place& a, const Highlight::Place& b) {
    // y grows upwards, so the subtraction measures down from the top: places 70 and 90 px down
    // fall in rows 0 and 1, and the first comes earlier even when it lies further right. Comparing
    // whole rows keeps the order transitive, which a test for being less than 80 px apart would
    // not.
    const auto row = [](const Highlight::Place& p) { return std::floor((kLogicalHeight - p.at.y) / 80); };
    if (row(a) != row(b)) return row(a) < row(b);
    return a.at.x < b.at.x;
}

// Stable, so places with the same row and x keep the order in which they were found.
void SortReading(std::vector<Highlight::Place>& places) { std::stable_sort(places.begin(), places.end(), ReadingOrder); }

// The first entry for a node wins, so a target shared by several items becomes one place.
void Add(Engine& engine, Node* node, std::vector<Highlight::Place>& out) {
    if (!node) return;
    for (const Highlight::Place& p : out)
        if (p.node.Get() == node) return;
    Highlight::Place p;
    bool visible = false;
    LocateOnScreen(engine, *node, p.at, p.size, visible);
    if (!visible) return;
    p.node.Reset(node);
    out.push_back(std::move(p));
}

// Looks at the pictures on this node alone, not on its parents, which is why Places asks about
// both the picture and the node that answers for it.
bool IsBackButton(const Node& n) {
    for (Image* i : n.GetAll<Image>())
        if (i->IsEnabled() && i->sprite && i->sprite->name == "back-button") return true;
    return false;
}

}  // namespace

Highlight* Highlight::Of(const Engine& engine) { return engine.Service<Highlight>(); }

// Asks for the drag item before the tool, in the same order as Places, so that lifted_ agrees with
// the kind of list that was built.
Node* Highlight::Lifted(const Engine& engine) {
    if (TapToPlace* taps = TapToPlace::Of(engine); taps && taps->Lifted()) return &taps->Lifted()->GetNode();
    if (TapRubbing* rubbing = TapRubbing::Of(engine)) return rubbing->Lifted();
    return nullptr;
}

bool Highlight::Showing() const { return keyboard_ || scanning_; }

// The pointer is into places_, which Refresh replaces, so it must not be kept across a call of
// Input.
const Highlight::Place* Highlight::Focus() const {
    if (!Showing() || focus_ < 0 || focus_ >= static_cast<int>(places_.size())) return nullptr;
    return &places_[static_cast<std::size_t>(focus_)];
}

std::vector<Highlight::Place> Highlight::Places(Engine& engine) const {
    std::vector<Place> out;
    // A lifted drag item: every place an item of the scene goes, then the item itself.
    if (TapToPlace* taps = TapToPlace::Of(engine); taps && taps->Lifted()) {
        engine.ForEachEnabled<DragableUI>([&](DragableUI& item) {
            if (item.PlacedByTaps()) Add(engine, item.Target(), out);
        });
        SortReading(out);
        // Added after the sort, so it comes last wherever it lies on the screen, unless it was
        // already listed as a target.
        Add(engine, &taps->Lifted()->GetNode(), out);
        return out;
    }
    // A lifted rubbing tool: the spots it has still to clean, then the tool.
    if (TapRubbing* rubbing = TapRubbing::Of(engine); rubbing && rubbing->Lifted()) {
        const RubbingTool* tool = TapRubbing::ToolOn(rubbing->Lifted());
        engine.ForEachEnabled<RubbingSpots>([&](RubbingSpots& spots) {
            if (spots.Tool() != tool || spots.Held()) return;
            spots.ForEachSpot([&](int i, Node* node) {
                if (!spots.IsClean(i)) Add(engine, node, out);
            });
        });
        SortReading(out);
        Add(engine, rubbing->Lifted(), out);
        return out;
    }
    // Everything a press reaches now that something answers, by group.
    std::vector<Place> groups[kGroups];
    const float most = kMostArea * kLogicalWidth * kLogicalHeight;
    for (const Touchable& t : FindTouchables(engine)) {
        if (!t.handled || !t.reachable || !t.node || t.size.x * t.size.y > most) continue;
        Node* node = t.ui ? Answering(t.node) : t.node;
        // The answering node's own centre, when a press there reaches it; else the picture's.
        Place p;
        bool visible = false;
        const bool located = node != t.node && LocateOnScreen(engine, *node, p.at, p.size, visible);
        // A tap goes to the place's centre, so the node's own centre is used only if a hit test
        // there finds the node or something under it. A button whose centre is covered by another
        // node is marked at its picture instead.
        if (!located || !visible || !Within(HitTest(engine, p.at), node) || p.size.x * p.size.y > most) {
            p.at = t.at;
            p.size = t.size;
        }
        Group g = kTapTargets;
        // The back button is tested first, so it goes in the last group whatever else its node is.
        if (IsBackButton(*t.node) || IsBackButton(*node)) g = kBack;
        else if (TapRubbing::ToolOn(node)) g = kTools;
        else if (t.ui) g = t.drags ? kDragItems : kButtons;
        bool seen = false;
        for (const auto& group : groups)
            for (const Place& q : group) seen = seen || q.node.Get() == node;
        // Several pictures may lead to one answering node; the first one found decides its place
        // and group.
        if (seen) continue;
        p.node.Reset(node);
        groups[g].push_back(std::move(p));
    }
    for (auto& group : groups) {
        SortReading(group);
        out.insert(out.end(), group.begin(), group.end());
    }
    return out;
}

// Finds the marked node again by identity, because indexes shift as places come and go. If the
// ring was on index 3 and that node has gone, it goes to index 3 while four places remain, or to
// index 1 when only two do.
void Highlight::Refresh(Engine& engine) {
    const Place* marked = focus_ >= 0 && focus_ < static_cast<int>(places_.size()) ? &places_[static_cast<std::size_t>(focus_)] : nullptr;
    // Read before places_ is replaced, since marked points into the old list.
    Node* was = marked ? marked->node.Get() : nullptr;
    int wasIndex = std::max(focus_, 0);
    // Something lifted or put down: the ring starts again on the first place.
    Node* lifted = Lifted(engine);
    if (lifted != lifted_.Get()) {
        was = nullptr;
        wasIndex = 0;
    }
    lifted_.Reset(lifted);
    places_ = Places(engine);
    focus_ = -1;
    for (std::size_t i = 0; i < places_.size(); ++i)
        if (was && places_[i].node.Get() == was) focus_ = static_cast<int>(i);
    // The marked place has gone: the ring stays where it was in the order.
    if (focus_ < 0 && !places_.empty() && Showing())
        MoveTo(engine, std::min(wasIndex, static_cast<int>(places_.size()) - 1));
    // Forgetting the node lets the next place be traced even if it is the same one as before.
    if (places_.empty()) lastFocus_.Reset();
}

void Highlight::MoveTo(Engine& engine, int index) {
    if (places_.empty()) return;
    const int n = static_cast<int>(places_.size());
    // Wraps both ways: with 4 places, index 4 gives 0 and index -1 gives 3.
    focus_ = ((index % n) + n) % n;
    // The scan count restarts even when the ring lands on the node it was on; only the trace below
    // depends on a change.
    scanSeconds_ = 0;
    Node* node = places_[static_cast<std::size_t>(focus_)].node.Get();
    if (!node || node == lastFocus_.Get()) return;
    lastFocus_.Reset(node);
    engine.trace.Emit("focus", {{"target", node->Path()}});
}

void Highlight::Step(Engine& engine, Key key) {
    if (places_.empty()) return;
    if (focus_ < 0 || key == Key::Tab) {
        MoveTo(engine, focus_ + 1);
        return;
    }
    // The nearest place in the arrow's direction, a place off to the side counting double.
    const Vec2 dir = key == Key::Left ? Vec2{-1, 0} : key == Key::Right ? Vec2{1, 0} : key == Key::Up ? Vec2{0, 1} : Vec2{0, -1};
    const Vec2 from = places_[static_cast<std::size_t>(focus_)].at;
    int best = -1;
    float bestScore = 0;
    for (std::size_t i = 0; i < places_.size(); ++i) {
        const Vec2 d = places_[i].at - from;
        const float along = d.x * dir.x + d.y * dir.y;
        // Leaves out the current place and whatever is behind it or less than about a pixel ahead.
        if (along <= 1) continue;
        // For the right arrow, a place 100 ahead and 10 off to the side scores 120 and beats one
        // 90 ahead and 40 off, which scores 170.
        const float score = along + 2 * std::abs(d.x * dir.y - d.y * dir.x);
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    if (best >= 0) MoveTo(engine, best);
}

// The position is stored for the release, so that press and release land on the same point even if
// the ring or the node moves in between.
void Highlight::Tap(Vec2 at, std::vector<PointerEvent>& out) {
    if (releasePending_) return;   // one tap at a time
    out.push_back({PointerEvent::Kind::Down, kPointer, at});
    releasePending_ = true;
    releaseAt_ = at;
    scanSeconds_ = 0;
}

void Highlight::Select(std::vector<PointerEvent>& out) {
    if (const Place* p = Focus()) Tap(p->at, out);
}

void Highlight::Back(Engine& engine, std::vector<PointerEvent>& out) {
    // The topmost back button that a press reaches.
    const Touchable* back = nullptr;
    const std::vector<Touchable> all = FindTouchables(engine);
    // Runs through the whole list without stopping, so the last match wins.
    for (const Touchable& t : all)
        if (t.reachable && t.node && IsBackButton(*t.node)) back = &t;
    if (back) Tap(back->at, out);
}

void Highlight::Input(Engine& engine) {
    // Tried again on each frame until a draw system is there; the flag keeps the ring from being
    // added twice.
    if (!drawing_)
        if (auto* draw = engine.Service<DrawSystem>()) {
            draw->AddSource(this);
            drawing_ = true;
        }
    scanning_ = GrownUpSettings::Current().scan != GrownUpChoices::Scan::Off;
    PointerQueue* queue = engine.Service<PointerQueue>();
    KeyQueue* keys = engine.Service<KeyQueue>();
    std::vector<PointerEvent> out;
    // Comes before the new events, and clears the flag so that a key in this same frame can start
    // the next tap.
    if (releasePending_) {
        out.push_back({PointerEvent::Kind::Up, kPointer, releaseAt_});
        releasePending_ = false;
    }
    int switches = 0;
    if (queue)
        for (const PointerEvent& ev : queue->Take()) {
            // Scanning: a press anywhere is the switch, and reaches nothing else.
            if (scanning_ && ev.id != kPointer) {
                // Adds one for a press and nothing for other kinds of event, which are dropped
                // too.
                switches += ev.kind == PointerEvent::Kind::Down;
                continue;
            }
            if (ev.kind == PointerEvent::Kind::Down && ev.id != kPointer) keyboard_ = false;   // a finger: the ring goes
            out.push_back(ev);
        }
    const std::vector<Key> pressed = keys ? keys->Take() : std::vector<Key>{};
    scanSeconds_ += engine.time.unscaledDeltaTime;   // a move in this frame starts the count afresh
    // The keys below act on places_, so it has to be current first. With the ring hidden and no
    // key pressed, the search is skipped.
    if (Showing() || !pressed.empty()) Refresh(engine);
    for (Key k : pressed) {
        switch (k) {
            case Key::Escape: Back(engine, out); break;
            case Key::Enter:
            case Key::Space:
                // Only counted here; one Select follows the loop, so several presses in a frame
                // make a single tap.
                if (scanning_) ++switches;
                else if (keyboard_) Select(out);
                break;
            default:
                if (!Showing()) {
                    keyboard_ = true;   // the first arrow or Tab shows the ring where it starts
                    lastFocus_.Reset();
                    focus_ = -1;
                    // The Refresh before the loop ran with the ring hidden and marked nothing. Now
                    // that Showing is true, this one puts the ring on the first place.
                    Refresh(engine);
                } else {
                    Step(engine, k);
                }
        }
    }
    if (scanning_) {
        // Selecting comes before moving, so the tap goes to the place that was marked. It also
        // resets scanSeconds_, which gives that place a full interval more.
        if (switches > 0) Select(out);
        const float every = kScanSeconds[static_cast<int>(GrownUpSettings::Current().scan)];
        if (scanSeconds_ >= every - 1e-4f && !places_.empty()) MoveTo(engine, focus_ + 1);
    }
    if (!Showing()) {
        focus_ = -1;
        lastFocus_.Reset();
    }
    // Comes after the touches and keys, which may have changed whether the ring shows.
    if (TapToPlace* taps = TapToPlace::Of(engine)) taps->SetAlsoOn(Showing());
    if (queue)
        for (const PointerEvent& ev : out) queue->Push(ev);
}

void Highlight::AddOverlayItems(Engine&, const View&, std::vector<DrawItem>& out) {
    const Place* p = Focus();
    if (!p || !p->node) return;
    // A place holds its centre while the ring takes a bottom-left corner: centre (100, 50) with
    // size 40 by 20 becomes {80, 40, 40, 20}.
    ring_.Add({p->at.x - p->size.x * 0.5f, p->at.y - p->size.y * 0.5f, p->size.x, p->size.y}, out);
}

Highlight& InstallHighlight(Engine& engine) {
    auto* highlight = engine.Own(std::make_unique<Highlight>());
    engine.AddSystem(highlight);
    engine.Provide<Highlight>(highlight);
    return *highlight;
}

}  // namespace zuno
