// The events of a user mission: their creation (one play-time component each, by event type,
// and the start signal) and, once every group exists, their links.
#include <fmt/format.h>

#include <cmath>

#include "comms/radio_operator.h"
#include "editor/custom_mission_builder.h"
#include "editor/objective_entry.h"
#include "foundation/random_chance_trigger.h"
#include "mission/mission_end_trigger.h"
#include "platform/core/debug.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "units/ai_set_controller.h"
#include "units/ai_unit.h"
#include "units/attached_follower.h"
#include "units/unit_controller.h"
#include "units/unit_leash.h"

namespace game {

using engine::Debug;
using engine::GameObject;

namespace {

// Turns event records into play-time components in two passes. BuildEvents puts a component on the
// object reserved for each id, or swaps in a prefab instance for a chance event, and hooks the
// events active at start to the start signal. LinkEvents then goes over the same records and
// connects the components to their targets. The passes share idMap and zonesById, and the second
// relies on the first having finished for the whole list.
void Adopt(GameObject& object, const engine::Ref<GameObject>& parent) {
    object.transform().SetParent(parent ? &parent->transform() : nullptr, true);
}

// A position with even one non-finite coordinate is ignored as a whole: (1, NaN, 2) leaves the
// object where it is rather than moving it on two axes.
void Place(GameObject& object, const SerializableVector3& p) {
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) object.transform().SetPosition(p.ToVector3());
}

// Accepts null, so the result of a failed Lookup can be passed straight in and simply gives no
// unit.
UnitController* UnitOf(GameObject* object) { return object ? object->GetComponent<UnitController>() : nullptr; }

// The values are compared with the eventType number stored in the records, so renumbering them
// changes what existing missions build. Both switches below use them and have to stay in step.
enum EventType : int { kGoalZone = 0, kChance = 1, kFollower = 2, kLeash = 3, kAiOrder = 4, kUnitOptions = 5 };

}  // namespace

void CustomMissionBuilder::BuildEvents(const EditorMissionData& m) {
    const engine::Ref<CustomMissionBuilder> self(this);
    for (const EventRecord& r : m.events) {
        const auto entry = idMap.find(r.id);
        if (entry == idMap.end() || !entry->second) {
            Debug::LogWarning(fmt::format("CustomMissionBuilder: event '{}': id {} names no object; skipped", r.name, r.id));
            continue;
        }
        GameObject& object = *entry->second;
        switch (r.eventType) {
            case kGoalZone: {
                object.SetName(r.name);
                auto& zone = object.AddComponent<GoalZone>();
                zone.id = r.id;
                zone.kind = static_cast<GoalZoneKind>(r.conditionType);
                zone.all = r.requireAll;
                // A zone completes once; valueA is its radius or its delay, valueB its points.
                zone.once = true;
                // A non-finite valueA counts as 0. The kind decides where it goes: 5 on a Timer
                // zone sets delay to 5 and leaves radius alone, and 5 on an AreaClear zone does
                // the reverse. Other kinds use neither.
                const float a = std::isfinite(r.valueA) ? r.valueA : 0.0f;
                if (zone.kind == GoalZoneKind::UnitsInside || zone.kind == GoalZoneKind::AreaClear) zone.radius = a;
                if (zone.kind == GoalZoneKind::Timer) zone.delay = a;
                // Points are rounded to the nearest whole number, halves away from zero, so 2.5
                // gives 3; a non-finite value gives 0.
                zone.points = std::isfinite(r.valueB) ? static_cast<int>(std::lround(r.valueB)) : 0;
                zonesById[r.id] = &zone;
                Place(object, r.position);
                Adopt(object, zoneRoot);
                if (r.activeAtStart && startHook) {
                    // The listener keeps its own Ref, because the local reference is gone when the
                    // signal fires, and tests it before use. A zone active at start also gets the
                    // ActivateId listener added after the switch.
                    const engine::Ref<GoalZone> target(&zone);
                    startHook->response.AddListener([target] {
                        // A zone of condition 3 completes by itself once it is enabled.
                        if (target && target->kind != GoalZoneKind::Immediate) target->Complete();
                    });
                }
                // The entry is a separate new object that is not put in idMap, so other records
                // cannot refer to it.
                if (r.isObjective) {
                    GameObject& item = GameObject::Create(kObjectiveEntryName);
                    Adopt(item, objectiveRoot);
                    item.AddComponent<ObjectiveEntry>().text = SingleText(r.objectiveText);
                }
                break;
            }
            case kChance: {
                const std::string prefab = context && context->loaderPrefabs ? context->loaderPrefabs->chancePrefab : std::string();
                std::string error;
                GameObject* made = prefab.empty() ? nullptr : engine::SceneLoader::InstantiatePrefab(prefab, nullptr, error);
                RandomChanceTrigger* chance = made ? made->GetComponent<RandomChanceTrigger>() : nullptr;
                if (!chance) {
                    Debug::LogWarning(fmt::format("CustomMissionBuilder: chance event '{}': no chance prefab; skipped", r.name));
                    // A prefab without the trigger component is removed at once, so that no stray
                    // instance stays in the scene.
                    if (made) engine::DestroyImmediate(*made);
                    // This continues the record loop, not just the switch, so a failed chance
                    // event gets no start listener. idMap still holds its placeholder, which
                    // LinkEvents passes over because it has no RandomChanceTrigger.
                    continue;
                }
                // Kept inactive, like the placeholder it replaces, until something activates its
                // id.
                made->SetActive(false);
                chance->chance = std::isfinite(r.chance) ? r.chance : 0.0f;
                Adopt(*made, chanceRoot);
                // From here on the id means the prefab instance. Links made by id have to come
                // after this, or they would reach the placeholder instead.
                idMap[r.id] = made;
                break;
            }
            case kFollower: {
                object.SetName(kFollowerName);
                Adopt(object, followRoot);
                Place(object, r.position);
                auto& follower = object.AddComponent<AttachedFollower>();
                follower.followUnit = r.followUnits;
                follower.useOwnPosition = true;
                break;
            }
            case kLeash: {
                object.SetName(kLeashName);
                Adopt(object, unitActionRoot);
                Place(object, r.position);
                object.AddComponent<UnitLeash>().pullSpeedMode = static_cast<SpeedMode>(r.leashMode);
                break;
            }
            case kAiOrder: {
                object.SetName(kAiOrderName);
                Adopt(object, unitActionRoot);
                Place(object, r.position);
                auto& order = object.AddComponent<AISetController>();
                order.modeIndex = r.ruleMode;
                order.useCandidates = r.ruleFlag;
                break;
            }
            case kUnitOptions: {
                object.SetName(kUnitOptionName);
                Adopt(object, unitActionRoot);
                Place(object, r.position);
                auto& options = object.AddComponent<OperatorOptions>();
                options.register_ = r.optionFlagA;
                options.reportReady = r.optionFlagB;
                options.unregister = r.optionFlagC;
                options.disableAnswers = r.optionFlagD;
                options.unmute = r.optionFlagE;
                break;
            }
            default:
                Debug::LogWarning(fmt::format("CustomMissionBuilder: event '{}' has no type {}; it makes nothing", r.name, r.eventType));
                break;
        }
        if (r.activeAtStart && startHook) {
            // The id is copied, so the listener does not depend on the record still existing when
            // the start signal fires.
            const int id = r.id;
            startHook->response.AddListener([self, id] { if (self) self->ActivateId(id); });
        }
    }
}

