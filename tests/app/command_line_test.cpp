// The executable as a player starts it: what its options refuse, and the exit status and files a
// run leaves behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "app/register_game_types.h"
#include "foundation/save_files.h"
#include "mission/replay_bundle.h"
#include "mission/replay_frame.h"
#include "mission/unit_status.h"
#include "platform/io/file_system.h"
#include "platform/io/object_serializer.h"
#include "platform/io/record_json.h"
#include "platform/io/texture2d.h"
#include "tests/support/shell.h"
#include "tests/support/spoken_wav.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kApp = CALLSIGN_APP_PATH;
const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

using testing_support::Outcome;
using testing_support::Shell;

std::string App(const std::string& home) { return kApp + " --data " + kData + " --home '" + home + "'"; }

class CommandLine : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kApp)) GTEST_SKIP() << "callsign is not built";
        // The slots read back here hold the mission's world, as the game reads them.
        game::RegisterGameTypes();
    }
    testing_support::TempDir tmp;
};

TEST_F(CommandLine, RefusesSecondsThatAreNotAFiniteUsableNumber) {
    for (const char* bad : {"nan", "inf", "1e30", "-1", "abc", "1e400"}) {
        SCOPED_TRACE(bad);
        const Outcome o = Shell(App(tmp.str() + "/home") + " run boot --seconds " + bad);
        EXPECT_EQ(o.status, 2);
        EXPECT_NE(o.output.find("86400"), std::string::npos) << o.output;
        // The bound is written as a short number, not as the largest float in 309 digits.
        EXPECT_EQ(o.output.find("0000000000"), std::string::npos) << o.output;
        EXPECT_FALSE(fs::exists(tmp.str() + "/home"));
    }
}

TEST_F(CommandLine, NumbersAreDecimalOnly) {
    for (const char* bad : {"--seconds 0x10", "--seconds 0X1p4", "--seconds ' 5'", "--seconds 1.5.2", "--seed 0x10",
                            "--seed 0b11", "--seed ' 7'"}) {
        SCOPED_TRACE(bad);
        const Outcome o = Shell(App(tmp.str() + "/home") + " run boot " + bad);
        EXPECT_EQ(o.status, 2) << o.output;
        EXPECT_EQ(o.output.find("ran scene"), std::string::npos) << o.output;
    }
    EXPECT_EQ(Shell(App(tmp.str() + "/home") + " replay 0x1").status, 2);
    const Outcome decimal = Shell(App(tmp.str() + "/home") + " run boot --seconds 1.5e0 --seed -7");
    EXPECT_EQ(decimal.status, 0) << decimal.output;
    EXPECT_NE(decimal.output.find(" for 1.50 s ("), std::string::npos) << decimal.output;
}

TEST_F(CommandLine, RefusesAnEmptyHomeFolder) {
    const Outcome o = Shell(kApp + " --data " + kData + " --home '' run boot");
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.output.find("empty"), std::string::npos) << o.output;
}

TEST_F(CommandLine, PlayTakesTheRunOptionsAndWritesTheSettingsAtQuit) {
    const std::string home = tmp.str() + "/home";
    const Outcome o = Shell(App(home) + " play --seed 7 --seconds 0.5");
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("ran scene 'demo_mission'"), std::string::npos) << o.output;
    EXPECT_TRUE(fs::exists(home + "/callsign.cfg")) << o.output;
}

TEST_F(CommandLine, AWriteThatFailsAtQuitGivesStatusOneAndKeepsTheOldFile) {
    const std::string home = tmp.str() + "/home";
    ASSERT_EQ(Shell(App(home) + " run boot").status, 0);
    const auto before = engine::FileSystem::ReadAllBytes(home + "/callsign.cfg");
    ASSERT_TRUE(before);
    // A full disk: every write of a byte fails (the signal it would raise is ignored, as a
    // write to a full disk raises none).
    const Outcome o = Shell("sh -c \"trap '' XFSZ; ulimit -f 0; exec " + App(home) + " run boot\"");
    EXPECT_EQ(o.status, 1) << o.output;
    EXPECT_NE(o.output.find("callsign.cfg"), std::string::npos) << o.output;
    EXPECT_EQ(engine::FileSystem::ReadAllBytes(home + "/callsign.cfg").value(), *before);
}

