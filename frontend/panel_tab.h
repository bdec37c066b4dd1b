// PanelTab: a tab button of a menu. Selecting it shows its panel and hides the panels of its
// sibling tabs (every child of its parent that is a PanelTab), and remembers its id for the
// rest of the program run, so that a menu opened again shows the tab last chosen: tabs with
// `restore` set show or hide themselves by that id when they are enabled. Tab id 6 is never
// remembered. In alternative mode a tab switches its alternative object instead of hiding its
// panel.
#pragma once

#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace game {

class PanelTab : public engine::Behaviour {
public:
    static constexpr int kNeverRemembered = 6;

    engine::Ref<engine::GameObject> panel;
    bool exclusive = true;
    bool alternativeMode = false;
    engine::Ref<engine::GameObject> alternativeObject;
    int id = 0;
    bool restore = false;
    engine::Event<> onShown;

    template <class V>
    void Fields(V& v) {
        v("panel", panel);
        v("exclusive", exclusive);
        v("alternativeMode", alternativeMode);
        v("alternativeObject", alternativeObject);
        v("id", id);
        v("restore", restore);
        v("onShown", onShown);
    }

    // The id last selected (0 at program start).
    static int RememberedId() { return remembered_; }

    // Remembers the id unless it is 6, then Show.
    void Select();
    // With exclusive or alternative mode set, Hide on every sibling tab (this one included);
    // then the panel goes on as the last of its siblings, in alternative mode also the
    // alternative object; raises onShown.
    void Show();
    // In alternative mode the alternative object goes off, otherwise the panel.
    void Hide();
    // With restore set: Show when the id is the remembered one, else Hide.
    void Restore();

protected:
    void OnEnable() override { Restore(); }

private:
    static inline engine::EngineStatic<int> remembered_ = 0;
};

}  // namespace game
