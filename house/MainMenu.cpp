#include "house/MainMenu.h"

#include "core/ContentError.h"
#include "core/Navigator.h"
#include "core/SoundManager.h"
#include "core/Transition.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Guard.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiTweens.h"
#include "platform/world/Camera.h"

namespace zuno {

namespace {
constexpr std::size_t kLeft = 0;    // camXPostitions and arrows: the left half, the left arrow
constexpr std::size_t kRight = 1;   // the right half, the right arrow
}  // namespace

void MainMenu::Describe(Fields<MainMenu>& f) {
    f.Field("bgm", &MainMenu::bgm)
        .Field("touchSfx", &MainMenu::touchSfx)
        .Field("sceneNames", &MainMenu::sceneNames)
        .Field("zunoAnim", &MainMenu::zunoAnim)
        .Field("doors", &MainMenu::doors)
        .Field("camXPostitions", &MainMenu::camXPostitions)
        .Field("arrows", &MainMenu::arrows)
        .State("zunoTransform", &MainMenu::zunoTransform)
        .State("cam", &MainMenu::cam)
        .State("isBusy", &MainMenu::isBusy)
        .State("walkAnimHash", &MainMenu::walkAnimHash)
        .Method("OnLeftArrow", &MainMenu::OnLeftArrow)
        .Method("OnRightArrow", &MainMenu::OnRightArrow)
        .Method("OnDoorSelect", &MainMenu::OnDoorSelect);
}

void MainMenu::OnStart() {
    SetBusy();
    // The rooms' content comes while the house shows, the first door's first.
    for (auto it = sceneNames.rbegin(); it != sceneNames.rend(); ++it) PrefetchScene(*it);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayBGMusic(bgm);
    if (Transition* curtain = Transition::Instance.Get()) {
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

void MainMenu::FirstlookCheck() {
    if (!firstPlay) {
        firstPlay = true;
        StartSequence(PlayFirstlookAnimation());
    } else {
        SetFree();
    }
}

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
    ShowArrows(false, true);
    if (Node* z = zunoTransform.Get()) z->SetLocalScale({-1, 1, 1});
    SetWalking(true);
    if (known) co_await MoveX(zunoTransform, "the mascot", x - kZunoOffset, kWalkSeconds);
    SetWalking(false);
    if (Node* z = zunoTransform.Get()) z->SetLocalScale({1, 1, 1});
    SetFree();
}

void MainMenu::OnDoorSelect(int index) {
    if (isBusy) return;
    if (index < 0 || static_cast<std::size_t>(index) >= sceneNames.size()) {
        ContentError(*this, "door " + std::to_string(index) + " has no scene: sceneNames has " +
                                std::to_string(sceneNames.size()) + " names");
        return;
    }
    PlayTouch(1.0f);
    PrefetchScene(sceneNames[static_cast<std::size_t>(index)]);   // ahead of the other rooms, as the curtain closes
    // No busy flag here: the closing curtain's blocker catches every further tap.
    GoTo(*this, sceneNames[static_cast<std::size_t>(index)], kCurtainOut);
}

void MainMenu::PlayTouch(float volume) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlaySFX(touchSfx, volume);
}

void MainMenu::SetWalking(bool walking) {
    if (Animator* anim = zunoAnim.Get()) anim->SetBool(walkAnimHash, walking);
}

bool MainMenu::CameraXOfHalf(std::size_t half, float& x) {
    if (half >= camXPostitions.size()) {
        ContentError(*this, "camXPostitions has no element " + std::to_string(half) + " (it needs 2)");
        return false;
    }
    x = camXPostitions[half];
    return true;
}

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

void MainMenu::ShowArrows(bool left, bool right) {
    if (Node* n = Arrow(kLeft)) n->SetActive(left);
    if (Node* n = Arrow(kRight)) n->SetActive(right);
}

}  // namespace zuno
