// The campaign played from the command line: `campaign play` plays the next campaign mission to
// a win with the radio orders of a commands file, runs the after-mission phase and the next day
// and saves; the next run continues with the next mission and the same soldiers. Runs repeat
// byte for byte, and a run killed while it saves leaves a whole campaign file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/save_files.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

std::string CampaignFileOf(const fs::path& home) {
    if (!fs::exists(home)) return {};
    for (const auto& e : fs::recursive_directory_iterator(home))
        if (e.path().extension() == SaveFiles::campaignSuffix) return e.path().string();
    return {};
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The text between a marker line's start and the next marker (or the end).
std::string Section(const std::string& output, const std::string& marker, const std::string& end) {
    const std::size_t at = output.find(marker);
    if (at == std::string::npos) return {};
    const std::size_t from = output.find('\n', at);
    const std::size_t to = output.find(end, from);
    return output.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

class CampaignPlayCommand : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(app)) GTEST_SKIP() << "callsign is not built";
    }
    testing_support::Outcome Play(const fs::path& home, int mission) const {
        return testing_support::Shell(app + " --data " + kData + " --home '" + home.string() + "' campaign play --seed 1" +
                                      " --commands " + kData + "/commands/campaign_" + std::to_string(mission) + ".txt");
    }
    const std::string app = CALLSIGN_APP_PATH;
    testing_support::TempDir tmp;
};

TEST_F(CampaignPlayCommand, AWonMissionCarriesItsSoldiersIntoTheNextOneAndRunsRepeat) {
    const fs::path home = tmp.path() / "a";
    const auto first = Play(home, 1);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("before mission 1: a new campaign"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("result: won"), std::string::npos) << first.output;
    const std::string after = Section(first.output, "after mission 1: campaign: mission 1,", "\n\x01");
    EXPECT_NE(after.find("soldier 1 "), std::string::npos) << first.output;
    const std::string file = CampaignFileOf(home);
    ASSERT_FALSE(file.empty());

    // The same seed and orders in another home write the same bytes.
    const fs::path twin = tmp.path() / "b";
    ASSERT_EQ(Play(twin, 1).status, 0);
    EXPECT_EQ(Bytes(CampaignFileOf(twin)), Bytes(file));

    // The next run starts mission 2 with the soldiers the first one saved: names, wounds, ranks.
    const auto second = Play(home, 2);
    ASSERT_EQ(second.status, 0) << second.output;
    const std::string before = Section(second.output, "before mission 2: campaign: mission 1,", "\n\x01");
    EXPECT_FALSE(before.empty()) << second.output;
    const std::size_t units = after.find("unit ");
    ASSERT_NE(units, std::string::npos);
    ASSERT_NE(before.find("unit "), std::string::npos);
    const std::string soldiers = after.substr(units);
    EXPECT_EQ(before.substr(before.find("unit "), soldiers.size()), soldiers);
    EXPECT_NE(second.output.find("after mission 2: campaign: mission 2,"), std::string::npos) << second.output;
}

TEST_F(CampaignPlayCommand, AKillWhileSavingLeavesTheOldOrTheNewCampaignFile) {
    const fs::path home = tmp.path() / "k";
    ASSERT_EQ(Play(home, 1).status, 0);
    const std::string file = CampaignFileOf(home);
    const std::string old = Bytes(file);
    const fs::path done = tmp.path() / "done";
    ASSERT_EQ(Play(done, 1).status, 0);
    ASSERT_EQ(Play(done, 2).status, 0);
    const std::string fresh = Bytes(CampaignFileOf(done));
    // Killed as soon as the save's temporary file shows in the profile folder (or, when the
    // write is too quick to be seen, right after the rename): the file reads as one of the two.
    const std::string folder = fs::path(file).parent_path().string();
    const std::string name = fs::path(file).filename().string();
    const std::string oldCopy = (tmp.path() / "old").string();
    { std::ofstream(oldCopy, std::ios::binary) << old; }
    const std::string cmd = app + " --data " + kData + " --home '" + home.string() +
                            "' campaign play --seed 1 --commands " + kData +
                            "/commands/campaign_2.txt >/dev/null 2>&1 & pid=$!; while kill -0 $pid 2>/dev/null; do " +
                            "if ls -a '" + folder + "' | grep -qF '." + name + ".tmp' || ! cmp -s '" + file + "' '" +
                            oldCopy + "'; then kill -9 $pid; break; fi; sleep 0.005; done; wait $pid";
    testing_support::Shell(cmd);
    const std::string left = Bytes(file);
    EXPECT_TRUE(left == old || left == fresh) << "a broken campaign file of " << left.size() << " bytes";
    const auto shown = testing_support::Shell(app + " --data " + kData + " --home '" + home.string() + "' campaign show");
    EXPECT_EQ(shown.status, 0) << shown.output;
}

}  // namespace
}  // namespace game
