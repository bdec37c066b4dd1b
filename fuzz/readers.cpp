#include "fuzz/readers.h"

#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <tuple>
#include <string>

#include "app/radio_console.h"
#include "app/register_game_types.h"
#include "comms/messages/lines_importer.h"
#include "campaign/campaign_save_file.h"
#include "editor/custom_mission_builder.h"
#include "editor/editor_mission_file.h"
#include "foundation/config_manager.h"
#include "foundation/csv_grid_reader.h"
#include "foundation/game_flow.h"
#include "foundation/key_binding_manager.h"
#include "foundation/key_controller.h"
#include "foundation/key_value_store.h"
#include "foundation/localization_importer.h"
#include "foundation/mission_save_record.h"
#include "foundation/profile_data.h"
#include "foundation/save_files.h"
#include "foundation/streaming_assets_loader.h"
#include "foundation/text_object.h"
#include "foundation/saved_world_of.h"
#include "mission/world_snapshot.h"
#include "mission/map_token_record.h"
#include "mission/replay_bundle.h"
#include "mission/replay_controller.h"
#include "mission/replay_frame.h"
#include "mission/scene_registry.h"
#include "platform/core/asset.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/audio/speech_synthesizer.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/drivers/sphinx/sphinx_speech_server.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"
#include "platform/io/line_source.h"
#include "platform/io/object_serializer.h"
#include "platform/io/texture2d.h"
#include "platform/nav/terrain_legend.h"
#include "platform/servers/input_script.h"
#include "mission/unit_status.h"