// A file size limit makes writes fail, as a full disk does: the game reports the failed write
// and ends with status 1 instead of being killed by the limit's signal.
TEST_F(CommandLine, AFileSizeLimitIsAFailedWriteAndNoKill) {
    const std::string home = tmp.str() + "/home";
    ASSERT_EQ(Shell(App(home) + " run boot").status, 0);
    const auto before = engine::FileSystem::ReadAllBytes(home + "/callsign.cfg");
    ASSERT_TRUE(before);
    const Outcome o = Shell("sh -c \"ulimit -f 0; exec " + App(home) + " run boot\"");
    EXPECT_EQ(o.status, 1) << o.output;
    EXPECT_NE(o.output.find("callsign.cfg"), std::string::npos) << o.output;
    EXPECT_EQ(engine::FileSystem::ReadAllBytes(home + "/callsign.cfg").value(), *before);
}

TEST_F(CommandLine, ASnapshotFileRepeatsWithTheSeedRestoresToTheSameCountsAndATruncatedOneIsRefused) {
    const std::string home = tmp.str() + "/home";
    const std::string run = App(home) + " run data/scenes/demo_mission.json --seed 1 --seconds 610 --snapshot ";
    const Outcome first = Shell("cd " + std::string(CALLSIGN_SOURCE_DIR) + " && " + run + tmp.str() + "/a.bin");
    ASSERT_EQ(first.status, 0) << first.output;
    const auto line = first.output.find("snapshot: units ");
    ASSERT_NE(line, std::string::npos) << first.output;
    const std::string summary = first.output.substr(line, first.output.find('\n', line) - line);
    // The counts, without the size: a restored radio log keeps the lines written before the
    // restore (here the first frame's) ahead of the saved ones.
    const std::string counts = summary.substr(0, summary.find(" bytes "));
    EXPECT_EQ(summary.find("spawned 0"), std::string::npos) << "the reinforcement arrived: " << summary;
    ASSERT_EQ(Shell("cd " + std::string(CALLSIGN_SOURCE_DIR) + " && " + run + tmp.str() + "/b.bin").status, 0);
    EXPECT_EQ(engine::FileSystem::ReadAllBytes(tmp.str() + "/a.bin").value(),
              engine::FileSystem::ReadAllBytes(tmp.str() + "/b.bin").value());

    const Outcome restored = Shell(App(home) + " run demo_mission --restore " + tmp.str() + "/a.bin --seconds 0");
    EXPECT_EQ(restored.status, 0) << restored.output;
    EXPECT_NE(restored.output.find(counts), std::string::npos) << restored.output;

    auto bytes = engine::FileSystem::ReadAllBytes(tmp.str() + "/a.bin").value();
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(tmp.str() + "/cut.bin", bytes.data(), bytes.size()).ok());
    const Outcome cut = Shell(App(home) + " run demo_mission --restore " + tmp.str() + "/cut.bin --seconds 0");
    EXPECT_EQ(cut.status, 2);
    EXPECT_NE(cut.output.find("cut.bin"), std::string::npos) << cut.output;
}

TEST_F(CommandLine, TheScriptedMapInputPansPinchesPlacesPicksAndDrawsInsideTheLimits) {
    const Outcome o = Shell(App(tmp.str()) + " run demo_mission --seed 1 --seconds 120 --save-at 100 --input " + kData +
                            "/input/demo_map.json");
    ASSERT_EQ(o.status, 0) << o.output;
    float x = -1, z = -1, height = -1;
    const auto camera = o.output.find("map camera: ");
    ASSERT_NE(camera, std::string::npos) << o.output;
    ASSERT_EQ(std::sscanf(o.output.c_str() + camera, "map camera: x %f z %f height %f", &x, &z, &height), 3);
    // Panned away from the start (1.6, 2) and pinched below the top (3.6), within the map's limits.
    EXPECT_GT(x, 1.8f);
    EXPECT_LT(z, 1.9f);
    EXPECT_LT(height, 3.5f);
    EXPECT_GE(height, 0.4f);
    for (float v : {x, z}) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 4.0f);
    }
    // The token dropped on the village, the hill's square picked, and the stroke less its erased
    // middle: an 11-pixel brush 1.4 units along at 160 pixels a unit, 0.4 of them and the
    // brush's width erased, leaves about 160 columns of 11 pixels.
    EXPECT_NE(o.output.find("token 903 \"Infantry\" at 147-369"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("picked 156-373"), std::string::npos) << o.output;
    int pixels = 0;
    const auto pen = o.output.find("pen: ");
    ASSERT_NE(pen, std::string::npos);
    ASSERT_EQ(std::sscanf(o.output.c_str() + pen, "pen: %d pixels", &pixels), 1);
    EXPECT_NEAR(pixels, 11 * 160, 11 * 10);

    // The slot picture is the pen layer; continuing shows the same drawing again.
    engine::Result<engine::Texture2D> picture =
        engine::Texture2D::LoadFromFile(tmp.str() + "/images/Player/picture_1.png");
    ASSERT_TRUE(picture) << picture.error();
    EXPECT_EQ(picture->width(), 640);
    const Outcome continued = Shell(App(tmp.str()) + " continue --seconds 1");
    ASSERT_EQ(continued.status, 0) << continued.output;
    EXPECT_NE(continued.output.find(fmt::format("pen: {} pixels", pixels)), std::string::npos) << continued.output;
}

}  // namespace

