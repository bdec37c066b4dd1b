// TimedProgress: keeps the unit's token on the tactical map in step with what the unit reported.
// When the radio reveals the unit's position (SetState), the module creates the token at the
// unit or glides the existing one from where it stands to the unit over `duration` game seconds;
// while the token glides its collider is off so the player cannot pick it up. The whole module
// rests while its setting (a bool configuration entry: automatic unit markers) is off.
//
// The unit gives it the unit at spawn, then runs Init, and ticks it every frame.
#pragma once

#include <memory>

#include "foundation/config_entity.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "units/unit_module.h"

namespace game {

class UnitController;
class MapToken;

class TimedProgress : public UnitModule {
public:
    // The label of a token that does not say which unit it is.
    static constexpr const char* kAnonymousLabel = "?";
    // The side tag of such a token.
    static constexpr int kAnonymousSide = 3;

    engine::Ref<engine::GameObject> tokenObject;  // scene; optional token placed in the scene
    engine::Ref<MapToken> token;
    std::shared_ptr<ConfigEntity> enabledSetting;  // scene; required for SetState
    engine::Ref<UnitController> unit;
    int state = 0;  // of the last request that reached the token: 0 anonymous, else own
    engine::Vector3 from{};
    engine::Vector3 to{};
    float progress = 0.0f;  // game seconds glided, 0 to duration
    float duration = 1.0f;  // scene; game seconds of one glide

    template <class V>
    void Fields(V& v) {
        v("tokenObject", tokenObject);
        v("enabledSetting", enabledSetting);
        v("duration", duration);
    }

    virtual void SetUnit(UnitController& owner);
    // After the unit is set: the scene's token, if any, and nothing to glide.
    virtual void Init();
    int TickOrder() const override { return 1200; }
    void SetUp(UnitController& owner) override {
        SetUnit(owner);
        Init();
    }
    // Advances a glide (nothing while the setting is off); the collider comes back on arrival.
    void Tick() override;
    // A report of the radio: 1 (or any value but 0) shows the unit's own token, 0 an anonymous
    // one. Creates a missing token at the unit at once; destroys the token of a unit out of play;
    // replaces an anonymous token by the own one; otherwise glides the token to the unit. Without
    // a setting an error; with it off nothing; without a unit only the value is kept.
    virtual void SetState(int value);
    // Destroys the token's object and forgets it; RemoveToken is the designer hook of the same.
    void DestroyToken();
    void RemoveToken() { DestroyToken(); }
    // A new token at the unit: labelled with its callsign (its object's name without a radio),
    // tagged with its side and kind; or, anonymous, with a fixed label and side tag 3.
    void SpawnUnitToken();
    void SpawnAnonymousToken();
};

}  // namespace game
