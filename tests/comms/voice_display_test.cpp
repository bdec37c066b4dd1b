// The voice displays: the recording indicator's object, icons and blinking colour, and the
// waveform's rows at silence and at full scale.
#include <gtest/gtest.h>

#include <set>

#include "comms/voice/recording_indicator.h"
#include "comms/voice/signal_waveform_display.h"
#include "comms/voice/voice_command_interpreter.h"
#include "comms/voice/voice_recording_controller.h"
#include "foundation/config_entity.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/servers/servers.h"
#include "platform/ui/image.h"
#include "tests/comms/radio_rig.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;

struct IndicatorRig {
    engine::Engine engine;
    std::shared_ptr<ConfigEntity> voiceMode = testing::BoolEntry(false);
    GameObject& shown = GameObject::Create("Shown");
    GameObject& on = GameObject::Create("On");
    GameObject& off = GameObject::Create("Off");
    engine::ui::Image& lamp = GameObject::Create("Lamp").AddComponent<engine::ui::Image>();
    RecordingIndicator& indicator = GameObject::Create("Indicator").AddComponent<RecordingIndicator>();

    IndicatorRig() {
        indicator.shownWhileOn = &shown;
        indicator.setting = voiceMode;
        indicator.graphic = &lamp;
        indicator.onIcon = &on;
        indicator.offIcon = &off;
        indicator.idleColour = Color::gray();
        indicator.blinkColour = Color::red();
    }
};

TEST(RecordingIndicatorTest, TheObjectAndIconsFollowTheSetting) {
    IndicatorRig rig;
    rig.engine.Step();
    EXPECT_FALSE(rig.shown.activeSelf());
    EXPECT_FALSE(rig.on.activeSelf());
    EXPECT_TRUE(rig.off.activeSelf());
    rig.voiceMode->SetBool(true);
    rig.engine.Step();
    EXPECT_TRUE(rig.shown.activeSelf());
    EXPECT_TRUE(rig.on.activeSelf());
    EXPECT_FALSE(rig.off.activeSelf());
}

TEST(RecordingIndicatorTest, ItBlinksWhileRecordingAndWritesTheIdleColourOnce) {
    IndicatorRig rig;
    rig.engine.Step();
    EXPECT_EQ(rig.lamp.color, Color::gray());
    VoiceRecordingController::IsRecording = true;
    std::set<float> reds;
    for (int frame = 0; frame < 60; ++frame) {
        rig.engine.Step();
        reds.insert(rig.lamp.color.r);
        EXPECT_FALSE(rig.indicator.idleColourSet);
    }
    // A second at 60 frames runs from grey to red and back.
    EXPECT_LT(*reds.begin(), 0.55f);
    EXPECT_GT(*reds.rbegin(), 0.95f);
    VoiceRecordingController::IsRecording = false;
    rig.engine.Step();
    EXPECT_EQ(rig.lamp.color, Color::gray());
    // Written once: another component's colour is left alone afterwards.
    rig.lamp.color = Color::blue();
    rig.engine.Step(3);
    EXPECT_EQ(rig.lamp.color, Color::blue());
}

struct WaveRig {
    engine::Engine engine;
    GameObject& object = GameObject::Create("Wave");
    engine::ui::Image& image = object.AddComponent<engine::ui::Image>();
    SignalWaveformDisplay& wave = object.AddComponent<SignalWaveformDisplay>();

    // The rows holding the wave colour, for each column that has one.
    std::set<int> WaveRows() const {
        std::set<int> rows;
        const auto green = static_cast<engine::Color32>(Color::green());
        for (int y = 0; y < wave.texture->height(); ++y) {
            for (int x = 0; x < wave.texture->width(); ++x) {
                if (wave.texture->GetPixel32(x, y) == green) rows.insert(y);
            }
        }
        return rows;
    }
};

TEST(SignalWaveformDisplayTest, SilenceIsAFlatLineAcrossTheMiddle) {
    WaveRig rig;
    rig.engine.Step();  // the loop's first redraw, shown on the image
    ASSERT_TRUE(rig.image.sprite);
    EXPECT_EQ(rig.image.sprite->texture(), rig.wave.texture);
    EXPECT_EQ(rig.wave.texture->width(), 500);
    EXPECT_EQ(rig.WaveRows(), (std::set<int>{50}));
    // Every column is drawn.
    const auto green = static_cast<engine::Color32>(Color::green());
    for (int x = 0; x < 500; ++x) EXPECT_EQ(rig.wave.texture->GetPixel32(x, 50), green) << x;
}

TEST(SignalWaveformDisplayTest, FullScaleStaysInsideTheTexture) {
    WaveRig rig;
    auto& voice = GameObject::Create("Voice").AddComponent<VoiceCommandInterpreter>();
    voice.SetVoiceLevel(25.0f);  // clamped to amplitude 1
    VoiceRecordingController::IsRecording = true;
    rig.wave.Redraw();
    EXPECT_EQ(rig.wave.amplitude, 1.0f);
    EXPECT_GT(rig.WaveRows().size(), 5u);
    // The extremes: +1 reaches row height, one past the top, and is left out; -1 is row 0.
    rig.wave.texture->SetPixels32(rig.wave.clearPixels);
    rig.wave.samples.assign(2048, 0.0f);
    rig.wave.samples[0] = 1.0f;
    rig.wave.samples[2047] = -1.0f;
    rig.wave.PlotSamples();
    const auto green = static_cast<engine::Color32>(Color::green());
    EXPECT_NE(rig.wave.texture->GetPixel32(0, 0), green);
    EXPECT_EQ(rig.wave.texture->GetPixel32(499, 0), green);
    EXPECT_EQ(rig.WaveRows(), (std::set<int>{0, 50}));
}

// The picture is redrawn only when a redraw can be seen and would change it: while the voice
// moves it and the frame is drawn with the image showing.
TEST(SignalWaveformDisplayTest, ItRedrawsOnlyWhatIsSeenToChange) {
    WaveRig rig;
    auto& voice = GameObject::Create("Voice").AddComponent<VoiceCommandInterpreter>();
    VoiceRecordingController::IsRecording = true;
    engine::Servers& servers = engine::Servers::Current();
    rig.engine.Step();  // the first picture is drawn whatever is shown
    ASSERT_TRUE(rig.wave.texture);
    const auto redrawsOver = [&](int frames, bool drawn) {
        const std::uint64_t before = rig.wave.texture->version();
        for (int i = 0; i < frames; ++i) {
            if (drawn) servers.RequestFrame();
            rig.engine.Step();
        }
        return rig.wave.texture->version() - before;
    };
    const struct {
        const char* what;
        float level;
        bool shown, drawn;
        bool redraws;
    } cases[] = {
        {"silence, drawn", 0.0f, true, true, false},
        {"a voice, no frame drawn", 10.0f, true, false, false},
        {"a voice, the image hidden", 10.0f, false, true, false},
        {"a voice, drawn", 10.0f, true, true, true},
        {"silence again: the flat line once", 0.0f, true, true, true},
        {"silence after silence", 0.0f, true, true, false},
    };
    for (const auto& c : cases) {
        voice.SetVoiceLevel(c.level);
        rig.image.SetEnabled(c.shown);
        const std::uint64_t redraws = redrawsOver(c.redraws && c.level == 0.0f ? 4 : 30, c.drawn);
        if (c.redraws)
            EXPECT_GT(redraws, 0u) << c.what;
        else
            EXPECT_EQ(redraws, 0u) << c.what;
    }
    EXPECT_EQ(rig.WaveRows(), (std::set<int>{50})) << "silence leaves the flat line";
}

}  // namespace
}  // namespace game
