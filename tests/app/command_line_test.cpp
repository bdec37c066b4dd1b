// The executable as a player starts it: what its options refuse, and the exit status and files a
// run leaves behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/io/file_system.h"
#include "tests/support/shell.h"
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

TEST_F(CommandLine, ASnapshotFileRepeatsWithTheSeedRestoresToTheSameCountsAndATruncatedOneIsRefused) {
    const std::string home = tmp.str() + "/home";
    const std::string run = App(home) + " run data/scenes/demo_mission.json --seed 1 --seconds 610 --snapshot ";
    const Outcome first = Shell("cd " + std::string(CALLSIGN_SOURCE_DIR) + " && " + run + tmp.str() + "/a.bin");
    ASSERT_EQ(first.status, 0) << first.output;
    const auto line = first.output.find("snapshot: units ");
    ASSERT_NE(line, std::string::npos) << first.output;
    const std::string summary = first.output.substr(line, first.output.find('\n', line) - line);
    EXPECT_EQ(summary.find("spawned 0"), std::string::npos) << "the reinforcement arrived: " << summary;
    ASSERT_EQ(Shell("cd " + std::string(CALLSIGN_SOURCE_DIR) + " && " + run + tmp.str() + "/b.bin").status, 0);
    EXPECT_EQ(engine::FileSystem::ReadAllBytes(tmp.str() + "/a.bin").value(),
              engine::FileSystem::ReadAllBytes(tmp.str() + "/b.bin").value());

    const Outcome restored = Shell(App(home) + " run demo_mission --restore " + tmp.str() + "/a.bin --seconds 0");
    EXPECT_EQ(restored.status, 0) << restored.output;
    EXPECT_NE(restored.output.find(summary), std::string::npos) << restored.output;

    auto bytes = engine::FileSystem::ReadAllBytes(tmp.str() + "/a.bin").value();
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(tmp.str() + "/cut.bin", bytes.data(), bytes.size()).ok());
    const Outcome cut = Shell(App(home) + " run demo_mission --restore " + tmp.str() + "/cut.bin --seconds 0");
    EXPECT_EQ(cut.status, 2);
    EXPECT_NE(cut.output.find("cut.bin"), std::string::npos) << cut.output;
}

}  // namespace
