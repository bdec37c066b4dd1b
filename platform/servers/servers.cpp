/*
 * Runs the two ends of an engine frame, where the game meets its input, sound and picture. Attach
 * hooks BeginFrame and EndFrame into the engine's EarlyUpdate and PostLateUpdate phases: the first
 * brings in input, UI events, gestures and speech, the second moves video and audio on, draws and
 * writes screenshots. Draw gathers the active objects of the loaded scenes afresh, paints them
 * camera by camera, then lays the UI, the focus frame and the GUI labels on top. World and UI
 * rectangles count y from the bottom, so each is flipped against the display's height before it
 * reaches the canvas. Frame requests, due screenshots and queued labels wait in members until
 * EndFrame uses them up.
 */
#include "platform/servers/servers.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/quality_settings.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/drivers/headless/headless_video_server.h"
#include "platform/drivers/headless/text_speech_server.h"
#include "platform/gesture/gesture.h"
#include "platform/io/file_system.h"
#include "platform/io/texture2d.h"
#include "platform/core/engine_static.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/speech/speech_recognizer_listener.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

// Every loaded scene's root objects, in scene order.
std::vector<GameObject*> Roots(Engine& engine) {
    std::vector<GameObject*> roots;
    for (const auto& scene : engine.scenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) roots.push_back(root);
    }
    return roots;
}

// Walks depth first and keeps the outermost enabled canvas of each branch. An inactive object ends
// its whole branch, but a disabled canvas does not: the search goes on below it, so an enabled
// canvas inside a disabled one is collected as a root of its own.
void CollectCanvases(GameObject& go, std::vector<ui::Canvas*>& out) {
    if (!go.activeInHierarchy()) return;
    if (auto* canvas = go.GetComponent<ui::Canvas>(); canvas && canvas->enabled()) {
        out.push_back(canvas);
        return;  // a canvas inside a canvas is laid out as part of it
    }
    for (const auto& child : go.children()) CollectCanvases(*child, out);
}

// The cell of the index-th active child of a grid layout: cells of cellSize from the top left,
// left to right in as many columns as fit inside the padding, then down.
ui::RectTransform::Rect GridCell(const ui::GridLayoutGroup& grid, ui::RectTransform::Rect area, int index) {
    const float stepX = grid.cellSize.x + grid.spacing.x;
    const float stepY = grid.cellSize.y + grid.spacing.y;
    const float inner = area.width - grid.paddingLeft - grid.paddingRight;
    // The last column needs no spacing after it, hence the added spacing.x: with inner 320, cells
    // of 100 and spacing 10, 330 / 110 gives 3 columns where 320 / 110 would give 2. A step of
    // zero or less cannot be divided by and falls back to one column, as does an area narrower
    // than a cell.
    const int columns = stepX > 0.0f ? std::max(1, static_cast<int>((inner + grid.spacing.x) / stepX)) : 1;
    const int column = index % columns;
    const int row = index / columns;
    // y grows upward here, so rows step down from the top edge, and taking off the cell's height
    // gives its bottom edge. In an area at y 0 of height 200, with cells 50 high and a step of 60,
    // row 1 lies at 200 - 60 - 50 = 90.
    return {area.x + grid.paddingLeft + static_cast<float>(column) * stepX,
            area.y + area.height - static_cast<float>(row) * stepY - grid.cellSize.y, grid.cellSize.x,
            grid.cellSize.y};
}

