/*
 * Tests the mission selection menu against real files in a temporary folder: how it lists built-in
 * and user missions, shows saved results on the buttons, and starts, replays or deletes the chosen
 * one. The fixture makes a profile, two missions and a hidden button template, and its Menu helper
 * wires up a menu and steps the engine so that the list gets built. Tests put the catalogue,
 * progress records and mission files in place before a build, then read the rows under the content
 * object. The current profile and the selection are static state, which the menu and the buttons
 * share.
 */
#include "frontend/mission_selection_menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/game_state_flags.h"
#include "foundation/save_files.h"
#include "frontend/menus/menu_services.h"
#include "frontend/menus/mission_button.h"
#include "mission/mission_stats.h"
#include "platform/core/transform.h"
#include "platform/io/file_system.h"
#include "tests/foundation/save_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;

class MissionSelection : public testing::SaveFixture {
protected:
    MissionSelection() {
        engine().Step();  // the settings manager's start-up, which loads the profile of the settings
        // Set after the step above, which would otherwise put the profile of the settings in its
        // place.
        GameFlow::currentProfile = SaveFiles::NewProfile("Ann", false);
        // Slot writes its files into this folder, so it has to exist beforehand.
        EXPECT_TRUE(engine::FileSystem::CreateDirectory(*SaveFiles::SlotFolder("Ann")).ok());
        // The missions folder does not exist until a test writes something into it, so tests
        // without user missions run with no such folder at all.
        MenuServices::hooks->missionsFolder = [this] { return tmp.str() + "/missions"; };
        MenuServices::hooks->setCampaignActive = [this](bool on) { campaignCalls.push_back(on); };
        catalogue = std::make_shared<MissionCatalog>();
        bridge = Mission(1, "Bridge");
        ford = Mission(2, "Ford");
        // The template: a button with five stars and four icons, kept hidden.
        templ.SetActive(false);
        button = &templ.AddComponent<MissionButton>();
        // The stars and icons are children of the template, so a button copied from it carries its
        // own set and can be read apart from the others.
        for (auto& star : button->stars) star = &GameObject::Create("Star", &templ);
        button->iconNone = &GameObject::Create("None", &templ);
        button->iconInProgress = &GameObject::Create("In progress", &templ);
        button->iconWon = &GameObject::Create("Won", &templ);
        button->iconWonAtLevelTwo = &GameObject::Create("Won at level 2", &templ);
    }

    std::shared_ptr<MissionStats> Mission(int id, const char* title) {
        auto m = std::make_shared<MissionStats>();
        m->missionId = id;
        m->name = Text(title, {title});
        m->description = Text(std::string(title) + " briefing", {std::string(title) + " briefing"});
        m->starThreshold1 = 10;
        m->starThreshold2 = 20;
        m->starThreshold3 = 15;  // not rising: star 3 shows without star 2
        m->starThreshold4 = 40;
        m->starThreshold5 = 50;
        return m;
    }

    // Appends without looking for a record with the same id. A test that wants a different result
    // for a mission clears the progress first, as the star test does for each case.
    MissionSaveRecord& Progress(int id, int score, bool inProgress, bool won, bool levelTwo = false) {
        MissionSaveRecord r;
        r.missionId = id;
        r.score = score;
        r.inProgress = inProgress;
        r.won = won;
        r.wonAtLevelTwo = levelTwo;
        GameFlow::currentProfile.value()->progress.push_back(r);
        return GameFlow::currentProfile.value()->progress.back();
    }

    // These tests need only the file's presence, so any content will do. ASSERT_TRUE returns from
    // the function on failure, which is why this one returns void.
    void Slot(int id) {
        ASSERT_TRUE(engine::FileSystem::WriteAllText(*SaveFiles::SlotPath("Ann", id), "slot").ok());
    }

    // The menu with every reference set, woken; its list is built on the first step.
    MissionSelectionMenu& Menu(const std::function<void(MissionSelectionMenu&)>& setUp = {}) {
        auto& go = GameObject::Create("Menu");
        // The object is inactive while the component is added, so the menu does not wake before
        // its references are set. Activating it at the end wakes it, and setUp runs just before
        // that with whatever a single test needs to change.
        go.SetActive(false);
        auto& m = go.AddComponent<MissionSelectionMenu>();
        m.catalogue = catalogue;
        m.buttonTemplate = &templ;
        m.listContent = &content;
        m.emptyMarker = &marker;
        m.startButton = &GameObject::Create("Start").AddComponent<engine::ui::Button>();
        m.continueButton = &GameObject::Create("Continue").AddComponent<engine::ui::Button>();
        m.replayButton = &GameObject::Create("Replay").AddComponent<engine::ui::Button>();
        m.detailsText = &GameObject::Create("Details").AddComponent<engine::ui::Text>();
        m.detailsPicture = &GameObject::Create("Picture").AddComponent<engine::ui::Image>();
        m.userMissionPicture = std::make_shared<engine::Sprite>();
        m.onDeleted.AddListener([this] { ++deleted; });
        if (setUp) setUp(m);
        go.SetActive(true);
        engine().Step();
        return m;
    }

