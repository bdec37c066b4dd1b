/*
 * Puts a tick or cross before an objective entry's text and recolours its graphic, judging the
 * outcome by the objective's mode.
 */
#include "frontend/objective_outcome_mark.h"

#include "mission/mission_end_trigger.h"
#include "mission/objective_marker.h"
#include "platform/core/game_object.h"

namespace game {

void ObjectiveOutcomeMark::Show() {
    if (shown_ || !marker || !marker->objective) return;
    shown_ = true;
    const bool failed = marker->objective->mode == ObjectiveMode::Loss;
    // Prepends to the current text, so without shown_ a second call would add a second mark.
    if (text) text->text = (failed ? "\u2717 " : "\u2713 ") + text->text;
    if (graphic) graphic->color = failed ? failedColour : achievedColour;
}

void ObjectiveOutcomeMark::Update() {
    if (!shown_ && marker && marker->objective && !marker->objective->gameObject().activeSelf()) Show();
}

}  // namespace game
