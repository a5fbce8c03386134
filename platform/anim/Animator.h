// Plays an animation controller on a character: holds the parameter values, the current
// state and its time, takes transitions and poses the parts (sprites of their world
// sprites, local position, rotation z and scale) once a frame in the Late hook, on game
// time. A trigger stays set until a transition uses it, which consumes it. Switching the
// node on starts again from the default state; parameter values are kept.
// Calls from code write "anim" trace lines. Parameters and states are addressed by keys
// (KeyOf, computed once by callers) or by name.
// Depends on the controller asset, WorldSprite and the trace.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationController.h"
#include "platform/content/Fields.h"
#include "platform/scene/Component.h"

namespace zuno {

class Animator : public Component {
public:
    static int KeyOf(std::string_view name) { return AnimationKey(name); }

    void SetBool(int key, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(KeyOf(name), value); }
    bool GetBool(int key) const;                       // false for a name the controller lacks
    bool GetBool(std::string_view name) const { return GetBool(KeyOf(name)); }
    void SetTrigger(int key);
    void SetTrigger(std::string_view name) { SetTrigger(KeyOf(name)); }
    void ResetTrigger(int key);                        // clears a trigger no transition used yet
    // Switches to a state now, from the start of its clip.
    void Play(int stateKey);
    void Play(std::string_view name) { Play(KeyOf(name)); }

    int StateKey() const;                              // 0 before the first frame
    const std::string& StateName() const { return stateName_; }
    double StateTime() const { return time_; }         // seconds in the current state
    const std::shared_ptr<AnimationController>& Controller() const { return controller_; }
    void SetController(std::shared_ptr<AnimationController> controller);

    // One frame of `dt` seconds: time, transitions, pose. Run by the animation system.
    void Step(float dt);

    static void Describe(Fields<Animator>& f);

protected:
    void OnEnable() override;

private:
    void Bind();
    int Param(int key, bool trigger, const char* what);
    void Enter(int state);
    bool Holds(const AnimTransition& t) const;
    void Pose();
    void Report(const std::string& problem);
    // An "anim" trace line: {what: name} (and the value of a bool parameter) and the node.
    void EmitAnim(const char* what, const std::string& name, const bool* value = nullptr) const;

    std::shared_ptr<AnimationController> controller_;
    const AnimationController* bound_ = nullptr;   // the controller `values_` belong to
    std::vector<bool> values_;                     // per parameter: a bool's value, or a trigger that is set
    int state_ = -1;                               // index; -1: enter the default state at the next step
    double time_ = 0;                              // seconds in the state (not wrapped for loops)
    bool fresh_ = false;                           // entered since the last step: pose at time 0
    std::string stateName_;
    std::vector<Ref<Node>> parts_;                 // per track of the current state
    std::vector<std::string> reported_;            // content faults already written to the log
};

}  // namespace zuno
