// A campaign manager for unit tests: it answers every campaign lookup with fixed values and
// records what it was asked, so a test can see which campaign stat a getter uses and with which
// default, and which battle and scripted calls reached it.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "campaign/campaign_manager.h"
#include "campaign/register_types.h"
#include "platform/core/game_object.h"

namespace game {

// Shows a scripted call in test failures: "MarkUnitLost(unit 6, soldier 0, trait 0, ...)".
inline void PrintTo(const CampaignManager::CampaignCall& c, std::ostream* os) {
    *os << CampaignManager::OperationName(c.operation) << "(unit " << c.unitId << ", soldier " << c.soldierId
        << ", trait " << c.traitId << ", entry " << c.entryId << ", points " << c.points << ", kind " << c.kind
        << ", flag " << c.flag << ", \"" << c.text << "\", \"" << c.secondText << "\")";
}

}  // namespace game

namespace game::testing {

class FakeCampaign : public CampaignManager {
public:
    struct Ask {
        std::string what;  // "stat", "one", "count", "schedule"
        int stat = -1;     // stat id, count kind or schedule letter
        int unitId = 0;
        float fallback = 0.0f;
    };

    float statAnswer = 4.0f;
    // Answers for single stat ids, ahead of statAnswer: a test that reads several campaign
    // stats of one formula tells them apart by value.
    std::map<int, float> statAnswers;
    int countAnswer = 7;
    bool scheduleAnswer = true;
    void SetAuraRadius(float r) { auraRadius = r; }
    mutable std::vector<Ask> asked;

    // Creates the manager on its own object and makes it the instance.
    static FakeCampaign& Install(bool active) {
        engine::GameObject& go = engine::GameObject::Create("Campaign");
        auto& c = go.AddComponent<FakeCampaign>();
        c.isActive = active;
        instance = &c;
        RegisterCampaignTypes();
        return c;
    }

    bool withoutFreeSoldier = false;
    mutable std::vector<std::pair<SoldierEvent, int>> soldierEvents;  // (event, count)
    std::vector<int> soldierEventUnits;  // the unit id of each of soldierEvents
    int CountEvents(SoldierEvent e) const {
        int n = 0;
        for (const auto& [what, count] : soldierEvents) n += what == e;
        return n;
    }

    // Scripted calls that passed the prologue, in order.
    std::vector<CampaignCall> calls;
    std::vector<CampaignCall::Operation> Operations() const {
        std::vector<CampaignCall::Operation> ops;
        for (const auto& call : calls) ops.push_back(call.operation);
        return ops;
    }

protected:
    void ApplyCampaignCall(const CampaignCall& call) override { calls.push_back(call); }
    void ApplySoldierEvent(SoldierEvent what, int unitId, int count) override {
        soldierEvents.emplace_back(what, count);
        soldierEventUnits.push_back(unitId);
    }
    bool LookupWithoutFreeSoldier(int) const override { return withoutFreeSoldier; }
    float LookupStat(int stat, int unitId, float fallback) const override {
        asked.push_back({"stat", stat, unitId, fallback});
        const auto it = statAnswers.find(stat);
        return it != statAnswers.end() ? it->second : statAnswer;
    }
    float LookupUnitOne(int unitId, float fallback) const override {
        asked.push_back({"one", -1, unitId, fallback});
        return 1.0f;
    }
    int LookupCount(UnitCount what, int unitId, int fallback) const override {
        asked.push_back({"count", static_cast<int>(what), unitId, static_cast<float>(fallback)});
        return countAnswer;
    }
    bool LookupSchedule(char letter, int unitId, bool fallback) const override {
        asked.push_back({"schedule", letter, unitId, fallback ? 1.0f : 0.0f});
        return scheduleAnswer;
    }
};

}  // namespace game::testing
