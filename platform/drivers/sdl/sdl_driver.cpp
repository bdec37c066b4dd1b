#include "platform/drivers/sdl/sdl_driver.h"

#include "platform/drivers/ffmpeg/ffmpeg_video_server.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include "platform/core/debug.h"
#include "platform/core/quality_settings.h"
#include "platform/drivers/headless/headless_driver.h"

namespace engine::sdl {
namespace {

constexpr int kSampleRate = 48000;
// Silence queued when the device opens, so that frame jitter never starves it.
constexpr float kLeadSeconds = 0.05f;

// ---------------------------------------------------------------------------------------------
// Keys

struct KeyPair {
    SDL_Keycode sdl;
    KeyCode key;
};

constexpr std::array kSpecialKeys{
    KeyPair{SDLK_UP, KeyCode::UpArrow},         KeyPair{SDLK_DOWN, KeyCode::DownArrow},
    KeyPair{SDLK_RIGHT, KeyCode::RightArrow},   KeyPair{SDLK_LEFT, KeyCode::LeftArrow},
    KeyPair{SDLK_INSERT, KeyCode::Insert},      KeyPair{SDLK_HOME, KeyCode::Home},
    KeyPair{SDLK_END, KeyCode::End},            KeyPair{SDLK_PAGEUP, KeyCode::PageUp},
    KeyPair{SDLK_PAGEDOWN, KeyCode::PageDown},  KeyPair{SDLK_F1, KeyCode::F1},
    KeyPair{SDLK_F2, KeyCode::F2},              KeyPair{SDLK_F3, KeyCode::F3},
    KeyPair{SDLK_F4, KeyCode::F4},              KeyPair{SDLK_F5, KeyCode::F5},
    KeyPair{SDLK_F6, KeyCode::F6},              KeyPair{SDLK_F7, KeyCode::F7},
    KeyPair{SDLK_F8, KeyCode::F8},              KeyPair{SDLK_F9, KeyCode::F9},
    KeyPair{SDLK_F10, KeyCode::F10},            KeyPair{SDLK_F11, KeyCode::F11},
    KeyPair{SDLK_F12, KeyCode::F12},            KeyPair{SDLK_RSHIFT, KeyCode::RightShift},
    KeyPair{SDLK_LSHIFT, KeyCode::LeftShift},   KeyPair{SDLK_RCTRL, KeyCode::RightControl},
    KeyPair{SDLK_LCTRL, KeyCode::LeftControl},  KeyPair{SDLK_RALT, KeyCode::RightAlt},
    KeyPair{SDLK_LALT, KeyCode::LeftAlt},
};

KeyCode FromSdl(SDL_Keycode k) {
    // Below 128 SDL's key codes are ASCII, as ours are.
    if (k > 0 && k < 128) {
        const auto key = static_cast<KeyCode>(k);
        return KeyCodeName(key).empty() ? KeyCode::None : key;
    }
    for (const KeyPair& p : kSpecialKeys) {
        if (p.sdl == k) return p.key;
    }
    return KeyCode::None;
}

SDL_Keycode ToSdl(KeyCode key) {
    const int code = static_cast<int>(key);
    if (code > 0 && code < 128) return code;
    for (const KeyPair& p : kSpecialKeys) {
        if (p.key == key) return p.sdl;
    }
    return SDLK_UNKNOWN;
}

// ---------------------------------------------------------------------------------------------
// The window and what the servers share of it

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string fontPath;  // empty: no font could be read
    std::map<int, TTF_Font*> fonts;
    // The quality level pictures are drawn with (see QualitySettings).
    int quality = 1;

    ~Window() {
        for (auto& [size, font] : fonts) TTF_CloseFont(font);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (TTF_WasInit()) TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last window gone: SDL lets go of everything (its desktop bus connection too).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }

    Vector2Int Size() const {
        int w = 1;
        int h = 1;
        if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return {1, 1};
        return {std::max(1, w), std::max(1, h)};
    }

    float Scale() const {
        int ww = 1;
        int wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        return ww > 0 ? static_cast<float>(Size().x) / static_cast<float>(ww) : 1.0f;
    }

