// The command line's world snapshot files: `callsign run SCENE --snapshot FILE` writes the world
// snapshot of the scene when the run ends; `--restore FILE` restores one into the scene right
// after its start-up. Both print one summary line:
//
//     snapshot: units 9 spawned 2 tokens 3 placements 2 bytes 5120
#pragma once

#include <string>

namespace app {

// Restores the file's snapshot into the running scene (mode 0). A file that cannot be read
// (missing, truncated, garbage, another record type) prints one error naming it; false then.
bool RestoreWorldFile(const std::string& file);
// Captures the scene's world; with a file, writes it there (atomically). Prints the summary
// line. False (with an error) when there is no world to capture or the file cannot be written.
bool CaptureWorldFile(const std::string* file);

}  // namespace app