// A separate pass because an event may name one that comes later. If zone 20 activates chance
// event 21, idMap[21] is still the placeholder while zone 20 is being built; Objects would store
// that one and the real chance object would never be activated by the zone. Run it once per build:
// the listeners are added to those already there, so a second run would make them fire twice.
void CustomMissionBuilder::LinkEvents(const EditorMissionData& m) {
    const engine::Ref<CustomMissionBuilder> self(this);
    for (const EventRecord& r : m.events) {
        const auto entry = idMap.find(r.id);
        GameObject* object = entry != idMap.end() ? entry->second.get() : nullptr;
        // Passed over without a message, since BuildEvents has already logged this id.
        if (!object) continue;
        switch (r.eventType) {
            case kGoalZone: {
                const auto z = zonesById.find(r.id);
                GoalZone* zone = z != zonesById.end() ? z->second.get() : nullptr;
                if (!zone) break;
                zone->followTarget = r.followsObject;
                // An id of 0, or a zone that does not follow, skips the lookup and so causes no
                // log line.
                if (r.followedObjectId != 0 && r.followsObject)
                    if (GameObject* followed = Lookup(r.followedObjectId, "goal zone's followed object"))
                        zone->target = &followed->transform();
                zone->activateOnComplete = Objects(r.activateIds, "goal zone's objects to activate");
                zone->deactivateOnComplete = Objects(r.deactivateIds, "goal zone's objects to deactivate");
                zone->objects = Objects(r.requiredObjectIds, "goal zone's required objects");
                zone->triggersToFire.clear();
                for (const int id : r.endTriggerIds) {
                    GameObject* note = Lookup(id, "goal zone's end trigger");
                    // Each id gives one entry, null when the object or its end trigger is missing,
                    // so the list keeps the length and order of endTriggerIds. The Objects lists
                    // above leave missing ids out instead.
                    zone->triggersToFire.emplace_back(note ? note->GetComponent<MissionEndTrigger>() : nullptr);
                }
                zone->onCompletedNamed.AddListener([self](const std::string& text) { if (self) self->RaiseZoneText(text); });
                break;
            }
            case kChance: {
                auto* chance = object->GetComponent<RandomChanceTrigger>();
                if (!chance) break;
                // One listener per id, resolved only when the result is known; an id that names
                // nothing then has no effect.
                for (const int id : r.successIds)
                    chance->onSuccess.AddListener([self, id](const std::string&) { if (self) self->ActivateId(id); });
                for (const int id : r.failureIds)
                    chance->onFailure.AddListener([self, id](const std::string&) { if (self) self->ActivateId(id); });
                break;
            }
            case kFollower: {
                auto* follower = object->GetComponent<AttachedFollower>();
                if (!follower) break;
                follower->extraObject = Lookup(r.followTargetId, "follower's object");
                follower->unit = UnitOf(Lookup(r.followUnitId, "follower's unit"));
                follower->attached = Objects(r.followerIds, "follower's objects");
                break;
            }
            case kLeash: {
                if (auto* leash = object->GetComponent<UnitLeash>()) leash->unit = UnitOf(Lookup(r.leashUnitId, "leash's unit"));
                break;
            }
            case kAiOrder: {
                auto* order = object->GetComponent<AISetController>();
                if (!order) break;
                order->ai = object->GetComponent<AiUnit>();
                // The count test keeps operator[] from inserting an empty entry for an unknown id.
                // Unlike Lookup, this path logs nothing and leaves the target unset.
                if (idMap.count(r.ruleUnitId)) order->fixedTarget = UnitOf(idMap[r.ruleUnitId].get());
                break;
            }
            case kUnitOptions: {
                auto* options = object->GetComponent<OperatorOptions>();
                if (options && idMap.count(r.optionUnitId)) options->unit = UnitOf(idMap[r.optionUnitId].get());
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace game
