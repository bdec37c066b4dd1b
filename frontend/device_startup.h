// Components that fit the game to the device it runs on:
//   DeviceStartupTweaks  at start: keeps the screen awake, and -- with the low-end option on and
//                        a graphics device whose name holds kWeakDeviceName (exact case) --
//                        drops to the lowest quality at 1280 x 720;
//   SafeAreaFitter       moves panels right of the screen's left inset (a notch) and sizes a
//                        bar to fill it;
//   DeviceCanvasScaler   makes the canvas follow the width on devices whose generation name
//                        holds kPhoneGeneration, else the mean of width and height;
//   FrameRateSetter      asks for its frame rate at start and when applied;
//   FpsLabel             while its setting is on, shows the smoothed frame time and rate along
//                        the top of the screen, in the canvas's immediate GUI pass;
//   QualityObjectSwitch  shows its objects only within a range of quality levels (in an editor
//                        test mission some object names decide instead).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/config_entity.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/servers/servers.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace game {

class DeviceStartupTweaks : public engine::Behaviour {
public:
    static constexpr const char* kWeakDeviceName = "software";

    std::shared_ptr<ConfigEntity> lowEndOption;

    template <class V>
    void Fields(V& v) {
        v("lowEndOption", lowEndOption);
    }

    void Apply();

protected:
    void Start() override { Apply(); }
};

class SafeAreaFitter : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Graphic> bar;
    std::vector<engine::Ref<engine::ui::RectTransform>> panels;

    template <class V>
    void Fields(V& v) {
        v("bar", bar);
        v("panels", panels);
    }

    void Fit();

protected:
    void Start() override { Fit(); }
};

// The element's lower-left offset from its anchors (the engine's offsetMin) set to x, its upper
// right edge kept.
void SetOffsetMinX(engine::ui::RectTransform& rect, float x);

class DeviceCanvasScaler : public engine::Behaviour {
public:
    static constexpr const char* kPhoneGeneration = "Phone";

    engine::Ref<engine::ui::Canvas> canvasScaler;

    template <class V>
    void Fields(V& v) {
        v("canvasScaler", canvasScaler);
    }

    void Apply();

protected:
    void Start() override { Apply(); }
};

class FrameRateSetter : public engine::Behaviour {
public:
    int frameRate = 60;

    template <class V>
    void Fields(V& v) {
        v("frameRate", frameRate);
    }

    void Apply();

protected:
    void Start() override { Apply(); }
};

class FpsLabel : public engine::Behaviour {
public:
    float smoothedFrameTime = 0.0f;
    // Shows the label while on; no setting: always.
    std::shared_ptr<ConfigEntity> setting;

    template <class V>
    void Fields(V& v) {
        v("setting", setting);
    }

    // The label of a screen of that size for the smoothed frame time.
    static engine::GuiLabel LabelFor(engine::Vector2Int screen, float frameTime);
    void Smooth(float unscaledFrameTime) { smoothedFrameTime += (unscaledFrameTime - smoothedFrameTime) * 0.1f; }

protected:
    void Update() override;
};

class QualityObjectSwitch : public engine::Behaviour {
public:
    // In an editor test mission an object of one of these names hides its objects, ...
    static constexpr const char* kEditorOffNames[] = {"Editor hidden", "Scenery", "Weather", "Wildlife"};
    // ... and one of these shows them, whatever the quality.
    static constexpr const char* kEditorOnNames[] = {"Editor shown", "Editor grid"};

    bool applyOnStart = true;
    std::vector<engine::Ref<engine::GameObject>> objects;
    int minQuality = 0;
    int maxQuality = 3;

    template <class V>
    void Fields(V& v) {
        v("applyOnStart", applyOnStart);
        v("objects", objects);
        v("minQuality", minQuality);
        v("maxQuality", maxQuality);
    }

    void Apply();

protected:
    void Start() override {
        if (applyOnStart) Apply();
    }
};

}  // namespace game
