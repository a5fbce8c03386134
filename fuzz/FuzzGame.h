// The game for the fuzz targets that play: one headless app per process on the fuzz build's
// content folder (or $ZUNO_CONTENT), with devices that need no network and open nothing
// (answers to HTTP are "unreachable", addresses and vibrations are only recorded). It is
// made on first use and kept for the whole run, so that pictures and sounds are loaded once.
// Depends on the app's start-up and the engine.
#pragma once

#include <string>

#include "app/common/App.h"
#include "platform/content/SceneLoader.h"

namespace zuno::fuzz {

struct FuzzGame {
    app::App app;
    SceneLoader loader;   // reads scenes of the same content folder
    static FuzzGame& Get();
    // Runs n frames of 1/60 s.
    void Frames(int n);
    // A pointer event at logical pixels (x, y).
    void Pointer(int kind, float x, float y);

private:
    explicit FuzzGame(const app::Settings& settings);
};

}  // namespace zuno::fuzz
