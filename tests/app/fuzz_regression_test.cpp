// Every input the fuzz targets found a fault with, kept under tests/fuzz/<reader>/, fed through
// the same reader as in `make fuzz`: under the sanitizers of the test build a crash that comes
// back fails here, and a hang runs into the test's time limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fuzz/readers.h"
#include "platform/core/debug.h"
#include "platform/io/file_system.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = CALLSIGN_SOURCE_DIR;

std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> out;
    if (!fs::is_directory(folder)) return out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(FuzzRegressions, EveryKeptInputGoesThroughItsReader) {
    int fed = 0;
    for (const fuzz::Reader& reader : fuzz::Readers()) {
        for (const fs::path& file : FilesBelow(kSource / "tests" / "fuzz" / reader.name)) {
            SCOPED_TRACE(file.string());
            const auto bytes = engine::FileSystem::ReadAllBytes(file.string());
            ASSERT_TRUE(bytes) << bytes.error();
            engine::LogCapture log;  // the readers log every refusal
            reader.feed(*bytes);
            ++fed;
        }
    }
    EXPECT_GT(fed, 0);
}

TEST(FuzzRegressions, GeneratedSeedsAreReadWithoutAnError) {
    // The seeds the fuzz targets start from are what the game's writers make: every one reads.
    for (const fuzz::Reader& reader : fuzz::Readers()) {
        if (!reader.seeds) continue;
        for (const fuzz::Bytes& seed : reader.seeds()) {
            SCOPED_TRACE(reader.name);
            engine::LogCapture log;
            reader.feed(seed);
            EXPECT_FALSE(log.Has(engine::LogLevel::Error));
        }
    }
}

}  // namespace