namespace {

// The text after `key` up to the end of its line.
std::string LineAfter(const std::string& output, const std::string& key) {
    const std::size_t at = output.find(key);
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size();
    return output.substr(start, output.find('\n', start) - start);
}

TEST_F(CommandLine, AnHourOfTheDemoRepeatsWithItsSeedAndItsMinesGoOffOnce) {
    const std::string run = " run " + kData + "/scenes/demo_mission.json --seed 1 --seconds 3600";
    const Outcome first = Shell(App(tmp.str() + "/a") + run);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.output.find("error"), std::string::npos) << first.output;
    const auto mines = [&first](std::size_t from) { return first.output.find("MineField Road mines: set off by ", from); };
    ASSERT_NE(mines(0), std::string::npos) << first.output;
    EXPECT_EQ(mines(mines(0) + 1), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("\nresult: "), std::string::npos) << first.output;
    EXPECT_EQ(Shell(App(tmp.str() + "/b") + run).output, first.output);
}

TEST_F(CommandLine, AGameSavedInARunIsListedAndContinuedAndAGarbledProfileLeavesNothingToContinue) {
    const std::string home = tmp.str() + "/home";
    const Outcome run = Shell(App(home) + " run " + kData + "/scenes/demo_mission.json --seed 1 --seconds 600 --save-at 600");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string savedAt = LineAfter(run.output, "saved mission 1 at mission time ");
    ASSERT_FALSE(savedAt.empty()) << run.output;

    const Outcome listed = Shell(App(home) + " profiles");
    EXPECT_EQ(listed.status, 0) << listed.output;
    EXPECT_NE(listed.output.find("mission 1: in progress, score "), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("slot 1"), std::string::npos) << listed.output;

    const Outcome resumed = Shell(App(home) + " continue --seed 1");
    EXPECT_EQ(resumed.status, 0) << resumed.output;
    EXPECT_NE(resumed.output.find("continued mission 1 at mission time " + savedAt.substr(0, savedAt.find(' ', 12))),
              std::string::npos)
        << resumed.output;
    EXPECT_NE(resumed.output.find("result: "), std::string::npos) << resumed.output;

    const std::string profile = home + "/profiles/Player.profile";
    ASSERT_TRUE(engine::FileSystem::WriteAllText(profile, "not a profile at all"));
    const Outcome garbled = Shell(App(home) + " continue --seed 1");
    EXPECT_EQ(garbled.status, 2) << garbled.output;
    EXPECT_NE(garbled.output.find("error: SaveFiles.LoadProfile: '" + profile + "'"), std::string::npos) << garbled.output;
    EXPECT_NE(garbled.output.find("nothing to continue"), std::string::npos) << garbled.output;
    EXPECT_EQ(engine::FileSystem::ReadAllText(profile).value(), "not a profile at all");
}

// The frames of the demo's save slot 1 in that home folder, as JSON text (empty when unreadable).
std::string SlotFrames(const std::string& home) {
    const auto bundle = engine::ObjectSerializer::Read<game::ReplayBundle>(home + "/slots/Player/slot_1.slot");
    return bundle ? engine::record::Write(*bundle->frames).dump() : std::string();
}

