// A button: raises its click event when the pointer goes down and up again over it (over
// its own pictures or those inside it, such as an icon). It does not click while its own
// interactable flag is off or a UI group on it or above is non-interactable; it still takes
// the press, so nothing under it clicks instead. Scenes bind listeners to onClick; code adds
// run-time listeners (onClick.AddListener) and removes only those
// (onClick.RemoveRuntimeListeners). Depends on the pointer events and click events.
#pragma once

#include "platform/content/Event.h"
#include "platform/content/Fields.h"
#include "platform/input/PointerHandlers.h"
#include "platform/scene/Component.h"

namespace zuno {

class Button : public Component, public PressHandler, public ReleaseHandler, public ClickHandler {
public:
    ClickEvent onClick;
    bool interactable = true;   // own switch; UI groups above can also make it non-interactable

    void SetInteractable(bool on) { interactable = on; }
    bool IsInteractable() const;

    void OnPointerPress(const PointerData&) override {}     // the press stays with the button
    void OnPointerRelease(const PointerData&) override {}
    void OnPointerClick(const PointerData& e) override;

    static void Describe(Fields<Button>& f);
};

}  // namespace zuno
