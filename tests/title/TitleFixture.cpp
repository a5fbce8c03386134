/*
 * Builds a small title scene on the engine of the base fixture, with a fake HTTP client and a URL
 * opener that records. The constructor fills in the intro component's references while its node is
 * off, so Start() only has to switch that node on. Tests then step time with RunUntil() and read
 * the requests back from the event trace.
 */
#include "tests/title/TitleFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

namespace zuno::test {

TitleFixture::TitleFixture(int slotCount) {
    http = InstallFakeHttp(*engine);
    opener = InstallRecordingUrlOpener(*engine);
    engine->Provide<CatalogConfig>(&config);
    sound = AddAudioService();
    sceneArt = std::make_shared<Sprite>(nullptr, Rect{0, 0, 64, 64}, Vec2{0.5f, 0.5f}, 100);
    sceneArt->name = "slot-art";

    bg = AddImage(canvas, "Bg", {0, 0}, {1920, 1080});
    title = AddImage(canvas, "Title", {0, 245}, {900, 300});
    holder = canvas->AddChild("Games");
    auto* holderRect = holder->Add<UIRect>();
    holderRect->SetSizeOffset({700, 150});
    holderRect->SetAnchoredPosition({kHolderX, -380});
    for (int i = 0; i < slotCount; ++i) {
        // The offsets suit the default four slots: x is -225, -75, 75 and 225, centred on the
        // holder. Another count keeps the 150 spacing but is no longer centred.
        Node* slot = AddImage(holder, "Slot" + std::to_string(i), {-225.0f + 150.0f * i, 0}, {130, 130});
        slot->Add<Button>();
        AddImage(slot, "Icon", {0, 0}, {110, 110})->Get<Image>()->SetSprite(sceneArt);
        slots.push_back(slot);
    }
    play = AddImage(canvas, "Play", {0, -150}, {300, 120});
    play->Add<Button>();
    zuno = scene->AddRoot("Zuno");
    zuno->SetLocalPosition({kZunoX, -1, 0});
    AddCurtain(canvas);

    introNode = Off("Intro");
    intro = introNode->Add<IntroScreen>();
    intro->SetTypeName("IntroScreen");   // as the scene loader names it
    intro->bgm = music;
    intro->bg = bg->Get<Image>();
    intro->title = title->Get<Image>();
    intro->playBtn = play->Get<Image>();
    intro->gameListHolder = holderRect;
    intro->zuno = zuno;
    // Child(0) must stay the icon, so nothing may be added to a slot before it.
    for (Node* slot : slots) intro->gameIcons.push_back(slot->Child(0)->Get<Image>());
}

void TitleFixture::Start() { introNode->SetActive(true); }

// The tiny tolerance absorbs rounding in the summed frame times; a clock a hair short of the
// target would otherwise run one frame too many.
void TitleFixture::RunUntil(double seconds) {
    while (engine->time.unscaledTime < seconds - 1e-9) Frames(1);
}

std::string TitleFixture::CatalogJson(int n) {
    // Starting from an explicit array makes n = 0 give "[]" and not "null".
    nlohmann::json games = nlohmann::json::array();
    for (int i = 0; i < n; ++i)
        games.push_back({{"_id", "g" + std::to_string(i)}, {"title", "Game " + std::to_string(i)},
                         {"thumbnail", IconName(i)}, {"urlAndroid", StoreUrl(i)}, {"tag", {"kids"}}});
    return games.dump();
}

std::vector<std::string> TitleFixture::HttpUrls() const {
    std::vector<std::string> out;
    for (auto& e : Events("http")) out.push_back(e["url"].get<std::string>());
    return out;
}

}  // namespace zuno::test
