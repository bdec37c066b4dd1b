// EventPanel: the tool panel page that makes and edits mission events. Each event is a marker on
// the editor map (a map token carrying the event's EditorObject, kind 1, and its EventObject)
// paired with a row of the panel's object list; removing either removes the other. Selecting a
// row shows its event's record in the controls, and every control writes straight back into the
// record, so the next save carries it. The sixteen picker views edit the record's links (one
// record field each); the chooser links are a second way to set seven single links.
//
//     panel.CreateEvent(record);   // the mission loader, once per saved event
#pragma once

#include <map>
#include <string>
#include <vector>

#include "editor/editor_object_list_filter.h"
#include "editor/event_object.h"
#include "editor/object_list.h"
#include "editor/object_list_picker.h"
#include "editor/single_object_picker.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace game {

// What an event becomes in the built mission.
enum class EventType : int { GoalZone = 0, RandomChance = 1, AttachedFollower = 2, UnitLeash = 3, AiTargetOrder = 4, UnitRadioOptions = 5 };
// The goal zone's condition; the panel offers every member but ManualAlso and Manual.
enum class ZoneCondition : int { Timer = 0, Manual = 1, OtherZones = 2, NoCheck = 3, ManualAlso = 4, UnitsInside = 5, AreaClear = 6, ListedObjects = 7 };
enum class ExtraMode : int { None = 0, First = 1, All = 2 };
enum class LeashMode : int { Slow = 0, Normal = 1, Fast = 2 };
enum class RuleMode : int { Initial = 0, Attack = 1, Defend = 2, AreaExempt = 3, FallBackWhenShot = 4, HoldGuardPoint = 5 };

// The row's event.
class EventRowLink : public engine::Behaviour {
public:
    engine::Ref<EventObject> eventObject;

    template <class V>
    void Fields(V&) {}
};

class EventPanel : public engine::Behaviour {
public:
    static constexpr const char* kDefaultName = "New event";
    static constexpr const char* kChanceSuffix = " %";

    engine::Ref<ObjectList> objectList;
    engine::Ref<engine::ui::Button> newEventButton;
    engine::Ref<engine::ui::Button> deleteEventButton;
    std::string eventTokenPrefab;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> settingsArea;
    engine::Ref<engine::ui::Toggle> activeAtStartToggle;
    engine::Ref<engine::ui::Toggle> isObjectiveToggle;
    engine::Ref<engine::ui::InputField> objectiveTextInput;
    engine::Ref<engine::ui::Dropdown> conditionDropdown;
    engine::Ref<engine::GameObject> conditionAreaA;
    engine::Ref<engine::GameObject> conditionAreaB;
    engine::Ref<engine::GameObject> conditionAreaC;
    engine::Ref<engine::GameObject> conditionAreaD;
    engine::Ref<engine::GameObject> conditionAreaE;
    engine::Ref<engine::ui::InputField> valueAInput;
    engine::Ref<engine::ui::InputField> valueBInput;
    engine::Ref<engine::ui::Dropdown> extraModeDropdown;
    engine::Ref<engine::ui::Toggle> requireAllToggle;
    engine::Ref<EditorObjectListFilter> chooser;
    engine::Ref<ObjectListPicker> activatePicker;
    engine::Ref<ObjectListPicker> deactivatePicker;
    engine::Ref<ObjectListPicker> requiredObjectsPicker;
    engine::Ref<ObjectListPicker> extraObjectsPicker;
    engine::Ref<ObjectListPicker> successPicker;
    engine::Ref<ObjectListPicker> failurePicker;
    engine::Ref<ObjectListPicker> followersPicker;
    engine::Ref<ObjectListPicker> ruleUnitsPicker;
    engine::Ref<ObjectListPicker> endTriggersPicker;
    engine::Ref<SingleObjectPicker> leashUnitPicker;
    engine::Ref<SingleObjectPicker> extraUnitPicker;
    engine::Ref<SingleObjectPicker> ruleUnitPicker;
    engine::Ref<SingleObjectPicker> followUnitPicker;
    engine::Ref<SingleObjectPicker> followTargetPicker;
    engine::Ref<SingleObjectPicker> followedObjectPicker;
    engine::Ref<SingleObjectPicker> optionUnitPicker;
    engine::Ref<engine::ui::Dropdown> eventTypeDropdown;
    engine::Ref<engine::ui::Slider> chanceSlider;
    engine::Ref<engine::ui::Text> chanceLabel;
    engine::Ref<engine::GameObject> goalZoneArea;
    engine::Ref<engine::GameObject> chanceArea;
    engine::Ref<engine::GameObject> followerArea;
    engine::Ref<engine::GameObject> leashArea;
    engine::Ref<engine::GameObject> radioOptionsArea;
    engine::Ref<engine::GameObject> ruleArea;
    engine::Ref<engine::ui::Toggle> followUnitsToggle;
    engine::Ref<engine::ui::Dropdown> leashModeDropdown;
    engine::Ref<engine::ui::Toggle> optionToggleA;
    engine::Ref<engine::ui::Toggle> optionToggleB;
    engine::Ref<engine::ui::Toggle> optionToggleC;
    engine::Ref<engine::ui::Toggle> optionToggleD;
    engine::Ref<engine::ui::Toggle> optionToggleE;
    engine::Ref<engine::ui::Toggle> ruleFlagToggle;
    engine::Ref<engine::GameObject> extraArea;
    engine::Ref<engine::ui::Dropdown> ruleModeDropdown;
    // Condition dropdown option index -> ZoneCondition value.
    std::map<int, int> conditionValues;
    engine::Ref<EventObject> selectedEvent;
    engine::Ref<EditorObject> chosenObject;

