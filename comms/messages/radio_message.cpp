/*
 * Builds a message by moving each argument into its member; absent tokens become a new empty list,
 * and given ones a list this message does not yet share with any other.
 */
#include "comms/messages/radio_message.h"

#include <utility>

namespace game {

RadioMessage::RadioMessage(engine::Ref<RadioOperator> sender, std::optional<Tokens> tokens,
                           engine::Ref<DialogueChoice> dialogTarget, MessagePriority priority, int senderState,
                           MessageKind kind, engine::Ref<UnitController> subject)
    : sender(std::move(sender)),
      tokens(tokens ? TokenList(std::move(*tokens)) : TokenList()),
      priority(priority),
      senderState(senderState),
      dialogTarget(std::move(dialogTarget)),
      kind(kind),
      subject(std::move(subject)) {}

}  // namespace game
