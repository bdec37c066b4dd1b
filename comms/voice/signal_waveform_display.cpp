/*
 * Turns the voice level into a scrolling noise trace, drawn pixel by pixel into a texture and
 * shown through a sprite. The refresh coroutine drives everything: it decides on each pass whether
 * to redraw, and a redraw runs clear, level, samples, plot and upload in that order. The amplitude
 * kept from the last redraw both scales the plot and tells the loop whether the picture on show is
 * already flat.
 */
#include "comms/voice/signal_waveform_display.h"

#include <algorithm>

#include "comms/voice/voice_command_interpreter.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/io/sprite.h"
#include "platform/servers/servers.h"
#include "platform/ui/image.h"

namespace game {

void SignalWaveformDisplay::MakeTexture() {
    if (texture) return;
    texture = std::make_shared<engine::Texture2D>(width, height);
    texture->name = "Voice waveform";
    // Sized from the texture itself so that the array matches it pixel for pixel. Later changes to
    // the size or background fields have no effect, since the texture is made once.
    clearPixels.assign(static_cast<std::size_t>(texture->width()) * static_cast<std::size_t>(texture->height()),
                       static_cast<engine::Color32>(backgroundColour));
}

void SignalWaveformDisplay::Redraw() {
    MakeTexture();
    texture->SetPixels32(clearPixels);
    // A level of 4 gives 0.4; 10 or more gives the full height.
    amplitude = engine::Mathf::Clamp(VoiceCommandInterpreter::GetVoiceLevel() * 0.1f, 0.0f, 1.0f);
    FillSamples();
    PlotSamples();
    texture->Apply();
}

void SignalWaveformDisplay::FillSamples() {
    // A negative count becomes 0, which leaves no samples and makes PlotSamples return before it
    // divides by the count.
    const std::size_t count = static_cast<std::size_t>(std::max(sampleCount, 0));
    if (samples.size() != count) samples.resize(count);
    const float t = engine::Time::time() * 5.0f;
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = engine::Mathf::PerlinNoise(static_cast<float>(i) * 0.03f, t) * 2.0f - 1.0f;
    }
}

void SignalWaveformDisplay::PlotSamples() {
    if (!texture || samples.empty()) return;
    const int w = texture->width();
    const int h = texture->height();
    const auto colour = static_cast<engine::Color32>(waveColour);
    const long long count = static_cast<long long>(samples.size());
    for (long long i = 0; i < count; ++i) {
        // Multiplied before dividing, in 64 bits, to keep precision without overflow. With 2048
        // samples on 500 columns about four share a column, and the last lands on 499.
        const int x = static_cast<int>(static_cast<long long>(w) * i / count);
        // At height 100, amplitude 0 puts every sample on row 50; amplitude 0.4 keeps them between
        // rows 30 and 70.
        const float row = (samples[static_cast<std::size_t>(i)] * amplitude + 1.0f) * static_cast<float>(h) * 0.5f;
        const int y = engine::Mathf::ToInt(row);
        // A written pixel outside the texture would wrap onto the opposite edge.
        if (y < 0 || y >= h) continue;
        texture->SetPixel(x, y, colour);
    }
}

engine::Coroutine SignalWaveformDisplay::RefreshLoop() {
    auto* image = GetComponent<engine::ui::Image>();
    if (!image) engine::Debug::LogError("SignalWaveformDisplay: its object has no UI image to show the waveform on");
    MakeTexture();
    const engine::Ref<engine::ui::Image> shown(image);
    bool drawn = false;
    for (;;) {
        // The picture is redrawn only when someone can see it change: silence after silence is
        // the same flat line, and a hidden image or a frame that is never drawn shows nothing.
        const bool seen = shown && shown->isActiveAndEnabled() && engine::Servers::Current().drawsThisFrame();
        // Both tests are needed: when the voice stops, the amplitude is still that of the last
        // picture, so one more redraw flattens the line before the skipping begins.
        const bool still = amplitude == 0.0f && VoiceCommandInterpreter::GetVoiceLevel() * 0.1f <= 0.0f;
        if (!drawn || (seen && !still)) {
            drawn = true;
            Redraw();
            if (shown) {
                shown->sprite = engine::Sprite::Create(
                    texture, {0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
                    {0.5f, 0.5f}, 100.0f);
            }
        }
        co_await engine::WaitForSeconds{0.05f};
    }
}

}  // namespace game
