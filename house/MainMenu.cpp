/*
 * Builds the house's doors from the room list, then runs the menu as a chain of timed sequences
 * gated by one flag, `isBusy`. Creation fills `sceneNames` and `doors`, which share their index
 * with `rooms`; start-up reads those names, sets the flag and opens the curtain, whose callback
 * leads to the first look or frees the menu at once. Arrow taps start sequences that set the flag,
 * move camera and mascot in turn, swap the arrows and clear the flag at their end. A door tap
 * carries its room index back here and leaves for that room's scene.
 */
#include "house/MainMenu.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/ContentError.h"
#include "core/Navigator.h"
#include "core/SoundManager.h"
#include "core/Transition.h"
#include "platform/content/Registry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Guard.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiTweens.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "platform/world/WorldSprite.h"

namespace zuno {

namespace {
// These values also match the order of HouseHalf, because BuildDoors casts a room's half straight
// to an index.
constexpr std::size_t kLeft = 0;    // camXPostitions and arrows: the left half, the left arrow
constexpr std::size_t kRight = 1;   // the right half, the right arrow

const char* HalfName(std::size_t half) { return half == kLeft ? "left" : "right"; }

// A door's node name: "Door" and the letters and digits of its scene ("DoorStudyRoom").
std::string DoorName(const std::string& scene) {
    // "Study Room 2" becomes "DoorStudyRoom2". Names need not be unique: "Room 1" and "Room-1"
    // both give "DoorRoom1", and the menu finds its doors by index, not by name.
    std::string name = "Door";
    for (char c : scene)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) name.push_back(c);
    return name;
}
}  // namespace

const std::vector<std::pair<HouseHalf, const char*>>& EnumNames<HouseHalf>::List() {
    static const std::vector<std::pair<HouseHalf, const char*>> l{{HouseHalf::Left, "Left"},
                                                                  {HouseHalf::Right, "Right"}};
    return l;
}

void HouseRoom::Describe(Fields<HouseRoom>& f) {
    f.Field("scene", &HouseRoom::scene).Field("door", &HouseRoom::door).Field("half", &HouseRoom::half);
}

void DoorRow::Describe(Fields<DoorRow>& f) {
    f.Field("from", &DoorRow::from).Field("to", &DoorRow::to).Field("y", &DoorRow::y);
}

// The strings are lookup keys: MakeDoor searches for "OnDoorSelect" by name, so a rename here
// alone would leave the house without doors.
void MainMenu::Describe(Fields<MainMenu>& f) {
    f.Field("bgm", &MainMenu::bgm)
        .Field("touchSfx", &MainMenu::touchSfx)
        .Field("rooms", &MainMenu::rooms)
        .Field("halves", &MainMenu::halves)
        .Field("doorRow", &MainMenu::doorRow)
        .Field("zunoAnim", &MainMenu::zunoAnim)
        .Field("camXPostitions", &MainMenu::camXPostitions)
        .Field("arrows", &MainMenu::arrows)
        .State("sceneNames", &MainMenu::sceneNames)
        .State("doors", &MainMenu::doors)
        .State("zunoTransform", &MainMenu::zunoTransform)
        .State("cam", &MainMenu::cam)
        .State("isBusy", &MainMenu::isBusy)
        .State("walkAnimHash", &MainMenu::walkAnimHash)
        .Method("OnLeftArrow", &MainMenu::OnLeftArrow)
        .Method("OnRightArrow", &MainMenu::OnRightArrow)
        .Method("OnDoorSelect", &MainMenu::OnDoorSelect);
}

void MainMenu::OnCreate() { BuildDoors(); }

