#include "title/IntroScreen.h"

#include <string>
#include <type_traits>

#include "core/ContentError.h"
#include "core/GrownUpSettings.h"
#include "core/Navigator.h"
#include "core/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Guard.h"
#include "platform/services/UrlOpener.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTweens.h"
#include "title/CatalogAddress.h"
#include "title/CatalogIcons.h"
#include "title/ParentalGate.h"

namespace zuno {

namespace {

constexpr const char* kHouseScene = "Main Menu";
constexpr const char* kIconPath = "/container/game/download/";
constexpr float kIconPixelsPerUnit = 10;
constexpr float kSleepFadeSeconds = 1.0f;   // the music before the sleeping title fades out
constexpr float kBreathSeconds = 1.6f;      // one breath of the sleeping Zuno, in or out

// The node of a scene reference, or nullptr with an error line naming the field.
template <class T> Node* NodeOf(const Component& self, const Ref<T>& ref, const char* field) {
    if constexpr (std::is_same_v<T, Node>) {
        if (Node* n = ref.Get()) return n;
    } else {
        if (T* c = ref.Get()) return c->NodePtr();
    }
    ContentError(self, std::string("field ") + field + " is empty");
    return nullptr;
}

}  // namespace

void IntroScreen::Describe(Fields<IntroScreen>& f) {
    f.Field("bgm", &IntroScreen::bgm)
        .Field("bg", &IntroScreen::bg)
        .Field("title", &IntroScreen::title)
        .Field("playBtn", &IntroScreen::playBtn)
        .Field("gameListHolder", &IntroScreen::gameListHolder)
        .Field("zuno", &IntroScreen::zuno)
        .Field("gameIcons", &IntroScreen::gameIcons)
        .Field("gate", &IntroScreen::gate)
        .Field("sleepingZuno", &IntroScreen::sleepingZuno)
        .State("allGames", &IntroScreen::allGames)
        .State("isAsleep", &IntroScreen::isAsleep)
        .State("isPulseResting", &IntroScreen::isPulseResting)
        .State("playButtonScale", &IntroScreen::playButtonScale)
        .Method("OnPlayBtn", &IntroScreen::OnPlayBtn);
}

void IntroScreen::OnCreate() {
    // Process-wide pacing, set here only: every later scene runs capped at 60 frames per second.
    GetEngine().time.vSyncCount = 0;
    GetEngine().time.targetFrameRate = 60;
}

void IntroScreen::OnStart() {
    isAsleep = GrownUpSettings::Current().asleep;
    PrefetchScene(kHouseScene);   // where Play leads: its content comes while the title plays
    StartSequence(PlayOpening());
}

void IntroScreen::OnUpdate() { UpdatePulse(); }

void IntroScreen::OnDisable() {
    // The scene is being replaced: nothing of the opening, the pulse or a music fade runs on.
    Tweens::KillAll();
}

Sequence IntroScreen::PlayOpening() {
    // Asleep, the title stays quiet: what played before fades away.
    if (SoundManager* sound = SoundManager::instance.Get()) isAsleep ? sound->FadeOutBGM(kSleepFadeSeconds) : sound->PlayBGMusic(bgm);
    else ContentError(*this, "no audio service (SoundManager) to play the title music");
    StartSequence(GetGames());

    for (Node* n : {NodeOf(*this, title, "title"), NodeOf(*this, playBtn, "playBtn"),
                    NodeOf(*this, gameListHolder, "gameListHolder"), NodeOf(*this, zuno, "zuno")})
        if (n) n->SetActive(false);
    if (Node* n = sleepingZuno.Get()) n->SetActive(false);

    // Each from-tween applies its start value at once and runs back to the scene's value.
    if (Node* n = NodeOf(*this, bg, "bg")) Tweens::Scale(*n, Vec3{8, 8, 0}, 2.0f).From().SetEase(Ease::OutQuint);
    co_await Wait(1.0f);

    openingStep_ = 1;
    if (isAsleep) {
        if (Node* n = sleepingZuno.Get()) {
            n->SetActive(true);   // he breathes slowly in his sleep
            Tweens::Scale(*n, Vec3{1.03f, 0.97f, 1}, kBreathSeconds).SetLoops(-1, LoopType::BackAndForth);
        } else {
            ContentError(*this, "sleepingZuno is not set: the sleeping Zuno is not shown");
        }
    } else {
        ShowZuno(10.0f);
    }
    co_await Wait(1.0f);

    // The title drops in while it tilts to 15 degrees, then swings back upright with an overshoot.
    if (Node* n = NodeOf(*this, title, "title")) {
        n->SetActive(true);
        if (auto* rect = n->Get<UIRect>()) {
            rect->SetAnchoredPosition({0, 800});
            Tweens::AnchorPosY(*rect, 245.0f, 0.8f);
        } else {
            ContentError(*this, "the title has no UIRect to drop in");
        }
        Tweens::Rotate(*n, Vec3{0, 0, 15}, 0.8f);
        Tweens::Rotate(*n, Vec3{0, 0, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.8f);
    }
    co_await Wait(0.5f);

    // The shelf of the studio's other games, unless the grown-ups switched the catalogue off.
    if (Node* n = NodeOf(*this, gameListHolder, "gameListHolder"); n && CatalogOn()) {
        n->SetActive(true);
        Tweens::AnchorPosX(*gameListHolder, -200.0f, 1.0f).From().SetEase(Ease::OutBack);
    }

    openingStep_ = 2;
    if (!isAsleep) ShowPlayButton();
}

void IntroScreen::ShowZuno(float slideFrom) {
    if (Node* n = NodeOf(*this, zuno, "zuno")) {
        n->SetActive(true);
        Tweens::MoveX(*n, slideFrom, 1.0f).From();
    }
}

void IntroScreen::ShowPlayButton() {
    if (Node* n = NodeOf(*this, playBtn, "playBtn")) {
        n->SetActive(true);
        Tweens::Scale(*n, Vec3{0, 0, 0}, 1.0f).From().OnComplete(Guard(*this, [button = Ref<Node>(n)](IntroScreen& s) {
            if (Node* b = button.Get()) s.StartPulse(*b);
        }));
    }
}

void IntroScreen::StartPulse(Node& button) {
    settle_.Kill();
    playButtonScale.node.Reset(&button);
    pulseRest_ = button.LocalScale();
    lastTouch_ = GetEngine().time.unscaledTime;
    isPulseResting = false;
    pulse_ = Tweens::Scale(button, Vec3{0.9f, 0.9f, 0}, 1.0f).SetLoops(-1, LoopType::BackAndForth);
}

// A title left waiting does not pulse on for ever: the pulse rests until the next touch.
void IntroScreen::UpdatePulse() {
    Node* button = playButtonScale.node.Get();
    if (!button) return;
    const double now = GetEngine().time.unscaledTime;
    if (PointerWentDown()) {
        lastTouch_ = now;
        if (isPulseResting) {
            button->SetLocalScale(pulseRest_);   // where the settling was going
            StartPulse(*button);
        }
        return;
    }
    if (isPulseResting || !pulse_.IsActive() || now - lastTouch_ < kPulseRestAfter) return;
    isPulseResting = true;
    pulse_.Kill();
    settle_ = Tweens::Scale(*button, pulseRest_, kPulseSettleSeconds);
}

void IntroScreen::WakeUp() {
    if (!isAsleep) return;
    isAsleep = false;
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayBGMusic(bgm);
    if (openingStep_ < 1) return;   // the opening shows him and the button as usual
    if (Node* n = sleepingZuno.Get()) {
        Tweens::Kill(*n);
        n->SetLocalScale({1, 1, 1});
        n->SetActive(false);
    }
    if (Node* n = NodeOf(*this, zuno, "zuno")) {
        n->SetActive(true);   // up he jumps
        Tweens::PunchScale(*n, Vec3{0.12f, 0.12f, 0}, 0.6f, 6, 1);
    }
    if (openingStep_ >= 2) ShowPlayButton();
}

void IntroScreen::CatalogSwitched() {
    Node* shelf = gameListHolder ? gameListHolder->NodePtr() : nullptr;
    if (!CatalogOn()) {
        if (shelf) shelf->SetActive(false);
        return;
    }
    if (shelf && openingStep_ >= 2) shelf->SetActive(true);
    if (!catalogAsked_) StartSequence(GetGames());   // switched on after the start: fetched now
}

Sequence IntroScreen::GetGames() {
    // Switched off, nothing is sent: no catalogue, no icons.
    if (!CatalogOn()) co_return;
    catalogAsked_ = true;
    auto* http = GetEngine().Service<HttpClient>();
    const auto* config = GetEngine().Service<CatalogConfig>();
    if (!http) {
        ContentError(*this, "no HTTP service: the game catalogue is not fetched");
    } else if (!config || config->baseAddress.empty()) {
        // Reads like an unreachable service: the screen goes on without the catalogue.
        LogLine("Error: no usable catalogue address is set");
    } else {
        auto request = http->GetText(config->baseAddress + "/game");
        co_await WaitForRequest(request);
        const HttpResult result = request->Result();
        if (result == HttpResult::ConnectionError || result == HttpResult::ProtocolError) {
            LogLine("Error: " + request->Error());
        } else {
            GameCollection collection;
            std::string error;
            if (!ParseGameCollection(request->Text(), collection, error)) {
                // A body that cannot be read ends the fetch: no icons, the slots keep their look.
                LogLine("Error: " + (request->Error().empty() ? error : request->Error()));
                co_return;
            }
            allGames = std::move(collection.data);
        }
    }
    StartSequence(GetGameIcons());
}

Sequence IntroScreen::GetGameIcons() {
    auto* http = GetEngine().Service<HttpClient>();
    const auto* config = GetEngine().Service<CatalogConfig>();
    // Strictly one download at a time, in catalogue order; only the icons the slots can show.
    CatalogIcons icons(gameIcons);
    ImageFit fit;
    for (std::size_t i = 0; i < icons.Count(allGames.size()) && http && config && icons.Reserve(i, fit); ++i) {
        auto request = http->GetImage(config->baseAddress + kIconPath + allGames[i].thumbnail, fit);
        co_await WaitForRequest(request);
        if (!request->Ok()) LogLine("Error: " + request->Error());
        else allGames[i].icon = CatalogIcons::MakeSprite(*request, kIconPixelsPerUnit);
    }
    DrawGamesUI();
}

void IntroScreen::DrawGamesUI() {
    const Ref<IntroScreen> self(this);
    // Slots past the catalogue keep the scene's picture and get no listener.
    for (std::size_t i = 0; i < gameIcons.size() && i < allGames.size(); ++i) {
        Image* icon = gameIcons[i].Get();
        if (!icon) {
            ContentError(*this, "gameIcons[" + std::to_string(i) + "] is empty");
            continue;
        }
        icon->SetSprite(allGames[i].icon);
        Node* holder = icon->GetNode().Parent();
        Button* button = holder ? holder->Get<Button>() : nullptr;
        if (!button) {
            ContentError(*this, "gameIcons[" + std::to_string(i) + "] has no button on its parent node");
            continue;
        }
        const int index = static_cast<int>(i);
        button->onClick.AddListener([self, index] {
            if (IntroScreen* screen = self.Get()) screen->OpenGameUrl(index);
        });
    }
}

void IntroScreen::OpenGameUrl(int index) {
    LogLine(std::to_string(index));
    if (allGames.empty()) return;
    if (index < 0 || static_cast<std::size_t>(index) >= allGames.size()) {
        ContentError(*this, "no catalogue entry " + std::to_string(index));
        return;
    }
    auto open = Guard(*this, [address = allGames[static_cast<std::size_t>(index)].urlAndroid](IntroScreen& screen) {
        if (auto* opener = screen.GetEngine().Service<UrlOpener>()) opener->Open(address);
        else ContentError(screen, "no URL opener service to open the store page");
    });
    // Only a grown-up's right answer lets the address out of the game (at once with the gate off).
    if (ParentalGate* g = gate.Get()) g->Ask("store", open);
    else if (!GrownUpSettings::Current().gate) open();
    else ContentError(*this, "gate is not set: the store page stays closed");
}

void IntroScreen::OnPlayBtn() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->FadeOutBGM(3.0f);
    else ContentError(*this, "no audio service (SoundManager) to fade the music out");
    GoTo(*this, kHouseScene, 3.0f);
}

}  // namespace zuno
