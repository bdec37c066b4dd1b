// MapPointList: the HUD's list of map points. So far only its text helper, which map tokens and
// the map point placer use for labels.
#pragma once

#include <string>
#include <string_view>

namespace game {

class MapPointList {
public:
    // The first character in upper case, all others in lower case.
    static std::string CapitaliseFirst(std::string_view text);
};

}  // namespace game
