// RadioMessage: one transmission -- who speaks, the tokens of what is said, how pressing it is,
// what kind of report it is and, for some reports, the unit it is about. Built whole by a report
// or reply builder, the command post's composer or a scripted dialogue; queued by its sender,
// stamped with senderState when sent, its token levels rewritten by the hub on transmission, and
// then only read. Held by shared pointer (the queue, the panel and the say-again memory share it).
#pragma once

#include <memory>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "comms/messages/line_token.h"
#include "platform/core/object.h"

namespace game {

class RadioOperator;
class UnitController;
class DialogueChoice;

// How pressing a message is, and so where it queues and how the log colours it.
enum class MessagePriority : int {
    // Most reports and replies.
    Normal = 0,
    // Under fire, losses, morale, ammunition, exhaustion, fuel, alarm hits.
    Alarm = 1,
    // The last report of a destroyed or broken unit: sent at once, even over a busy panel.
    Urgent = 2,
    // The command post's own messages (no sender).
    CommandPost = 3,
    // A scripted dialogue line (has a dialogue target).
    Dialogue = 4,
};

// What a message reports; the hub's duplicate rules and repeat avoidance go by it.
enum class MessageKind : int {
    ContactConfirmed = 0,
    TargetShaken = 1,
    TargetBroken = 2,
    TargetDestroyed = 3,
    UnconfirmedContact = 4,
    Generic = 5,
    FollowUp = 6,
    FireCeased = 7,
    MemberKilled = 8,
    MemberWounded = 9,
    Engagement = 10,
    UnderFire = 11,
    ContactLost = 12,
    NewContact = 13,
    WoundedCritical = 14,
    WoundedDied = 15,
    Dialogue = 16,
    DialogueSecondForm = 17,
};

// A message's tokens, held by reference: copies of a TokenList are one and the same list, so a
// scripted order entry and the message that speaks it share theirs, and a token added to the
// entry's list later is said too. Made from a plain vector of tokens it is a new list of its own.
class TokenList {
public:
    using Tokens = std::vector<std::shared_ptr<LineToken>>;

    TokenList() : list_(std::make_shared<Tokens>()) {}
    TokenList(Tokens tokens) : list_(std::make_shared<Tokens>(std::move(tokens))) {}  // NOLINT(google-explicit-constructor)

    // The list itself, for the builders that append to it.
    Tokens& items() { return *list_; }
    const Tokens& items() const { return *list_; }
    // Whether two lists are the same list (not merely equal).
    bool SameListAs(const TokenList& other) const { return list_ == other.list_; }

    Tokens::const_iterator begin() const { return list_->begin(); }
    Tokens::const_iterator end() const { return list_->end(); }
    std::size_t size() const { return list_->size(); }
    bool empty() const { return list_->empty(); }
    const std::shared_ptr<LineToken>& operator[](std::size_t i) const { return (*list_)[i]; }
    const std::shared_ptr<LineToken>& front() const { return list_->front(); }
    const std::shared_ptr<LineToken>& back() const { return list_->back(); }
    void push_back(std::shared_ptr<LineToken> token) { list_->push_back(std::move(token)); }

private:
    std::shared_ptr<Tokens> list_;
};

struct RadioMessage {
    using Tokens = TokenList::Tokens;

    // The operator that speaks; none for the command post.
    engine::Ref<RadioOperator> sender;
    // What is said, in order; never missing (a builder that passes none gets an empty list).
    TokenList tokens;
    MessagePriority priority = MessagePriority::Normal;
    // The sender's combat state (0 to 3) when it was sent; 0 when built.
    int senderState = 0;
    // The scripted dialogue option this message speaks; none for every ordinary report.
    engine::Ref<DialogueChoice> dialogTarget;
    MessageKind kind = MessageKind::Generic;
    // The unit a report of kinds 0 to 4 is about.
    engine::Ref<UnitController> subject;

    RadioMessage() = default;
    RadioMessage(engine::Ref<RadioOperator> sender, std::optional<Tokens> tokens, engine::Ref<DialogueChoice> dialogTarget,
                 MessagePriority priority, int senderState, MessageKind kind, engine::Ref<UnitController> subject);
};

}  // namespace game
