// The settings screen prefab as the menu shows it: its controls filled from the settings and the
// display, used with the keyboard alone, and -- in a window under a private X server -- drawn, and
// switching the window to 1024 x 768 and back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "foundation/config_entity.h"
#include "foundation/config_manager.h"
#include "foundation/key_value_store.h"
#include "foundation/language_state.h"
#include "app/register_game_types.h"
#include "frontend/graphics_quality_manager.h"
#include "frontend/news/news_panel.h"
#include "frontend/preset_selector.h"
#include "platform/core/asset.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/quality_settings.h"
#include "platform/core/scene_loader.h"
#include "platform/core/transform.h"
#include "platform/drivers/sdl/sdl_driver.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"
#include "platform/servers/input.h"
#include "platform/servers/screen.h"
#include "platform/servers/servers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xvfb.h"

namespace game {
namespace {

using engine::GameObject;

// The source tree's own data folder, named by a build macro, so the tests read the prefabs,
// entries and texts kept in the repository whatever directory they are started from.
const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";
// A path through the scene: "Canvas" is the object SettingsScreenScene creates, the rest comes
// from the prefab. It ends in a slash so that a row's name can be added to it directly.
const std::string kPanel = "Canvas/Settings screen/Panel/";

// Looks a component up by its path in the scene. It throws instead of returning a null reference,
// so a renamed row ends that one test with the path in its message and the rest of the run goes
// on.
template <class T>
T& At(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    EXPECT_TRUE(go) << path;
    // A missing object and an object without the component both end in the null that is thrown on
    // below; the expectation above tells the first case apart.
    T* c = go ? go->GetComponent<T>() : nullptr;
    if (!c) throw std::runtime_error("no component at " + path);
    return *c;
}

// The tests write to the entry they get here and then expect the screen to show it, so the asset
// store has to hand the same object to both for one name.
std::shared_ptr<ConfigEntity> Entry(const std::string& name) { return engine::Assets().Load<ConfigEntity>("config/" + name); }

// The menu's canvas with the settings screen in it, and the quality manager at the scene's
// root, as the menu scene holds them.
struct SettingsScreenScene {
    // The order matters: data paths and type registration come before the first load, and the
    // language and quality objects stand in the scene before the screen that uses them is
    // instantiated.
    explicit SettingsScreenScene(engine::Engine& engine) {
        engine.SetDataPath(kData);
        engine::Application::SetDataPath(kData);
        RegisterGameTypes();
        GameObject& language = GameObject::Create("Language");
        auto& state = language.AddComponent<LanguageState>();
        state.languageEntry = Entry("language");
        state.importer = engine::Assets().Load<LocalizationImporter>("localisation/importer");
        // The scene's root keeps the quality manager, as the menu's and the pause panel's do.
        auto& quality = GameObject::Create("Menu").AddComponent<GraphicsQualityManager>();
        quality.qualitySetting = Entry("graphics_quality");
        for (const char* level : {"Low", "Medium", "High"}) {
            std::string key = level;
            // Lower-cases the first letter for the asset's name: "Medium" gives 'M' - 'A' + 'a' =
            // 'm' and so texts/settings_quality_medium. It holds for names that begin with an
            // ASCII capital.
            key[0] = static_cast<char>(key[0] - 'A' + 'a');
            quality.qualityNames.push_back({level, engine::Assets().Load<TextObject>("texts/settings_quality_" + key)});
        }
        canvas.AddComponent<engine::ui::Canvas>();
        screen = engine::InstantiatePrefab("frontend/settings_screen", &canvas.transform());
        EXPECT_TRUE(screen);
        // Lets the new objects run their first frames, so that a test finds the controls already
        // filled.
        engine.Step(2);
    }
    // Member initialisers run before the constructor's body, so the canvas exists by the time the
    // body uses it. An engine must already be alive when this struct is made.
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject* screen = nullptr;
};

// One press takes two frames: the key goes down in the first and up in the second, so that two
// presses in a row count as two.
void Key(engine::Engine& engine, engine::KeyCode key) {
    engine::InputServer& input = engine::Servers::Current().input();
    engine::InputEvent e;
    e.key = key;
    e.kind = engine::InputEventKind::KeyDown;
    input.Push(e);
    engine.Step();
    e.kind = engine::InputEventKind::KeyUp;
    input.Push(e);
    engine.Step();
}

// Names the row that has the focus. The controls themselves are all called "Control", so the
// parent is what tells them apart: the focus on Panel/Quality/Control gives "Quality".
std::string Focus() {
    engine::ui::Selectable* s = engine::ui::EventSystem::keyboardFocus();
    return s ? s->transform().parent()->gameObject().name() : "none";
}

// Goes from a first opening with the defaults, through a reopening with other stored values, to
// changes made by hand. The home folder is new and empty, so no earlier profile can alter what is
// shown.
TEST(SettingsScreen, OpensWithEveryControlShowingTheSettingsAndNothingApplied) {
    engine::Engine engine;
    testing_support::TempDir home;
    engine::Application::SetPersistentDataPath(home.str());
    SettingsScreenScene scene(engine);
    ASSERT_TRUE(scene.screen);
    auto& quality = At<engine::ui::Dropdown>(kPanel + "Quality/Control");
    ASSERT_EQ(quality.options.size(), 3u);
    EXPECT_EQ(quality.value(), Entry("graphics_quality")->GetInt());
    // The levels are Low, Medium and High, so this caption stands for the value 1.
    EXPECT_EQ(At<engine::ui::Text>(kPanel + "Quality/Control/Caption").text, "Medium");
    auto& resolution = At<engine::ui::Dropdown>(kPanel + "Resolution/Control");
    EXPECT_EQ(resolution.captionText(), "1280 x 720 @ 60Hz");
    EXPECT_FALSE(At<engine::ui::Toggle>(kPanel + "Full screen/Control").isOn());
    auto& preset = At<engine::ui::Dropdown>(kPanel + "Preset/Control");
    ASSERT_EQ(preset.options.size(), 3u);
    EXPECT_EQ(preset.captionText(), "Guided");
    EXPECT_EQ(At<engine::ui::Text>(kPanel + "Title").text, "Settings");
    EXPECT_FALSE(At<engine::ui::Dropdown>(kPanel + "Language/Control").options.empty());
    EXPECT_FLOAT_EQ(At<engine::ui::Slider>(kPanel + "Music/Control").value(), Entry("volume_music")->GetFloat());

    // The stored preset is Plain, the settings the player's own: opening shows Plain and
    // leaves them alone.
    scene.screen->SetActive(false);
    // The fields are written directly while the screen is closed, so what the controls show
    // afterwards can come only from opening it. The stored preset 1 is "Plain map", and automatic
    // markers on does not agree with it.
    Entry("assist_preset")->currentInt = 1;
    Entry("automatic_markers")->currentBool = true;
    Entry("show_token_palette")->currentBool = false;
    scene.screen->SetActive(true);
    engine.Step();
    EXPECT_EQ(preset.captionText(), "Plain map");
    EXPECT_TRUE(Entry("automatic_markers")->GetBool());
    EXPECT_TRUE(At<engine::ui::Toggle>(kPanel + "Automatic markers/Control").isOn());
    // A setting changed by hand turns the preset into the custom entry; choosing a preset
    // writes its settings and the toggles follow.
    At<engine::ui::Toggle>(kPanel + "Token palette/Control").SetIsOn(true);
    // The caption follows the two settings and not the stored number: markers were already on, the
    // palette now joins them, and the pair matches the guided preset although Plain was stored.
    EXPECT_EQ(preset.captionText(), "Guided") << "both on: the guided preset";
    // Markers off with the palette on fits neither preset.
    At<engine::ui::Toggle>(kPanel + "Automatic markers/Control").SetIsOn(false);
    EXPECT_EQ(preset.captionText(), "Custom");
    // At this point the palette is on, so the checks below see a real change: the preset must
    // write the entry, and the toggle must then follow the entry.
    preset.SetValue(1);
    engine.Step();
    EXPECT_FALSE(Entry("show_token_palette")->GetBool());
    EXPECT_FALSE(At<engine::ui::Toggle>(kPanel + "Token palette/Control").isOn());
}

// Walks the screen in its focus order. The numbers of Tab presses below are the distances between
// rows, so a control added to the prefab or moved in it changes them.
TEST(SettingsScreen, WorksWithTheKeyboardAloneAndEscapeGoesBack) {
    engine::Engine engine;
    testing_support::TempDir home;
    engine::Application::SetPersistentDataPath(home.str());
    SettingsScreenScene scene(engine);
    ASSERT_TRUE(scene.screen);
    Key(engine, engine::KeyCode::DownArrow);
    EXPECT_EQ(Focus(), "Quality") << "the screen's first control";
    // Return on the focused dropdown takes the next option, from Medium (1) to High (2). The
    // engine's level and the stored entry must both arrive there.
    Key(engine, engine::KeyCode::Return);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_EQ(Entry("graphics_quality")->GetInt(), 2);
    Key(engine, engine::KeyCode::Tab);
    EXPECT_EQ(Focus(), "Resolution");
    Key(engine, engine::KeyCode::Tab);
    // The second Tab has reached the full screen toggle, which is off by default, so Space turns
    // it on.
    Key(engine, engine::KeyCode::Space);
    EXPECT_TRUE(engine::Screen::fullScreen());
    // Down the left column and on to the right one.
    for (int i = 0; i < 4; ++i) Key(engine, engine::KeyCode::Tab);
    EXPECT_EQ(Focus(), "Language");
    Key(engine, engine::KeyCode::Tab);
    EXPECT_EQ(Focus(), "Master volume");
    Key(engine, engine::KeyCode::LeftArrow);
    // One press to the left is one step of the slider. The comparison leaves room for float
    // rounding in that step.
    EXPECT_FLOAT_EQ(Entry("volume_master")->GetFloat(), 0.9f);
    for (int i = 0; i < 5; ++i) Key(engine, engine::KeyCode::Tab);
    // Read by the button's own name, since Focus() would give the name of its parent.
    EXPECT_EQ(engine::ui::EventSystem::keyboardFocus()->gameObject().name(), "Back");
    Key(engine, engine::KeyCode::Escape);
    EXPECT_FALSE(scene.screen->activeSelf());
}

// Checks both directions of one binding: the toggle writes the entry, and opening the screen reads
// it back.
TEST(SettingsScreen, TheRouteLinesToggleShowsAndWritesTheEveryUnitSetting) {
    engine::Engine engine;
    testing_support::TempDir home;
    engine::Application::SetPersistentDataPath(home.str());
    SettingsScreenScene scene(engine);
    ASSERT_TRUE(scene.screen);
    auto& toggle = At<engine::ui::Toggle>(kPanel + "Route lines/Control");
    EXPECT_EQ(At<engine::ui::Text>(kPanel + "Route lines/Label").text, "Every unit's route");
    EXPECT_TRUE(toggle.isOn()) << "every unit's route by default";
    toggle.SetIsOn(false);
    EXPECT_FALSE(Entry("route_lines_all")->GetBool()) << "only the selected unit's route";
    scene.screen->SetActive(false);
    // Set behind the closed screen's back while the toggle still stands at off, so the toggle must
    // read the entry again when the screen opens.
    Entry("route_lines_all")->currentBool = true;
    scene.screen->SetActive(true);
    engine.Step();
    EXPECT_TRUE(toggle.isOn()) << "opening shows the entry again";
}

// Follows the address through the field, the store's memory and the store's file. The field takes
// an http or https address with a host, or nothing; a refused text shows the hint and leaves the
// stored value alone.
TEST(SettingsScreen, TheNewsAddressEntryKeepsAWebAddressOrNoneAndRefusesAnythingElse) {
    engine::Engine engine;
    testing_support::TempDir home;
    engine::Application::SetPersistentDataPath(home.str());
    // The store is static and may still hold values from an earlier test. Dropping them after the
    // home folder is set makes this test start from that folder.
    KeyValueStore::Unload();
    const std::string kept = "https://news.example/list.json";
    KeyValueStore::SetString(NewsPanel::kListUrlKey, kept);
    SettingsScreenScene scene(engine);
    ASSERT_TRUE(scene.screen);
    auto& field = At<engine::ui::InputField>(kPanel + "News address/Control");
    // The hint starts hidden, so it is reached through the parent of the field and not by its path
    // from the root.
    engine::Transform* hintAt = field.transform().parent()->Find("Hint");
    ASSERT_TRUE(hintAt) << "the hint, hidden";
    GameObject* hint = &hintAt->gameObject();
    EXPECT_EQ(At<engine::ui::Text>(kPanel + "News address/Label").text, "News address");
    EXPECT_EQ(At<engine::ui::Text>(kPanel + "News address/Control/Text").text, kept) << "opening shows the stored address";
    EXPECT_FALSE(hint->activeSelf());

    // Typed and ended with Return, as the player does; the value in the store file, as the next
    // start reads it.
    const auto type = [&](const std::string& text) {
        field.ActivateInputField();
        field.SetText(text);
        Key(engine, engine::KeyCode::Return);
    };
    // Unloading first forces the read to come from the file, so an address that was set but not
    // saved is not counted. "(none)" tells a removed key from a stored empty text.
    const auto stored = [] {
        KeyValueStore::Unload();
        return KeyValueStore::HasKey(NewsPanel::kListUrlKey) ? KeyValueStore::GetString(NewsPanel::kListUrlKey) : "(none)";
    };
    // A capital scheme, a port and a query are all accepted, and the letters keep their case; only
    // the blanks at both ends go.
    type("  HTTP://news.example:8080/n.json?v=2 ");
    EXPECT_EQ(stored(), "HTTP://news.example:8080/n.json?v=2") << "the blanks around it are dropped";
    EXPECT_EQ(field.text(), "HTTP://news.example:8080/n.json?v=2");
    // Puts a known address back, so that the loop can see each refused text leave it unchanged.
    type(kept);
    // Each text fails in its own way: a scheme that is not a web one, no host after the slashes,
    // no slashes, an empty host before a path, a blank inside, and no scheme.
    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "ftp://news.example/list.json", "https://",
                                "http:news.example", "https:///list.json", "https://news.example/a list.json", "news.example"}) {
        type(refused);
        EXPECT_TRUE(hint->activeSelf()) << refused;
        EXPECT_EQ(stored(), kept) << refused;
    }
    // An empty field is a valid answer: it hides the hint and removes the key.
    type("");
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(stored(), "(none)") << "empty: no address, the built-in list";

