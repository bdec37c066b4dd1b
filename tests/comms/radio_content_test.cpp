// The demo's radio content: every lines asset loads, and each line of its group has an English
// text and a clip that sounds.
#include <gtest/gtest.h>

#include <cstdint>

#include <cmath>
#include <filesystem>

#include "app/register_game_types.h"
#include "comms/messages/lines_importer.h"
#include "comms/messages/operator_lines.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/io/application.h"

namespace game {
namespace {

using engine::LogLevel;

const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

float Rms(const std::vector<std::int16_t>& samples) {
    double sum = 0.0;
    for (std::int16_t s : samples) sum += static_cast<double>(s) * s / (32768.0 * 32768.0);
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

TEST(RadioContent, EveryLinesAssetLoadsAndEachLineOfItsGroupSpeaksEnglish) {
    engine::Engine engine;
    engine.SetDataPath(kData);
    // Shared by the test runs of a build, so the demo is spoken once per build folder.
    engine::Application::SetTemporaryCachePath(std::string(CALLSIGN_TEST_CACHE) + "/callsign");
    RegisterGameTypes();
    engine::LogCapture log;
    auto importer = engine::Assets().Load<LinesImporter>(LinesImporter::kDefaultPath);
    ASSERT_NE(importer, nullptr);
    const std::string tables = kData + "/streaming/radio/";
    for (const char* file : {"radio_groups_en.csv", "radio_groups_pl.csv", "radio_direct.csv"}) {
        importer->ImportFile(tables + file);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.Has(LogLevel::Info, {"radio_groups_en.csv", "found 654 of 654"}));
    EXPECT_TRUE(log.Has(LogLevel::Info, {"radio_groups_pl.csv", "found 654 of 654"}));
    EXPECT_FALSE(log.Has(LogLevel::Info, {"radio_groups_pl.csv", "without text"}));
    EXPECT_TRUE(log.Has(LogLevel::Info, {"found 73 of 73 direct"}));
    EXPECT_FALSE(log.Has(LogLevel::Info, {"radio_groups_en.csv", "without text"}));

    int assets = 0;
    for (const auto& file : std::filesystem::directory_iterator(kData + "/assets/radio/operator_lines")) {
        const std::string path = "radio/operator_lines/" + file.path().stem().string();
        SCOPED_TRACE(path);
        std::string error;
        auto lines = engine::Assets().Load<OperatorLines>(path, &error);
        ASSERT_NE(lines, nullptr) << error;
        ++assets;
        const LineGroup* group = importer->FindGroup(lines->lineGroup);
        ASSERT_NE(group, nullptr);
        ASSERT_NE(lines->callsignLine, nullptr);
        EXPECT_EQ(lines->callsignLine->groupKey, "");  // a command-post line
        EXPECT_FALSE(lines->callsignLine->variants.empty());
        for (const auto& line : group->lines) {
            SCOPED_TRACE(line->name);
            // A group's lines beyond the operator's fields are its scripted dialogue lines.
            if (auto* field = lines->LineField(line->name)) {
                // The command post calls each unit by a line of its own, and each unit names
                // itself in its headers by one; every other field is its group's.
                const bool ownLine = line->name == "callsignLine" || line->name == "headerSecondLine" ||
                                     line->name == "urgentHeaderSecondLine";
                EXPECT_TRUE(ownLine ? *field && (*field)->groupKey.empty() && !line->groupKey.empty()
                                    : *field == line);
            } else {
                EXPECT_TRUE(line->name.starts_with("dialogue"));
            }
            ASSERT_FALSE(line->variants.empty());
            const LineVariant& english = line->variants[0];
            EXPECT_FALSE(english.text.empty());
            ASSERT_NE(english.clip, nullptr);
            EXPECT_GT(Rms(english.clip->pcm()), 0.01f);
        }
    }
    EXPECT_EQ(assets, 4);
    engine::Application::ResetToDefaults();
}

}  // namespace
}  // namespace game
