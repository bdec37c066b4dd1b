// ObjectiveMarker: one entry of the objectives list, made from the list panel's entry prefab for
// each active objective. It shows the objective's text in the objective's colour; a click marks
// the objective on the map. Headless, the entry is a model: `tint` is the colour its graphic is
// tinted with and `typedText` the text object its typed-message text plays.
#pragma once

#include <memory>
#include <string>

#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"

namespace game {

class MissionEndTrigger;
class ObjectivesListPanel;

class ObjectiveMarker : public engine::Behaviour {
public:
    engine::Color tint = engine::Color::white();
    std::shared_ptr<TextObject> typedText;
    engine::Ref<MissionEndTrigger> objective;
    engine::Ref<ObjectivesListPanel> panel;
    engine::Event<std::string> onClicked;
    engine::Event<> onRemoved;

    template <class V>
    void Fields(V& v) {
        v("onClicked", onClicked);
        v("onRemoved", onRemoved);
    }

    // Unless the objective is missing: keeps it, plays its text, takes its colour, keeps the
    // panel.
    void Bind(MissionEndTrigger* trigger, ObjectivesListPanel* owner);
    // The text the entry shows (the current language); empty when unbound.
    std::string ShownText() const;
    // When bound: the objective marks itself on the map, then onClicked with its object's name.
    void OnClick();
    // When bound and the objective's object is switched off: the panel drops this entry, the
    // objective is no longer listed and onRemoved fires (the entry object is left to that event).
    void RemoveIfInactive();
    // When bound and the objective wants it: the objective marks itself on the map.
    void PingIfWanted();
    // Destroys the entry's object.
    void DestroySelf();
};

}  // namespace game
