// ValueEvent: a designer event that carries one text, for lists whose rows report a value: a
// row renamed in the mission editor hands its new name, a chosen dialogue option its text. The
// panels that make the rows give each one a fresh event and add their listeners to it; scene
// files bind persistent calls to it like any other event.
//
//     row.nameChanged = ValueEvent();
//     row.nameChanged.AddListener([&record](const std::string& name) { record.name = name; });
#pragma once

#include <string>

#include "platform/core/event.h"

namespace game {

using ValueEvent = engine::Event<std::string>;

}  // namespace game
