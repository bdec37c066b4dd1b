// UserMissionExamples: the example user missions the game ships (data/missions/<folder>/),
// copied into the player's missions folder on the first start, so that they are listed and
// can be opened in the editor like the player's own. Later starts leave the folder alone: a
// marker file in it records that the examples were installed, so an example the player deleted
// stays deleted.
#pragma once

#include <string>

namespace game {

class UserMissionExamples {
public:
    static constexpr const char* kMarkerFile = ".examples-installed";

    // Copies every example folder of <data>/missions that the player's missions folder lacks,
    // unless the marker is there; then writes the marker. Failures are logged; nothing throws.
    static void InstallOnFirstStart();
    // The same between two given folders.
    static void Install(const std::string& examplesFolder, const std::string& missionsFolder);
};

}  // namespace game
