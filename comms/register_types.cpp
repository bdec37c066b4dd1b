#include "comms/register_types.h"

#include "comms/airwaves_hub.h"
#include "comms/compose/radio_order.h"
#include "comms/messages/aether_stats.h"
#include "comms/mission_links.h"
#include "comms/messages/line_container.h"
#include "comms/messages/lines_importer.h"
#include "comms/messages/operator_lines.h"
#include "comms/operator/order.h"
#include "comms/orders/order_handlers.h"
#include "comms/panel/panel_indicators.h"
#include "comms/panel/panel_list_item.h"
#include "comms/panel/phrase_builder.h"
#include "comms/panel/radio_grid_data.h"
#include "comms/panel/radio_list_entry.h"
#include "comms/panel/radio_panel_entry.h"
#include "comms/panel/radio_panel_keys.h"
#include "comms/panel/word_picker.h"
#include "comms/panel/word_picker_h.h"
#include "comms/panel/word_slot_row.h"
#include "comms/radio_message_composer.h"
#include "comms/radio_net.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "comms/unit_list_entry.h"
#include "foundation/audio_manager.h"
#include "comms/voice/recording_indicator.h"
#include "comms/voice/signal_waveform_display.h"
#include "comms/voice/voice_command_interpreter.h"
#include "comms/voice/voice_recording_controller.h"
#include "foundation/audio_manager.h"
#include "foundation/mission_clock.h"
#include "platform/core/type_registry.h"
#include "units/unit_controller.h"

