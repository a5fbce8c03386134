// A particle effect on a node: bursts and steady emission from the node's position (within
// a disc), moving with the node; each particle flies in a cone around a direction under
// gravity, turns, grows or shrinks and blends its colour over its life. Simulated once a
// frame in the Late hook on game time, with the engine's seedable random numbers, in world
// space (particles stay where they were born) or local space (they move with the node).
// Play and Stop reach the effects below the node too unless told not to; Stop ends the
// emission and lets the particles already out live on. Switching the node off clears it.
// The live particles are plain data for the draw list (AppendLive).
// Depends on sprites, the engine's Random and the scene graph.
#pragma once

#include <memory>
#include <vector>

#include "platform/content/Fields.h"
#include "platform/math/Math.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace zuno {

enum class ParticleSpace { World, Local };

// One particle as the draw list sees it.
struct LiveParticle {
    Vec3 position;                   // world units
    float size = 0;                  // world units across
    float rotation = 0;              // degrees about z
    Color color;                     // tint; a = opacity
    const Sprite* sprite = nullptr;  // the effect's sprite, valid this frame; nullptr: a plain square
};

class ParticleEffect : public Component {
public:
    // Set by the scene.
    float duration = 1;              // seconds of emission in one cycle; 0: only the burst
    bool looping = false;            // start a new cycle (and burst) when one ends
    int count = 0;                   // particles burst at the start of each cycle
    float rate = 0;                  // particles per second while emitting
    int maxParticles = 200;          // no more are born while this many are out
    Vec2 lifetime{1, 1};             // seconds, from .x to .y
    Vec2 speed{1, 1};                // world units per second, from .x to .y
    float direction = 90;            // degrees, 0 = +x, 90 = up; turned with the node
    float spread = 360;              // degrees: the full width of the cone around `direction`
    float radius = 0;                // world units: births within this disc around the node
    Vec2 gravity{0, 0};              // world units per second squared
    Vec2 size{0.2f, 0.2f};           // world units across at birth, from .x to .y
    Vec2 sizeOverLife{1, 1};         // size factor at birth (.x) and at death (.y), linear between
    Vec2 rotation{0, 0};             // degrees at birth, from .x to .y
    Vec2 spin{0, 0};                 // degrees per second, from .x to .y
    Color color;                     // at birth
    Color colorEnd;                  // at death, blended linearly (alpha 0 fades out)
    std::shared_ptr<Sprite> sprite;  // drawn for each particle
    int drawOrder = 0;            // draw order among world pictures
    bool overUi = false;             // draw over every canvas (feedback for touches anywhere)
    ParticleSpace space = ParticleSpace::World;
    bool playOnEnable = true;        // play each time the node is switched on
    bool disableWhenFinished = false;   // switch the node off once it and the effects below have finished

    // Starts again from the start of a cycle (with its burst); effects on switched-off nodes are skipped.
    void Play(bool withChildren = true);
    // Ends the emission; particles already out live on.
    void Stop(bool withChildren = true);
    // Removes the particles that are out.
    void Clear(bool withChildren = true);
    bool IsEmitting() const { return emitting_; }
    bool IsAlive(bool withChildren = true) const;    // emitting or particles out
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    void AppendLive(std::vector<LiveParticle>& out) const;

    // One frame of `dt` seconds. Run by the particle system.
    void Step(float dt);
    // After every effect has stepped: a played effect that has finished, with the effects below
    // it, switches its node off if the scene asks for that. Run by the particle system.
    void FinishIfDone();

    static void Describe(Fields<ParticleEffect>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        Vec3 position;               // world, or the node's local space
        Vec2 velocity;               // units per second in the same space
        double age = 0;              // seconds; double so that 60 frames of 1/60 s make a whole second
        float life = 1;              // seconds
        float size = 0;              // world units at birth
        float rotation = 0, spin = 0;   // degrees, degrees per second
    };
    template <class Self, class F> static void ForTree(Self& self, bool withChildren, F f);
    void Emit(int n);
    void Move(float dt);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool burstDue_ = false;          // the cycle's burst comes at the next step
    bool played_ = false;            // played since it last finished
    double time_ = 0;                // seconds into the cycle
    float owed_ = 0;                 // fraction of a particle the rate has earned
};

}  // namespace zuno

template <> struct zuno::EnumNames<zuno::ParticleSpace> {
    static const std::vector<std::pair<zuno::ParticleSpace, const char*>>& List();
};
