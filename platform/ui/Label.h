// A text label: one line of text drawn in its node's UI rectangle at a font size in canvas
// pixels, with a colour and an alignment. It catches no pointer input unless catchesInput
// is set. Renderers turn the text into a picture (TextRaster). Depends on the scene core.
#pragma once

#include <string>

#include "platform/content/Fields.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Component.h"

namespace zuno {

class Label : public Component {
public:
    std::string text;                      // UTF-8
    float fontSize = 36;                   // canvas pixels, ascent to descent
    Color color;                           // a = opacity 0..1
    TextAlign alignment = TextAlign::Center;
    bool catchesInput = false;            // catches pointer input over its rectangle

    const std::string& Text() const { return text; }
    void SetText(std::string t) { text = std::move(t); }
    bool CatchesAt(Vec2 screen) const;     // catches input and the point lies in its rectangle

    static void Describe(Fields<Label>& f);
};

}  // namespace zuno
