/*
 * Drives the key bindings with simulated key events and checks what they fire, how a key is
 * rebound and stored, and how the lookup tables are built. Events pass through the input server;
 * one engine step then lets the manager poll its bindings and axis triggers, and listeners note
 * each reaction in order. The speed and save bindings come from the shared fixture and keep their
 * state within a test, so steps that follow each other release keys and reset flags in between.
 * The label that blinks during a rebind is timed on its own.
 */
#include <gtest/gtest.h>

#include "foundation/axis_event_trigger.h"
#include "foundation/game_state_flags.h"
#include "foundation/key_binding_manager.h"
#include "foundation/key_binding_row.h"
#include "foundation/save_files.h"
#include "platform/io/object_serializer.h"
#include "platform/servers/servers.h"
#include "tests/foundation/save_fixture.h"

namespace game {
namespace {

using engine::InputEvent;
using engine::InputEventKind;
using engine::KeyCode;
using engine::LogLevel;

class KeyBindingsTest : public testing::SaveFixture {
protected:
    KeyBindingsTest() {
        manager = &Bindings();
        GameFlow::currentProfile = SaveFiles::NewProfile("Ann", false);
        // The lambdas keep raw pointers to the bindings, which stay valid because the fixture
        // holds both for the whole test.
        for (auto* b : {speed.get(), save.get()}) {
            b->pressed.AddListener([this, b] { events.push_back(b->keyName + " pressed"); });
            b->released.AddListener([this, b] { events.push_back(b->keyName + " released"); });
        }
        manager->anyKeyPressed.AddListener([this] { events.push_back("any"); });
        manager->bindingChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        log.Clear();
    }

    // One frame with these key events.
    void Frame(std::vector<std::pair<KeyCode, bool>> keys) {
        // The events are queued before the single step, so they all fall into the same frame. An
        // empty list is still a frame, in which keys pressed earlier stay held.
        for (const auto& [key, down] : keys) {
            InputEvent e;
            e.kind = down ? InputEventKind::KeyDown : InputEventKind::KeyUp;
            e.key = key;
            engine().servers().input().Push(e);
        }
        engine().Step();
    }

