// SignalWaveformDisplay: a moving noise waveform on its object's UI image whose height follows
// the voice level -- a flat line across the middle while the player is silent or not recording.
// It draws a run-time texture when it starts, then up to 20 times a second (game time) until it
// is disabled, skipping the redraws nobody would see (the image hidden, the frame not drawn) and
// those that would not change the picture (silence after silence).
//
//     {"type": "SignalWaveformDisplay", "width": 500, "height": 100, "waveColour": [0, 1, 0, 1]}
#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/vector.h"
#include "platform/io/texture2d.h"

namespace game {

class SignalWaveformDisplay : public engine::Behaviour {
public:
    int width = 500;
    int height = 100;
    engine::Color backgroundColour = engine::Color::black();
    engine::Color waveColour = engine::Color::green();
    int sampleCount = 2048;
    // The whole texture in the background colour, made with the texture.
    std::vector<engine::Color32> clearPixels;
    std::shared_ptr<engine::Texture2D> texture;
    // The voice level x 0.1, within 0 to 1.
    float amplitude = 0.0f;
    // One value per sample, -1 to 1.
    std::vector<float> samples = std::vector<float>(2048);

    template <class V>
    void Fields(V& v) {
        v("width", width);
        v("height", height);
        v("backgroundColour", backgroundColour);
        v("waveColour", waveColour);
        v("sampleCount", sampleCount);
    }

    // The texture (width x height, RGBA8) and its clear pixels, once.
    void MakeTexture();
    // One picture: the texture cleared, the amplitude from the interpreter's voice level, new
    // samples, the samples plotted, the texture applied. Makes the texture first when needed.
    void Redraw();
    // samples[i] = PerlinNoise(i x 0.03, time x 5) x 2 - 1, for sampleCount samples.
    void FillSamples();
    // Sample i at column width x i / sampleCount, row (sample x amplitude + 1) x height / 2; a
    // row outside the texture (a full-scale sample reaches row height) is left out.
    void PlotSamples();

protected:
    void Start() override { StartCoroutine(RefreshLoop()); }
    void OnDisable() override { StopAllCoroutines(); }

private:
    engine::Coroutine RefreshLoop();
};

}  // namespace game
