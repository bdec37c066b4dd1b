/*
 * Tests the pause menu, the quit buttons and the name entry dialog against the engine's flags,
 * clock, log and the profile file on disk. The fixture starts the settings, gives the game a
 * current profile and wires a pause menu to a hidden panel. A test then sets the game state flags
 * and menu hooks, presses something, and reads back the panel, the time scale, the events and the
 * file. The flags, the hooks and the quit request are static state, so the table-driven tests set
 * what they depend on afresh in each round before acting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/game_state_flags.h"
#include "foundation/save_files.h"
#include "frontend/menus/menu_services.h"
#include "frontend/menus/name_entry_dialog.h"
#include "frontend/menus/pause_menu.h"
#include "frontend/menus/quit_buttons.h"
#include "frontend/panel_carousel.h"
#include "platform/core/time.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"
#include "tests/foundation/save_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogLevel;

// The panel and menu references are filled by their member initialisers, after the SaveFixture
// base is built and before this constructor's body runs. Creating them therefore relies on the
// engine the base provides.
class PauseQuitName : public testing::SaveFixture {
protected:
    PauseQuitName() {
        engine().Step();  // the settings manager's start-up, which loads the profile of the settings
        // The name entry test compares against this name to show that a refused entry left the
        // current profile alone.
        GameFlow::currentProfile = SaveFiles::NewProfile("Ann", false);
        panel.SetActive(false);
        menu.panel = &panel;
    }
    // The quit request lives on Application and not in the fixture, so without the reset a test
    // that quits would hand its request on to the next one.
    ~PauseQuitName() override { engine::Application::ResetQuitRequest(); }

    // Tells that the file exists, not when it was written. A test that wants to see a fresh save
    // has to delete the file first.
    bool ProfileWritten() const { return engine::FileSystem::FileExists(ConfigManager::GetProfilePath()); }

    GameObject& panel = GameObject::Create("Panel");
    PauseMenu& menu = GameObject::Create("Pause").AddComponent<PauseMenu>();
};

TEST_F(PauseQuitName, TheGuardedToggleIsRefusedOnTheMenuOverTheCampaignScreenAndOverTheCarousel) {
    struct Case {
        const char* name;
        bool missionRunning, editorTest, campaignScreen, respectCarousel, carouselOpen;
        bool opens;
    };
    const Case cases[] = {
        {"the main menu: no mission, no editor test", false, false, false, false, false, false},
        {"a mission", true, false, false, false, false, true},
        {"an editor test mission", false, true, false, false, false, true},
        {"the campaign screen over a mission", true, false, true, false, false, false},
        {"the carousel open, respected", true, false, false, true, true, false},
        {"the carousel open, not respected", true, false, false, false, true, true},
        {"respected, carousel closed", true, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Toggle flips the panel, so a panel left open by the previous row would turn this row's
        // result round.
        panel.SetActive(false);
        GameStateFlags::SetFlag0(c.missionRunning);
        GameStateFlags::SetFlag7(c.editorTest);
        // The hook holds a reference to the row. It is replaced in each round, and after the loop
        // it still points at the last row, which lives until the test ends.
        MenuServices::hooks->isCampaignScreenOpen = [&c] { return c.campaignScreen; };
        menu.respectCarousel = c.respectCarousel;
        PanelCarousel::SetOpenFlag(c.carouselOpen);
        menu.Toggle();
        EXPECT_EQ(panel.activeSelf(), c.opens);
        EXPECT_EQ(PauseMenu::IsOpen(), c.opens);
    }
    // The unchecked toggle ignores every guard.
    panel.SetActive(false);
    // With both flags off the guarded toggle refuses, as the first row shows, so a panel that
    // opens now proves that no guard was asked.
    GameStateFlags::SetFlag0(false);
    GameStateFlags::SetFlag7(false);
    menu.ToggleUnchecked();
    EXPECT_TRUE(PauseMenu::IsOpen());
}

// The listeners note the state at the moment each event fires, which turns the order of the steps
// into text that can be compared. Panel, time and snapshot must be settled before either event,
// while the profile is saved after onResumed.
TEST_F(PauseQuitName, SetPausedStopsTimeOnlyInAMissionAndRunsItsStepsInOrder) {
    GameStateFlags::SetFlag0(true);
    std::vector<std::string> seen;
    // The snapshot step is recognised by an error line that names the snapshot. Log lines
    // accumulate, so "set" means that the step has run at least once so far.
    menu.onPaused.AddListener([&] {
        seen.push_back(std::string("paused: panel ") + (panel.activeSelf() ? "on" : "off") + ", time " +
                       std::to_string(static_cast<int>(engine::Time::timeScale())) + ", snapshot " +
                       (log.Has(LogLevel::Error, {"PauseSnapshot"}) ? "set" : "not set"));
    });
    menu.onResumed.AddListener([&] {
        seen.push_back(std::string("resumed: panel ") + (panel.activeSelf() ? "on" : "off") + ", time " +
                       std::to_string(static_cast<int>(engine::Time::timeScale())) + ", snapshot " +
                       (log.Has(LogLevel::Error, {"ResumeSnapshot"}) ? "set" : "not set") + ", profile " +
                       (ProfileWritten() ? "saved" : "not saved"));
    });
    menu.SetPaused(true);
    EXPECT_TRUE(GameStateFlags::GetFlag2());
    // With the file gone, the first resume must report "not saved", because the save follows the
    // event. The second reports "saved" thanks to the file the first one left behind.
    ASSERT_TRUE(engine::FileSystem::DeleteFile(ConfigManager::GetProfilePath()).ok());
    // Closing a closed menu still resumes and saves.
    PauseMenu::Close();
    PauseMenu::Close();
    EXPECT_EQ(seen, (std::vector<std::string>{"paused: panel on, time 0, snapshot set",
                                              "resumed: panel off, time 1, snapshot set, profile not saved",
                                              "resumed: panel off, time 1, snapshot set, profile saved"}));
    EXPECT_TRUE(ProfileWritten());
    EXPECT_FALSE(GameStateFlags::GetFlag2());

    // An editor test mission without flag 0: the panel opens, time runs on.
    GameStateFlags::SetFlag0(false);
    // Flag 7 alone lets the guarded toggle through, but stopping the clock and raising flag 2 both
    // need flag 0.
    GameStateFlags::SetFlag7(true);
    menu.Toggle();
    EXPECT_TRUE(PauseMenu::IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(GameStateFlags::GetFlag2());
}

TEST_F(PauseQuitName, TheInstanceReadsAsAbsentOnceItsObjectIsGone) {
    menu.SetPaused(true);
    EXPECT_TRUE(PauseMenu::IsOpen());
    // The menu reference dangles from here on, so the rest of the test goes through the static
    // members.
    engine::DestroyImmediate(menu.gameObject());
    EXPECT_FALSE(PauseMenu::instance);
    EXPECT_FALSE(PauseMenu::IsOpen());
    PauseMenu::Close();  // nothing to close, no crash
}

TEST_F(PauseQuitName, QuittingSavesAndQuitsOrGoesThroughTheNewsFirst) {
    QuitButtons& quit = GameObject::Create("Quit").AddComponent<QuitButtons>();
    int raised = 0;
    quit.onQuit.AddListener([&] { ++raised; });
    struct Case {
        const char* name;
        bool showNewsFirst;
        bool newsOff;
        bool quits;
    };
    const Case cases[] = {
        {"straight out", false, false, true},
        {"news first, the news switched off", true, true, true},
        {"news first, the news on: the news scene, no quit yet", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Application::ResetQuitRequest();
        // Removing the file makes ProfileWritten speak for this round alone.
        ASSERT_TRUE(engine::FileSystem::DeleteFile(ConfigManager::GetProfilePath()).ok());
        // Flag 4 starts raised so that both outcomes show: quitting clears it, and the detour
        // through the news leaves it raised.
        GameStateFlags::SetFlag4(true);
        quit.showNewsFirst = c.showNewsFirst;
        MenuServices::hooks->isNewsOptedOut = [&c] { return c.newsOff; };
        raised = 0;
        quit.OnQuitPressed();
        // The event fires once whichever way the press goes, even when no quit is requested yet.
        EXPECT_EQ(raised, 1);
        EXPECT_EQ(engine::Application::quitRequested(), c.quits);
        EXPECT_EQ(ProfileWritten(), c.quits);
        EXPECT_EQ(GameStateFlags::GetFlag4(), !c.quits);
    }
    quit.SetFlag4();
    EXPECT_TRUE(GameStateFlags::GetFlag4());
}

TEST_F(PauseQuitName, TheNameIsComposedAndOnlyASafeNameCanBeConfirmed) {
    GameObject& dialogObject = GameObject::Create("Name entry");
    NameEntryDialog& dialog = dialogObject.AddComponent<NameEntryDialog>();
    engine::ui::Button& confirm = GameObject::Create("Confirm").AddComponent<engine::ui::Button>();
    // The button starts switched off, so the plain name has to switch it on and the rows after it
    // have to switch it off again.
    confirm.interactable = false;
    dialog.confirmButton = &confirm;
    int confirmed = 0;
    dialog.onConfirmed.AddListener([&] { ++confirmed; });

    struct Case {
        const char* name;
        std::string typed;
        bool offered;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"a plain name", "Basia", true},
        {"a thousand characters", std::string(1000, 'a'), false},
        {"control bytes", "Ba\x01sia", false},
        {"a path", "../Basia", false},
        {"only dots", "..", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.OnTextChanged(c.typed);
        EXPECT_EQ(confirm.interactable, c.offered);
        if (!c.offered) {
            // Called directly, past the disabled button, to show that the dialog itself refuses
            // the name. The usable name is not confirmed inside the loop, since that would replace
            // "Ann" for the later rows.
            dialog.Confirm();
            EXPECT_EQ(confirmed, 0) << "an unusable name never makes a profile";
            EXPECT_EQ(GameFlow::GetProfileData()->name, "Ann");
        }
    }
    // "e" and a combining acute accent: stored composed, as one character.
    dialog.OnTextChanged("Ren\x65\xCC\x81");
    // The typed text is six bytes, with the last letter as 65 CC 81. Composed, that letter becomes
    // C3 A9 and the name five bytes.
    EXPECT_EQ(dialog.name, "Ren\xC3\xA9");
    dialog.Confirm();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(GameFlow::GetProfileData()->name, "Ren\xC3\xA9");
    // A successful confirmation also closes the dialog's own object.
    EXPECT_FALSE(dialogObject.activeSelf());
}

}  // namespace
}  // namespace game
