// Fuzz target: a scene file, built as the loader builds one, then played for half a second
// with a press, a drag and a tap, then replaced by an empty scene (its components disabled
// and destroyed). Scenes that the fuzzed one loads by name come from the content folder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzGame.h"
#include "platform/input/PointerQueue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Kind = zuno::PointerEvent::Kind;
    auto& game = zuno::fuzz::FuzzGame::Get();
    zuno::Engine& engine = game.app.GetEngine();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::unique_ptr<zuno::Scene> scene = game.loader.LoadText(text, "fuzz.json", error);
    if (!scene) return 0;
    engine.LoadScene(std::move(scene));
    game.Frames(2);
    // Where the pointer goes depends on the input, so that different scenes are touched differently.
    const float x = static_cast<float>(size * 37 % 1920), y = static_cast<float>(size * 11 % 1080);
    game.Pointer(static_cast<int>(Kind::Down), x, y);
    game.Frames(1);
    game.Pointer(static_cast<int>(Kind::Move), x + 120, y - 40);
    game.Frames(2);
    game.Pointer(static_cast<int>(Kind::Up), x + 120, y - 40);
    game.Frames(2);
    game.Pointer(static_cast<int>(Kind::Down), 960, 540);
    game.Frames(1);
    game.Pointer(static_cast<int>(Kind::Up), 960, 540);
    game.Frames(22);
    engine.LoadScene(std::make_unique<zuno::Scene>("Empty", &engine));
    game.Frames(1);
    return 0;
}