    template <class V>
    void Fields(V& v);

    // The names the dropdowns list, in value order.
    static const std::vector<std::string>& EventTypeNames();
    static const std::vector<std::string>& ZoneConditionNames();
    static const std::vector<std::string>& ExtraModeNames();
    static const std::vector<std::string>& LeashModeNames();
    static const std::vector<std::string>& RuleModeNames();

    // Makes the event's marker (at the record's position) and its row; null without a map.
    EventObject* CreateEvent(const EventRecord& record);
    // A new event with the defaults (chance 1 %).
    void NewEvent();
    // Deletes the selected row, and with it the marker.
    void DeleteSelectedEvent();
    void RefreshSelection();
    void OnRowSelected(ListRow* row);
    void ClearSelection();
    // The nothing-selected state: new shown, delete and the settings hidden.
    void ShowNothing();
    // Fills every control from the selected event's record; the controls' handlers run, so the
    // areas follow the record.
    void Refresh();

    // The handlers of the controls, each writing into the selected event's record.
    void SetEventType(int value);
    void SetConditionIndex(int index);
    void SetChance(float value);
    void SetOptionFlagC(bool on);
    void SetFollowsObject(bool on);

    // The chooser links and their seven confirm handlers.
    void ChooseAnyObject() { OpenChooser(0); }
    void ChooseUnit() { OpenChooser(static_cast<int>(EditorObjectKind::PlacedUnit)); }
    void ChooseEvent() { OpenChooser(static_cast<int>(EditorObjectKind::Event)); }
    void ConfirmLeashUnit() { ConfirmChosen(&EventRecord::leashUnitId); }
    void ConfirmExtraUnit() { ConfirmChosen(&EventRecord::extraUnitId); }
    void ConfirmRuleUnit() { ConfirmChosen(&EventRecord::ruleUnitId); }
    void ConfirmFollowedObject() { ConfirmChosen(&EventRecord::followedObjectId); }
    void ConfirmFollowUnit() { ConfirmChosen(&EventRecord::followUnitId); }
    void ConfirmOptionUnit() { ConfirmChosen(&EventRecord::optionUnitId); }
    void ConfirmFollowTarget() { ConfirmChosen(&EventRecord::followTargetId); }
    // Shows the content, hides the chooser.
    void CloseChooser();

