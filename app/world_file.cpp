/*
 * Moves world snapshots between the scene registry and disk. Restoring decodes a file into a
 * snapshot and hands it to the registry; capturing goes the other way, through one byte buffer
 * that serves both the file and the summary. Errors go to stderr, the summary to stdout.
 */
#include "app/world_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>

#include "mission/map_token_record.h"
#include "mission/random_placement.h"
#include "mission/scene_registry.h"
#include "mission/world_snapshot.h"
#include "platform/io/object_serializer.h"
#include "mission/unit_status.h"

namespace app {
namespace {

void PrintSummary(const game::WorldSnapshot& s, std::size_t bytes) {
    // Zero is a valid spawn index: units with indices -1, 0 and 3 give a count of 2.
    const auto spawned = std::count_if(s.unitStatuses.begin(), s.unitStatuses.end(),
                                       [](const game::UnitStatus& u) { return u.spawnIndex >= 0; });
    std::printf("%s\n", fmt::format("snapshot: units {} spawned {} tokens {} placements {} bytes {}",
                                    s.unitStatuses.size(), spawned, s.mapTokenStates.size(),
                                    s.placementStates.size(), bytes)
                            .c_str());
}

}  // namespace

bool RestoreWorldFile(const std::string& file) {
    engine::Result<game::WorldSnapshot> snapshot = engine::ObjectSerializer::Read<game::WorldSnapshot>(file);
    // Returning here leaves the scene untouched when the read fails.
    if (!snapshot) {
        std::fprintf(stderr, "callsign: cannot restore the world snapshot: %s\n", snapshot.error().c_str());
        return false;
    }
    game::SceneRegistry::RestoreWorld(*snapshot, game::RestoreMode::Full);
    return true;
}

bool CaptureWorldFile(const std::string* file) {
    const std::optional<game::WorldSnapshot> snapshot = game::SceneRegistry::CaptureWorld();
    if (!snapshot) {
        std::fprintf(stderr, "callsign: the scene has no world to capture\n");
        return false;
    }
    // Serialized even when file is null, because the summary reports the size.
    const std::vector<std::uint8_t> bytes = engine::ObjectSerializer::ToBytes(*snapshot);
    if (file) {
        if (const engine::Status written = engine::ObjectSerializer::WriteBytes(*file, bytes); !written.ok()) {
            std::fprintf(stderr, "callsign: %s\n", written.error().c_str());
            return false;
        }
    }
    // A failed write has already returned, so no summary appears for it.
    PrintSummary(*snapshot, bytes.size());
    return true;
}

}  // namespace app
