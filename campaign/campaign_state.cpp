/*
 * Builds, saves and restores a campaign held as shared objects plus plain counters. FromTemplate
 * makes an independent copy, ToSaveData flattens a state into records, and ApplySaveData lays such
 * records over a state by id, adding unmatched journal lines and recruits but ignoring unmatched
 * units and glossary entries. Loading relies on a fresh state, because objects without a record
 * keep the values they already have. Building and loading both end in RecalculateUnits, since unit
 * records carry no computed stats.
 */
#include "campaign/campaign_state.h"

#include <algorithm>
#include <set>

#include "campaign/campaign_manager.h"

namespace game {

CampaignState CampaignState::FromTemplate(const CampaignState& t) {
    CampaignState s;
    // The lists hold shared pointers, so a plain copy would leave the new campaign changing the
    // template's own units; the clone calls keep the two apart.
    s.units = CampaignManager::CloneUnits(t.units);
    s.score = t.score;
    s.perkPoints = t.perkPoints;
    s.recruitAllowance = t.recruitAllowance;
    s.glossary = CampaignManager::CloneGlossary(t.glossary);
    s.messageSequence = t.messageSequence;
    s.reportSequence = t.reportSequence;
    s.journal = CampaignManager::CloneJournal(t.journal);
    s.journalCounter = t.journalCounter;
    s.soldierCounter = t.soldierCounter;
    s.screenOpened = t.screenOpened;
    s.introLogged = t.introLogged;
    s.recruitPool = CampaignManager::CloneSoldiers(t.recruitPool);
    s.RecalculateUnits();
    return s;
}

void CampaignState::RecalculateUnits() {
    for (const auto& u : units)
        if (u) u->RecalculateStats();
}

CampaignSaveData CampaignState::ToSaveData() const {
    CampaignSaveData d;
    // Null entries are dropped, so a saved list may be shorter than the live one; loading matches
    // by id, not position, and is not disturbed.
    for (const auto& u : units)
        if (u) d.units.push_back(u->ToSave());
    for (const auto& g : glossary)
        if (g) d.glossary.push_back(g->ToSave());
    d.messageRecords = messageRecords;
    d.reportRecords = reportRecords;
    for (const CampaignLogEntry& line : journal) d.journal.push_back(line.ToSave());
    d.score = score;
    d.perkPoints = perkPoints;
    d.recruitAllowance = recruitAllowance;
    d.messageSequence = messageSequence;
    d.reportSequence = reportSequence;
    d.currentMissionId = currentMissionId;
    d.journalCounter = journalCounter;
    d.soldierCounter = soldierCounter;
    d.screenOpened = screenOpened;
    d.introLogged = introLogged;
    for (const auto& s : recruitPool)
        if (s) d.recruitPool.push_back(s->ToSave());
    return d;
}

namespace {

bool Lists(const std::vector<SoldierSave>& records, int id) {
    return std::any_of(records.begin(), records.end(), [&](const SoldierSave& s) { return s.id == id; });
}

// Takes out of `soldiers` each one that the record places somewhere other than `own`.
void DropPlacedElsewhere(std::vector<std::shared_ptr<QX_SoldierSO>>& soldiers, const std::vector<SoldierSave>* own,
                         const std::set<int>& placed) {
    // A null entry, or a soldier the record does not mention at all, stays. With a null `own`, as
    // for a unit without a record, every placed soldier goes.
    std::erase_if(soldiers, [&](const std::shared_ptr<QX_SoldierSO>& s) {
        return s && placed.count(s->id) != 0 && !(own && Lists(*own, s->id));
    });
}

}  // namespace

void CampaignState::ApplySaveData(const std::optional<CampaignSaveData>& data) {
    if (data) {
        const CampaignSaveData& d = *data;
        score = d.score;
        perkPoints = d.perkPoints;
        recruitAllowance = d.recruitAllowance;

        // Every soldier the record places, in a unit or in the pool.
        std::set<int> placed;
        // Gathered in full before any roster changes, because the first unit's clean-up must
        // already know who sits in later units or in the pool.
        for (const UnitSave& u : d.units)
            for (const SoldierSave& s : u.soldiers) placed.insert(s.id);
        for (const SoldierSave& s : d.recruitPool) placed.insert(s.id);

        for (const auto& unit : units) {
            if (!unit) continue;
            const auto record = std::find_if(d.units.begin(), d.units.end(), [&](const UnitSave& u) { return u.id == unit->id; });
            // Say the template has soldier 7 in unit 1 and the record has him in the pool:
            // `placed` holds 7, unit 1's record does not, so he is removed here, and the pool loop
            // below, finding no 7, builds him from his record.
            DropPlacedElsewhere(unit->soldiers, record != d.units.end() ? &record->soldiers : nullptr, placed);
            if (record != d.units.end()) unit->ApplySave(*record);
        }
        for (const auto& entry : glossary) {
            if (!entry) continue;
            const auto record = std::find_if(d.glossary.begin(), d.glossary.end(),
                                             [&](const GlossaryEntrySave& g) { return g.id == entry->id; });
            if (record != d.glossary.end()) entry->ApplySave(*record);
        }
        messageRecords = d.messageRecords;
        reportRecords = d.reportRecords;
        messageSequence = d.messageSequence;
        reportSequence = d.reportSequence;
        // Lines missing from the record are kept. A new line is built with this state passed in,
        // when units and glossary already carry the saved data but the pool does not.
        for (const CampaignLogEntrySave& record : d.journal) {
            const auto line = std::find_if(journal.begin(), journal.end(),
                                           [&](const CampaignLogEntry& l) { return l.entryNumber == record.entryNumber; });
            if (line != journal.end())
                line->ApplySave(record);
            else
                journal.emplace_back(record, *this);
        }
        journalCounter = d.journalCounter;
        soldierCounter = d.soldierCounter;
        currentMissionId = d.currentMissionId;
        screenOpened = d.screenOpened;
        introLogged = d.introLogged;

        DropPlacedElsewhere(recruitPool, &d.recruitPool, placed);
        for (const SoldierSave& record : d.recruitPool) {
            const auto it = std::find_if(recruitPool.begin(), recruitPool.end(),
                                         [&](const auto& s) { return s && s->id == record.id; });
            if (it != recruitPool.end()) {
                (*it)->ApplySave(record);
            } else {
                auto soldier = std::make_shared<QX_SoldierSO>();
                soldier->ApplySave(record);
                recruitPool.push_back(std::move(soldier));
            }
        }
        // New recruits take ids above every id in use.
        for (const auto& u : units)
            if (u)
                for (const auto& s : u->soldiers)
                    if (s) soldierCounter = std::max(soldierCounter, s->id);
        // With a saved counter of 12, a recruit of id 15 raises it to 15; a counter already higher
        // is left alone.
        for (const auto& s : recruitPool)
            if (s) soldierCounter = std::max(soldierCounter, s->id);
        for (const CampaignLogEntry& line : journal) journalCounter = std::max(journalCounter, line.entryNumber);
    }
    RecalculateUnits();
}

// The recruit pool is not searched, so a soldier still waiting there gives null.
std::shared_ptr<QX_SoldierSO> CampaignState::FindSoldier(int id) const {
    for (const auto& u : units)
        if (u)
            for (const auto& s : u->soldiers)
                if (s && s->id == id) return s;
    return nullptr;
}

std::shared_ptr<QX_UnitSO> CampaignState::FindUnitOfSoldier(int id) const {
    for (const auto& u : units)
        if (u)
            for (const auto& s : u->soldiers)
                if (s && s->id == id) return u;
    return nullptr;
}

}  // namespace game
