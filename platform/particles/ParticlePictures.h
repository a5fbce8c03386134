// Puts the live particles of every running effect into the draw list, among the world
// pictures by each effect's sorting order. A particle is a square of its size, turned by
// its rotation, drawn with the effect's sprite (or plain, without one). Effects marked
// `overUi` draw over every canvas instead.
#pragma once

#include <vector>

#include "platform/particles/ParticleEffect.h"
#include "platform/screen/DrawSystem.h"

namespace zuno {

class ParticlePictures : public DrawSource {
public:
    void AddWorldItems(Engine& engine, const View& view, std::vector<Item>& out) override;
    void AddOverlayItems(Engine& engine, const View& view, std::vector<DrawItem>& out) override;

private:
    void Collect(Engine& engine, const View& view, bool overUi, std::vector<Item>& out);
    std::vector<LiveParticle> live_;
};

// Adds the particles' pictures to the engine's draw system (after InstallDrawing and InstallParticles).
void InstallParticlePictures(Engine& engine);

}  // namespace zuno
