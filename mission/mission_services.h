// MissionServices: the calls that mission code makes into later folders -- the radio panel and
// the order vocabulary (comms/), the HUD and the videos (frontend/), the campaign's journal and
// rewards (campaign/). Each later folder fills its entries in its RegisterXTypes(), once per
// engine; mission code calls through Get() and does nothing (or reads an empty value) where an
// entry is not filled, as in an engine that registered the mission types alone.
//
//     // comms/register_types.cpp
//     MissionServices::Get().setGridSquare = [](const GridSquare& s) { RadioPanel::SetGridSquare(s); };
//     // mission code
//     if (const auto& set = MissionServices::Get().setGridSquare) set(square);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "mission/grid_square.h"
#include "mission/map_point_key.h"
#include "mission/radio_status.h"
#include "mission/registered_unit_id_list.h"
#include "platform/core/engine_static.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

struct BriefingVideo;
class GoalZone;
class MissionManager;
class RegisteredUnit;

struct MissionServices {
    // ---- comms -----------------------------------------------------------------------------
    // RadioPanel::SetGridSquare and RadioPanel::FitHeightToChildren.
    std::function<void(const GridSquare&)> setGridSquare;
    std::function<void(engine::GameObject*)> fitHeightToChildren;
    // The order vocabulary: RadioOrder::IdForWord and RadioOrder::WordForIdTable6.
    std::function<int(const std::string&)> orderWordId;
    std::function<std::string(MapPointKey)> mapPointWord;
    // A spawned unit's numbered callsign: its radio operator's callsign takes the suffix.
    std::function<void(RegisteredUnit&, const std::string&)> appendToCallsign;
    // The world snapshot's radio parts: the airwaves hub's roster and the radio panel's status.
    std::function<RegisteredUnitIdList()> saveRoster;
    std::function<void(const RegisteredUnitIdList&)> restoreRoster;
    std::function<RadioStatus()> saveRadioStatus;
    std::function<void(const RadioStatus&)> restoreRadioStatus;
    // The voice vocabulary lists A to E of SceneRegistry::BuildRadioListA ... E.
    std::function<std::vector<std::vector<std::string>>()> radioListA;
    std::function<std::vector<std::string>()> radioListB;
    std::function<std::vector<std::string>()> radioListC;
    std::function<std::vector<std::string>()> radioListD;
    std::function<std::vector<std::string>()> radioListE;

    // ---- frontend --------------------------------------------------------------------------
    // SceneRegistry::BuildRadioListF: the dialogues' option titles.
    std::function<std::vector<std::string>()> radioListF;
    // Whether the HUD holds the map (the pen's draw or erase view, an open or blocking overlay).
    std::function<bool()> mapInputBlocked;
    // BriefingVideoPanel::Play: true when the panel plays the video and answers the manager
    // when it ends; false when the caller goes on at once.
    std::function<bool(const BriefingVideo&, MissionManager*, bool closing)> playVideo;
    // The tutorial guide's root on an object (its GuideRoot), or null.
    std::function<engine::Component*(engine::GameObject&)> guideRootOf;

    // ---- campaign --------------------------------------------------------------------------
    // CampaignManager::AddMessageRecord: a record of the campaign journal.
    std::function<void(int kind, const std::string& text, const std::string& secondText)> addJournalRecord;
    // A completed goal zone's campaign effects (traits, glossary, deployed and lost units, points).
    std::function<void(const GoalZone&)> applyGoalZoneEffects;

    // The current engine's services.
    static MissionServices& Get();
};

// The slot that holds each engine's services.
struct MissionServicesSlot {
    static inline engine::EngineStatic<MissionServices> current;
};

inline MissionServices& MissionServices::Get() { return MissionServicesSlot::current.value(); }

}  // namespace game
