// The title scene built in code: background, logo, Play button, a holder with icon slots
// (each a button whose child image shows the icon), the mascot, the audio service, a curtain
// and the catalogue address. The title screen sits on a switched-off node until Start().
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/FakeHttpClient.h"
#include "platform/services/RecordingUrlOpener.h"
#include "tests/support/ScreensFixture.h"
#include "title/CatalogAddress.h"
#include "title/IntroScreen.h"

namespace zuno::test {

class TitleFixture : public ScreensFixture {
protected:
    static constexpr const char* kBase = "https://games.test";
    static constexpr const char* kIconPath = "/container/game/download/";
    static constexpr float kHolderX = 300;   // the holder's anchored x in the scene
    static constexpr float kZunoX = 3;       // the mascot's world x in the scene

    explicit TitleFixture(int slots = 4);

    // Switches the title screen's node on: it is created now and opens in the next frame.
    void Start();
    // Runs frames until the clock reads `seconds` since the start.
    void RunUntil(double seconds);

    // A catalogue body of n games: "icon-<i>.png" thumbnails, "https://store.test/game-<i>" pages.
    static std::string CatalogJson(int n);
    static std::string StoreUrl(int i) { return "https://store.test/game-" + std::to_string(i); }
    static std::string IconName(int i) { return "icon-" + std::to_string(i) + ".png"; }
    // Icon i is (10 (i + 1)) x 20 pixels, so its sprite tells which entry it shows.
    static std::string IconPng(int i) { return FakeHttpClient::Png(10 * (i + 1), 20); }
    // Addresses of the finished HTTP requests, in order.
    std::vector<std::string> HttpUrls() const;

    CatalogConfig config{kBase};
    FakeHttpClient* http = nullptr;
    RecordingUrlOpener* opener = nullptr;
    SoundManager* sound = nullptr;
    std::shared_ptr<AudioClip> music = Clip("title-music", 30);
    std::shared_ptr<Sprite> sceneArt;        // the picture each slot has in the scene

    Node* bg = nullptr;
    Node* title = nullptr;
    Node* holder = nullptr;
    std::vector<Node*> slots;                // button nodes; child 0 is the icon image
    Node* play = nullptr;
    Node* zuno = nullptr;
    Node* introNode = nullptr;
    IntroScreen* intro = nullptr;
};

}  // namespace zuno::test
