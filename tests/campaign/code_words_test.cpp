// The small scene components: code words that toggle settings, the fade started at start, and
// the switch raised by a setting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaign/code_word_toggles.h"
#include "foundation/value_tween_helper.h"
#include "platform/core/debug.h"
#include "platform/ui/image.h"
#include "tests/foundation/save_fixture.h"

namespace game {
namespace {

using engine::LogLevel;

// Runs the code word, setting switch and start fade components as scene objects and compares the
// events they raise with expected text. The fixture owns one inactive object with the toggles
// component; its listeners append tokens to a shared string, so a single comparison checks both
// which events fired and in what order. A test adds its entries first, then activates the object
// and steps the engine, and only then types keys.
class CodeWordsTest : public testing::SaveFixture {
protected:
    CodeWordsTest() {
        go = &engine::GameObject::Create("Codes");
        // Inactive until a test has added its entries, so that the component starts with the
        // complete list.
        go->SetActive(false);
        codes = &go->AddComponent<CodeWordToggles>();
        codes->onAnyOn.AddListener([this] { events += "on "; });
        codes->onAllOff.AddListener([this] { events += "off "; });
    }
    // The reference points into the component's own list, so it is used at once, before another
    // entry is added.
    CodeWordEntry& Add(const std::string& code, std::shared_ptr<ConfigEntity> setting, const std::string& tag) {
        CodeWordEntry& e = codes->entries.emplace_back();
        e.code = code;
        e.setting = std::move(setting);
        // The tag is captured by value because the listener outlives this call.
        e.onFired.AddListener([this, tag] { events += tag + " "; });
        return e;
    }
    void Type(const std::string& keys) {
        for (const char c : keys) codes->OfferCharacter(c);
    }
    engine::GameObject* go = nullptr;
    CodeWordToggles* codes = nullptr;
    std::string events;
};

TEST_F(CodeWordsTest, AWrongKeyStartsTheWordOverFromTheNextKey) {
    Add("ab", nullptr, "fired");
    go->SetActive(true);
    engine().Step();
    // In "aab" the second a is a wrong key: it resets the word and is not itself taken as a new
    // first letter, so b finds no match. "aabab" fires because its last two keys start afresh, and
    // "abab" fires twice because a finished word begins again.
    struct Case {
        const char* keys;
        const char* events;
    } cases[] = {{"ab", "fired "}, {"aab", ""}, {"aabab", "fired "}, {"abab", "fired fired "}};
    for (const Case& c : cases) {
        events.clear();
        codes->entries[0].position = 0;
        Type(c.keys);
        EXPECT_EQ(events, c.events) << c.keys;
    }
    EXPECT_TRUE(events.find("on") == std::string::npos) << "no setting: the any-on state never changes";
}

TEST_F(CodeWordsTest, EntriesStartAtTheirInitialStateAndToggleTheirSettingsInOrder) {
    auto a = Entry("a", ConfigValueType::Bool);
    auto b = Entry("b", ConfigValueType::Bool);
    Add("xy", a, "A").initialState = true;
    Add("xy", b, "B");
    go->SetActive(true);
    engine().Step();
    EXPECT_EQ(events, "A B ") << "each entry with a setting fires once at start";
    EXPECT_TRUE(a->GetBool());
    EXPECT_FALSE(b->GetBool());
    events.clear();
    Type("xy");
    // These events follow the distance from the initial state, not the value true: a leaves its
    // initial true, then b its initial false, so both raise "on". On the second typing a returns
    // while b is still away ("on"), then b returns and none is away ("off").
    EXPECT_EQ(events, "on A on B ") << "both words fire on the same key, in order";
    EXPECT_FALSE(a->GetBool());
    EXPECT_TRUE(b->GetBool());
    events.clear();
    Type("xy");
    EXPECT_EQ(events, "on A off B ");
}

TEST_F(CodeWordsTest, TheSettingSwitchRaisesByTheSettingOrWarnsWithoutOne) {
    auto flagEntry = Entry("switch", ConfigValueType::Bool);
    for (const bool value : {true, false}) {
        flagEntry->SetBool(value);
        auto& o = engine::GameObject::Create("Switch");
        o.SetActive(false);
        auto& s = o.AddComponent<SettingEventSwitch>();
        s.setting = flagEntry;
        std::string raised;
        s.onSet.AddListener([&] { raised += "set"; });
        s.onUnset.AddListener([&] { raised += "unset"; });
        o.SetActive(true);
        engine().Step();
        EXPECT_EQ(raised, value ? "set" : "unset");
    }
    // Captured only from here, so the count covers the bare switch alone.
    engine::LogCapture log;
    engine::GameObject::Create("Bare").AddComponent<SettingEventSwitch>();
    engine().Step();
    EXPECT_EQ(log.Count(LogLevel::Warning, {"no setting"}), 1);
}

TEST_F(CodeWordsTest, FadeOnStartSetsTheDurationAndFadesOnlyForItsTwoModes) {
    for (const int mode : {0, 1, 2}) {
        auto& o = engine::GameObject::Create("Fade");
        o.SetActive(false);
        auto& image = o.AddComponent<engine::ui::Image>();
        // A middle value leaves room to see a fade in either direction.
        image.color.a = 0.5f;
        auto& helper = o.AddComponent<ValueTweenHelper>();
        auto& fade = o.AddComponent<FadeOnStart>();
        fade.fadeMode = mode;
        fade.fadeDuration = 0.5f;
        o.SetActive(true);
        // After a few steps only the direction of the fade is compared, because the exact alpha
        // depends on the step time.
        engine().Step(3);
        EXPECT_FLOAT_EQ(helper.duration, 0.5f) << mode;
        const float alpha = image.color.a;
        if (mode == 0) {
            EXPECT_LT(alpha, 0.5f);
        } else if (mode == 1) {
            EXPECT_GT(alpha, 0.5f);
        } else {
            EXPECT_FLOAT_EQ(alpha, 0.5f) << "no fade, the duration only";
        }
    }
}

}  // namespace
}  // namespace game
