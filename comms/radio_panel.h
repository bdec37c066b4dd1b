// RadioPanel: the player's radio, one per mission scene, reached through static calls. Here is
// its receiving half: it is switched on once for the mission (OpenRadio), plays every
// transmission the airwaves hub lets through -- a line in the radio log (a RadioLogLine made from
// the log-line prefab under the log container) and the message's clips through the audio
// manager -- and is busy while the net is on the air, which holds the operators' transmissions
// back. The audio manager's sequence-started event reaches SetBusy as a persistent listener in
// the scene; the end of a playback reaches the net in code.
//
// The composing half: the player picks, column by column, the operator to address (the airwaves
// hub's roster), an entry of its order menu, an order of that entry, and fills the order's word
// slots; each choice clears the levels below and rebuilds their columns of rows from the row
// prefabs under the column containers, and `step` counts how far the composition got (0 nothing,
// 1 operator, 2 entry, 3 word slots shown). Layout A shows all columns side by side; layout B
// one column at a time, the one rebuilt last. Number keys select rows (or, in preset mode,
// store and recall whole selections).
//
// Sending: the finished selection becomes an OrderEntry sent on the radio net, which reads one
// entry out at a time in the command post's voice and hands each to its addressed operator when
// the playback ends; the panel is the net's view, playing what it reads out.
//
//     RadioPanel::Play(message);   // from the airwaves hub
//     panel.OpenComposer();        // operator column
//     panel.SelectByNumber(1);     // operator 1, then its entries ...
//     panel.FinishComposer();      // sends
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comms/messages/line_container.h"
#include "comms/messages/radio_message.h"
#include "comms/messages/sent_message_record.h"
#include "comms/panel/radio_selection.h"
#include "mission/radio_status.h"
#include "comms/radio_net.h"
#include "foundation/config_entity.h"
#include "platform/core/component.h"
#include "platform/core/engine_static.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/io/date_time.h"

namespace engine::ui {
class RectTransform;
class Text;
}

namespace game {

struct GridSquare;
class DialogueChoice;
class Order;
struct OrderEntry;
class PanelListItem;
class RadioGridData;
class RadioListEntry;
class RadioOperator;
class RadioOrder;
class RadioPanelEntry;
class UnitListEntry;
class WordSlotRow;

// One player order read out to an operator, at the mission time it was read out.
struct RadioOperatorAndTime {
    engine::Ref<RadioOperator> operatorController;
    engine::DateTime time;
};

class RadioPanel : public engine::Behaviour, public RadioNetView {
public:
    static inline engine::EngineStatic<engine::Ref<RadioPanel>> instance;

    // The side whose transmissions are played.
    int side = 0;
    // Prefab path of one radio-log line.
    std::string logLinePrefab;
    engine::Ref<engine::GameObject> logContainer;
    // The log container's rectangle, looked up on first use.
    engine::Ref<engine::ui::RectTransform> logRect;
    // The radio is on: set when the player opens it and kept until the mission scene ends.
    bool radioOpen = false;
    engine::Event<> radioOpened;
    // Bool: the command post's own messages are played without voice.
    std::shared_ptr<ConfigEntity> muteCommandPost;
    // Its default float is the readability threshold: tokens below it are unreadable.
    std::shared_ptr<ConfigEntity> readabilitySetting;
    // Every radio-log line as it is written: "HH:mm:ss text" (the front ends print it).
    engine::Event<std::string> lineWritten;

