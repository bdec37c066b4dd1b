// ObjectiveMarker: one entry of the objectives list, made from the list panel's entry prefab for
// each active objective. It types the objective's text out in its typed message and tints its
// graphic with the objective's colour; a click marks the objective on the map.
#pragma once

#include <memory>
#include <string>

#include "mission/hud_parts.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"

namespace game {

class MissionEndTrigger;
class ObjectivesListPanel;

class ObjectiveMarker : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> graphic;
    engine::Ref<MessageTyper> typedText;
    engine::Ref<MissionEndTrigger> objective;
    engine::Ref<ObjectivesListPanel> panel;
    engine::Event<std::string> onClicked;
    engine::Event<> onRemoved;

    template <class V>
    void Fields(V& v) {
        v("graphic", graphic);
        v("typedText", typedText);
        v("onClicked", onClicked);
        v("onRemoved", onRemoved);
    }

    // Unless the objective is missing: keeps it, gives its text to the typed message and plays
    // it, tints the graphic with its colour (each when present), keeps the panel.
    void Bind(MissionEndTrigger* trigger, ObjectivesListPanel* owner);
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
