// An animation controller: the state machine of a character. Bool and trigger parameters;
// states, each with one clip (keyframed sprites and local transforms of the character's
// parts, found by path below the animator's node), looping or not; transitions taken on
// parameter conditions or when a clip has run its length; a default state. Parameters and
// states are addressed by keys hashed from their names (AnimationKey). Loaded from JSON
// (format in docs/animation.md). Depends on sprites and the asset registry.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace zuno {

// The stable key of a parameter or state name (32-bit FNV-1a of its UTF-8 bytes).
int AnimationKey(std::string_view name);

template <class V> struct AnimKey {
    float time = 0;   // seconds from the start of the clip
    V value{};
};

struct AnimTrack {
    std::string path;                                      // part below the animator's node, "Body/Arm L"; "" is the node
    std::vector<AnimKey<std::shared_ptr<Sprite>>> sprite;  // held until the next key
    std::vector<AnimKey<Vec2>> position;                   // local x, y in world units; z is left alone
    std::vector<AnimKey<float>> rotation;                  // local rotation about z, degrees
    std::vector<AnimKey<Vec2>> scale;                      // local scale x, y; z is left alone
};

struct AnimState {
    std::string name;
    int key = 0;
    bool loop = false;
    float length = 0;                 // seconds; a clip at its length has ended
    std::vector<AnimTrack> tracks;
};

struct AnimParam {
    std::string name;
    int key = 0;
    bool trigger = false;             // false: a bool
    bool initial = false;             // a bool's starting value
};

struct AnimCondition {
    int param = 0;                    // index into the parameters
    bool equals = true;               // a bool's wanted value (a trigger: set)
};

struct AnimTransition {
    int from = -1;                    // state index; -1: from any state
    int to = 0;                       // state index
    std::vector<AnimCondition> when;  // all must hold
    bool atEnd = false;               // also wait until the state's clip has run its length
};

class AnimationController : public Asset {
public:
    std::vector<AnimParam> params;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;   // tried in order; the first that holds is taken
    int defaultState = 0;

    int ParamIndex(int key) const;             // -1 when there is none
    int StateIndex(int key) const;             // -1 when there is none

    // Builds a controller from its JSON; sprites come from `assets` by name.
    static std::shared_ptr<AnimationController> Parse(const nlohmann::json& j, Assets& assets, std::string& error);
};

// A track's value at `t` seconds: numbers blend linearly between keys, sprites hold.
float SampleKeys(const std::vector<AnimKey<float>>& keys, float t);
Vec2 SampleKeys(const std::vector<AnimKey<Vec2>>& keys, float t);
std::shared_ptr<Sprite> SampleKeys(const std::vector<AnimKey<std::shared_ptr<Sprite>>>& keys, float t);

}  // namespace zuno