// Appends an object's own graphics before its children's, so the order of out is the draw order:
// children cover their parent, and later siblings cover earlier ones. A given cell overrides the
// object's own RectTransform, and an object with neither takes over its parent's rectangle whole.
void LayoutNode(GameObject& go, ui::RectTransform::Rect parent, float scale, float height,
                std::vector<UiGraphic>& out, const ui::RectTransform::Rect* cell = nullptr) {
    if (!go.activeInHierarchy()) return;
    const auto* rt = go.GetComponent<ui::RectTransform>();
    const ui::RectTransform::Rect r = cell ? *cell : rt ? rt->RectIn(parent) : parent;
    // From canvas units with y up to pixels with y down. With scale 2 on a display 1080 high, a
    // rectangle at y 10 of height 50 has its top at 1080 - 60 * 2 = 960 and is 100 pixels tall.
    const ScreenRect pixels{r.x * scale, height - (r.y + r.height) * scale, r.width * scale,
                            r.height * scale};
    if (auto* image = go.GetComponent<ui::Image>(); image && image->enabled())
        out.push_back({&go, image, pixels, image->raycastTarget, scale});
    if (auto* raw = go.GetComponent<ui::RawImage>(); raw && raw->enabled())
        out.push_back({&go, raw, pixels, raw->raycastTarget, scale});
    if (auto* text = go.GetComponent<ui::Text>(); text && text->enabled())
        out.push_back({&go, text, pixels, text->raycastTarget, scale});
    const auto* grid = go.GetComponent<ui::GridLayoutGroup>();
    int index = 0;
    for (const auto& child : go.children()) {
        // Only active children use up an index, so hiding one closes the gap in the grid instead
        // of leaving an empty cell.
        if (grid && child->activeInHierarchy()) {
            const ui::RectTransform::Rect placed = GridCell(*grid, r, index++);
            LayoutNode(*child, r, scale, height, out, &placed);
        } else {
            LayoutNode(*child, r, scale, height, out);
        }
    }
}

// What the cameras draw of the world, collected once a frame.
struct WorldDrawables {
    // Pointers borrowed from the scenes' objects. The struct is a local of Draw and is not kept
    // from one frame to the next, so nothing here has to notice a component being destroyed later.
    std::vector<SpriteRenderer*> sprites;
    std::vector<TextRenderer*> texts;
    std::vector<LineRenderer*> lines;
    std::vector<ParticleSystem*> particles;
    std::vector<Light*> lights;
};

// What a component type draws in the world: the kinds it is (a type derived from two of them
// counts as both), worked out once per type rather than by casts of every component each frame.
enum DrawnKind : unsigned {
    // Each kind is a bit of its own so that one type can carry several; 0 marks a component that
    // draws nothing.
    kSprite = 1,
    kText = 2,
    kLine = 4,
    kParticles = 8,
    kLight = 16,
};

// The key is the component's most derived type, so the first component of a type pays for five
// casts and the later ones for a single lookup. Types that draw nothing are remembered as 0, which
// matters as much, since they would otherwise be cast again every frame.
unsigned DrawnKindsOf(const Component& c) {
    static EngineStatic<std::unordered_map<const std::type_info*, unsigned>> kinds;
    std::unordered_map<const std::type_info*, unsigned>& known = kinds.value();
    const std::type_info* type = &typeid(c);
    if (const auto it = known.find(type); it != known.end()) return it->second;
    unsigned k = 0;
    if (dynamic_cast<const SpriteRenderer*>(&c)) k |= kSprite;
    if (dynamic_cast<const TextRenderer*>(&c)) k |= kText;
    if (dynamic_cast<const LineRenderer*>(&c)) k |= kLine;
    if (dynamic_cast<const ParticleSystem*>(&c)) k |= kParticles;
    if (dynamic_cast<const Light*>(&c)) k |= kLight;
    known.emplace(type, k);
    return k;
}

// Appends what an object and its active descendants draw, parent before children. That order
// decides what covers what among sprites of equal sortingOrder, because Draw sorts them stably;
// the other lists are drawn in this order as it stands.
void CollectSprites(GameObject& go, WorldDrawables& out) {
    if (!go.activeInHierarchy()) return;
    // Each list keeps the components' order; sprites and texts being destroyed are left out.
    for (const auto& owned : go.components()) {
        Component* c = owned.get();
        const unsigned kinds = DrawnKindsOf(*c);
        if (kinds == 0) continue;
        // The bit was set by a successful cast of this very type, so the cast below cannot fail
        // and its result is used without a null check. The same holds for the other kinds.
        if ((kinds & kSprite) && !c->destroyPending()) {
            auto* s = dynamic_cast<SpriteRenderer*>(c);
            if (s->enabled() && s->sprite) out.sprites.push_back(s);
        }
        if ((kinds & kText) && !c->destroyPending()) {
            auto* t = dynamic_cast<TextRenderer*>(c);
            if (t->enabled() && !t->text.empty()) out.texts.push_back(t);
        }
        if (kinds & kLine) {
            auto* l = dynamic_cast<LineRenderer*>(c);
            // A line needs two points to have a segment at all.
            if (l->enabled() && l->positionCount() >= 2) out.lines.push_back(l);
        } else if (kinds & kParticles) {
            auto* p = dynamic_cast<ParticleSystem*>(c);
            if (p->enabled() && p->particleCount() > 0) out.particles.push_back(p);
        } else if (kinds & kLight) {
            auto* light = dynamic_cast<Light*>(c);
            if (light->enabled()) out.lights.push_back(light);
        }
    }
    for (const auto& child : go.children()) CollectSprites(*child, out);
}

