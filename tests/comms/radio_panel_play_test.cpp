// The radio panel's receiving half: what it logs and hears of a transmission, the journal record
// of each line, and the shipped mission scene's wiring (the command post's composer with all its
// lines, the radio switched on when the mission
// begins; the audio manager's playback events making the panel busy, so two operators never
// transmit over each other).
#include <gtest/gtest.h>

#include "app/register_game_types.h"
#include "campaign/campaign_manager.h"
#include "comms/airwaves_hub.h"
#include "comms/radio_message_composer.h"
#include "comms/radio_operator.h"
#include "comms/radio_panel.h"
#include "foundation/audio_manager.h"
#include "foundation/mission_clock.h"
#include "frontend/dialogue_option.h"
#include "frontend/hud/radio_log_line.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/io/application.h"
#include "platform/io/text.h"
#include "tests/comms/radio_rig.h"

namespace game {
namespace {

const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

// An active campaign that keeps the journal records it is handed.
struct JournalCampaign : CampaignManager {
    std::vector<CampaignCall> calls;
    void ApplyCampaignCall(const CampaignCall& call) override { calls.push_back(call); }
};

std::shared_ptr<RadioMessage> Said(RadioOperator* sender, const std::string& text, MessageKind kind = MessageKind::Generic) {
    auto t = std::make_shared<LineToken>();
    t->text = text;
    return std::make_shared<RadioMessage>(sender, RadioMessage::Tokens{t}, nullptr, MessagePriority::Normal, 0, kind,
                                          nullptr);
}

TEST(RadioPanelPlay, APlayedMessageLeavesALogLineAndAJournalRecordOfItsSide) {
    testing::RadioRig rig;
    rig.units.engine.SetDataPath(kData);
    RegisterGameTypes();
    engine::DestroyImmediate(rig.panel->gameObject());
    engine::GameObject& log = engine::GameObject::Create("Log");
    auto& panel = engine::GameObject::Create("Panel").AddComponent<RadioPanel>();
    panel.logContainer = &log;
    panel.logLinePrefab = "hud/radio_log_line";
    panel.readabilitySetting = testing::FloatEntry(0.5f);
    auto& journal = engine::GameObject::Create("Journal").AddComponent<JournalCampaign>();
    journal.isActive = true;
    std::vector<std::string> written;
    panel.lineWritten.AddListener([&written](const std::string& l) { written.push_back(l); });
    rig.Unit("Foe", {2.0f, 0, 1.0f}, 1, 1);
    RadioOperator* foe = rig.op;
    rig.Unit("Alpha", {1.0f, 0, 1.0f});
    RadioOperator* alpha = rig.op;
    MissionClock::SetCurrentTime(*engine::DateTime::Create(1983, 6, 12, 4, 30, 5));

    panel.PlayMessage(Said(alpha, "Radio off. "));
    EXPECT_EQ(log.transform().childCount(), 0) << "nothing while the radio is off";
    panel.radioOpen = true;
    panel.PlayMessage(Said(foe, "Other side. "));
    EXPECT_EQ(log.transform().childCount(), 0) << "another side's transmission is neither logged nor heard";
    EXPECT_TRUE(journal.calls.empty());

    panel.PlayMessage(Said(alpha, "Contact. "));
    auto dialogue = Said(nullptr, "Scripted. ");
    dialogue->dialogTarget = &engine::GameObject::Create("Option").AddComponent<DialogueOption>();
    panel.PlayMessage(dialogue);
    auto second = Said(nullptr, "Second form. ", MessageKind::DialogueSecondForm);
    second->dialogTarget = dialogue->dialogTarget;
    panel.PlayMessage(second);
    ASSERT_EQ(log.transform().childCount(), 3);
    const auto* line = log.transform().GetChild(0).gameObject().GetComponent<RadioLogLine>();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->messageText->text, "Contact. ");
    EXPECT_EQ(log.transform().GetChild(0).localPosition(), engine::Vector3::zero());
    EXPECT_EQ(written, (std::vector<std::string>{"04:30:05 Contact. ", "04:30:05 Scripted. ", "04:30:05 Second form. "}));
    EXPECT_EQ(dialogue->kind, MessageKind::Dialogue);
    EXPECT_EQ(second->kind, MessageKind::DialogueSecondForm);
    // Journal kinds: 4 for a report, 2 for a dialogue line, 3 for its second form.
    ASSERT_EQ(journal.calls.size(), 3u);
    EXPECT_EQ(journal.calls[0].kind, 4);
    EXPECT_EQ(journal.calls[0].text, "Contact. ");
    EXPECT_EQ(journal.calls[0].secondText, "04:30:05");
    EXPECT_EQ(journal.calls[1].kind, 2);
    EXPECT_EQ(journal.calls[2].kind, 3);
}

// While a dialogue's answers replace the columns, the header names the unit that asked, not the
// order composed before; closed, it follows the selection again.
TEST(RadioPanelPlay, TheOptionViewsHeaderNamesWhoIsAsking) {
    testing::RadioRig rig;
    rig.units.engine.SetDataPath(kData);
    RegisterGameTypes();
    engine::DestroyImmediate(rig.panel->gameObject());
    auto& panel = engine::GameObject::Create("Panel").AddComponent<RadioPanel>();
    panel.logContainer = &engine::GameObject::Create("Log");
    panel.logLinePrefab = "hud/radio_log_line";
    panel.readabilitySetting = testing::FloatEntry(0.5f);
    panel.optionView = &engine::GameObject::Create("Options");
    panel.optionView->SetActive(false);
    panel.radioOpen = true;
    rig.Unit("Recon", {1.0f, 0, 1.0f});
    RadioOperator* recon = rig.op;
    ASSERT_FALSE(recon->GetCallsign().empty());
    panel.selectedOperator = recon;
    RadioPanel::UpdateHeader();
    ASSERT_FALSE(panel.header.empty());

    auto asking = Said(recon, "Shall we pull back? ");
    asking->dialogTarget = &engine::GameObject::Create("Option").AddComponent<DialogueOption>();
    panel.PlayMessage(asking);
    panel.selectedOperator = nullptr;
    RadioPanel::ShowDialogOptions({});
    EXPECT_EQ(panel.header, "REPLY TO " + engine::Text::ToUpper(recon->GetCallsign()));
    RadioPanel::CloseDialogOptions();
    EXPECT_EQ(panel.header, "");
}

TEST(RadioPanelPlay, TheShippedSceneSwitchesTheRadioOnAndPlaybackHoldsTheOperatorsBack) {
    engine::LogCapture logCapture;
    engine::Engine engine;
    engine.SetDataPath(kData);
    engine::Application::SetDataPath(kData);
    RegisterGameTypes();
    ASSERT_TRUE(engine::SceneManager::LoadScene("demo_mission"));
    for (int i = 0; i < 60 && !RadioPanel::IsRadioOpen(); ++i) engine.Step();
    ASSERT_TRUE(RadioPanel::IsRadioOpen()) << "the mission's begin switches the radio on";
    ASSERT_TRUE(AirwavesHub::instance && AirwavesHub::instance->settings);
    ASSERT_TRUE(AudioManager::instance);
    // The command post's composer is the hub's, with a text for every line it says.
    RadioMessageComposer* composer = AirwavesHub::GetComposer();
    ASSERT_TRUE(composer);
    for (const std::string& name : RadioMessageComposer::LineFieldNames()) {
        const auto& line = *composer->LineField(name);
        EXPECT_TRUE(line && !line->GetCurrentVariant().text.empty()) << name;
    }

    // The audio manager's playback events reach the panel.
    AudioManager::instance->sequenceStarted.Invoke();
    EXPECT_TRUE(RadioPanel::IsBusy());
    AudioManager::instance->sequenceEnded.Invoke();
    EXPECT_FALSE(RadioPanel::IsBusy());

    // Two operators transmitting in one frame: the first playback makes the panel busy before
    // the second looks at the channel.
    for (int i = 0; i < 60 * 60 && RadioPanel::IsBusy(); ++i) engine.Step();
    ASSERT_FALSE(RadioPanel::IsBusy());
    engine::GameObject* lines = engine::GameObject::Find("Hud/Radio log/Lines");
    ASSERT_TRUE(lines);
    auto* alpha = engine::GameObject::Find("Mission/Units/Alpha 1-1")->GetComponent<RadioOperator>();
    auto* sierra = engine::GameObject::Find("Mission/Units/Sierra 4")->GetComponent<RadioOperator>();
    const int before = lines->transform().childCount();
    alpha->ReportFireCeased();
    sierra->ReportFireCeased();
    EXPECT_EQ(lines->transform().childCount(), before + 1);
    EXPECT_TRUE(RadioPanel::IsBusy());
    for (int i = 0; i < 60 * 30 && lines->transform().childCount() < before + 2; ++i) engine.Step();
    EXPECT_EQ(lines->transform().childCount(), before + 2) << "the second follows when the first was heard";
    EXPECT_FALSE(logCapture.Has(engine::LogLevel::Error));
}

}  // namespace
}  // namespace game
