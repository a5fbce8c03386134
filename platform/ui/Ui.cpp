#include "platform/ui/Ui.h"

#include <memory>

#include "platform/content/Registry.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/render/DrawSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIRect.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/Camera.h"
#include "platform/world/WorldSprite.h"

namespace zuno {

void InstallUi(Engine& engine) {
    auto* input = engine.Own(std::make_unique<InputSystem>());
    engine.AddSystem(input);
    engine.Provide<InputSystem>(input);
    engine.Provide<PointerQueue>(&input->Queue());
    auto* draw = engine.Own(std::make_unique<DrawSystem>());
    engine.AddSystem(draw);
    engine.Provide<DrawSystem>(draw);
}

void RegisterUiTypes() {
    Registry& r = Registry::Instance();
    r.Register<Canvas>("Canvas");
    r.Register<UIRect>("UIRect");
    r.Register<Image>("Image");
    r.Register<UIGroup>("UIGroup");
    r.Register<Button>("Button");
    r.Register<Label>("Label");
    r.Register<Camera>("Camera");
    r.Register<WorldSprite>("WorldSprite");
    r.Register<BoxCollider2D>("BoxCollider2D");
}

}  // namespace zuno