// The mask holds one bit for each layer from 0 to 31: layer 5 is drawn when the bit 1 << 5 = 32 is
// set, and a mask of 0 draws nothing. The range test has to come first, as shifting by a negative
// or too large count is undefined.
bool Culled(const Camera& camera, const Component& c) {
    const int layer = c.gameObject().layer();
    return layer < 0 || layer > 31 || (camera.cullingMask & (1 << layer)) == 0;
}

// The soft round puff every particle is drawn with, made once per engine.
const std::shared_ptr<Texture2D>& PuffTexture() {
    static EngineStatic<std::shared_ptr<Texture2D>> puff;
    std::shared_ptr<Texture2D>& t = puff.value();
    if (!t) {
        constexpr int n = 16;
        t = std::make_shared<Texture2D>(n, n);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Takes the centre of each texel, mapped to -1..1, which keeps the puff symmetric:
                // x 0 gives 0.5 / 16 * 2 - 1 = -0.9375 and x 15 gives 0.9375.
                const float dx = (static_cast<float>(x) + 0.5f) / n * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / n * 2.0f - 1.0f;
                // Falls from the middle to 0 at the circle that touches the texture's edges. The
                // corners lie further out than 1, and the clamp keeps them at 0 instead of below
                // it.
                const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                // Smoothstep flattens the fall at both ends, so the puff has no visible rim: 0.5
                // stays 0.5, while 0.25 becomes 0.0625 * 2.5, about 0.16. The colour is plain
                // white so that the tint given at drawing decides the hue.
                t->SetPixel(x, y, Color{1, 1, 1, a * a * (3.0f - 2.0f * a)});
            }
        }
        t->Apply();
    }
    return t;
}