    // ---- Composing ----
    // The four columns, in this order.
    enum Column { kOperators = 0, kEntries = 1, kOrders = 2, kSlots = 3 };
    // False: layout A (all columns side by side); true: layout B (one column at a time).
    bool layoutB = false;
    engine::Ref<engine::GameObject> mainViewA;
    engine::Ref<engine::GameObject> mainViewB;
    // Row prefabs and row containers of each layout, by Column.
    std::array<std::string, 4> rowTemplatesA;
    std::array<std::string, 4> rowTemplatesB;
    std::array<engine::Ref<engine::GameObject>, 4> containersA;
    std::array<engine::Ref<engine::GameObject>, 4> containersB;
    // Prefab path of a greyed row that names a unit of the panel's side which has no radio
    // operator: such units take no orders, and the operator column lists them under the
    // operators (unnumbered, never selected) so that the player sees why they are missing.
    // Empty: they are not listed.
    std::string noRadioRow;
    engine::Ref<RadioOperator> selectedOperator;
    std::shared_ptr<RadioGridData> selectedEntry;
    std::shared_ptr<Order> selectedOrder;
    // The word slots the slot rows report as filled, in sending order.
    std::vector<std::shared_ptr<RadioOrder>> filledSlots;
    // The live rows of each column (a rebuild empties a list as it destroys its rows).
    std::vector<engine::Ref<UnitListEntry>> operatorRows;
    std::vector<engine::Ref<PanelListItem>> entryRows;
    std::vector<engine::Ref<RadioPanelEntry>> orderRows;
    std::vector<engine::Ref<WordSlotRow>> slotRows;
    int step = 0;
    bool composing = false;
    engine::Event<> radioClosed;
    engine::Event<> composerOpened;
    engine::Event<> composerClosed;
    engine::Event<> radioStillOff;
    // State of the composer's toggle button.
    bool composerToggle = false;
    // Bool: extraEntry is appended to every operator's entry column.
    std::shared_ptr<ConfigEntity> extraEntrySetting;
    std::shared_ptr<RadioGridData> extraEntry;
    // Number keys store and recall presets.
    bool presetMode = false;
    RadioSelection currentSelection;
    // Preset slots 0 to 5, by the number key as it comes; none: empty.
    std::array<std::optional<RadioSelection>, 6> presets;
    std::optional<RadioSelection> lastRecalledPreset;
    engine::Ref<engine::ui::Text> phraseText;
    engine::Ref<engine::ui::Text> headerText;
    engine::Event<> selectionChanged;
    // Rows 1 to numberedRows of a column show their number.
    int numberedRows = 5;
    // The dialog-option view replaces the main view while options are offered.
    engine::Ref<engine::GameObject> optionView;
    // Prefab path of one option row, and where the rows go.
    std::string optionRowTemplate;
    engine::Ref<engine::GameObject> optionContainer;
    engine::Ref<DialogueChoice> pendingDialog;
    std::vector<engine::Ref<RadioListEntry>> optionRows;
    engine::Event<> numberSelection;
    bool optionsPending = false;
    // The breadcrumb UpdateHeader built last (also shown in headerText). While the option view
    // is open it names who is asking instead: "REPLY TO <callsign of the last dialogue line>".
    std::string header;
    // The operator who said the last dialogue line the panel played: the one the options answer.
    engine::Ref<RadioOperator> dialogueSpeaker;
    // ---- Voice ----
    // Each voice hook writes an info line with what it was handed.
    bool voiceLog = false;
    // VoiceSendPhrase sends when it hears this line's first text.
    std::shared_ptr<LineContainer> sendLine;

    // ---- Sending ----
    // Frame seconds without an order after which idleEvent is raised (three hours).
    float idleLimit = 10800.0f;
    engine::Event<> idleEvent;
    // addresseesEvent is raised while at least addresseeThreshold distinct operators were
    // addressed from tracking menu entries within the last addresseeWindow seconds of mission
    // time.
    int addresseeThreshold = 3;
    float addresseeWindow = 60.0f;
    std::vector<engine::Ref<RadioOperator>> distinctAddressees;
    std::vector<RadioOperatorAndTime> addressedOperators;
    engine::Event<> addresseesEvent;
    // Frame seconds since an order was last played (kept beside the instance, as the panel's
    // static state).
    static inline engine::EngineStatic<float> idleTimer = 0.0f;

