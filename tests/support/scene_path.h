// The scene object at a slash-separated path such as "Hud/Summary/Panel": the first name is an
// active root object, each further name a direct child, found whether that child is active or not
// (scene tests switch panels on that start hidden). Null when any step is missing.
#pragma once

#include <string>

#include "platform/core/game_object.h"

namespace testing_support {

engine::GameObject* FindByPath(const std::string& path);

}  // namespace testing_support
