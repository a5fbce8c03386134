/*
 * Runs a state machine over a controller asset and writes the sampled clip values onto the
 * animator's node and nodes below it. Step is the per-frame path: Bind matches the parameter
 * values to the controller, Enter turns a state's track paths into nodes, Holds tests the
 * transitions and Pose writes the keys. The setters and Play call Bind first too, so that values_
 * has one slot per parameter before it is indexed. A state_ of -1 makes the next Step enter the
 * default state.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/world/WorldSprite.h"

namespace zuno {

void Animator::Describe(Fields<Animator>& f) {
    f.Field("controller", &Animator::controller_).State("state", &Animator::stateName_);
}

void Animator::OnEnable() { state_ = -1; }

// Only the state is dropped here; the values are rebuilt by the next Bind, which sees that the
// pointer differs. Setting the bound controller again therefore restarts from the default state
// but keeps the values.
void Animator::SetController(std::shared_ptr<AnimationController> controller) {
    controller_ = std::move(controller);
    state_ = -1;
}

void Animator::Bind() {
    if (controller_.get() == bound_) return;
    bound_ = controller_.get();
    values_.clear();
    state_ = -1;
    if (!bound_) return;
    // Pushed in the order of params, so one index serves both vectors. A trigger starts unset even
    // if its initial is true.
    for (const AnimParam& p : bound_->params) values_.push_back(!p.trigger && p.initial);
}

// Compares the whole text, so a fault met again every frame is logged once per animator, while the
// same call with another key gets its own line.
void Animator::Report(const std::string& problem) {
    if (std::find(reported_.begin(), reported_.end(), problem) != reported_.end()) return;
    reported_.push_back(problem);
    GetEngine().log.Error("Animator on " + GetNode().Path() + ": " + problem);
}

void Animator::EmitAnim(const char* what, const std::string& name, const bool* value) const {
    Trace& t = GetEngine().trace;
    if (!t.Enabled()) return;   // before any of the line is made: a frame without a trace allocates nothing
    nlohmann::json f{{what, name}, {"node", GetNode().Path()}};
    if (value) f["value"] = *value;
    t.Emit("anim", f);
}

// Returns an index valid for both params and values_, or -1 once the problem is reported. A key of
// the other kind counts as missing, so SetBool cannot set a trigger.
int Animator::Param(int key, bool trigger, const char* what) {
    Bind();
    if (!controller_) {
        Report(std::string(what) + " without a controller");
        return -1;
    }
    const int i = controller_->ParamIndex(key);
    if (i < 0 || controller_->params[i].trigger != trigger) {
        Report(std::string(what) + ": the controller \"" + controller_->name + "\" has no " +
               (trigger ? "trigger" : "bool") + " with key " + std::to_string(key));
        return -1;
    }
    return i;
}

void Animator::SetBool(int key, bool value) {
    const int i = Param(key, false, "SetBool");
    if (i < 0) return;
    values_[i] = value;
    EmitAnim("param", controller_->params[i].name, &value);
}

// Reports nothing for an unknown key, unlike the setters, and being const it cannot call Bind.
bool Animator::GetBool(int key) const {
    const int i = controller_ ? controller_->ParamIndex(key) : -1;
    if (i < 0 || controller_->params[i].trigger) return false;
    // Values belong to the controller they were set for; a new one starts from its defaults.
    return controller_.get() == bound_ ? values_[i] : controller_->params[i].initial;
}

void Animator::SetTrigger(int key) {
    const int i = Param(key, true, "SetTrigger");
    if (i < 0) return;
    values_[i] = true;
    EmitAnim("trigger", controller_->params[i].name);
}

void Animator::ResetTrigger(int key) {
    const int i = Param(key, true, "ResetTrigger");
    if (i >= 0) values_[i] = false;
}

// An unknown key leaves the current state running. After a switch fresh_ stays set, so the next
// Step does not add its dt; it still tries the transitions before posing.
void Animator::Play(int stateKey) {
    Bind();
    const int s = controller_ ? controller_->StateIndex(stateKey) : -1;
    if (s < 0) {
        Report(controller_ ? "Play: the controller \"" + controller_->name + "\" has no state with key " +
                                 std::to_string(stateKey)
                           : std::string("Play without a controller"));
        return;
    }
    EmitAnim("state", controller_->states[s].name);
    Enter(s);
}

int Animator::StateKey() const {
    return controller_ && state_ >= 0 && state_ < static_cast<int>(controller_->states.size())
               ? controller_->states[state_].key
               : 0;
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0;
    fresh_ = true;
    const AnimState& s = controller_->states[state];
    stateName_ = s.name;
    parts_.clear();
    for (const AnimTrack& t : s.tracks) {
        Node* part = &GetNode();
        std::size_t at = 0;
        // "Body/Arm L": the first pass finds the slash at 4, looks up "Body" and moves to 5; the
        // second finds no slash, looks up "Arm L" and moves to 11, past the end. An empty path
        // skips the loop and keeps the animator's own node.
        while (part && at < t.path.size()) {   // walk "A/B/C" one name at a time
            std::size_t slash = t.path.find('/', at);
            if (slash == std::string::npos) slash = t.path.size();
            part = part->FindChild(t.path.substr(at, slash - at));
            at = slash + 1;
        }
        if (!part) Report("state \"" + s.name + "\": no part \"" + t.path + "\" below the animator's node");
        else if (!t.sprite.empty() && !part->Get<WorldSprite>())
            Report("state \"" + s.name + "\": part \"" + t.path + "\" has no WorldSprite for its sprite keys");
        // Added even when the part is null, because Pose pairs parts_[i] with tracks[i]; leaving
        // one out would shift the later tracks onto wrong nodes.
        parts_.emplace_back(part);
    }
}

bool Animator::Holds(const AnimTransition& t) const {
    if (t.from >= 0 && t.from != state_) return false;
    // time_ is not wrapped, so a looping state passes this too after its first run. With a length
    // of 0.5, a time of 0.49 waits and 0.51 passes.
    if (t.atEnd && time_ < controller_->states[state_].length) return false;
    bool usesTrigger = false;
    for (const AnimCondition& c : t.when) {
        if (controller_->params[c.param].trigger) usesTrigger = true;
        if (values_[c.param] != c.equals) return false;
    }
    // Into the state it is in only when a trigger asks: a bool that holds would restart it every frame.
    return t.to != state_ || usesTrigger;
}

void Animator::Step(float dt) {
    Bind();
    if (!controller_ || controller_->states.empty()) return;
    if (state_ < 0 || state_ >= static_cast<int>(controller_->states.size())) Enter(controller_->defaultState);
    // A state entered since the last step is shown at time 0 first; adding dt here would skip the
    // start of its clip.
    if (!fresh_) time_ += dt;
    fresh_ = false;
    for (const AnimTransition& t : controller_->transitions) {
        if (!Holds(t)) continue;
        // Clears only the triggers named by the transition taken; others stay set for later steps.
        // The break below limits a step to one transition.
        for (const AnimCondition& c : t.when)
            if (controller_->params[c.param].trigger) values_[c.param] = false;   // consumed
        Enter(t.to);
        fresh_ = false;   // posed at time 0 now; the next step moves it on
        break;
    }
    Pose();
}

void Animator::Pose() {
    const AnimState& s = controller_->states[state_];
    float t = static_cast<float>(time_);
    // With a length of 0.8 and a time of 2.0, a loop samples at 0.4 and a clip that does not loop
    // holds at 0.8. A length of 0 skips this, which also keeps fmod from dividing by zero.
    if (s.length > 0) t = s.loop ? static_cast<float>(std::fmod(time_, s.length)) : std::min(t, s.length);
    for (std::size_t i = 0; i < s.tracks.size() && i < parts_.size(); ++i) {
        Node* part = parts_[i].Get();
        if (!part) continue;
        const AnimTrack& k = s.tracks[i];
        if (!k.sprite.empty())
            if (auto* ws = part->Get<WorldSprite>()) ws->sprite = SampleKeys(k.sprite, t);
        if (!k.position.empty()) {
            const Vec2 p = SampleKeys(k.position, t);
            part->SetLocalPosition({p.x, p.y, part->LocalPosition().z});
        }
        if (!k.rotation.empty()) {
            const Vec3 e = part->LocalEuler();
            part->SetLocalEuler({e.x, e.y, SampleKeys(k.rotation, t)});
        }
        if (!k.scale.empty()) {
            const Vec2 sc = SampleKeys(k.scale, t);
            part->SetLocalScale({sc.x, sc.y, part->LocalScale().z});
        }
    }
}

}  // namespace zuno
