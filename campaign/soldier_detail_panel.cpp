/*
 * Writes a soldier into the widgets of his panel, fills the two choice pop-ups and passes the
 * player's orders on to the soldier and the campaign manager. SetSoldier has to come first: it
 * finds the unit that the lock test and the transfer pop-up depend on, picks the first trait and
 * calls Refresh. The trait methods share traitIndex, which DrawTraitBrowser keeps within the
 * visible traits and from which it sets hasTrait. Rows of a pop-up hold their own soldier and
 * target, so that a click on one acts without going back to the panel.
 */
#include "campaign/soldier_detail_panel.h"

#include <algorithm>

#include "campaign/campaign_manager.h"
#include "platform/core/debug.h"
#include "platform/core/instantiate.h"
#include "platform/io/text.h"

namespace game {

using engine::Debug;

namespace {

// Scene references may be unset; a missing object is skipped, so a prefab can leave out parts of
// the panel.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.get()) o->SetActive(on);
}

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (engine::ui::Text* t = text.get()) t->text = std::move(value);
}

std::string TextOf(const std::shared_ptr<TextObject>& text) { return text ? text->GetText() : std::string(); }

// A null sprite changes neither the picture nor the enabled state, so a portrait that lacks a
// layer leaves that image as it was.
void SetSprite(const engine::Ref<engine::ui::Image>& image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite) return;
    if (engine::ui::Image* i = image.get()) {
        i->sprite = sprite;
        i->SetEnabled(true);
    }
}

// Counts upward over a live childCount, so it relies on Destroy leaving the child list as it is
// during the loop; if children left at once, every second one would be skipped.
void DestroyChildren(const engine::Ref<engine::Transform>& parent) {
    engine::Transform* t = parent.get();
    if (!t) return;
    for (int i = 0; i < t->childCount(); ++i) engine::Destroy(t->GetChild(i).gameObject());
}

// A shown copy of the row template under parent, with the row component of its root; null, with
// an error, without a template or row component.
template <class Row>
Row* MakeRow(const engine::Ref<engine::GameObject>& templ, const engine::Ref<engine::Transform>& parent) {
    // The row component is looked for on the template, before copying, so that a wrong prefab
    // leaves no stray object under the parent.
    const engine::GameObject* original = templ.get();
    if (!original || !original->GetComponent<Row>()) {
        Debug::LogError("SoldierDetailPanel: no row template to copy");
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*original, parent.get());
    // The templates are kept hidden, so the copy has to be switched on to be seen.
    copy.SetActive(true);
    return copy.GetComponent<Row>();
}

}  // namespace

std::string FitToRow(std::string_view text, std::size_t maxChars) {
    // Tested before the zero case, so an empty text passes through here for any limit. The zero
    // test below must stay ahead of the cut, where maxChars - 1 would wrap round to a huge count.
    if (engine::Text::Length(text) <= maxChars) return std::string(text);
    if (maxChars == 0) return {};
    // Trailing blanks go before the ellipsis is added, so the result can be shorter than the
    // limit: "Anna Maria" cut to 6 takes "Anna ", trims it to "Anna" and gives "Anna…", 5
    // characters.
    return engine::Text::TrimEnd(engine::Text::Substring(text, 0, maxChars - 1)) + "\xE2\x80\xA6";
}

// ---- SoldierDetailPanel ----

void SoldierDetailPanel::Awake() {
    if (engine::ui::InputField* input = nicknameInput.get())
        input->onEndEdit.AddListener([this](const std::string& text) { Rename(text); });
}

void SoldierDetailPanel::SetSoldier(std::shared_ptr<QX_SoldierSO> shown, int rosterNumber) {
    soldier = std::move(shown);
    number = rosterNumber;
    if (!soldier) {
        Debug::LogError("SoldierDetailPanel.SetSoldier: no soldier");
        return;
    }
    // Looked up here and not in Refresh, so after a move to another unit the panel needs a new
    // SetSoldier call before its lock test and pop-up use the new unit.
    unit = CampaignManager::FindUnitOfSoldier(*soldier);
    // The start index has to be chosen here, because DrawTraitBrowser only lowers an index that is
    // too high and never raises -1.
    traitIndex = soldier->CountVisibleTraits() > 0 ? 0 : -1;
    Refresh();
}

