// The dialogue panel: dialogues, groups and options nested as rows, owners found again when a
// mission loads, the five-option rule, deleting a row with everything beneath it, the option's
// target input and chooser, and its event list.
#include <gtest/gtest.h>

#include "editor/dialogue_panel.h"
#include "editor/mission_editor_manager.h"
#include "editor/event_panel.h"
#include "editor/placed_object.h"
#include "editor/placed_object_spawner.h"
#include "platform/core/scene_loader.h"
#include "tests/editor/editor_panels_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using Kind = EditorObjectKind;

// Drives a hand-wired DialoguePanel through the clicks and calls of someone editing, then checks
// which buttons show and which records Save collects. Selection steers the panel: new groups and
// options go under the selected row, and DeleteSelected acts on it, so the tests select before
// they add or delete. Destroyed objects are only gone after an engine Step, which is why one
// follows each deletion. The second fixture loads the panels from their prefabs instead and checks
// that the references stored there work.
class Dialogues : public testing::EditorPanels {
protected:
    GameObject& root = GameObject::Create("Dialogue panel");
    EditorObjectListFilter& chooser = MakeChooser();
    DialoguePanel* panel = nullptr;

    Dialogues() {
        // The root stays off while the buttons, inputs and picker are wired, so the panel wakes
        // with its references already set when the root is turned on below.
        root.SetActive(false);
        auto& p = root.AddComponent<DialoguePanel>();
        panel = &p;
        p.objectList = &MakeObjectList(root);
        // The loop takes the addresses of the panel's members, because each one has to be assigned
        // a new area of its own.
        for (auto* b : {&p.addDialogueButton, &p.deleteDialogueButton, &p.addGroupButton, &p.deleteGroupButton,
                        &p.addOptionButton, &p.deleteOptionButton})
            *b = &Area("Button", root);
        p.content = &Area("Content", root);
        p.chooser = &chooser;
        p.groupIdLabel = &GameObject::Create("Group id", &root).AddComponent<engine::ui::Text>();
        p.optionTargetInput = &GameObject::Create("Target", &root).AddComponent<engine::ui::InputField>();
        p.optionTextInput = &GameObject::Create("Text", &root).AddComponent<engine::ui::InputField>();
        GameObject& picker = GameObject::Create("Events", &root);
        auto& events = picker.AddComponent<ObjectListPicker>();
        events.kindFilter = 1;
        // The events picker shares its chooser with the panel, which opens the same list to pick
        // an option's target.
        events.chooser = &chooser;
        p.optionEventsPicker = &events;
        root.SetActive(true);
        // One step lets the panel finish starting up before a test calls it.
        engine().Step();
    }
    ListRow& Selected() { return *panel->objectList->selectedRow; }
    // Works because a dialogue, group or option object carries its ListRow on the same game
    // object; a component without one must not be passed.
    ListRow& RowOf(engine::Component& c) { return *c.GetComponent<ListRow>(); }
    // Goes through a real row click, so the panel reacts and updates its buttons as it does for a
    // user.
    void Select(engine::Component& c) { Click(*panel->objectList, RowOf(c)); }
    // Looks at the object's own switch, not at its parents', and an unset reference counts as off.
    static bool On(const engine::Ref<GameObject>& o) { return o && o->activeSelf(); }
    EditorMissionData Saved() {
        // A fresh mission is put in before each save, so a second save in the same test can't show
        // records left from the first. The result is returned as a copy and stays as it was after
        // later edits.
        MissionEditorManager::currentMission = std::make_shared<EditorMissionData>();
        MissionEditorManager::Save();
        return *MissionEditorManager::currentMission.get();
    }
};

