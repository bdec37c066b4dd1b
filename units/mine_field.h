// MineField: an area that harms or alarms units that enter it. So far only what the scene
// registry drives: the armed flag's refresh at start-up and its frame step.
#pragma once

#include "platform/io/record.h"

#include "mission/scene_registrant.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

// A mine field's saved state: id, armed flag, the field object's own active flag.
struct MineFieldRecord {
    int id = 0;
    bool armed = false;
    bool active = false;
    ENGINE_RECORD(MineFieldRecord, id, armed, active)
    friend bool operator==(const MineFieldRecord&, const MineFieldRecord&) = default;
};

class MineField : public engine::Behaviour, public SceneRegistrant {
public:
    int id = 0;
    // The field scans only while armed.
    bool armed = false;

    template <class V>
    void Fields(V& v) {
        v("id", id);
    }

    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    MineFieldRecord SaveState() const { return {id, armed, gameObject().activeSelf()}; }
    // armed as recorded; the field object is activated or deactivated as recorded.
    void RestoreState(const MineFieldRecord& record) {
        armed = record.armed;
        gameObject().SetActive(record.active);
    }
    // SceneRegistry::RegisterMineField (this).
    void RegisterWith(SceneRegistry* registry) override;
    // Start-up: its armed flag from its settings (virtual so tests can record the call).
    virtual void RefreshFlag();
    // Frame step, run by the scene registry while the mission runs and the field is active.
    virtual void TickIfActive();
};

}  // namespace game
