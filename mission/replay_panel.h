// ReplayPanel: the HUD panel of a replay viewing -- the current frame number and the frame count
// as text, a frame slider for seeking, and the play buttons (bound in the scene to the replay
// controller's mode setters). Opening it starts playback (flag 6), switches the replay-mode
// setting on and hides the map's tokens; closing gives the tokens back. The numbers follow every
// applied frame: the panel refreshes them each frame while it is on.
#pragma once

#include <memory>
#include <string>

#include "foundation/config_entity.h"
#include "foundation/quiet_slider.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace game {

class ReplayPanel : public engine::Behaviour {
public:
    // Between the frame number and the frame count.
    static constexpr const char* kSeparator = " / ";

    engine::Ref<engine::ui::Text> frameText;
    engine::Ref<QuietSlider> frameSlider;
    std::shared_ptr<ConfigEntity> replayModeEntry;
    engine::Event<> onToggled;
    engine::Event<> onOpened;
    engine::Event<> onAction;

    template <class V>
    void Fields(V& v) {
        v("frameText", frameText);
        v("frameSlider", frameSlider);
        v("replayModeEntry", replayModeEntry);
        v("onToggled", onToggled);
        v("onOpened", onOpened);
        v("onAction", onAction);
    }

    // The text becomes "<frame number> / <frame count>"; the slider's maximum the frame count
    // and its value the frame number, set without its change event.
    void Refresh();
    // The slider moved: seeks to the value rounded to the nearest frame (halves to even), then
    // shows the numbers.
    void OnSliderChanged(float value);
    // Sets flag 6 (a replay plays), switches the replay-mode entry on, fires onToggled, hides
    // the map tokens, fires onOpened.
    void Open();
    // Switches the entry off, fires onToggled and shows the map tokens again; flag 6 stays set.
    void Close();
    void InvokeAction() { onAction.Invoke(); }

protected:
    void Update() override { Refresh(); }

private:
    void RefreshText();
};

}  // namespace game
