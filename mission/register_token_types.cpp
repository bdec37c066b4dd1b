// One group of RegisterMissionTypes(); the groups are listed in register_types_parts.h.
#include "mission/register_types_parts.h"

#include "mission/map_label_spawner.h"
#include "mission/map_token.h"
#include "mission/map_token_panel.h"
#include "mission/square_marker.h"
#include "mission/vocabulary_tag.h"
#include "platform/core/type_registry.h"

namespace game {

// Nothing here creates or runs a token; the function only records types and method addresses, so
// it needs no scene or map.
void RegisterMissionTokenTypes() {
    auto& r = engine::TypeRegistry::Get();
    r.RegisterComponent<MapToken>("MapToken")
        .Hook("OpenPanel", &MapToken::OpenPanel)
        .Hook("RemoveIfOutOfMap", &MapToken::RemoveIfOutOfMap)
        .Hook("Remove", &MapToken::Remove);
    // The order of this chain says nothing about the order of calls. OnBeginDrag, OnDrag and
    // OnEndDrag are bound one by one, and the sequence of a drag is up to whatever invokes them.
    r.RegisterComponent<MapTokenPanel>("MapTokenPanel")
        .Hook("Lock", &MapTokenPanel::Lock)
        .Hook("Unlock", &MapTokenPanel::Unlock)
        .Hook("Delete", &MapTokenPanel::Delete)
        .Hook("DeleteIfSelected", &MapTokenPanel::DeleteIfSelected)
        .Hook("InitArrow", &MapTokenPanel::InitArrow)
        .Hook("Hide", &MapTokenPanel::Hide)
        .Hook("ShowIfHidden", &MapTokenPanel::ShowIfHidden)
        .Hook("OnBeginDrag", &MapTokenPanel::OnBeginDrag)
        .Hook("OnDrag", &MapTokenPanel::OnDrag)
        .Hook("OnEndDrag", &MapTokenPanel::OnEndDrag)
        .Hook("FaceToPointer", &MapTokenPanel::FaceToPointer)
        .Hook("DragStartHandle", &MapTokenPanel::DragStartHandle)
        .Hook("DragEndHandle", &MapTokenPanel::DragEndHandle)
        .Hook("DragWidthHandle", &MapTokenPanel::DragWidthHandle);
    // ObjectiveMarker also registers a hook called DestroySelf. This one is chained to
    // SquareMarker's own registration, which ties it to that type.
    r.RegisterComponent<SquareMarker>("SquareMarker").Hook("DestroySelf", &SquareMarker::DestroySelf);
    r.RegisterComponent<VocabularyTag>("VocabularyTag");
    // The three hooks are chained here, after VocabularyTag's statement has ended; that type has
    // none.
    r.RegisterComponent<MapLabelSpawner>("MapLabelSpawner")
        .Hook("RotateLeft", &MapLabelSpawner::RotateLeft)
        .Hook("RotateRight", &MapLabelSpawner::RotateRight)
        .Hook("PlaceAtPointer", &MapLabelSpawner::PlaceAtPointer);
}

}  // namespace game