    template <class V>
    void Fields(V& v) {
        v("side", side);
        v("logLinePrefab", logLinePrefab);
        v("logContainer", logContainer);
        v("radioOpened", radioOpened);
        v("muteCommandPost", muteCommandPost);
        v("readabilitySetting", readabilitySetting);
        v("layoutB", layoutB);
        v("mainViewA", mainViewA);
        v("mainViewB", mainViewB);
        v("operatorRowA", rowTemplatesA[kOperators]);
        v("entryRowA", rowTemplatesA[kEntries]);
        v("orderRowA", rowTemplatesA[kOrders]);
        v("slotRowA", rowTemplatesA[kSlots]);
        v("operatorRowB", rowTemplatesB[kOperators]);
        v("entryRowB", rowTemplatesB[kEntries]);
        v("orderRowB", rowTemplatesB[kOrders]);
        v("slotRowB", rowTemplatesB[kSlots]);
        v("noRadioRow", noRadioRow);
        v("operatorContainerA", containersA[kOperators]);
        v("entryContainerA", containersA[kEntries]);
        v("orderContainerA", containersA[kOrders]);
        v("slotContainerA", containersA[kSlots]);
        v("operatorContainerB", containersB[kOperators]);
        v("entryContainerB", containersB[kEntries]);
        v("orderContainerB", containersB[kOrders]);
        v("slotContainerB", containersB[kSlots]);
        v("radioClosed", radioClosed);
        v("composerOpened", composerOpened);
        v("composerClosed", composerClosed);
        v("radioStillOff", radioStillOff);
        v("extraEntrySetting", extraEntrySetting);
        v("extraEntry", extraEntry);
        v("phraseText", phraseText);
        v("headerText", headerText);
        v("selectionChanged", selectionChanged);
        v("numberedRows", numberedRows);
        v("optionView", optionView);
        v("optionRow", optionRowTemplate);
        v("optionContainer", optionContainer);
        v("numberSelection", numberSelection);
        v("idleLimit", idleLimit);
        v("idleEvent", idleEvent);
        v("addresseeThreshold", addresseeThreshold);
        v("addresseeWindow", addresseeWindow);
        v("addresseesEvent", addresseesEvent);
        v("voiceLog", voiceLog);
        v("sendLine", sendLine);
    }

    // radioOpen of the scene's panel; false when there is no panel.
    static bool IsRadioOpen();
    // Switches the radio on for the rest of the mission (nothing while the game state blocks
    // input); the first time, OnRadioOpened.
    void OpenRadio();
    // Raises radioOpened and makes the slot rows forget their remembered grid cell.
    void OnRadioOpened();
    // PlayMessage on the scene's panel; nothing without one.
    static void Play(std::shared_ptr<RadioMessage> message);
    // While the radio is on, a message of the panel's side (or of the command post): a log line,
    // normal clock speed, the voice, the scripted kind for a dialogue line, and the campaign
    // journal's record of the line (virtual so tests can record what the hub passes). True when
    // a playback began.
    bool PlayMessage(std::shared_ptr<RadioMessage> message) override;
    // The message's playlist (each token's clips at the token's level) through the audio
    // manager; a muted command-post message plays an empty one; nothing for an empty playlist
    // or once the mission is over. True when a playback began.
    bool PlayVoice(const RadioMessage& message);
    // The audio manager's sequence-started listener: the net is on the air.
    void SetBusy() { RadioNet::Get().onAir = true; }
    // The net is on the air while the scene has a panel; false without one.
    static bool IsBusy();
    // A panel exists and an order of the player is on its way: queued to be read out, or read
    // out and not yet delivered to its operator.
    static bool IsSendingOrder();
    // A panel exists and its composer is open.
    static bool IsComposing();
    // The readability threshold (the default float of readabilitySetting; 0 without it).
    float ReadabilityThreshold() const;

    // ---- Composing ----
    static RadioOperator* GetSelectedOperator();
    static std::shared_ptr<RadioGridData> GetSelectedEntry();
    static std::shared_ptr<Order> GetSelectedOrder();
    // A panel exists and has an order selected.
    static bool HasSelectedOrder();
    // A panel exists and Send has something to send: an order selected or a dialogue's answer
    // picked.
    static bool HasSomethingToSend();
    // The filled-slot list the slot rows edit; null without a panel.
    static std::vector<std::shared_ptr<RadioOrder>>* GetFilledSlots();
    // step; 0 without a panel.
    static int GetStep();
    int GetStepOfInstance() const { return step; }
    // The panel's pending dialog option; null without a panel.
    static DialogueChoice* GetPendingDialog();
    static void SetPendingDialog(DialogueChoice* dialog);
    // The selection cascade. Each records the row number in the current selection, selects the
    // item (clearing the levels below and rebuilding their columns) and, unless silent, raises
    // selectionChanged. Nothing without a panel.
    static void SelectOperatorIndex(RadioOperator* radioOperator, int index, bool silent);
    static void SelectEntryIndex(const std::shared_ptr<RadioGridData>& entry, int index, bool silent);
    static void SelectOrderIndex(const std::shared_ptr<Order>& order, int index, bool silent);
    static void RaiseSelectionChanged();
    // WordSlotRow::Show on every slot row under the slot container.
    static void RefreshSlotRows();
    // The breadcrumb: "CALLSIGN > ENTRY > ORDER" as far as chosen, and one more separator once
    // a slot is filled; into headerText. An error without a panel.
    static void UpdateHeader();
    // The main view of the current layout.
    static engine::GameObject* GetMainView();

