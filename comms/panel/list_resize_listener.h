// ListResizeListener: a component on a list object of the radio panel that follows the list's
// size (a sliding panel pulling the list into view). After fitting a list's height to its rows the
// panel calls Refresh on the listener it finds on the list's object.
#pragma once

namespace game {

class ListResizeListener {
public:
    virtual ~ListResizeListener() = default;

    // The list's size changed.
    virtual void Refresh() = 0;
};

}  // namespace game