    TTF_Font* Font(int size) {
        if (fontPath.empty()) return nullptr;
        size = std::clamp(size, 4, 200);
        if (auto it = fonts.find(size); it != fonts.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(fontPath.c_str(), size);
        fonts[size] = font;
        return font;
    }
};

// The window sizes offered beside the display's modes, where they fit.
constexpr std::array kWindowSizes{Vector2Int{800, 600},  Vector2Int{1024, 768}, Vector2Int{1280, 720},
                                  Vector2Int{1280, 800}, Vector2Int{1366, 768}, Vector2Int{1600, 900},
                                  Vector2Int{1920, 1080}};

class Display : public DisplayServer {
public:
    explicit Display(std::shared_ptr<Window> w) : w_(std::move(w)) {}
    Vector2Int size() const override { return w_->Size(); }
    float scale() const override { return w_->Scale(); }
    bool windowed() const override { return true; }
    void SetWindowSize(Vector2Int size) override {
        windowed_ = {std::max(1, size.x), std::max(1, size.y)};
        // While the window fills the screen the size waits for it to be a window again.
        if (!fullScreen()) SDL_SetWindowSize(w_->window, windowed_.x, windowed_.y);
    }
    std::vector<Resolution> resolutions() const override {
        std::vector<Resolution> modes;
        const int display = std::max(0, SDL_GetWindowDisplayIndex(w_->window));
        for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
            SDL_DisplayMode m;
            if (SDL_GetDisplayMode(display, i, &m) == 0) modes.push_back({m.w, m.h, m.refresh_rate});
        }
        // A window can take any size that fits the screen, so the usual window sizes are offered
        // beside the display's own modes (a virtual display often has one mode only).
        SDL_DisplayMode desktop{};
        SDL_Rect bounds{0, 0, 0, 0};
        if (SDL_GetDesktopDisplayMode(display, &desktop) == 0 && SDL_GetDisplayBounds(display, &bounds) == 0) {
            for (const Vector2Int size : kWindowSizes) {
                if (size.x > bounds.w || size.y > bounds.h) continue;
                const bool listed = std::any_of(modes.begin(), modes.end(), [&](const Resolution& r) {
                    return r.width == size.x && r.height == size.y;
                });
                if (!listed) modes.push_back({size.x, size.y, desktop.refresh_rate});
            }
        }
        std::sort(modes.begin(), modes.end(), [](const Resolution& a, const Resolution& b) {
            return std::tie(a.width, a.height, a.refreshRate) < std::tie(b.width, b.height, b.refreshRate);
        });
        modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
        return modes;
    }
    bool fullScreen() const override { return (SDL_GetWindowFlags(w_->window) & SDL_WINDOW_FULLSCREEN) != 0; }
    void SetFullScreen(bool full) override {
        if (full == fullScreen()) return;
        if (full) SDL_GetWindowSize(w_->window, &windowed_.x, &windowed_.y);
        // Full screen keeps the desktop's mode: the window covers the screen, no mode is switched.
        if (SDL_SetWindowFullscreen(w_->window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Debug::LogWarning(fmt::format("the window cannot {} full screen ({})", full ? "go" : "leave", SDL_GetError()));
            return;
        }
        // Back in a window, it takes its window size again (without a window manager SDL leaves
        // it at the screen's).
        if (!full) SDL_SetWindowSize(w_->window, windowed_.x, windowed_.y);
    }
    int qualityLevel() const override { return w_->quality; }
    void SetQualityLevel(int level) override { w_->quality = level; }
    void Present() override { SDL_RenderPresent(w_->renderer); }
    bool OpenURL(const std::string& url) override {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Debug::LogWarning(fmt::format("the browser does not open '{}' ({})", url, SDL_GetError()));
        return false;
    }
    std::string deviceName() const override {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(w_->renderer, &info) != 0 || !info.name) return "unknown";
        return info.name;
    }
    // The display's usable bounds (without task bars and docks) as they cover the window, in
    // drawable pixels from the bottom left.
    RectInt safeArea() const override {
        const Vector2Int drawable = size();
        const RectInt whole{0, 0, drawable.x, drawable.y};
        SDL_Rect usable{};
        const int index = SDL_GetWindowDisplayIndex(w_->window);
        if (index < 0 || SDL_GetDisplayUsableBounds(index, &usable) != 0) return whole;
        SDL_Rect window{};
        SDL_GetWindowPosition(w_->window, &window.x, &window.y);
        SDL_GetWindowSize(w_->window, &window.w, &window.h);
        SDL_Rect inside{};
        if (!SDL_IntersectRect(&usable, &window, &inside)) return whole;
        const float s = w_->Scale();
        const int x = static_cast<int>(std::lround((inside.x - window.x) * s));
        const int top = static_cast<int>(std::lround((inside.y - window.y) * s));
        const int w = static_cast<int>(std::lround(inside.w * s));
        const int h = static_cast<int>(std::lround(inside.h * s));
        return {x, drawable.y - top - h, w, h};
    }
    bool screenSaverEnabled() const override { return SDL_IsScreenSaverEnabled() == SDL_TRUE; }
    void SetScreenSaverEnabled(bool enabled) override {
        if (enabled)
            SDL_EnableScreenSaver();
        else
            SDL_DisableScreenSaver();
    }
    Texture2D Screenshot() override {
        const Vector2Int s = size();
        std::vector<Uint8> rgba(static_cast<std::size_t>(s.x) * static_cast<std::size_t>(s.y) * 4);
        Texture2D shot(s.x, s.y);
        if (SDL_RenderReadPixels(w_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), s.x * 4) != 0) {
            Debug::LogWarning(fmt::format("screenshot: cannot read the window's pixels ({})", SDL_GetError()));
            return shot;
        }
        std::vector<Color32> pixels(rgba.size() / 4);
        for (int y = 0; y < s.y; ++y) {
            for (int x = 0; x < s.x; ++x) {
                const std::size_t from = (static_cast<std::size_t>(y) * s.x + x) * 4;
                // The window's top row becomes the texture's top row (row height - 1).
                pixels[static_cast<std::size_t>(s.y - 1 - y) * s.x + x] =
                    Color32{rgba[from], rgba[from + 1], rgba[from + 2], 255};
            }
        }
        shot.SetPixels32(pixels);
        return shot;
    }

private:
    std::shared_ptr<Window> w_;
    // The window's size when it is not full screen.
    Vector2Int windowed_{1280, 720};
};

