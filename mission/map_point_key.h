// MapPointKey names one map point by its type and its number within that type; (0, 0) is what
// the map point queries return when they find nothing. MapPointLookup is a key with a found
// flag. MapPointType lists the point types (0 to 10); its member names name new point objects
// and are the fallback words of the radio's map point vocabulary.
#pragma once

#include <optional>
#include <string_view>

namespace game {

enum class MapPointType : int {
    LandingZone = 0,  // helicopters land at points of this type
    Objective = 1,
    Hill = 2,
    Bridge = 3,
    Crossroads = 4,
    Village = 5,
    Forest = 6,
    Farm = 7,
    Ford = 8,
    Checkpoint = 9,
    RallyPoint = 10,
};

// The radio vocabulary's id of "no point type".
inline constexpr int kNoMapPointType = 11;

// The member name of a defined type value (0 to 10); none for any other value.
std::optional<std::string_view> MapPointTypeName(int type);
inline bool IsDefinedMapPointType(int type) { return type >= 0 && type <= 10; }

struct MapPointKey {
    int type = 0;
    int number = 0;

    MapPointKey() = default;
    MapPointKey(int t, int n) : type(t), number(n) {}
    MapPointKey(MapPointType t, int n) : type(static_cast<int>(t)), number(n) {}
    friend bool operator==(const MapPointKey&, const MapPointKey&) = default;
};

struct MapPointLookup {
    MapPointKey key;
    bool found = false;
};

}  // namespace game
