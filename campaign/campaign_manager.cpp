#include "campaign/campaign_manager.h"

#include <fmt/format.h>

#include "campaign/qx_glosary_so.h"
#include "campaign/qx_perk_so.h"
#include "campaign/qx_soldier_so.h"
#include "campaign/qx_unit_so.h"
#include "comms/messages/radio_message.h"
#include "campaign/campaign_save_file.h"
#include "foundation/missing_instance.h"
#include "foundation/save_files.h"
#include "mission/int_pair.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "units/unit_controller.h"

namespace game {
namespace {
constexpr const char* kName = "CampaignManager";
}  // namespace

float CampaignManager::Stat(int stat, const char* operation, int unitId, float fallback) {
    if (!instance) {
        LogMissingInstance(kName, operation);
        return fallback;
    }
    return instance->LookupStat(stat, unitId, fallback);
}

int CampaignManager::Count(UnitCount what, const char* operation, int unitId, int fallback) {
    if (!instance) {
        LogMissingInstance(kName, operation);
        return fallback;
    }
    return instance->LookupCount(what, unitId, fallback);
}

bool CampaignManager::Schedule(char letter, const char* operation, int unitId, bool fallback) {
    if (!instance) {
        LogMissingInstance(kName, operation);
        return fallback;
    }
    return instance->LookupSchedule(letter, unitId, fallback);
}

bool CampaignManager::IsActive() { return instance && instance->isActive; }

void CampaignManager::SetActive(bool on) {
    if (!instance) return LogMissingInstance(kName, "SetActive");
    instance->isActive = on;
    engine::Debug::Log(fmt::format("CampaignManager: campaign active {}", on));
}

std::shared_ptr<ConfigEntity> CampaignManager::GetModeSetting() {
    return instance ? instance->campaignModeEntry : nullptr;
}

namespace {

// An active campaign whose start gave no campaign state cannot be played: it is switched off.
void NoCampaignState(CampaignManager& m, int missionId) {
    engine::Debug::LogError(fmt::format("CampaignManager: no campaign state for mission {}; the campaign is off",
                                        missionId));
    m.isActive = false;
}

}  // namespace

void CampaignManager::StartMission(int missionId) {
    if (!instance) return LogMissingInstance(kName, "StartMission");
    if (missionId == kStoredMissionId) {
        missionId = storedMissionId;
        engine::Debug::Log(fmt::format("CampaignManager: restarting mission {}", missionId));
    } else {
        storedMissionId = missionId;
        engine::Debug::Log(fmt::format("CampaignManager: starting mission {}", missionId));
    }
    if (!instance->isActive) return;
    NoCampaignState(*instance, missionId);
}

void CampaignManager::LoadMissionSlot(int missionId) {
    engine::Debug::Log(fmt::format("CampaignManager: continuing a saved game of mission {}", missionId));
    if (!instance) return LogMissingInstance(kName, "LoadMissionSlot");
    storedMissionId = missionId;
    if (!instance->isActive) return;
    NoCampaignState(*instance, missionId);
}

void CampaignManager::ClearState() {
    if (!instance) return LogMissingInstance(kName, "ClearState");
}

bool CampaignManager::HasCampaignFile() { return SaveFiles::LoadCampaignFile<CampaignSaveFile>().has_value(); }

// A campaign mission runs on a live campaign state, which StartMission and LoadMissionSlot
// would build from the campaign file; they do not yet (they switch the campaign off), so no
// mission is ever inside a campaign.
bool CampaignManager::IsBeforeLastMission() { return false; }
bool CampaignManager::IsWithinCampaign() { return false; }

void CampaignManager::FinishMission() {
    if (!instance) return LogMissingInstance(kName, "FinishMission");
    engine::Debug::LogError(fmt::format("{}.FinishMission: no campaign state", kName));
}

void CampaignManager::Save(bool resumeSlot) {
    if (!instance) return LogMissingInstance(kName, "Save");
    engine::Debug::LogError(fmt::format("{}.Save ({} slot): no campaign state", kName, resumeSlot ? "resume" : "normal"));
}

float CampaignManager::GetUnitStat00(int id, float d) { return Stat(0, "GetUnitStat00", id, d); }
float CampaignManager::GetUnitStat01(int id, float d) { return Stat(1, "GetUnitStat01", id, d); }
float CampaignManager::GetUnitStat02(int id, float d) { return Stat(2, "GetUnitStat02", id, d); }
float CampaignManager::GetUnitStat03(int id, float d) { return Stat(3, "GetUnitStat03", id, d); }
float CampaignManager::GetUnitStat04(int id, float d) { return Stat(4, "GetUnitStat04", id, d); }
float CampaignManager::GetUnitStat05(int id, float d) { return Stat(5, "GetUnitStat05", id, d); }
float CampaignManager::GetUnitStat06(int id, float d) { return Stat(6, "GetUnitStat06", id, d); }
float CampaignManager::GetUnitStat07(int id, float d) { return Stat(7, "GetUnitStat07", id, d); }
float CampaignManager::GetUnitStat08(int id, float d) { return Stat(8, "GetUnitStat08", id, d); }
float CampaignManager::GetUnitStat09(int id, float d) { return Stat(9, "GetUnitStat09", id, d); }
float CampaignManager::GetUnitStat10(int id, float d) { return Stat(10, "GetUnitStat10", id, d); }
float CampaignManager::GetUnitStat11(int id, float d) { return Stat(11, "GetUnitStat11", id, d); }
float CampaignManager::GetUnitStat12(int id, float d) { return Stat(12, "GetUnitStat12", id, d); }
float CampaignManager::GetUnitStat13(int id, float d) { return Stat(13, "GetUnitStat13", id, d); }
float CampaignManager::GetUnitStat14(int id, float d) { return Stat(14, "GetUnitStat14", id, d); }
float CampaignManager::GetUnitStat15(int id, float d) { return Stat(15, "GetUnitStat15", id, d); }
float CampaignManager::GetUnitStat16(int id, float d) { return Stat(16, "GetUnitStat16", id, d); }
float CampaignManager::GetUnitStat17(int id, float d) { return Stat(17, "GetUnitStat17", id, d); }
float CampaignManager::GetUnitStat18(int id, float d) { return Stat(18, "GetUnitStat18", id, d); }
float CampaignManager::GetUnitStat19(int id, float d) { return Stat(19, "GetUnitStat19", id, d); }
float CampaignManager::GetUnitStat20(int id, float d) { return Stat(20, "GetUnitStat20", id, d); }
float CampaignManager::GetUnitStat21(int id, float d) { return Stat(21, "GetUnitStat21", id, d); }
float CampaignManager::GetUnitStat22(int id, float d) { return Stat(22, "GetUnitStat22", id, d); }
float CampaignManager::GetUnitStat23(int id, float d) { return Stat(23, "GetUnitStat23", id, d); }
float CampaignManager::GetUnitStat25(int id, float d) { return Stat(25, "GetUnitStat25", id, d); }
float CampaignManager::GetUnitStat27(int id, float d) { return Stat(27, "GetUnitStat27", id, d); }
float CampaignManager::GetUnitStat28(int id, float d) { return Stat(28, "GetUnitStat28", id, d); }

int CampaignManager::GetUnitStat24(int id, int d) {
    if (!instance) {
        LogMissingInstance(kName, "GetUnitStat24");
        return d;
    }
    return engine::Mathf::RoundToInt(instance->LookupStat(24, id, static_cast<float>(d)));
}

float CampaignManager::GetUnitOne(int id, float d) {
    if (!instance) {
        LogMissingInstance(kName, "GetUnitOne");
        return d;
    }
    return instance->LookupUnitOne(id, d);
}

int CampaignManager::GetUnitStrength(int id, int d) { return Count(UnitCount::Strength, "GetUnitStrength", id, d); }
int CampaignManager::GetUnitTargetSize(int id, int d) {
    return Count(UnitCount::TargetSize, "GetUnitTargetSize", id, d);
}
int CampaignManager::GetUnavailableSoldierCount(int id, int d) {
    return Count(UnitCount::UnavailableSoldiers, "GetUnavailableSoldierCount", id, d);
}
int CampaignManager::GetDeadSoldierCount(int id, int d) {
    return Count(UnitCount::DeadSoldiers, "GetDeadSoldierCount", id, d);
}

bool CampaignManager::IsUnitScheduledA(int id, bool d) { return Schedule('A', "IsUnitScheduledA", id, d); }
bool CampaignManager::IsUnitScheduledB(int id, bool d) { return Schedule('B', "IsUnitScheduledB", id, d); }
bool CampaignManager::IsUnitScheduledC(int id, bool d) { return Schedule('C', "IsUnitScheduledC", id, d); }

float CampaignManager::LookupStat(int, int, float fallback) const { return fallback; }
float CampaignManager::LookupUnitOne(int, float fallback) const { return fallback; }
int CampaignManager::LookupCount(UnitCount, int, int fallback) const { return fallback; }
bool CampaignManager::LookupSchedule(char, int, bool fallback) const { return fallback; }

bool CampaignManager::IsUnitWithoutFreeSoldier(int unitId) {
    if (!instance) {
        LogMissingInstance(kName, "IsUnitWithoutFreeSoldier");
        return false;
    }
    if (!instance->isActive) return false;
    return instance->LookupWithoutFreeSoldier(unitId);
}

float CampaignManager::GetAuraRadius() {
    if (!instance) {
        LogMissingInstance(kName, "GetAuraRadius");
        return 0.0f;
    }
    return instance->auraRadius;
}

namespace {
template <class F>
void WithInstance(const char* operation, F&& f) {
    if (!CampaignManager::instance) return LogMissingInstance("CampaignManager", operation);
    f(*CampaignManager::instance);
}
}  // namespace

void CampaignManager::WoundSoldier(int id) {
    WithInstance("WoundSoldier", [&](CampaignManager& m) { m.ApplySoldierEvent(SoldierEvent::Wound, id, 1); });
}
void CampaignManager::KillSoldier(int id) {
    WithInstance("KillSoldier", [&](CampaignManager& m) { m.ApplySoldierEvent(SoldierEvent::Kill, id, 1); });
}
void CampaignManager::WoundSoldiers(int id, int n) {
    WithInstance("WoundSoldiers", [&](CampaignManager& m) { m.ApplySoldierEvent(SoldierEvent::WoundMember, id, n); });
}
void CampaignManager::KillSoldiers(int id, int n) {
    WithInstance("KillSoldiers", [&](CampaignManager& m) { m.ApplySoldierEvent(SoldierEvent::KillMember, id, n); });
}
void CampaignManager::PromoteRandomSoldier(int id) {
    WithInstance("PromoteRandomSoldier", [&](CampaignManager& m) { m.ApplySoldierEvent(SoldierEvent::Promote, id, 1); });
}
void CampaignManager::AwardUnitPointsFixed(int id) {
    WithInstance("AwardUnitPointsFixed", [&](CampaignManager& m) { m.ApplySoldierEvent(SoldierEvent::HitPoints, id, 1); });
}

void CampaignManager::ApplySoldierEvent(SoldierEvent, int, int) {}

bool CampaignManager::LookupWithoutFreeSoldier(int) const { return false; }

const char* CampaignManager::OperationName(CampaignCall::Operation operation) {
    using Op = CampaignCall::Operation;
    switch (operation) {
        case Op::AddMessageRecord: return "AddMessageRecord";
        case Op::UnlockGlossaryEntry: return "UnlockGlossaryEntry";
        case Op::AddSoldierTrait: return "AddSoldierTrait";
        case Op::AddUnitTrait: return "AddUnitTrait";
        case Op::RemoveSoldierTrait: return "RemoveSoldierTrait";
        case Op::ClearUnitTraits: return "ClearUnitTraits";
        case Op::MarkUnitDeployed: return "MarkUnitDeployed";
        case Op::MarkUnitLost: return "MarkUnitLost";
        case Op::AwardUnitPoints: return "AwardUnitPoints";
        case Op::AwardPointsAndReinforce: return "AwardPointsAndReinforce";
        case Op::ApplyRandomSoldierStatus: return "ApplyRandomSoldierStatus";
        case Op::RollRandomSoldierStatus: return "RollRandomSoldierStatus";
    }
    return "?";
}

void CampaignManager::Script(const CampaignCall& call) {
    if (!instance) return LogMissingInstance(kName, OperationName(call.operation));
    if (!instance->isActive) return;
    instance->ApplyCampaignCall(call);
}

void CampaignManager::ApplyCampaignCall(const CampaignCall& call) {
    engine::Debug::LogError(fmt::format("{}.{}: no campaign state", kName, OperationName(call.operation)));
}

void CampaignManager::AddMessageRecord(int kind, const std::string& text, const std::string& secondText) {
    Script({.operation = CampaignCall::Operation::AddMessageRecord, .kind = kind, .text = text, .secondText = secondText});
}

void CampaignManager::OnRadioMessage(const RadioMessage& message, const std::optional<std::string>& text,
                                     const std::optional<std::string>& timeText) {
    if (!instance) return LogMissingInstance(kName, "OnRadioMessage");
    if (!instance->isActive) return;
    const int kind = message.kind == MessageKind::DialogueSecondForm ? 3 : message.kind == MessageKind::Dialogue ? 2 : 4;
    AddMessageRecord(kind, text.value_or(std::string()), timeText.value_or(std::string()));
}

void CampaignManager::UnlockGlossaryEntry(const QX_GlosarySO& entry) {
    Script({.operation = CampaignCall::Operation::UnlockGlossaryEntry, .entryId = entry.id});
}

void CampaignManager::AddSoldierTrait(const QX_PerkSO& trait, const QX_SoldierSO& soldier, bool log) {
    Script({.operation = CampaignCall::Operation::AddSoldierTrait,
            .soldierId = soldier.id,
            .traitId = trait.id,
            .flag = log});
}

void CampaignManager::AddUnitTrait(const QX_PerkSO& trait, const QX_UnitSO& unit, bool log) {
    Script({.operation = CampaignCall::Operation::AddUnitTrait, .unitId = unit.id, .traitId = trait.id, .flag = log});
}

void CampaignManager::RemoveSoldierTrait(const QX_PerkSO& trait, const QX_SoldierSO& soldier, bool log) {
    Script({.operation = CampaignCall::Operation::RemoveSoldierTrait,
            .soldierId = soldier.id,
            .traitId = trait.id,
            .flag = log});
}

void CampaignManager::ClearUnitTraits(int unitId) {
    Script({.operation = CampaignCall::Operation::ClearUnitTraits, .unitId = unitId});
}

void CampaignManager::MarkUnitDeployed(int unitId) {
    Script({.operation = CampaignCall::Operation::MarkUnitDeployed, .unitId = unitId});
}

void CampaignManager::MarkUnitLost(int unitId, bool casualties) {
    Script({.operation = CampaignCall::Operation::MarkUnitLost, .unitId = unitId, .flag = casualties});
}

void CampaignManager::AwardUnitPoints(const IntPair& award) {
    Script({.operation = CampaignCall::Operation::AwardUnitPoints, .unitId = award.first, .points = award.second});
}

void CampaignManager::AwardPointsAndReinforce(int awardedId, int unitId, int count) {
    Script({.operation = CampaignCall::Operation::AwardPointsAndReinforce,
            .unitId = awardedId,
            .secondUnitId = unitId,
            .count = count});
}

void CampaignManager::ApplyRandomSoldierStatus(int unitId) {
    Script({.operation = CampaignCall::Operation::ApplyRandomSoldierStatus, .unitId = unitId});
}

void CampaignManager::RollRandomSoldierStatus(UnitController& unit) {
    const QX_UniversalStatsSO* view = unit.GetStats();
    Script({.operation = CampaignCall::Operation::RollRandomSoldierStatus, .unitId = view ? view->unitId : 0});
}

}  // namespace game
