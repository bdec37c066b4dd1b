// Servers: the presentation of one engine -- its display, canvas, input, audio and speech
// servers, the frame input state and the UI event system's state -- and the frame pass that
// drives them.
// Components and game code talk to the servers through this object and never know the driver
// behind them: the headless driver (the default, see platform/drivers/headless/) or a real one
// (platform/drivers/sdl/) that the application installs before it loads a scene.
//
//     engine::Engine engine;
//     engine.SetServers(engine::drivers::sdl::Open(config, error));   // or keep the headless ones
//     engine::Servers::Current().display().Screenshot();
//
// Each frame, before Start and Update, the input server is polled into the frame input state
// and the UI event system raycasts the pointer, then the gesture kit runs, then the speech
// server's messages of the last frame go to the scene's listener object and the speech server
// reads its audio; after LateUpdate the video server moves the playing videos on by the scaled
// frame time, the audio server mixes and advances the sources, and -- when the display is a window, or a frame was asked for -- the
// cameras' sprites and the UI canvases are drawn and presented.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/servers/audio_server.h"
#include "platform/servers/canvas_server.h"
#include "platform/servers/display_server.h"
#include "platform/servers/input.h"
#include "platform/servers/input_script.h"
#include "platform/servers/input_server.h"
#include "platform/servers/speech_server.h"
#include "platform/servers/video_server.h"

namespace engine {

class Engine;
class Camera;
class GameObject;
class Behaviour;

namespace ui {
struct EventSystemState;
}

// One UI graphic as laid out for a frame: its object, its rectangle in drawable pixels (origin
// top left) and whether the pointer's raycast can hit it.
struct UiGraphic {
    GameObject* object = nullptr;
    // The Image or Text component.
    Behaviour* graphic = nullptr;
    ScreenRect rect;
    bool raycastTarget = true;
    // The canvas's scale factor (canvas units to pixels).
    float scale = 1.0f;
};

// One label of the immediate-mode GUI pass: drawn over everything else in the frame.
struct GuiLabel {
    std::string text;
    ScreenRect box;  // drawable pixels, origin top left
    Color color{1, 1, 1, 1};
    int fontSize = 12;
    TextAnchor anchor = TextAnchor::UpperLeft;
};

class Servers {
public:
    Servers(std::unique_ptr<DisplayServer> display, std::unique_ptr<CanvasServer> canvas,
            std::unique_ptr<InputServer> input, std::unique_ptr<AudioServer> audio);
    ~Servers();
    Servers(const Servers&) = delete;
    Servers& operator=(const Servers&) = delete;

    // The current engine's servers (the headless ones unless others were installed).
    static Servers& Current();
    // The current engine's servers when they exist; null otherwise (teardown paths).
    static Servers* CurrentIfAny();

    DisplayServer& display() { return *display_; }
    CanvasServer& canvas() { return *canvas_; }
    InputServer& input() { return *input_; }
    AudioServer& audio() { return *audio_; }
    // The recogniser: the text driver unless another was installed.
    speech::SpeechServer& speech() { return *speech_; }
    // Installs a speech driver (null: the text driver again); messages still queued are dropped.
    void SetSpeech(std::unique_ptr<speech::SpeechServer> speech);
    // The video decoder: the headless one unless another was installed.
    VideoServer& video() { return *video_; }
    // Installs a video driver (null: the headless one again); clips already open keep theirs.
    void SetVideo(std::unique_ptr<VideoServer> video);
    InputState& inputState() { return inputState_; }
    ui::EventSystemState& eventSystem() { return *eventSystem_; }

    // Cameras register while enabled; the first of the lowest depth that draws a layer is the
    // main camera.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    Camera* mainCamera() const;
    std::vector<Camera*> cameras() const;

    // Asks for the next frame to be drawn even when the display is no window (a screenshot).
    void RequestFrame() { frameRequested_ = true; }
    // Whether this frame will be drawn (a window, or a frame asked for): components that only
    // draw skip their work when it is not.
    bool drawsThisFrame() const { return display_->windowed() || frameRequested_; }
    // Draws a frame now from the loaded scenes (the frame pass calls it after LateUpdate).
    void Draw();
    // The UI graphics of the loaded scenes' canvases laid out for the display's size, in draw
    // order.
    std::vector<UiGraphic> LayoutUi() const;

    // Queues a label for this frame's GUI pass (components call it every frame they show one).
    void AddGuiLabel(GuiLabel label) { guiLabels_.push_back(std::move(label)); }
    // The labels of the last frame that ended.
    const std::vector<GuiLabel>& lastGuiLabels() const { return lastGuiLabels_; }

    // Feeds the script's events from now on, their times counted from the next frame's start.
    void PlayInput(InputScript script);

    // Hooks this object into the engine's frame (the engine calls it when it takes the servers).
    void Attach(Engine& engine);

private:
    void BeginFrame();
    void EndFrame();
    void DeliverSpeech();

    std::unique_ptr<DisplayServer> display_;
    std::unique_ptr<CanvasServer> canvas_;
    std::unique_ptr<InputServer> input_;
    std::unique_ptr<AudioServer> audio_;
    std::unique_ptr<speech::SpeechServer> speech_;
    std::unique_ptr<VideoServer> video_;
    InputState inputState_;
    std::unique_ptr<ui::EventSystemState> eventSystem_;
    std::vector<Ref<Camera>> cameras_;
    Engine* engine_ = nullptr;
    std::vector<int> hooks_;
    bool frameRequested_ = false;
    bool speechUnheardWarned_ = false;
    std::uint64_t cursorShown_ = 0;
    std::optional<InputScript> script_;
    double scriptStart_ = 0.0;
    // The script's screenshots due this frame, written once it is drawn.
    std::vector<std::string> dueScreenshots_;
    std::vector<GuiLabel> guiLabels_;
    std::vector<GuiLabel> lastGuiLabels_;
};

}  // namespace engine