    std::vector<MissionButton*> Buttons() const {
        std::vector<MissionButton*> out;
        for (int i = 0; i < content.transform().childCount(); ++i) {
            GameObject& child = content.transform().GetChild(i).gameObject();
            // A destroyed row stays a child until frame end, so rows pending destruction are left
            // out and the result holds even straight after a rebuild. A row without a
            // MissionButton goes in as a null pointer and still counts towards the size.
            if (!child.destroyPending()) out.push_back(child.GetComponent<MissionButton>());
        }
        return out;
    }

    static std::string Stars(const MissionButton& b) {
        std::string s;
        // Gives one character for each star in order, so 11100 means that the first three are
        // showing.
        for (const auto& star : b.stars) s += star->activeSelf() ? '1' : '0';
        return s;
    }
    static std::string Icon(const MissionButton& b) {
        std::string s;
        // The names of several visible icons are joined with a plus, so None and Won together read
        // None+Won and match no expected value. No visible icon gives an empty string, which fails
        // the comparison too.
        for (const auto* icon : {&b.iconNone, &b.iconInProgress, &b.iconWon, &b.iconWonAtLevelTwo})
            if ((*icon)->activeSelf()) s += s.empty() ? (*icon)->name() : "+" + (*icon)->name();
        return s;
    }

    // Writes a mission file the menu accepts, with a start date and time, unlike the title-only
    // file in the test of skipped folders.
    std::string UserMission(const std::string& folder, const std::string& title) {
        return tmp.Write("missions/" + folder + "/mission.json",
                         "{\"title\": \"" + title + "\", \"description\": \"About " + title +
                             "\", \"startYear\": 1983, \"startMonth\": 6, \"startDay\": 12, \"startHour\": 5, "
                             "\"startMinute\": 0}");
    }

    std::shared_ptr<MissionCatalog> catalogue;
    std::shared_ptr<MissionStats> bridge, ford;
    GameObject& templ = GameObject::Create("Template");
    GameObject& content = GameObject::Create("Content");
    GameObject& marker = GameObject::Create("Empty");
    MissionButton* button = nullptr;
    std::vector<bool> campaignCalls;
    int deleted = 0;
};

// Each star is tested against its own threshold of 10, 20, 15, 40 or 50. A score of 20 lights the
// first three, 12 lights just the first because 15 is above it, and 50 lights all five. A mission
// in progress shows none, even at 99, and the level-2 flag changes the icon only together with a
// win.
TEST_F(MissionSelection, AButtonShowsStarsByThresholdAndExactlyOneStateIcon) {
    struct Case {
        const char* name;
        bool hasResult;
        int score;
        bool inProgress, won, levelTwo;
        const char* stars;
        const char* icon;
    };
    const Case cases[] = {
        {"no result", false, 0, false, false, false, "00000", "None"},
        {"in progress, high score: no star", true, 99, true, false, false, "00000", "In progress"},
        {"won at threshold 2 exactly; star 3 on its own", true, 20, false, true, false, "11100", "Won"},
        {"won with the level-2 flag", true, 50, false, true, true, "11111", "Won at level 2"},
        {"lost", true, 12, false, false, false, "10000", "None"},
        {"lost with the level-2 flag left set", true, 12, false, false, true, "10000", "None"},
    };
    templ.SetActive(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFlow::currentProfile.value()->progress.clear();
        if (c.hasResult) Progress(1, c.score, c.inProgress, c.won, c.levelTwo);
        button->Bind(bridge, nullptr);
        EXPECT_EQ(Stars(*button), c.stars);
        EXPECT_EQ(Icon(*button), c.icon);
        // A lost mission has the same icon as one without a result, so the icon alone cannot tell
        // them apart; GetResult can.
        EXPECT_EQ(button->GetResult().has_value(), c.hasResult);
    }
    // The last case left a record and a bound mission behind, and binding null has to drop both
    // from the button.
    button->Bind(nullptr, nullptr);
    EXPECT_FALSE(button->IsBound());
    EXPECT_FALSE(button->GetResult());
}

