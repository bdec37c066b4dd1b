// The event panel: events made as a map marker paired with a row, either removing the other;
// the controls filled from the record and written back; the condition and type areas; the
// pickers editing one record field each; the chooser links; names typed by the player.
#include <gtest/gtest.h>

#include "editor/event_panel.h"
#include "editor/mission_editor_manager.h"
#include "mission/map_token.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "tests/editor/editor_panels_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::ui::Dropdown;
using engine::ui::Toggle;
using Kind = EditorObjectKind;

// Checks that an event's record, its map marker, its list row and the panel's controls stay in
// step. The constructor builds the panel under an inactive root, wires its controls, areas and
// pickers, then switches the root on and runs one frame. Tests go through Make, which creates an
// event from a record, and Select, which clicks the event's row so that the panel loads that
// record; they then drive controls or raise picker events and read the record back. Make has to
// come before Select, because the row is found through its link to the event.
class Events : public testing::EditorPanels {
protected:
    // Root and chooser are initialised in this order before the constructor body runs, which
    // parents the pickers to the one and points them at the other.
    GameObject& root = GameObject::Create("Event panel");
    EditorObjectListFilter& chooser = MakeChooser();
    EventPanel* panel = nullptr;

    template <class Picker>
    Picker& MakePicker(const std::string& name, int kind) {
        GameObject& go = GameObject::Create(name, &root);
        // The object is off while the picker's fields are filled, so the picker is not enabled
        // half wired.
        go.SetActive(false);
        auto& p = go.AddComponent<Picker>();
        p.kindFilter = kind;
        p.chooser = &chooser;
        p.openButton = &MakeButton("Open", &go);
        p.confirmButton = &MakeButton("Confirm", &go);
        // The two picker types have different fields. The branch not taken is never instantiated;
        // with a plain if, the template would not compile for either type.
        if constexpr (std::is_same_v<Picker, ObjectListPicker>) {
            p.removeButton = &MakeButton("Remove", &go);
            p.entryList = &MakeEntryList("Rows", &go);
        } else {
            p.clearButton = &MakeButton("Clear", &go);
            p.labelText = &GameObject::Create("Label", &go).AddComponent<engine::ui::Text>();
        }
        go.SetActive(true);
        return p;
    }
    template <class T>
    engine::Ref<T> Control(const std::string& name) {
        return &GameObject::Create(name, &root).AddComponent<T>();
    }

    Events() {
        // Root stays off until the references below are set, so the panel is first enabled with
        // its wiring complete.
        root.SetActive(false);
        auto& p = root.AddComponent<EventPanel>();
        panel = &p;
        p.objectList = &MakeObjectList(root);
        p.newEventButton = Control<engine::ui::Button>("New");
        p.deleteEventButton = Control<engine::ui::Button>("Delete");
        p.eventTokenPrefab = "editor/event_token";
        p.content = &Area("Content", root);
        p.settingsArea = &Area("Settings", root);
        p.activeAtStartToggle = Control<Toggle>("At start");
        p.isObjectiveToggle = Control<Toggle>("Objective");
        p.objectiveTextInput = Control<engine::ui::InputField>("Objective text");
        p.conditionDropdown = Control<Dropdown>("Condition");
        // The loop goes over the addresses of the panel's own references, so each field gets a
        // separate object. They all carry the name "Area", so tests tell them apart by field.
        for (auto* area : {&p.conditionAreaA, &p.conditionAreaB, &p.conditionAreaC, &p.conditionAreaD, &p.conditionAreaE,
                           &p.goalZoneArea, &p.chanceArea, &p.followerArea, &p.leashArea, &p.radioOptionsArea, &p.ruleArea, &p.extraArea})
            *area = &Area("Area", root);
        p.valueAInput = Control<engine::ui::InputField>("Value A");
        p.valueBInput = Control<engine::ui::InputField>("Value B");
        p.extraModeDropdown = Control<Dropdown>("Extra mode");
        p.requireAllToggle = Control<Toggle>("All");
        p.chooser = &chooser;
        // The three list pickers take filter 0, the broad one, while the leash picker takes 3,
        // which offers placed units. All four share the one chooser.
        p.successPicker = &MakePicker<ObjectListPicker>("Success", 0);
        p.extraObjectsPicker = &MakePicker<ObjectListPicker>("Extra", 0);
        p.followersPicker = &MakePicker<ObjectListPicker>("Followers", 0);
        p.leashUnitPicker = &MakePicker<SingleObjectPicker>("Leash unit", 3);
        p.eventTypeDropdown = Control<Dropdown>("Type");
        p.chanceSlider = Control<engine::ui::Slider>("Chance");
        p.chanceLabel = Control<engine::ui::Text>("Chance label");
        p.followUnitsToggle = Control<Toggle>("Follow units");
        p.leashModeDropdown = Control<Dropdown>("Leash mode");
        for (auto* t : {&p.optionToggleA, &p.optionToggleB, &p.optionToggleC, &p.optionToggleD, &p.optionToggleE, &p.ruleFlagToggle})
            *t = Control<Toggle>("Option");
        p.ruleModeDropdown = Control<Dropdown>("Rule mode");
        root.SetActive(true);
        engine().Step();
    }

