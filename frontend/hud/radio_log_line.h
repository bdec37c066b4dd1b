// RadioLogLine: one line of the radio log. Built once from a played message: the readable text of
// its tokens, with the parts that arrived below the readability threshold replaced by garble
// symbols, coloured by the message's priority, and the mission time. Every grid square and map
// point heard clearly gets a token on the tactical map; the ping button (interactable once the
// line names a readable square) puts the squares' tokens on the map again. A saved game keeps a
// line as its RadioLogText.
//
//     LogPair pair = line.Build(message, threshold);   // by the radio panel
#pragma once

#include <vector>

#include "comms/messages/radio_message.h"
#include "comms/messages/sent_message_record.h"
#include "comms/radio_log_entry.h"
#include "mission/radio_status.h"
#include "mission/grid_square.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace game {

class RadioLogLine : public engine::Behaviour, public RadioLogEntry {
public:
    engine::Ref<engine::ui::Text> messageText;
    engine::Ref<engine::ui::Text> timeText;
    engine::Ref<engine::ui::Selectable> pingButton;
    engine::Color normalColour = engine::Color::white();
    engine::Color priorityColour = engine::Color::yellow();
    engine::Color urgentColour = engine::Color::red();
    engine::Color commandPostColour = engine::Color::green();
    // The message's priority: 0 normal, 1 priority report, 2 urgent, 3 command post, 4 scripted.
    int lineType = 0;
    // The grid squares the line made readable, in order.
    std::vector<GridSquare> coordinates;

    template <class V>
    void Fields(V& v) {
        v("messageText", messageText);
        v("timeText", timeText);
        v("pingButton", pingButton);
        v("normalColour", normalColour);
        v("priorityColour", priorityColour);
        v("urgentColour", urgentColour);
        v("commandPostColour", commandPostColour);
    }

    // Writes the message (see the top of this file) and the mission time ("HH:mm:ss"); returns
    // both texts (the message text empty without its text element). A token exactly at the
    // threshold is written plainly but places no map token.
    LogPair Build(const RadioMessage& message, float threshold) override;
    // The line type and the message text's colour: command post, urgent, priority, else normal.
    void SetType(int type);
    // A map token on every remembered square, in order.
    void PingCoordinates();
    RadioLogText GetState() const override;
    void SetState(const RadioLogText& value) override;
};

}  // namespace game
