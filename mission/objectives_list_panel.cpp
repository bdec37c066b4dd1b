/*
 * Keeps the visible list in step with the tracker's children. The listed flag on each trigger
 * links the two sides: Rebuild sets it when it has dealt with an objective, and the entry clears
 * it on removal. Between rebuilds, Update only runs the ping timer and leaves the set of entries
 * to others.
 */
#include "mission/objectives_list_panel.h"

#include <algorithm>
#include <string>

#include "mission/mission_end_trigger.h"
#include "mission/mission_manager.h"
#include "mission/mission_services.h"
#include "mission/objective_marker.h"
#include "mission/objective_tracker.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"

namespace game {

void ObjectivesListPanel::OnEnable() {
    RefreshTexts();
    Rebuild();
}

void ObjectivesListPanel::RefreshTexts() {
    if (const auto name = MissionManager::GetMissionName(); name && titleText) titleText->text = name->GetText();
    if (const auto description = MissionManager::GetDescriptionTextObject(); description && descriptionText)
        descriptionText->text = description->GetText() + (appendSuffix ? "\n" : "");
}

void ObjectivesListPanel::Rebuild() {
    if (!container) return;
    // Runs backwards with the bound tested again, because RemoveIfInactive calls Remove on this
    // panel and so shrinks the vector during the loop.
    for (std::size_t i = entries.size(); i-- > 0;) {
        if (i < entries.size() && entries[i]) entries[i]->RemoveIfInactive();
    }
    if (engine::Transform* root = ObjectiveTracker::GetRoot()) {
        for (int i = 0; i < root->childCount(); ++i) {
            engine::GameObject& child = root->GetChild(i).gameObject();
            if (!child.activeSelf()) continue;
            auto* objective = child.GetComponent<MissionEndTrigger>();
            // Skipping listed objectives keeps repeated rebuilds from adding a second entry for
            // the same one.
            if (!objective || objective->IsListed()) continue;
            currentObjective = objective;
            engine::GameObject* entry = engine::InstantiatePrefab(entryPrefab, container.get());
            lastInstance = entry;
            if (entry) {
                entry->transform().SetLocalPosition({});
                entry->transform().SetLocalRotation(engine::Quaternion::identity());
                if (auto* marker = entry->GetComponent<ObjectiveMarker>()) {
                    marker->Bind(objective, this);
                    entries.emplace_back(marker);
                    lastEntry = marker;
                }
            }
            // Set even when no entry could be made, so a failed prefab is not tried again at the
            // next rebuild.
            objective->SetListed(true);
        }
    }
    if (content) {
        const engine::Vector3 p = content->position();
        content->SetPosition({p.x, 0.0f, 0.0f});
    }
    // Comes last so that the fit takes in the entries just added; skipped when the service is not
    // set.
    if (const auto& fit = MissionServices::Get().fitHeightToChildren) fit(&container->gameObject());
}

void ObjectivesListPanel::Remove(ObjectiveMarker& entry) {
    // Matches by address, so an entry that is not in the list is ignored.
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.get() == &entry; });
    if (it != entries.end()) entries.erase(it);
}

void ObjectivesListPanel::Update() {
    if (!pingEntry || !pingEntry->GetBool()) return;
    if (!intervalEntry && !reportedNoInterval) {
        // Without an interval every frame would mark the objectives again.
        engine::Debug::LogError("ObjectivesListPanel: no interval entry; marking every " +
                                std::to_string(ObjectiveTracker::kFallbackInterval) + " s");
        reportedNoInterval = true;
    }
    const float interval = intervalEntry ? intervalEntry->defaultFloat : ObjectiveTracker::kFallbackInterval;
    // The clamp stops the timer at the interval and the next frame pings: with 1 s and frames of
    // 0.4 s it goes 0.4, 0.8, 1.0, then pings and returns to 0. While the setting is off the timer
    // keeps its value.
    if (pingTimer >= interval) {
        for (std::size_t i = entries.size(); i-- > 0;) {
            if (i < entries.size() && entries[i]) entries[i]->PingIfWanted();
        }
        pingTimer = 0.0f;
    } else {
        pingTimer = engine::Mathf::Clamp(pingTimer + engine::Time::deltaTime(), 0.0f, interval);
    }
}

}  // namespace game
