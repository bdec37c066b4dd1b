// SoldierDetailPanel: one soldier of the live campaign as the soldier screens show him -- rank,
// name, number, layered portrait, condition, a browser over his visible traits with up to three
// perk badges, and the after-mission orders that start or cancel his order, rank course or
// discharge. The roster makes one panel per listed soldier from a prefab and calls SetSoldier
// once; the roster's row and the detail view are the same component. From the panel the player
// also renames the soldier and opens two choice pop-ups: a move to another unit
// (TransferTargetRow rows) and any trait of the trait library (PerkChoiceRow rows).
//
// Every change goes through the soldier rules or the campaign manager and ends with
// CampaignManager::Refresh; the panel never redraws itself after an action -- the screens are
// redrawn through the manager's onCampaignChanged, which the scene wires. The status orders and
// the transfer pop-up are locked (silently) while the soldier's unit is missing or lost. The
// status buttons' interactability is the only guard against a second start or a course without
// perk points: the orders themselves do not test it.
//
//     panel.SetSoldier(soldier, 3);      // the third soldier of the roster
//     panel.NextTrait();                 // the browser moves on, onTraitChanged
//     panel.OnStartCourse();             // the course starts, one perk point is spent
//
// Texts that come from players or long names are cut to their row with an ellipsis
// (FitToRow); a soldier without a portrait keeps the prefab's placeholder pictures. A portrait
// layer's image is switched on when it is given a picture, so a prefab can keep its layers off
// until then.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "campaign/qx_perk_so.h"
#include "campaign/qx_soldier_so.h"
#include "campaign/qx_unit_so.h"
#include "foundation/config_entity.h"
#include "foundation/text_object.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/io/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game {

// The text cut to at most maxChars characters (code points), the last of them an ellipsis
// when it was cut; shorter texts unchanged.
std::string FitToRow(std::string_view text, std::size_t maxChars);

class SoldierDetailPanel : public engine::Behaviour {
public:
    // The longest name or label a row shows before it is cut.
    static constexpr std::size_t kRowChars = 40;
    // Badge slots a soldier's perks can fill.
    static constexpr std::size_t kBadgeCount = 3;

    engine::Ref<engine::ui::Text> rankShortText;
    engine::Ref<engine::ui::Text> rankTitleText;
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::ui::Text> numberText;
    engine::Ref<engine::ui::InputField> nicknameInput;
    engine::Ref<engine::ui::Image> portraitBase;
    engine::Ref<engine::ui::Image> portraitLayerA;
    engine::Ref<engine::ui::Image> portraitLayerB;
    engine::Ref<engine::ui::Image> portraitLayerC;
    engine::Ref<engine::GameObject> prevTraitButton;
    engine::Ref<engine::GameObject> nextTraitButton;
    engine::Ref<engine::GameObject> prevTraitDisabled;
    engine::Ref<engine::GameObject> nextTraitDisabled;
    engine::Ref<engine::ui::Image> traitIcon;
    engine::Ref<engine::ui::Text> traitTitleText;
    engine::Ref<engine::ui::Text> traitSubtitleText;
    engine::Ref<engine::GameObject> traitDetailObject;
    engine::Ref<engine::GameObject> traitSummaryObject;
    engine::Ref<engine::ui::Text> traitDescriptionText;
    std::vector<engine::Ref<engine::GameObject>> badgeSlots;
    // For each badge slot, the index of its trait among the visible traits.
    std::array<int, kBadgeCount> badgeTraitIndex{};
    engine::Ref<engine::GameObject> noTraitObject;
    // The selected visible trait; -1 when none.
    int traitIndex = -1;
    engine::Ref<engine::ui::Slider> conditionSlider;
    std::shared_ptr<QX_SoldierSO> soldier;
    std::shared_ptr<QX_UnitSO> unit;
    std::shared_ptr<engine::Sprite> noTraitSprite;
    engine::Event<> onAfterMissionA;
    engine::Event<> onAfterMissionB;
    bool hasTrait = false;
    engine::Ref<engine::ui::Button> orderButton;
    engine::Ref<engine::GameObject> orderMarker;
    engine::Ref<engine::ui::Button> courseButton;
    engine::Ref<engine::GameObject> courseMarker;
    engine::Ref<engine::ui::Button> dischargeButton;
    engine::Ref<engine::GameObject> dischargeMarker;
    engine::Ref<engine::ui::Button> actionButton;
    engine::Ref<engine::GameObject> transferPanel;
    engine::Ref<engine::Transform> transferContent;
    // The row's template (kept hidden), whose root carries a TransferTargetRow.
    engine::Ref<engine::GameObject> transferRowPrefab;
    engine::Ref<engine::GameObject> noTransferObject;
    std::shared_ptr<TextObject> numberLabel;
    int number = 0;
    engine::Event<> onTraitChanged;
    engine::Ref<engine::GameObject> devObjectA;
    // The screens' show-all setting; only its default value is read.
    std::shared_ptr<ConfigEntity> showAllEntry;
    engine::Ref<engine::GameObject> perkPanel;
    engine::Ref<engine::Transform> perkContent;
    // The row's template (kept hidden), whose root carries a PerkChoiceRow.
    engine::Ref<engine::GameObject> perkRowPrefab;
    engine::Ref<engine::GameObject> devObjectB;

