// SavedKeyBindings: the key bindings as the player profile stores them -- two tables from a
// binding's name to the name of its key ("f", "escape", "left shift"), one for the primary keys
// and one for the alternate keys. The key-binding manager builds it when a profile is written and
// takes it back when one is loaded. Keys are stored by name, so a file stays readable whatever
// numbers the key codes have.
#pragma once

#include <map>
#include <string>

#include "platform/io/record.h"

namespace game {

struct SavedKeyBindings {
    std::map<std::string, std::string> primaryKeys;
    std::map<std::string, std::string> alternateKeys;

    ENGINE_RECORD(SavedKeyBindings, primaryKeys, alternateKeys)
    friend bool operator==(const SavedKeyBindings&, const SavedKeyBindings&) = default;
};

}  // namespace game