TEST_F(Dialogues, AGroupOffersFiveOptionsAtMostFoldedOrNot) {
    panel->AddDialogue();
    // The true includes inactive objects in the search.
    auto* dialogue = root.GetComponentInChildren<DialogueObject>(true);
    ASSERT_TRUE(dialogue);
    Select(*dialogue);
    EXPECT_TRUE(On(panel->addGroupButton));
    panel->AddGroup();
    auto* group = root.GetComponentInChildren<DialogueGroupObject>(true);
    ASSERT_TRUE(group);
    Select(*group);
    EXPECT_EQ(panel->groupIdLabel->text, DialoguePanel::kIdPrefix + std::to_string(group->GetComponent<EditorObject>()->id));
    for (int i = 0; i < 4; ++i) panel->AddOption();
    EXPECT_TRUE(On(panel->addOptionButton)) << "four options: room for one more";
    panel->AddOption();
    EXPECT_FALSE(On(panel->addOptionButton));
    // Folding hides the option rows, and selecting the group again makes the panel work out its
    // buttons anew; the count must still be five.
    RowOf(*group).SetExpanded(false);
    Select(*group);
    EXPECT_FALSE(On(panel->addOptionButton)) << "folded options count too";
    // The button is hidden by now, so this calls the method directly: AddOption itself has to
    // refuse a sixth option, and the count stays at 5.
    panel->AddOption();
    engine().Step();
    EXPECT_EQ(DialoguePanel::OptionCount(RowOf(*group)), 5);

    const EditorMissionData saved = Saved();
    ASSERT_EQ(saved.dialogueGroups.size(), 1u);
    EXPECT_EQ(saved.dialogueGroups[0].dialogueId, saved.dialogues[0].id) << "owners come from the rows";
    ASSERT_EQ(saved.dialogueOptions.size(), 5u);
    for (const DialogueOptionRecord& o : saved.dialogueOptions) EXPECT_EQ(o.groupId, saved.dialogueGroups[0].id);

    Select(*dialogue);
    panel->DeleteSelected();
    engine().Step();
    const EditorMissionData after = Saved();
    EXPECT_TRUE(after.dialogues.empty());
    EXPECT_TRUE(after.dialogueGroups.empty()) << "the dialogue took its groups";
    EXPECT_TRUE(after.dialogueOptions.empty()) << "and their options";
    // Nothing is selected after the deletion, so a new dialogue can still be added, but a group
    // would have no dialogue to go under.
    EXPECT_TRUE(On(panel->addDialogueButton));
    EXPECT_FALSE(On(panel->addGroupButton));
}

TEST_F(Dialogues, LoadedRecordsFindTheirOwnersAndAnOrphanGoesUnderTheSelection) {
    panel->CreateDialogue({10, "Crossing", 0, 0});
    panel->CreateDialogue({20, "Patrol", 0, 0});
    // Dialogue 20 was created last, so group 11 lands under 10 only if its owner is looked up by
    // the recorded id.
    panel->CreateGroup({11, "Ask", 1, false, 10});
    panel->CreateGroup({21, "Report", 0, true, 20});
    panel->CreateOption({12, "Yes", "Moving now", 21, {}, 11});
    // No group 99 exists. The option is kept rather than dropped, and saving replaces the 99 with
    // the id of the group whose row it sits under, 11.
    panel->CreateOption({13, "Lost", "", 0, {}, 99});
    engine().Step();
    const EditorMissionData saved = Saved();
    ASSERT_EQ(saved.dialogueGroups.size(), 2u);
    EXPECT_EQ(saved.dialogueGroups[0].dialogueId, 10);
    EXPECT_EQ(saved.dialogueGroups[1].dialogueId, 20);
    EXPECT_TRUE(saved.dialogueGroups[1].flag);
    ASSERT_EQ(saved.dialogueOptions.size(), 2u);
    EXPECT_EQ(saved.dialogueOptions[0].groupId, 11);
    EXPECT_EQ(saved.dialogueOptions[0].text, "Moving now");
    EXPECT_EQ(saved.dialogueOptions[1].groupId, 11) << "the missing group's option stays under the group selected last";
}

