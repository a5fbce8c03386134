// The particle facility on an engine: the frame step and the component class scenes may
// name ("ParticleEffect"). Depends on the engine and the component registry.
#pragma once

#include "platform/particles/ParticleSystem.h"

namespace zuno {

class Engine;

ParticleSystem& InstallParticles(Engine& engine);
void RegisterParticleTypes();

}  // namespace zuno
