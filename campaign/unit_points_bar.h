// UnitPointsBar: the roster's bar of a unit's points towards its next level, with a label such
// as "Points: 40 / 100". Show reads the numbers from the campaign state's selected unit; showing
// the same unit again (or a lost one) animates from the last shown points to the new ones over
// `duration` seconds of real time, any other unit jumps to its value.
//
//     pointsBar.Show(unit->id, unit->isLost);
#pragma once

#include <memory>

#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

class UnitPointsBar : public engine::Behaviour {
public:
    static constexpr const char* kSeparator = ": ";
    static constexpr const char* kDivider = " / ";

    float duration = 0.5f;
    float elapsed = 0.0f;
    int shownUnitId = 0;
    int fromPoints = 0;
    int toPoints = 0;
    int levelSpan = 0;
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> valueText;
    std::shared_ptr<TextObject> label;

    template <class V>
    void Fields(V& v) {
        v("duration", duration);
        v("elapsed", elapsed);
        v("shownUnitId", shownUnitId);
        v("fromPoints", fromPoints);
        v("toPoints", toPoints);
        v("levelSpan", levelSpan);
        v("slider", slider);
        v("valueText", valueText);
        v("label", label);
    }

    // toPoints and levelSpan from the selected unit (none: both 0). Animates (elapsed = 0) when id
    // is the shown unit's or animate is set; otherwise draws the final value at once. Then
    // shownUnitId = id.
    void Show(int id, bool animate);

protected:
    // While elapsed < duration: draws at elapsed / duration, advances elapsed by the unscaled
    // frame time (clamped to duration) and finishes when it reaches duration.
    void Update() override;

private:
    void Draw(float points);
    void Finish();
};

}  // namespace game
