// The soldier campaign's file: a campaign of the content's three units grown to 60 soldiers and a
// journal of 500 lines, saved to slot 0 as the next-day step does (the container read, the slot
// replaced, the file written by atomic replace) and loaded as a campaign mission start does (the
// file read, a fresh clone of the template, the slot applied, every unit recalculated). The
// file's size is the "bytes" counter.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/register_game_types.h"
#include "campaign/campaign_commands.h"
#include "campaign/campaign_manager.h"
#include "foundation/config_manager.h"
#include "foundation/game_flow.h"
#include "foundation/save_files.h"
#include "foundation/text_object.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/io/application.h"

namespace {

namespace fs = std::filesystem;
using game::CampaignManager;

struct CampaignHome {
    CampaignHome() : home(fs::temp_directory_path() / ("callsign-campaign-bench-" + std::to_string(::getpid()))) {
        engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
        const std::string data = std::string(CALLSIGN_SOURCE_DIR) + "/data";
        engine.SetDataPath(data);
        engine::Application::SetDataPath(data);
        engine::Application::SetPersistentDataPath(home.string());
        game::RegisterGameTypes();
        auto version = std::make_shared<game::TextObject>();
        version->texts = {"0.1.0"};
        engine::GameObject::Create("Config").AddComponent<game::ConfigManager>().versionText = version;
        game::GameFlow::currentProfile = game::SaveFiles::NewProfile("Ann", false);
        engine::InstantiatePrefab(game::CampaignCommands::kManagerPrefab);
        CampaignManager::SetActive(true);
        CampaignManager::StartMission(1);
        game::CampaignState& s = *CampaignManager::GetState();
        // Recruits fill the units up to 60 soldiers; every soldier carries a few traits.
        const auto perks = CampaignManager::GetTraitAssets();
        for (int i = 0; CampaignManager::GetState() && Soldiers(s) < 60; ++i) {
            auto recruit = s.units[0]->soldiers[0]->Clone();
            recruit->id = CampaignManager::NextSoldierId();
            recruit->nickname = "Recruit " + std::to_string(i);
            s.units[static_cast<std::size_t>(i) % s.units.size()]->AddSoldier(recruit);
        }
        for (const auto& u : s.units)
            for (const auto& soldier : u->soldiers)
                for (std::size_t k = 0; k < 3; ++k) soldier->AddTrait(perks[(soldier->id + k * 7) % perks.size()], false);
        for (int i = 0; i < 500; ++i)
            CampaignManager::AddJournalEntry(i % 6, s.units[static_cast<std::size_t>(i) % 3], nullptr,
                                             perks[static_cast<std::size_t>(i) % perks.size()], s.units[0]->soldiers[1],
                                             nullptr, nullptr, nullptr);
        for (int i = 0; i < 50; ++i) s.messageRecords.push_back({i, 4, 1, "Radio line " + std::to_string(i), "06:00:00"});
    }
    static int Soldiers(const game::CampaignState& s) {
        int n = 0;
        for (const auto& u : s.units) n += static_cast<int>(u->soldiers.size());
        return n;
    }
    ~CampaignHome() {
        engine::Debug::SetSink({});
        std::error_code ignored;
        fs::remove_all(home, ignored);
        engine::Application::ResetToDefaults();
    }
    engine::Engine engine;
    fs::path home;
};

void BM_SaveCampaign(benchmark::State& state) {
    CampaignHome h;
    if (!CampaignManager::GetState()) return state.SkipWithError("no campaign");
    for (auto _ : state) CampaignManager::Save(false);
    state.counters["bytes"] = static_cast<double>(fs::file_size(*game::SaveFiles::CampaignPath()));
    state.counters["soldiers"] = CampaignHome::Soldiers(*CampaignManager::GetState());
}
BENCHMARK(BM_SaveCampaign)->Unit(benchmark::kMillisecond);

void BM_LoadCampaign(benchmark::State& state) {
    CampaignHome h;
    if (!CampaignManager::GetState()) return state.SkipWithError("no campaign");
    CampaignManager::Save(false);
    for (auto _ : state) {
        CampaignManager::LoadSlot(2, false);
        const game::CampaignState* s = CampaignManager::GetState();
        if (!s || s->journal.size() != 500) return state.SkipWithError("the campaign did not load back");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_LoadCampaign)->Unit(benchmark::kMillisecond);

}  // namespace