SDL_FRect ToSdl(ScreenRect r) { return {r.x, r.y, r.width, r.height}; }

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

class Canvas : public CanvasServer {
public:
    explicit Canvas(std::shared_ptr<Window> w) : w_(std::move(w)) {}
    ~Canvas() override {
        for (auto& [key, entry] : textures_) Release(entry);
        for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
    }

    void BeginFrame(Vector2Int, Color clear) override {
        current_ = {};
        clip_.reset();
        SDL_RenderSetClipRect(w_->renderer, nullptr);
        SDL_SetRenderDrawBlendMode(w_->renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(w_->renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
        SDL_RenderClear(w_->renderer);
        SDL_SetRenderDrawBlendMode(w_->renderer, SDL_BLENDMODE_BLEND);
    }

    void DrawTexture(const std::shared_ptr<Texture2D>& texture, Sprite::Rect source, ScreenRect target,
                     Color tint) override {
        ++current_.textures;
        TextureEntry* entry = texture ? Upload(texture) : nullptr;
        if (!entry) {
            Fill(target, Color{1, 0, 1, 1});  // what cannot be shown shows as magenta
            return;
        }
        // A picture with nothing in it (the map's pen layer before anything is drawn) leaves every
        // pixel as it was: blending a transparent pixel is the identity.
        if (entry->transparent) return;
        SDL_Texture* t = entry->texture;
        const SDL_Rect src{static_cast<int>(source.x),
                           static_cast<int>(static_cast<float>(texture->height()) - source.y - source.height),
                           static_cast<int>(source.width), static_cast<int>(source.height)};
        // The highest quality level scales pictures smoothly; the others take the nearest pixel.
        const SDL_ScaleMode mode =
            w_->quality >= QualitySettings::kHighest ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
        const SDL_FRect dst = ToSdl(target);
        // An opaque picture drawn opaque is copied, not blended (the map picture: most of a frame).
        const bool opaque = entry->opaque && Byte(tint.a) == 255;
        const bool plain = opaque && Byte(tint.r) == 255 && Byte(tint.g) == 255 && Byte(tint.b) == 255;
        // The renderer takes the target's position and size in whole pixels, cut towards zero.
        const int width = static_cast<int>(dst.w);
        const int height = static_cast<int>(dst.h);
        if (plain && (width != src.w || height != src.h)) {
            if (SDL_Texture* scaled = Scaled(*entry, src, width, height, mode)) {
                // The same pixels as scaling it here, by a plain copy of rows.
                const SDL_FRect whole{dst.x, dst.y, static_cast<float>(width), static_cast<float>(height)};
                SDL_RenderCopyF(w_->renderer, scaled, nullptr, &whole);
                return;
            }
        }
        SDL_SetTextureScaleMode(t, mode);
        SDL_SetTextureColorMod(t, Byte(tint.r), Byte(tint.g), Byte(tint.b));
        SDL_SetTextureAlphaMod(t, Byte(tint.a));
        SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(w_->renderer, t, &src, &dst);
    }

    void FillRect(ScreenRect target, Color color) override {
        ++current_.rects;
        Fill(target, color);
    }

    void DrawText(std::string_view text, ScreenRect box, Color color, int fontSize, TextAnchor anchor) override {
        ++current_.texts;
        const int wrap = std::max(1, static_cast<int>(box.width));
        // Texts are rendered in their colour rather than tinted when drawn: the software
        // renderer's tinted blend costs several times the plain one, and the map's labels are
        // drawn every frame. Only the alpha is applied at drawing.
        const SDL_Color ink{Byte(color.r), Byte(color.g), Byte(color.b), 255};
        const auto key = std::make_tuple(std::string(text), fontSize, wrap,
                                         static_cast<Uint32>(ink.r) << 16 | static_cast<Uint32>(ink.g) << 8 | ink.b);
        auto it = texts_.find(key);
        if (it == texts_.end()) {
            TextEntry entry;
            if (TTF_Font* font = w_->Font(fontSize)) {
                const std::string s(text);
                if (SDL_Surface* surface =
                        TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), ink, static_cast<Uint32>(wrap))) {
                    entry.texture = SDL_CreateTextureFromSurface(w_->renderer, surface);
                    entry.width = surface->w;
                    entry.height = surface->h;
                    SDL_FreeSurface(surface);
                }
            }
            it = texts_.emplace(key, entry).first;
        }
        it->second.used = true;
        if (!it->second.texture) {
            // No font: the text's place shows as a faint box.
            Fill({box.x, box.y, box.width, std::min(box.height, static_cast<float>(fontSize))},
                 Color{color.r, color.g, color.b, 0.3f * color.a});
            return;
        }
        const auto w = static_cast<float>(it->second.width);
        const auto h = static_cast<float>(it->second.height);
        const int column = static_cast<int>(anchor) % 3;
        const int row = static_cast<int>(anchor) / 3;
        const float x = box.x + (box.width - w) * 0.5f * static_cast<float>(column);
        const float y = box.y + (box.height - h) * 0.5f * static_cast<float>(row);
        SDL_SetTextureAlphaMod(it->second.texture, Byte(color.a));
        const SDL_Rect clip{static_cast<int>(std::floor(box.x)), static_cast<int>(std::floor(box.y)),
                            static_cast<int>(std::ceil(box.width)) + 1, static_cast<int>(std::ceil(box.height)) + 1};
        SDL_Rect inside = clip;
        if (clip_) {
            const SDL_Rect view = ToSdlClip(*clip_);
            if (!SDL_IntersectRect(&clip, &view, &inside)) return;
        }
        SDL_RenderSetClipRect(w_->renderer, &inside);
        const SDL_FRect dst{x, y, w, h};
        SDL_RenderCopyF(w_->renderer, it->second.texture, nullptr, &dst);
        RestoreClip();
    }

