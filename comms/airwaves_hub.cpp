/*
 * Decides which radio messages reach the radio panel and runs the queue of scripted dialogues,
 * with one instance behind the static calls. Transmit takes a message from an operator, varies its
 * signal, drops it if the sender is not in the roster or the news is a repeat, and plays the rest.
 * Dialogues wait in a queue until the radio is open and no other is current. Tick ages the repeat
 * memories and advances delayed dialogue options. Init has to run before the static calls have any
 * effect on the hub.
 */
#include "comms/airwaves_hub.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "comms/compose/order_entry.h"
#include "comms/dialogue_choice.h"
#include "comms/radio_message_composer.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "comms/scripted_dialogue.h"
#include "foundation/game_state_flags.h"
#include "foundation/missing_instance.h"
#include "foundation/mission_clock.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/mathf.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "units/unit_controller.h"
#include "units/unit_registry.h"

namespace game {

namespace {

constexpr const char* kHub = "AirwavesHub";

// Compares by identity, so two units of the same kind are remembered separately.
bool InMemory(const std::vector<UnitTime>& memory, const UnitController* u) {
    return std::any_of(memory.begin(), memory.end(), [u](const UnitTime& e) { return e.unitController.get() == u; });
}

UnitTime Entry(UnitController* u) { return UnitTime{engine::Ref<UnitController>(u), MissionClock::GetCurrentTime()}; }

// Walks from the back, so that an erase does not shift the entries still to be visited. An entry
// exactly limit seconds old stays; with a limit of 0 it goes as soon as the mission clock has
// moved on.
void Age(std::vector<UnitTime>& memory, double limit, const engine::DateTime& now) {
    for (std::size_t i = memory.size(); i-- > 0;) {
        if ((now - memory[i].time).TotalSeconds() > limit) memory.erase(memory.begin() + i);
    }
}

}  // namespace

// ---- The scene registry's hooks ----

void AirwavesHub::SetRegistry(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry(kHub);
    registry->SetAirwavesHub(*this);
}

void AirwavesHub::Init() {
    instance = this;
    Reset();
}

void AirwavesHub::Reset() {
    delayCountdown = 0.0f;
    roster.clear();
    permanentMemory.clear();
    contactMemory.clear();
    encounterMemory.clear();
    dialogueQueue.clear();
    currentDialogue = nullptr;
    delayedOptions.clear();
}

void AirwavesHub::Tick() {
    // The delay runs at the mission clock's speed: a 0.02 s frame at speed 4 takes 0.08 off the
    // countdown.
    const float d = engine::Time::deltaTime() * static_cast<float>(MissionClock::GetSpeed());
    const engine::DateTime now = MissionClock::GetCurrentTime();
    // Tuning values: the entries' defaults, whatever their current values say.
    const double memoryTime = settings && settings->duplicateMemory ? settings->duplicateMemory->defaultFloat : 0.0;
    // permanentMemory is not aged, so a broken or destroyed target stays known until Reset.
    Age(contactMemory, memoryTime, now);
    Age(encounterMemory, memoryTime, now);
    if (delayArmed) {
        // The tick that brings the countdown to zero only counts; the option advances on the next
        // one.
        if (delayCountdown > 0.0f) {
            delayCountdown = engine::Mathf::Clamp(delayCountdown - d, 0.0f, delayMax);
        } else if (!delayedOptions.empty()) {
            // Cleared before the advance, so that a delay armed during it is not wiped out.
            delayArmed = false;
            AdvanceFirstDelayedOption();
        }
    }
    if (advanceNextFrame && !delayedOptions.empty()) {
        advanceNextFrame = false;
        AdvanceFirstDelayedOption();
    }
}

void AirwavesHub::AdvanceFirstDelayedOption() {
    // The reference is copied and the entry erased before Advance, so the option may change the
    // list while it runs. An option that no longer exists is dropped and uses up its turn.
    engine::Ref<DialogueChoice> option = delayedOptions.front();
    delayedOptions.erase(delayedOptions.begin());
    if (option) option->Advance();
}

// ---- Roster ----

void AirwavesHub::Register(RadioOperator& op) {
    if (!instance) return LogMissingInstance(kHub, "Register");
    auto& roster = instance->roster;
    const int order = op.lines ? op.lines->rosterOrder : 0;
    // Keeps the roster ascending by rosterOrder, with equals in order of arrival: into 1, 3, 3 a
    // new 2 goes after the 1 and a new 3 goes last. An operator without lines counts as 0.
    auto at = std::find_if(roster.begin(), roster.end(), [order](const engine::Ref<RadioOperator>& r) {
        return r && r->lines && r->lines->rosterOrder > order;
    });
    roster.insert(at, engine::Ref<RadioOperator>(&op));
    instance->rosterChanged.Invoke();
}

void AirwavesHub::Unregister(RadioOperator& op) {
    if (!instance) return LogMissingInstance(kHub, "Unregister");
    auto& roster = instance->roster;
    auto at = std::find_if(roster.begin(), roster.end(), [&op](const engine::Ref<RadioOperator>& r) { return r.get() == &op; });
    if (at != roster.end()) roster.erase(at);
    // Raised even when the operator was not in the roster.
    instance->rosterChanged.Invoke();
}

const std::vector<engine::Ref<RadioOperator>>& AirwavesHub::GetRoster() {
    // Static, so that the reference returned without an instance stays valid after the call.
    static const std::vector<engine::Ref<RadioOperator>> kEmpty;
    if (!instance) {
        LogMissingInstance(kHub, "GetRoster");
        return kEmpty;
    }
    return instance->roster;
}

void AirwavesHub::SetComposer(RadioMessageComposer* value) {
    if (!instance) return LogMissingInstance(kHub, "SetComposer");
    instance->composer = value;
}

RadioMessageComposer* AirwavesHub::GetComposer() {
    if (!instance) {
        LogMissingInstance(kHub, "GetComposer");
        return nullptr;
    }
    return instance->composer.get();
}

void AirwavesHub::DeliverOrder(const std::shared_ptr<OrderEntry>& entry) {
    if (!instance) return LogMissingInstance(kHub, "DeliverOrder");
    if (!entry) return;
    // A copy: an operator's answer may change the roster.
    const std::vector<engine::Ref<RadioOperator>> operators = instance->roster;
    for (const auto& op : operators) {
        // The addressee gets the order in any case, others only if their lines do not limit them
        // to their own orders. An operator without lines therefore hears just the orders addressed
        // to him.
        if (op && (op == entry->addressee || (op->lines && !op->lines->ownOrdersOnly))) op->ReceiveOrder(entry);
    }
}

void AirwavesHub::AnnounceAll() {
    if (!instance) return LogMissingInstance(kHub, "AnnounceAll");
    // A copy here too, so that a report may change the roster during the loop.
    const std::vector<engine::Ref<RadioOperator>> operators = instance->roster;
    for (const auto& op : operators) {
        if (op) op->ReportReady();
    }
}

RegisteredUnitIdList AirwavesHub::SaveRoster() {
    RegisteredUnitIdList list;
    if (!instance) return list;
    for (const auto& op : instance->roster) {
        // Operators without a unit are left out, as they have no id to restore them by. The ids
        // keep the roster's order.
        if (op && op->unit) list.unitIds.push_back(op->unit->GetId());
    }
    return list;
}

void AirwavesHub::RestoreRoster(const RegisteredUnitIdList& list) {
    if (!instance) return;
    // The list's order becomes the roster's order: rosterOrder is not consulted here, and
    // rosterChanged is not raised.
    instance->roster.clear();
    for (int id : list.unitIds) {
        UnitController* u = UnitRegistry::FindUnitById(id);
        if (!u) {
            engine::Debug::LogError(fmt::format("AirwavesHub.RestoreRoster: no unit with id {}", id));
        } else if (!RadioOperator::Of(u)) {
            // An entry without an operator would stand in the roster as an empty row.
            engine::Debug::LogError(fmt::format("AirwavesHub.RestoreRoster: unit {} has no radio operator", id));
        } else {
            instance->roster.emplace_back(RadioOperator::Of(u));
        }
    }
}

// ---- Transmission ----

void AirwavesHub::Transmit(std::shared_ptr<RadioMessage> message, RadioOperator& sender) {
    if (!instance) return LogMissingInstance(kHub, "Transmit");
    if (!message) return;
    AirwavesHub& hub = *instance;
    const bool vary = hub.settings && hub.settings->signalVariation && hub.settings->signalVariation->GetBool();
    if (vary && !(sender.lines && sender.lines->steadySignal) && !message->dialogTarget) hub.VarySignal(*message, sender);
    // Messages with a dialogTarget skip both checks, so a scripted line plays whoever speaks it
    // and however often.
    if (!message->dialogTarget) {
        const bool inRoster = std::any_of(hub.roster.begin(), hub.roster.end(),
                                          [&sender](const engine::Ref<RadioOperator>& r) { return r.get() == &sender; });
        // The roster test comes first because PassesDuplicateCheck records what it lets through: a
        // sender outside the roster must not use up a contact that a listed operator could still
        // report.
        if (!inRoster || !hub.PassesDuplicateCheck(*message, sender)) return;
    }
    RadioPanel::Play(std::move(message));
}

// Reads settings without a test, because Transmit has checked them before the call.
void AirwavesHub::VarySignal(RadioMessage& message, const RadioOperator& sender) const {
    float x = engine::Time::timeSinceLevelLoad();
    // A sender whose unit is gone speaks at full strength, varied like any other.
    const float s = sender.unit ? sender.unit->GetSignalLevel() : 1.0f;
    const float spread = settings->signalSpread ? settings->signalSpread->defaultFloat : 0.0f;
    const float step = settings->signalStep ? settings->signalStep->defaultFloat : 0.0f;
    for (const auto& token : message.tokens) {
        if (!token) continue;
        // Noise of 0.5 leaves the unit's level as it is. With s 0.8, spread 0.4 and noise 0.75 the
        // token gets 0.8 + 0.25 * 0.4 = 0.9.
        token->level = engine::Mathf::Clamp01(s + (engine::Mathf::PerlinNoise(x, 1.0f) - 0.5f) * spread);
        // A longer clip moves further along the noise: with step 0.5 a 2 s clip adds 1.0 and a
        // token without a clip 0.5. A step of 0 gives all tokens the same level.
        x += token->clip ? token->clip->length() * step : step;
    }
}

// Tests and records in one go, so it must be called once per message: a second call for the same
// new contact would return false.
bool AirwavesHub::PassesDuplicateCheck(const RadioMessage& message, RadioOperator& sender) {
    UnitController* subject = message.subject.get();
    switch (message.kind) {
        case MessageKind::ContactConfirmed:
            if (InMemory(contactMemory, subject)) return false;
            contactMemory.push_back(Entry(subject));
            return true;
        case MessageKind::TargetShaken:
            // Only asks and records nothing, so this report may repeat until the target is
            // reported broken or destroyed.
            return !InMemory(permanentMemory, subject);
        case MessageKind::TargetBroken:
        case MessageKind::TargetDestroyed:
            // Both kinds share one memory, so whichever is reported first silences the other for
            // that target.
            if (InMemory(permanentMemory, subject)) return false;
            permanentMemory.push_back(Entry(subject));
            return true;
        case MessageKind::UnconfirmedContact:
            if (InMemory(encounterMemory, subject)) return false;
            // A subject with a radio is told to follow up with the sender. The sender's unit is
            // remembered as well, so that the subject's own unconfirmed contact about the sender
            // counts as a repeat.
            if (RadioOperator* radio = RadioOperator::Of(subject)) {
                radio->StartFollowUp(&sender);
                encounterMemory.push_back(Entry(sender.unit.get()));
            }
            encounterMemory.push_back(Entry(subject));
            return true;
        default:
            return true;
    }
}

std::string AirwavesHub::Garble(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // One symbol per character: the continuation bytes of a UTF-8 sequence add none.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        out.push_back(kGarbleSymbols[engine::Random::Range(0, 5)]);
    }
    return out;
}

