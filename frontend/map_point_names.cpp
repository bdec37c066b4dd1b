/*
 * Keeps a text label beside each map point found under the registry, refreshed every frame.
 * LateUpdate walks the points and gives each the next label in labels_, making labels as needed;
 * those left over are switched off and kept for reuse. A label belongs to a place in that walk,
 * not to a point, so its name and position are brought up to date each time.
 */
#include "frontend/map_point_names.h"

#include <optional>
#include <string>
#include <string_view>

#include "mission/map_point.h"
#include "mission/map_point_key.h"
#include "mission/map_point_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/text_renderer.h"

namespace game {
namespace {

// "Bridge", "Forest 2", "Landing zone 3": the point type's name in words, and the number from the
// second point of a type on, as the radio says it. The type names serve before the radio's
// vocabulary is read, and in every language.
std::string NameOf(MapPointKey key) {
    const std::optional<std::string_view> type = MapPointTypeName(key.type);
    std::string name;
    // An inner capital starts a new word, so "LandingZone" with number 3 becomes "Landing zone 3";
    // a type without a name reads "Point".
    for (const char c : type.value_or("Point")) {
        if (c >= 'A' && c <= 'Z' && !name.empty()) {
            name += ' ';
            name += static_cast<char>(c - 'A' + 'a');
        } else {
            name += c;
        }
    }
    if (key.number >= 2) {
        name += ' ';
        name += std::to_string(key.number);
    }
    return name;
}

}  // namespace

void MapPointNames::LateUpdate() {
    std::size_t used = 0;
    if (MapPointRegistry* registry = MapPointRegistry::root.value().get()) {
        for (const MapPoint* point : registry->gameObject().GetComponentsInChildren<MapPoint>()) {
            // A label is made at the end of the pool or in a slot whose label is gone. Colour and
            // size are set only then, so changing them affects labels made afterwards.
            if (used == labels_.size() || !labels_[used]) {
                engine::GameObject& object = engine::GameObject::Create("Map point name", &gameObject());
                object.transform().SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
                auto& text = object.AddComponent<engine::TextRenderer>();
                text.color = colour;
                text.characterSize = characterSize;
                if (used == labels_.size()) labels_.emplace_back(&text);
                else labels_[used] = &text;
            }
            engine::TextRenderer& text = *labels_[used++];
            std::string name = NameOf(point->GetKey());
            if (text.text != name) text.text = std::move(name);
            text.transform().SetPosition(point->transform().position() + offset);
            if (!text.gameObject().activeSelf()) text.gameObject().SetActive(true);
        }
    }
    // Without a registry used is still 0, so every label goes off.
    for (std::size_t i = used; i < labels_.size(); ++i) {
        if (labels_[i] && labels_[i]->gameObject().activeSelf()) labels_[i]->gameObject().SetActive(false);
    }
}

}  // namespace game
