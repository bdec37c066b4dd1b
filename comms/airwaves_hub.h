// AirwavesHub: the mission's shared air. It keeps the roster of the player's radio operators (in
// their assets' rosterOrder), hands each broadcast order to all of them, and stands between an
// operator's transmission and the radio panel: it varies the signal level of the message's
// tokens, drops transmissions of operators outside the roster and holds back duplicate reports
// about the same unit. It also runs the mission's scripted radio dialogues one at a time and paces
// their lines, garbles unreadable text for the radio log, and saves and restores its roster.
//
// One per mission scene, reached through static calls on the instance. The scene registry's walk
// calls SetRegistry, its start-up calls Init (before any operator registers) and it ticks the hub
// every frame. Without an instance the static calls log an error and do nothing, except
// SaveRoster, RestoreRoster, AddDelayedOption, LineNotHeard and RadioOpened (silent) and Garble
// (needs no instance).
//
//     AirwavesHub::Transmit(message, sender);    // from RadioOperator
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "comms/messages/aether_stats.h"
#include "comms/messages/radio_message.h"
#include "mission/registered_unit_id_list.h"
#include "mission/registered_parts.h"
#include "mission/scene_registrant.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "units/unit_time.h"

namespace game {

class RadioOperator;
class RadioMessageComposer;
class ScriptedDialogue;
class DialogueChoice;
struct OrderEntry;

class AirwavesHub : public RegisteredRadioHub, public SceneRegistrant {
public:
    // The characters unreadable text is written in.
    static constexpr char kGarbleSymbols[5] = {'#', '%', '&', '*', '?'};

    static inline engine::EngineStatic<engine::Ref<AirwavesHub>> instance;

    // Fields in declaration order.
    std::vector<engine::Ref<RadioOperator>> roster;
    engine::Ref<RadioMessageComposer> composer;
    // Units already reported by kinds 2 and 3 (never ages), by kind 0, and involved in a kind-4
    // report (both age after the settings' duplicate memory time).
    std::vector<UnitTime> permanentMemory;
    std::vector<UnitTime> contactMemory;
    std::vector<UnitTime> encounterMemory;
    std::vector<engine::Ref<ScriptedDialogue>> dialogueQueue;
    engine::Ref<ScriptedDialogue> currentDialogue;
    // Options whose line was sent; each advances its dialogue once it has been heard.
    std::vector<engine::Ref<DialogueChoice>> delayedOptions;
    engine::Event<> rosterChanged;
    std::shared_ptr<AetherStats> settings;
    float delayCountdown = 0.0f;
    float delayMin = 1.0f;
    float delayMax = 3.0f;
    bool delayArmed = false;
    bool advanceNextFrame = false;

    template <class V>
    void Fields(V& v) {
        v("rosterChanged", rosterChanged);
        v("settings", settings);
        v("delayMin", delayMin);
        v("delayMax", delayMax);
    }

    // ---- The scene registry's hooks ----
    // Stores this hub as the registry's hub (the registrant operation of the registry's walk);
    // an error without a registry.
    void SetRegistry(SceneRegistry* registry);
    void RegisterWith(SceneRegistry* registry) override { SetRegistry(registry); }
    // Makes this hub the instance and resets it (virtual so tests can record the calls).
    virtual void Init();
    // Every frame: ages the contact and encounter memories, then paces the delayed dialogue
    // options (game time: frame time x the game speed).
    virtual void Tick();
    // Empties the roster, the memories, the dialogue queue and the delayed options.
    virtual void Reset();

    // ---- Roster ----
    // Inserts the operator before the first one with a greater rosterOrder (equal orders keep
    // their registration order; a second registration is not checked); raises rosterChanged.
    static void Register(RadioOperator& op);
    // Removes the first occurrence; raises rosterChanged.
    static void Unregister(RadioOperator& op);
    // The roster itself; empty without a hub.
    static const std::vector<engine::Ref<RadioOperator>>& GetRoster();
    static void SetComposer(RadioMessageComposer* value);
    static RadioMessageComposer* GetComposer();
    // ReceiveOrder on the entry's addressee when it is in the roster, and on any roster operator
    // whose lines take up every order (ownOrdersOnly off), in roster order.
    static void DeliverOrder(const std::shared_ptr<OrderEntry>& entry);
    // ReportReady on every roster operator (designer events).
    static void AnnounceAll();
    // The units' ids of the roster operators whose unit exists, in roster order.
    static RegisteredUnitIdList SaveRoster();
    // The roster becomes the operators of the listed units, in the saved order; an id without a
    // unit, or a unit without an operator, logs an error and is skipped. rosterChanged is not
    // raised.
    static void RestoreRoster(const RegisteredUnitIdList& list);

    // ---- Transmission ----
    // Varies the token levels (unless the variation switch is off, the sender's asset has
    // steadySignal or the message has a dialogue target); a message without a dialogue target is
    // dropped when the sender is outside the roster or its duplicate check fails; the rest goes
    // to RadioPanel::Play.
    static void Transmit(std::shared_ptr<RadioMessage> message, RadioOperator& sender);
    // A text of the same number of characters, each replaced by a random garble symbol.
    static std::string Garble(const std::string& text);

    // ---- Dialogues ----
    // Queues the dialogue and shows it at once when none is current and the radio is on.
    static void EnqueueDialogue(ScriptedDialogue& dialogue);
    // When it is the current dialogue: clears it, game-state flag 8 off, shows the next.
    static void DialogueClosed(ScriptedDialogue& dialogue);
    // DialogueClosed (current) when there is one, else shows the next queued dialogue.
    static void CloseCurrentDialog();
    static bool IsDialogueShown();
    static void AddDelayedOption(DialogueChoice& option);
    static std::vector<engine::Ref<DialogueChoice>>* GetDelayedOptions();
    // After a transmission with a dialogue target was heard: the first delayed option advances
    // after a random pause of game time when its next group runs by itself, else next frame.
    static void ArmDelayedPlayback();
    // A dialogue line that will never be heard (dropped before it reached the air, ignored by the
    // radio panel, or with nothing to play): ArmDelayedPlayback, as if it had been heard, so
    // that its option does not wait for good and is not advanced by a later line. Nothing for a
    // message without a dialogue target, or without a hub.
    static void LineNotHeard(const RadioMessage& message);
    // The radio was switched on: the next queued dialogue opens when none is current (one queued
    // while the radio was off would otherwise wait for another dialogue event). Nothing without
    // a hub.
    static void RadioOpened();

private:
    // Applies the duplicate rule of the message's kind; false drops it.
    bool PassesDuplicateCheck(const RadioMessage& message, RadioOperator& sender);
    void VarySignal(RadioMessage& message, const RadioOperator& sender) const;
    void ShowNextDialogue();
    void AdvanceFirstDelayedOption();
};

}  // namespace game