// ---- Dialogues ----

void AirwavesHub::ShowNextDialogue() {
    if (!RadioPanel::IsRadioOpen() || currentDialogue || dialogueQueue.empty()) return;
    // Taken off the queue before its group opens, so a call that comes back here meanwhile finds
    // the place occupied.
    currentDialogue = dialogueQueue.front();
    dialogueQueue.erase(dialogueQueue.begin());
    GameStateFlags::SetFlag8(true);
    if (currentDialogue) currentDialogue->OpenCurrentGroup();
}

void AirwavesHub::EnqueueDialogue(ScriptedDialogue& dialogue) {
    if (!instance) return LogMissingInstance(kHub, "EnqueueDialogue");
    instance->dialogueQueue.emplace_back(&dialogue);
    instance->ShowNextDialogue();
}

void AirwavesHub::DialogueClosed(ScriptedDialogue& dialogue) {
    if (!instance) return LogMissingInstance(kHub, "DialogueClosed");
    // A dialogue that is not the current one cannot free the place; if it is queued, it stays
    // queued.
    if (instance->currentDialogue.get() != &dialogue) return;
    instance->currentDialogue = nullptr;
    // Cleared before the next dialogue is tried, which sets the flag again if one opens.
    GameStateFlags::SetFlag8(false);
    instance->ShowNextDialogue();
}

