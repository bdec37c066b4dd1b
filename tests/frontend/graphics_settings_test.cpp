// The settings screen's graphics and display controls: the quality level with its events and
// names, the resolution list over the headless display's modes, and the HUD button gate.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/config_entity.h"
#include "foundation/game_state_flags.h"
#include "foundation/text_object.h"
#include "frontend/button_interactable_gate.h"
#include "frontend/graphics_quality_manager.h"
#include "frontend/quality_dropdown.h"
#include "frontend/rendering_path_switch.h"
#include "frontend/resolution_settings.h"
#include "mission/mission_manager.h"
#include "mission/mission_stats.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/quality_settings.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/servers/screen.h"
#include "platform/servers/servers.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/toggle.h"

namespace game {
namespace {

using engine::GameObject;

// An integer setting built in memory with persistOnChange off; the value goes straight into
// currentInt, which is what GetInt is expected to give back.
std::shared_ptr<ConfigEntity> IntEntry(int value) {
    auto e = std::make_shared<ConfigEntity>();
    e->key = "quality";
    e->valueType = ConfigValueType::Int;
    e->currentInt = value;
    e->persistOnChange = false;
    return e;
}

std::shared_ptr<TextObject> Words(const char* text) {
    auto t = std::make_shared<TextObject>();
    t->texts = {text};
    return t;
}

// The cast is unchecked, so it holds only while the current display is a HeadlessDisplayServer or
// derives from it, as the displays defined in the tests below do. Call it afresh after SetServers
// rather than keeping the reference, since it belongs to the servers that were current at the time
// of the call.
engine::HeadlessDisplayServer& Display() {
    return static_cast<engine::HeadlessDisplayServer&>(engine::Servers::Current().display());
}

struct Quality : ::testing::Test {
    engine::Engine engine;
    int low = 0;
    int high = 0;
    // The listeners are attached before the first engine step, so an event raised when the manager
    // starts is counted too: a saved level of 2 leaves high at 1 after one step. They capture the
    // fixture, whose counters they raise.
    GraphicsQualityManager& AddManager(int saved) {
        auto& m = GameObject::Create("Quality").AddComponent<GraphicsQualityManager>();
        m.qualitySetting = IntEntry(saved);
        m.onLowQuality.AddListener([this] { ++low; });
        m.onHighQuality.AddListener([this] { ++high; });
        return m;
    }
};

TEST_F(Quality, EachLevelIsClampedStoredAndRaisesItsEventAndTheRendererTakesIt) {
    GraphicsQualityManager& manager = AddManager(1);
    engine.Step();
    struct Case {
        int level;
        int engineLevel;
        int lowEvents;
        int highEvents;
    };
    // Levels are clamped to 0..2, so -1 ends as 0 and 3 ends as 2. Level 0 raises the low event,
    // while 1 and 2 raise the high one; the clamped level decides, which is why -1 counts as low.
    const Case cases[] = {{-1, 0, 1, 0}, {0, 0, 1, 0}, {1, 1, 0, 1}, {3, 2, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The start of the manager and the case before have already raised events, so both
        // counters go back to 0 to hold this case's events alone.
        low = high = 0;
        GraphicsQualityManager::SetQuality(c.level);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.engineLevel);
        EXPECT_EQ(Display().qualityLevel(), c.engineLevel);
        EXPECT_EQ(manager.qualitySetting->GetInt(), c.engineLevel);
        EXPECT_EQ(low, c.lowEvents);
        EXPECT_EQ(high, c.highEvents);
    }
}

// SetQuality, ApplySaved and GetQualityNames are static and have to work in a scene with no
// manager: the engine level is still set, and the names fall back to the engine's own list.
TEST_F(Quality, WithoutAnInstanceTheEngineLevelStillChangesAndNothingElse) {
    GraphicsQualityManager::SetQuality(0);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Display().qualityLevel(), 0);
    GraphicsQualityManager::ApplySaved();  // nothing to apply
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(GraphicsQualityManager::GetQualityNames(), engine::QualitySettings::names());