    // Goes through the panel rather than building the object directly, so the event comes with its
    // marker and row. The frame run here lets the scene settle before a test looks for the row.
    EventObject& Make(EventRecord record = {}) {
        EventObject* e = panel->CreateEvent(record);
        EXPECT_TRUE(e);
        engine().Step();
        return *e;
    }
    ListRow& RowOf(const EventObject& e) {
        for (ListRow* row : panel->objectList->rootArea->gameObject().GetComponentsInChildren<ListRow>(true)) {
            // Rows are matched by the event they link to, not by name, since events made from the
            // same default record would have equal names.
            const auto* link = row->GetComponent<EventRowLink>();
            if (link && link->eventObject.get() == &e) return *row;
        }
        ADD_FAILURE() << "no row";
        return *static_cast<ListRow*>(nullptr);
    }
    void Select(EventObject& e) { Click(*panel->objectList, RowOf(e)); }
    static bool On(const engine::Ref<GameObject>& area) { return area && area->activeSelf(); }
    std::vector<int> SavedEventIds() {
        // A new, empty mission is put in place first, so the ids read back come from this save
        // alone and not from an earlier one.
        MissionEditorManager::currentMission = std::make_shared<EditorMissionData>();
        MissionEditorManager::Save();
        std::vector<int> ids;
        for (const EventRecord& r : MissionEditorManager::currentMission.get()->events) ids.push_back(r.id);
        return ids;
    }
};

TEST_F(Events, ANewEventIsAMarkerAtItsRecordsPositionPairedWithARowAndEitherTakesTheOther) {
    panel->NewEvent();
    engine().Step();
    ASSERT_EQ(MissionEditorManager::GetRegistry().size(), 1u);
    EditorObject& marker = *MissionEditorManager::GetRegistry()[0];
    EventObject& event = *marker.GetComponent<EventObject>();
    EXPECT_EQ(marker.kind, 1);
    EXPECT_EQ(event.record.name, EventPanel::kDefaultName);
    EXPECT_FLOAT_EQ(event.record.chance, 0.01f);
    EXPECT_FLOAT_EQ(marker.transform().position().x, 0.0f) << "at the record's origin, not the map's position";
    EXPECT_EQ(SavedEventIds(), (std::vector<int>{marker.id}));

    Select(event);
    EXPECT_TRUE(On(panel->settingsArea));
    panel->DeleteSelectedEvent();
    // Destroyed objects go at the end of the frame, so the step has to come before the checks on
    // the registry and the saved ids.
    engine().Step();
    EXPECT_FALSE(On(panel->settingsArea)) << "the list's change shows nothing selected";
    EXPECT_TRUE(MissionEditorManager::GetRegistry().empty()) << "the row took its marker along";
    EXPECT_TRUE(SavedEventIds().empty());

    EventObject& other = Make();
    // The reference is taken while the row still exists and turns false once the row is destroyed;
    // a plain C++ reference could not be tested afterwards.
    const engine::Ref<ListRow> row(&RowOf(other));
    other.GetComponent<MapToken>()->Remove();
    engine().Step();
    EXPECT_FALSE(row) << "the marker removed from the map took its row along";
    EXPECT_TRUE(SavedEventIds().empty());
}

