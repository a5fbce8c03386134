// What the title screen and the house menu run on, built in code: the shared services'
// fixture plus the process-wide audio service, a canvas with a curtain, and a scene source
// that answers every scene name with an empty scene (so loads can be seen in the trace),
// and the navigator that every scene change goes through.
#pragma once

#include <string>
#include <vector>

#include "core/Navigator.h"
#include "core/SoundManager.h"
#include "core/Transition.h"
#include "tests/support/CoreFixture.h"

namespace zuno::test {

class ScreensFixture : public CoreFixture {
protected:
    ScreensFixture();

    // The audio service on /Audio with its sources /Audio/Music and /Audio/Sfx.
    SoundManager* AddAudioService();
    // A curtain over `canvas`, open (off screen to the left), with its blocker switched off.
    Transition* AddCurtain(Node* canvas);
    // Names of the scenes loaded since the fixture was built, in order.
    std::vector<std::string> LoadedScenes() const;
    // Log lines that start with "Error: ".
    std::vector<std::string> ErrorLines() const;

    Node* canvas = nullptr;
    Navigator* navigator = nullptr;   // every scene change goes through it, as in the game

private:
    std::size_t scenesBefore = 0;   // scene events of the fixture's own set-up
};

}  // namespace zuno::test