namespace game {
namespace {

template <class Picker>
void RegisterPicker(engine::TypeRegistry& r, const std::string& name) {
    auto reg = r.RegisterComponent<Picker>(name);
    reg.Hook("NextWord", &Picker::NextWord).Hook("PreviousWord", &Picker::PreviousWord).Hook("Apply", &Picker::Apply);
    if constexpr (Picker::kHasClampedSteps) {
        reg.Hook("NextWordClamped", &Picker::NextWordClamped).Hook("PreviousWordClamped", &Picker::PreviousWordClamped);
    }
}

}  // namespace

void RegisterCommsTypes() {
    // The audio manager tells the radio net about its clip sequences.
    AudioManager::playbackListener = &RadioNet::Get();
    auto& r = engine::TypeRegistry::Get();
    MissionClock::radioOpen = &RadioPanel::IsRadioOpen;
    // The audio manager is the foundation's, registered here while its fields name the radio's
    // operator and airwaves.
    r.RegisterComponent<AudioManager>("AudioManager").Hook("ApplyVolumes", &AudioManager::ApplyVolumes);
    LinkCommsToMission();
    r.RegisterAsset<OperatorLines>("OperatorLines");
    r.RegisterAsset<LineContainer>("LineContainer");
    r.RegisterAsset<LinesImporter>("LinesImporter");
    r.RegisterAsset<AetherStats>("AetherStats");
    r.RegisterAsset<RadioOrder>("RadioOrder").Hook("ClearPresetSquare", &RadioOrder::ClearPresetSquare);
    r.RegisterAsset<Order>("Order");
    RegisterOrderHandlers();
    r.RegisterAsset<RadioGridData>("RadioGridData");
    r.RegisterComponent<LinesImportRunner>("LinesImportRunner");
    r.RegisterComponent<RadioOperator>("RadioOperator")
        .Hook("Register", &RadioOperator::Register)
        .Hook("Unregister", &RadioOperator::Unregister)
        .Hook("ReportReady", &RadioOperator::ReportReady)
        .Hook("ReportNoPendingOrder", &RadioOperator::ReportNoPendingOrder)
        .Hook("ReportNegative", &RadioOperator::ReportNegative)
        .Hook("ReportHelicopterState", &RadioOperator::ReportHelicopterState)
        .Hook("ReportHelicopterReply", &RadioOperator::ReportHelicopterReply)
        .Hook("Mute", &RadioOperator::Mute)
        .Hook("Unmute", &RadioOperator::Unmute)
        .Hook("DisableAnswers", &RadioOperator::DisableAnswers);
    r.RegisterComponent<OperatorOptions>("OperatorOptions").Hook("Apply", &OperatorOptions::Apply);
    r.RegisterComponent<AirwavesHub>("AirwavesHub");
    r.RegisterComponent<UnitListEntry>("UnitListEntry").Hook("Click", &UnitListEntry::Click);
    r.RegisterComponent<RadioMessageComposer>("RadioMessageComposer").Hook("Register", &RadioMessageComposer::Register);
    r.RegisterComponent<RadioPanel>("RadioPanel")
        .Hook("OpenRadio", &RadioPanel::OpenRadio)
        .Hook("SetBusy", &RadioPanel::SetBusy)
        .Hook("ToggleComposer", &RadioPanel::ToggleComposer)
        .Hook("OpenComposer", &RadioPanel::OpenComposer)
        .Hook("FinishComposer", &RadioPanel::FinishComposer)
        .Hook("StepBack", &RadioPanel::StepBack)
        .Hook("ResetAll", &RadioPanel::ResetAll)
        .Hook("AbortDialog", &RadioPanel::AbortDialog)
        .Hook("SetStep", &RadioPanel::SetStep)
        .Hook("SelectByNumber", &RadioPanel::SelectByNumber)
        .Hook("EnablePresetMode", &RadioPanel::EnablePresetMode)
        .Hook("DisablePresetMode", &RadioPanel::DisablePresetMode)
        .Hook("PickRandomOption", &RadioPanel::PickRandomOption);
    r.RegisterComponent<PanelListItem>("PanelListItem").Hook("Click", &PanelListItem::Click);
    r.RegisterComponent<RadioPanelEntry>("RadioPanelEntry").Hook("Click", &RadioPanelEntry::ClickByPlayer);
    r.RegisterComponent<RadioListEntry>("RadioListEntry").Hook("Click", &RadioListEntry::ClickByPlayer);
    r.RegisterComponent<ShowWhileSendable>("ShowWhileSendable");
    r.RegisterComponent<ShowWhileRadioOpen>("ShowWhileRadioOpen");
    r.RegisterComponent<WordSlotRow>("WordSlotRow")
        .Hook("ChooseType1Word", &WordSlotRow::ChooseType1Word)
        .Hook("ChooseType2Word", &WordSlotRow::ChooseType2Word)
        .Hook("ChooseType3Word", &WordSlotRow::ChooseType3Word)
        .Hook("ChooseType4Word", &WordSlotRow::ChooseType4Word)
        .Hook("ChooseType5Word", &WordSlotRow::ChooseType5Word)
        .Hook("ChooseType7Word", &WordSlotRow::ChooseType7Word)
        .Hook("ChooseType8Word", &WordSlotRow::ChooseType8Word)
        .Hook("OnRowFieldEdited", &WordSlotRow::OnRowFieldEdited)
        .Hook("OnColumnFieldEdited", &WordSlotRow::OnColumnFieldEdited);
    RegisterPicker<WordPickerA>(r, "WordPickerA");
    RegisterPicker<WordPickerB>(r, "WordPickerB");
    RegisterPicker<WordPickerC>(r, "WordPickerC");
    RegisterPicker<WordPickerD>(r, "WordPickerD");
    RegisterPicker<WordPickerE>(r, "WordPickerE");
    RegisterPicker<WordPickerF>(r, "WordPickerF");
    RegisterPicker<WordPickerG>(r, "WordPickerG");
    r.RegisterComponent<WordPickerH>("WordPickerH")
        .Hook("NextWord", &WordPickerH::NextWord)
        .Hook("PreviousWord", &WordPickerH::PreviousWord)
        .Hook("NextWordClamped", &WordPickerH::NextWordClamped)
        .Hook("PreviousWordClamped", &WordPickerH::PreviousWordClamped)
        .Hook("Apply", &WordPickerH::Apply);
    r.RegisterComponent<RadioPanelKeys>("RadioPanelKeys");
    r.RegisterComponent<PhraseBuilder>("PhraseBuilder");
    r.RegisterComponent<WordItem>("WordItem");
    r.RegisterComponent<VoiceCommandInterpreter>("VoiceCommandInterpreter")
        .Hook("RebuildTables", &VoiceCommandInterpreter::RebuildTables)
        .Hook("CheckAvailability", &VoiceCommandInterpreter::CheckAvailability);
    r.RegisterComponent<VoiceRecordingController>("VoiceRecordingController")
        .Hook("ToggleRecording", &VoiceRecordingController::ToggleRecording)
        .Hook("SetRecordingState", &VoiceRecordingController::SetRecordingState)
        .Hook("OnPermissionResult", &VoiceRecordingController::OnPermissionResult)
        .Hook("SetVoiceLevel", &VoiceRecordingController::SetVoiceLevel)
        .Hook("CheckMicrophonePermission", &VoiceRecordingController::CheckMicrophonePermission);
    r.RegisterComponent<RecordingIndicator>("RecordingIndicator").Hook("RefreshIcons", &RecordingIndicator::RefreshIcons);
    r.RegisterComponent<SignalWaveformDisplay>("SignalWaveformDisplay");
}

}  // namespace game
