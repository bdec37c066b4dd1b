/*
 * Keeps a polyline's point access within bounds and converts its points to world space.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>

#include "platform/core/transform.h"

namespace engine {

// A negative count empties the list.
void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 point) {
    if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = point;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<std::size_t>(index)] : Vector3::zero();
}

Vector3 LineRenderer::WorldPoint(int index) const {
    const Vector3 p = GetPosition(index);
    // Local points pass through the object's transform; an index out of range has become the local
    // origin by then.
    return useWorldSpace ? p : transform().TransformPoint(p);
}

}  // namespace engine