    void DrawPolyline(std::span<const Vector2> points, float width, Color color, float dash, float gap) override {
        CanvasServer::DrawPolyline(points, width, color, dash, gap);
        if (points.size() < 2) return;
        const SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
        const float half = std::max(0.5f, width * 0.5f);
        vertices_.clear();
        auto quad = [&](Vector2 a, Vector2 b) {
            const Vector2 d = b - a;
            const float len = d.magnitude();
            if (len <= 0.0f) return;
            const Vector2 n{-d.y / len * half, d.x / len * half};
            const SDL_FPoint p[4] = {{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y},
                                     {a.x - n.x, a.y - n.y}};
            for (const int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({p[i], c, {0, 0}});
        };
        // The dash pattern runs on across the corners.
        float phase = 0.0f;
        const float period = dash + std::max(0.0f, gap);
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Vector2 a = points[i - 1];
            const Vector2 b = points[i];
            if (dash <= 0.0f || period <= dash) {
                quad(a, b);
                continue;
            }
            const float len = Vector2::Distance(a, b);
            float at = 0.0f;
            while (at < len) {
                const float within = std::fmod(phase + at, period);
                const float step = within < dash ? std::min(dash - within, len - at) : std::min(period - within, len - at);
                if (within < dash) quad(Vector2::LerpUnclamped(a, b, at / len), Vector2::LerpUnclamped(a, b, (at + step) / len));
                at += std::max(step, 1e-3f);
            }
            phase = std::fmod(phase + len, period);
        }
        if (!vertices_.empty())
            SDL_RenderGeometry(w_->renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
    }

    void ClearViewport(ScreenRect viewport, Color color) override {
        CanvasServer::ClearViewport(viewport, color);
        SDL_SetRenderDrawBlendMode(w_->renderer, SDL_BLENDMODE_NONE);
        Fill(viewport, Color{color.r, color.g, color.b, 1});
        SDL_SetRenderDrawBlendMode(w_->renderer, SDL_BLENDMODE_BLEND);
    }

    void SetClip(std::optional<ScreenRect> clip) override {
        CanvasServer::SetClip(clip);
        RestoreClip();
    }

    void EndFrame() override {
        last_ = current_;
        // Texts not drawn this frame are let go, so a changing text does not pile up textures.
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (!it->second.used) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = texts_.erase(it);
            } else {
                it->second.used = false;
                ++it;
            }
        }
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (it->second.owner.expired()) {
                Release(it->second);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    struct TextureEntry {
        std::weak_ptr<Texture2D> owner;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        bool opaque = false;
        bool transparent = false;  // every pixel's alpha is 0
        // The picture's last scaled copy (see Scaled): of which source rectangle, size and mode.
        SDL_Texture* scaled = nullptr;
        SDL_Rect scaledSource{};
        int scaledWidth = 0;
        int scaledHeight = 0;
        SDL_ScaleMode scaledMode = SDL_ScaleModeNearest;
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool used = false;
    };

    static SDL_Rect ToSdlClip(ScreenRect r) {
        const int x = static_cast<int>(std::lround(r.x));
        const int y = static_cast<int>(std::lround(r.y));
        return {x, y, static_cast<int>(std::lround(r.x + r.width)) - x, static_cast<int>(std::lround(r.y + r.height)) - y};
    }

    void RestoreClip() {
        if (clip_) {
            const SDL_Rect r = ToSdlClip(*clip_);
            SDL_RenderSetClipRect(w_->renderer, &r);
        } else {
            SDL_RenderSetClipRect(w_->renderer, nullptr);
        }
    }

    void Fill(ScreenRect target, Color color) {
        SDL_SetRenderDrawColor(w_->renderer, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
        const SDL_FRect r = ToSdl(target);
        SDL_RenderFillRectF(w_->renderer, &r);
    }

    static void Release(TextureEntry& entry) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        if (entry.scaled) SDL_DestroyTexture(entry.scaled);
        entry.texture = nullptr;
        entry.scaled = nullptr;
    }

    // An opaque picture drawn at another size: a copy of it scaled to that size by the renderer
    // itself (so its pixels are those of scaling it in place), kept while the source rectangle,
    // size and mode stay the same. Drawing the copy is a copy of rows, where scaling costs the
    // software renderer several times that on every frame; the map picture, the largest part of a
    // frame, keeps its size while the camera stands. Null (draw it directly) for a copy much
    // larger than the window.
    SDL_Texture* Scaled(TextureEntry& entry, const SDL_Rect& src, int width, int height, SDL_ScaleMode mode) {
        if (entry.scaled && entry.scaledWidth == width && entry.scaledHeight == height && entry.scaledMode == mode &&
            SDL_RectEquals(&entry.scaledSource, &src))
            return entry.scaled;
        if (entry.scaled) SDL_DestroyTexture(entry.scaled);
        entry.scaled = nullptr;
        const Vector2Int window = w_->Size();
        if (width <= 0 || height <= 0 ||
            static_cast<long long>(width) * height > 4LL * window.x * window.y)
            return nullptr;
        SDL_Texture* made =
            SDL_CreateTexture(w_->renderer, SDL_GetWindowPixelFormat(w_->window), SDL_TEXTUREACCESS_TARGET, width, height);
        if (!made) return nullptr;
        SDL_SetTextureScaleMode(entry.texture, mode);
        SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(entry.texture, 255);
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_NONE);
        if (SDL_SetRenderTarget(w_->renderer, made) != 0) {
            SDL_DestroyTexture(made);
            return nullptr;
        }
        SDL_RenderSetClipRect(w_->renderer, nullptr);
        const SDL_Rect whole{0, 0, width, height};
        const int copied = SDL_RenderCopy(w_->renderer, entry.texture, &src, &whole);
        SDL_SetRenderTarget(w_->renderer, nullptr);
        RestoreClip();
        if (copied != 0) {
            SDL_DestroyTexture(made);
            return nullptr;
        }
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
        entry.scaled = made;
        entry.scaledSource = src;
        entry.scaledWidth = width;
        entry.scaledHeight = height;
        entry.scaledMode = mode;
        return made;
    }