    // A refused edit is dropped when the screen closes; an address set while the screen is open
    // is not overwritten by the one it showed, and opening again shows it, the hint gone.
    type("javascript:void(0)");
    scene.screen->SetActive(false);
    EXPECT_EQ(stored(), "(none)");
    scene.screen->SetActive(true);
    engine.Step();
    KeyValueStore::SetString(NewsPanel::kListUrlKey, kept);
    // The address must reach the file here, because stored() unloads the store's memory before it
    // reads.
    ASSERT_TRUE(KeyValueStore::Save(KeyValueStore::kDefaultStoreName));
    // The field opened empty and was not edited, so closing must not write that emptiness over the
    // new address.
    scene.screen->SetActive(false);
    EXPECT_EQ(stored(), kept);
    scene.screen->SetActive(true);
    engine.Step();
    EXPECT_EQ(field.text(), kept);
    EXPECT_FALSE(hint->activeSelf());
    // Closing the screen (Escape) in the middle of an edit keeps what was typed.
    field.ActivateInputField();
    field.SetText("https://other.example/news.json");
    // No Return has been pressed, so this one key must both end the edit with its text kept and
    // close the screen.
    Key(engine, engine::KeyCode::Escape);
    EXPECT_FALSE(scene.screen->activeSelf());
    EXPECT_EQ(stored(), "https://other.example/news.json");
    // Keeps later tests from reading values that belong to the temporary folder about to be
    // removed.
    KeyValueStore::Unload();
}

