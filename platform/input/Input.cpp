/*
 * Creates the input system and registers it and its queues with the engine.
 */
#include "platform/input/Input.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keys.h"

namespace zuno {

InputSystem& InstallInput(Engine& engine) {
    auto* input = engine.Own(std::make_unique<InputSystem>());
    engine.AddSystem(input);
    engine.Provide<InputSystem>(input);
    // The pointer queue is a member of the input system, so backends push straight into what it
    // drains.
    engine.Provide<PointerQueue>(&input->Queue());
    engine.Provide<KeyQueue>(engine.Own(std::make_unique<KeyQueue>()));
    return *input;
}

}  // namespace zuno