    // Handlers (buttons, keys, other components' events).
    // Nothing while the game state blocks input; otherwise the toggle flips and the composer
    // closes (FinishComposer) or opens (BeginComposing).
    void ToggleComposer();
    // Opens the composer (the toggle keeps its state).
    void OpenComposer();
    // Switches the radio on when it is off, raises composerOpened, rebuilds the operator column,
    // clears the phrase and starts a new selection (1/1/1).
    void BeginComposing();
    // Closes the composer and sends (Send); composerClosed, and radioStillOff while the radio is
    // off.
    void FinishComposer();
    // radioClosed and composerClosed, the order queue and spoken list emptied, ResetSelection.
    void CloseRadio();
    // One step back: to 0 (the selection reset, the operator column rebuilt), 1 (below the
    // operator cleared), 2 (the order cleared) or 3 (the slots rebuilt).
    void StepBack();
    // Nothing selected, every column below the operators emptied, step 0; the operator column
    // stays.
    void ResetSelection();
    // Everything cleared: selection, rows, queues, step 0 and the radio off.
    void ResetAll();
    // The selection and rows cleared and the airwaves hub's current dialogue closed.
    void AbortDialog();
    // step = n (negative gives 0).
    void SetStep(int n) { step = n < 0 ? 0 : n; }
    // Number key n: with the option view open its option row n; in preset mode store (past step
    // 1) or recall preset n; while composing row n of the current column, or at step 3 the slot
    // rows' hotkey n. Then selectionChanged. Nothing outside preset mode and composing.
    void SelectByNumber(int n);
    void EnablePresetMode() { presetMode = true; }
    void DisablePresetMode() { presetMode = false; }
    // Preset n (0 to 5) takes the current selection / selects its rows again and sends.
    void StorePreset(int n);
    void RecallPreset(int n);
    // ---- Dialog options ----
    // The option view is active; false without a panel.
    static bool IsOptionViewOpen();
    // A dialogue offers these options: one option row each (numbered from 1) replaces the old
    // rows, and the mission clock goes to normal speed with fast speed locked until
    // CloseDialogOptions. The rows show at once when nothing is being composed (step 0);
    // otherwise they wait until FinishComposer ends the composition. Nothing without a panel.
    static void ShowDialogOptions(const std::vector<DialogueChoice*>& options);
    // The option view replaces the main view of the current layout; the options no longer wait
    // once it shows.
    void ShowPendingOptions();
    // The main view comes back, the options no longer wait and the clock is unlocked at normal
    // speed. Nothing without a panel.
    static void CloseDialogOptions();
    // An option row at random: when its option skips its transmission, it is chosen and the
    // options close. Nothing without option rows.
    void PickRandomOption();

    // ---- Voice hooks: what the voice commands call with the texts they heard ----
    // Each does nothing without a panel. Texts are compared exactly, and a selection by voice
    // is silent: it raises neither selectionChanged nor numberSelection. A text that matches
    // nothing changes nothing.
    // The send line's first text: FinishComposer (which sends).
    static void VoiceSendPhrase(const std::string& phrase);
    // Opens the composer when it is closed (and stops there when dialog options are showing);
    // not at step 3. Selects the first operator row whose lines are addressable (their own flag,
    // not the operator's override) and whose spoken callsign is the phrase.
    static void VoiceSelectOperator(const std::string& phrase);
    // While composing, not at step 3: the first entry row of that name.
    static void VoiceSelectEntry(const std::string& phrase);
    // While composing: the first order row of that name; else the first entry holding an order
    // of that name is selected, then that order's row in the rebuilt column.
    static void VoiceSelectOrder(const std::string& phrase);
    // While composing: every slot row hears the word; then, unless at step 3, every keyword
    // slot word equal to it (over all entries, their orders and slots, without stopping at a
    // match) selects its entry and clicks each order row of the same order type, each click
    // followed by the word on every slot row.
    static void VoiceApplyWord(const std::string& phrase);
    // While composing: the slot rows from the last to the first are offered the number until
    // one takes it.
    static void VoiceMapPointNumber(int n);
    // While composing with the option view open: the first option row whose short name is the
    // phrase.
    static void VoiceSelectOption(const std::string& phrase);
    // The phrase text shows the text in that colour; an error without a panel.
    static void ShowPhrase(const std::string& text, engine::Color colour);

