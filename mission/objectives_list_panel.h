// ObjectivesListPanel: the mission's objectives list -- the mission name and description, and one
// ObjectiveMarker entry per active objective of the ObjectiveTracker. Each time the panel is
// enabled it refreshes its texts and rebuilds: entries of objectives that were switched off go,
// objectives not yet listed get an entry. While its ping setting is on it marks the objectives
// that ask for it on the map at a fixed interval of frame time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/config_entity.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"

namespace game {

class MissionEndTrigger;
class ObjectiveMarker;

class ObjectivesListPanel : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> titleText;
    engine::Ref<engine::ui::Text> descriptionText;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::Transform> content;
    // Prefab path of one entry (its root carries an ObjectiveMarker).
    std::string entryPrefab;
    engine::Ref<ObjectiveMarker> lastEntry;
    engine::Ref<MissionEndTrigger> currentObjective;
    engine::Ref<engine::GameObject> lastInstance;
    std::vector<engine::Ref<ObjectiveMarker>> entries;
    // Its defaultFloat is the marking interval in seconds of frame time; without it the panel
    // logs one error and marks at the tracker's fallback interval.
    std::shared_ptr<ConfigEntity> intervalEntry;
    // Bool setting: the periodic marking runs only while it is on.
    std::shared_ptr<ConfigEntity> pingEntry;
    float pingTimer = 0.0f;
    // The description is followed by a line break (the text objects' placeholder replacement).
    bool appendSuffix = false;

    template <class V>
    void Fields(V& v) {
        v("titleText", titleText);
        v("descriptionText", descriptionText);
        v("container", container);
        v("content", content);
        v("entryPrefab", entryPrefab);
        v("intervalEntry", intervalEntry);
        v("pingEntry", pingEntry);
        v("appendSuffix", appendSuffix);
    }

    // Title = the mission name, description = the mission description (plus the suffix), each
    // when both the element and the text exist.
    void RefreshTexts();
    // Only with a container: drops the entries of inactive objectives (last to first), adds an
    // entry for every active, unlisted objective of the tracker (in child order) and marks it
    // listed, scrolls the content back to the top and fits the container's height to its
    // entries.
    void Rebuild();
    // Drops an entry from `entries`.
    void Remove(ObjectiveMarker& entry);

protected:
    bool reportedNoInterval = false;

    void OnEnable() override;
    void Update() override;
};

}  // namespace game
