// The editor's object chooser and its two picker views: which objects each kind filter offers,
// the exclusive rows of an entry list, opening, confirming, clearing and removing, one chooser
// shared by several pickers, and links to deleted objects.
#include <gtest/gtest.h>

#include "editor/editor_entry_label.h"
#include "editor/object_list_picker.h"
#include "editor/single_object_picker.h"
#include "platform/core/debug.h"
#include "tests/editor/editor_ui_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;
using Kind = EditorObjectKind;

// Exercises the path from placed objects to a picked id. The chooser filters the registry by kind
// into an entry list, whose exclusive rows hold the current selection, and a picker opens that
// chooser, takes its selection on confirm and raises an event with the id. The first two tests
// cover the chooser and the entry list alone; the rest use a second fixture that wires single and
// list pickers to one shared chooser. Those tests run a frame after building their pickers and
// before opening or filling them.
class Chooser : public testing::EditorUi {};

TEST_F(Chooser, EachKindFilterOffersItsObjectsInRegistryOrderAndTheFirstIsChosen) {
    PlacedEvent("Zone", 0);
    PlacedEvent("Chance", 1);
    Placed("Marker", Kind::MapMarker);
    EditorObject& rifles = Placed("Rifles", Kind::PlacedUnit);
    Placed("Crate", Kind::PlacedObject);
    Placed("Bridge", Kind::MapPoint);
    Placed("Talk", Kind::Dialogue);
    EditorObjectListFilter& chooser = MakeChooser();
    std::vector<EditorObject*> chosen;
    // The listener is added before the first refresh, so the selection made by filling the list is
    // recorded too.
    chooser.onObjectChosen.AddListener([&](EditorObject* o) { chosen.push_back(o); });
    chooser.gameObject().SetActive(true);

    struct Case {
        int filter;
        std::vector<std::string> names;
    };
    // Filter 0 is not simply everything: Crate is left out of it and turns up under 11 alone.
    // Filter 5 matches none of the placed objects and covers the empty result.
    const Case cases[] = {
        // Markers, map points and sprites are not offered: nothing of theirs can be linked in play.
        {0, {"Zone", "Chance", "Rifles", "Talk"}},
        {1, {"Zone"}},  // goal-zone events only
        {3, {"Rifles"}},
        {11, {"Crate"}},
        {5, {}},
    };
    for (const Case& c : cases) {
        chooser.kindFilter = c.filter;
        // Refresh returns whether there was anything to offer, which is how a caller can tell that
        // opening the chooser would be pointless.
        EXPECT_EQ(chooser.Refresh(), !c.names.empty()) << c.filter;
        EXPECT_EQ(Names(*chooser.entryList), c.names) << c.filter;
        if (!c.names.empty()) {
            // This one is fatal on failure because the next line dereferences the selection.
            ASSERT_TRUE(chooser.GetSelected()) << c.filter;
            EXPECT_EQ(chooser.GetSelected()->gameObject().name(), c.names.front()) << "the first row is selected";
            EXPECT_EQ(chosen.back(), chooser.GetSelected()) << "and reported as chosen";
        }
    }
    chooser.kindFilter = 3;
    chooser.Refresh();
    EXPECT_EQ(Labels(*chooser.entryList).front(), EntryLabel(rifles));
    EXPECT_NE(Labels(*chooser.entryList).front().find("Placed unit"), std::string::npos) << "the label names the kind";
}