TEST_F(CommandLine, ASavedGamePlaysBackAsAReplayThatMatchesItsRecordingAndRepeatsWithItsSeed) {
    const std::string first = tmp.str() + "/first";
    const std::string second = tmp.str() + "/second";
    for (const std::string& home : {first, second}) {
        const Outcome run =
            Shell(App(home) + " run " + kData + "/scenes/demo_mission.json --seed 1 --seconds 600 --save-at 600");
        ASSERT_EQ(run.status, 0) << run.output;
    }
    const std::string frames = SlotFrames(first);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(SlotFrames(second), frames) << "two runs with one seed record the same frames";
    const auto bundle = engine::ObjectSerializer::Read<game::ReplayBundle>(first + "/slots/Player/slot_1.slot");
    const int count = static_cast<int>(bundle->frames->frames.size());
    EXPECT_GE(count, 5) << "a frame every 120 game seconds of the ten minutes";

    const Outcome watched = Shell(App(first) + " replay 1 --verify");
    EXPECT_EQ(watched.status, 0) << watched.output;
    for (int k = 1; k <= count; ++k) {
        const std::string line = "frame " + std::to_string(k) + "/" + std::to_string(count) + " " +
                                 bundle->frames->frames[k - 1].dateTime.ToString("yyyy-MM-dd HH:mm:ss");
        EXPECT_NE(watched.output.find(line), std::string::npos) << line << "\n" << watched.output;
    }
    EXPECT_NE(watched.output.find("replay finished: " + std::to_string(count) + " frames"), std::string::npos);
    EXPECT_NE(watched.output.find("replay verify: " + std::to_string(count) + " frames, 0 mismatches"),
              std::string::npos)
        << watched.output;

    const Outcome missing = Shell(App(first) + " replay 2");
    EXPECT_EQ(missing.status, 2) << missing.output;
    EXPECT_NE(missing.output.find("no save slot 2"), std::string::npos) << missing.output;
}

// A slot changed after the game wrote it is refused in one line; one from before checksums
// plays, and --verify finds frames whose values cannot be the game's (a unit off the map).
TEST_F(CommandLine, AChangedSlotIsRefusedAndVerifyChecksTheFramesValues) {
    const std::string home = tmp.str() + "/home";
    const Outcome run = Shell(App(home) + " run " + kData + "/scenes/demo_mission.json --seed 1 --seconds 300 --save-at 300");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string slot = home + "/slots/Player/slot_1.slot";
    auto bundle = engine::ObjectSerializer::Read<game::ReplayBundle>(slot);
    ASSERT_TRUE(bundle) << bundle.error();
    ASSERT_FALSE(bundle->checksum.empty());
    std::vector<game::UnitReplayState>& units = *bundle->frames->frames.back().unitStates;
    ASSERT_FALSE(units.empty());
    units.front().positionX = 500.0f;  // far beyond the map's edge

    ASSERT_TRUE(engine::ObjectSerializer::Write(slot, *bundle));
    const Outcome changed = Shell(App(home) + " replay 1 --verify");
    EXPECT_EQ(changed.status, 2) << changed.output;
    const std::size_t refused = changed.output.find("callsign: '" + slot + "': the save slot does not match its checksum");
    EXPECT_NE(refused, std::string::npos) << changed.output;
    EXPECT_EQ(changed.output.find("checksum", changed.output.find('\n', refused)), std::string::npos) << changed.output;
    EXPECT_EQ(changed.output.find("frame 1/"), std::string::npos) << changed.output;

    engine::OrderedJson old = engine::record::WriteFields(*bundle);
    old.erase("checksum");
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(slot, engine::ObjectSerializer::Encode(game::ReplayBundle::kRecordType, 1, old)));
    const Outcome unchecked = Shell(App(home) + " replay 1 --verify");
    EXPECT_EQ(unchecked.status, 1) << unchecked.output;
    EXPECT_NE(unchecked.output.find("replay finished: "), std::string::npos) << unchecked.output;
    EXPECT_NE(unchecked.output.find("x 500.00 z "), std::string::npos) << unchecked.output;
    EXPECT_NE(unchecked.output.find("is off the map"), std::string::npos) << unchecked.output;
}