TEST_F(Dialogues, TheTargetTakesDigitsOrAChosenObjectAndTheEventsFollowDeletion) {
    panel->CreateDialogue({10, "Crossing", 0, 0});
    DialogueGroupObject* group = panel->CreateGroup({11, "Ask", 1, false, 10});
    DialogueOptionObject* option = panel->CreateOption({12, "Yes", "", 0, {}, 11});
    EditorObject& zone = Placed("Zone", Kind::Event);
    engine().Step();
    Select(*option);
    engine::ui::InputField& target = *panel->optionTargetInput;
    EXPECT_EQ(target.text(), "0");
    target.SetText("");
    // The letter is refused and the digits before it stay, leaving "12".
    target.Type("12a");
    EXPECT_EQ(target.text(), "12");
    // The record is read after the end-of-edit event, fired here by hand as when the user leaves
    // the field.
    target.onEndEdit.Invoke(target.text());
    EXPECT_EQ(option->record.targetId, 12);
    // An empty field is stored as 0, the value for no target.
    target.onEndEdit.Invoke("");
    EXPECT_EQ(option->record.targetId, 0);

    // The panel's content is hidden while the chooser is open and comes back on confirming.
    panel->OpenGroupChooser();
    EXPECT_FALSE(On(panel->content));
    panel->ConfirmChooser();
    // Group 11 is the only group so far, so it is the row that stands chosen without a click.
    EXPECT_EQ(option->record.targetId, 11) << "the chooser's first row is chosen untouched";
    EXPECT_TRUE(On(panel->content));

    panel->optionEventsPicker->added.Invoke(zone.id);
    // Adding the same event twice keeps both entries, and the single removal below takes out one
    // of them, not both.
    panel->optionEventsPicker->added.Invoke(zone.id);
    EXPECT_EQ(option->record.eventIds, (std::vector<int>{zone.id, zone.id}));
    panel->optionEventsPicker->removed.Invoke(zone.id);
    EXPECT_EQ(option->record.eventIds, (std::vector<int>{zone.id}));
    engine::Destroy(zone.gameObject());
    engine().Step();
    EXPECT_TRUE(option->record.eventIds.empty()) << "a deleted event leaves the option";
    panel->CreateDialogue({20, "Patrol", 0, 0});
    panel->CreateGroup({21, "Report", 0, false, 20});
    // This option lies in another dialogue but targets group 11, so it outlives that group and
    // shows what happens to links from outside.
    DialogueOptionObject* elsewhere = panel->CreateOption({22, "Go on", "", 11, {}, 21});
    Select(*group);
    // Group 11 takes option 12 with it, so option must not be read after the next Step. Option 22
    // survives with its target set back to 0, which leaves one option to save.
    panel->DeleteSelected();
    engine().Step();
    EXPECT_EQ(elsewhere->record.targetId, 0) << "a deleted group is no one's target";
    EXPECT_EQ(Saved().dialogueOptions.size(), 1u);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Adds nothing to the shared fixture: these panels get their references from prefab data, which
// the hand-wired tests above can't check.
class PanelContent : public testing::EditorPanels {};

TEST_F(PanelContent, ThePanelsAndTheSpritePaletteLoadWiredAndWork) {
    std::string error;
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject* events = engine::SceneLoader::InstantiatePrefab("editor/event_panel", &canvas.transform(), error);
    ASSERT_TRUE(events) << error;
    GameObject* dialogues = engine::SceneLoader::InstantiatePrefab("editor/dialogue_panel", &canvas.transform(), error);
    ASSERT_TRUE(dialogues) << error;
    GameObject* palette = engine::SceneLoader::InstantiatePrefab("editor/placed_object_palette", &canvas.transform(), error);
    ASSERT_TRUE(palette) << error;
    engine().Step();
    // Checked after a Step, so errors logged while the panels start up count as well as those from
    // loading.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    auto* eventPanel = events->GetComponent<EventPanel>();
    ASSERT_TRUE(eventPanel);
    for (const auto* ref : {&eventPanel->successPicker, &eventPanel->endTriggersPicker}) EXPECT_TRUE(*ref);
    EXPECT_TRUE(eventPanel->optionUnitPicker);
    EXPECT_EQ(eventPanel->eventTypeDropdown->options.size(), 6u);
    eventPanel->newEventButton->Press();
    engine().Step();
    ASSERT_EQ(MissionEditorManager::GetRegistry().size(), 1u);
    // The new event is the only registered object, so the first child of the list is its row.
    Click(*eventPanel->objectList, *eventPanel->objectList->rootArea->GetChild(0).gameObject().GetComponent<ListRow>());
    EXPECT_TRUE(eventPanel->settingsArea->activeSelf());
    EXPECT_TRUE(eventPanel->goalZoneArea->activeSelf());
    engine().Step();
    ObjectListPicker& activate = *eventPanel->activatePicker;
    activate.openButton->Press();
    EXPECT_TRUE(eventPanel->chooser->gameObject().activeInHierarchy());
    EXPECT_TRUE(activate.confirmButton->gameObject().activeInHierarchy()) << "the confirm button shows beside the chooser";
    // Confirmed without a choice, the picker takes its first row. That is the event itself, so its
    // activateIds ends up holding its own id.
    activate.confirmButton->Press();
    EXPECT_EQ(eventPanel->selectedEvent->record.activateIds, (std::vector<int>{MissionEditorManager::GetRegistry()[0]->id}));
    EXPECT_TRUE(activate.openButton->gameObject().activeInHierarchy());

    auto* dialoguePanel = dialogues->GetComponent<DialoguePanel>();
    ASSERT_TRUE(dialoguePanel);
    dialoguePanel->AddDialogue();
    engine().Step();
    // Events and dialogues share one registry, so the dialogue raises the count from 1 to 2.
    EXPECT_EQ(MissionEditorManager::GetRegistry().size(), 2u);

    PlacedObjectRecord crate;
    // The id is given beforehand, and it must come back unchanged from both Create and Save.
    crate.id = 77;
    crate.scale = {1, 1, 1};
    PlacedObject* made = palette->GetComponent<PlacedObjectSpawner>()->Create(crate);
    ASSERT_TRUE(made);
    engine().Step();
    MissionEditorManager::currentMission = std::make_shared<EditorMissionData>();
    MissionEditorManager::Save();
    const EditorMissionData& saved = *MissionEditorManager::currentMission.get();
    EXPECT_EQ(saved.events.size(), 1u);
    EXPECT_EQ(saved.dialogues.size(), 1u);
    ASSERT_EQ(saved.placedObjects.size(), 1u);
    EXPECT_EQ(saved.placedObjects[0].id, 77);
    EXPECT_EQ(saved.placedObjects[0].objectType, 0);
}

}  // namespace
}  // namespace game
