// The voice recording controller over the text speech driver: set-up, the access answers and
// availability, the recording cycle with its silence limit and errors, the results reaching the
// interpreter, and the entries a platform bridge calls by name.
#include <gtest/gtest.h>

#include <string>

#include "comms/radio_panel.h"
#include "comms/voice/voice_command_interpreter.h"
#include "comms/voice/voice_recording_controller.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/drivers/headless/text_speech_server.h"
#include "platform/io/culture.h"
#include "platform/servers/servers.h"
#include "platform/speech/speech_recognizer_listener.h"
#include "platform/ui/text.h"
#include "tests/comms/radio_rig.h"

namespace game {
namespace {

using engine::GameObject;
using engine::speech::AuthorizationStatus;

// A scene with the listener object, a panel that shows the phrase the interpreter hands it, and
// the controller, started by the first frame.
struct RecordingRig {
    engine::Engine engine;
    engine::LogCapture log;
    // Members are built in the order they are declared, so engine must stay above this line: the
    // current servers are looked up only once it exists. The cast is unchecked and holds only
    // while the speech server in use is the text one.
    engine::speech::TextSpeechServer& text =
        static_cast<engine::speech::TextSpeechServer&>(engine::Servers::Current().speech());
    std::shared_ptr<ConfigEntity> voiceMode = testing::BoolEntry(true);
    // The two settings start at opposite values, so both outcomes show up as a change: an
    // authorised answer has to turn this one on, and a refusal has to turn the voice mode off.
    std::shared_ptr<ConfigEntity> available = testing::BoolEntry(false);
    engine::ui::Text* phrase = nullptr;
    VoiceCommandInterpreter* voice = nullptr;
    VoiceRecordingController* controller = nullptr;

    // With false, only the listener object is left out, so a failed set-up can be put down to that
    // alone.
    explicit RecordingRig(bool withListener = true) {
        if (withListener) {
            GameObject::Create(std::string(engine::speech::SpeechRecognizerListener::kObjectName))
                .AddComponent<engine::speech::SpeechRecognizerListener>();
        }
        auto& panel = GameObject::Create("Panel").AddComponent<RadioPanel>();
        phrase = &GameObject::Create("Phrase").AddComponent<engine::ui::Text>();
        panel.phraseText = phrase;
        voice = &GameObject::Create("Voice").AddComponent<VoiceCommandInterpreter>();
        controller = &GameObject::Create("Recorder").AddComponent<VoiceRecordingController>();
        // The settings and the interpreter are wired here, before any frame has run, because
        // set-up happens in the controller's Start during the first Step.
        controller->voiceModeSetting = voiceMode;
        controller->availabilitySetting = available;
        controller->interpreter = voice;
    }