// The sprite's rectangle on the screen through the camera (top left origin), or nothing when
// it is behind the camera.
std::optional<ScreenRect> Project(const Camera& camera, const SpriteRenderer& sr, float height) {
    const Sprite& sprite = *sr.sprite;
    const Vector2 size = sprite.worldSize();
    // Dividing by the pixels per unit turns the pivot into world units, and taking it off each
    // corner puts the pivot on the object's origin. A pivot of 50 pixels at 100 pixels per unit is
    // 0.5, so a sprite one unit wide spans -0.5 to 0.5.
    const Vector2 pivot = sprite.pivot() / sprite.pixelsPerUnit();
    const Transform& t = sr.transform();
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    // All four corners are projected, because two opposite ones would not bound a sprite that is
    // rotated. The result is the upright box around them.
    for (const Vector2 corner : {Vector2{0, 0}, Vector2{size.x, 0}, Vector2{0, size.y}, size}) {
        const Vector3 p = camera.WorldToScreenPoint(
            t.TransformPoint({corner.x - pivot.x, corner.y - pivot.y, 0.0f}));
        // One corner at or behind the near plane drops the whole sprite, since a perspective
        // projection from there gives no usable screen point. An orthographic camera does not
        // divide by depth and skips the test.
        if (!camera.orthographic && p.z <= camera.nearClipPlane) return std::nullopt;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // One sum tests four bounds: an infinite bound makes it infinite or NaN. If every corner was
    // NaN, the comparisons never replaced the starting infinities, and the sum of opposite
    // infinities is NaN as well.
    if (!std::isfinite(minX + maxX + minY + maxY)) return std::nullopt;
    return ScreenRect{minX, height - maxY, maxX - minX, maxY - minY};
}

// A world text through the camera: its box on the screen (top left origin) placed so that the
// anchor's point of the box is the object's screen point, and its line height in pixels; nothing
// when it is behind the camera or shrinks below a pixel.
struct ProjectedText {
    ScreenRect box;
    int fontSize = 1;
};
// Measures the text by projecting three points: the object's position, one text width along its
// local x axis and one character size along its local y axis. The screen distances between them
// give width and line height, so the object's scale and the perspective set the size while the box
// itself stays upright.
std::optional<ProjectedText> Project(const Camera& camera, const TextRenderer& tr, float height) {
    const Transform& t = tr.transform();
    const Vector3 at = camera.WorldToScreenPoint(t.position());
    const Vector3 right = camera.WorldToScreenPoint(t.TransformPoint({tr.width, 0.0f, 0.0f}));
    const Vector3 up = camera.WorldToScreenPoint(t.TransformPoint({0.0f, tr.characterSize, 0.0f}));
    if (!camera.orthographic && std::min({at.z, right.z, up.z}) <= camera.nearClipPlane) return std::nullopt;
    const float w = Vector2::Distance({at.x, at.y}, {right.x, right.y});
    const float line = Vector2::Distance({at.x, at.y}, {up.x, up.y});
    if (!std::isfinite(at.x + at.y + w + line) || line < 1.0f) return std::nullopt;
    // Room for one line with its descenders.
    const float h = line * 1.5f;
    // Reads the anchor as a cell of a 3 by 3 grid numbered row by row. Value 4 gives column 1 and
    // row 1, which moves the box left by half its width and up by half its height and so centres
    // it on the point; value 0 leaves the point at the top left corner.
    const int column = static_cast<int>(tr.anchor) % 3;
    const int row = static_cast<int>(tr.anchor) / 3;
    const ScreenRect box{at.x - w * 0.5f * static_cast<float>(column), height - at.y - h * 0.5f * static_cast<float>(row),
                         w, h};
    return ProjectedText{box, static_cast<int>(std::lround(line))};
}

bool OnScreen(const ScreenRect& r, const ScreenRect& screen) {
    return r.x <= screen.width && r.y <= screen.height && r.x + r.width >= 0 && r.y + r.height >= 0;
}

}  // namespace

// Takes ownership of the four drivers, which must not be null, as they are used without a check.
// Speech and video start with built-in drivers, so their accessors can be used before anything is
// installed. No frame work happens until Attach.
Servers::Servers(std::unique_ptr<DisplayServer> display, std::unique_ptr<CanvasServer> canvas,
                 std::unique_ptr<InputServer> input, std::unique_ptr<AudioServer> audio)
    : display_(std::move(display)),
      canvas_(std::move(canvas)),
      input_(std::move(input)),
      audio_(std::move(audio)),
      speech_(std::make_unique<speech::TextSpeechServer>()),
      video_(std::make_unique<HeadlessVideoServer>()),
      eventSystem_(std::make_unique<ui::EventSystemState>()) {}

// The hooks capture this object, so they must be removed before it goes, or the engine would call
// into freed memory on its next frame. This needs the engine to be still alive; engine_ is null
// when Attach was never called.
Servers::~Servers() {
    if (engine_) {
        for (int id : hooks_) engine_->RemoveFrameHook(id);
    }
}

Servers& Servers::Current() { return Engine::Current().servers(); }

Servers* Servers::CurrentIfAny() { return Engine::Current().serversIfAny(); }

// Meant to run once for each object: a second call would add a second pair of hooks, and every
// frame would be polled and drawn twice.
void Servers::Attach(Engine& engine) {
    engine_ = &engine;
    display_->SetQualityLevel(QualitySettings::GetQualityLevel());
    hooks_.push_back(engine.AddFrameHook(FramePhase::EarlyUpdate, [this] { BeginFrame(); }));
    hooks_.push_back(engine.AddFrameHook(FramePhase::PostLateUpdate, [this] { EndFrame(); }));
}