void SoldierDetailPanel::Refresh() {
    if (!soldier) {
        Debug::LogError("SoldierDetailPanel.Refresh: no soldier");
        return;
    }
    const QX_SoldierSO& s = *soldier;
    SetText(rankShortText, s.rank ? TextOf(s.rank->shortTitle) : std::string());
    SetText(rankTitleText, s.rank ? FitToRow(TextOf(s.rank->title), kRowChars) : std::string());
    SetText(nameText, FitToRow(CampaignManager::GetSoldierName(s, true), kRowChars));
    SetText(numberText, TextOf(numberLabel) + " " + std::to_string(number));
    // Written without notifying, so that filling the field is not taken for an edit by the player.
    // The condition slider below is set the same way.
    if (!s.nickname.empty())
        if (engine::ui::InputField* input = nicknameInput.get()) input->SetTextWithoutNotify(s.nickname);
    if (s.portrait) {
        // The images do not follow the layer numbers: base, A, B and C take layers 1, 3, 4 and 2.
        SetSprite(portraitBase, s.portrait->layer1);
        SetSprite(portraitLayerA, s.portrait->layer3);
        SetSprite(portraitLayerB, s.portrait->layer4);
        SetSprite(portraitLayerC, s.portrait->layer2);
    } else {
        Debug::LogWarning("SoldierDetailPanel: soldier " + std::to_string(s.id) + " has no portrait");
    }
    DrawTraitBrowser();
    if (engine::ui::Slider* slider = conditionSlider.get()) slider->SetValueWithoutNotify(s.condition);
    if (CampaignManager::IsAwaitingNextDay()) DrawStatusButtons();
    Show(devObjectA, ShowAll());
    Show(devObjectB, ShowAll());
}

void SoldierDetailPanel::DrawTraitBrowser() {
    const std::vector<std::shared_ptr<QX_PerkSO>> visible =
        soldier ? soldier->GetVisibleTraits() : std::vector<std::shared_ptr<QX_PerkSO>>{};
    // Signed, so that a traitIndex of -1 compares as less than n. Without visible traits the clamp
    // gives n - 1 = -1, the value for no selection.
    const int n = static_cast<int>(visible.size());
    // A selection past the traits (one was taken away since) falls back to the last one.
    if (traitIndex >= n) traitIndex = n - 1;
    // Each arrow is a pair of objects of which one is shown. With three traits, index 0 disables
    // only the left arrow and index 2 only the right; with none, index -1 disables both.
    Show(prevTraitButton, traitIndex > 0);
    Show(prevTraitDisabled, !(traitIndex > 0));
    Show(nextTraitButton, traitIndex + 1 < n);
    Show(nextTraitDisabled, !(traitIndex + 1 < n));
    // A null entry in the list is drawn like no selection, though the arrows still count it as a
    // step.
    const QX_PerkSO* trait = traitIndex >= 0 ? visible[static_cast<std::size_t>(traitIndex)].get() : nullptr;
    if (!trait) {
        if (engine::ui::Image* i = traitIcon.get()) i->sprite = noTraitSprite;
        SetText(traitTitleText, {});
        SetText(traitSubtitleText, {});
        SetText(traitDescriptionText, {});
        Show(noTraitObject, true);
        hasTrait = false;
    } else {
        if (engine::ui::Image* i = traitIcon.get()) i->sprite = trait->icon;
        SetText(traitTitleText, FitToRow(TextOf(trait->title), kRowChars));
        SetText(traitSubtitleText, TextOf(trait->description));
        SetText(traitDescriptionText, trait->GetText());
        Show(noTraitObject, false);
        hasTrait = true;
    }
    // Hiding all slots first clears the badges of perks that are gone; the slots are then filled
    // from the first one on.
    for (const auto& slot : badgeSlots) Show(slot, false);
    // The scene sets the length of badgeSlots while badgeTraitIndex has a fixed size, so the
    // smaller of the two bounds the writes to both.
    const std::size_t slots = std::min(badgeSlots.size(), badgeTraitIndex.size());
    std::size_t used = 0;
    for (int i = 0; i < n && used < slots; ++i) {
        const auto& t = visible[static_cast<std::size_t>(i)];
        if (!t || !t->countsAsPerk) continue;
        Show(badgeSlots[used], true);
        // Keeps the place among all visible traits, not among the perks: with perks at indices 1
        // and 3 the first two slots store 1 and 3, and SelectBadge(2) selects index 3.
        badgeTraitIndex[used] = i;
        ++used;
    }
}