// Each configuration entry the screen writes, flipped from its default.
void Flip(ConfigEntity& e) {
    switch (e.valueType) {
        case ConfigValueType::Bool: e.SetBool(!e.defaultBool); break;
        // Half the default plus 0.1 stays between 0 and 1 for any default in that range: 1 gives
        // 0.6 and 0 gives 0.1. A default of 0.2 is the one value that maps to itself and would not
        // count as a change.
        case ConfigValueType::Float: e.SetFloat(e.defaultFloat * 0.5f + 0.1f); break;
        case ConfigValueType::Int: e.SetInt(e.defaultInt + 1); break;
    }
}
// Tells whether an entry holds what Flip wrote, worked out again from its default. The floats are
// compared exactly, so the profile must bring back the very same value and not a rounded one.
bool Flipped(const ConfigEntity& e) {
    switch (e.valueType) {
        case ConfigValueType::Bool: return e.currentBool != e.defaultBool;
        case ConfigValueType::Float: return e.currentFloat == e.defaultFloat * 0.5f + 0.1f;
        case ConfigValueType::Int: return e.currentInt == e.defaultInt + 1;
    }
    return false;
}

// Plays two runs of the game over one home folder: the first changes each entry, the second counts
// those that came back changed. The names are read out of the prefab's text, so a control added
// there is covered without touching this test.
TEST(SettingsScreen, WhatTheScreenSetsIsKeptWithTheProfileForTheNextRun) {
    const std::string prefab = engine::FileSystem::ReadAllText(kData + "/prefabs/frontend/settings_screen.json").value();
    std::set<std::string> keys;
    // Captures the name inside a quoted path: "config/route_lines_all" gives route_lines_all.
    // Capitals and digits do not match, and the set folds repeated names into one.
    const std::regex entry("\"config/([a-z_]+)\"");
    for (auto it = std::sregex_iterator(prefab.begin(), prefab.end(), entry); it != std::sregex_iterator(); ++it)
        keys.insert((*it)[1]);
    // Without this lower bound a pattern that no longer matched the prefab would leave almost
    // nothing to compare, and the test would still pass.
    ASSERT_GE(keys.size(), 8u);
    // Written through the quality manager and the language state rather than by the screen's own
    // bindings.
    keys.insert({"graphics_quality", "language"});
    testing_support::TempDir home;
    // Builds a whole engine and takes it down again at the end of the call, so what the second run
    // finds must have travelled through files in the home folder.
    const auto run = [&](bool change) {
        engine::Engine engine;
        engine::Application::SetPersistentDataPath(home.str());
        engine::Application::SetTemporaryCachePath(std::string(CALLSIGN_TEST_CACHE) + "/callsign");
        ConfigManager::SetProfilePath("");
        engine.SetDataPath(kData);
        engine::Application::SetDataPath(kData);
        RegisterGameTypes();
        // The boot scene is loaded here in place of SettingsScreenScene, because the stored values
        // have to come back through the game's own start.
        EXPECT_TRUE(engine::SceneManager::LoadScene("boot"));
        engine.Step(3);
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        GameObject* screen = engine::InstantiatePrefab("frontend/settings_screen", &canvas.transform());
        EXPECT_TRUE(screen);
        engine.Step();
        std::set<std::string> kept;
        for (const std::string& key : keys) {
            ConfigEntity& e = *Entry(key);
            // The first run writes and returns an empty set; the second only looks, and returns
            // the names that kept their flipped value.
            if (change) Flip(e);
            else if (Flipped(e)) kept.insert(key);
        }
        // Closing the screen saves the profile (the window may be closed without Quit).
        if (screen) screen->SetActive(false);
        engine.SendApplicationQuit();
        return kept;
    };
    run(true);
    // Comparing whole sets makes a failure print which names were lost.
    EXPECT_EQ(run(false), keys);
    // The application's paths are static and outlive both engines; without the reset later tests
    // would use the removed home folder.
    engine::Application::ResetToDefaults();
}