    TextureEntry* Upload(const std::shared_ptr<Texture2D>& texture) {
        if (texture->width() <= 0 || texture->height() <= 0) return nullptr;
        auto it = textures_.find(texture.get());
        if (it != textures_.end()) {
            if (it->second.owner.lock() == texture && it->second.version == texture->version())
                return &it->second;
            Release(it->second);
            textures_.erase(it);
        }
        const int w = texture->width();
        const int h = texture->height();
        const auto& pixels = texture->GetPixels32();
        const bool opaque = std::all_of(pixels.begin(), pixels.end(), [](Color32 c) { return c.a == 255; });
        const bool transparent =
            !opaque && std::all_of(pixels.begin(), pixels.end(), [](Color32 c) { return c.a == 0; });
        // Opaque pictures take the window's own format, so that drawing them is a plain scaled
        // copy; others keep their alpha.
        const Uint32 format =
            opaque ? SDL_GetWindowPixelFormat(w_->window) : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
        SDL_Texture* t = SDL_CreateTexture(w_->renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) return nullptr;
        std::vector<Color32> rows(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y) {
            // Texture rows count from the bottom, SDL's from the top.
            std::copy_n(pixels.begin() + static_cast<long>(y) * w, w,
                        rows.begin() + static_cast<long>(h - 1 - y) * w);
        }
        std::vector<Uint32> converted(rows.size());
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rows.data(), w * 4, format, converted.data(), w * 4);
        SDL_UpdateTexture(t, nullptr, converted.data(), w * 4);
        TextureEntry& entry = textures_[texture.get()];
        entry = {};
        entry.owner = texture;
        entry.texture = t;
        entry.version = texture->version();
        entry.opaque = opaque;
        entry.transparent = transparent;
        return &entry;
    }

    std::shared_ptr<Window> w_;
    std::vector<SDL_Vertex> vertices_;
    std::map<const Texture2D*, TextureEntry> textures_;
    // By text, font size, wrap width and colour (0xRRGGBB).
    std::map<std::tuple<std::string, int, int, Uint32>, TextEntry> texts_;
};