    void Frames(int n = 1) { engine.Step(n); }
};

TEST(VoiceRecordingControllerTest, SetUpRequestsAccessOnceAndFollowsTheAnswer) {
    struct Case {
        AuthorizationStatus status;
        bool available;
        bool voiceMode;
    };
    const Case cases[] = {
        {AuthorizationStatus::Authorized, true, true},
        {AuthorizationStatus::Denied, false, false},
        {AuthorizationStatus::NotDetermined, false, false},
        {AuthorizationStatus::Restricted, false, false},
    };
    for (const Case& c : cases) {
        const std::string name(engine::speech::ToString(c.status));
        SCOPED_TRACE(name);
        RecordingRig rig;
        // The status has to be in place before the first frame, as that is when access is
        // requested.
        rig.text.SetAuthorizationStatus(c.status);
        rig.Frames(2);  // Start, then the answer
        EXPECT_TRUE(rig.controller->initialised);
        // Initialise has already run from Start. Calling it again must not send a second request,
        // so the count below stays at 1.
        rig.controller->Initialise();
        EXPECT_EQ(rig.text.accessRequests(), 1);
        EXPECT_EQ(rig.available->GetBool(), c.available);
        EXPECT_EQ(rig.voiceMode->GetBool(), c.voiceMode);
        // Each refused status must also leave its own name in the log, so the reason can be told
        // apart afterwards.
        if (!c.available) {
            EXPECT_TRUE(rig.log.Has(engine::LogLevel::Info, {name}));
        }
    }
}

TEST(VoiceRecordingControllerTest, NoEngineSwitchesVoiceOffAndNoListenerStopsSetUp) {
    {
        RecordingRig rig;
        // Set to true first, so that reading false afterwards proves set-up wrote it.
        rig.available->SetBool(true);
        rig.text.SetEngineExists(false);
        rig.Frames();
        EXPECT_TRUE(rig.controller->initialised);
        EXPECT_FALSE(rig.available->GetBool());
        EXPECT_FALSE(rig.voiceMode->GetBool());
    }
    {
        // Set-up gives up before asking for access: no request is counted, initialised stays
        // false, and the voice mode keeps the true it started with.
        RecordingRig rig(false);
        rig.Frames();
        EXPECT_FALSE(rig.controller->initialised);
        EXPECT_EQ(rig.text.accessRequests(), 0);
        EXPECT_TRUE(rig.voiceMode->GetBool());
        EXPECT_TRUE(rig.log.Has(engine::LogLevel::Error, {"KKSpeechRecognizerListener"}));
    }
}

TEST(VoiceRecordingControllerTest, RecordingStopsOnlyAfterMoreThanTwoSecondsWithoutSpeech) {
    RecordingRig rig;
    rig.Frames(2);
    // While the voice mode is off a toggle is ignored altogether; the driver counts no start.
    rig.voiceMode->SetBool(false);
    rig.controller->ToggleRecording();
    EXPECT_FALSE(VoiceRecordingController::IsRecording);
    EXPECT_EQ(rig.text.starts(), 0);

    rig.voiceMode->SetBool(true);
    rig.controller->ToggleRecording();
    ASSERT_TRUE(VoiceRecordingController::IsRecording);
    // Partials 1.5 s apart keep it going well past 2 s.
    for (const char* word : {"alpha", "one", "one", "report"}) {
        rig.text.Speak(word);
        // 90 frames are 1.5 s at 60 frames a second. Each word has to set the silence timer back
        // to zero: without that, the second round would reach 3 s and stop the recording.
        rig.Frames(90);
        EXPECT_TRUE(VoiceRecordingController::IsRecording) << word;
    }
    EXPECT_EQ(rig.phrase->text, "alpha one one report");
    EXPECT_EQ(rig.phrase->color, rig.voice->partialColour);
    // Exactly at the limit it goes on; past it, it stops and the final result follows.
    rig.controller->silenceTimer = 0.0f;
    // Ticking by hand from zero gives an exact 2.0, free of the rounding that summed frame times
    // bring. The limit itself still counts as recording; the next tick makes 2.001 and ends it.
    rig.controller->TickSilence(2.0f);
    EXPECT_TRUE(VoiceRecordingController::IsRecording);
    rig.controller->TickSilence(0.001f);
    EXPECT_FALSE(VoiceRecordingController::IsRecording);
    EXPECT_FALSE(rig.text.IsRecording());
    // The final result arrives with the next frame, and only then does the phrase change from the
    // partial to the final colour.
    rig.Frames();
    EXPECT_EQ(rig.phrase->color, rig.voice->finalColour);
    EXPECT_TRUE(rig.log.Has(engine::LogLevel::Info, {"alpha one one report"}));

    // By frames: silence ends a new recording after 2 s, not before.
    rig.controller->ToggleRecording();
    // 119 frames are about 1.98 s and three more make about 2.03 s, so the check does not depend
    // on how frame 120 rounds.
    rig.Frames(119);
    EXPECT_TRUE(VoiceRecordingController::IsRecording);
    rig.Frames(3);
    EXPECT_FALSE(VoiceRecordingController::IsRecording);
    // The toggle stops a running recording.
    rig.controller->ToggleRecording();
    rig.controller->ToggleRecording();
    EXPECT_FALSE(VoiceRecordingController::IsRecording);
}

TEST(VoiceRecordingControllerTest, AnErrorEndsRecordingAndTheNextToggleStartsAgain) {
    RecordingRig rig;
    rig.Frames(2);
    rig.controller->ToggleRecording();
    rig.text.FailDuringRecording("the microphone went away");
    rig.Frames();
    EXPECT_FALSE(VoiceRecordingController::IsRecording);
    EXPECT_TRUE(rig.log.Has(engine::LogLevel::Info, {"the microphone went away"}));
    rig.text.FailNextStart("busy");
    rig.controller->ToggleRecording();
    rig.Frames();
    EXPECT_FALSE(VoiceRecordingController::IsRecording);
    rig.controller->ToggleRecording();
    EXPECT_TRUE(VoiceRecordingController::IsRecording);
    // The start that failed as busy counts too: first toggle, failed toggle, last toggle.
    EXPECT_EQ(rig.text.starts(), 3);
    // Availability going off takes the voice mode with it.
    rig.text.ChangeAvailability(false);
    rig.Frames();
    EXPECT_FALSE(rig.available->GetBool());
    EXPECT_FALSE(rig.voiceMode->GetBool());
    // Availability coming back restores only its own setting; the voice mode stays off until it is
    // set again.
    rig.text.ChangeAvailability(true);
    rig.Frames();
    EXPECT_TRUE(rig.available->GetBool());
    EXPECT_FALSE(rig.voiceMode->GetBool());
}

TEST(VoiceRecordingControllerTest, TheEntriesByNameReadTheirTexts) {
    RecordingRig rig;
    rig.Frames(2);
    struct State {
        const char* text;
        bool recording;  // afterwards, from false
        bool error;
    };
    // Letter case does not matter here, so "TRUE" starts recording. A text that is neither word
    // logs an error and leaves the state as it was.
    for (const State& s : {State{"TRUE", true, false}, State{"false", false, false}, State{"yes", false, true},
                           State{"", false, true}}) {
        SCOPED_TRACE(s.text);
        // The flag is static and the log is shared by the whole loop, so both are reset or one
        // case would colour the next.
        VoiceRecordingController::IsRecording = false;
        rig.log.Clear();
        rig.controller->SetRecordingState(s.text);
        EXPECT_EQ(*VoiceRecordingController::IsRecording, s.recording);
        EXPECT_EQ(rig.log.Has(engine::LogLevel::Error), s.error);
    }
    VoiceRecordingController::IsRecording = true;
    struct Level {
        const char* culture;
        const char* text;
        float level;  // from 1
    };
    // The decimal sign follows the current culture: "3,5" under de-DE gives 3.5. Text that is no
    // number leaves the level at the 1 set before the call.
    for (const Level& l : {Level{"", "3.5", 3.5f}, Level{"de-DE", "3,5", 3.5f}, Level{"", "loud", 1.0f},
                           Level{"", "", 1.0f}}) {
        SCOPED_TRACE(l.text);
        engine::Culture::SetCurrent(*engine::Culture::Find(l.culture));
        rig.voice->SetVoiceLevel(1.0f);
        rig.controller->SetVoiceLevel(l.text);
        EXPECT_EQ(VoiceCommandInterpreter::GetVoiceLevel(), l.level);
    }
    // The culture is not tied to the rig, so the test puts it back itself. The loop uses only
    // EXPECT, which does not leave the test, so this line is reached even when a level is wrong.
    engine::Culture::SetCurrent(engine::Culture::Invariant());

    // The permission answer: exact texts only.
    rig.controller->OnPermissionResult("False");
    // "False" is ignored, unlike in SetRecordingState, where letter case is free. The exact
    // "false" turns both settings off.
    EXPECT_TRUE(rig.voiceMode->GetBool());
    rig.controller->OnPermissionResult("false");
    EXPECT_FALSE(rig.voiceMode->GetBool());
    EXPECT_FALSE(rig.available->GetBool());
    rig.controller->OnPermissionResult("true");
    EXPECT_TRUE(rig.available->GetBool());

    // A missing permission is asked for only while the voice mode is on.
    rig.text.SetMicrophonePermission(false, true);
    // The voice mode is still off from the "false" answer, since "true" brought back availability
    // alone, so no request goes out yet.
    rig.controller->CheckMicrophonePermission();
    EXPECT_EQ(rig.text.permissionRequests(), 0);
    rig.voiceMode->SetBool(true);
    rig.controller->CheckMicrophonePermission();
    EXPECT_EQ(rig.text.permissionRequests(), 1);
}

}  // namespace
}  // namespace game
