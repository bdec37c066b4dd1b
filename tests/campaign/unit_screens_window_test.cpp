// The campaign's unit screens for real: the game's screen prefab over the game's campaign content
// in a window on a private X server, the tabs clicked with the mouse. The roster and the journal
// are kept as screenshots in the build folder (test-cache/campaign_screens) to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/register_game_types.h"
#include "campaign/campaign_journal_list.h"
#include "campaign/campaign_manager.h"
#include "campaign/screen_helpers.h"
#include "campaign/soldier_roster_panel.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/drivers/sdl/sdl_driver.h"
#include "platform/io/application.h"
#include "platform/io/texture2d.h"
#include "platform/servers/input_server.h"
#include "platform/servers/servers.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xvfb.h"

namespace game {
namespace {

const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";
const std::string kShots = std::string(CALLSIGN_TEST_CACHE) + "/campaign_screens";

void Save(const engine::Texture2D& shot, const std::string& name) {
    std::filesystem::create_directories(kShots);
    const std::vector<std::uint8_t> png = shot.EncodeToPNG();
    std::ofstream(kShots + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                              static_cast<std::streamsize>(png.size()));
}

// Pixels of the screenshot's area (from its top left, in pixels) near the colour.
int Near(const engine::Texture2D& shot, int x0, int y0, int w, int h, engine::Color32 c) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const engine::Color32 p = shot.GetPixel32(x, shot.height() - 1 - y);
            n += std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) < 60;
        }
    return n;
}

// The child of that name, active or not.
engine::GameObject& Child(const engine::GameObject& parent, const std::string& name) {
    for (const auto& c : parent.children())
        if (c->name() == name) return *c;
    ADD_FAILURE() << parent.name() << " has no " << name;
    return const_cast<engine::GameObject&>(parent);
}

void Click(engine::Engine& engine, float x, float yFromTop) {
    for (const engine::InputEventKind kind : {engine::InputEventKind::PointerMove, engine::InputEventKind::PointerDown,
                                              engine::InputEventKind::PointerUp}) {
        engine::InputEvent e;
        e.kind = kind;
        e.position = {x, 720.0f - yFromTop};
        engine::Servers::Current().input().Push(e);
        engine.Step();
    }
    engine.Step(2);
}