namespace fuzz {
namespace {

std::string Text(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// This process's scratch folder in the temporary folder, "callsign-fuzz-<pid>-<what>": made on
// first use and removed, with everything in it, when the process ends.
const std::string& Scratch(const char* what) {
    struct Folder {
        explicit Folder(std::string p) : path(std::move(p)) { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
        std::string path;
    };
    static std::map<std::string, Folder> folders;
    auto it = folders.find(what);
    if (it == folders.end()) {
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("callsign-fuzz-" + std::to_string(::getpid()) + "-" + what))
                                     .string();
        it = folders.try_emplace(what, path).first;
    }
    return it->second.path;
}

// Writes the bytes to a scratch file of the harness (no atomic replace: its flush to disk would
// cost more than the read); false when it cannot.
bool PutFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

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
    static const std::string path = Scratch("tables") + "/texts.csv";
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
        engine::Application::SetPersistentDataPath(Scratch("home"));
        game::SaveFiles::EnsureFolders();
    }
    ~SaveFilesHome() { engine::Application::SetPersistentDataPath(previous); }
    static bool Put(const std::string& path, std::span<const std::uint8_t> bytes) { return PutFile(path, bytes); }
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

// The radio console's commands: the bytes as a command file (read a line at each Next, as a run
// reads it) and as standard input (the stream reader), each line applied to a console; without
// a mission scene the panel commands meet no panel, the others run.
void FeedConsoleCommands(std::span<const std::uint8_t> bytes) {
    ContentEngine content;
    const std::string file = Scratch("commands") + "/commands.txt";
    if (!PutFile(file, bytes)) return;
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (!sink) return;
    std::string error;
    std::unique_ptr<engine::LineSource> lines = engine::LineSource::Open(file, error);
    app::RadioConsole console(nullptr, sink);
    for (std::string line; lines && lines->Next(line);) console.Apply(line);
    if (std::FILE* in = ::fmemopen(const_cast<std::uint8_t*>(bytes.data()), bytes.size(), "rb"); in && !bytes.empty()) {
        engine::LineSource::ReadLines(in, [&console](std::string line) {
            console.Apply(line);
            return true;
        });
        std::fclose(in);
    }
    std::fclose(sink);
}

// A voice WAV file, read and resampled as the speech driver reads --voice-file.
void FeedWav(std::span<const std::uint8_t> bytes) {
    const std::string file = Scratch("voice") + "/voice.wav";
    if (!PutFile(file, bytes)) return;
    std::string error;
    (void)engine::speech::SphinxSpeechServer::ReadWav(file, error);
}

std::vector<Bytes> WavSeeds() {
    // Short PCM files at a few rates and channel counts, and a float one.
    std::vector<Bytes> out;
    for (const auto& [format, channels, rate, bits] :
         std::vector<std::tuple<int, int, std::uint32_t, int>>{{1, 1, 16000, 16}, {1, 2, 44100, 16}, {3, 1, 48000, 32}, {1, 1, 8000, 8}}) {
        Bytes b;
        auto u32 = [&b](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
        auto u16 = [&b](int v) { b.push_back(static_cast<std::uint8_t>(v)); b.push_back(static_cast<std::uint8_t>(v >> 8)); };
        const std::uint32_t data = static_cast<std::uint32_t>(channels * bits / 8 * 64);
        for (char c : std::string("RIFF")) b.push_back(static_cast<std::uint8_t>(c));
        u32(36 + data);
        for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<std::uint8_t>(c));
        u32(16);
        u16(format);
        u16(channels);
        u32(rate);
        u32(rate * static_cast<std::uint32_t>(channels * bits / 8));
        u16(channels * bits / 8);
        u16(bits);
        for (char c : std::string("data")) b.push_back(static_cast<std::uint8_t>(c));
        u32(data);
        for (std::uint32_t i = 0; i < data; ++i) b.push_back(static_cast<std::uint8_t>(i * 37));
        out.push_back(std::move(b));
    }
    return out;
}

// A radio-lines table imported by the game's lines importer, under both names it takes (a
// group table and the direct-lines table).
void FeedRadioLines(std::span<const std::uint8_t> bytes) {
    ContentEngine content;
    const std::string folder = Scratch("radio");
    auto importer = engine::Assets().Load<game::LinesImporter>(game::LinesImporter::kDefaultPath);
    if (!importer) return;
    // The tables, not the voices: no line is spoken (the speech cache target reads those files).
    for (game::LineGroup& group : importer->groups)
        for (const auto& line : group.lines)
            if (line) line->speech = nullptr;
    for (const auto& line : importer->directLines)
        if (line) line->speech = nullptr;
    for (const char* name : {"radio_groups_en.csv", "radio_direct.csv"}) {
        const std::string file = folder + "/" + name;
        if (!PutFile(file, bytes)) return;
        importer->ImportFile(file);
        importer->ImportFromRoot(file, "", 1);
    }
}

// The streaming-assets marker file, checked as the boot scene's loader checks it.
void FeedStreamingMarker(std::span<const std::uint8_t> bytes) {
    ContentEngine content;
    const std::string streaming = Scratch("streaming");
    std::filesystem::create_directories(streaming + "/tables");
    if (!PutFile(streaming + "/tables/marker.txt", bytes)) return;
    engine::Application::SetStreamingAssetsPath(streaming);
    game::StreamingAssetsLoader& loader = engine::GameObject::Create("Loader").AddComponent<game::StreamingAssetsLoader>();
    loader.dataFolder = "tables";
    loader.markerFile = "marker.txt";
    (void)loader.CheckDataFolder();
    engine::Application::ResetToDefaults();
}

// Key bindings as a profile stores them (a profile's bytes), applied to the game's bindings.
void FeedKeyBindings(std::span<const std::uint8_t> bytes) {
    const engine::Result<game::ProfileData> profile = engine::ObjectSerializer::FromBytes<game::ProfileData>(bytes, "fuzz.profile");
    if (!profile) return;
    const game::SavedKeyBindings* saved = &profile->savedKeyBindings;
    ContentEngine content;
    game::KeyBindingManager& manager = engine::GameObject::Create("Keys").AddComponent<game::KeyBindingManager>();
    for (const std::string& file : engine::FileSystem::ListFiles(std::string(CALLSIGN_DATA_DIR) + "/assets/keys", ".json")) {
        std::string name(engine::FileSystem::FileName(file));
        name.resize(name.size() - 5);
        if (auto binding = engine::Assets().Load<game::KeyController>("keys/" + name)) manager.bindings.push_back(binding);
    }
    game::KeyBindingManager::Rebuild();
    game::KeyBindingManager::ApplySaved(*saved);
    (void)game::KeyBindingManager::BuildSaved();
}

std::vector<Bytes> KeyBindingSeeds() {
    game::SavedKeyBindings saved;
    saved.primaryKeys = {{"zoom_in", "page up"}, {"pause", "space"}, {"nobody", "f"}};
    saved.alternateKeys = {{"zoom_out", "page down"}, {"pause", "none"}, {"view_map", "no such key"}};
    return {engine::ObjectSerializer::ToBytes(game::ProfileData{"Ann", "0.1.0", {}, saved, {}})};
}

// The key-value store's file read by KeyValueStore::Load from its folder in a scratch home.
void FeedKeyValueStoreFile(std::span<const std::uint8_t> bytes) {
    SaveFilesHome home;
    game::KeyValueStore::Unload();
    if (!engine::FileSystem::CreateDirectory(game::KeyValueStore::folder())) return;
    const engine::Result<std::string> path = game::KeyValueStore::FilePath("fuzz");
    if (!path || !home.Put(*path, bytes)) return;
    (void)game::KeyValueStore::Load("fuzz");
    // A file moved aside is the harness's to clear.
    for (const std::string& f : engine::FileSystem::ListFiles(game::KeyValueStore::folder())) (void)engine::FileSystem::DeleteFile(f);
    game::KeyValueStore::Unload();
}

// The speech cache: a clip's cache file holding the bytes, read when the clip is spoken.
void FeedSpeechCache(std::span<const std::uint8_t> bytes) {
    ContentEngine content;
    const std::string cache = Scratch("cache");
    engine::Application::SetTemporaryCachePath(cache);
    const engine::audio::SpeechVoice voice;
    // The file of the clip's key: the one the first speaking made, found once.
    static std::string file;
    if (file.empty() || !engine::FileSystem::FileExists(file)) {
        (void)engine::audio::SpeechSynthesizer::Speak("fuzz", "over", "en", voice);
        const std::vector<std::string> made = engine::FileSystem::ListFiles(engine::audio::SpeechSynthesizer::CacheFolder(), ".pcm");
        if (made.empty()) {
            engine::Application::ResetToDefaults();
            return;
        }
        file = made.front();
    }
    if (PutFile(file, bytes)) (void)engine::audio::SpeechSynthesizer::Speak("fuzz", "over", "en", voice);
    engine::Application::ResetToDefaults();
}

// The demo mission loaded and past its start-up in a fresh engine, for the readers whose input
// is applied to a running world.
struct MissionEngine : ContentEngine {
    MissionEngine() {
        // The mission's tables come from the content's streaming folder, wherever the run is.
        engine::Application::SetDataPath(CALLSIGN_DATA_DIR);
        std::string error;
        loaded = engine::SceneManager::TryLoadScene("demo_mission", engine::LoadSceneMode::Single, error);
        if (loaded) engine.Step();
    }
    ~MissionEngine() { engine::Application::ResetToDefaults(); }
    MissionEngine(const MissionEngine&) = delete;
    MissionEngine& operator=(const MissionEngine&) = delete;
    bool loaded = false;
};

// A world snapshot file (--restore) read as the game reads it and restored into the mission,
// which then runs a few frames.
void FeedWorldSnapshot(std::span<const std::uint8_t> bytes) {
    const std::string file = Scratch("world") + "/world.bin";
    if (!PutFile(file, bytes)) return;
    const engine::Result<game::WorldSnapshot> snapshot = engine::ObjectSerializer::Read<game::WorldSnapshot>(file);
    if (!snapshot) return;
    MissionEngine mission;
    if (!mission.loaded) return;
    game::SceneRegistry::RestoreWorld(*snapshot, game::RestoreMode::Full);
    mission.engine.Step(3);
}

std::vector<Bytes> WorldSnapshotSeeds() {
    MissionEngine mission;
    if (!mission.loaded) return {};
    mission.engine.Step(120);
    const std::optional<game::WorldSnapshot> world = game::SceneRegistry::CaptureWorld();
    if (!world) return {};
    return {engine::ObjectSerializer::ToBytes(*world)};
}

// A save slot's replay frames, read as the game reads a slot, shown in the mission: every frame
// sought (at most 64), its values checked, and a few frames of playback.
void FeedReplayFrames(std::span<const std::uint8_t> bytes) {
    const std::string file = Scratch("replay") + "/slot_1.slot";
    if (!PutFile(file, bytes)) return;
    const engine::Result<game::ReplayBundle> bundle = game::ReadSlotFile(file, 1);
    if (!bundle) return;
    MissionEngine mission;
    if (!mission.loaded || !game::ReplayController::instance) return;
    game::ReplayController::SetFrames(*bundle->frames);
    game::ReplayController::StartReplay();
    const int count = std::min(game::ReplayController::FrameCount(), 64);
    for (int k = 1; k <= count; ++k) game::ReplayController::Seek(k);
    (void)game::ReplayController::instance->CheckFrameValues();
    mission.engine.Step(3);
}

std::vector<Bytes> ReplayFrameSeeds() {
    MissionEngine mission;
    if (!mission.loaded || !game::ReplayController::instance) return {};
    mission.engine.Step(60);
    game::ReplayController::instance->RecordFrame();
    mission.engine.StepSeconds(30.0f);
    game::ReplayController::instance->RecordFrame();
    const std::optional<game::ReplayFrameList> frames = game::ReplayController::GetFrames();
    if (!frames) return {};
    return {engine::ObjectSerializer::ToBytes(game::ReplayBundle(1, *frames, SeedRecord()))};
}

}  // namespace

// A user mission file: read leniently, written and read back to the same text, then built into a
// scene that holds only the builder (every root missing), so ids pointing anywhere are tried.
void FeedUserMission(std::span<const std::uint8_t> bytes) {
    ContentEngine content;
    engine::LogCapture quiet;
    const engine::Result<game::EditorMissionData> m = game::EditorMissionFile::Parse(Text(bytes), "fuzz/mission.json");
    if (!m) return;
    const std::string text = game::EditorMissionFile::ToText(*m);
    const engine::Result<game::EditorMissionData> again = game::EditorMissionFile::Parse(text, "fuzz/again.json");
    if (!again || game::EditorMissionFile::ToText(*again) != text) std::abort();
    engine::GameObject::Create("Builder").AddComponent<game::CustomMissionBuilder>().Build(*m);
    content.engine.Step();
}

std::vector<Bytes> UserMissionSeeds() {
    std::vector<Bytes> seeds;
    for (const char* folder : {"crossing", "patrol"}) {
        const engine::Result<std::string> text =
            engine::FileSystem::ReadAllText(std::string(CALLSIGN_DATA_DIR) + "/missions/" + folder + "/mission.json");
        if (text) seeds.emplace_back(text->begin(), text->end());
    }
    return seeds;
}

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
        {"console_commands", FeedConsoleCommands, nullptr},
        {"wav", FeedWav, WavSeeds},
        {"radio_lines", FeedRadioLines, nullptr},
        {"streaming_marker", FeedStreamingMarker, nullptr},
        {"key_bindings", FeedKeyBindings, KeyBindingSeeds},
        {"key_value_store_file", FeedKeyValueStoreFile, KeyValueStoreSeeds},
        {"speech_cache", FeedSpeechCache, nullptr},
        {"world_snapshot_apply", FeedWorldSnapshot, WorldSnapshotSeeds},
        {"replay_frames_apply", FeedReplayFrames, ReplayFrameSeeds},
        {"user_mission", FeedUserMission, UserMissionSeeds},
    };
    return readers;
}

const Reader* FindReader(std::string_view name) {
    for (const Reader& r : Readers())
        if (name == r.name) return &r;
    return nullptr;
}

}  // namespace fuzz
