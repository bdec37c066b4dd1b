/*
 * Receives radio messages for a mission scene, logs and voices those it accepts, and saves and
 * restores the log. The static functions forward to the instance that Awake sets and give false,
 * none or nothing without it. A message goes from Play to PlayMessage, which filters and logs it,
 * then to PlayVoice, which turns its tokens into one clip sequence for the audio manager. The send
 * queue and the on-air flag live in the shared RadioNet, which Awake attaches the panel to.
 */
#include "comms/radio_panel.h"

#include "comms/airwaves_hub.h"
#include "comms/dialogue_choice.h"
#include "comms/panel/list_resize_listener.h"
#include "comms/panel/word_slot_row.h"
#include "comms/radio_journal.h"
#include "comms/radio_log_entry.h"
#include "comms/radio_message_composer.h"
#include "comms/radio_operator.h"
#include "foundation/audio_manager.h"
#include "foundation/clip_and_signal.h"
#include "foundation/game_state_flags.h"
#include "foundation/mission_clock.h"
#include "mission/mission_manager.h"
#include "platform/core/scene_loader.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_transform.h"

namespace game {

void RadioPanel::Awake() {
    instance = this;
    RadioNet::Get().Attach(*this);
    radioOpen = false;
    if (mainViewA) mainViewA->SetActive(!layoutB);
    if (mainViewB) mainViewB->SetActive(layoutB);
}

bool RadioPanel::IsRadioOpen() { return instance ? instance->radioOpen : false; }

// The net was given this object by reference in Awake, so the link is cut before the panel goes
// away.
void RadioPanel::OnDestroy() { RadioNet::Get().Detach(*this); }

bool RadioPanel::IsBusy() { return instance ? RadioNet::Get().onAir : false; }

bool RadioPanel::IsSendingOrder() {
    if (!instance) return false;
    const RadioNet& net = RadioNet::Get();
    return !net.sendQueue.empty() || !net.spokenList.empty();
}

bool RadioPanel::IsComposing() { return instance && instance->composing; }

float RadioPanel::ReadabilityThreshold() const { return readabilitySetting ? readabilitySetting->defaultFloat : 0.0f; }

void RadioPanel::OpenRadio() {
    if (GameStateFlags::IsAnyBlocking()) return;
    // The old value is kept so that a second call raises nothing; the flag is set first so that
    // listeners already find the radio on.
    const bool wasOpen = radioOpen;
    radioOpen = true;
    if (!wasOpen) OnRadioOpened();
}

void RadioPanel::OnRadioOpened() {
    radioOpened.Invoke();
    WordSlotRow::ForgetGridCell();
    AirwavesHub::RadioOpened();
}

void RadioPanel::Play(std::shared_ptr<RadioMessage> message) {
    if (instance) instance->PlayMessage(std::move(message));
}

engine::GameObject* RadioPanel::NewLogLine() {
    if (!logContainer || logLinePrefab.empty()) return nullptr;
    engine::GameObject* line = engine::InstantiatePrefab(logLinePrefab, &logContainer->transform());
    if (!line) return nullptr;
    // Made at the origin without rotation and parented without keeping its world position.
    line->transform().SetLocalPosition({0, 0, 0});
    line->transform().SetLocalRotation(engine::Quaternion::identity());
    return line;
}

bool RadioPanel::PlayMessage(std::shared_ptr<RadioMessage> message) {
    if (!message) return false;
    // Transmissions of another side are neither logged nor heard.
    if (!radioOpen || !logContainer || (message->sender && message->sender->GetSide() != side)) {
        // A message without a sender passes the side test, as there is no side to compare. Each
        // message dropped here is reported to the hub.
        AirwavesHub::LineNotHeard(*message);
        return false;
    }
    if (message->dialogTarget && message->sender) dialogueSpeaker = message->sender.get();
    std::optional<LogPair> pair;
    // A missing container, prefab or RadioLogEntry leaves the pair empty: the voice still plays,
    // but lineWritten is not raised and the journal gets no texts.
    if (engine::GameObject* line = NewLogLine()) {
        if (auto* log = line->GetComponent<RadioLogEntry>()) pair = log->Build(*message, ReadabilityThreshold());
    }
    if (!logRect) logRect = logContainer->GetComponent<engine::ui::RectTransform>();
    if (logRect) {
        engine::Transform& t = logRect->transform();
        t.SetPosition({t.position().x, 6.0f, 0.0f});
    }
    if (pair) lineWritten.Invoke(pair->timeText + " " + pair->text);
    MissionClock::SetNormalSpeed();
    const bool playing = PlayVoice(*message);
    // The kind changes only after the log line and the voice are handled, and before the journal
    // record, which therefore sees the new kind. The message is shared, so its other holders see
    // it too.
    if (message->dialogTarget && message->kind != MessageKind::DialogueSecondForm) message->kind = MessageKind::Dialogue;
    if (const RadioJournal::Record& record = RadioJournal::record) {
        record(*message, pair ? std::optional<std::string>(pair->text) : std::nullopt,
               pair ? std::optional<std::string>(pair->timeText) : std::nullopt);
    }
    return playing;
}

bool RadioPanel::PlayVoice(const RadioMessage& message) {
    std::vector<ClipAndSignal> playlist;
    const engine::Ref<engine::Object> target(dynamic_cast<engine::Object*>(message.dialogTarget.get()));
    if (message.priority == MessagePriority::CommandPost && muteCommandPost && muteCommandPost->GetBool()) {
        // A muted message returns before the empty-playlist test below, so it still reaches the
        // audio manager with its sender and target instead of being reported as not heard.
        AudioManager::PlayClipSequence(playlist, message.sender, target, ReadabilityThreshold());
        return AudioManager::instance.get() != nullptr;
    }
    RadioOperator* sender = message.sender.get();
    RadioMessageComposer* composer = nullptr;
    // Looks the composer up at the first token that needs it and keeps it for the rest. It must
    // run before composer is dereferenced, which the conditions below ensure; while the hub has
    // none, such tokens add no clips.
    auto commandPost = [&composer]() {
        if (!composer) composer = AirwavesHub::GetComposer();
        return composer;
    };
    for (const auto& token : message.tokens) {
        if (!token) continue;
        auto add = [&](const std::vector<std::shared_ptr<engine::audio::AudioClip>>& clips) {
            for (const auto& clip : clips) playlist.emplace_back(clip, token->level);
        };
        switch (token->type) {
            case TokenType::Line:
                if (token->clip) playlist.emplace_back(token->clip, token->level);
                break;
            case TokenType::Word:
                if (!token->wordObject) break;
                if (sender) {
                    add(sender->GridSquareClips(*token->wordObject));
                } else if (commandPost()) {
                    add(composer->GridSquareClips(*token->wordObject));
                }
                break;
            case TokenType::Number:
                if (sender) {
                    add(sender->NumberClips(token->number, token->exact));
                } else if (commandPost()) {
                    add(composer->NumberClips(token->number));
                }
                break;
            case TokenType::LineWithMapPoint: playlist.emplace_back(token->clip, token->level); break;
        }
    }
    // Tokens without a usable word or voice add nothing above, so a message can end up silent; the
    // hub is then told.
    if (playlist.empty() || MissionManager::IsMissionOver()) {
        AirwavesHub::LineNotHeard(message);
        return false;
    }
    AudioManager::PlayClipSequence(playlist, message.sender, target, ReadabilityThreshold());
    return AudioManager::instance.get() != nullptr;
}

void RadioPanel::FitHeightToChildren(engine::GameObject* object) {
    if (!object) return;
    auto* rect = object->GetComponent<engine::ui::RectTransform>();
    auto* grid = object->GetComponent<engine::ui::GridLayoutGroup>();
    if (rect && grid) {
        const int children = object->transform().childCount();
        // With cells 30 high, spacing 5 and 4 children the height is (30 + 5) x 4 = 140, which
        // counts a spacing after the last row too; without children it is 0.
        rect->sizeDelta.y = (grid->cellSize.y + grid->spacing.y) * static_cast<float>(children);
    }
    if (auto* sliding = object->GetComponent<ListResizeListener>()) sliding->Refresh();
}

void RadioPanel::SetGridSquare(const GridSquare& square) {
    if (instance) instance->WriteGridSquare(square);
}

RadioStatus RadioPanel::SaveStatus() {
    if (!instance) return {};
    return {instance->radioOpen, CaptureLogTexts()};
}

std::optional<std::vector<RadioLogText>> RadioPanel::CaptureLogTexts() {
    if (!instance) return std::nullopt;
    std::vector<RadioLogText> lines;
    if (engine::GameObject* container = instance->logContainer.get()) {
        for (int i = 0; i < container->transform().childCount(); ++i) {
            engine::GameObject& child = container->transform().GetChild(i).gameObject();
            if (auto* line = child.GetComponent<RadioLogEntry>()) lines.push_back(line->GetState());
        }
    }
    return lines;
}

void RadioPanel::RestoreStatus(bool open, const std::optional<std::vector<RadioLogText>>& logTexts) {
    if (!instance) return;
    RadioPanel& panel = *instance;
    // Set directly, past OpenRadio's blocking check and its was-open test, so restoring an open
    // radio raises radioOpened even when it was already on.
    panel.radioOpen = open;
    if (open) panel.OnRadioOpened();
    else panel.CloseRadio();
    RestoreLogTexts(logTexts);
}

// Rebuilds lines from their saved state alone, without voice, lineWritten or a journal record.
// Existing lines stay, so restoring 3 lines onto 2 leaves 5.
void RadioPanel::RestoreLogTexts(const std::optional<std::vector<RadioLogText>>& logTexts) {
    if (!instance || !logTexts) return;
    for (const RadioLogText& text : *logTexts) {
        if (engine::GameObject* line = instance->NewLogLine()) {
            if (auto* log = line->GetComponent<RadioLogEntry>()) log->SetState(text);
        }
    }
}

}  // namespace game