TEST_F(CommandLine, TheGameGoesFromTheMenuThroughTheDemoBackToTheMenu) {
    const Outcome o = Shell(App(tmp.str() + "/home") + " --headless --verbose --seed 2");
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("GameFlow: starting mission 1"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("back in scene 'menu'"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("result: "), std::string::npos) << o.output;
}

TEST_F(CommandLine, TheZoomKeysLowerTheMapCameraThroughTheKeyBindings) {
    std::string keys = "[";
    for (int i = 0; i < 4; ++i) {
        keys += fmt::format(R"({}{{"time": {}, "type": "keydown", "key": "page up"}}, )"
                            R"({{"time": {}.1, "type": "keyup", "key": "page up"}})",
                            i ? ", " : "", 6 + i, 6 + i);
    }
    const std::string script = tmp.Write("keys.json", keys + "]");
    const Outcome o = Shell(App(tmp.str()) + " play --headless --seconds 16 --input '" + script + "'");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("height 2.60"), std::string::npos) << "four steps of 0.25 below the top: " << o.output;
}

// The radio console: the panel's rows after each command, and input it refuses without a change.
TEST_F(CommandLine, TheRadioConsoleComposesAndRefusesBadInputWithOneLine) {
    const std::string shown = "radio: ALPHA 1-1\n  1  MOVEMENT\n  2  REPORTS\n  3  COMBAT\n";
    const Outcome o = Shell("printf 'compose\\n1\\n1\\n' | " + App(tmp.str()) +
                            " run " + kData + "/scenes/demo_mission.json --commands - --seconds 5");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("radio: -\n  1  ALPHA 1-1\n  2  TANGO 2\n"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find(shown), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("radio: ALPHA 1-1 > MOVEMENT\n  1  MOVE TO SQUARE\n  2  MOVE TO POINT\n  3  MOVE ONE "
                            "SQUARE\n  4  HOLD OR MOVE\n  5  STOP\n"),
              std::string::npos)
        << o.output;

    // Bytes of every kind, a line far beyond the cut, numbers without a row, and a grid field
    // typed with text: one line each, and the panel as it was.
    std::string bad = "compose\n1\n";
    bad += std::string("\xff\x01\x7f zap\n");
    bad += std::string(100000, 'x') + "\n";
    bad += "9\n99999999999999\n-1\npreset maybe\ngrid a b\nwait -3\nshow\n";
    const std::string file = tmp.Write("bad.txt", bad);
    const Outcome b = Shell(App(tmp.str()) + " run demo_mission --seconds 5 --commands '" + file + "'");
    ASSERT_EQ(b.status, 0) << b.output.substr(0, 2000);
    EXPECT_NE(b.output.find("unknown command '\\xff\\x01\\x7f zap'"), std::string::npos) << b.output.substr(0, 2000);
    EXPECT_NE(b.output.find("radio: no row 9\n"), std::string::npos);
    EXPECT_NE(b.output.find("radio: no row -1\n"), std::string::npos);
    EXPECT_EQ(b.output.find(std::string(61, 'x')), std::string::npos) << "the long line is not printed back whole";
    // The last show prints the entries as they were after "1".
    const std::size_t first = b.output.find(shown);
    ASSERT_NE(first, std::string::npos) << b.output.substr(0, 3000);
    EXPECT_NE(b.output.find(shown, first + 1), std::string::npos) << b.output.substr(0, 3000);
}

// A typed phrase takes the spoken road: callsign, order, six grid digits and the trigger word
// give the order the panel's clicks give, read back by the command post, answered and carried out
// (once the sighting dialogue, which holds every ordinary report, is answered).
TEST_F(CommandLine, ASaidPhraseSendsTheOrderItNames) {
    const Outcome o = Shell("printf 'say alpha one one move to square one five zero three six eight over\\nanswer 1\\n' | " +
                            App(tmp.str()) + " run " + kData + "/scenes/demo_mission.json --commands - --seconds 1200 --seed 1");
    ASSERT_EQ(o.status, 0) << o.output;
    const std::size_t readback = o.output.find("this is Command, break, move to 150-368, confirm");
    ASSERT_NE(readback, std::string::npos) << o.output;
    const std::size_t reply = o.output.find("this is Alpha one one, break, Roger, moving to 150-368", readback);
    ASSERT_NE(reply, std::string::npos) << o.output;
    EXPECT_NE(o.output.find("arrived at the destination, 150-368", reply), std::string::npos) << o.output;
}