TEST(UnitScreensWindow, RosterAndJournalShowTheCampaignAndTheTabsAnswerTheMouse) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler leaks;  // the X libraries keep a few blocks to the end
#endif
    testing_support::Xvfb x;
    ASSERT_TRUE(x.ok()) << x.error();
    testing_support::TempDir home;
    engine::Engine engine;
    engine::LogCapture log;
    engine.SetDataPath(kData);
    engine::Application::SetDataPath(kData);
    engine::Application::SetPersistentDataPath(home.str());
    RegisterGameTypes();
    std::string error;
    std::unique_ptr<engine::Servers> servers = engine::sdl::OpenWindow({}, error);
    ASSERT_TRUE(servers) << error;
    engine.SetServers(std::move(servers));
    engine.RegisterSceneBuilder("screens", [](engine::Scene&) { engine::InstantiatePrefab("campaign/campaign_manager"); });
    engine::SceneManager::LoadScene("screens");
    engine.Step();
    ASSERT_TRUE(CampaignManager::instance);

    // A campaign after its first mission: every unit deployed, a perk and a wound, the next day
    // awaited.
    CampaignManager::SetActive(true);
    CampaignManager::NewCampaign();
    CampaignState& state = *CampaignManager::GetState();
    for (const auto& u : state.units) CampaignManager::MarkUnitDeployed(u->id);
    QX_UnitSO& platoon = *state.units.front();
    ASSERT_GE(platoon.soldiers.size(), 3u);
    const std::shared_ptr<QX_PerkSO> perk = CampaignManager::GetTraitAssets().back();
    platoon.soldiers[1]->AddTrait(perk, true);
    CampaignManager::AddJournalEntry(3, state.units.front(), nullptr, perk, platoon.soldiers[1], nullptr, nullptr, nullptr);
    platoon.soldiers[2]->AddTrait(CampaignManager::GetSevereWoundStatus(), true);
    platoon.soldiers[0]->nickname = std::string(200, 'N');  // cut to its row
    platoon.points = 70;
    CampaignManager::UnlockGlossaryEntry(*CampaignManager::instance->glossaryAssets.front());
    CampaignManager::AddMessageRecord(0, "Take the bridge at dawn.", "06:00");
    CampaignManager::AddMessageRecord(3, "Alpha 1-1: in position at the ford.", "06:42");
    CampaignManager::instance->awaitingNextDay = true;
    state.selectedUnit = state.units.front();

    engine::GameObject* screens = engine::InstantiatePrefab("campaign/unit_screens");
    ASSERT_TRUE(screens);
    engine.Step(3);
    Save(engine::Servers::Current().display().Screenshot(), "units.png");  // the first tab: the unit list

    Click(engine, 20 + 160 + 75, 27);  // the Roster tab
    auto* roster = engine::GameObject::Find("Unit screens/Roster")->GetComponent<SoldierRosterPanel>();
    ASSERT_TRUE(roster->gameObject().activeInHierarchy()) << "the tab opened the roster";
    engine.Step(60);  // the points bar's animation
    const engine::Texture2D rosterShot = engine::Servers::Current().display().Screenshot();
    Save(rosterShot, "roster.png");
    int rows = 0;
    for (const auto& c : roster->soldierContent->gameObject().children()) rows += !c->destroyPending();
    EXPECT_EQ(rows, static_cast<int>(platoon.soldiers.size()) + 2) << "every soldier and the two section rows";
    EXPECT_EQ(roster->unitNameText->text, platoon.title->GetText());
    EXPECT_TRUE(roster->perkPointsObject->activeInHierarchy());
    // The unit's title in the accent colour at the top left of the panel; the soldier rows' boxes
    // down the right.
    EXPECT_GT(Near(rosterShot, 100, 66, 300, 30, {242, 191, 77, 255}), 50);
    EXPECT_GT(Near(rosterShot, 460, 150, 700, 300, {51, 61, 46, 255}), 20000);

    const int allowance = state.recruitAllowance;
    Click(engine, 1165, 115);  // the section row's Recruit button: a recruit joins, the roster redraws
    rows = 0;
    for (const auto& c : roster->soldierContent->gameObject().children()) rows += !c->destroyPending();
    EXPECT_EQ(rows, static_cast<int>(platoon.soldiers.size()) + 2);
    EXPECT_EQ(platoon.soldiers.size(), 8u);
    EXPECT_EQ(roster->recruitAllowanceText->text, std::to_string(allowance - 1));

    Click(engine, 20 + 2 * 160 + 75, 27);  // the Journal tab
    auto* journal = engine::GameObject::Find("Unit screens/Journal/Rows")->GetComponent<CampaignJournalList>();
    ASSERT_TRUE(journal->gameObject().activeInHierarchy());
    const engine::Texture2D journalShot = engine::Servers::Current().display().Screenshot();
    Save(journalShot, "journal.png");
    rows = 0;
    for (const auto& c : journal->gameObject().children()) rows += !c->destroyPending();
    EXPECT_EQ(rows, static_cast<int>(state.journal.size()));
    for (const CampaignLogEntry& line : state.journal) EXPECT_TRUE(line.isSeen);
    EXPECT_GT(Near(journalShot, 40, 110, 1200, 300, {51, 61, 46, 255}), 20000) << "the rows' boxes";

    Click(engine, 20 + 3 * 160 + 75, 27);  // the Glossary tab
    const auto& people = engine::GameObject::Find("Unit screens/Glossary/People")->children();
    EXPECT_EQ(people.size(), 1u) << "the one unlocked entry";
    engine::GameObject& messageRows = Child(Child(*screens, "Message log"), "Rows");
    Click(engine, 20 + 4 * 160 + 75, 27);  // the Message log tab: the current mission's records
    engine.Step(4);                         // built over four frames
    Save(engine::Servers::Current().display().Screenshot(), "message_log.png");
    EXPECT_EQ(messageRows.children().size(), 2u);
    Click(engine, 20 + 360 + 60, 56 + 84 + 13);  // the radio reports filter off
    engine.Step(4);
    EXPECT_EQ(messageRows.children().size(), 1u);
    EXPECT_FALSE(log.Has(engine::LogLevel::Error)) << "the screens and their rows load without a content error";
}

}  // namespace
}  // namespace game
