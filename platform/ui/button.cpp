/*
 * Raises onClick for a press while the button is enabled and interactable.
 */
#include "platform/ui/button.h"

namespace engine::ui {

void Button::Press() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace engine::ui
