// The briefing video for real: the panel of the game's prefab in a window on a private X
// server, decoded by FFmpeg, its sound through SDL's disk audio into a file.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/register_game_types.h"
#include "frontend/briefing_video_panel.h"
#include "platform/core/asset.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_loader.h"
#include "platform/drivers/sdl/sdl_driver.h"
#include "platform/io/application.h"
#include "platform/io/texture2d.h"
#include "platform/servers/input_server.h"
#include "platform/servers/servers.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xvfb.h"

namespace game {
namespace {

// The game's own data folder, so the prefab, the captions and the demo clip are those the game
// uses.
const std::string kData = std::string(CALLSIGN_SOURCE_DIR) + "/data";

// The share of pixels of the picture's upper part that differ between two screenshots.
double Changed(const engine::Texture2D& a, const engine::Texture2D& b) {
    // Rows count from the bottom, so starting at 200 leaves out the caption box, whose text
    // changes by itself. Every fourth pixel each way is enough for a share from 0 to 1. Both
    // pictures must have the same size and be taller than 200 rows, or nothing would be counted
    // and the division would be 0 / 0.
    int changed = 0, all = 0;
    for (int y = 200; y < a.height(); y += 4) {
        for (int x = 0; x < a.width(); x += 4) {
            const engine::Color32 p = a.GetPixel32(x, y), q = b.GetPixel32(x, y);
            // The comparison adds 1 or 0. Channel differences of 10, 10 and 10 sum to 30 and do
            // not count; 11, 10 and 10 do.
            changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30;
            ++all;
        }
    }
    return static_cast<double>(changed) / all;
}

std::string ShownCaption() {
    std::string out;
    for (const auto& row : BriefingVideoPanel::instance->captions->rows)
        if (row && row->gameObject().activeSelf()) out += row->textElement->text;
    return out;
}

TEST(BriefingWindow, PlaysInTheWindowWithCaptionsAndSoundAndAKeySkipsIt) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler leaks;  // the X and sound libraries keep a few blocks to the end
#endif
    // The private display has to run before the window is opened on it, and it outlives the engine
    // in the inner block.
    testing_support::Xvfb x;
    ASSERT_TRUE(x.ok()) << x.error();
    testing_support::TempDir dir;
    const std::string sound = dir.str() + "/sound.raw";
    // Both variables must be in place before OpenWindow, since SDL reads them when it opens the
    // sound device.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", sound.c_str(), 1);
    {
        // The inner block destroys the engine, and with it the window and sound servers, before
        // the sound file is read below.
        engine::Engine engine;
        engine.SetDataPath(kData);
        engine::Application::SetDataPath(kData);
        RegisterGameTypes();
        std::string error;
        engine::sdl::WindowConfig config;
        config.exactVideoFrames = true;
        std::unique_ptr<engine::Servers> servers = engine::sdl::OpenWindow(config, error);
        ASSERT_TRUE(servers) << error;
        // Taken before the pointer is moved away. The move hands over ownership but leaves the
        // Servers object where it is, so the reference still holds for the drain at the end.
        engine::AudioServer& device = servers->audio();
        engine.SetServers(std::move(servers));
        engine.RegisterSceneBuilder("briefing", [](engine::Scene&) {
            engine::InstantiatePrefab("hud/briefing_video", nullptr);
        });
        engine::SceneManager::LoadScene("briefing");
        engine.Step();
        ASSERT_TRUE(BriefingVideoPanel::instance);
        BriefingVideo video;
        video.clip = "video/briefing_demo.webm";
        video.captions = engine::Assets().Load<TextObject>("texts/briefing_demo_captions");
        ASSERT_TRUE(BriefingVideoPanel::Play(video, nullptr, VideoMode::Closing));
        engine::VideoPlayer& player = *BriefingVideoPanel::instance->videoPlayer;
        ASSERT_TRUE(player.isPrepared());

        // Also stops when the clip ends, so a clip shorter than the wanted time cannot keep the
        // loop running.
        const auto until = [&](double seconds) {
            while (player.isPlaying() && player.time() < seconds) engine.Step();
        };
        until(2.0);
        EXPECT_EQ(ShownCaption(), "Command post, this is brigade.");
        const engine::Texture2D at2 = engine::Servers::Current().display().Screenshot();
        // Jumps ahead instead of playing eight more seconds; the two frames let caption and
        // picture catch up before they are checked.
        player.SetTime(10.0);
        engine.Step(2);
        EXPECT_EQ(ShownCaption(), "Your units stand ready at the start area.");
        const engine::Texture2D at10 = engine::Servers::Current().display().Screenshot();
        EXPECT_GT(Changed(at2, at10), 0.01) << "the frames at 2 s and 10 s differ";
        EXPECT_LT(Changed(at2, at10), 0.9) << "both show the map";
        // The caption box at the bottom: its text is light on the dark box.
        int light = 0;
        for (int y = 30; y < 100; ++y)
            for (int x = 200; x < 1080; ++x) light += at10.GetPixel32(x, y).r > 200 && at10.GetPixel32(x, y).b > 150;
        EXPECT_GT(light, 200);

        engine::InputEvent key;
        key.kind = engine::InputEventKind::KeyDown;
        key.key = engine::KeyCode::Return;
        engine::Servers::Current().input().Push(key);
        engine.Step(2);
        EXPECT_FALSE(BriefingVideoPanel::IsPlaying());
        EXPECT_FALSE(BriefingVideoPanel::instance->gameObject().activeSelf());
        // Done while the device still exists, so that the end of the sound is in the file too.
        engine::sdl::DrainAudio(device, 5.0f);
    }
    // The environment belongs to the whole process, so tests that run later must not inherit the
    // disk output.
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(sound, std::ios::binary);
    double energy = 0;
    long count = 0;
    float sample = 0;
    // The file is read as raw floats without a header; an incomplete sample at the end stops the
    // loop uncounted.
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        energy += static_cast<double>(sample) * sample;
        ++count;
    }
    ASSERT_GT(count, 48000) << "at least half a second of stereo sound";
    // Mean of the squared samples: 1e-5 corresponds to an effective level of about 0.003 of full
    // scale. The count was asserted above, so this never divides by zero.
    EXPECT_GT(energy / static_cast<double>(count), 1e-5) << "the spoken line, not silence";
}

}  // namespace
}  // namespace game