TEST_F(Chooser, RowsAreExclusiveAndAnIndexSelectsTheRowOfItsObject) {
    EditorObject& a = Placed("A", Kind::PlacedUnit);
    EditorObject& b = Placed("B", Kind::PlacedUnit);
    SelectableEntryList& list = MakeEntryList("List");
    std::vector<EditorObject*> seen;
    list.selectionChanged.AddListener([&](EditorObject* o) { seen.push_back(o); });
    // Object A is listed twice on purpose, so that a row's index and the first row showing its
    // object differ for entry 2.
    list.entries = {{"a", &a}, {"b", &b}, {"a again", &a}};
    // Rebuilding makes one row per entry, duplicates included, and selects the first, which is
    // reported once.
    list.Rebuild();
    ASSERT_EQ(list.rowsByToggle.size(), 3u);
    EXPECT_EQ(seen, (std::vector<EditorObject*>{&a}));
    list.rowsByToggle[1].toggle->Click();
    EXPECT_EQ(list.selectedObject.get(), &b);
    EXPECT_FALSE(list.rowsByToggle[0].toggle->isOn()) << "at most one row is on";
    list.rowsByToggle[1].toggle->Click();
    EXPECT_TRUE(list.rowsByToggle[1].toggle->isOn()) << "a click on the row that is on keeps it on";
    // The index is resolved to entry 2's object, A, and then to the first row showing A, so row 0
    // turns on and row 2 does not.
    list.SelectIndex(2);
    EXPECT_EQ(list.selectedToggle.get(), list.rowsByToggle[0].toggle.get()) << "entry 2's object is shown first by row 0";
    EXPECT_EQ(seen.back(), &a);
    list.SelectIndex(0);
    // The four reports are A from the rebuild, B from the first click, A from index 2 and A from
    // index 0. The second click on B's row added none.
    EXPECT_EQ(seen.size(), 4u) << "selecting the row that is on still reports it";
    list.entries.clear();
    list.Rebuild();
    EXPECT_EQ(list.selectedObject.get(), &a) << "no entries: the selection stays";
    engine().Step();
    // The count can reach zero because the row template was created outside the list, so only the
    // copies are its children.
    EXPECT_EQ(list.transform().childCount(), 0) << "the old rows are gone at the end of the frame";
}

class Pickers : public testing::EditorUi {
protected:
    // One chooser serves every picker a test makes, so opening one picker affects the others.
    EditorObjectListFilter& chooser = MakeChooser();

    template <class Picker>
    void Wire(Picker& p) {
        p.chooser = &chooser;
        p.openButton = &MakeButton("Open");
        p.confirmButton = &MakeButton("Confirm");
    }
    SingleObjectPicker& Single(int kind) {
        // Unlike the list picker below, this one is added to an active object and wired
        // afterwards, so tests run a frame before opening it.
        auto& p = GameObject::Create("Single").AddComponent<SingleObjectPicker>();
        Wire(p);
        p.kindFilter = kind;
        p.clearButton = &MakeButton("Clear");
        p.labelText = &GameObject::Create("Label").AddComponent<engine::ui::Text>();
        return p;
    }
    ObjectListPicker& List(int kind) {
        // Wired while inactive, as a scene file's fields are set before the picker is enabled.
        GameObject& go = GameObject::Create("List");
        go.SetActive(false);
        auto& p = go.AddComponent<ObjectListPicker>();
        Wire(p);
        p.kindFilter = kind;
        p.removeButton = &MakeButton("Remove");
        p.entryList = &MakeEntryList("Rows", &go);
        go.SetActive(true);
        return p;
    }
};

TEST_F(Pickers, ASinglePickerOpensConfirmsAndClearsWithEvents) {
    Placed("Rifles", Kind::PlacedUnit);
    EditorObject& mortar = Placed("Mortar", Kind::PlacedUnit);
    SingleObjectPicker& picker = Single(3);
    std::vector<int> picked, cleared;
    int opened = 0;
    picker.picked.AddListener([&](int id) { picked.push_back(id); });
    picker.cleared.AddListener([&](int id) { cleared.push_back(id); });
    picker.opened.AddListener([&] { ++opened; });
    engine().Step();
    EXPECT_EQ(picker.labelText->text, "");

    picker.openButton->Press();
    EXPECT_TRUE(Shown(&chooser));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(Shown(picker.confirmButton.get()));
    EXPECT_FALSE(Shown(picker.openButton.get())) << "open and confirm are never shown together";
    // Opening selects the first row, Rifles. Index 1 moves the choice to Mortar, so the confirmed
    // id cannot be just the default.
    chooser.entryList->SelectIndex(1);
    picker.confirmButton->Press();
    EXPECT_EQ(picked, (std::vector<int>{mortar.id}));
    EXPECT_EQ(picker.labelText->text, EntryLabel(mortar));
    EXPECT_FALSE(Shown(&chooser));
    EXPECT_TRUE(Shown(picker.openButton.get()));
    EXPECT_TRUE(Shown(picker.clearButton.get()));

    picker.clearButton->Press();
    // The event carries the id that was dropped, not the 0 the picker holds afterwards.
    EXPECT_EQ(cleared, (std::vector<int>{mortar.id}));
    EXPECT_EQ(picker.pickedId, 0);
    EXPECT_EQ(picker.labelText->text, "");
    picker.Clear();
    EXPECT_EQ(cleared.size(), 1u) << "clearing nothing raises nothing";

    picker.SetValue(mortar.id);
    // Immediate destruction makes the link stale before the refresh, with no frame in between. The
    // mortar reference must not be used from here on.
    engine::DestroyImmediate(mortar.gameObject());
    picker.Refresh();
    EXPECT_EQ(picker.pickedId, 0) << "a link to a deleted object empties on refresh";
    EXPECT_EQ(picker.labelText->text, "");
    EXPECT_FALSE(Shown(picker.clearButton.get()));
    EXPECT_EQ(cleared.size(), 1u) << "silently";
}

