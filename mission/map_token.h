// MapToken: a token on the tactical map -- a marker with a short text that the player drags,
// locks, renames and removes, or an arrow stretched between two handles with a third for its
// width. The token spawner, the token placement and the radio log create tokens at run time;
// scene tokens register with the scene registry, whose start-up runs Init as its last step. The
// world snapshot keeps tokens as MapTokenRecords.
//
// Drag and FaceToPointer follow the pointer on the map plane, seen through the main camera
// (PointerOnMapPlane); their forms with a point take one already found, as the map input and the
// tests hand it in.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/config_entity.h"
#include "foundation/text_object.h"
#include "mission/map_token_record.h"
#include "mission/scene_registrant.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/physics/collider.h"

namespace game {

class MapTokenPanel;

class MapToken : public engine::Behaviour, public SceneRegistrant {
public:
    // Joins the two label parts of BuildText.
    static constexpr const char* kLabelSeparator = " ";

    int id = 0;
    std::string text;
    std::shared_ptr<TextObject> labelFirst;
    std::shared_ptr<TextObject> labelSecond;
    std::shared_ptr<TextObject> defaultText;
    engine::Ref<MapTokenPanel> panel;
    int tagA = 0;
    int tagB = 0;
    bool noAutoFocus = false;
    bool locked = false;
    engine::Event<std::string> onMoved;
    engine::Event<std::string> onRemoved;
    bool restored = false;
    bool hideByConfig = false;
    std::shared_ptr<ConfigEntity> hideEntry;
    engine::Ref<engine::Collider> bodyCollider;
    float lengthScale = 0.0f;
    float widthScale = 0.0f;
    bool startHidden = false;
    engine::Event<> onEndDrag;
    engine::Ref<engine::GameObject> outOfMapIndicator;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("text", text);
        v("labelFirst", labelFirst);
        v("labelSecond", labelSecond);
        v("defaultText", defaultText);
        v("panel", panel);
        v("tagA", tagA);
        v("tagB", tagB);
        v("noAutoFocus", noAutoFocus);
        v("locked", locked);
        v("onMoved", onMoved);
        v("onRemoved", onRemoved);
        v("hideByConfig", hideByConfig);
        v("hideEntry", hideEntry);
        v("lengthScale", lengthScale);
        v("widthScale", widthScale);
        v("startHidden", startHidden);
        v("onEndDrag", onEndDrag);
        v("outOfMapIndicator", outOfMapIndicator);
    }

    // True while the HUD's pen draws or erases (PenModeSwitch), or its MapOverlayPanel is open
    // or holds its blocking flag.
    static bool IsInteractionBlocked();

    // Hands the token to the registry's token list.
    void RegisterWith(SceneRegistry* registry) override;
    // Start-up (the registry's last step, or at once for a token created at run time): takes the
    // object's collider and hides the object when startHidden.
    virtual void Init();

    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    const std::string& GetText() const { return text; }
    bool IsActive() const { return gameObject().activeSelf(); }
    void SetActive(bool value) { gameObject().SetActive(value); }
    bool IsLocked() const { return locked; }
    void SetLocked(bool value) { locked = value; }
    void SetPanel(MapTokenPanel* value);
    bool WasRestored() const { return restored; }
    void SetRestored(bool value) { restored = value; }
    // The text; the panel's input shows it, or without a panel the text is logged.
    void SetText(const std::string& value);
    // With both label parts: the first part capitalised (first letter upper, the rest lower), the
    // separator, and the second part in upper case.
    void BuildText();
    // The panel's selection, not forced (nothing without a panel).
    void Select();
    void Deselect();
    void OpenPanel();
    // The pointer's screen point on the map plane: its depth is the main camera's height above
    // the map. None without a main camera.
    static std::optional<engine::Vector3> PointerOnMapPlane();
    // To (point x, own height, point z); onMoved with the text; the out-of-map indicator shows
    // exactly while the token lies outside the token area.
    void Drag(engine::Vector3 pointerPoint);
    void Drag();
    // Faces away from the pointer point (taken at the token's height).
    void FaceToPointer(engine::Vector3 pointerPoint);
    void FaceToPointer();
    // Arrow: at the midpoint, looking towards start, depth scale = length x lengthScale.
    void SetArrow(engine::Vector3 start, engine::Vector3 end);
    // Arrow width scale = distance to the point x widthScale.
    void SetWidth(engine::Vector3 point);
    // x beyond the token area's max, below its min, then z likewise (area relative to the map).
    bool IsOutOfMap() const;
    void RemoveIfOutOfMap();
    // onRemoved with the text (empty in the editor's test mission, flag 7), unregistered, text
    // input flag 5 cleared, the object destroyed.
    void Remove();
    void DisableCollider();
    void EnableCollider();
    MapTokenRecord CaptureState() const;
    // Position, text, the object's active flag; restored = true. tagA and tagB stay.
    void RestoreState(const MapTokenRecord& record);

protected:
    // Hides by configuration; a token that was not restored gets its default text.
    void Start() override;
};

}  // namespace game
