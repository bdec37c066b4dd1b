// RadioMessageComposer: the command post's voice. It turns a queued OrderEntry into the
// RadioMessage the radio panel reads out and logs -- the addressee's callsign, the command post's
// identification, the order's line, the words of the filled slots and the closing lines -- and it
// speaks the command post's scripted dialogue lines. It also gives the panel the command post's
// clips for digits and grid squares.
//
// One per mission scene, under the scene registry: the registry's walk calls SetRegistry and its
// start-up calls Register, which makes this the airwaves hub's composer; the panel reaches it
// through the hub. Every line is a direct line of the lines importer: in a file each line field
// binds to the direct line of its own name, or to the line a field names ("breakLine": "pause",
// "breakLine": "infantry/pauseLine"); a name that does not exist fails the load. A line that a
// message needs and the composer lacks logs an error naming the field and is left out.
//
//     {"type": "RadioMessageComposer", "linesImporter": "radio/lines_importer",
//      "orderEvent3": [{"target": "Mission/Log", "component": "...", "hook": "..."}]}
//     std::shared_ptr<RadioMessage> m = composer.Compose(entry);
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "comms/compose/order_entry.h"
#include "comms/messages/line_container.h"
#include "comms/messages/radio_message.h"
#include "mission/grid_square.h"
#include "mission/registered_parts.h"
#include "mission/scene_registrant.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class DialogueChoice;
class LinesImporter;

// Every line field of the composer, in declaration order.
#define CALLSIGN_COMPOSER_LINE_FIELDS(X) \
    X(commandPostLine) X(breakLine) X(noOrderClosingLine) X(endLine) X(gridSeparatorLine) X(slotsClosingLine) \
    X(connectorLine) \
    X(orderLine0) X(orderLine1) X(orderLine2) X(orderLine3) X(orderLine4) X(orderLine5) X(orderLine6) \
    X(orderLine7) X(orderLine8) X(orderLine9) X(orderLine12) X(orderLine11) X(orderLine13) X(orderLine17) \
    X(orderLine16) X(orderLine10) X(orderLine14) X(orderLine15) \
    X(type1Word1Line) X(type1Word0Line) X(type2Word1Line) X(type2Word2Line) X(type3Word1Line) \
    X(type3Word0Line) X(type4Word0Line) X(type4Word1Line) X(type5Word1Line) X(type5Word0Line) \
    X(type7Word0Line) X(type7Word1Line) X(type8Word2Line) X(type8Word3Line) X(type8Word0Line) \
    X(type8Word1Line) \
    X(kindLine0) X(kindLine1) X(kindLine2) X(kindLine3) X(kindLine4) X(kindLine5) X(kindLine6) X(kindLine7) \
    X(kindLine8) X(kindLine9) X(kindLine10) \
    X(digitLine0) X(digitLine1) X(digitLine2) X(digitLine3) X(digitLine4) X(digitLine5) X(digitLine6) \
    X(digitLine7) X(digitLine8) X(digitLine9)

// The order events, in declaration order; each is raised with a text while an order of its type
// is composed.
#define CALLSIGN_COMPOSER_ORDER_EVENTS(X) \
    X(orderEvent0) X(orderEvent1) X(orderEvent2) X(orderEvent7) X(orderEvent3) X(orderEvent4) X(orderEvent5) \
    X(orderEvent6) X(orderEvent8) X(orderEvent9) X(orderEvent12) X(orderEvent11) X(orderEvent13) \
    X(orderEvent17) X(orderEvent16) X(orderEvent10) X(orderEvent14) X(orderEvent15) X(orderEvent18)

class RadioMessageComposer : public RegisteredComposer, public SceneRegistrant {
public:
    using Clip = std::shared_ptr<engine::audio::AudioClip>;
    using Line = std::shared_ptr<LineContainer>;