class Input : public InputServer {
public:
    explicit Input(std::shared_ptr<Window> w) : w_(std::move(w)), touchEvent_(SDL_RegisterEvents(1)) {
        SDL_StartTextInput();
    }
    ~Input() override {
        SDL_StopTextInput();
        if (cursor_) SDL_FreeCursor(cursor_);
    }

    // The cursor model: its picture (top row first for SDL) with the hotspot, whether it shows,
    // and the lock state, which keeps the pointer in the window.
    void ShowCursor(const CursorState& c) override {
        SDL_Cursor* made = nullptr;
        if (c.texture && c.texture->width() > 0 && c.texture->height() > 0) {
            const int w = c.texture->width(), h = c.texture->height();
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
            if (surface) {
                const std::vector<Color32>& px = c.texture->GetPixels32();
                for (int y = 0; y < h; ++y) {
                    std::memcpy(static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                                px.data() + static_cast<std::ptrdiff_t>(h - 1 - y) * w, static_cast<std::size_t>(w) * 4);
                }
                made = SDL_CreateColorCursor(surface, std::clamp(static_cast<int>(c.hotspot.x), 0, w - 1),
                                             std::clamp(static_cast<int>(c.hotspot.y), 0, h - 1));
                SDL_FreeSurface(surface);
            }
        }
        SDL_SetCursor(made ? made : SDL_GetDefaultCursor());
        if (cursor_) SDL_FreeCursor(cursor_);
        cursor_ = made;
        SDL_ShowCursor(c.visible && c.lockState != CursorLockMode::Locked ? SDL_ENABLE : SDL_DISABLE);
        SDL_SetWindowGrab(w_->window, c.lockState == CursorLockMode::None ? SDL_FALSE : SDL_TRUE);
    }

