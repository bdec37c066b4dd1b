#include "fuzz/readers.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/register_game_types.h"
#include "campaign/campaign_save_file.h"
#include "foundation/config_manager.h"
#include "foundation/csv_grid_reader.h"
#include "foundation/game_flow.h"
#include "foundation/key_value_store.h"
#include "foundation/localization_importer.h"
#include "foundation/mission_save_record.h"
#include "foundation/save_files.h"
#include "foundation/text_object.h"
#include "foundation/saved_world_of.h"
#include "mission/world_snapshot.h"
#include "mission/map_token_record.h"
#include "mission/replay_bundle.h"
#include "mission/replay_frame.h"
#include "platform/core/asset.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"
#include "platform/io/object_serializer.h"
#include "platform/io/texture2d.h"
#include "platform/nav/terrain_legend.h"
#include "platform/servers/input_script.h"
#include "mission/unit_status.h"

namespace fuzz {
namespace {

std::string Text(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// A fresh engine per input over the game's own content and types, so references to real
// assets resolve and nothing one input loads is seen by the next.
struct ContentEngine {
    ContentEngine() {
        engine.SetDataPath(CALLSIGN_DATA_DIR);
        game::RegisterGameTypes();
    }
    engine::Engine engine;
};

void FeedScene(std::span<const std::uint8_t> bytes) {
    ContentEngine content;
    engine::Scene scene("fuzz", "fuzz.json");
    std::string error;
    engine::SceneLoader::ReadText(Text(bytes), "fuzz.json", scene, error);
}

void FeedAsset(std::span<const std::uint8_t> bytes) {
    ContentEngine content;
    std::string error;
    engine::Assets().LoadFromText("fuzz/asset", Text(bytes), "fuzz/asset.json", &error);
}

// The CSV readers take files: the input goes to a file of this process's own.
const std::string& CsvFile() {
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("callsign-fuzz-" + std::to_string(::getpid()) + "-texts.csv"))
                                        .string();
    return path;
}

void FeedCsv(std::span<const std::uint8_t> bytes) {
    const std::string text = Text(bytes);
    const game::CsvGrid grid = game::CsvGridReader::SplitCsvGrid(text);
    (void)grid;
    {
        // A scratch file of the harness, not a game file: no atomic replace (its flush to disk
        // would cost more than the read).
        std::ofstream out(CsvFile(), std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return;
    }
    ContentEngine content;
    std::vector<std::shared_ptr<game::TextObject>> targets;
    for (const char* key : {"game_title", "version", "menu_play"}) {
        auto t = std::make_shared<game::TextObject>();
        t->name = key;
        targets.push_back(t);
    }
    game::LocalizationImporter table;
    table.ImportTableFile(CsvFile(), targets, true);
    game::LocalizationImporter language;
    language.ImportLanguageFileRows(CsvFile(), targets, true, 1);
    (void)engine::FileSystem::DeleteFile(CsvFile());
}

// The direct reader must give what the general one gives: the same value (compared by its bytes,
// so NaN equals NaN) or the same error.
template <class T>
void FeedBothReaders(std::span<const std::uint8_t> bytes, const std::string& name) {
    const engine::Result<T> direct = engine::ObjectSerializer::FromBytes<T>(bytes, name);
    const engine::Result<T> general = engine::ObjectSerializer::FromBytesViaJson<T>(bytes, name);
    const bool same = direct.ok() == general.ok() &&
                      (direct.ok() ? engine::ObjectSerializer::ToBytes(*direct) == engine::ObjectSerializer::ToBytes(*general)
                                   : direct.error() == general.error());
    if (!same) __builtin_trap();
}

void FeedCbor(std::span<const std::uint8_t> bytes) {
    FeedBothReaders<game::ConfigFileData>(bytes, "fuzz.cfg");
    FeedBothReaders<game::MissionSaveRecord>(bytes, "fuzz.slot");
    FeedBothReaders<game::WorldSnapshot>(bytes, "fuzz.world");
}

std::vector<Bytes> CborSeeds() {
    game::MissionSaveRecord slot;
    slot.missionId = 3;
    slot.score = 1200;
    slot.profileName = "Ann";
    slot.gameSeconds = 95.5f;
    slot.difficultyLevels = {1, 2};
    slot.world = game::SavedWorld::Of(game::WorldSnapshot{});
    slot.inProgress = true;
    game::WorldSnapshot world;
    game::MapTokenRecord token;
    token.id = 40;
    token.text = "Contact";
    token.position = {1.5f, 0.0f, 2.25f};
    world.mapTokenStates.push_back(token);
    game::UnitStatus unit;
    unit.unitId = 7;
    unit.positionX = 0.1f;
    unit.observedUnits = {3, 4};
    unit.terrainTagName = "road";
    unit.routePoints = std::vector<game::SerializableVector3>{{1, 0, 2}, {3, 0, 4}};
    world.unitStatuses = {unit, game::UnitStatus{}};
    return {engine::ObjectSerializer::ToBytes(game::ConfigFileData{"0.1.0", "/home/p/Ann.profile"}),
            engine::ObjectSerializer::ToBytes(slot), engine::ObjectSerializer::ToBytes(game::MissionSaveRecord{}),
            engine::ObjectSerializer::ToBytes(world)};
}

std::vector<Bytes> KeyValueStoreSeeds() {
    game::KeyValueStoreData data;
    data.ints = {{"news_off", 1}, {"runs", 12}};
    data.floats = {{"volume", 0.75f}};
    data.strings = {{"last_profile", "Ann"}, {"note", "za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87"}};
    return {game::KeyValueStore::Encode(data), game::KeyValueStore::Encode({})};
}

void FeedKeyValueStore(std::span<const std::uint8_t> bytes) {
    game::KeyValueStoreData data;
    (void)game::KeyValueStore::Parse(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), "fuzz.kvs", data);
}

void FeedPng(std::span<const std::uint8_t> bytes) {
    engine::Texture2D picture;
    (void)picture.LoadImage(bytes);
}

void FeedTerrainLegend(std::span<const std::uint8_t> bytes) {
    const std::optional<engine::nav::TerrainLegend> legend =
        engine::nav::TerrainLegend::Parse(Text(bytes), "fuzz/terrain.json");
    if (!legend) return;
    // A small picture in a few colours, so the legend's entries are used too.
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t v = static_cast<std::uint8_t>(i * 16);
        rgba.insert(rgba.end(), {v, static_cast<std::uint8_t>(255 - v), 0xa0, 0xff});
    }
    (void)engine::nav::BuildGridGraph(4, 4, rgba, *legend, "fuzz/terrain.png");
}

void FeedInputScript(std::span<const std::uint8_t> bytes) {
    engine::Result<engine::InputScript> script = engine::InputScript::Parse(Text(bytes), "fuzz/input.json");
    if (!script) return;
    engine::HeadlessInputServer server;
    script->Feed(1e9, 720.0f, server);
    (void)server.Poll();
}

std::vector<Bytes> InputScriptSeeds() {
    const std::string script = R"([ {"time": 0.5, "type": "move", "x": 640, "y": 360},
        {"time": 0.6, "type": "down", "x": 640, "y": 360, "button": 0},
        {"time": 0.7, "type": "up", "x": 640, "y": 360},
        {"time": 1.0, "type": "wheel", "dx": 0, "dy": -1},
        {"time": 1.2, "type": "keydown", "key": "return"},
        {"time": 1.3, "type": "keyup", "key": "return"},
        {"time": 1.5, "type": "text", "text": "Alpha, move to the bridge"},
        {"time": 9.0, "type": "quit"} ])";
    return {Bytes(script.begin(), script.end())};
}

