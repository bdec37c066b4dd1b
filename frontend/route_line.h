// RouteLine: the line drawn along a unit's path on the map, the units' UnitRouteLine (which says
// how the unit's body and status use it). It sits on the unit's body object beside a line
// renderer (one is added when there is none) and hands itself to the body at start-up. A unit whose behaviour is off (out of
// play) keeps its line hidden; the line also hides once the body's agent has reached the end of
// its path, and shows again with the next route. A settings toggle can limit the lines to the
// unit selected on the radio panel.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "foundation/config_entity.h"
#include "platform/core/object.h"
#include "platform/core/vector.h"
#include "platform/render/line_renderer.h"
#include "units/unit_body.h"
#include "units/unit_route_line.h"

namespace game {

class RouteLine : public UnitRouteLine {
public:
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<UnitBody> body;
    // The settings toggle: when it is off, only the unit selected on the radio panel shows its
    // route; without one every unit does.
    std::shared_ptr<ConfigEntity> showAllEntry;

    template <class V>
    void Fields(V& v) {
        v("line", line);
        v("showAllEntry", showAllEntry);
    }

    void SetTarget(std::vector<engine::Vector3> points) override;
    const std::optional<std::vector<engine::Vector3>>& GetTarget() const override { return target; }
    // Sets the line's point count to 0 (the stored points stay).
    void Clear() override;
    // What the line shows now (nothing while it is hidden).
    std::vector<engine::Vector3> GetDrawnPoints() const;
    bool IsShown() const { return line && line->enabled(); }

protected:
    void Start() override;
    void Update() override;

private:
    void Resolve();
    void Redraw();
    // Whether the settings let this unit's route show now.
    bool Chosen() const;
    std::optional<std::vector<engine::Vector3>> target;
};

}  // namespace game