void AirwavesHub::CloseCurrentDialog() {
    if (!instance) return LogMissingInstance(kHub, "CloseCurrentDialog");
    if (instance->currentDialogue) return DialogueClosed(*instance->currentDialogue);
    instance->ShowNextDialogue();
}

bool AirwavesHub::IsDialogueShown() {
    if (!instance) {
        LogMissingInstance(kHub, "IsDialogueShown");
        return false;
    }
    return static_cast<bool>(instance->currentDialogue);
}

void AirwavesHub::AddDelayedOption(DialogueChoice& option) {
    if (instance) instance->delayedOptions.emplace_back(&option);
}

std::vector<engine::Ref<DialogueChoice>>* AirwavesHub::GetDelayedOptions() {
    if (!instance) {
        LogMissingInstance(kHub, "GetDelayedOptions");
        return nullptr;
    }
    // The live list, not a copy: changes made through the pointer affect what Tick advances.
    return &instance->delayedOptions;
}

void AirwavesHub::ArmDelayedPlayback() {
    if (!instance) return LogMissingInstance(kHub, "ArmDelayedPlayback");
    AirwavesHub& hub = *instance;
    if (hub.delayedOptions.empty()) return;
    const DialogueChoice* first = hub.delayedOptions.front().get();
    // An option that leads to a run group waits a random time between delayMin and delayMax; any
    // other, or one that is gone, advances on the next Tick.
    if (first && first->LeadsToRunGroup()) {
        hub.delayArmed = true;
        hub.delayCountdown = engine::Random::Range(hub.delayMin, hub.delayMax);
    } else {
        hub.advanceNextFrame = true;
    }
}

void AirwavesHub::LineNotHeard(const RadioMessage& message) {
    // The instance is tested here so that a missing hub passes without the log entry
    // ArmDelayedPlayback would make.
    if (message.dialogTarget && instance) ArmDelayedPlayback();
}

void AirwavesHub::RadioOpened() {
    // Starts a dialogue that was queued while the radio was closed.
    if (instance) instance->ShowNextDialogue();
}

}  // namespace game