TEST_F(Pickers, OpeningAnotherPickerClosesTheOpenOneAndSwitchesTheChooserToItsKind) {
    Placed("Rifles", Kind::PlacedUnit);
    EditorObject& talk = Placed("Talk", Kind::Dialogue);
    SingleObjectPicker& units = Single(3);
    ObjectListPicker& dialogues = List(4);
    engine().Step();
    // Rifles was placed first, so it is registry entry 0. With a value set, the clear button
    // checked below cannot be hidden merely because the picker is empty.
    units.SetValue(MissionEditorManager::GetRegistry()[0]->id);
    units.Open();
    // The first picker is still open here. This call has to close it and refill the shared chooser
    // for kind 4, or a unit could be confirmed as a dialogue.
    dialogues.Open();
    EXPECT_EQ(chooser.kindFilter, 4);
    EXPECT_EQ(Names(*chooser.entryList), (std::vector<std::string>{"Talk"}));
    EXPECT_TRUE(Shown(&chooser));
    EXPECT_FALSE(Shown(units.confirmButton.get()));
    EXPECT_TRUE(Shown(units.openButton.get()));
    EXPECT_FALSE(Shown(units.clearButton.get())) << "the closed picker hides its clear button";
    std::vector<int> added;
    dialogues.added.AddListener([&](int id) { added.push_back(id); });
    // No row was clicked, so the id reported is that of the chooser's first entry.
    dialogues.Confirm();
    EXPECT_EQ(added, (std::vector<int>{talk.id}));
}

TEST_F(Pickers, AListPickerShowsItsOwnersIdsAndRemovesTheSelectedRow) {
    EditorObject& a = Placed("A", Kind::Event);
    EditorObject& b = Placed("B", Kind::Event);
    ObjectListPicker& picker = List(0);
    std::vector<int> removed;
    std::vector<EditorObject*> selected;
    picker.removed.AddListener([&](int id) { removed.push_back(id); });
    picker.entrySelected.AddListener([&](EditorObject* o) { selected.push_back(o); });
    engine().Step();
    // The rows follow the order of the ids and keep duplicates: 999 is skipped, and the other
    // three give B, A, B.
    picker.SetTargetList({b.id, 999, a.id, b.id});
    EXPECT_EQ(Names(*picker.entryList), (std::vector<std::string>{"B", "A", "B"})) << "an unknown id gets no row";
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.back(), &b) << "the first row is selected";
    EXPECT_TRUE(Shown(picker.removeButton.get()));
    // Row 1 is A. Moving off the first row shows that removal follows the selection and not the
    // top of the list.
    picker.entryList->rowsByToggle[1].toggle->Click();
    picker.removeButton->Press();
    EXPECT_EQ(removed, (std::vector<int>{a.id}));
    EXPECT_FALSE(Shown(picker.removeButton.get()));

    picker.SetTargetList({});
    EXPECT_FALSE(Shown(picker.removeButton.get()));
    // Calling the method directly bypasses the hidden button, and the count stays at the one
    // removal made earlier.
    picker.Remove();
    EXPECT_EQ(removed.size(), 1u) << "an empty list has nothing to remove";
}

TEST_F(Pickers, AnEmptyChooserLeavesThePickerClosedWithAWarning) {
    // Nothing has been placed, so the chooser has no entries. Opening must then leave the open
    // button in place, raise no event and log a single warning.
    SingleObjectPicker& picker = Single(5);
    int opened = 0;
    picker.opened.AddListener([&] { ++opened; });
    engine().Step();
    picker.Open();
    EXPECT_FALSE(Shown(&chooser));
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(Shown(picker.openButton.get()));
    EXPECT_EQ(log.Count(LogLevel::Warning, {"nothing"}), 1);
    // The picker never opened, so this also covers a confirm that arrives without a preceding
    // open.
    picker.Confirm();
    EXPECT_EQ(picker.pickedId, 0) << "confirming with nothing chosen changes nothing";
}

}  // namespace
}  // namespace game
