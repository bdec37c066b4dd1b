/*
 * Makes a uniquely named folder for each TempDir object, writes files into it on request and
 * deletes it in the destructor.
 */
#include <unistd.h>

#include <fstream>
#include <random>

#include "tests/support/temp_dir.h"

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("callsign-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        // False means the folder already existed, so another random number is tried.
        if (std::filesystem::create_directories(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // With an error_code, file errors do not throw out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& relative, const std::string& content) const {
    const auto full = path_ / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << content;
    return full.string();
}

}  // namespace testing_support
