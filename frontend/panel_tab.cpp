/*
 * Shows one tab's panel in place of its siblings' and restores that choice through a single id
 * shared by all tabs. Select stores the id before showing; Restore only compares with it, though
 * its Show raises onShown as well.
 */
#include "frontend/panel_tab.h"

#include "platform/core/transform.h"

namespace game {

void PanelTab::Select() {
    if (id != kNeverRemembered) remembered_ = id;
    Show();
}

void PanelTab::Show() {
    if ((exclusive || alternativeMode) && transform().parent()) {
        engine::Transform& parent = *transform().parent();
        // The loop reaches this tab too, so its own panel has to be switched on after it.
        for (int i = 0; i < parent.childCount(); ++i) {
            if (auto* tab = parent.GetChild(i).gameObject().GetComponent<PanelTab>()) tab->Hide();
        }
    }
    if (panel) {
        panel->SetActive(true);
        // Last among its siblings, so drawn above them.
        panel->transform().SetSiblingIndex(100);
    }
    if (alternativeMode && alternativeObject) alternativeObject->SetActive(true);
    onShown.Invoke();
}

void PanelTab::Hide() {
    if (alternativeMode) {
        if (alternativeObject) alternativeObject->SetActive(false);
    } else if (panel) {
        panel->SetActive(false);
    }
}

void PanelTab::Restore() {
    if (!restore) return;
    if (id == remembered_)
        Show();
    else
        Hide();
}

}  // namespace game
