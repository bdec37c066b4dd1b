#include "foundation/save_files.h"

#include "platform/core/debug.h"

namespace game {

void SaveFiles::SaveProfile(bool /*notify*/) {
    engine::Debug::LogError("SaveFiles.SaveProfile: no current profile; nothing written");
}

}  // namespace game
