/*
 * Gives an engine its particle step, which the engine then owns, and separately enters
 * ParticleEffect in the shared registry, which needs no engine.
 */
#include "platform/particles/Particles.h"

#include <memory>

#include "platform/content/Registry.h"
#include "platform/engine/Engine.h"
#include "platform/particles/ParticleEffect.h"

namespace zuno {

ParticleSystem& InstallParticles(Engine& engine) {
    ParticleSystem* system = engine.Own(std::make_unique<ParticleSystem>());
    engine.AddSystem(system);
    return *system;
}

void RegisterParticleTypes() { Registry::Instance().Register<ParticleEffect>("ParticleEffect"); }

}  // namespace zuno