// Works in two passes: sort the usable rooms by half, then lay out each half by itself. A faulty
// room or a missing half is reported and skipped, and the rest still get their doors.
void MainMenu::BuildDoors() {
    // Both lists get full length first, so a room without a door keeps its slot and later rooms
    // keep their index. A room that lacks only its picture still has its scene name here, and so
    // is still prefetched.
    sceneNames.assign(rooms.size(), std::string());
    doors.assign(rooms.size(), Ref<Clickable>());
    std::array<std::vector<std::size_t>, 2> onHalf;   // the rooms whose doors can stand on each half, in list order
    for (std::size_t k = 0; k < rooms.size(); ++k) {
        sceneNames[k] = rooms[k].scene;
        const std::string room = "rooms[" + std::to_string(k) + "]";
        if (rooms[k].scene.empty()) ContentError(*this, room + " has no scene: it gets no door");
        else if (!rooms[k].door)
            ContentError(*this, room + " (\"" + rooms[k].scene + "\") has no door picture: it gets no door");
        else onHalf[static_cast<std::size_t>(rooms[k].half)].push_back(k);
    }
    for (std::size_t h = 0; h < onHalf.size(); ++h) {
        const std::vector<std::size_t>& here = onHalf[h];
        // Checked before the half's node, so a half without doors may lack its node without an
        // error.
        if (here.empty()) continue;
        Node* half = h < halves.size() ? halves[h].Get() : nullptr;
        if (!half) {
            ContentError(*this, std::string("halves[") + std::to_string(h) + "] is missing: the " + HalfName(h) +
                                    " half's doors have nowhere to stand");
            continue;
        }
        // Spread evenly over the row; shrunk alike when the widest would come closer than the gap.
        const std::size_t n = here.size();
        // The distance between neighbouring pivots: from -4 to 4 with three doors gives 4. A
        // single door would divide by zero, so it gets 0. The step is negative when the row runs
        // right to left, hence the abs() below.
        const float step = n > 1 ? (doorRow.to - doorRow.from) / static_cast<float>(n - 1) : 0.0f;
        float widest = 0;
        for (std::size_t k : here) widest = std::max(widest, rooms[k].door->Size().x);
        float scale = 1.0f;
        // With a step of 4 and a widest door of 4, 4.3 exceeds 4, so the scale is 3.7 / 4 = 0.925
        // and the gap of 0.3 is kept. With a step of 2 the result, 0.425, is raised to 0.5: the
        // smallest size wins over the gap.
        if (n > 1 && widest > 0 && widest + kDoorGap > std::abs(step))
            scale = std::max(kSmallestDoor, (std::abs(step) - kDoorGap) / widest);
        for (std::size_t i = 0; i < n; ++i) {
            // The last door takes `to` itself, so rounding in the repeated step cannot shift the
            // row's end. A lone door stands at `from`.
            const float x = i + 1 == n && n > 1 ? doorRow.to : doorRow.from + step * static_cast<float>(i);
            const Vec3 at{x, doorRow.y, 0};
            // here[i] is the room's index, not the place in the row: with rooms left, right, left,
            // the second left door is door 2.
            doors[here[i]].Reset(MakeDoor(here[i], *half, at, scale));
        }
    }
}

// The caller must have checked that room k has a picture, since it is dereferenced here. The half
// takes ownership of the new node; the returned pointer stays valid because only the owning
// pointer moves, not the node.
Clickable* MainMenu::MakeDoor(std::size_t k, Node& half, Vec3 at, float scale) {
    const TypeInfo* self = Registry::Instance().Of(*this);
    const MethodInfo* select = self ? self->description->FindMethod("OnDoorSelect") : nullptr;
    if (!select) {
        ContentError(*this, "MainMenu is not registered with OnDoorSelect: no door can call it");
        return nullptr;
    }
    const Sprite& picture = *rooms[k].door;
    auto door = std::make_unique<Node>(DoorName(rooms[k].scene), GetNode().Host());
    door->SetLocalPosition(at);
    door->SetLocalScale({scale, scale, 1});
    auto* sprite = door->Add<WorldSprite>();
    sprite->sprite = rooms[k].door;
    sprite->drawOrder = kDoorDrawOrder;
    // The tap area is the picture, placed on the node by its pivot.
    auto* box = door->Add<BoxCollider2D>();
    box->size = picture.Size();
    // Moves the box from the pivot to the picture's centre: a picture 2 by 3 with its pivot at
    // (0.5, 0) gives the offset (0, 1.5).
    box->offset = {(0.5f - picture.Pivot().x) * box->size.x, (0.5f - picture.Pivot().y) * box->size.y};
    auto* tap = door->Add<Clickable>();
    // k travels with the binding as the call's argument, which lets one method serve all doors.
    tap->onClick.Bind({Ref<Component>(this), self->name, select->name, static_cast<int>(k), select});
    half.AddChild(std::move(door));
    return tap;
}

