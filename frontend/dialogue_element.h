// DialogueElement: what a scripted dialogue, its groups and its options share as scripted objects
// of a mission: an id the mission builder sets, and their object's active flag. The
// initialisation hook and the state hooks are there for the mission's scripting and have no
// effect on dialogues.
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class DialogueElement : public engine::Behaviour {
public:
    // Scripted-object id.
    int id = 0;

    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    void Initialise() {}
    // The piece's own object is active.
    bool IsActive() const { return gameObject().activeSelf(); }
    void SetActive(bool value) { gameObject().SetActive(value); }
    std::optional<int> GetState() const { return std::nullopt; }
    void SetState(int) {}
};

}  // namespace game
