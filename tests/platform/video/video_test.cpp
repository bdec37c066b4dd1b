// The video server and player: the container probe both drivers share, exact headless timing
// on the game's clock, clips that cannot be opened, and the FFmpeg driver's pictures and sound.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/drivers/ffmpeg/ffmpeg_probe.h"
#include "platform/drivers/ffmpeg/ffmpeg_video_server.h"
#include "platform/drivers/headless/headless_driver.h"
#include "platform/io/texture2d.h"
#include "platform/servers/servers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/video_player.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// The folder comes from a build definition, so the clips are found from any working directory. It
// must stay above the clip paths, which are built from it in the order of definition.
const std::string kClips = std::string(CALLSIGN_SOURCE_DIR) + "/tests/data/video/";
// 4 s of a 160 x 90 test picture at 25 frames a second with a tone (VP8, Vorbis).
const std::string kPattern = kClips + "pattern.webm";
// 2 s at 30 frames a second, no sound (VP9).
const std::string kSilent = kClips + "silent.webm";
// 1 s of sound only (Opus).
const std::string kSoundOnly = kClips + "sound_only.webm";

TEST(VideoProbe, ReadsTheContainerOfEachClip) {
    struct Case {
        std::string file;
        double duration;
        double rate;
        std::int64_t frames;
        bool audio;
    } cases[] = {
        {kPattern, 4.0, 25.0, 100, true},
        {kSilent, 2.0, 30.0, 60, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Result<VideoInfo> info = ffmpeg::ProbeClip(c.file);
        ASSERT_TRUE(info) << info.error();
        // The length has some slack because the container's duration may differ a little from
        // frames divided by rate. Rate and frame count must match exactly.
        EXPECT_NEAR(info->duration, c.duration, 0.02);
        EXPECT_DOUBLE_EQ(info->frameRate, c.rate);
        EXPECT_EQ(info->frameCount, c.frames);
        EXPECT_EQ(info->width, 160);
        EXPECT_EQ(info->height, 90);
        EXPECT_EQ(info->hasAudio, c.audio);
    }
}

TEST(VideoProbe, RefusesFilesThatAreNoVideoNamingThem) {
    testing_support::TempDir dir;
    const std::string text = dir.Write("notes.webm", "this is no video at all\n");
    const std::string missing = dir.str() + "/missing.webm";
    // Three ways to fail: no file, a file that is no container, and a proper container that holds
    // only sound. Each error must name its file so that a log line is enough to find it.
    for (const std::string& file : {missing, text, kSoundOnly}) {
        SCOPED_TRACE(file);
        const Result<VideoInfo> info = ffmpeg::ProbeClip(file);
        ASSERT_FALSE(info);
        EXPECT_NE(info.error().find(file), std::string::npos) << info.error();
    }
    EXPECT_NE(ffmpeg::ProbeClip(kSoundOnly).error().find("no video stream"), std::string::npos);
}

// Plays clips with the engine's default video server, which keeps time but decodes no pictures.
// The counter holds how often loopPointReached fired, added up over the players a test makes.
class HeadlessVideo : public ::testing::Test {
protected:
    VideoPlayer& MakePlayer(const std::string& file) {
        auto& p = GameObject::Create("Player").AddComponent<VideoPlayer>();
        p.clip = VideoClip::FromFile(file);
        p.loopPointReached.AddListener([this] { ++ends; });
        return p;
    }
    Engine engine;
    int ends = 0;
};

TEST_F(HeadlessVideo, PlaysInExactGameTimeAndEndsOnceAtItsLength) {
    VideoPlayer& p = MakePlayer(kPattern);
    // Before the first Play there is no current frame, which is -1 and not 0.
    EXPECT_EQ(p.frame(), -1);
    p.Play();
    EXPECT_TRUE(p.isPlaying());
    EXPECT_EQ(p.frameCount(), 100);
    EXPECT_FALSE(p.texture());  // headless: no picture
    // One second at 25 frames a second is frame 25.
    engine.Step(60);
    EXPECT_NEAR(p.time(), 1.0, 1e-5);
    EXPECT_EQ(p.frame(), 25);
    // The container's length (the sound may run a few milliseconds past the last picture).
    const int frames = static_cast<int>(std::ceil(p.length() * 60.0));
    ASSERT_NEAR(frames, 240, 1);
    // With the 60 frames already stepped this makes one less than the whole length, so the next
    // step is the one that ends the clip.
    engine.Step(frames - 61);  // just short of the end
    EXPECT_TRUE(p.isPlaying());
    EXPECT_EQ(p.frame(), 99);
    EXPECT_EQ(ends, 0);
    engine.Step();
    EXPECT_FALSE(p.isPlaying());
    // At the end the frame is one past the last index, 100 here, so code that waits for frame() to
    // reach frameCount() gets its answer.
    EXPECT_EQ(p.frame(), p.frameCount());
    EXPECT_DOUBLE_EQ(p.time(), p.length());
    // Half a second more shows that the end is reported once and not on every frame after it.
    engine.Step(30);
    EXPECT_EQ(ends, 1);
}

TEST_F(HeadlessVideo, FollowsTheGamesTimeScale) {
    VideoPlayer& p = MakePlayer(kPattern);
    p.Play();
    // A time scale of 0 holds the clip at its place but does not pause the player: it still counts
    // as playing and goes on when time does.
    Time::SetTimeScale(0.0f);
    engine.Step(30);
    EXPECT_EQ(p.time(), 0.0);
    EXPECT_TRUE(p.isPlaying());
    Time::SetTimeScale(0.5f);
    engine.Step(60);
    EXPECT_NEAR(p.time(), 0.5, 1e-5);
}

TEST_F(HeadlessVideo, PauseSeekAndLoop) {
    VideoPlayer& p = MakePlayer(kSilent);
    p.isLooping = true;
    // The capture has to exist before Play, which is when the line about the missing sound is
    // logged.
    LogCapture log;
    p.Play();
    EXPECT_EQ(log.Count(LogLevel::Info, {kSilent, "no sound"}), 1);
    engine.Step(30);
    p.Pause();
    engine.Step(30);
    EXPECT_NEAR(p.time(), 0.5, 1e-5);
    EXPECT_FALSE(p.isPlaying());
    p.Play();  // goes on from the pause
    EXPECT_NEAR(p.time(), 0.5, 1e-5);
    p.SetTime(1.9);
    // 1.9 s at 30 frames a second is frame 57, and the frame follows the seek at once, without a
    // step.
    EXPECT_EQ(p.frame(), 57);
    // Twelve frames are 0.2 s, so the clock reaches 2.1 s in a clip of 2 s. The loop keeps what
    // runs over and goes on at 0.1 s.
    engine.Step(12);  // past the end: back to the start, still playing
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_NEAR(p.time(), 0.1, 1e-4);
    // Unlike Pause, Stop goes back to the start.
    p.Stop();
    EXPECT_EQ(p.time(), 0.0);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(HeadlessVideo, AClipThatCannotBeOpenedLogsOnceAndEndsWithTheNextFrame) {
    testing_support::TempDir dir;
    // The unnamed stream is closed at the end of this statement, so the copy is complete on disk
    // before it is cut.
    std::ofstream(dir.path() / "cut.webm", std::ios::binary) << std::ifstream(kPattern, std::ios::binary).rdbuf();
    std::filesystem::resize_file(dir.path() / "cut.webm", 200);  // inside the header
    const std::string missing = dir.str() + "/missing.webm";
    for (const std::string& file : {missing, dir.str() + "/cut.webm", kSoundOnly}) {
        SCOPED_TRACE(file);
        ends = 0;
        LogCapture log;
        VideoPlayer& p = MakePlayer(file);
        p.Play();
        EXPECT_FALSE(p.isPlaying());
        EXPECT_FALSE(p.isPrepared());
        EXPECT_EQ(p.frameCount(), 0);
        // Both tests for the end hold for a clip that did not open: it is not playing, and its
        // frame is not below the count of 0. A loop that waits on either does not hang.
        EXPECT_GE(p.frame(), p.frameCount());
        // The end is not reported from inside Play but with the next step, as the following check
        // shows.
        EXPECT_EQ(ends, 0);
        engine.Step();
        EXPECT_EQ(ends, 1);
        p.Play();  // known to be broken: no second line
        engine.Step(5);
        // Every Play of a broken clip still reports its end, so a game that waits for the event
        // goes on. Only the warning is held back the second time.
        EXPECT_EQ(ends, 2);
        EXPECT_EQ(log.Count(LogLevel::Warning, {file}), 1);
        DestroyImmediate(p.gameObject());
    }
}

TEST_F(HeadlessVideo, ARawImageDrawsThePlayersPictureOrItsColour) {
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<ui::Canvas>();
    GameObject& go = GameObject::Create("Picture");
    go.transform().SetParent(&canvas.transform());
    go.AddComponent<ui::RectTransform>();
    auto& raw = go.AddComponent<ui::RawImage>();
    Servers& s = Servers::Current();
    // Without a texture the image is drawn as one plain rectangle.
    s.Draw();
    EXPECT_EQ(s.canvas().lastFrame().rects, 1);
    EXPECT_EQ(s.canvas().lastFrame().textures, 0);
    raw.texture = std::make_shared<Texture2D>(4, 4);
    s.Draw();
    EXPECT_EQ(s.canvas().lastFrame().textures, 1);
}

// Sum of absolute channel differences between two pictures of the same size.
long Difference(const Texture2D& a, const Texture2D& b) {
    long d = 0;
    for (std::size_t i = 0; i < a.GetPixels32().size(); ++i) {
        // Only red and green are added up, so a change in blue or alpha alone counts as no
        // difference.
        d += std::abs(a.GetPixels32()[i].r - b.GetPixels32()[i].r) + std::abs(a.GetPixels32()[i].g - b.GetPixels32()[i].g);
    }
    return d;
}

TEST(FfmpegVideo, DecodesPicturesAtTheirTimesAndTheSoundForTheMixer) {
    ffmpeg::FfmpegVideoServer server(true);
    std::string error;
    std::unique_ptr<VideoStream> s = server.Open(kPattern, error);
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->decodesPictures());
    Texture2D first, again, later;
    // Present returns true only when it has put a new picture into the texture.
    ASSERT_TRUE(s->Present(0.0, first));
    EXPECT_EQ(first.width(), 160);
    EXPECT_EQ(first.height(), 90);
    // At 25 frames a second a picture lasts 0.04 s, so 0.01 s still falls within the first one.
    EXPECT_FALSE(s->Present(0.01, again));  // still the same picture: nothing new
    ASSERT_TRUE(s->Present(2.0, later));
    EXPECT_GT(later.version(), 0u) << "marked changed, so that a window uploads it again";
    EXPECT_GT(Difference(first, later), 1000);
    // The clip has a white band along its top and a black bar at the bottom left: row 0 of the
    // texture is the picture's bottom.
    EXPECT_GT(first.GetPixel32(5, 89).r, 200);
    EXPECT_LT(first.GetPixel32(5, 0).r, 50);
    // Going back needs a seek. The picture at 0 must then match the first one exactly, so nothing
    // of the later picture may be left over.
    s->Seek(0.0);
    ASSERT_TRUE(s->Present(0.0, again));
    EXPECT_EQ(Difference(first, again), 0);

    const std::shared_ptr<audio::AudioClip> sound = s->Sound(48000);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels, 2);
    EXPECT_EQ(sound->frequency, 48000);
    EXPECT_NEAR(sound->length(), 4.0, 0.05);
    double energy = 0;
    // The mean of the squared samples measures loudness whatever the sign of the samples, and it
    // would be 0 for silence.
    for (float v : sound->samples) energy += v * v;
    EXPECT_GT(energy / static_cast<double>(sound->samples.size()), 0.002);  // a tone, not silence

    std::unique_ptr<VideoStream> silent = server.Open(kSilent, error);
    ASSERT_TRUE(silent) << error;
    // A clip without a sound track opens as usual and gives a null sound, which callers have to
    // check for.
    EXPECT_FALSE(silent->Sound(48000));
    EXPECT_FALSE(server.Open(kSoundOnly, error));
    EXPECT_NE(error.find(kSoundOnly), std::string::npos);
}