    // The event argument of the order types whose slots are not named.
    static constexpr const char* kFixedEventText = "-";
    // Between the slot labels of an event argument.
    static constexpr const char* kLabelSeparator = ", ";

#define CALLSIGN_DECLARE_LINE(field) Line field;
    CALLSIGN_COMPOSER_LINE_FIELDS(CALLSIGN_DECLARE_LINE)
#undef CALLSIGN_DECLARE_LINE
#define CALLSIGN_DECLARE_EVENT(field) engine::Event<std::string> field;
    CALLSIGN_COMPOSER_ORDER_EVENTS(CALLSIGN_DECLARE_EVENT)
#undef CALLSIGN_DECLARE_EVENT
    // Where a file's lines are taken from; the game's importer when a file names none.
    std::shared_ptr<LinesImporter> linesImporter;

    template <class V>
    void Fields(V& v) {
        v("linesImporter", linesImporter);
        // A file names lines, not line assets: the names are bound in CheckLoaded.
        for (std::size_t i = 0; i < lineNames_.size(); ++i) v(LineFieldNames()[i].c_str(), lineNames_[i]);
#define CALLSIGN_READ_EVENT(field) v(#field, field);
        CALLSIGN_COMPOSER_ORDER_EVENTS(CALLSIGN_READ_EVENT)
#undef CALLSIGN_READ_EVENT
    }
    // Binds the line fields of a file (see the top of this file).
    void CheckLoaded();

    // The names of the line fields, in declaration order.
    static const std::vector<std::string>& LineFieldNames();
    // The line field of that name; null for a name that is no line field.
    Line* LineField(std::string_view fieldName);
    // The event of an order type 0 to 18; null for any other type.
    engine::Event<std::string>* OrderEvent(int orderType);

    // ---- Registration ----
    // Stores this composer as the registry's message composer; the registrant operation the
    // registry's collection walk calls. A null registry logs an error.
    void SetRegistry(SceneRegistry* registry);
    void RegisterWith(SceneRegistry* registry) override { SetRegistry(registry); }
    // Makes this the airwaves hub's composer (the registry's start-up calls it; virtual so tests
    // can record the call).
    virtual void Register();

    // ---- Composing ----
    // The command post's message of an entry (priority 3, kind 5, no sender); none when the
    // entry has no live addressee and is not a scripted entry of a live option. A scripted
    // entry speaks its ready tokens only, as a dialogue line (kind 17 when the option has an
    // event key, else 16). An order raises its type's event as it is composed.
    std::shared_ptr<RadioMessage> Compose(const OrderEntry& entry);
    // A word token naming the square.
    static std::shared_ptr<LineToken> GridSquareToken(const GridSquare& square);

    // ---- The command post's voice ----
    // The digit clips of the column's decimal digits, the grid separator's clip, the row's
    // digits (7, 12 -> 7, separator, 1, 2). Clips the lines lack are left out.
    std::vector<Clip> GridSquareClips(const GridSquare& square) const;
    // The digit clip of 0 to 9; nothing for any other number, negative ones included.
    std::vector<Clip> NumberClips(int number) const;
    // The clip of digitLine1 ... digitLine9 for 1 to 9, of digitLine0 for any other number (the
    // line's current-language variant); none, with an error, when that line is missing.
    Clip DigitClip(int n) const;
    // The same choice of line.
    Line DigitLine(int n) const;

    // ---- Scripted lines ----
    // The option joins the hub's delayed options (so it advances once heard) and the line is
    // queued on the radio panel as a scripted entry; nothing without a hub (its error is logged).
    void SendScripted(const Line& line, DialogueChoice& option);
    // An entry with the line's tokens and the option, nothing else.
    static std::shared_ptr<OrderEntry> BuildScriptedEntry(const Line& line, DialogueChoice* target);
    // One line token of the line (no map point, not capitalised); none for a missing line.
    static RadioMessage::Tokens TokensOfLine(const Line& line);

private:
    // Appends the line's token; a missing line logs an error naming the field.
    void Add(RadioMessage::Tokens& tokens, const Line& line, const char* field) const;
    // The order line of a type 0 to 18 and its field name; none for any other type.
    std::pair<const Line*, const char*> OrderLine(int orderType) const;
    // The words of the filled slots (stops after a halt word).
    void AddSlotWords(RadioMessage::Tokens& tokens, const OrderEntry& entry) const;

    std::array<std::string, 62> lineNames_{};
};

}  // namespace game