TEST_F(MissionSelection, AnEmptyListOrOnlyHiddenMissionsShowTheEmptyMarker) {
    // Turned off first, so that finding it on proves the build did it.
    marker.SetActive(false);
    MissionSelectionMenu& menu = Menu();
    EXPECT_TRUE(Buttons().empty());
    EXPECT_TRUE(marker.activeSelf()) << "an empty catalogue and no missions folder";

    // A hidden mission stays in the catalogue but gets no button, so the list still counts as
    // empty.
    bridge->hiddenInList = true;
    catalogue->missions = {bridge};
    menu.BuildList();
    EXPECT_TRUE(marker.activeSelf()) << "only a hidden mission";

    ford->hiddenInList = false;
    catalogue->missions = {bridge, ford};
    menu.BuildList();
    engine().Step();
    ASSERT_EQ(Buttons().size(), 1u);
    EXPECT_EQ(Buttons()[0]->mission, ford);
    EXPECT_FALSE(marker.activeSelf());

    // A menu without its catalogue lists the user missions only: here none.
    menu.catalogue = nullptr;
    menu.BuildList();
    engine().Step();
    EXPECT_TRUE(Buttons().empty());
    EXPECT_TRUE(marker.activeSelf()) << "no catalogue";
}

// Five folders cover the outcomes: two good ones, one without a mission file, one with JSON that
// is cut off, and one that parses but has nothing except a title. The cut-off and the title-only
// file must each give one warning.
TEST_F(MissionSelection, UserMissionsFollowTheBuiltInsAndUnreadableFoldersAreSkippedWithOneLine) {
    catalogue->missions = {bridge, ford};
    UserMission("river", "River crossing");
    tmp.Write("missions/empty/notes.txt", "no mission file here");
    tmp.Write("missions/broken/mission.json", "{\"title\": \"Broken\", ");
    tmp.Write("missions/short/mission.json", "{\"title\": \"Short\"}");
    UserMission("hill", "Hill");
    MissionSelectionMenu& menu = Menu();

    const std::vector<MissionButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 4u);
    EXPECT_EQ(buttons[0]->mission, bridge);
    EXPECT_EQ(buttons[1]->mission, ford);
    std::vector<std::string> users;
    for (std::size_t i = 2; i < buttons.size(); ++i) {
        const MissionStats& m = *buttons[i]->mission;
        EXPECT_TRUE(m.isUserMission);
        EXPECT_EQ(m.picture, menu.userMissionPicture);
        ASSERT_EQ(m.sceneEntries.size(), 3u);
        EXPECT_FLOAT_EQ(m.sceneEntries[0].progressShare, 0.8f);
        EXPECT_EQ(m.description->GetText(), "About " + m.name->GetText());
        // The user missions read the built-ins' language entry.
        EXPECT_EQ(m.name->languageEntry, ford->name->languageEntry);
        users.push_back(m.name->GetText());
    }
    // The test does not rely on the order in which folders are read, so the titles are sorted
    // before the comparison. The built-ins are checked by position, because they must come first
    // in catalogue order.
    std::sort(users.begin(), users.end());
    EXPECT_EQ(users, (std::vector<std::string>{"Hill", "River crossing"}));
    EXPECT_EQ(log.Count(LogLevel::Warning, {"broken/mission.json"}), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"short/mission.json"}), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"empty"}), 0) << "a folder without the file is skipped silently";
    EXPECT_FALSE(marker.activeSelf());
}

