// The campaign manager's side of the battle: scripted calls and unit events applied to the live
// campaign state, with their journal lines, notifications and report records.
#include <fmt/format.h>

#include "campaign/campaign_manager.h"
#include "campaign/campaign_notification.h"
#include "foundation/mission_clock.h"
#include "foundation/missing_instance.h"
#include "mission/int_pair.h"
#include "mission/mission_manager.h"
#include "platform/core/debug.h"

namespace game {
namespace {

// Applies what happens in a battle to the live campaign state. Scripted calls arrive as one
// CampaignCall and are dispatched on their operation, while unit events come through
// ApplySoldierEvent and OnUnitLevelUp. Both look units up by id in the current state, change them
// there and, depending on the case, add a journal entry, push a notification and refresh. Report
// records go through AddReportRecord, which numbers them from a counter kept in the state. The
// helpers assume that the state exists, so each entry point checks it before calling them.
constexpr const char* kName = "CampaignManager";
// Joins the parts of a notification or a record.
constexpr const char* kSeparator = ": ";
// Clock formats of a record written while the mission runs and after it ended.
constexpr const char* kRunningClockFormat = "HH:mm:ss";
constexpr const char* kEndedClockFormat = "yyyy-MM-dd HH:mm";

using engine::Debug;

// A text that is not set reads as empty, so a notification built from it is still sent and simply
// begins with the separator.
std::string TextOf(const std::shared_ptr<TextObject>& t) { return t ? t->GetText() : std::string(); }

void LogNoState(const char* operation) { Debug::LogError(fmt::format("{}.{}: no campaign state", kName, operation)); }

// A campaign played without its screens (a test, the command line) has no queue to show the
// rules' notifications: they are skipped, not an error each.
void Push(const CampaignNotification& item) {
    if (CampaignNotificationQueue::instance) CampaignNotificationQueue::Push(item);
}

// Sends a plain text notice, tied to no unit and carrying zero points; AwardPoints builds its own
// item because it has both.
void Notify(const std::string& text) { Push(CampaignNotification(text, false, CampaignNotification::kNoUnit, 0)); }

// The common prologue of the battle events: the instance of an active campaign with a live
// state; none (after the missing-instance or missing-state error, or silently when inactive).
CampaignManager* ActiveWithState(const char* operation) {
    // The order of the checks decides what is logged: a missing instance is an error, an inactive
    // campaign is silent, and a missing state is an error only once the campaign is known to be
    // active. The pointer returned is borrowed from the instance and must not be kept.
    if (!CampaignManager::instance) {
        LogMissingInstance(kName, operation);
        return nullptr;
    }
    if (!CampaignManager::instance->isActive) return nullptr;
    if (!CampaignManager::instance->currentState) {
        LogNoState(operation);
        return nullptr;
    }
    return CampaignManager::instance.get();
}

// The live unit with that id, none silently.
std::shared_ptr<QX_UnitSO> LiveUnit(const CampaignManager& m, int id) {
    // Empty slots in the list are skipped and the first match wins. The state is dereferenced
    // unchecked, so callers must have tested currentState first.
    for (const auto& u : m.currentState->units)
        if (u && u->id == id) return u;
    return nullptr;
}

// For operations where an unknown id deserves a trace in the log; the result can still be null and
// has to be tested.
std::shared_ptr<QX_UnitSO> LiveUnitOrWarn(const CampaignManager& m, int id, const char* operation) {
    auto unit = LiveUnit(m, id);
    if (!unit) Debug::LogWarning(fmt::format("{}.{}: no campaign unit with id {}", kName, operation, id));
    return unit;
}

// Only a unit that is deployed and not lost earns points; for others, and for an unknown id,
// nothing changes and no notice appears. Points are added before the refresh so that it runs on
// the new total.
void AwardPoints(CampaignManager& m, int unitId, int points) {
    const std::shared_ptr<QX_UnitSO> unit = LiveUnit(m, unitId);
    if (!unit || !unit->isDeployed || unit->isLost) return;
    unit->AddPoints(points);
    Push(CampaignNotification(TextOf(m.pointsAwardedText) + kSeparator + TextOf(unit->title), true, unit->id, points));
    CampaignManager::Refresh();
}

// An entry that is not set counts as 0.
int DefaultInt(const std::shared_ptr<ConfigEntity>& entry) { return entry ? entry->defaultInt : 0; }

void UnlockEntry(CampaignManager& m, int entryId) {
    for (const auto& entry : m.currentState->glossary) {
        if (!entry || entry->id != entryId) continue;
        // Unlocking twice is harmless: the second call leaves before the journal entry, the notice
        // and the trait, so none of them is repeated.
        if (entry->isUnlocked) return;
        CampaignManager::AddJournalEntry(2, nullptr, entry, nullptr, nullptr, nullptr, nullptr, nullptr);
        Notify(TextOf(m.glossaryUnlockedText) + kSeparator + CampaignManager::GetGlossaryDisplayName(*entry, false));
        entry->isUnlocked = true;
        // The linked soldier serves only for its id here; the portrait is switched on the soldier
        // that FindSoldier returns, if there is one.
        if (entry->linkedSoldier)
            if (const auto soldier = CampaignManager::FindSoldier(entry->linkedSoldier->id)) soldier->UseOwnPortrait();
        if (entry->unlockTrait && entry->linkedSoldier)
            CampaignManager::AddSoldierTrait(*entry->unlockTrait, *entry->linkedSoldier, true);
        CampaignManager::Refresh();
        return;
    }
}

}  // namespace

void CampaignManager::ApplyCampaignCall(const CampaignCall& call) {
    using Op = CampaignCall::Operation;
    // Without a state the call is dropped after an error naming its operation; the cases below
    // rely on the state being there.
    if (!currentState) return LogNoState(OperationName(call.operation));
    CampaignState& state = *currentState;
    switch (call.operation) {
        case Op::AddMessageRecord:
            // The counter is raised before it is stored, so with messageSequence at 4 the new
            // record gets 5 and the counter stays at 5.
            state.messageRecords.push_back(
                {++state.messageSequence, call.kind, GetCurrentMissionId(), call.text, call.secondText});
            return;
        case Op::UnlockGlossaryEntry: return UnlockEntry(*this, call.entryId);
        case Op::AddSoldierTrait:
        case Op::RemoveSoldierTrait: {
            // Adding and removing share the lookups, and an unknown soldier or trait ends the call
            // silently, before anything is changed or refreshed.
            const std::shared_ptr<QX_SoldierSO> soldier = FindSoldier(call.soldierId);
            if (!soldier) return;
            const std::shared_ptr<QX_PerkSO> trait = FindTraitAsset(call.traitId);
            if (!trait) return;
            if (call.operation == Op::RemoveSoldierTrait) {
                soldier->RemoveTrait(trait, call.flag);
            } else {
                soldier->AddTrait(trait, call.flag);
                // The flag is passed on to the soldier and also decides whether the gain is
                // written to the journal; a removal writes no journal entry here.
                if (call.flag)
                    AddJournalEntry(3, state.FindUnitOfSoldier(soldier->id), nullptr, trait, soldier, nullptr, nullptr,
                                    nullptr);
            }
            return Refresh();
        }
        case Op::AddUnitTrait: {
            const std::shared_ptr<QX_UnitSO> unit = LiveUnit(*this, call.unitId);
            // A missing unit leaves the trait null as well, so the single test below covers both
            // and the unit can be used after it.
            const std::shared_ptr<QX_PerkSO> trait = unit ? FindTraitAsset(call.traitId) : nullptr;
            if (!trait) return;
            unit->AddTrait(trait, call.flag);
            if (call.flag) AddJournalEntry(3, unit, nullptr, trait, nullptr, nullptr, nullptr, nullptr);
            return Refresh();
        }
        case Op::ClearUnitTraits: {
            const std::shared_ptr<QX_UnitSO> unit = LiveUnit(*this, call.unitId);
            if (!unit) return;
            unit->traits.clear();
            return Refresh();
        }
        case Op::MarkUnitDeployed: {
            const std::shared_ptr<QX_UnitSO> unit = LiveUnit(*this, call.unitId);
            // A unit already deployed is left alone, which keeps the journal entry and the notice
            // to one per deployment.
            if (!unit || unit->isDeployed) return;
            AddJournalEntry(4, unit, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
            Notify(TextOf(unitDeployedText) + kSeparator + TextOf(unit->title));
            unit->isDeployed = true;
            return Refresh();
        }
        case Op::MarkUnitLost: {
            if (const std::shared_ptr<QX_UnitSO> unit = LiveUnit(*this, call.unitId)) unit->MarkLost(call.flag);
            return;
        }
        case Op::AwardUnitPoints: return AwardPoints(*this, call.unitId, call.points);
        case Op::AwardPointsAndReinforce: {
            // Having no unit to award skips only the points; the reinforcement below still takes
            // place. The award scales with the count: 3 deliveries at a defaultInt of 10 give 30
            // points.
            if (call.unitId == CampaignNotification::kNoUnit)
                Debug::LogWarning("CampaignManager.AwardPointsAndReinforce: no unit to award; no points");
            else
                AwardPoints(*this, call.unitId, call.count * DefaultInt(deliveryPointsEntry));
            const std::shared_ptr<QX_UnitSO> unit = LiveUnitOrWarn(*this, call.secondUnitId, "AwardPointsAndReinforce");
            if (!unit) return;
            // One reinforcement per count, all for the second unit, not the one that earned the
            // points; a count of zero or less does none.
            for (int i = 0; i < call.count; ++i) ReinforceUnit(*unit);
            return;
        }
        case Op::ApplyRandomSoldierStatus: {
            if (const auto unit = LiveUnitOrWarn(*this, call.unitId, "ApplyRandomSoldierStatus"))
                unit->ApplyEventToRandomSoldier();
            return;
        }
        case Op::RollRandomSoldierStatus: {
            const auto unit = LiveUnitOrWarn(*this, call.unitId, "RollRandomSoldierStatus");
            if (!unit) return;
            // With a chance of 0.25 a draw of 0.2 rolls a status and 0.3 does not. An unset entry
            // means chance 0, which only a draw of exactly 0 can meet. An unknown unit has already
            // returned, so it uses up no random number.
            const float chance = battleStatusChance ? battleStatusChance->defaultFloat : 0.0f;
            if (random->Range(0.0f, 1.0f) <= chance) unit->RollRandomStatus();
            return;
        }
    }
}

void CampaignManager::ApplySoldierEvent(SoldierEvent what, int unitId, int count) {
    // Indexed by the enum's value, so the names must stay in the order of SoldierEvent, with one
    // for each value; a new event without a name would read past the end. The names serve only the
    // log messages.
    static constexpr const char* kOperations[] = {"WoundSoldier", "KillSoldier",          "WoundSoldiers",
                                                  "KillSoldiers", "PromoteRandomSoldier", "AwardUnitPointsFixed"};
    const char* operation = kOperations[static_cast<int>(what)];
    if (!isActive) return;
    if (!currentState) return LogNoState(operation);
    // The amount comes from the configured entry, and count is ignored. This and the promotion
    // return before the deployment test below, so promoting does not need a deployed unit.
    if (what == SoldierEvent::HitPoints) return AwardPoints(*this, unitId, DefaultInt(hitPointsEntry));
    if (what == SoldierEvent::Promote) {
        if (const auto unit = LiveUnitOrWarn(*this, unitId, operation)) unit->PromoteRandomSoldier();
        return;
    }
    const std::shared_ptr<QX_UnitSO> unit = LiveUnit(*this, unitId);
    if (!unit || !unit->isDeployed) return;
    // Points and promotion have already returned, so whatever is not a wound here is a kill.
    const bool wound = what == SoldierEvent::Wound || what == SoldierEvent::WoundMember;
    if (what == SoldierEvent::WoundMember)
        Debug::Log(fmt::format("CampaignManager: unit {} loses a member, {} soldiers wounded", unitId, count));
    // Each pass asks the unit for a random soldier anew, so a count of 3 makes three separate
    // calls; zero or less makes none.
    for (int i = 0; i < count; ++i) {
        if (wound)
            unit->WoundRandomSoldier();
        else
            unit->KillRandomSoldier();
    }
}

// ---- Trait notices and records ---------------------------------------------------------------

void CampaignManager::NotifySoldierTraitAdded(const QX_SoldierSO& soldier, const QX_PerkSO& trait) {
    const std::string name = GetSoldierName(soldier, false);
    // The notice goes out even without an instance, only with its leading text empty. The report
    // record needs the instance for its wording and is dropped with an error.
    const std::string traitNotice = instance ? TextOf(instance->traitNotificationText) : std::string();
    Notify(traitNotice + kSeparator + TextOf(trait.title) + " (" + name + ")");
    if (!instance) return LogMissingInstance(kName, "NotifySoldierTraitAdded");
    AddReportRecord(4, name + kSeparator + TextOf(instance->traitGainedText) + kSeparator + TextOf(trait.title),
                    GetClockText());
}

// Works like the soldier version, with the unit's display name in both texts.
void CampaignManager::NotifyUnitTraitAdded(const QX_UnitSO& unit, const QX_PerkSO& trait) {
    const std::string name = GetUnitDisplayName(unit, false);
    const std::string traitNotice = instance ? TextOf(instance->traitNotificationText) : std::string();
    Notify(traitNotice + kSeparator + TextOf(trait.title) + " (" + name + ")");
    if (!instance) return LogMissingInstance(kName, "NotifyUnitTraitAdded");
    AddReportRecord(4, name + kSeparator + TextOf(instance->traitGainedText) + kSeparator + TextOf(trait.title),
                    GetClockText());
}

void CampaignManager::RecordSoldierTraitRemoved(const QX_SoldierSO& soldier, const QX_PerkSO& trait) {
    // A lost trait leaves only a report record and no notification, unlike a gained one.
    if (!instance) return LogMissingInstance(kName, "RecordSoldierTraitRemoved");
    AddReportRecord(4,
                    GetSoldierName(soldier, false) + kSeparator + TextOf(instance->traitLostText) + kSeparator +
                        TextOf(trait.title),
                    GetClockText());
}

void CampaignManager::AddReportRecord(int kind, const std::string& text, const std::string& clockText) {
    // Callers need not check the campaign themselves: when it is inactive the record is dropped
    // silently.
    CampaignManager* m = ActiveWithState("AddReportRecord");
    if (!m) return;
    CampaignState& state = *m->currentState;
    state.reportRecords.push_back({++state.reportSequence, kind, GetCurrentMissionId(), text, clockText});
}

std::string CampaignManager::GetClockText() {
    // The time is the mission clock's in both cases and only the format changes: 05:30:00 while
    // the mission runs, 1983-06-12 05:30 once it is over.
    return MissionClock::GetCurrentTime().ToString(MissionManager::IsMissionOver() ? kEndedClockFormat
                                                                                   : kRunningClockFormat);
}

void CampaignManager::OnUnitLevelUp(const QX_UnitSO& unit) {
    CampaignManager* m = ActiveWithState("OnUnitLevelUp");
    if (!m) return;
    // The unit passed in is used only for its id. The journal, the notice and the perk all work on
    // the object held by the live state, and a unit not found there is ignored.
    const std::shared_ptr<QX_UnitSO> live = LiveUnit(*m, unit.id);
    if (!live) return;
    AddJournalEntry(1, live, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    Notify(TextOf(m->unitLevelUpText) + kSeparator + TextOf(live->title));
    m->AwardUnitPerk(*live);
}

}  // namespace game