    KeyBindingManager* manager = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> changes;
};

TEST_F(KeyBindingsTest, TheFrameTicksEachBindingOnceUnlessTheGameHoldsIt) {
    struct Case {
        const char* name;
        std::vector<std::pair<KeyCode, bool>> keys;
        int flag;  // a state flag set for the frame: 1 held by an overlay, 9 loading, 12 polling off
        bool worksWhileHeld;
        std::vector<std::string> events;
    };
    // Space and S are the two keys of speed, and pressing both still gives one press. Flag 1
    // silences a binding unless it works while held, flag 12 silences the bindings but not
    // anyKeyPressed, and flag 9 silences both.
    const std::vector<Case> cases = {
        {"primary", {{KeyCode::Space, true}}, -1, false, {"speed pressed", "any"}},
        {"both keys in one frame", {{KeyCode::Space, true}, {KeyCode::S, true}}, -1, false, {"speed pressed", "any"}},
        {"down and up in one frame", {{KeyCode::F5, true}, {KeyCode::F5, false}}, -1, false,
         {"save pressed", "save released", "any"}},
        {"another key", {{KeyCode::Q, true}}, -1, false, {"any"}},
        {"held by an overlay", {{KeyCode::Space, true}}, 1, false, {"any"}},
        {"held, but the binding works while held", {{KeyCode::Space, true}}, 1, true, {"speed pressed", "any"}},
        {"a scene loading", {{KeyCode::Space, true}}, 9, false, {}},
        {"polling suspended", {{KeyCode::Space, true}}, 12, false, {"any"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameStateFlags::ResetAll();
        if (c.flag == 1) GameStateFlags::SetFlag1(true);
        if (c.flag == 9) GameStateFlags::SetFlag9(true);
        if (c.flag == 12) GameStateFlags::SetFlag12(true);
        speed->worksWhileHeld = c.worksWhileHeld;
        events.clear();
        Frame(c.keys);
        EXPECT_EQ(events, c.events);
        GameStateFlags::ResetAll();
        // Release what is still held, so the next case starts with no key down.
        std::vector<std::pair<KeyCode, bool>> up;
        // Keys that went down are released in a frame of their own, after the flags are reset.
        // What that frame fires does not matter, as the next case clears the events first.
        for (const auto& [key, down] : c.keys)
            if (down) up.emplace_back(key, false);
        Frame(up);
    }
}

TEST_F(KeyBindingsTest, EscapeNeverBindsAndFBindsRefreshesSavesAndAnnounces) {
    auto& rowObject = engine::GameObject::Create("Row");
    rowObject.SetActive(false);  // it wakes with its labels in place
    auto& row = rowObject.AddComponent<KeyBindingRow>();
    auto makeLabel = [](const char* name) {
        auto& go = engine::GameObject::Create(name);
        auto& text = go.AddComponent<engine::ui::Text>();
        text.color = engine::Color{0.2f, 0.3f, 0.4f, 1.0f};
        go.AddComponent<AlphaBlink>().blinking = false;
        return &text;
    };
    row.primaryLabel = makeLabel("primary");
    row.alternateLabel = makeLabel("alternate");
    row.gameObject().SetActive(true);
    // The link goes both ways: the row needs the binding to start a rebind, and the binding needs
    // the row to show the new key and stop the blinking.
    row.Bind(speed);
    speed->SetRow(&row);
    AlphaBlink* blink = row.primaryLabel->gameObject().GetComponent<AlphaBlink>();
    EXPECT_EQ(row.primaryLabel->text, "space");

    row.StartRebindPrimary();
    EXPECT_EQ(row.primaryLabel->text, KeyBindingRow::kRebindPrompt);
    EXPECT_TRUE(blink->blinking);
    // Escape is ignored while a rebind waits: the key stays Space, no change is announced, and the
    // next key can still be taken.
    Frame({{KeyCode::Escape, true}});
    EXPECT_TRUE(speed->rebindingPrimary) << "Escape leaves the binding waiting";
    EXPECT_TRUE(blink->blinking);
    EXPECT_EQ(speed->primary, KeyCode::Space);
    EXPECT_TRUE(changes.empty());
    Frame({{KeyCode::Escape, false}});

    Frame({{KeyCode::F, true}});
    EXPECT_FALSE(speed->rebindingPrimary);
    EXPECT_EQ(speed->primary, KeyCode::F);
    EXPECT_EQ(row.primaryLabel->text, "f");
    EXPECT_FALSE(blink->blinking);
    EXPECT_EQ(row.primaryLabel->color.r, 0.2f) << "back in the normal colour";
    EXPECT_EQ(changes, std::vector<std::string>{"speed|f"});
    // The two entries come from pressing Escape and F. A key taken for a rebind still counts as a
    // key press but fires no binding.
    EXPECT_EQ(events, (std::vector<std::string>{"any", "any"})) << "a rebinding press presses nothing";
    // Read from the profile file, so the new key was written at once without a separate save.
    const auto stored = engine::ObjectSerializer::Read<ProfileData>(ConfigManager::GetProfilePath());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->savedKeyBindings.primaryKeys.at("speed"), "f");
    Frame({{KeyCode::F, false}});

    // With both waiting, the first key goes to the primary only.
    speed->BeginRebindPrimary();
    speed->BeginRebindAlternate();
    // G is queued first, yet B is taken, because the choice goes by key code and not by arrival.
    // The alternate stays S and keeps waiting for a later key.
    Frame({{KeyCode::G, true}, {KeyCode::B, true}});
    EXPECT_EQ(speed->primary, KeyCode::B) << "the lowest code of the frame";
    EXPECT_EQ(speed->alternate, KeyCode::S);
    EXPECT_TRUE(speed->rebindingAlternate);
}

TEST_F(KeyBindingsTest, ARebindLastsOverAProfileReload) {
    speed->SetPrimaryKey(KeyCode::F);
    // Writing the field directly skips the saving that SetPrimaryKey does, so the profile still
    // holds F and the reload has something to bring back.
    speed->primary = KeyCode::Space;  // as the binding starts in a new run
    GameFlow::ReloadProfile();
    EXPECT_EQ(speed->primary, KeyCode::F);
    EXPECT_EQ(KeyBindingManager::primaryKeys->at("speed"), KeyCode::F);

    // Unknown key names and bindings are skipped with a warning; the rest is taken.
    log.Clear();
    SavedKeyBindings odd;
    // The first entry names no known key and the last no known binding, which gives the two
    // warnings. The middle one is applied, so save moves to F6, while speed keeps F but is left
    // out of the table.
    odd.primaryKeys = {{"speed", "no such key"}, {"save", "f6"}, {"gone", "a"}};
    KeyBindingManager::ApplySaved(odd);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_EQ(speed->primary, KeyCode::F);
    EXPECT_EQ(save->primary, KeyCode::F6);
    EXPECT_EQ(KeyBindingManager::primaryKeys->count("speed"), 0u);
}

TEST_F(KeyBindingsTest, TablesComeFromTheBindingsAndASecondNameKeepsTheFirst) {
    EXPECT_TRUE(KeyBindingManager::primaryKeys->empty()) << "nothing before the first rebuild";
    EXPECT_TRUE(KeyBindingManager::BuildSaved().primaryKeys.empty());
    auto twin = Binding("speed", KeyCode::T, KeyCode::None);
    // The twin is made by the test, so its current keys have to be filled from its defaults before
    // the tables are built.
    twin->ApplyDefaultsIfUnset();
    KeyBindingManager::allBindings = std::vector<std::shared_ptr<KeyController>>{speed, twin, save};
    // This call builds the table from allBindings. The second "speed" is logged and skipped, so
    // Space stays and T does not replace it, and save is still added after it.
    const auto& primary = KeyBindingManager::GetPrimaryKeys();
    EXPECT_EQ(log.Count(LogLevel::Error, {"speed"}), 1);
    EXPECT_EQ(primary.at("speed"), KeyCode::Space);
    EXPECT_EQ(primary.at("save"), KeyCode::F5) << "the rebuild went on";

    speed->primary = KeyCode::Z;
    KeyBindingManager::ResetAllToDefaults();
    EXPECT_EQ(speed->primary, KeyCode::Space);
    EXPECT_EQ(KeyBindingManager::alternateKeys->at("speed"), KeyCode::S);

    auto label = [this](const char* text) { return Text(text, {text}); };
    // Space appears twice to show that the later name replaces the earlier. T has no entry, so the
    // twin falls back to the plain key name.
    manager->keyNames = {{KeyCode::Space, label("Spacja")}, {KeyCode::F5, label("F5")}, {KeyCode::Space, label("Bar")}};
    EXPECT_EQ(KeyBindingManager::GetKeyDisplayName(*speed), "Bar") << "the last match";
    EXPECT_EQ(KeyBindingManager::GetKeyDisplayName(*twin), "t");
}

TEST_F(KeyBindingsTest, ABlinkFallsAndRisesAtItsSpeed) {
    auto& go = engine::GameObject::Create("Label");
    go.SetActive(false);
    auto& text = go.AddComponent<engine::ui::Text>();
    auto& blink = go.AddComponent<AlphaBlink>();
    // The alpha moves 2 per second over a range of 0.8, so one way takes 0.4 seconds or 24 frames:
    // down to 0.2 in the loop, back up to 1 in the 24 steps after it.
    blink.speed = 2.0f;
    blink.minAlpha = 0.2f;
    blink.maxAlpha = 1.0f;
    blink.blinking = false;
    go.SetActive(true);
    blink.StartBlink();
    float lowest = 1.0f;
    for (int i = 0; i < 24; ++i) {  // 0.4 s at 60 frames a second
        engine().Step();
        lowest = std::min(lowest, text.color.a);
    }
    EXPECT_NEAR(text.color.a, 0.2f, 1e-4f);
    engine().Step(24);
    // The tolerance is a little more than one frame's change, 2 / 60 or about 0.033, so the peak
    // may be missed by a single step.
    EXPECT_NEAR(text.color.a, 1.0f, 0.04f);
    EXPECT_GE(lowest, 0.2f);
}

TEST_F(KeyBindingsTest, AxisTriggersArePolledWithTheBindings) {
    int positive = 0;
    int negative = 0;
    manager->axisTriggers.resize(1);
    manager->axisTriggers[0].axisName = "Horizontal";
    manager->axisTriggers[0].onPositive.AddListener([&] { ++positive; });
    manager->axisTriggers[0].onNegative.AddListener([&] { ++negative; });
    // D is held over two frames and counts in both, giving 2. The third frame is skipped because
    // of flag 12, and in the fourth the left arrow gives the one negative count.
    Frame({{KeyCode::D, true}});
    Frame({});
    GameStateFlags::SetFlag12(true);
    Frame({});
    GameStateFlags::SetFlag12(false);
    Frame({{KeyCode::D, false}, {KeyCode::LeftArrow, true}});
    EXPECT_EQ(positive, 2);
    EXPECT_EQ(negative, 1);
}

}  // namespace
}  // namespace game
