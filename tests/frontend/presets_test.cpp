// Setting presets: applying one writes its bool settings, detecting finds the preset the
// settings form (the custom one when none), and the dropdown shows the stored preset when the
// screen opens without applying it again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/config_entity.h"
#include "foundation/text_object.h"
#include "frontend/preset_dropdown.h"
#include "frontend/preset_selector.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/dropdown.h"

namespace game {
namespace {

using engine::GameObject;

// A bare setting. The tests reach Bool entries through currentBool and GetBool, and the Int entry
// through currentInt and GetInt.
std::shared_ptr<ConfigEntity> Entry(ConfigValueType type) {
    auto e = std::make_shared<ConfigEntity>();
    e->valueType = type;
    e->persistOnChange = false;
    return e;
}

std::shared_ptr<TextObject> Words(const char* text) {
    auto t = std::make_shared<TextObject>();
    t->texts = {text};
    return t;
}

// Presets A (x on, y off), B (x on, y on) and Custom over two bool settings.
struct Presets : ::testing::Test {
    // The engine is declared first because the selector's initialiser already creates a game
    // object. It is also destroyed last.
    engine::Engine engine;
    std::shared_ptr<ConfigEntity> x = Entry(ConfigValueType::Bool);
    std::shared_ptr<ConfigEntity> y = Entry(ConfigValueType::Bool);
    std::shared_ptr<ConfigEntity> index = Entry(ConfigValueType::Int);
    PresetSelector& selector = GameObject::Create("Presets").AddComponent<PresetSelector>();
    int changed = 0;
    // A preset is given as its title, its list of setting and value pairs, and whether it is the
    // custom one. The step at the end lets the selector start. That must raise no event, since one
    // test counts changes from zero without a reset.
    Presets() {
        selector.indexSetting = index;
        selector.presets = {{Words("A"), {{x, true}, {y, false}}, false},
                            {Words("B"), {{x, true}, {y, true}}, false},
                            {Words("Custom"), {{x, false}}, true}};
        selector.onChanged.AddListener([this] { ++changed; });
        engine.Step();
    }
    // Writes the values behind the selector's back, as a player changing single settings by hand
    // would, so the stored index stays as it was.
    void Set(bool xv, bool yv) {
        x->currentBool = xv;
        y->currentBool = yv;
    }
};

TEST_F(Presets, DetectFindsTheMatchingPresetStoresItAndRaisesTheEvent) {
    struct Case {
        const char* name;
        bool x, y;
        int expected;
    };
    // A and B both want x on, so with x off neither can match and the custom preset at index 2 is
    // the answer.
    const Case cases[] = {{"matches A", true, false, 0}, {"matches B", true, true, 1}, {"matches none", false, true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set(c.x, c.y);
        // Detection is expected to raise the event exactly once per call.
        changed = 0;
        EXPECT_EQ(PresetSelector::DetectIndex(), c.expected);
        EXPECT_EQ(PresetSelector::GetIndex(), c.expected);
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(x->GetBool(), c.x) << "custom writes nothing; a match writes what is there";
        EXPECT_EQ(y->GetBool(), c.y);
    }
}

TEST_F(Presets, TheFirstOfTwoIdenticalPresetsIsDetectedAndWithoutCustomNothingIsStored) {
    // Both presets list x alone, so the value of y plays no part, and the lower index wins.
    selector.presets = {{Words("One"), {{x, true}}, false}, {Words("Two"), {{x, true}}, false}};
    Set(true, false);
    EXPECT_EQ(PresetSelector::DetectIndex(), 0);
    selector.presets = {{Words("One"), {{x, true}}, false}};
    // 5 is outside the list, so a stored result could not be mistaken for it. DetectIndex still
    // returns 0 here, but neither the index nor the event may be touched.
    index->currentInt = 5;
    changed = 0;
    Set(false, false);
    EXPECT_EQ(PresetSelector::DetectIndex(), 0);
    EXPECT_EQ(index->GetInt(), 5);
    EXPECT_EQ(changed, 0);
}

TEST_F(Presets, SetIndexAppliesThePresetsSettingsInOrderAndNamesClampToTheLast) {
    Set(false, false);
    PresetSelector::SetIndex(1);
    EXPECT_TRUE(x->GetBool());
    EXPECT_TRUE(y->GetBool());
    EXPECT_EQ(index->GetInt(), 1);
    // The custom preset lists x as off, yet x must stay on after it is chosen: its index is stored
    // and its list is not applied.
    PresetSelector::SetIndex(2);  // custom: nothing written
    EXPECT_TRUE(x->GetBool());
    EXPECT_EQ(index->GetInt(), 2);
    EXPECT_EQ(changed, 2);
    // 666 is far past the end and falls back to index 2, the last preset.
    EXPECT_EQ(PresetSelector::GetName(666), "Custom");
    EXPECT_EQ(PresetSelector::GetNames(), (std::vector<std::string>{"A", "B", "Custom"}));
}

TEST(PresetsWithoutInstance, EveryCallLogsAnErrorAndGivesTheNeutralValue) {
    engine::Engine engine;
    // The capture has to exist before the first call. Five calls follow, each leaving one error
    // line.
    engine::LogCapture log;
    EXPECT_EQ(PresetSelector::GetIndex(), 0);
    PresetSelector::SetIndex(1);
    EXPECT_EQ(PresetSelector::DetectIndex(), 0);
    EXPECT_TRUE(PresetSelector::GetNames().empty());
    EXPECT_EQ(PresetSelector::GetName(0), PresetSelector::kNoName);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);
}

TEST_F(Presets, OpeningTheScreenShowsTheStoredPresetWithoutApplyingItAndAChoiceAppliesAtOnce) {
    // The stored preset is B, but the player has since changed y by hand.
    index->currentInt = 1;
    // These values match preset A, while the stored index says B. Detecting on opening would show
    // 0, and applying B would switch y on, so the checks below can tell either mistake from merely
    // showing the index.
    Set(true, false);
    GameObject& screen = GameObject::Create("Screen");
    // The screen stays off while the dropdown is put together beneath it, so that its parts come
    // up with the screen.
    screen.SetActive(false);
    GameObject& go = GameObject::Create("Preset");
    go.transform().SetParent(&screen.transform());
    auto& dropdown = go.AddComponent<engine::ui::Dropdown>();
    go.AddComponent<PresetDropdown>();
    changed = 0;
    // The second round covers reopening, where the options must still be three and not be added
    // again.
    for (int open = 0; open < 2; ++open) {
        screen.SetActive(true);
        engine.Step();
        ASSERT_EQ(dropdown.options.size(), 3u);
        EXPECT_EQ(dropdown.value(), 1);
        EXPECT_EQ(dropdown.captionText(), "B");
        EXPECT_FALSE(y->GetBool()) << "opening " << open << " applied the stored preset";
        EXPECT_EQ(changed, 0);
        screen.SetActive(false);
    }
    screen.SetActive(true);
    // No frame is stepped after the choice: the settings, the index and the event must all have
    // followed by the time SetValue returns.
    dropdown.SetValue(0);
    EXPECT_EQ(index->GetInt(), 0);
    EXPECT_TRUE(x->GetBool());
    EXPECT_FALSE(y->GetBool());
    EXPECT_EQ(changed, 1);
    // The player's own combination shows as the custom entry.
    Set(false, true);
    go.GetComponent<PresetDropdown>()->Detect();
    EXPECT_EQ(dropdown.value(), 2);
}

}  // namespace
}  // namespace game
