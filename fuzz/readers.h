// The game's readers of outside input -- scene and asset JSON, CSV tables, saved CBOR records
// (the configuration, profile, save slot and campaign files), the key-value store (its bytes and
// its file), PNG pictures, the terrain legend, the input scripts of --input, the radio console's
// commands, voice WAV files, the radio-lines tables, the streaming-assets marker file, a
// profile's key bindings applied, the speech cache files, and the user mission files (read and
// built) -- each as one call over raw bytes.
// Readers that need files write the bytes into a scratch folder of the process,
// <temp>/callsign-fuzz-<pid>-<what>, removed when the process ends.
// The fuzz targets (make fuzz) feed them mutated inputs; the regression test feeds them every
// file kept under tests/fuzz/<reader name>/, so a finding stays mended.
//
//     fuzz::FindReader("png")->feed(bytes);   // never throws, never crashes
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

struct Reader {
    const char* name;  // also the name of the fuzz target (fuzz_<name>) and its corpus folder
    void (*feed)(std::span<const std::uint8_t> bytes);
    // Well-formed inputs made by the game's own writers, for readers whose files data/ does not
    // hold (saved records); null for the others. The fuzz target writes them into its corpus.
    std::vector<Bytes> (*seeds)();
};

// Every reader, in a fixed order.
const std::vector<Reader>& Readers();
const Reader* FindReader(std::string_view name);

// Each feed makes its own engine with the game's types. The readers log every refusal, which is
// most of what they are fed: callers send the log elsewhere.

}  // namespace fuzz