void Servers::SetSpeech(std::unique_ptr<speech::SpeechServer> speech) {
    speech_ = speech ? std::move(speech) : std::make_unique<speech::TextSpeechServer>();
    // Lets the new driver's first undelivered messages be reported again.
    speechUnheardWarned_ = false;
}

void Servers::SetVideo(std::unique_ptr<VideoServer> video) {
    video_ = video ? std::move(video) : std::make_unique<HeadlessVideoServer>();
}

// Replaces a script that is still playing. Its clock is the unscaled one, so a paused or slowed
// game does not hold up or stretch the scripted input.
void Servers::PlayInput(InputScript script) {
    script_ = std::move(script);
    scriptStart_ = Time::unscaledTimeAsDouble();
}

// The order carries the data: the script feeds the input server before it is polled, so its events
// count in this same frame, and the UI and the gestures then work on the state just polled.
void Servers::BeginFrame() {
    if (script_) {
        script_->Feed(Time::unscaledTimeAsDouble() - scriptStart_, static_cast<float>(display_->size().y), *input_);
        // The names are moved out before the script is dropped, as it may finish on the very frame
        // in which its last screenshot falls due.
        for (std::string& file : script_->TakeDueScreenshots()) dueScreenshots_.push_back(std::move(file));
        if (script_->finished()) script_.reset();
        // A display without a window draws only on request. Asking this early also makes
        // drawsThisFrame true for the components' updates, so those that skip work on undrawn
        // frames prepare for the picture.
        if (!dueScreenshots_.empty()) frameRequested_ = true;
    }
    inputState_.BeginFrame(input_->Poll());
    ui::EventSystem::Process(*this);
    // Gesture handlers run after the UI has seen the pointer, before any Start or Update.
    gesture::GestureManager::ProcessFrameIfAny();
    DeliverSpeech();
}

void Servers::DeliverSpeech() {
    // The messages of the last frame go out first, so that whatever the server hears during this
    // frame's reading reaches the game at the start of the next one, as a device's would.
    const std::vector<speech::Message> messages = speech_->TakeMessages();
    speech_->Advance(Time::unscaledDeltaTime());
    // This comes after Advance, so the recogniser keeps reading its audio on frames that have
    // nothing to deliver.
    if (messages.empty()) return;
    speech::SpeechRecognizerListener* listener = speech::SpeechRecognizerListener::Find();
    if (!listener) {
        // Warns once for each installed driver, not on every frame that brings messages.
        if (!speechUnheardWarned_)
            Debug::LogWarning(fmt::format("speech: no object '{}' with a listener in the scene; its messages are dropped",
                                          speech::SpeechRecognizerListener::kObjectName));
        speechUnheardWarned_ = true;
        return;
    }
    // A Ref reads as null once its object is destroyed, which the plain pointer could not show.
    const Ref<speech::SpeechRecognizerListener> alive(*listener);
    for (const speech::Message& message : messages) {
        // A handler may destroy the listener; the rest of the messages are then dropped.
        if (!alive) return;
        // The try sits inside the loop so that one message's exception does not cost the messages
        // after it.
        try {
            alive->Receive(message);
        } catch (const std::exception& e) {
            Debug::LogError(fmt::format("{} (SpeechRecognizerListener): {}", alive->gameObject().path(), e.what()));
        }
    }
}