// The save files' readers take their files from a home folder of this process's own, written
// as a scratch file of the harness (no atomic replace: its flush would cost more than the read).
struct SaveFilesHome {
    SaveFilesHome() : previous(engine::Application::persistentDataPath()) {
        static const std::string home =
            (std::filesystem::temp_directory_path() / ("callsign-fuzz-" + std::to_string(::getpid()) + "-home")).string();
        engine::Application::SetPersistentDataPath(home);
        game::SaveFiles::EnsureFolders();
    }
    ~SaveFilesHome() { engine::Application::SetPersistentDataPath(previous); }
    static bool Put(const std::string& path, std::span<const std::uint8_t> bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    }
    ContentEngine content;
    std::string previous;
};

void FeedProfileFile(std::span<const std::uint8_t> bytes) {
    SaveFilesHome home;
    if (!home.Put(game::SaveFiles::ProfilesFolder() + "/Ann.profile", bytes)) return;
    (void)game::SaveFiles::LoadAllProfiles();
}

// The same bytes as slot 1 and as slot 2, so a good slot file also meets the wrong number.
void FeedSlotFile(std::span<const std::uint8_t> bytes) {
    SaveFilesHome home;
    game::GameFlow::currentProfile = game::ProfileData{"Ann", "0.1.0", {}, {}, {}};
    if (!engine::FileSystem::CreateDirectory(*game::SaveFiles::SlotFolder("Ann"))) return;
    for (int slot : {1, 2}) {
        if (!home.Put(*game::SaveFiles::SlotPath("Ann", slot), bytes)) return;
        game::SaveFiles::LoadSlot(slot, false);
    }
}

