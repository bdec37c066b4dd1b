/*
 * Moves, turns, scales, names and removes a map token by writing to its own transform and text.
 * Pointer input is first turned into a point on the map plane and then passed to the overloads
 * that take a point. Selection and opening are left to the linked panel and do nothing without
 * one, while SetText pushes new text back to that panel. RestoreState has to run before Start if
 * the default text is to be skipped.
 */
#include "mission/map_token.h"

#include <cmath>

#include "foundation/game_state_flags.h"
#include "mission/map_grid.h"
#include "mission/map_token_panel.h"
#include "mission/mission_services.h"
#include "mission/scene_registry.h"
#include "platform/core/debug.h"
#include "platform/core/transform.h"
#include "platform/io/text.h"
#include "platform/render/camera.h"
#include "platform/servers/input.h"

namespace game {

bool MapToken::IsInteractionBlocked() {
    const auto& blocked = MissionServices::Get().mapInputBlocked;
    return blocked && blocked();
}

void MapToken::RegisterWith(SceneRegistry* registry) {
    if (!registry) return LogNoRegistry("MapToken");
    registry->RegisterMapToken(*this);
}

void MapToken::Init() {
    bodyCollider = gameObject().GetComponent<engine::Collider>();
    if (startHidden) gameObject().SetActive(false);
}

void MapToken::Start() {
    if (hideByConfig && hideEntry && hideEntry->GetBool()) gameObject().SetActive(false);
    // A restored token keeps the text its record gave it.
    if (defaultText && !restored) text = defaultText->GetText();
}

void MapToken::SetPanel(MapTokenPanel* value) { panel = value; }

void MapToken::SetText(const std::string& value) {
    text = value;
    if (panel)
        panel->RefreshInputText();
    else
        engine::Debug::Log("MapToken " + std::to_string(id) + ": text '" + text + "'");
}

void MapToken::BuildText() {
    if (!labelFirst || !labelSecond) return;
    // Parts "alpha" and "two" give "Alpha TWO".
    text = engine::Text::CapitaliseFirst(labelFirst->GetText()) + kLabelSeparator +
           engine::Text::ToUpper(labelSecond->GetText());
}

void MapToken::Select() {
    // Unforced, so the panel refuses a locked token.
    if (panel) panel->SetSelected(true, false);
}

void MapToken::Deselect() {
    if (panel) panel->SetSelected(false, false);
}

void MapToken::OpenPanel() {
    if (panel) panel->SetOpen(true);
}

void MapToken::Drag(engine::Vector3 pointerPoint) {
    transform().SetPosition({pointerPoint.x, transform().position().y, pointerPoint.z});
    onMoved.Invoke(text);
    if (outOfMapIndicator) outOfMapIndicator->SetActive(IsOutOfMap());
}

std::optional<engine::Vector3> MapToken::PointerOnMapPlane() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return std::nullopt;
    const engine::Vector2 pointer = engine::Input::mousePosition();
    // ScreenToWorldPoint takes this as the distance from the camera: a camera at height 50 over a
    // map at height 2 gives 48.
    const float depth = camera->transform().position().y - MapGrid::GetMapPosition().y;
    return camera->ScreenToWorldPoint({pointer.x, pointer.y, depth});
}

void MapToken::Drag() {
    if (const auto point = PointerOnMapPlane()) Drag(*point);
}

void MapToken::FaceToPointer() {
    if (const auto point = PointerOnMapPlane()) FaceToPointer(*point);
}

void MapToken::FaceToPointer(engine::Vector3 pointerPoint) {
    const engine::Vector3 own = transform().position();
    // The pointer is taken at the token's height so that the token turns without tilting. A zero
    // vector has no direction, so the old rotation then stays.
    const engine::Vector3 away = own - engine::Vector3{pointerPoint.x, own.y, pointerPoint.z};
    if (away.sqrMagnitude() > 0.0f) transform().SetRotation(engine::Quaternion::LookRotation(away));
}

void MapToken::SetArrow(engine::Vector3 start, engine::Vector3 end) {
    // The position comes first because the direction below is read from the new midpoint. From (0,
    // 0, 0) to (10, 0, 0) the token sits at (5, 0, 0) and looks along (-5, 0, 0); with lengthScale
    // 0.1 its z scale is 1.
    transform().SetPosition((start + end) * 0.5f);
    const engine::Vector3 towards = start - transform().position();
    if (towards.sqrMagnitude() > 0.0f) transform().SetRotation(engine::Quaternion::LookRotation(towards));
    engine::Vector3 scale = transform().localScale();
    scale.z = engine::Vector3::Distance(start, end) * lengthScale;
    transform().SetLocalScale(scale);
}

void MapToken::SetWidth(engine::Vector3 point) {
    engine::Vector3 scale = transform().localScale();
    // Measured from the token's position, which for an arrow is the midpoint that SetArrow gave
    // it.
    scale.x = engine::Vector3::Distance(transform().position(), point) * widthScale;
    transform().SetLocalScale(scale);
}

bool MapToken::IsOutOfMap() const {
    const engine::Vector3 p = MapGrid::GetMapPosition();
    const engine::Vector3 min = MapGrid::GetTokenAreaMin();
    const engine::Vector3 max = MapGrid::GetTokenAreaMax();
    const engine::Vector3 t = transform().position();
    // The edges count as inside: with the map at x 100 and an area from -50 to 50, x 150 is in and
    // 151 is out.
    return t.x > p.x + max.x || t.x < p.x + min.x || t.z > p.z + max.z || t.z < p.z + min.z;
}

void MapToken::RemoveIfOutOfMap() {
    if (IsOutOfMap()) Remove();
}

void MapToken::Remove() {
    // Listeners hear of the removal before the token is unregistered; destruction comes last
    // because the steps before it still use the token.
    onRemoved.Invoke(GameStateFlags::GetFlag7() ? std::string() : text);
    SceneRegistry::UnregisterMapToken(*this);
    GameStateFlags::SetFlag5(false);
    engine::Destroy(gameObject());
}

void MapToken::DisableCollider() {
    if (bodyCollider) bodyCollider->SetEnabled(false);
}

void MapToken::EnableCollider() {
    if (bodyCollider) bodyCollider->SetEnabled(true);
}

MapTokenRecord MapToken::CaptureState() const {
    return {id, text, gameObject().activeSelf(), SerializableVector3(transform().position()), tagA, tagB};
}

void MapToken::RestoreState(const MapTokenRecord& record) {
    transform().SetPosition(record.position.ToVector3());
    SetText(record.text);
    gameObject().SetActive(record.active);
    restored = true;
}

}  // namespace game