void MainMenu::OnStart() {
    // Stays set until FirstlookCheck or the first look clears it, so taps during the opening do
    // nothing.
    SetBusy();
    // The rooms' content comes while the house shows, the first door's first.
    for (auto it = sceneNames.rbegin(); it != sceneNames.rend(); ++it)
        if (!it->empty()) PrefetchScene(*it);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayBGMusic(bgm);
    if (Transition* curtain = Transition::Instance.Get()) {
        // The callback runs in a later tween update, so `cam` and `zunoTransform`, set further
        // down, are ready by then.
        curtain->TransitionIn(Guard(*this, [](MainMenu& menu) { menu.FirstlookCheck(); }), kCurtainIn);
    } else {
        ContentError(*this, "no curtain (Transition) in the scene: the menu stays busy");
    }

    Node* zunoNode = zunoAnim ? zunoAnim->GetNode().Parent() : nullptr;
    if (zunoNode) zunoTransform.Reset(zunoNode);
    else ContentError(*this, "zunoAnim is empty or its node has no parent to move");
    if (Camera* main = Camera::Main(GetEngine())) cam.Reset(main->NodePtr());
    else ContentError(*this, "the scene has no camera to pan");

    // The camera starts on the left half: only the right arrow shows.
    if (Node* left = Arrow(kLeft)) left->SetActive(false);
    // Both arrows bob for as long as the scene lives, also while hidden.
    for (std::size_t i : {kLeft, kRight}) {
        Node* arrow = Arrow(i);
        if (!arrow) continue;
        if (UIRect* rect = arrow->Get<UIRect>())
            Tweens::AnchorPosX(*rect, i == kLeft ? kArrowBob : -kArrowBob, kArrowBobSeconds)
                .SetLoops(-1, LoopType::BackAndForth);
        else
            ContentError(*this, "arrows[" + std::to_string(i) + "] has no UIRect to bob");
    }
}

// The flag is static and set before the pan starts, so coming back to the house, even after
// leaving in mid-pan, frees the menu at once.
void MainMenu::FirstlookCheck() {
    if (!firstPlay) {
        firstPlay = true;
        StartSequence(PlayFirstlookAnimation());
    } else {
        SetFree();
    }
}

// Takes 3.5 seconds (1.5 + 0.5 + 1.5) and ends on the left half, which fits the arrows as OnStart
// left them. A half without a camera position loses only its pan; the menu is still freed.
Sequence MainMenu::PlayFirstlookAnimation() {
    SetBusy();
    float x = 0;
    if (CameraXOfHalf(kRight, x)) co_await MoveX(cam, "the camera", x, kPanSeconds);
    co_await Wait(kPanPause);
    if (CameraXOfHalf(kLeft, x)) co_await MoveX(cam, "the camera", x, kPanSeconds);
    SetFree();
}

void MainMenu::OnRightArrow() {
    if (isBusy) return;
    PlayTouch(1.0f);
    StartSequence(RightArrowCo());
}

