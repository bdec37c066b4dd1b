// One libFuzzer target: the reader named by CALLSIGN_FUZZ_READER, fed every input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "fuzz/readers.h"
#include "platform/core/debug.h"
#include "platform/io/file_system.h"

namespace {

const fuzz::Reader* g_reader = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetSink([](engine::LogLevel, std::string_view) {});
    g_reader = fuzz::FindReader(CALLSIGN_FUZZ_READER);
    if (!g_reader) {
        std::fprintf(stderr, "no reader named %s\n", CALLSIGN_FUZZ_READER);
        std::abort();
    }
    // CALLSIGN_FUZZ_SEEDS=<corpus folder>: the reader's generated seeds are written there first.
    if (const char* folder = std::getenv("CALLSIGN_FUZZ_SEEDS"); folder && g_reader->seeds) {
        int n = 0;
        for (const fuzz::Bytes& seed : g_reader->seeds())
            (void)engine::FileSystem::WriteAllBytes(std::string(folder) + "/generated-" + std::to_string(n++), seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    g_reader->feed(std::span<const std::uint8_t>(data, size));
    return 0;
}