void Servers::EndFrame() {
    // The driver hears of the cursor only when its version has moved. The remembered version
    // starts at 0, so a cursor still at version 0 sends nothing.
    if (inputState_.cursor.version != cursorShown_) {
        cursorShown_ = inputState_.cursor.version;
        input_->ShowCursor(inputState_.cursor);
    }
    // Video follows the game's time and stands still at a time scale of 0; the audio server is
    // given real time.
    video_->Advance(Time::deltaTime());
    audio_->Advance(Time::unscaledDeltaTime());
    if (display_->windowed() || frameRequested_) {
        // Cleared before drawing, so a request made while Draw runs still counts for the next
        // frame.
        frameRequested_ = false;
        Draw();
    }
    // Has to follow Draw, which reads the queue. It runs on undrawn frames too; otherwise labels
    // would pile up without end on a display that has no window.
    lastGuiLabels_ = std::exchange(guiLabels_, {});
    // The list is emptied as it is read, so a picture that cannot be written is logged once and
    // not tried again. BeginFrame's frame request makes sure that Draw has run before the display
    // is read.
    for (const std::string& file : std::exchange(dueScreenshots_, {})) {
        const std::vector<std::uint8_t> png = display_->Screenshot().EncodeToPNG();
        const Status written = png.empty() ? Status{Error{"the picture could not be encoded"}}
                                           : FileSystem::WriteAllBytes(file, png);
        if (written)
            Debug::Log(fmt::format("screenshot written to {}", file));
        else
            Debug::LogError(fmt::format("the screenshot '{}' cannot be written: {}", file, written.error()));
    }
}

// Adding a camera twice keeps one entry. The order of registration is kept because it settles ties
// of equal depth in cameras().
void Servers::AddCamera(Camera& camera) {
    const Ref<Camera> ref(camera);
    if (std::find(cameras_.begin(), cameras_.end(), ref) == cameras_.end()) cameras_.push_back(ref);
}

void Servers::RemoveCamera(Camera& camera) {
    const Camera* target = &camera;
    // Also sweeps out entries whose camera has been destroyed in the meantime.
    std::erase_if(cameras_, [target](const Ref<Camera>& c) { return !c || c.get() == target; });
}