void SoldierDetailPanel::DrawStatusButtons() {
    // Needs a soldier and does not test for one; Refresh, its caller, has done so.
    const QX_SoldierSO& s = *soldier;
    // Marker and button take turns: while the status is held the marker is shown and the button
    // hidden, otherwise the button appears and is clickable only if the soldier may start.
    const auto draw = [](const engine::Ref<engine::ui::Button>& button, const engine::Ref<engine::GameObject>& marker,
                         bool held, bool allowed) {
        Show(marker, held);
        if (engine::ui::Button* b = button.get()) {
            b->gameObject().SetActive(!held);
            if (!held) b->interactable = allowed;
        }
    };
    draw(orderButton, orderMarker, s.HasOrder(), s.CanStartOrder());
    draw(courseButton, courseMarker, s.HasCourse(), s.CanStartCourse());
    draw(dischargeButton, dischargeMarker, s.HasDischarge(), s.CanStartDischarge());
    if (engine::ui::Button* b = actionButton.get()) b->interactable = s.IsActionable();
}

void SoldierDetailPanel::PreviousTrait() {
    if (!soldier || traitIndex <= 0) return;
    --traitIndex;
    DrawTraitBrowser();
    onTraitChanged.Invoke();
}

void SoldierDetailPanel::NextTrait() {
    // Compares with the soldier's present trait count, not the one last drawn. With two traits,
    // index 1 stops here because 1 + 1 >= 2.
    if (!soldier || traitIndex + 1 >= soldier->CountVisibleTraits()) return;
    ++traitIndex;
    DrawTraitBrowser();
    onTraitChanged.Invoke();
}

void SoldierDetailPanel::SelectBadge(int slot) {
    // Slot 3 reads entry 2; the range test keeps 0 and 4 out of the three-entry array. Should the
    // stored index lie past the present traits, the redraw brings it back to the last one.
    if (!soldier || slot < 1 || slot > static_cast<int>(badgeTraitIndex.size())) return;
    traitIndex = badgeTraitIndex[static_cast<std::size_t>(slot - 1)];
    DrawTraitBrowser();
}

void SoldierDetailPanel::ShowTraitDetail() {
    // Uses the result of the last DrawTraitBrowser, so the detail does not open over empty texts.
    // The way back to the summary has no such condition.
    if (!hasTrait) return;
    Show(traitDetailObject, true);
    Show(traitSummaryObject, false);
}

void SoldierDetailPanel::ShowTraitSummary() {
    Show(traitDetailObject, false);
    Show(traitSummaryObject, true);
}

void SoldierDetailPanel::RaiseAfterMissionA() {
    if (CampaignManager::IsAwaitingNextDay()) onAfterMissionA.Invoke();
}

void SoldierDetailPanel::RaiseAfterMissionB() {
    if (CampaignManager::IsAwaitingNextDay()) onAfterMissionB.Invoke();
}