    template <class V>
    void Fields(V& v) {
        v("rankShortText", rankShortText);
        v("rankTitleText", rankTitleText);
        v("nameText", nameText);
        v("numberText", numberText);
        v("nicknameInput", nicknameInput);
        v("portraitBase", portraitBase);
        v("portraitLayerA", portraitLayerA);
        v("portraitLayerB", portraitLayerB);
        v("portraitLayerC", portraitLayerC);
        v("prevTraitButton", prevTraitButton);
        v("nextTraitButton", nextTraitButton);
        v("prevTraitDisabled", prevTraitDisabled);
        v("nextTraitDisabled", nextTraitDisabled);
        v("traitIcon", traitIcon);
        v("traitTitleText", traitTitleText);
        v("traitSubtitleText", traitSubtitleText);
        v("traitDetailObject", traitDetailObject);
        v("traitSummaryObject", traitSummaryObject);
        v("traitDescriptionText", traitDescriptionText);
        v("badgeSlots", badgeSlots);
        v("noTraitObject", noTraitObject);
        v("conditionSlider", conditionSlider);
        v("noTraitSprite", noTraitSprite);
        v("onAfterMissionA", onAfterMissionA);
        v("onAfterMissionB", onAfterMissionB);
        v("orderButton", orderButton);
        v("orderMarker", orderMarker);
        v("courseButton", courseButton);
        v("courseMarker", courseMarker);
        v("dischargeButton", dischargeButton);
        v("dischargeMarker", dischargeMarker);
        v("actionButton", actionButton);
        v("transferPanel", transferPanel);
        v("transferContent", transferContent);
        v("transferRowPrefab", transferRowPrefab);
        v("noTransferObject", noTransferObject);
        v("numberLabel", numberLabel);
        v("onTraitChanged", onTraitChanged);
        v("devObjectA", devObjectA);
        v("showAllEntry", showAllEntry);
        v("perkPanel", perkPanel);
        v("perkContent", perkContent);
        v("perkRowPrefab", perkRowPrefab);
        v("devObjectB", devObjectB);
    }

    // The roster's call for each row: stores both; without a soldier an error and nothing else.
    // Otherwise his unit is looked up, the first visible trait selected (-1 without one), and
    // the panel drawn.
    void SetSoldier(std::shared_ptr<QX_SoldierSO> shown, int rosterNumber);
    // Draws everything from the soldier (an error without one); the status buttons only while
    // the next day is awaited.
    void Refresh();
    // Move the selection by one visible trait, redraw the browser and raise onTraitChanged; at
    // either end nothing happens.
    void PreviousTrait();
    void NextTrait();
    // The trait of badge slot `slot` (1-based) is selected and the browser redrawn (no event).
    void SelectBadge(int slot);
    void ShowTraitDetail();
    void ShowTraitSummary();
    // Raise the event only while the next day is awaited.
    void RaiseAfterMissionA();
    void RaiseAfterMissionB();
    void OnStartOrder();
    void OnCancelOrder();
    // Starts the course and spends one perk point (cancel gives it back).
    void OnStartCourse();
    void OnCancelCourse();
    // Starts the discharge when the selected unit can pay its cost (cancel refunds it).
    void OnStartDischarge();
    void OnCancelDischarge();
    // Fills and shows the transfer pop-up: the own unit first for a surplus soldier of an
    // under-strength unit, then every transfer target; the no-choice object when there is none.
    void OpenTransferChoice();
    void CloseTransferChoice();
    // Fills and shows the trait pop-up, one row per trait of the library (not locked).
    void OpenPerkChoice();
    void ClosePerkChoice();
    void RemoveSelectedTrait();
    // Stores the nickname through the campaign manager; nothing without a soldier.
    void Rename(const std::string& text);
    void HoldAfterMission();
    void ReleaseAfterMission();

    // The status orders and the transfer pop-up do nothing while this holds.
    bool IsLocked() const { return !unit || unit->isLost; }

protected:
    void Awake() override;

private:
    void DrawTraitBrowser();
    void DrawStatusButtons();
    // The status orders' common frame: a log line, the error without a soldier, silence while
    // locked; otherwise the action, then CampaignManager::Refresh.
    template <class Action>
    void StatusOrder(const char* name, Action action);
    bool ShowAll() const { return showAllEntry && showAllEntry->defaultBool; }
};

// One destination of the transfer pop-up. Its click moves the soldier (to the front of his own
// unit, or to the target unit) and closes the pop-up.
class TransferTargetRow : public engine::Behaviour {
public:
    // Frame the own unit's name in its row.
    static constexpr const char* kOwnUnitOpening = "\xC2\xBB ";  // "» "
    static constexpr const char* kOwnUnitClosing = " \xC2\xAB";  // " «"

    engine::Ref<engine::ui::Text> label;
    std::shared_ptr<QX_UnitSO> targetUnit;
    std::shared_ptr<QX_SoldierSO> soldier;
    engine::Ref<engine::GameObject> popup;
    bool isOwnUnit = false;

    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("popup", popup);
        v("isOwnUnit", isOwnUnit);
    }

    void Set(std::shared_ptr<QX_SoldierSO> who, std::shared_ptr<QX_UnitSO> target, engine::GameObject* closes,
             bool ownUnit);
    void OnClick();

protected:
    void Awake() override;
};

// One trait of the trait pop-up. Its click gives the trait to the soldier and closes the pop-up.
class PerkChoiceRow : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Text> label;
    std::shared_ptr<QX_SoldierSO> soldier;
    std::shared_ptr<QX_PerkSO> trait;
    engine::Ref<engine::GameObject> popup;

    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("popup", popup);
    }

    void Set(std::shared_ptr<QX_SoldierSO> who, std::shared_ptr<QX_PerkSO> given, engine::GameObject* closes);
    void OnClick();

protected:
    void Awake() override;
};

}  // namespace game