TEST_F(Events, SelectingAnEventFillsTheControlsAndTheAreasFollowTheRecord) {
    struct Case {
        int stored;
        int index;
        int kept;
        std::vector<bool> areas;  // A to E
    };
    // Each case gives the stored condition type, the dropdown index shown, the type left in the
    // record after selecting, and the areas shown. Stored 1 shows index 1 and becomes 2, stored 4
    // shows index 3 and becomes 5, and the unknown 42 falls back to index 0 and type 0 with area
    // A.
    const Case cases[] = {
        {0, 0, 0, {true, false, false, false, false}},  {1, 1, 2, {false, true, false, false, true}},
        {3, 2, 3, {false, false, false, false, false}}, {4, 3, 5, {false, false, true, true, true}},
        {7, 5, 7, {false, false, true, false, true}},   {42, 0, 0, {true, false, false, false, false}},
    };
    // Earlier events stay in the list, so each selection also has to replace the areas left
    // showing by the previous case.
    for (const Case& c : cases) {
        EventRecord r;
        r.conditionType = c.stored;
        EventObject& e = Make(r);
        Select(e);
        EXPECT_EQ(panel->conditionDropdown->value(), c.index) << c.stored;
        EXPECT_EQ(e.record.conditionType, c.kept) << c.stored;
        const std::vector<bool> shown{On(panel->conditionAreaA), On(panel->conditionAreaB), On(panel->conditionAreaC),
                                      On(panel->conditionAreaD), On(panel->conditionAreaE)};
        EXPECT_EQ(shown, c.areas) << c.stored;
    }

    EventRecord chance;
    chance.eventType = 1;
    // 0.125 and 0.375 are exact in binary, so the percentages are true halves: 12.5 goes down to
    // the even 12 and 37.5 up to the even 38. Rounding halves up would give 13 for the first.
    chance.chance = 0.125f;
    EventObject& e = Make(chance);
    Select(e);
    EXPECT_TRUE(On(panel->chanceArea));
    EXPECT_FALSE(On(panel->goalZoneArea));
    EXPECT_EQ(panel->chanceLabel->text, "12 %") << "halves round to even";
    panel->chanceSlider->SetValue(0.375f);
    EXPECT_EQ(panel->chanceLabel->text, "38 %");
    EXPECT_FLOAT_EQ(e.record.chance, 0.375f);
    // Changing the type through the control has to write the record and swap the areas at once,
    // without selecting the event again.
    panel->eventTypeDropdown->SetValue(4);
    EXPECT_EQ(e.record.eventType, 4);
    EXPECT_TRUE(On(panel->ruleArea));
    EXPECT_FALSE(On(panel->chanceArea));

    // Surrounding spaces and an exponent are accepted: -1.5 times 100 gives -150.
    panel->valueAInput->onEndEdit.Invoke(" -1.5e2 ");
    EXPECT_FLOAT_EQ(e.record.valueA, -150.0f);
    // A comma is no decimal point here, and the text is not read as far as the 1 either. The
    // earlier -150 is overwritten, not kept.
    panel->valueAInput->onEndEdit.Invoke("1,5");
    EXPECT_FLOAT_EQ(e.record.valueA, 0.0f) << "a text that does not read stores 0";
}

TEST_F(Events, RadioOptionCHidesAndClearsTheOthersOnlyWhileOn) {
    EventRecord r;
    r.eventType = 5;
    r.optionFlagB = r.optionFlagD = true;
    EventObject& e = Make(r);
    Select(e);
    EXPECT_TRUE(panel->optionToggleB->isOn());
    panel->Refresh();
    EXPECT_TRUE(e.record.optionFlagB) << "with C off the flags keep across refreshes";
    // Switching C on hides the other toggles at once, but the record still holds B until the next
    // refresh, which clears B and D and leaves C set.
    panel->optionToggleC->SetIsOn(true);
    EXPECT_FALSE(panel->optionToggleB->gameObject().activeSelf());
    EXPECT_TRUE(e.record.optionFlagB);
    panel->Refresh();
    EXPECT_FALSE(e.record.optionFlagB);
    EXPECT_FALSE(e.record.optionFlagD);
    EXPECT_TRUE(e.record.optionFlagC);
}