template <class Action>
void SoldierDetailPanel::StatusOrder(const char* name, Action action) {
    Debug::Log(std::string("SoldierDetailPanel.") + name);
    if (!soldier) {
        Debug::LogError(std::string("SoldierDetailPanel.") + name + ": no soldier");
        return;
    }
    // Past this test an action can count on a unit that exists and is not lost.
    if (IsLocked()) return;
    action(*soldier);
    // Comes after the action so that the screens redraw from the changed state.
    CampaignManager::Refresh();
}

void SoldierDetailPanel::OnStartOrder() {
    StatusOrder("OnStartOrder", [](QX_SoldierSO& s) { s.StartOrder(); });
}

void SoldierDetailPanel::OnCancelOrder() {
    StatusOrder("OnCancelOrder", [](QX_SoldierSO& s) { s.CancelOrder(); });
}

void SoldierDetailPanel::OnStartCourse() {
    StatusOrder("OnStartCourse", [](QX_SoldierSO& s) {
        s.StartCourse();
        // The point is taken before StatusOrder refreshes, so the same redraw shows course and
        // points. With 4 points a start leaves 3, and the cancel brings back 4.
        CampaignManager::SetPerkPoints(CampaignManager::GetPerkPoints() - 1);
    });
}

void SoldierDetailPanel::OnCancelCourse() {
    StatusOrder("OnCancelCourse", [](QX_SoldierSO& s) {
        s.CancelCourse();
        CampaignManager::SetPerkPoints(CampaignManager::GetPerkPoints() + 1);
    });
}

void SoldierDetailPanel::OnStartDischarge() {
    StatusOrder("OnStartDischarge", [](QX_SoldierSO& s) {
        // If the cost cannot be paid nothing starts, but the campaign is still refreshed.
        if (CampaignManager::CanPayStatusCost()) s.StartDischarge();
    });
}

void SoldierDetailPanel::OnCancelDischarge() {
    StatusOrder("OnCancelDischarge", [](QX_SoldierSO& s) {
        // The test keeps a cancel without a discharge from refunding a cost that was not paid.
        if (s.HasDischarge()) s.CancelDischarge();
    });
}

void SoldierDetailPanel::OpenTransferChoice() {
    Debug::Log("SoldierDetailPanel.OpenTransferChoice");
    if (!soldier) {
        Debug::LogError("SoldierDetailPanel.OpenTransferChoice: no soldier");
        return;
    }
    if (IsLocked()) return;
    // The rows are rebuilt at each opening, since closing only hides the pop-up and the possible
    // targets may have changed since.
    DestroyChildren(transferContent);
    int rows = 0;
    // The lock test above has ruled out a null unit, so it can be dereferenced here.
    if (soldier->IsUnavailableSurplus() && unit->IsUnderStrength()) {
        if (TransferTargetRow* row = MakeRow<TransferTargetRow>(transferRowPrefab, transferContent)) {
            // The last argument marks the row as the own unit, which makes its click move the
            // soldier to the front instead of transferring him.
            row->Set(soldier, unit, transferPanel.get(), true);
            ++rows;
        }
    }
    for (const auto& target : CampaignManager::GetTransferTargets(*soldier)) {
        if (!target) continue;
        if (TransferTargetRow* row = MakeRow<TransferTargetRow>(transferRowPrefab, transferContent)) {
            row->Set(soldier, target, transferPanel.get(), false);
            ++rows;
        }
    }
    // Counts rows really made, so a missing template also brings up the no-choice object.
    Show(noTransferObject, rows == 0);
    Show(transferPanel, true);
}

void SoldierDetailPanel::CloseTransferChoice() {
    Debug::Log("SoldierDetailPanel.CloseTransferChoice");
    Show(transferPanel, false);
}

void SoldierDetailPanel::OpenPerkChoice() {
    Debug::Log("SoldierDetailPanel.OpenPerkChoice");
    if (!soldier) {
        Debug::LogError("SoldierDetailPanel.OpenPerkChoice: no soldier");
        return;
    }
    DestroyChildren(perkContent);
    for (const auto& trait : CampaignManager::GetTraitAssets()) {
        if (!trait) continue;
        if (PerkChoiceRow* row = MakeRow<PerkChoiceRow>(perkRowPrefab, perkContent))
            row->Set(soldier, trait, perkPanel.get());
    }
    Show(perkPanel, true);
}