    // The text typed into a value input as a float (invariant culture); 0 when it does not read.
    static float ParseValue(const std::string& text);
    // The condition dropdown's option of a ZoneCondition value: the number of offered members
    // below it (0 for a value that is no member).
    int ConditionIndex(int value) const;

protected:
    void Start() override;

private:
    using ListField = std::vector<int> EventRecord::*;
    using IdField = int EventRecord::*;
    void OpenChooser(int kind);
    void ConfirmChosen(IdField field);
    void WirePicker(ObjectListPicker* picker, ListField field);
    void WirePicker(SingleObjectPicker* picker, IdField field);
    void ShowPickers();
    EventRecord* Record() { return selectedEvent ? &selectedEvent->record : nullptr; }
    std::vector<std::pair<engine::Ref<ObjectListPicker>, ListField>> listPickers_;
    std::vector<std::pair<engine::Ref<SingleObjectPicker>, IdField>> singlePickers_;
};

template <class V>
void EventPanel::Fields(V& v) {
    v("objectList", objectList);
    v("newEventButton", newEventButton);
    v("deleteEventButton", deleteEventButton);
    v("eventTokenPrefab", eventTokenPrefab);
    v("content", content);
    v("settingsArea", settingsArea);
    v("activeAtStartToggle", activeAtStartToggle);
    v("isObjectiveToggle", isObjectiveToggle);
    v("objectiveTextInput", objectiveTextInput);
    v("conditionDropdown", conditionDropdown);
    v("conditionAreaA", conditionAreaA);
    v("conditionAreaB", conditionAreaB);
    v("conditionAreaC", conditionAreaC);
    v("conditionAreaD", conditionAreaD);
    v("conditionAreaE", conditionAreaE);
    v("valueAInput", valueAInput);
    v("valueBInput", valueBInput);
    v("extraModeDropdown", extraModeDropdown);
    v("requireAllToggle", requireAllToggle);
    v("chooser", chooser);
    v("activatePicker", activatePicker);
    v("deactivatePicker", deactivatePicker);
    v("requiredObjectsPicker", requiredObjectsPicker);
    v("extraObjectsPicker", extraObjectsPicker);
    v("successPicker", successPicker);
    v("failurePicker", failurePicker);
    v("followersPicker", followersPicker);
    v("ruleUnitsPicker", ruleUnitsPicker);
    v("endTriggersPicker", endTriggersPicker);
    v("leashUnitPicker", leashUnitPicker);
    v("extraUnitPicker", extraUnitPicker);
    v("ruleUnitPicker", ruleUnitPicker);
    v("followUnitPicker", followUnitPicker);
    v("followTargetPicker", followTargetPicker);
    v("followedObjectPicker", followedObjectPicker);
    v("optionUnitPicker", optionUnitPicker);
    v("eventTypeDropdown", eventTypeDropdown);
    v("chanceSlider", chanceSlider);
    v("chanceLabel", chanceLabel);
    v("goalZoneArea", goalZoneArea);
    v("chanceArea", chanceArea);
    v("followerArea", followerArea);
    v("leashArea", leashArea);
    v("radioOptionsArea", radioOptionsArea);
    v("ruleArea", ruleArea);
    v("followUnitsToggle", followUnitsToggle);
    v("leashModeDropdown", leashModeDropdown);
    v("optionToggleA", optionToggleA);
    v("optionToggleB", optionToggleB);
    v("optionToggleC", optionToggleC);
    v("optionToggleD", optionToggleD);
    v("optionToggleE", optionToggleE);
    v("ruleFlagToggle", ruleFlagToggle);
    v("extraArea", extraArea);
    v("ruleModeDropdown", ruleModeDropdown);
}

}  // namespace game