    // While the radio is on: a pending dialog option is chosen (DialogueChoice::Choose) instead
    // of an order; else, with an operator selected, the selection is queued as an OrderEntry of
    // clones (entry, order, each filled slot) and played at once unless a playback runs; then the
    // selection is reset.
    void Send();
    // Sends a ready entry (a scripted line) on the net. An error without a panel.
    static void Enqueue(std::shared_ptr<OrderEntry> entry);
    // The net's view: each entry tried resets the idle timer; a read-out order counts towards the
    // addressees.
    void OnReadingQueue() override { idleTimer = 0.0f; }
    void OnOrderReadOut(const OrderEntry& entry) override { TrackAddressedOperator(entry); }
    // Records the addressee of an entry from a tracking menu entry, ages the records out of the
    // window and raises addresseesEvent when enough distinct operators remain. Nothing for an
    // entry without a menu entry.
    void TrackAddressedOperator(const OrderEntry& entry);
    // Every frame: the idle timer grows by the frame time (not the game speed), and at the idle
    // limit idleEvent is raised and the timer starts again.
    void TickIdleTimer();

    // Writes the square into the first grid-square word slot of the order being composed (the
    // row takes the square's row, the column its column) and plays a radio click; later slots
    // are untouched. Nothing without a panel.
    static void SetGridSquare(const GridSquare& square);
    // Fits a list's height to its children: when the object has a RectTransform and a
    // GridLayoutGroup, its height becomes (cell height + vertical spacing) x the number of
    // children, its width unchanged; then a SlidingPanel on the object is refreshed. Nothing for
    // a missing object.
    static void FitHeightToChildren(engine::GameObject* object);

    // The columns' rebuilds: each destroys the column's rows and, unless its level above has no
    // selection, makes one row per item (see the source).
    void RebuildOperatorColumn();
    // Under the operator rows: one noRadioRow per unit of the panel's side in play without a
    // radio operator, its text "<NAME> - NO RADIO".
    void AddNoRadioRows();
    void RebuildEntryColumn();
    void RebuildOrderColumn();
    void RebuildSlotColumn();
    // The panel's saved status: (radioOpen, CaptureLogTexts); (false, none) without a panel.
    static RadioStatus SaveStatus();
    // The saved flag: on raises radioOpened (OnRadioOpened), off closes the radio (CloseRadio);
    // then RestoreLogTexts. Nothing without a panel.
    static void RestoreStatus(bool open, const std::optional<std::vector<RadioLogText>>& logTexts);
    // The state of every log line under the log container, top to bottom (empty without a log
    // container); none without a panel.
    static std::optional<std::vector<RadioLogText>> CaptureLogTexts();
    // A new log line for each saved one, after the lines already there; nothing for none.
    static void RestoreLogTexts(const std::optional<std::vector<RadioLogText>>& logTexts);

protected:
    // Becomes the instance and the net's view.
    void Awake() override;
    void OnDestroy() override;
    void Update() override { TickIdleTimer(); }
    // The scene panel's part of SetGridSquare. The order composer's word slots come with the
    // radio; until then nothing is written.
    virtual void WriteGridSquare(const GridSquare& square);

private:
    // A new log line under the container; null when the prefab cannot be made.
    engine::GameObject* NewLogLine();
    engine::GameObject* Container(Column column) const;
    // The column's row prefab made under its container at the origin; null when it cannot be.
    engine::GameObject* NewRow(Column column);
    // Destroys the container's rows; they leave it at once.
    void ClearContainer(Column column);
    // Layout A fits the container's height; layout B shows it as the only column.
    void AfterRebuild(Column column);
    void HideAllColumns();
    void AddEntryRow(const std::shared_ptr<RadioGridData>& entry, int number);
    void SetSelectedOperator(RadioOperator* radioOperator);
    void ClearBelowOperator();
    void SetSelectedEntry(const std::shared_ptr<RadioGridData>& entry);
    void SetSelectedOrder(const std::shared_ptr<Order>& order);
    void BackToEntryStep();
    void BackToOrderStep();
    // Nothing selected, the filled slots and the four row lists emptied (the rows themselves
    // stay), step 0.
    void ForgetSelection();
    // Row n (1-based) of a list; null when there is none.
    template <class T>
    static T* RowAt(const std::vector<engine::Ref<T>>& rows, int n);
};

}  // namespace game
