// An engine with the tween system installed and a live scene with one node.
#pragma once

#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace zuno::test {

class TweenTest : public EngineFixture {
protected:
    TweenTest() : tweens(Tweens::Install(*engine)), scene(&NewScene()), node(scene->AddRoot("n")) {}

    TweenSystem& tweens;
    Scene* scene;
    Node* node;
};

}  // namespace zuno::test
