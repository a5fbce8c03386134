#include "tests/support/UiBuild.h"

#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

namespace zuno::test {

Node* AddUiImage(Node* parent, const std::string& name, Vec2 anchored, Vec2 size) {
    Node* n = parent->AddChild(name);
    auto* r = n->Add<UIRect>();
    r->SetSizeOffset(size);
    r->SetAnchoredPosition(anchored);
    n->Add<Image>();
    return n;
}

}  // namespace zuno::test
