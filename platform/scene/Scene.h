// A scene: a named tree of root nodes. Scenes are built detached (by the loader or by a
// test), then handed to the engine, which runs their components' handlers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Node.h"

namespace zuno {

class Scene {
public:
    // Without a host, the current one (SceneHost::Current()).
    explicit Scene(std::string name, SceneHost* host = nullptr);
    ~Scene();

    const std::string& Name() const { return name_; }
    int Serial() const { return serial_; }     // unique per scene instance in the process
    SceneHost* Host() const { return host_; }   // the engine it is built for
    bool IsLive() const { return live_; }      // handed to the engine, handlers running

    Node* AddRoot(std::string name);
    Node* AddRoot(std::unique_ptr<Node> node);
    std::unique_ptr<Node> RemoveRoot(Node* node);
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }
    Node* FindRoot(const std::string& name) const;
    // A node by its path "/Root/Child/Node"; nullptr when nothing matches.
    Node* Find(const std::string& path) const;
    // Every node, parents before children, in tree order.
    template <class F> void Visit(F&& f) const {
        for (auto& r : roots_) VisitNode(*r, f);
    }

private:
    friend class Engine;
    template <class F> static void VisitNode(Node& n, F& f) {
        f(n);
        for (std::size_t i = 0; i < n.Children().size(); ++i) VisitNode(*n.Children()[i], f);
    }
    std::string name_;
    SceneHost* host_;
    int serial_;
    bool live_ = false;
    std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace zuno
