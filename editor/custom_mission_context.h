// CustomMissionContext: what the objects of a built user mission need, set in the user-mission
// scene: the palettes, the three channels the mission end triggers raise, the channel goal zones
// raise with their completion text, the language entry of every text the build makes, and the
// setting, speaker, composer and clip handed to dialogues. Data only.
#pragma once

#include <memory>

#include "comms/radio_message_composer.h"
#include "comms/radio_operator.h"
#include "editor/mission_loader_prefabs.h"
#include "foundation/config_entity.h"
#include "foundation/vellrh_event.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

class CustomMissionContext : public engine::Behaviour {
public:
    std::shared_ptr<MissionLoaderPrefabs> loaderPrefabs;
    std::shared_ptr<VellrhEvent> endChannelA;
    std::shared_ptr<VellrhEvent> endChannelB;
    std::shared_ptr<VellrhEvent> endChannelC;
    std::shared_ptr<VellrhEvent> zoneTextChannel;
    std::shared_ptr<ConfigEntity> languageEntry;
    std::shared_ptr<ConfigEntity> dialogueSetting;
    engine::Ref<RadioMessageComposer> commandComposer;
    engine::Ref<RadioOperator> dialogueSpeaker;
    std::shared_ptr<engine::audio::AudioClip> optionClip;

    template <class V>
    void Fields(V& v) {
        v("loaderPrefabs", loaderPrefabs);
        v("endChannelA", endChannelA);
        v("endChannelB", endChannelB);
        v("endChannelC", endChannelC);
        v("zoneTextChannel", zoneTextChannel);
        v("languageEntry", languageEntry);
        v("dialogueSetting", dialogueSetting);
        v("commandComposer", commandComposer);
        v("dialogueSpeaker", dialogueSpeaker);
        v("optionClip", optionClip);
    }
};

// Marks the object below which every map of the user-mission scene lies.
class MapsContainer : public engine::Behaviour {
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace game