void FeedCampaignFile(std::span<const std::uint8_t> bytes) {
    SaveFilesHome home;
    const std::string profile = game::SaveFiles::ProfilesFolder() + "/Ann.profile";
    game::ConfigManager::SetProfilePath(profile);
    if (!home.Put(profile + game::SaveFiles::campaignSuffix, bytes)) return;
    (void)game::SaveFiles::LoadCampaignFile<game::CampaignSaveFile>();
}

game::MissionSaveRecord SeedRecord() {
    game::MissionSaveRecord r;
    r.missionId = 1;
    r.score = 1200;
    r.runningScore = 950;
    r.profileName = "Ann";
    r.world = game::SavedWorld::Of(game::WorldSnapshot{});
    r.inProgress = true;
    return r;
}

std::vector<Bytes> ProfileSeeds() {
    game::ProfileData p{"Ann", "0.1.0", {{"volume", false, 0.5f, 0}}, {{{"speed", "space"}}, {{"speed", "s"}}}, {}};
    p.progress.push_back(SeedRecord());
    return {engine::ObjectSerializer::ToBytes(p)};
}

std::vector<Bytes> SlotSeeds() {
    game::ReplayFrameList frames;
    frames.frames.resize(2);
    frames.frames[0].unitStates = std::vector<game::UnitReplayState>{};
    return {engine::ObjectSerializer::ToBytes(game::ReplayBundle(1, frames, SeedRecord()))};
}

std::vector<Bytes> CampaignSeeds() {
    game::CampaignSaveData data;
    data.units.resize(1);
    data.units[0].soldiers.resize(1);
    data.units[0].soldiers[0].schedules.resize(1);
    data.units[0].soldiers[0].schedules[0].missionIds = {1, 2};
    data.journal.resize(1);
    data.score = 40;
    game::CampaignSaveFile file;
    file.normalSlot = data;
    return {engine::ObjectSerializer::ToBytes(file)};
}

}  // namespace

const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers = {
        {"scene_json", FeedScene, nullptr},
        {"asset_json", FeedAsset, nullptr},
        {"csv", FeedCsv, nullptr},
        {"cbor_record", FeedCbor, CborSeeds},
        {"key_value_store", FeedKeyValueStore, KeyValueStoreSeeds},
        {"png", FeedPng, nullptr},
        {"terrain_legend", FeedTerrainLegend, nullptr},
        {"input_script", FeedInputScript, InputScriptSeeds},
        {"profile_file", FeedProfileFile, ProfileSeeds},
        {"slot_file", FeedSlotFile, SlotSeeds},
        {"campaign_file", FeedCampaignFile, CampaignSeeds},
    };
    return readers;
}

const Reader* FindReader(std::string_view name) {
    for (const Reader& r : Readers())
        if (name == r.name) return &r;
    return nullptr;
}

}  // namespace fuzz
