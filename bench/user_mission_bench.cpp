// A large user mission -- 200 placed units, 100 events of every type, 50 dialogue options in
// 5 dialogues -- read from its text, built by the user-mission scene's builder and run for its
// first frame (the scene loaded as the menu loads it, the builder's passes, every object's
// start-up), and written back as the editor saves it. The file's size is the "bytes" counter.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/register_game_types.h"
#include "editor/editor_mission_file.h"
#include "foundation/game_flow.h"
#include "mission/mission_stats.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"

namespace {

namespace fs = std::filesystem;

// Builds one large mission in memory, turns it into text once, and times three paths: parsing that
// text and running the scene's first frame with it, running the first frame with a default
// mission, and writing the parsed mission to disk. The text and a temporary directory sit in one
// shared object made on first use. In the two scene benchmarks each iteration makes and configures
// its own engine, hands the mission over through GameFlow, loads the scene and steps once, in that
// order. Engine creation and teardown therefore count in both, and the difference between them is
// the cost of the mission.
game::EditorMissionData LargeMission() {
    game::EditorMissionData m;
    m.missionTitle = "Large";
    m.missionText = "Two hundred units";
    m.startYear = 1983;
    m.startMonth = 6;
    m.startDay = 12;
    m.startHour = 5;
    int next = 1;
    for (int i = 0; i < 200; ++i) {
        game::PlacedUnitRecord u;
        u.id = 10000 + i;
        u.position = {0.2f + 0.018f * static_cast<float>(i % 200), 0.0f, 0.5f + 0.01f * static_cast<float>(i % 37)};
        u.scale = {1, 1, 1};
        u.prefabName = i % 2 ? "Enemy infantry" : "Rifle platoon";
        m.placedUnits.push_back(u);
    }
    std::vector<int> zones;
    for (int i = 0; i < 100; ++i) {
        game::EventRecord e;
        e.id = next++;
        e.name = "Event " + std::to_string(i);
        // A last digit of 0 to 4 gives type 0 and 5 to 9 give types 1 to 5, so i = 27 gives 3.
        // That makes 50 events of type 0 and 10 of each other type.
        e.eventType = i % 10 < 5 ? 0 : i % 10 - 4;  // half goal zones, then one type each
        e.conditionType = i % 3 == 0 ? 5 : 0;
        e.valueA = e.conditionType == 5 ? 120.0f : 600.0f;
        e.position = {1.0f + 0.02f * static_cast<float>(i), 0.0f, 2.0f};
        // Both ids have to name placed units: the largest, at i = 99, is 10100, within the 10000
        // to 10199 handed out above.
        e.requiredObjectIds = {10000 + i, 10001 + i};
        e.activeAtStart = i % 7 == 0;
        e.chance = 0.5f;
        e.leashUnitId = e.ruleUnitId = e.optionUnitId = e.followUnitId = 10000 + 2 * i;
        if (e.eventType == 0) zones.push_back(e.id);
        m.events.push_back(e);
        m.linkableIds.push_back(e.id);
    }
    // Chains the zones, each activating the next; the last activates none. An id minus one is the
    // event's index only because events took the first ids, from 1, in the order they were pushed:
    // zone 5 sits at index 4 and gets {11}.
    for (std::size_t i = 1; i < zones.size(); ++i) m.events[static_cast<std::size_t>(zones[i - 1] - 1)].activateIds = {zones[i]};
    for (int d = 0; d < 5; ++d) {
        const int dialogue = next++;
        m.dialogues.push_back({dialogue, "Dialogue " + std::to_string(d), 0, 0});
        m.linkableIds.push_back(dialogue);
        for (int g = 0; g < 2; ++g) {
            const int group = next++;
            m.dialogueGroups.push_back({group, "Group", g, false, dialogue});
            m.linkableIds.push_back(group);
            for (int o = 0; o < 5; ++o) {
                // Ids keep counting on from the events, so the first dialogue is 101, its first
                // group 102 and that group's options 103 to 107. The group + 1 below is thus the
                // id of the group's first option, which holds only while options are numbered
                // straight after their group.
                const int option = next++;
                m.dialogueOptions.push_back({option, "Option", "Roger, moving to the bridge, over.", group + 1,
                                             {zones[static_cast<std::size_t>(o)]}, group});
                m.linkableIds.push_back(option);
            }
        }
    }
    return m;
}

struct Home {
    // The process id in the name keeps two runs at the same time from sharing a directory, which
    // the destructor of either would delete.
    Home() : home(fs::temp_directory_path() / ("callsign-user-mission-bench-" + std::to_string(::getpid()))) {
        // Drops log output, so printing it does not add to the measured times.
        engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
        fs::create_directories(home);
        text = game::EditorMissionFile::ToText(LargeMission());
    }
    ~Home() { fs::remove_all(home); }
    fs::path home;
    std::string text;
};

Home& TheHome() {
    static Home h;
    return h;
}

void Configure(engine::Engine& engine) {
    const std::string data = std::string(CALLSIGN_SOURCE_DIR) + "/data";
    engine.SetDataPath(data);
    engine::Application::SetDataPath(data);
    // Points persistent data at the temporary directory, so whatever is stored there goes away
    // with Home.
    engine::Application::SetPersistentDataPath(TheHome().home.string());
    game::RegisterGameTypes();
}

void BM_UserMissionReadBuildFirstFrame(benchmark::State& state) {
    Home& h = TheHome();
    for (auto _ : state) {
        engine::Engine engine;
        Configure(engine);
        engine::Result<game::EditorMissionData> m = game::EditorMissionFile::Parse(h.text, "large.json");
        auto stats = std::make_shared<game::MissionStats>();
        stats->isUserMission = true;
        stats->userMission = std::move(*m);
        game::GameFlow::SetMissionStats(stats);
        engine::SceneManager::LoadScene("user_mission");
        engine.Step();
        benchmark::DoNotOptimize(engine.time().frameCount);
    }
    state.counters["bytes"] = static_cast<double>(h.text.size());
}
BENCHMARK(BM_UserMissionReadBuildFirstFrame)->Unit(benchmark::kMillisecond);

// The same without the build (an empty mission): what the scene itself costs.
void BM_UserMissionSceneAlone(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine engine;
        Configure(engine);
        auto stats = std::make_shared<game::MissionStats>();
        stats->isUserMission = true;
        game::GameFlow::SetMissionStats(stats);
        engine::SceneManager::LoadScene("user_mission");
        engine.Step();
        benchmark::DoNotOptimize(engine.time().frameCount);
    }
}
BENCHMARK(BM_UserMissionSceneAlone)->Unit(benchmark::kMillisecond);

void BM_UserMissionWrite(benchmark::State& state) {
    Home& h = TheHome();
    engine::Engine engine;
    // Parsed once outside the loop, so only the writing is timed.
    const game::EditorMissionData m = *game::EditorMissionFile::Parse(h.text, "large.json");
    const std::string path = (h.home / "mission.json").string();
    for (auto _ : state) {
        const engine::Status s = game::EditorMissionFile::Write(path, m);
        benchmark::DoNotOptimize(s.ok());
    }
    state.counters["bytes"] = static_cast<double>(h.text.size());
}
BENCHMARK(BM_UserMissionWrite)->Unit(benchmark::kMillisecond);

}  // namespace