// The mascot walks to the right half first, then the camera follows him.
Sequence MainMenu::RightArrowCo() {
    // With the right half at x = 20 the mascot walks to 14.85, and the camera arrives 3 seconds
    // after the start. Without a known position nothing moves, yet the arrows still swap and the
    // menu becomes free, so the player is not stuck.
    SetBusy();
    SetWalking(true);
    float x = 0;
    const bool known = CameraXOfHalf(kRight, x);
    if (known) co_await MoveX(zunoTransform, "the mascot", x - kZunoOffset, kWalkSeconds);
    SetWalking(false);
    if (known) co_await MoveX(cam, "the camera", x, kCameraSeconds);
    ShowArrows(true, false);
    SetFree();
}

void MainMenu::OnLeftArrow() {
    if (isBusy) return;
    PlayTouch(2.0f);
    StartSequence(LeftArrowCo());
}

// The mirror of the right arrow: the camera goes first and the mascot, facing left, follows.
Sequence MainMenu::LeftArrowCo() {
    SetBusy();
    float x = 0;
    const bool known = CameraXOfHalf(kLeft, x);
    if (known) co_await MoveX(cam, "the camera", x, kCameraSeconds);
    // The right arrow is already visible during the walk, but its taps are dropped until SetFree.
    ShowArrows(false, true);
    // Mirrors the mascot by a negative x scale. The values are absolute, so any other scale on
    // this node is lost, and the line after the walk must turn him back before the next walk to
    // the right.
    if (Node* z = zunoTransform.Get()) z->SetLocalScale({-1, 1, 1});
    SetWalking(true);
    if (known) co_await MoveX(zunoTransform, "the mascot", x - kZunoOffset, kWalkSeconds);
    SetWalking(false);
    if (Node* z = zunoTransform.Get()) z->SetLocalScale({1, 1, 1});
    SetFree();
}

void MainMenu::OnDoorSelect(int index) {
    if (isBusy) return;
    const std::size_t k = static_cast<std::size_t>(index);
    // The sign is tested on `index` itself, since a negative number turns into a huge one as
    // std::size_t. An empty name marks a room without a scene.
    if (index < 0 || k >= sceneNames.size() || sceneNames[k].empty()) {
        ContentError(*this, "door " + std::to_string(index) + " has no scene: sceneNames has " +
                                std::to_string(sceneNames.size()) + " names");
        return;
    }
    PlayTouch(1.0f);
    PrefetchScene(sceneNames[k]);   // ahead of the other rooms, as the curtain closes
    // No busy flag here: the closing curtain's blocker catches every further tap.
    GoTo(*this, sceneNames[k], kCurtainOut);
}

void MainMenu::PlayTouch(float volume) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySFX(touchSfx, volume);
}

void MainMenu::SetWalking(bool walking) {
    if (Animator* anim = zunoAnim.Get()) anim->SetBool(walkAnimHash, walking);
}

// On false `x` is left untouched, so callers must test the result before using it.
bool MainMenu::CameraXOfHalf(std::size_t half, float& x) {
    if (half >= camXPostitions.size()) {
        ContentError(*this, "camXPostitions has no element " + std::to_string(half) + " (it needs 2)");
        return false;
    }
    x = camXPostitions[half];
    return true;
}

// `what` serves only the error line. The tween is returned so that a sequence can wait for its
// end.
Tween MainMenu::MoveX(const Ref<Node>& node, const char* what, float x, float seconds) {
    if (Node* n = node.Get()) return Tweens::MoveX(*n, x, seconds);
    ContentError(*this, std::string("nothing to move: ") + what + " is missing");
    return {};
}

Node* MainMenu::Arrow(std::size_t i) {
    if (i < arrows.size() && arrows[i]) return arrows[i].Get();
    ContentError(*this, "arrows[" + std::to_string(i) + "] is missing");
    return nullptr;
}

// Each arrow is handled by itself, so a missing one does not keep the other from changing.
void MainMenu::ShowArrows(bool left, bool right) {
    if (Node* n = Arrow(kLeft)) n->SetActive(left);
    if (Node* n = Arrow(kRight)) n->SetActive(right);
}

}  // namespace zuno
