/*
 * Fills the current type registry in a single pass, tying each type to the string it is looked up
 * by. Components are registered here directly, while the animation, physics, UI, audio and video
 * kits add theirs through their own functions.
 */
#include "platform/register_types.h"

#include "platform/analytics/analytics_tracker.h"
#include "platform/audio/audio_types.h"
#include "platform/core/type_registry.h"
#include "platform/nav/ai_path.h"
#include "platform/nav/pathfinding_manager.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/anim/register_anim_types.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/speech/speech_recognizer_listener.h"
#include "platform/ui/register_ui_types.h"
#include "platform/video/video_clip.h"

namespace engine {

void RegisterPlatformTypes() {
    auto& r = TypeRegistry::Get();
    r.RegisterComponent<nav::PathfindingManager>("PathfindingManager");
    // The hook ties a string to a member function. The compiler checks the pointer but not the
    // string, so renaming the method leaves the hook's name as it was.
    r.RegisterComponent<nav::AIPath>("AIPath").Hook("SearchPath", &nav::AIPath::SearchPath);
    r.RegisterComponent<nav::AIDestinationSetter>("AIDestinationSetter")
        .Hook("UpdateDestination", &nav::AIDestinationSetter::UpdateDestination);
    r.RegisterComponent<SpriteRenderer>("SpriteRenderer");
    r.RegisterComponent<TextRenderer>("TextRenderer");
    r.RegisterComponent<Camera>("Camera");
    r.RegisterComponent<speech::SpeechRecognizerListener>("SpeechRecognizerListener");
    r.RegisterComponent<CameraView>("CameraView");
    r.RegisterComponent<CameraBrain>("CameraBrain");
    r.RegisterComponent<CameraOffset>("CameraOffset");
    r.RegisterComponent<LineRenderer>("LineRenderer");
    r.RegisterComponent<ParticleSystem>("ParticleSystem");
    r.RegisterComponent<Light>("Light");
    RegisterAnimTypes();
    // Loaders are keyed by file extension, dot included.
    r.RegisterAssetLoader(".png", LoadSpriteFile);
    RegisterPhysicsTypes();
    ui::RegisterUiTypes();
    audio::RegisterAudioTypes();
    RegisterVideoTypes();
    // The registered name differs from the class name; scene and prefab files depend on the
    // string, so it must survive a rename of the class.
    r.RegisterComponent<analytics::Tracker>("AnalyticsTracker");
}

}  // namespace engine
