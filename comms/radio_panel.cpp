#include "comms/radio_panel.h"

namespace game {

bool RadioPanel::IsRadioOpen() { return instance ? instance->radioOpen : false; }

}  // namespace game