TEST(FfmpegVideo, APlayerShowsTheClipAndPlaysItsSoundThroughAnAudioSource) {
    Engine engine;
    // The server is swapped before the player opens its clip, because the default one gives no
    // pictures.
    Servers::Current().SetVideo(std::make_unique<ffmpeg::FfmpegVideoServer>(true));
    GameObject& go = GameObject::Create("Player");
    auto& p = go.AddComponent<VideoPlayer>();
    p.clip = VideoClip::FromFile(kPattern);
    p.audioOutputGroup = "Video";
    p.Play();
    ASSERT_TRUE(p.texture());
    // This is a copy of the picture and not of the pointer, so the player's later pictures cannot
    // change it.
    const Texture2D start = *p.texture();
    // The test adds no audio source itself: Play puts one on the player's own object and sends it
    // to the group named above.
    auto* source = go.GetComponent<audio::AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->outputAudioMixerGroup, "Video");
    engine.Step(90);
    EXPECT_GT(Difference(start, *p.texture()), 1000);
    // After 1.5 s the sound and the picture may be at most 0.05 s apart.
    EXPECT_NEAR(source->time(), p.time(), 0.05);
    // Stopping the game's time must pause the sound too, or it would run ahead of the picture. It
    // is paused and not stopped, so it goes on from the same place.
    Time::SetTimeScale(0.0f);
    engine.Step(2);
    EXPECT_TRUE(source->isPaused());
    Time::SetTimeScale(1.0f);
    engine.Step(2);
    EXPECT_FALSE(source->isPaused());
}