TEST_F(MissionSelection, AnUnreadableUserMissionShowsAsABrokenRowThatCannotBeChosen) {
    UserMission("river", "River crossing");
    // The content does not parse as JSON, and the explicit length fixes the string at four bytes.
    tmp.Write("missions/garbage/mission.json", std::string("\x01\xff{[", 4));
    // The broken row is a prefab looked up by name under the data path, so the path has to lead to
    // the temporary folder before the menu is built.
    engine().SetDataPath(tmp.str());
    tmp.Write("prefabs/broken_row.json",
              R"({"objects": [{"name": "Row", "children": [{"name": "Caption", "components": [{"type": "Text"}]}]}]})");
    auto label = Text("broken", {"broken"});
    // Prefab and label are passed through setUp because Menu has already built the list by the
    // time it returns.
    MissionSelectionMenu& menu = Menu([&](MissionSelectionMenu& m) {
        m.brokenRowPrefab = "broken_row";
        m.brokenLabel = label;
    });

    const std::vector<MissionButton*> rows = Buttons();
    // One of the two entries is a null pointer, standing for the row that has no MissionButton, so
    // only the size is used here.
    ASSERT_EQ(rows.size(), 2u) << "the readable mission's button and the broken row";
    int brokenRows = 0;
    for (int i = 0; i < content.transform().childCount(); ++i) {
        GameObject& child = content.transform().GetChild(i).gameObject();
        if (child.GetComponent<MissionButton>()) continue;
        ++brokenRows;
        EXPECT_TRUE(child.activeSelf());
        // The caption is the folder name followed by the label text, as an unreadable file yields
        // no title to show.
        EXPECT_EQ(child.GetComponentInChildren<engine::ui::Text>()->text, "garbage: broken");
    }
    EXPECT_EQ(brokenRows, 1);
    ASSERT_EQ(menu.userMissions.size(), 1u) << "a broken mission is never one the game can start";
    EXPECT_EQ(menu.userMissions[0]->name->GetText(), "River crossing");
    EXPECT_EQ(log.Count(LogLevel::Warning, {"garbage/mission.json"}), 1);
}

// An id follows from the folder name and the ids already taken, and never lies below
// kFirstUserMissionId. If river's id is taken the next number is tried, so with river and river +
// 1 both taken the result is river + 2.
TEST_F(MissionSelection, UserMissionIdsComeFromTheFolderNameAndNeverMeetAnotherId) {
    const int river = MissionSelectionMenu::UserMissionId("river", {});
    EXPECT_EQ(MissionSelectionMenu::UserMissionId("river", {}), river);
    EXPECT_GE(river, MissionSelectionMenu::kFirstUserMissionId);
    EXPECT_NE(MissionSelectionMenu::UserMissionId("hill", {}), river);
    EXPECT_EQ(MissionSelectionMenu::UserMissionId("river", {river}), river + 1) << "a taken id moves on";
    EXPECT_EQ(MissionSelectionMenu::UserMissionId("river", {river, river + 1}), river + 2);

    // A built-in mission that happens to hold the id pushes the user mission past it.
    ford->missionId = river;
    catalogue->missions = {bridge, ford};
    UserMission("river", "River crossing");
    UserMission("hill", "Hill");
    // Ford now holds the very id that the river folder would get, so that folder has to end up
    // with another one.
    MissionSelectionMenu& menu = Menu();
    ASSERT_EQ(menu.userMissions.size(), 2u);
    std::vector<int> ids;
    for (const auto& m : menu.userMissions) {
        EXPECT_NE(m->missionId, 0);
        EXPECT_NE(m->missionId, bridge->missionId);
        EXPECT_NE(m->missionId, ford->missionId);
        EXPECT_EQ(MissionSelectionMenu::FindMissionById(m->missionId), m) << "found among the user missions";
        ids.push_back(m->missionId);
    }
    EXPECT_NE(ids[0], ids[1]);
    // Built again (another run) each folder keeps its id, and its own progress entry and slot.
    Progress(ids[0], 30, false, true);
    // The progress record refers to its mission by number alone, so an id that changed in this
    // rebuild would cut the mission off from its result.
    menu.BuildList();
    engine().Step();
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(menu.userMissions[i]->missionId, ids[i]);
    const std::vector<MissionButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 4u);
    // The two built-ins come first, so buttons 2 and 3 belong to user missions 0 and 1. Only the
    // first of those was given a record.
    EXPECT_TRUE(buttons[2]->GetResult().has_value());
    EXPECT_FALSE(buttons[3]->GetResult().has_value());
}

// The lookup goes through the live menu, so the same call fails before Menu and finds bridge after
// it. An id that no mission has gives null.
TEST_F(MissionSelection, FindMissionByIdWithoutAMenuIsAnErrorAndNone) {
    EXPECT_EQ(MissionSelectionMenu::FindMissionById(1), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, {"MissionSelectionMenu"}));
    catalogue->missions = {bridge};
    Menu();
    EXPECT_EQ(MissionSelectionMenu::FindMissionById(1), bridge);
    EXPECT_EQ(MissionSelectionMenu::FindMissionById(7), nullptr);
}