void SoldierDetailPanel::ClosePerkChoice() {
    Debug::Log("SoldierDetailPanel.ClosePerkChoice");
    Show(perkPanel, false);
}

void SoldierDetailPanel::RemoveSelectedTrait() {
    Debug::Log("SoldierDetailPanel.RemoveSelectedTrait");
    if (!soldier) {
        Debug::LogError("SoldierDetailPanel.RemoveSelectedTrait: no soldier");
        return;
    }
    // The index is not corrected here. If the last of three traits goes, index 2 is lowered to 1
    // by the next DrawTraitBrowser.
    soldier->RemoveVisibleTrait(traitIndex);
    CampaignManager::Refresh();
}

void SoldierDetailPanel::Rename(const std::string& text) {
    if (!soldier) return;
    Debug::Log("SoldierDetailPanel: soldier " + std::to_string(soldier->id) + " renamed '" + text + "'");
    CampaignManager::RenameSoldier(*soldier, text);
}

// The hold belongs to the campaign manager, not to this panel; the roster panel sets and releases
// it through the same call.
void SoldierDetailPanel::HoldAfterMission() { CampaignManager::SetHoldAfterMission(true); }

void SoldierDetailPanel::ReleaseAfterMission() { CampaignManager::SetHoldAfterMission(false); }

// ---- TransferTargetRow ----

void TransferTargetRow::Awake() {
    // Looks for the button on the row's own object; a row without one still gets its label but no
    // click listener from here.
    if (engine::ui::Button* b = GetComponent<engine::ui::Button>()) b->onClick.AddListener([this] { OnClick(); });
}

void TransferTargetRow::Set(std::shared_ptr<QX_SoldierSO> who, std::shared_ptr<QX_UnitSO> target,
                            engine::GameObject* closes, bool ownUnit) {
    // The row shares ownership of soldier and unit, so both stay alive for the click whatever
    // happens to the lists they came from.
    soldier = std::move(who);
    targetUnit = std::move(target);
    popup = closes;
    isOwnUnit = ownUnit;
    std::string name = targetUnit ? FitToRow(CampaignManager::GetUnitDisplayName(*targetUnit, true),
                                             SoldierDetailPanel::kRowChars)
                                  : std::string();
    // Framed after the cut, so the closing mark is not lost. A name of 40 characters gives a label
    // of 44.
    if (isOwnUnit) name = kOwnUnitOpening + name + kOwnUnitClosing;
    if (engine::ui::Text* t = label.get()) t->text = std::move(name);
}

void TransferTargetRow::OnClick() {
    if (soldier && targetUnit) {
        if (isOwnUnit)
            CampaignManager::MoveSoldierToFront(soldier, *targetUnit);
        else
            CampaignManager::TransferSoldier(soldier, *targetUnit);
    }
    // Closes the pop-up even when soldier or unit is missing and nothing was moved.
    Show(popup, false);
}

// ---- PerkChoiceRow ----

void PerkChoiceRow::Awake() {
    if (engine::ui::Button* b = GetComponent<engine::ui::Button>()) b->onClick.AddListener([this] { OnClick(); });
}

void PerkChoiceRow::Set(std::shared_ptr<QX_SoldierSO> who, std::shared_ptr<QX_PerkSO> given,
                        engine::GameObject* closes) {
    soldier = std::move(who);
    trait = std::move(given);
    popup = closes;
    if (engine::ui::Text* t = label.get())
        t->text = trait ? FitToRow(TextOf(trait->title), SoldierDetailPanel::kRowChars) : std::string();
}

void PerkChoiceRow::OnClick() {
    if (soldier && trait) {
        soldier->AppendTrait(trait, true);
        // Follows the append so that the redraw already includes the new trait.
        CampaignManager::Refresh();
    }
    Show(popup, false);
}

}  // namespace game