    std::vector<InputEvent> Poll() override {
        std::vector<InputEvent> out;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            InputEvent ev;
            switch (e.type) {
                case SDL_MOUSEMOTION:
                    ev.kind = InputEventKind::PointerMove;
                    ev.position = Screen(e.motion.x, e.motion.y);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::PointerDown : InputEventKind::PointerUp;
                    ev.position = Screen(e.button.x, e.button.y);
                    ev.button = e.button.button == SDL_BUTTON_RIGHT    ? 1
                                : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                : e.button.button == SDL_BUTTON_LEFT   ? 0
                                                                       : 3;
                    break;
                case SDL_MOUSEWHEEL:
                    ev.kind = InputEventKind::Wheel;
                    ev.wheel = {e.wheel.preciseX, e.wheel.preciseY};
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    ev.kind = e.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp;
                    ev.key = FromSdl(e.key.keysym.sym);
                    if (ev.key == KeyCode::None) continue;
                    break;
                case SDL_TEXTINPUT:
                    ev.kind = InputEventKind::Text;
                    ev.text = e.text.text;
                    break;
                case SDL_QUIT:
                    ev.kind = InputEventKind::Quit;
                    break;
                default:
                    // Pushed touches ride SDL's queue, so they keep their place among the rest.
                    if (e.type == touchEvent_ && touchEvent_ != static_cast<Uint32>(-1)) {
                        const auto it = pushedTouches_.find(e.user.code);
                        if (it == pushedTouches_.end()) continue;
                        ev = it->second;
                        pushedTouches_.erase(it);
                        break;
                    }
                    continue;
            }
            out.push_back(std::move(ev));
        }
        return out;
    }

    void Push(InputEvent ev) override {
        SDL_Event e{};
        const SDL_Point p = ToWindow(ev.position);
        switch (ev.kind) {
            case InputEventKind::PointerMove:
                e.type = SDL_MOUSEMOTION;
                e.motion.x = p.x;
                e.motion.y = p.y;
                break;
            case InputEventKind::PointerDown:
            case InputEventKind::PointerUp:
                e.type = ev.kind == InputEventKind::PointerDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.x = p.x;
                e.button.y = p.y;
                e.button.button = ev.button == 1 ? SDL_BUTTON_RIGHT : ev.button == 2 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT;
                e.button.state = ev.kind == InputEventKind::PointerDown ? SDL_PRESSED : SDL_RELEASED;
                e.button.clicks = 1;
                break;
            case InputEventKind::Wheel:
                e.type = SDL_MOUSEWHEEL;
                e.wheel.preciseX = ev.wheel.x;
                e.wheel.preciseY = ev.wheel.y;
                e.wheel.x = static_cast<Sint32>(ev.wheel.x);
                e.wheel.y = static_cast<Sint32>(ev.wheel.y);
                break;
            case InputEventKind::KeyDown:
            case InputEventKind::KeyUp:
                e.type = ev.kind == InputEventKind::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
                e.key.keysym.sym = ToSdl(ev.key);
                e.key.state = ev.kind == InputEventKind::KeyDown ? SDL_PRESSED : SDL_RELEASED;
                break;
            case InputEventKind::Text: {
                // SDL's text events hold up to 31 bytes; longer texts go in pieces of whole
                // characters.
                std::string_view rest = ev.text;
                while (!rest.empty()) {
                    std::size_t n = std::min<std::size_t>(rest.size(), 31);
                    while (n < rest.size() && n > 0 && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) --n;
                    SDL_Event t{};
                    t.type = SDL_TEXTINPUT;
                    std::copy_n(rest.data(), n, t.text.text);
                    t.text.text[n] = '\0';
                    SDL_PushEvent(&t);
                    rest.remove_prefix(n);
                }
                return;
            }
            case InputEventKind::Quit:
                e.type = SDL_QUIT;
                break;
            case InputEventKind::TouchDown:
            case InputEventKind::TouchMove:
            case InputEventKind::TouchUp:
                if (touchEvent_ == static_cast<Uint32>(-1)) return;
                e.type = touchEvent_;
                e.user.code = nextTouch_++;
                pushedTouches_[e.user.code] = ev;
                break;
        }
        SDL_PushEvent(&e);
    }

private:
    // Window points (top left origin) to screen points in drawable pixels (bottom left) and back.
    Vector2 Screen(int x, int y) const {
        const float s = w_->Scale();
        return {static_cast<float>(x) * s, static_cast<float>(w_->Size().y) - static_cast<float>(y) * s};
    }
    SDL_Point ToWindow(Vector2 screen) const {
        const float s = w_->Scale();
        return {static_cast<int>(std::lround(screen.x / s)),
                static_cast<int>(std::lround((static_cast<float>(w_->Size().y) - screen.y) / s))};
    }
    std::shared_ptr<Window> w_;
    Uint32 touchEvent_;
    Sint32 nextTouch_ = 0;
    std::map<Sint32, InputEvent> pushedTouches_;
    SDL_Cursor* cursor_ = nullptr;
};

