#include "tests/support/ScreensFixture.h"

#include "platform/ui/Image.h"

namespace zuno::test {

ScreensFixture::ScreensFixture() {
    engine->SetSceneSource([this](const std::string& name, std::string&) {
        return std::make_unique<Scene>(name, engine.get());
    });
    canvas = AddCanvas("Canvas");
    Node* nav = Off("Navigator");
    navigator = nav->Add<Navigator>();
    nav->SetActive(true);
    scenesBefore = Events("scene").size();
}

SoundManager* ScreensFixture::AddAudioService() {
    Node* root = Off("Audio");
    auto* sound = root->Add<SoundManager>();
    sound->musicSource = root->AddChild("Music")->Add<AudioSource>();
    sound->sfxSource = root->AddChild("Sfx")->Add<AudioSource>();
    root->SetActive(true);
    return sound;
}

Transition* ScreensFixture::AddCurtain(Node* parent) {
    Node* blocker = AddImage(parent, "Blocker", {0, 0}, {1920, 1080});
    blocker->SetActive(false);
    Node* picture = AddImage(parent, "Curtain", {Transition::kOffLeft, 0}, {1920, 1080});
    picture->Get<Image>()->SetCatchesInput(false);
    Node* n = Off("Transition");
    auto* curtain = n->Add<Transition>();
    curtain->blocker = blocker;
    curtain->transitionImg = picture->Get<UIRect>();
    n->SetActive(true);
    return curtain;
}

std::vector<std::string> ScreensFixture::LoadedScenes() const {
    std::vector<std::string> out;
    const auto events = Events("scene");
    for (std::size_t i = scenesBefore; i < events.size(); ++i) out.push_back(events[i]["name"].get<std::string>());
    return out;
}

std::vector<std::string> ScreensFixture::ErrorLines() const {
    std::vector<std::string> out;
    for (const std::string& l : engine->log.Lines())
        if (l.rfind("Error: ", 0) == 0) out.push_back(l);
    return out;
}

}  // namespace zuno::test
