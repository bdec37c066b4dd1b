/*
 * Holds what one list row shows and does: Setup stores it, and activating the row sends it back to
 * the owning list or raises an event channel.
 */
#include "frontend/map_point_list_item.h"

#include "frontend/map_point_list.h"

namespace game {

void MapPointListItem::Setup(const std::string& text, engine::GameObject* rowSubList, engine::Color32 colour,
                             MapPointList* list, const std::string& rowLabelTemplate, bool rowDisabled,
                             std::shared_ptr<VellrhEvent> rowChannel) {
    if (label) label->text = text;
    if (background) background->color = colour;
    subList = rowSubList;
    owner = list;
    labelTemplate = rowLabelTemplate;
    disabled = rowDisabled;
    channel = std::move(rowChannel);
}

void MapPointListItem::OpenSubList() {
    // The owner's set includes this row's own sub-list, so the closing must come before the
    // opening.
    if (owner) owner->HideSubLists();
    if (subList) subList->SetActive(true);
}

void MapPointListItem::Activate() {
    // A channel wins even on a disabled row; disabled is tested for spawning only.
    if (channel) {
        channel->Raise();
        return;
    }
    if (owner && !labelTemplate.empty() && !disabled) owner->SpawnMapLabel(labelTemplate, true);
}

}  // namespace game
