// Paths that scene files give to the table readers stay inside the streaming assets folder: a
// path that climbs out, or an absolute one, fails the file with one error naming the field.
#include <gtest/gtest.h>

#include "foundation/register_types.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/io/application.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

struct PathCase {
    const char* name;
    const char* component;  // the component's JSON
    const char* field;      // what the error names ("" when the file reads)
};

TEST(ContentPaths, TableReadersRefusePathsOutsideTheStreamingFolder) {
    testing_support::TempDir dir;
    engine::Engine engine;
    engine::Application::SetStreamingAssetsPath(dir.str() + "/streaming");
    RegisterFoundationTypes();
    const std::vector<PathCase> cases = {
        {"csv inside", R"({"type": "CsvGridReader", "csvFile": "tables/pl_texts.csv"})", ""},
        {"csv climbing out", R"({"type": "CsvGridReader", "csvFile": "../../etc/passwd"})", "CsvGridReader.csvFile"},
        {"csv absolute", R"({"type": "CsvGridReader", "csvFile": "/etc/passwd"})", "CsvGridReader.csvFile"},
        {"table list", R"({"type": "TableLoader", "tableFiles": ["a.csv", "../b.csv"]})", "TableLoader.tableFiles[1]"},
        {"data folder", R"({"type": "StreamingAssetsLoader", "dataFolder": "../.."})", "StreamingAssetsLoader.dataFolder"},
        {"language file", R"({"type": "StreamingAssetsLoader", "dataFolder": "tables", "languageFiles": ["/tmp/x.csv"]})",
         "StreamingAssetsLoader.languageFiles[0]"},
        {"marker", R"({"type": "StreamingAssetsLoader", "dataFolder": "tables", "markerFile": "../marker.txt"})",
         "StreamingAssetsLoader.markerFile"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Scene scene("paths", "paths.json");
        std::string error;
        const bool read = engine::SceneLoader::ReadText(
            std::string(R"({"objects": [ {"name": "Tables", "components": [ )") + c.component + "]}]}", "paths.json",
            scene, error);
        EXPECT_EQ(read, *c.field == '\0') << error;
        if (*c.field == '\0') continue;
        for (const char* k : {"paths.json", "'Tables'", c.field}) EXPECT_NE(error.find(k), std::string::npos) << error;
    }
    engine::Application::ResetToDefaults();
}

}  // namespace
}  // namespace game