    // A manager without a setting stores nothing and raises nothing.
    auto& m = GameObject::Create("Quality").AddComponent<GraphicsQualityManager>();
    m.onHighQuality.AddListener([this] { ++high; });
    engine.Step();
    GraphicsQualityManager::SetQuality(2);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(high, 0);
}

TEST_F(Quality, TheSavedLevelIsAppliedAtStartAndAgainByARenderingPathSwitch) {
    GraphicsQualityManager& manager = AddManager(2);
    engine.Step();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(high, 1);
    // Only the stored value changes here. The engine level follows in the next step, when the
    // newly added path switch has the saved level applied again: it drops from 2 to 0 and the low
    // event is raised once.
    manager.qualitySetting->currentInt = 0;
    auto& cam = GameObject::Create("Camera").AddComponent<engine::Camera>();
    auto& path = GameObject::Create("Paths").AddComponent<RenderingPathSwitch>();
    path.cameras = {&cam};
    engine.Step();
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(low, 1);
    path.UseForwardPath();
    EXPECT_EQ(cam.renderingPath, 1);
    path.UsePlayerSettingsPath();
    EXPECT_EQ(cam.renderingPath, -1);
}

TEST_F(Quality, NamesAreTranslatedByTheFirstPairOfTheirEngineNameAndTheDropdownAppliesAChoice) {
    GraphicsQualityManager& manager = AddManager(1);
    // The key must equal the engine's name exactly and the first such pair wins: "High" becomes
    // "Wysoka", the second pair is passed over, and "high" differs in case. "Low" and "Medium"
    // have no pair and keep the engine's names.
    manager.qualityNames = {{"High", Words("Wysoka")}, {"High", Words("second")}, {"high", Words("case")}};
    GameObject& go = GameObject::Create("Dropdown");
    auto& dropdown = go.AddComponent<engine::ui::Dropdown>();
    auto& quality = go.AddComponent<QualityDropdown>();
    int changed = 0;
    quality.onChanged.AddListener([&] { ++changed; });
    engine.Step();
    high = 0;
    ASSERT_EQ(dropdown.options.size(), 3u);
    EXPECT_EQ(dropdown.options[0].text, "Low");
    EXPECT_EQ(dropdown.options[2].text, "Wysoka");
    // The current level is shown, not applied again.
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_EQ(dropdown.captionText(), "Medium");
    EXPECT_EQ(high, 0);
    EXPECT_EQ(changed, 0);
    // Unlike the first fill, this counts as a choice: index 0 is taken as the level, reaches the
    // engine and the manager's setting, and raises the low event and the dropdown's onChanged once
    // each.
    dropdown.SetValue(0);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(manager.qualitySetting->GetInt(), 0);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(changed, 1);
}

// Members are initialised in the order they stand, so the engine must stay first: the initialisers
// after it already create objects. The settings pointer is null until Open is called, and a test
// that wants a certain window size or mode sets it on the display before that.
struct Resolutions : ::testing::Test {
    engine::Engine engine;
    GameObject& go = GameObject::Create("Resolution");
    engine::ui::Dropdown& dropdown = go.AddComponent<engine::ui::Dropdown>();
    engine::ui::Toggle& toggle = GameObject::Create("Full screen").AddComponent<engine::ui::Toggle>();
    ResolutionSettings* settings = nullptr;
    int changed = 0;
    void Open() {
        // As a scene does: the toggle is set before the component wakes.
        go.SetActive(false);
        settings = &go.AddComponent<ResolutionSettings>();
        settings->fullScreenToggle = &toggle;
        go.SetActive(true);
        // Attached after the component has woken but before the step, so a change reported during
        // the first step would be counted; the tests expect none.
        settings->onChanged.AddListener([this] { ++changed; });
        engine.Step();
    }
    // Gives the place of the first mode of that size, or -1 when the display lists none. The tests
    // use it as a dropdown index, which requires the options to stand in the same order as the
    // modes.
    static int IndexOf(int w, int h) {
        const auto modes = engine::Screen::resolutions();
        for (std::size_t i = 0; i < modes.size(); ++i) {
            if (modes[i].width == w && modes[i].height == h) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(Resolutions, TheListShowsTheCurrentSizeWithoutApplyingItAndAChoiceKeepsFullScreen) {
    Display().SetWindowSize({1024, 768});
    Display().SetFullScreen(true);
    // Set against the display on purpose: full screen is on and the toggle off, so the later check
    // can pass only if opening brings the toggle into line.
    toggle.SetIsOnWithoutNotify(false);
    Open();
    ASSERT_EQ(dropdown.options.size(), std::size(engine::HeadlessDisplayServer::kModes));
    EXPECT_EQ(dropdown.options[0].text, "800 x 600 @ 60Hz");
    EXPECT_EQ(dropdown.value(), IndexOf(1024, 768));
    EXPECT_EQ(dropdown.captionText(), "1024 x 768 @ 60Hz");
    EXPECT_TRUE(toggle.isOn()) << "the toggle mirrors the display";
    EXPECT_EQ(changed, 0);

    engine::LogCapture log;
    dropdown.SetValue(IndexOf(1280, 720));
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 720);
    EXPECT_TRUE(engine::Screen::fullScreen());
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, {"1280 x 720"}));

