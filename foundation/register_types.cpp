#include "foundation/register_types.h"

namespace game {
void RegisterFoundationTypes() {}
}  // namespace game
