// ObjectiveOutcomeMark: keeps an objectives-list entry in the list once its objective has fired
// and marks how it ended -- a tick in the achieved colour for an objective that is won or done,
// a cross in the failed colour for one whose firing loses the mission. It sits on the entry
// beside its ObjectiveMarker, whose onRemoved event calls Show in place of destroying the entry;
// it also looks at the objective every frame, because an objective that ends the mission is
// never dropped by the list (the list stops with the mission):
//
//     { "type": "ObjectiveOutcomeMark", "marker": "Objective entry", "text": "Objective entry",
//       "graphic": "Objective entry" }
//     "onRemoved": [ { "target": "Objective entry", "component": "ObjectiveOutcomeMark",
//                      "hook": "Show" } ]
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

class ObjectiveMarker;

class ObjectiveOutcomeMark : public engine::Behaviour {
public:
    engine::Ref<ObjectiveMarker> marker;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::Image> graphic;
    engine::Color achievedColour{0.62f, 0.85f, 0.55f, 1.0f};
    engine::Color failedColour{0.9f, 0.55f, 0.5f, 1.0f};

    template <class V>
    void Fields(V& v) {
        v("marker", marker);
        v("text", text);
        v("graphic", graphic);
        v("achievedColour", achievedColour);
        v("failedColour", failedColour);
    }

    // The mark of the bound objective's outcome before the entry's text, and the graphic in
    // its colour; nothing without a marker bound to an objective, and once only.
    void Show();

protected:
    // Show once the bound objective's object is switched off (it fired).
    void Update() override;

private:
    bool shown_ = false;
};

}  // namespace game
