// EventRelay: the presentation components' name for EventPairRelay (foundation/event_pair_relay.h):
// two designer event lists that animation events and designer events raise by name.
#pragma once

#include "foundation/event_pair_relay.h"

namespace game {

class EventRelay : public EventPairRelay {};

}  // namespace game