// Builds a new list on every call, lowest depth first, which is also the order of painting.
// Registered cameras that are destroyed or not active and enabled are left out here, so the stored
// list may hold more than this returns.
std::vector<Camera*> Servers::cameras() const {
    std::vector<Camera*> live;
    for (const auto& c : cameras_) {
        if (Camera* camera = c.get(); camera && camera->isActiveAndEnabled()) live.push_back(camera);
    }
    std::stable_sort(live.begin(), live.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return live;
}

Camera* Servers::mainCamera() const {
    // A camera that draws no layer (a letterbox's bars) paints a background only and is no view.
    for (Camera* camera : cameras()) {
        if (camera->cullingMask != 0) return camera;
    }
    return nullptr;
}

std::vector<UiGraphic> Servers::LayoutUi() const {
    std::vector<UiGraphic> out;
    if (!engine_) return out;
    std::vector<ui::Canvas*> canvases;
    for (GameObject* root : Roots(*engine_)) CollectCanvases(*root, canvases);
    // Canvases of higher sortingOrder come later and so cover the others; equal ones keep their
    // scene order, which only a stable sort promises.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const ui::Canvas* a, const ui::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const Vector2Int size = display_->size();
    for (ui::Canvas* canvas : canvases) {
        const float scale = canvas->ScaleFactorFor(size);
        // The display measured in the canvas's own units: 1920 x 1080 at scale 2 is laid out as
        // 960 x 540, and LayoutNode multiplies the scale back in. A scale of 0 would make this
        // area infinite.
        const ui::RectTransform::Rect whole{0.0f, 0.0f, static_cast<float>(size.x) / scale,
                                            static_cast<float>(size.y) / scale};
        LayoutNode(canvas->gameObject(), whole, scale, static_cast<float>(size.y), out);
    }
    return out;
}

// Later drawing covers earlier, and no depth is compared between objects. Within a camera the
// order is sprites, lines, particles, texts, so a text covers a sprite whatever its sortingOrder.
void Servers::Draw() {
    if (!engine_) return;
    const Vector2Int size = display_->size();
    const auto height = static_cast<float>(size.y);
    const std::vector<Camera*> cams = cameras();
    // The first camera's background fills the whole frame, even where its own view is smaller;
    // with no camera the frame starts black. This is why the loop below clears a view only from
    // the second camera on.
    canvas_->BeginFrame(size, cams.empty() ? Color{0, 0, 0, 1} : cams.front()->backgroundColor);
    if (!cams.empty()) {
        WorldDrawables world;
        for (GameObject* root : Roots(*engine_)) CollectSprites(*root, world);
        std::stable_sort(world.sprites.begin(), world.sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
            return a->sortingOrder < b->sortingOrder;
        });
        // Lights tint their sprites; at the lowest quality level they are left out.
        const bool effects = QualitySettings::GetQualityLevel() > 0;
        // Holds each lit sprite once, with the product of its lights' colours. It is worked out
        // before the camera loop, so the cameras share it, and a light counts whatever layer it is
        // on.
        std::vector<std::pair<const SpriteRenderer*, Color>> lit;
        if (effects) {
            for (const Light* light : world.lights) {
                const Color f = light->Factor();
                for (const Ref<SpriteRenderer>& target : light->targets) {
                    const SpriteRenderer* sr = target.get();
                    if (!sr) continue;
                    auto it = std::find_if(lit.begin(), lit.end(), [sr](const auto& e) { return e.first == sr; });
                    if (it == lit.end()) {
                        lit.emplace_back(sr, f);
                    } else {
                        // Lights multiply: red factors of 0.5 and 0.8 leave 0.4. The alpha here is
                        // not used, as the tint below keeps the sprite's own.
                        it->second = {it->second.r * f.r, it->second.g * f.g, it->second.b * f.b, 1.0f};
                    }
                }
            }
        }
        const float now = Time::time();
        const ScreenRect screen{0, 0, static_cast<float>(size.x), height};
        std::vector<Vector2> points;
        for (std::size_t index = 0; index < cams.size(); ++index) {
            const Camera* camera = cams[index];
            const PixelRect pr = camera->pixelRect();
            // The camera's rectangle counts from the bottom. On a display 1080 high, the lower
            // half, at y 0 with height 540, has its top at 540.
            const ScreenRect view{pr.x, height - pr.y - pr.height, pr.width, pr.height};
            const bool whole = view.x <= 0 && view.y <= 0 && view.width >= screen.width && view.height >= screen.height;
            if (index > 0 && camera->clearFlags == CameraClearFlags::SolidColor)
                canvas_->ClearViewport(view, camera->backgroundColor);
            if (!whole) canvas_->SetClip(view);
            for (const SpriteRenderer* sr : world.sprites) {
                if (Culled(*camera, *sr)) continue;
                const std::optional<ScreenRect> r = Project(*camera, *sr, height);
                if (!r || !OnScreen(*r, view)) continue;
                Color tint = sr->color;
                if (!lit.empty()) {
                    auto it = std::find_if(lit.begin(), lit.end(), [sr](const auto& e) { return e.first == sr; });
                    if (it != lit.end()) tint = {tint.r * it->second.r, tint.g * it->second.g, tint.b * it->second.b, tint.a};
                }
                canvas_->DrawTexture(sr->sprite->texture(), sr->sprite->rect(), *r, tint);
            }
            for (const LineRenderer* line : world.lines) {
                if (Culled(*camera, *line)) continue;
                // One buffer serves all lines, so its memory is reused from line to line.
                points.clear();
                bool behind = false;
                for (int i = 0; i < line->positionCount(); ++i) {
                    const Vector3 p = camera->WorldToScreenPoint(line->WorldPoint(i));
                    // One unusable point drops the whole line, because joining it to its
                    // neighbours would send a segment across the picture in a false direction.
                    if ((!camera->orthographic && p.z <= camera->nearClipPlane) || !std::isfinite(p.x + p.y)) behind = true;
                    points.push_back({p.x, height - p.y});
                }
                if (behind) continue;
                canvas_->DrawPolyline(points, line->width, line->material.Apply(line->color, now), line->dashLength,
                                      line->gapLength);
            }
            if (effects) {
                const Vector3 right = camera->transform().right();
                for (const ParticleSystem* system : world.particles) {
                    if (Culled(*camera, *system)) continue;
                    for (const ParticleSystem::Particle& p : system->particles()) {
                        const Vector3 at = camera->WorldToScreenPoint(p.position);
                        if (!camera->orthographic && at.z <= camera->nearClipPlane) continue;
                        // A point half the particle's size away along the camera's right axis
                        // gives the radius in pixels, whichever way the system itself is turned.
                        // At 50 pixels per unit, a particle of size 2 has half 50 and fills a
                        // square of 100 pixels.
                        const Vector3 edge = camera->WorldToScreenPoint(p.position + right * (system->SizeOf(p) * 0.5f));
                        const float half = Vector2::Distance({at.x, at.y}, {edge.x, edge.y});
                        const ScreenRect r{at.x - half, height - at.y - half, 2 * half, 2 * half};
                        if (!std::isfinite(half) || half < 0.25f || !OnScreen(r, view)) continue;
                        const std::shared_ptr<Texture2D>& puff = PuffTexture();
                        canvas_->DrawTexture(puff, {0, 0, static_cast<float>(puff->width()), static_cast<float>(puff->height())},
                                             r, system->material.Apply(system->ColorOf(p), now));
                    }
                }
            }
            for (const TextRenderer* tr : world.texts) {
                if (Culled(*camera, *tr)) continue;
                const std::optional<ProjectedText> p = Project(*camera, *tr, height);
                if (!p || !OnScreen(p->box, view)) continue;
                canvas_->DrawText(tr->text, p->box, tr->color, p->fontSize, tr->anchor);
            }
            // The clip must be lifted here, or the next camera and the UI would be cut to this
            // view.
            if (!whole) canvas_->SetClip(std::nullopt);
        }
    }
    const std::vector<UiGraphic> ui = LayoutUi();
    for (const UiGraphic& g : ui) {
        if (auto* image = dynamic_cast<ui::Image*>(g.graphic)) {
            if (image->sprite)
                canvas_->DrawTexture(image->sprite->texture(), image->sprite->rect(), g.rect, image->color);
            else
                canvas_->FillRect(g.rect, image->color);
        } else if (auto* raw = dynamic_cast<ui::RawImage*>(g.graphic)) {
            // A texture without any pixels gives no source rectangle to draw from, so the graphic
            // becomes a plain coloured box, as an Image without a sprite does.
            if (raw->texture && raw->texture->width() > 0 && raw->texture->height() > 0)
                canvas_->DrawTexture(raw->texture,
                                     {0.0f, 0.0f, static_cast<float>(raw->texture->width()),
                                      static_cast<float>(raw->texture->height())},
                                     g.rect, raw->color);
            else
                canvas_->FillRect(g.rect, raw->color);
        } else if (auto* text = dynamic_cast<ui::Text*>(g.graphic)) {
            const std::string plain = text->PlainText();
            // The font size is in canvas units and is scaled like the box: 14 at scale 1.5 is 21
            // pixels. The lower limit of 1 keeps a strongly shrunk canvas from asking for size 0.
            if (!plain.empty())
                canvas_->DrawText(plain, g.rect, text->color,
                                  std::max(1, static_cast<int>(std::lround(text->fontSize * g.scale))),
                                  text->alignment);
        }
    }
    if (const std::optional<ScreenRect> frame = ui::EventSystem::FocusFrame(ui)) {
        // A frame just outside the control, over everything else.
        const float w = ui::EventSystem::kFocusFrameWidth;
        const ScreenRect r = *frame;
        const Color c = ui::EventSystem::kFocusColor;
        // The top and bottom strips include the corners and the side strips do not, so no pixel is
        // painted twice. For a control at 100, 100 of 50 x 20 and a width of 2, the top strip
        // starts at 98, 98 and is 54 x 2.
        canvas_->FillRect({r.x - w, r.y - w, r.width + 2 * w, w}, c);
        canvas_->FillRect({r.x - w, r.y + r.height, r.width + 2 * w, w}, c);
        canvas_->FillRect({r.x - w, r.y, w, r.height}, c);
        canvas_->FillRect({r.x + r.width, r.y, w, r.height}, c);
    }
    // The labels are read and not used up, so a Draw called outside the frame pass shows them as
    // well; EndFrame empties the queue.
    for (const GuiLabel& label : guiLabels_)
        canvas_->DrawText(label.text, label.box, label.color, label.fontSize, label.anchor);
    canvas_->EndFrame();
    display_->Present();
}

}  // namespace engine
