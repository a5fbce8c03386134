// An engine facility that takes part in the frame (input, tweens, animation, sound,
// drawing). The engine calls the hooks in the frame order written in docs/architecture.md.
#pragma once

namespace zuno {

class Engine;
class Node;
class Object;
class Scene;

class System {
public:
    virtual ~System() = default;
    virtual void Input(Engine&) {}               // step 2: pointer input and its events
    virtual void Tweens(Engine&) {}              // step 6: tweens and delayed calls
    virtual void Late(Engine&) {}                // step 6, after the tweens: animation, particles, sound
    virtual void Draw(Engine&) {}                // step 7, after destruction: build and present the picture
    virtual void NodeDestroyed(Engine&, Node&) {}      // a node (and its subtree) is about to be deleted
    virtual void SceneUnloaded(Engine&, int /*sceneSerial*/) {}  // a scene's nodes are gone
    virtual void OwnerEnded(Engine&, const Object& /*owner*/) {}  // end what this owner started
    virtual void Paused(Engine&, bool /*paused*/) {}   // the engine was paused or resumed (Engine::Pause)
};

}  // namespace zuno