class Audio : public AudioServer {
public:
    explicit Audio(SDL_AudioDeviceID device) : device_(device) {
        std::vector<float> lead(static_cast<std::size_t>(kLeadSeconds * kSampleRate) * kChannels, 0.0f);
        SDL_QueueAudio(device_, lead.data(), static_cast<Uint32>(lead.size() * sizeof(float)));
        SDL_PauseAudioDevice(device_, 0);
    }
    ~Audio() override {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    int sampleRate() const override { return kSampleRate; }
    void Drain(float maxSeconds) {
        const Uint32 start = SDL_GetTicks();
        while (SDL_GetQueuedAudioSize(device_) > 0 && SDL_GetTicks() - start < maxSeconds * 1000.0f) SDL_Delay(5);
        SDL_Delay(100);  // the device's own buffer
    }

protected:
    bool wantsOutput() const override { return true; }
    void Output(std::span<const float> frames) override {
        // In a window frames follow real time, so the queue keeps its lead; a run faster than
        // real time (tests) queues ahead and the device plays it all.
        SDL_QueueAudio(device_, frames.data(), static_cast<Uint32>(frames.size_bytes()));
    }

private:
    SDL_AudioDeviceID device_;
};

std::string FindFont(const std::string& wanted) {
    if (TTF_Font* f = TTF_OpenFont(wanted.c_str(), 12)) {
        TTF_CloseFont(f);
        return wanted;
    }
    Debug::LogWarning(fmt::format("font '{}' cannot be read ({}); trying another", wanted, TTF_GetError()));
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/share/fonts/truetype/dejavu", ec)) {
        if (entry.path().extension() != ".ttf") continue;
        if (TTF_Font* f = TTF_OpenFont(entry.path().c_str(), 12)) {
            TTF_CloseFont(f);
            return entry.path().string();
        }
    }
    Debug::LogWarning("no font can be read; texts show as boxes");
    return {};
}

// A display is a desktop's: X or Wayland (Wayland only where a compositor says it runs). SDL's
// other video drivers (a bare console's, off-screen) open no window a player sees; they are
// used only when SDL_VIDEODRIVER names them.
void ChooseVideoDrivers() {
    if (std::getenv("SDL_VIDEODRIVER")) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "wayland,x11" : "x11");
}

}  // namespace

bool DisplayAvailable(std::string& reason) {
    ChooseVideoDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

namespace {

// Keeps standard error closed while it lives: the sound library's back ends (ALSA's among them)
// write their own lines there when no device answers, and the game says it once itself.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<AudioServer> OpenAudio(std::string& error) {
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioServer::kChannels;
    want.samples = 1024;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<Audio>(device);
}

void DrainAudio(AudioServer& audio, float maxSeconds) {
    if (auto* sdl = dynamic_cast<Audio*>(&audio)) sdl->Drain(maxSeconds);
}

std::unique_ptr<Servers> OpenWindow(const WindowConfig& config, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The frame is drawn in software; it is shown through the window system's own picture
    // transfer, not handed to OpenGL, which without a graphics card (a virtual display, a remote
    // desktop) is itself drawn in software and costs more than the whole frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ChooseVideoDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("no display can be opened ({})", SDL_GetError());
        return nullptr;
    }
    auto window = std::make_shared<Window>();
    const Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | (config.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(1, config.size.x), std::max(1, config.size.y), flags);
    if (window->window) window->renderer = SDL_CreateRenderer(window->window, -1, SDL_RENDERER_SOFTWARE);
    if (!window->renderer) {
        error = fmt::format("no window can be opened ({})", SDL_GetError());
        return nullptr;
    }
    if (TTF_Init() == 0) {
        window->fontPath = FindFont(config.fontPath);
    } else {
        Debug::LogWarning(fmt::format("the font library does not start ({}); texts show as boxes", TTF_GetError()));
    }
    std::unique_ptr<AudioServer> audio;
    if (config.audio) {
        std::string audioError;
        audio = OpenAudio(audioError);
        if (!audio) Debug::LogWarning(fmt::format("no sound device ({}); playing silent", audioError));
    }
    if (!audio) audio = std::make_unique<HeadlessAudioServer>();
    auto servers = std::make_unique<Servers>(std::make_unique<Display>(window), std::make_unique<Canvas>(window),
                                             std::make_unique<Input>(window), std::move(audio));
    servers->SetVideo(std::make_unique<ffmpeg::FfmpegVideoServer>(config.exactVideoFrames));
    return servers;
}

}  // namespace engine::sdl