TEST(FfmpegVideo, AClipCutAfterItsHeaderLogsOnceAndEnds) {
    Engine engine;
    Servers::Current().SetVideo(std::make_unique<ffmpeg::FfmpegVideoServer>(true));
    testing_support::TempDir dir;
    const std::string cut = dir.str() + "/cut.webm";
    std::ofstream(cut, std::ios::binary) << std::ifstream(kPattern, std::ios::binary).rdbuf();
    // Cut inside the first picture: the header, its duration and its tracks stay, and the
    // container opens, but no picture decodes.
    std::filesystem::resize_file(cut, 6000);
    // The probe reads only what the header says and still succeeds, so the failure has to come out
    // later, while the clip plays.
    const Result<VideoInfo> info = ffmpeg::ProbeClip(cut);
    ASSERT_TRUE(info) << info.error();
    LogCapture log;
    auto& p = GameObject::Create("Player").AddComponent<VideoPlayer>();
    p.clip = VideoClip::FromFile(cut);
    int ends = 0;
    p.loopPointReached.AddListener([&] { ++ends; });
    p.Play();
    engine.Step(2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(p.isPlaying());
    // Playing it again ends again, but the warning for this file stays at one.
    p.Play();
    engine.Step(2);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(log.Count(LogLevel::Warning, {cut}), 1);
}

}  // namespace
}  // namespace engine
