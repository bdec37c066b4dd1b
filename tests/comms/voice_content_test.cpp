// The demo mission's voice content: the interpreter's tables once the scene runs, words that
// cannot be mistaken for one another (callsigns, the trigger phrase, number words inside names),
// and the recorder set up over the scene's listener object with the voice mode on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/register_game_types.h"
#include "comms/voice/voice_command_interpreter.h"
#include "comms/voice/voice_recording_controller.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/io/application.h"
#include "platform/io/text.h"

namespace game {
namespace {

using Texts = std::vector<std::string>;

const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(VoiceContent, TheDemoTablesKeepCallsignsTriggerAndNumbersApart) {
    engine::LogCapture log;
    engine::Engine engine;
    engine.SetDataPath(kData);
    engine::Application::SetDataPath(kData);
    engine::Application::SetTemporaryCachePath(std::string(CALLSIGN_TEST_CACHE) + "/callsign");
    RegisterGameTypes();
    ASSERT_TRUE(engine::SceneManager::LoadScene("demo_mission"));
    engine.Step(3);
    VoiceCommandInterpreter* voice = VoiceCommandInterpreter::Instance.get();
    ASSERT_TRUE(voice);
    auto* recorder = engine::GameObject::Find("Mission/Radio/Voice")->GetComponent<VoiceRecordingController>();
    ASSERT_TRUE(recorder);
    EXPECT_TRUE(recorder->initialised);
    EXPECT_TRUE(voice->voiceModeSetting->GetBool());
    EXPECT_TRUE(voice->availabilitySetting->GetBool()) << "the text driver authorises";

    ASSERT_EQ(voice->callsignGroups.size(), 4u);
    EXPECT_EQ(voice->callsignGroups[0], (Texts{"alpha one one", "alpha"}));
    EXPECT_EQ(voice->triggerPhrases, (Texts{"over"}));
    for (int n = 0; n <= 9; ++n) {
        ASSERT_EQ(voice->numberWords[static_cast<std::size_t>(n)].number, n);
        EXPECT_EQ(voice->numberWords[static_cast<std::size_t>(n)].myStrings[1], std::to_string(n));
    }

    // No callsign is heard inside another unit's.
    for (std::size_t a = 0; a < voice->callsignGroups.size(); ++a) {
        for (std::size_t b = 0; b < voice->callsignGroups.size(); ++b) {
            if (a == b) continue;
            for (const auto& x : voice->callsignGroups[a]) {
                for (const auto& y : voice->callsignGroups[b]) EXPECT_FALSE(Holds(y, x)) << x << " in " << y;
            }
        }
    }
    // Every name the player says: it holds no trigger phrase, and once the ignored words are
    // gone no number word either, so naming a unit or an order never types a digit.
    Texts said;
    for (const auto& group : voice->callsignGroups) said.insert(said.end(), group.begin(), group.end());
    for (const Texts* table : {&voice->entryNames, &voice->orderNames, &voice->vocabularyWords, &voice->optionTitles}) {
        said.insert(said.end(), table->begin(), table->end());
    }
    for (const std::string& text : said) {
        std::string rest = engine::Text::ToLower(text);
        EXPECT_FALSE(Holds(rest, "over")) << text;
        for (const std::string& ignored : voice->ignoredWords) {
            EXPECT_EQ(ignored, engine::Text::ToLower(ignored));
            for (std::size_t at = rest.find(ignored); !ignored.empty() && at != std::string::npos; at = rest.find(ignored)) {
                rest.erase(at, ignored.size());
            }
        }
        for (const IntAndString& number : voice->numberWords) {
            for (const std::string& word : number.myStrings) EXPECT_FALSE(Holds(rest, word)) << word << " in " << text;
        }
    }
    EXPECT_FALSE(log.Has(engine::LogLevel::Error));
    engine::Application::ResetToDefaults();
}

}  // namespace
}  // namespace game
