// Building UI pieces in code for tests.
#pragma once

#include <string>

#include "platform/math/Math.h"

namespace zuno {
class Node;
}

namespace zuno::test {

// A child with a UI rectangle (at `anchored`, of `size` canvas pixels) and an image.
Node* AddUiImage(Node* parent, const std::string& name, Vec2 anchored, Vec2 size);

}  // namespace zuno::test
