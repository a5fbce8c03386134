// A run-time field that shows a node's local scale x as it is at that moment in dumps (the
// runner's `dump`), so that a script can see a picture pulse or rest (the game's pulses
// and bounces are uniform in x and y). Scenes cannot set it.
// Depends on the field reflection and the node.
#pragma once

#include <string>

#include "platform/content/Fields.h"
#include "platform/scene/Node.h"

namespace zuno {

struct NodeScale {
    Ref<Node> node;   // whose scale it shows; empty: null in dumps
};

template <> struct Codec<NodeScale> : NoNodes {
    static bool Load(NodeScale&, const Json&, LoadContext&, std::string& e) {
        e = "a node's scale is read at run time; a scene cannot set it";
        return false;
    }
    static Json Dump(const NodeScale& s) {
        const Node* n = s.node.Get();
        return n ? Json(n->LocalScale().x) : Json();
    }
};

}  // namespace zuno
