/*
 * Turns journal lines into save records and back, and works out what a journal row shows. Loading
 * resolves the stored ids through the manager's libraries and the given state; saving writes ids
 * back, with a fixed value for each empty reference. The row getters test the references in a set
 * order, so the first subject present decides the picture, icon or text.
 */
#include "campaign/campaign_log_entry.h"

#include "campaign/campaign_manager.h"
#include "campaign/campaign_state.h"

namespace game {
namespace {
using CM = CampaignManager;
std::string TextOf(const std::shared_ptr<TextObject>& t) { return t ? t->GetText() : std::string(); }
}  // namespace

// Rank ids are tested for 0 here because FindRank treats 0 like any other id and would log a miss.
CampaignLogEntry::CampaignLogEntry(const CampaignLogEntrySave& s, const CampaignState& state)
    : entryNumber(s.entryNumber),
      event(CM::FindJournalEvent(s.eventId)),
      unit(CM::FindUnitAsset(s.unitId)),
      glossaryEntry(CM::FindGlossaryAsset(s.glossaryId)),
      trait(CM::FindTraitAsset(s.traitId)),
      soldier(s.soldierId != 0 ? state.FindSoldier(s.soldierId) : nullptr),
      oldRank(s.oldRankId != 0 ? CM::FindRank(s.oldRankId) : nullptr),
      newRank(s.newRankId != 0 ? CM::FindRank(s.newRankId) : nullptr),
      isSeen(s.isSeen) {}

CampaignLogEntrySave CampaignLogEntry::ToSave() const {
    // The values follow the field order of CampaignLogEntrySave. An empty unit is written as
    // kNoUnitInJournal, which FindUnitAsset turns back into none.
    return {entryNumber,
            event ? event->id : 0,
            unit ? unit->id : CampaignManager::kNoUnitInJournal,
            glossaryEntry ? glossaryEntry->id : 0,
            trait ? trait->id : 0,
            soldier ? soldier->id : 0,
            oldRank ? oldRank->id : 0,
            newRank ? newRank->id : 0,
            isSeen};
}

std::shared_ptr<engine::Sprite> CampaignLogEntry::GetPicture() const {
    // A trait or promotion line stops here even without a portrait; it doesn't fall back to the
    // unit's emblem.
    if (soldier && (trait || (oldRank && newRank)))
        return soldier->portrait ? soldier->portrait->layer1 : nullptr;
    if (unit) return unit->emblem;
    if (glossaryEntry) return glossaryEntry->picture;
    return event ? event->picture : nullptr;
}

std::shared_ptr<QX_SoldierPortraitSO> CampaignLogEntry::GetPortrait() const {
    return soldier ? soldier->portrait : nullptr;
}

std::shared_ptr<engine::Sprite> CampaignLogEntry::GetIcon() const {
    if (soldier && trait) return trait->icon;
    // Promotions need both ranks and borrow the course status's icon.
    if (soldier && oldRank && newRank) {
        const auto course = CM::GetCourseStatus();
        return course ? course->icon : nullptr;
    }
    return nullptr;
}

std::string CampaignLogEntry::GetSubject() const {
    if (trait) return TextOf(trait->title) + " - " + TextOf(trait->description);
    if (unit) return TextOf(unit->description);
    if (glossaryEntry) return TextOf(glossaryEntry->description);
    return event && event->text ? event->text->GetText() : std::string();
}

std::string CampaignLogEntry::GetDetail() const {
    if (trait) return trait->GetText();
    if (oldRank && newRank) return TextOf(oldRank->title) + " > " + TextOf(newRank->title);
    return {};
}

std::string CampaignLogEntry::GetName() const {
    // The soldier-and-unit case must come first, or the plain unit test would drop the soldier's
    // name.
    if (soldier && unit) return CM::GetSoldierName(*soldier, true) + " (" + TextOf(unit->title) + ")";
    if (unit) return TextOf(unit->title);
    if (glossaryEntry) return CM::GetGlossaryDisplayName(*glossaryEntry, true);
    if (soldier) return CM::GetSoldierName(*soldier, true);
    return {};
}

}  // namespace game