    // SetIsOn, unlike the quiet setter used above, notifies its listeners, and that is how the
    // display leaves full screen. The changed count stays at 1 because only a choice of resolution
    // raises it.
    toggle.SetIsOn(false);
    EXPECT_FALSE(engine::Screen::fullScreen());
    EXPECT_EQ(engine::Screen::width(), 1280) << "toggling keeps the size";
    EXPECT_EQ(changed, 1);
}

TEST_F(Resolutions, ASizeNotListedShowsTheFirstModeAndTheLastOfTwoRefreshRatesWins) {
    // No listed mode has this size, so the dropdown falls back to index 0 while the window stays
    // 640 wide.
    Display().SetWindowSize({640, 480});
    Open();
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(engine::Screen::width(), 640) << "shown, not applied";

    // Two refresh rates of the window's size: a display that lists them.
    struct TwoRates : engine::HeadlessDisplayServer {
        using HeadlessDisplayServer::HeadlessDisplayServer;
        // The window's size stands at index 1 with 50 Hz and at index 2 with 60 Hz, so showing the
        // later match gives 2.
        std::vector<engine::Resolution> resolutions() const override {
            return {{800, 600, 60}, {1280, 720, 50}, {1280, 720, 60}, {1920, 1080, 60}};
        }
    };
    engine.SetServers(std::make_unique<engine::Servers>(
        std::make_unique<TwoRates>(engine::Vector2Int{1280, 720}), std::make_unique<engine::HeadlessCanvasServer>(),
        std::make_unique<engine::HeadlessInputServer>(), std::make_unique<engine::HeadlessAudioServer>()));
    // The list was filled from the former display when the component opened, so it has to be
    // filled again by hand after the swap.
    settings->Populate();
    EXPECT_EQ(dropdown.value(), 2);
}

TEST_F(Resolutions, AChoiceTheDisplayNoLongerListsIsAWarningAndChangesNothing) {
    Display().SetWindowSize({1280, 720});
    Open();
    // With a single option the last index would be 0, and the choice made below could be the one
    // already shown.
    ASSERT_GT(dropdown.options.size(), 1u);
    // The window went to a display with a single mode while the list was shown.
    struct OneMode : engine::HeadlessDisplayServer {
        using HeadlessDisplayServer::HeadlessDisplayServer;
        std::vector<engine::Resolution> resolutions() const override { return {{1280, 720, 60}}; }
    };
    engine.SetServers(std::make_unique<engine::Servers>(
        std::make_unique<OneMode>(engine::Vector2Int{1280, 720}), std::make_unique<engine::HeadlessCanvasServer>(),
        std::make_unique<engine::HeadlessInputServer>(), std::make_unique<engine::HeadlessAudioServer>()));
    engine::LogCapture log;
    // Nothing has filled the dropdown again, so its last option still names a mode of the former
    // display. The choice is looked up among the current modes, is not found, and leaves both the
    // size and the changed count as they were.
    dropdown.SetValue(static_cast<int>(dropdown.options.size()) - 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"not among the display's modes"}));
    EXPECT_EQ(Display().size(), (engine::Vector2Int{1280, 720}));
    EXPECT_EQ(changed, 0);
}

// The call is static and Open is never used, so it must work without a settings component: 1920 x
// 1080 becomes 1280 x 720 and the full screen state is carried over.
TEST_F(Resolutions, TheDefaultResolutionKeepsFullScreen) {
    Display().SetWindowSize({1920, 1080});
    Display().SetFullScreen(true);
    ResolutionSettings::SetDefaultResolution();
    EXPECT_EQ(Display().size(), (engine::Vector2Int{1280, 720}));
    EXPECT_TRUE(Display().fullScreen());
}

// The empty Start keeps the base class's own start from running; the test needs only the mission's
// settings.
struct LockingMission : MissionManager {
    void Start() override {}
};

TEST(ButtonGate, TheButtonIsOfferedOnlyWhileNoDialogueIsOpenAndTheMissionDoesNotLockIt) {
    engine::Engine engine;
    auto& button = GameObject::Create("Button").AddComponent<engine::ui::Button>();
    auto& gate = GameObject::Create("Gate").AddComponent<ButtonInteractableGate>();
    gate.button = &button;
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    engine.Step();
    EXPECT_TRUE(button.interactable);

    // Flag 8 plays the part of the open dialogue. The gate looks at it during the engine step, so
    // the button follows a change only after stepping.
    GameStateFlags::SetFlag8(true);
    engine.Step();
    EXPECT_FALSE(button.interactable);
    // A press on a button that is not interactable must not reach its listeners, so the count
    // stays 0.
    button.Press();
    EXPECT_EQ(clicks, 0);
    GameStateFlags::SetFlag8(false);
    engine.Step();
    EXPECT_TRUE(button.interactable) << "the first frame after the dialogue closes";

    // So far the scene had no mission, and the gate left the button usable. Flag 8 is off again by
    // now, so the lock alone accounts for the button being closed.
    auto& mission = GameObject::Create("Mission").AddComponent<LockingMission>();
    mission.missionStats = std::make_shared<MissionStats>();
    mission.missionStats->hudButtonLocked = true;
    MissionManager::instance = &mission;
    engine.Step();
    EXPECT_FALSE(button.interactable);
    mission.missionStats->hudButtonLocked = false;
    engine.Step();
    EXPECT_TRUE(button.interactable);
}

}  // namespace
}  // namespace game