TEST_F(Events, EachPickerEditsItsOwnFieldAndShowsItAgainAfterAnotherEvent) {
    EditorObject& a = Placed("A", Kind::PlacedUnit);
    EditorObject& b = Placed("B", Kind::PlacedUnit);
    EditorObject& c = Placed("C", Kind::PlacedUnit);
    EventRecord r;
    r.extraObjectIds = {c.id};
    EventObject& e = Make(r);
    EventObject& other = Make();
    Select(e);
    // Raising the events directly stands in for the chooser. The ids are appended in order, giving
    // A, B, C, and removing B leaves A, C.
    for (EditorObject* o : {&a, &b, &c}) panel->successPicker->added.Invoke(o->id);
    panel->successPicker->removed.Invoke(b.id);
    EXPECT_EQ(e.record.successIds, (std::vector<int>{a.id, c.id}));
    EXPECT_EQ(Names(*panel->successPicker->entryList), (std::vector<std::string>{"A", "C"}));
    // The extra list still shows just C from the record, so edits to the success list have not
    // leaked into it.
    EXPECT_EQ(Names(*panel->extraObjectsPicker->entryList), (std::vector<std::string>{"C"}));
    panel->followersPicker->added.Invoke(b.id);
    EXPECT_EQ(e.record.followerIds, (std::vector<int>{b.id}));
    EXPECT_EQ(e.record.extraObjectIds, (std::vector<int>{c.id}));

    // Together these two calls act as a confirmed choice: the picker holds the id, and the event
    // carries it to the record.
    panel->leashUnitPicker->SetValue(a.id);
    panel->leashUnitPicker->picked.Invoke(a.id);
    EXPECT_EQ(e.record.leashUnitId, a.id);
    // The other event's record has no links, so the pickers must empty on this switch and fill
    // again from the first record afterwards.
    Select(other);
    EXPECT_TRUE(Names(*panel->successPicker->entryList).empty());
    EXPECT_EQ(panel->leashUnitPicker->pickedId, 0);
    Select(e);
    EXPECT_EQ(Names(*panel->successPicker->entryList), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(panel->leashUnitPicker->pickedId, a.id);
    panel->leashUnitPicker->Clear();
    EXPECT_EQ(e.record.leashUnitId, 0);
}

TEST_F(Events, AChooserLinkConfirmedUntouchedStoresTheFirstEntry) {
    EditorObject& unit = Placed("Rifles", Kind::PlacedUnit);
    Placed("Mortar", Kind::PlacedUnit);
    EventObject& e = Make();
    Select(e);
    // Opening the chooser hides the panel's content, and confirming brings it back and hides the
    // chooser.
    panel->ChooseUnit();
    EXPECT_FALSE(On(panel->content));
    panel->ConfirmLeashUnit();
    // No row was clicked. Rifles was placed before Mortar, so it is the first entry and already
    // selected when the choice is confirmed.
    EXPECT_EQ(e.record.leashUnitId, unit.id);
    EXPECT_TRUE(On(panel->content));
    EXPECT_FALSE(chooser.gameObject().activeSelf());
}

TEST_F(Events, ARenamedRowRenamesTheRecordAndTheMarkerWithinTheNameRule) {
    EventObject& e = Make();
    RowOf(e).SetName("Bridge zone");
    EXPECT_EQ(e.record.name, "Bridge zone");
    EXPECT_EQ(e.gameObject().name(), "Bridge zone");
    // 1000 letters are cut to 64, and neither of the trailing control bytes survives.
    RowOf(e).SetName(std::string(1000, 'x') + "\x01\n");
    EXPECT_EQ(e.record.name, std::string(64, 'x'));
    // The space after \x07 also ends the hex escape; without it the A would be read as another hex
    // digit. Dropping the bell and the tab leaves "Ford AB".
    RowOf(e).SetName("Ford\x07 A\tB");
    EXPECT_EQ(e.record.name, "Ford AB") << "control bytes are dropped";
}

}  // namespace
}  // namespace game
