/*
 * Checks interactability when the click arrives, not at the press, so switching the flag off in
 * between stops the event.
 */
#include "platform/ui/Button.h"

#include "platform/ui/UIGroup.h"

namespace zuno {

bool Button::IsInteractable() const { return interactable && IsEnabled() && UIGroup::InteractableAt(GetNode()); }

void Button::OnPointerClick(const PointerData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::Describe(Fields<Button>& f) { f.Field("onClick", &Button::onClick).Field("interactable", &Button::interactable); }

}  // namespace zuno