// Alpha 1-1 sent onto the enemy's square: once it has read the order back it comes under fire,
// engages and loses men, each on the air. Left alone, the platoon meets no fire in these thirteen
// minutes, so the fight is the order's doing.
TEST_F(CommandLine, AnOrderOntoTheEnemyBringsFireAndLossReports) {
    const Outcome o = Shell("printf 'compose\\n1\\n1\\n1\\ngrid 152 368\\nsend\\nanswer 1\\n' | " + App(tmp.str()) +
                            " run demo_mission --seed 5 --seconds 780 --commands -");
    ASSERT_EQ(o.status, 0) << o.output.substr(0, 3000);
    // Radio noise may garble the header, never the answer's words.
    const std::size_t readBack = o.output.find("Roger, moving to 152-368");
    ASSERT_NE(readBack, std::string::npos) << o.output.substr(0, 3000);
    const std::string after = o.output.substr(readBack);
    for (const char* report : {"this is Alpha one one, break, we are under fire, 151-368, urgent, Over!",
                               "this is Alpha one one, break, engaging, wait, at grid",
                               "this is Alpha one one, break, man killed, urgent, Over!"}) {
        EXPECT_NE(after.find(report), std::string::npos) << report << "\n" << after.substr(0, 3000);
    }
}

// Reinforcements whose prefabs cannot be read: the run reports the file as a load error and ends
// with the status of bad input; the played game says so once and goes on.
TEST_F(CommandLine, AContentErrorDuringARunFailsItAndThePlayedGameGoesOn) {
    const std::string data = tmp.str() + "/data";
    ASSERT_EQ(Shell("cp -r '" + kData + "' '" + data + "'").status, 0);
    for (const char* prefab : {"enemy_rifles", "enemy_scouts"})
        tmp.Write(std::string("data/prefabs/units/") + prefab + ".json", "{ \"objects\": [ broken");
    const std::string app = kApp + " --data '" + data + "' --home '" + tmp.str() + "/home'";
    const Outcome run = Shell(app + " run demo_mission --seed 1 --seconds 700");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("callsign: " + data + "/prefabs/units/enemy_"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ran scene 'demo_mission'"), std::string::npos) << run.output;

    // Two reinforcements come in these eighteen minutes: the second is not said again.
    const Outcome played = Shell(app + " play --headless --seed 1 --seconds 1100");
    EXPECT_EQ(played.status, 0) << played.output;
    const std::size_t said = played.output.find("; the game goes on\n");
    ASSERT_NE(said, std::string::npos) << played.output;
    EXPECT_EQ(played.output.find("; the game goes on", said + 1), std::string::npos) << played.output;
}

// Commands come as the run goes: a FIFO without a writer, a device that never ends a line and a
// writer that never stops all leave the run to its end; a folder is no command file.
TEST_F(CommandLine, CommandsAreReadAsTheRunGoesAndAFolderIsRefused) {
    const Outcome folder = Shell(App(tmp.str()) + " run demo_mission --seconds 1 --commands '" + tmp.str() + "'");
    EXPECT_EQ(folder.status, 2) << folder.output;
    EXPECT_NE(folder.output.find("--commands"), std::string::npos) << folder.output;
    EXPECT_NE(folder.output.find(tmp.str()), std::string::npos) << folder.output;

    const std::string fifo = tmp.str() + "/fifo";
    ASSERT_EQ(Shell("mkfifo '" + fifo + "'").status, 0);
    for (const std::string& commands : {" --commands '" + fifo + "'", std::string(" --commands /dev/zero")}) {
        SCOPED_TRACE(commands);
        const Outcome o = Shell("timeout 120 " + App(tmp.str()) + " run demo_mission --seconds 3" + commands);
        EXPECT_EQ(o.status, 0) << o.output.substr(0, 2000);
        EXPECT_NE(o.output.find("ran scene 'demo_mission'"), std::string::npos) << o.output.substr(0, 2000);
    }
    const Outcome endless =
        Shell("yes show | timeout 120 " + App(tmp.str()) + " run demo_mission --seconds 3 --commands -");
    EXPECT_EQ(endless.status, 0) << endless.output.substr(0, 2000);
    EXPECT_NE(endless.output.find("\nradio: "), std::string::npos) << endless.output.substr(0, 2000);
    EXPECT_NE(endless.output.find("ran scene 'demo_mission'"), std::string::npos);
}

TEST_F(CommandLine, AVoiceFileThatIsNoSoundIsRefusedWithOneLine) {
    const std::string bad = tmp.Write("order.wav", "RIFF and nothing more");
    const Outcome o = Shell(App(tmp.str()) + " run demo_mission --seconds 1 --voice-file '" + bad + "'");
    EXPECT_EQ(o.status, 2) << o.output;
    EXPECT_NE(o.output.find("--voice-file"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("order.wav"), std::string::npos) << o.output;
}

// The spoken road: espeak-ng says an order into a WAV file, the offline recogniser hears it as
// the microphone, and the final phrase walks the panel from the callsign to the trigger word,
// which sends. The readback, the answer and the arrival follow as for a typed order (the console
// answers the sighting dialogue).
TEST_F(CommandLine, AnOrderSpokenIntoAVoiceFileIsReadBackAnsweredAndCarriedOut) {
    const std::string wav = tmp.str() + "/order.wav";
    ASSERT_TRUE(testing_support::SpeakToWav("alpha one one move to square one five zero three six eight over",
                                            "en-us+klatt", 150, wav))
        << "espeak-ng cannot speak";
    const std::string answer = tmp.Write("answer.txt", "answer 1\n");
    const Outcome o = Shell(App(tmp.str()) + " run " + kData + "/scenes/demo_mission.json --seed 1 --seconds 1200" +
                            " --voice-file '" + wav + "' --commands '" + answer + "'");
    ASSERT_EQ(o.status, 0) << o.output;
    const std::size_t readback = o.output.find("Alpha one one, break, this is Command, break, move to 150-368");
    ASSERT_NE(readback, std::string::npos) << o.output;
    const std::size_t reply = o.output.find("this is Alpha one one, break, Roger, moving to 150-368", readback);
    ASSERT_NE(reply, std::string::npos) << o.output;
    EXPECT_NE(o.output.find("arrived at the destination", reply), std::string::npos) << o.output;
}

// Voices the recogniser was not tuned on (an American female voice at a fast rate, another
// American male voice, a British voice) reach the unit too: each says an order into a voice
// file and the unit answers it.
TEST_F(CommandLine, OrdersSpokenByHeldOutVoicesReachTheUnit) {
    struct Case {
        const char* voice;
        int rate;
        const char* phrase;
        const char* reply;
    };
    const Case cases[] = {
        {"en-us+f2", 200, "alpha one one move to square one five two three six six over", "Roger, moving to 152-366"},
        {"en-us+m3", 140, "alpha one one move to square one five two three six six over", "Roger, moving to 152-366"},
        {"en-gb+klatt3", 140, "alpha one one move to grid square one five two three six six over",
         "Roger, moving to 152-366"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.voice);
        const std::string wav = tmp.str() + "/" + c.voice + ".wav";
        if (!testing_support::SpeakToWav(c.phrase, c.voice, c.rate, wav)) GTEST_SKIP() << "espeak-ng cannot speak";
        const Outcome o = Shell(App(tmp.str()) + " run " + kData + "/scenes/demo_mission.json --seed 1 --seconds 60" +
                                " --voice-file '" + wav + "'");
        ASSERT_EQ(o.status, 0) << o.output;
        EXPECT_NE(o.output.find(std::string("this is Alpha one one, break, ") + c.reply), std::string::npos) << o.output;
    }
}

// An order typed on the console goes the whole road: the command post's readback, the unit's
// answer a few seconds later, and the unit's report once it is there; a report on request is
// answered with the unit's square.
TEST_F(CommandLine, ATypedOrderIsReadBackAnsweredAndCarriedOut) {
    // The sighting dialogue a minute in holds every ordinary report until it is answered.
    const auto run = [this](const std::string& commands) {
        return Shell("printf '" + commands + "answer 1\\n' | " + App(tmp.str()) + " run " + kData +
                     "/scenes/demo_mission.json --commands - --seconds 1200 --seed 1");
    };
    const Outcome move = run("compose\n1\n1\n1\ngrid 150 368\nsend\n");
    ASSERT_EQ(move.status, 0) << move.output;
    const std::size_t readback = move.output.find("Alpha one one, break, this is Command, break, move to 150-368");
    ASSERT_NE(readback, std::string::npos) << move.output;
    const std::size_t reply = move.output.find("this is Alpha one one, break, Roger, moving to 150-368", readback);
    ASSERT_NE(reply, std::string::npos) << move.output;
    const std::size_t arrival = move.output.find("this is Alpha one one, break, arrived", reply);
    ASSERT_NE(arrival, std::string::npos) << move.output;
    EXPECT_NE(move.output.substr(arrival, move.output.find('\n', arrival) - arrival).find("150-368"),
              std::string::npos);
    // The reply follows the readback after the reply delay: the clock times of the two lines.
    const auto clock = [&move](std::size_t at) {
        const std::size_t line = move.output.rfind('\n', at) + 1;
        return std::stoi(move.output.substr(line + 3, 2)) * 60 + std::stoi(move.output.substr(line + 6, 2));
    };
    EXPECT_GE(clock(reply) - clock(readback), 3);
    EXPECT_LE(clock(reply) - clock(readback), 30);

    const Outcome position = run("compose\n1\n2\n1\nsend\n");
    ASSERT_EQ(position.status, 0) << position.output;
    const std::size_t asked = position.output.find("Alpha one one, break, this is Command, break, ");
    ASSERT_NE(asked, std::string::npos) << position.output;
    const std::size_t told = position.output.find("this is Alpha one one, break, ", asked);
    ASSERT_NE(told, std::string::npos) << position.output;
    EXPECT_NE(position.output.substr(told, position.output.find('\n', told) - told).find("150-368"), std::string::npos)
        << position.output;
}

// The demo's command file gives by radio the orders that start the battle, which is played to
// its result.
TEST_F(CommandLine, TheDemoCommandsPlayTheBattleToItsResult) {
    const Outcome o = Shell(App(tmp.str()) + " run " + kData + "/scenes/demo_mission.json --commands " + kData +
                            "/commands/demo.txt --seed 1");
    ASSERT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("move to bridge"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("moving to crossroads"), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("\nresult: "), std::string::npos) << o.output;
    EXPECT_EQ(o.output.find("error: "), std::string::npos) << o.output;
}

// The demo's sighting dialogue answered from the console: the answer is picked while composing
// and sent instead of an order.
TEST_F(CommandLine, TheDemoDialogueIsAnsweredFromTheConsole) {
    const Outcome o = Shell("printf 'wait 90\\ncompose\\n1\\nsend\\n' | " + App(tmp.str()) + " run " + kData +
                            "/scenes/demo_mission.json --commands - --seconds 300");
    ASSERT_EQ(o.status, 0) << o.output;
    const std::size_t sighting = o.output.find("this is Foxtrot seven, enemy patrol");
    const std::size_t answer = o.output.find("Foxtrot seven, this is Command, keep them in sight");
    const std::size_t wilco = o.output.find("Foxtrot seven, wilco, keeping eyes on them");
    ASSERT_NE(sighting, std::string::npos) << o.output;
    ASSERT_NE(answer, std::string::npos) << o.output;
    ASSERT_NE(wilco, std::string::npos) << o.output;
    EXPECT_LT(sighting, answer);
    EXPECT_LT(answer, wilco);
    EXPECT_EQ(o.output.find("pulling back"), std::string::npos) << "only the answer sent is said";
    EXPECT_EQ(o.output.find("error"), std::string::npos) << o.output;

    // An answer the dialogue does not offer is refused in one line, and the answers stay open.
    const Outcome wrong = Shell("printf 'answer 9\\nanswer 2\\n' | " + App(tmp.str()) + " run " + kData +
                                "/scenes/demo_mission.json --commands - --seconds 300");
    ASSERT_EQ(wrong.status, 0) << wrong.output;
    const std::size_t refused = wrong.output.find("radio: no answer 9\n");
    ASSERT_NE(refused, std::string::npos) << wrong.output;
    EXPECT_NE(wrong.output.find("this is Command, pull back", refused), std::string::npos) << wrong.output;
}

}  // namespace