// The window tests: SDL and the X libraries keep a few blocks to the end of the process.
struct SdlLeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
    // LeakSanitizer ignores what this thread allocates while this object lives.
    __lsan::ScopedDisabler disabler;
#endif
};

TEST(SettingsScreenWindow, IsDrawnAndSwitchesTheWindowTo1024x768AndBack) {
    // Declared first and so destroyed last, which keeps it in force while the server, the engine
    // and the window come and go.
    SdlLeaksIgnored leaks;
    // The virtual screen is larger than both window sizes used below, so both fit on it.
    testing_support::Xvfb x(1920, 1080);
    ASSERT_TRUE(x.ok()) << x.error();
    engine::Engine engine;
    testing_support::TempDir home;
    engine::Application::SetPersistentDataPath(home.str());
    std::string error;
    engine::sdl::WindowConfig config;
    config.audio = false;
    std::unique_ptr<engine::Servers> servers = engine::sdl::OpenWindow(config, error);
    ASSERT_TRUE(servers) << error;
    // The window's servers go in before the scene is built, so the screen fills its resolution
    // list from this display and not from the engine's default one.
    engine.SetServers(std::move(servers));
    SettingsScreenScene scene(engine);
    ASSERT_TRUE(scene.screen);
    // A window's change of size is carried out by the X server in its own time, so the frames are
    // spread over at least a tenth of a second instead of being stepped at once.
    const auto settle = [&] {
        for (int i = 0; i < 10; ++i) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    settle();
    // With this variable set the pictures go to that folder and remain for a look by eye;
    // otherwise they vanish with the temporary home.
    const char* keep = std::getenv("CALLSIGN_SETTINGS_SHOTS");
    const std::string folder = keep ? keep : home.str();
    // Returns the picture as well as writing it, since its width and height show what size was
    // really drawn.
    auto shoot = [&](const std::string& name) {
        engine::Texture2D shot = engine::Servers::Current().display().Screenshot();
        EXPECT_TRUE(engine::FileSystem::WriteAllBytes(folder + "/" + name, shot.EncodeToPNG()));
        return shot;
    };

    // The list holds the display's modes and the window sizes that fit it.
    auto& resolution = At<engine::ui::Dropdown>(kPanel + "Resolution/Control");
    // Indexes into the engine's list of modes, -1 while a size has not been found. They are passed
    // to the dropdown as option numbers, so the dropdown must list the modes in the same order.
    int at1024 = -1, at1280 = -1;
    const auto modes = engine::Screen::resolutions();
    for (std::size_t i = 0; i < modes.size(); ++i) {
        if (modes[i].width == 1024 && modes[i].height == 768) at1024 = static_cast<int>(i);
        if (modes[i].width == 1280 && modes[i].height == 720) at1280 = static_cast<int>(i);
    }
    ASSERT_GE(at1024, 0);
    ASSERT_GE(at1280, 0);
    EXPECT_EQ(resolution.value(), at1280);

    // Keyboard focus on the quality dropdown: framed in yellow.
    Key(engine, engine::KeyCode::DownArrow);
    settle();
    const engine::Texture2D first = shoot("settings_1280x720.png");
    ASSERT_EQ(first.width(), 1280);
    ASSERT_EQ(first.height(), 720);

    resolution.SetValue(at1024);
    settle();
    const engine::Texture2D small = shoot("settings_1024x768.png");
    EXPECT_EQ(small.width(), 1024);
    EXPECT_EQ(small.height(), 768);
    EXPECT_EQ(resolution.captionText(), modes[static_cast<std::size_t>(at1024)].ToString());

    // Going back shows that the first switch did not leave the list or the window stuck at the
    // smaller size.
    resolution.SetValue(at1280);
    settle();
    const engine::Texture2D back = shoot("settings_back_1280x720.png");
    EXPECT_EQ(back.width(), 1280);
    EXPECT_EQ(back.height(), 720);
}

}  // namespace
}  // namespace game