// Bridge has a game in progress and a slot file while ford has neither, so going from one to the
// other shows both states of the start, continue and replay buttons.
TEST_F(MissionSelection, ChoosingShowsTheDetailsAndTheStartOrContinueButton) {
    catalogue->missions = {bridge, ford};
    Progress(1, 300, true, false);
    Slot(1);
    MissionSelectionMenu& menu = Menu();
    EXPECT_FALSE(menu.startButton->interactable) << "nothing selected after a build";
    EXPECT_FALSE(menu.replayButton->interactable);
    EXPECT_TRUE(menu.detailsText->text.empty());

    std::vector<MissionButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    buttons[0]->OnClick();
    EXPECT_EQ(MissionSelectionMenu::SelectedMission.value(), bridge);
    EXPECT_EQ(menu.detailsText->text, "Bridge briefing");
    EXPECT_TRUE(menu.replayButton->interactable) << "the profile holds slot 1";
    EXPECT_FALSE(menu.startButton->gameObject().activeSelf());
    EXPECT_TRUE(menu.continueButton->gameObject().activeSelf());

    buttons[1]->OnClick();
    EXPECT_EQ(menu.detailsText->text, "Ford briefing");
    EXPECT_FALSE(menu.replayButton->interactable);
    EXPECT_TRUE(menu.startButton->gameObject().activeSelf());
    EXPECT_FALSE(menu.continueButton->gameObject().activeSelf());
    EXPECT_TRUE(menu.startButton->interactable);

    // Continue runs the start: the campaign off, the saved game continued.
    buttons[0]->OnClick();
    menu.StartSelected();
    EXPECT_FALSE(menu.startButton->interactable);
    // The recorded calls are compared as a whole, so the campaign must be switched off exactly
    // once and never on.
    EXPECT_EQ(campaignCalls, std::vector<bool>{false});
    EXPECT_EQ(GameFlow::GetMissionStats(), bridge);
    EXPECT_TRUE(GameStateFlags::GetFlag3()) << "a saved game in progress is continued";

    menu.ReplaySelected();
    EXPECT_FALSE(menu.replayButton->interactable);
    EXPECT_TRUE(GameStateFlags::GetFlag10()) << "the replay viewing is pending";
}

// A fresh menu has no selection, so both calls must return without setting a mission or calling
// the campaign hook.
TEST_F(MissionSelection, NothingSelectedStartsAndReplaysNothing) {
    catalogue->missions = {bridge};
    MissionSelectionMenu& menu = Menu();
    menu.StartSelected();
    menu.ReplaySelected();
    EXPECT_EQ(GameFlow::GetMissionStats(), nullptr);
    EXPECT_TRUE(campaignCalls.empty());
}

// Bridge is in progress and ford is finished with a win, so only bridge has a saved game to
// delete. Ford's record must come through both calls unchanged.
TEST_F(MissionSelection, DeletingTheSavedGameRebuildsTheListWithoutIt) {
    catalogue->missions = {bridge, ford};
    Progress(1, 300, true, false);
    Progress(2, 45, false, true);
    MissionSelectionMenu& menu = Menu();
    // A finished result is not a saved game: delete does nothing.
    Buttons()[1]->OnClick();
    menu.DeleteSavedGame();
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(GameFlow::GetProfileData()->progress.size(), 2u);

    Buttons()[0]->OnClick();
    // Kept only to compare addresses. The rebuild destroys this button, so it must not be read
    // through the pointer after the step.
    MissionButton* old = Buttons()[0];
    menu.DeleteSavedGame();
    EXPECT_EQ(deleted, 1);
    ASSERT_EQ(GameFlow::GetProfileData()->progress.size(), 1u);
    EXPECT_EQ(GameFlow::GetProfileData()->progress[0].missionId, 2);
    // The selection is static and would outlive the deleted record, so the deletion has to clear
    // both the mission and its result. With nothing selected, the start button shows again in
    // place of continue.
    EXPECT_EQ(MissionSelectionMenu::SelectedMission.value(), nullptr);
    EXPECT_FALSE(MissionSelectionMenu::SelectedResult.value().has_value());
    EXPECT_TRUE(menu.startButton->gameObject().activeSelf());
    // This step lets the old buttons go. Bridge is then listed like a mission never played, and
    // ford keeps its win.
    engine().Step();
    const std::vector<MissionButton*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_NE(buttons[0], old) << "every button is made anew";
    EXPECT_EQ(Stars(*buttons[0]), "00000");
    EXPECT_EQ(Icon(*buttons[0]), "None");
    EXPECT_EQ(Icon(*buttons[1]), "Won");
}

}  // namespace
}  // namespace game
