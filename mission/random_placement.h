// RandomPlacement: moves an object (often a unit) and objects attached to it to a random spot at
// mission start -- one of a set of spawn points, or a random signed offset from where it stands.
// The world snapshot keeps where it went (CaptureState) and puts it there again on a restore,
// which also suppresses the start placement.
#pragma once

#include <vector>

#include "foundation/serializable_vector3.h"
#include "mission/hud_parts.h"
#include "mission/scene_registrant.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/io/record.h"

namespace game {

// A placement's saved state: id, the placement object's own active flag, the moved position.
struct RandomPlacementRecord {
    int id = 0;
    bool active = false;
    SerializableVector3 position;
    ENGINE_RECORD(RandomPlacementRecord, id, active, position)
    friend bool operator==(const RandomPlacementRecord&, const RandomPlacementRecord&) = default;
};

class RandomPlacement : public engine::Behaviour, public SceneRegistrant {
public:
    int id = 0;
    engine::Ref<engine::GameObject> target;  // empty: the own object
    bool placeAtStart = false;
    engine::Ref<SpawnPointSource> spawnPoints;
    engine::Vector3 minOffset{};  // magnitudes; x and z are used
    engine::Vector3 maxOffset{};
    std::vector<engine::Ref<engine::Transform>> attached;
    bool restored = false;
    bool placed = false;
    // Captured in the snapshot even when it never moved.
    bool keepInSnapshot = false;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("target", target);
        v("placeAtStart", placeAtStart);
        v("spawnPoints", spawnPoints);
        v("minOffset", minOffset);
        v("maxOffset", maxOffset);
        v("attached", attached);
        v("keepInSnapshot", keepInSnapshot);
    }

    // SceneRegistry::RegisterRandomPlacement (this).
    void RegisterWith(SceneRegistry* registry) override;
    // With spawn points: a point not taken before. Otherwise, drawn in this order: sign x,
    // magnitude x in [minOffset.x, maxOffset.x], sign z, magnitude z; the spot is the own
    // position plus the signed offsets. Then MoveTo the spot.
    void Place();
    // The moved object (a unit through its position setter, so its body and marker follow) and
    // every attached transform go to (x, own height, z); placed = true.
    void MoveTo(float x, float z);
    RandomPlacementRecord CaptureState() const;
    // MoveTo the record's x and z, restored = true, the own object's active flag as recorded.
    void RestoreState(const RandomPlacementRecord& record);
    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    bool IsPlaced() const { return placed; }
    // -1 or +1 with equal chance.
    static int RandomSign();

protected:
    // Places at start when placeAtStart and not restored.
    void Start() override;

private:
    engine::GameObject& Moved() const;
};

}  // namespace game
