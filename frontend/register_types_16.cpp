// One group of RegisterFrontendTypes(); the groups are listed in register_types_groups.h.
// The camera rumble, the noise-driven lamp, the timeline starter, the spawn id floor and the
// settings entry for the news address.
#include "frontend/register_types_groups.h"

#include "frontend/camera_noise_decay.h"
#include "frontend/light_noise_flicker.h"
#include "frontend/news/news_url_field.h"
#include "frontend/spawn_id_start.h"
#include "frontend/timeline_starter.h"
#include "platform/core/type_registry.h"

namespace game {

void RegisterFrontendTypes16() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<CameraNoiseDecay>("CameraNoiseDecay").Hook("AddIntensity", &CameraNoiseDecay::AddIntensity);
    r.RegisterComponent<LightNoiseFlicker>("LightNoiseFlicker").Hook("Restore", &LightNoiseFlicker::Restore);
    r.RegisterComponent<TimelineStarter>("TimelineStarter");
    r.RegisterComponent<SpawnIdStart>("SpawnIdStart")
        .Hook("SetStartValue", &SpawnIdStart::SetStartValue)
        .Hook("Apply", &SpawnIdStart::Apply);
    r.RegisterComponent<NewsUrlField>("NewsUrlField").Hook("Apply", &NewsUrlField::Apply).Hook("Show", &NewsUrlField::Show);
}

}  // namespace game
