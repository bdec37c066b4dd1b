// LineRenderer: a polyline through world points (the units' route lines, cables), drawn by the
// frame pass through every camera after the sprites and before the world's texts. Its width is
// in pixels on the screen, so a route stays readable at any zoom; a dash length above 0 draws it
// dashed (dash and gap in pixels). Points are in world space unless useWorldSpace is off, then in
// the object's local space.
//
//     auto& line = go.AddComponent<engine::LineRenderer>();
//     line.SetPositions(path);   // positionCount follows
//     line.dashLength = 8;
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/vector.h"
#include "platform/render/material.h"

namespace engine {

class LineRenderer : public Behaviour {
public:
    std::vector<Vector3> positions;
    float width = 2.0f;
    Color color{1, 1, 1, 1};
    float dashLength = 0.0f;
    float gapLength = 0.0f;
    bool useWorldSpace = true;
    int sortingOrder = 0;
    MaterialProperties material;

    template <class V>
    void Fields(V& v) {
        v("positions", positions);
        v("width", width);
        v("color", color);
        v("dashLength", dashLength);
        v("gapLength", gapLength);
        v("useWorldSpace", useWorldSpace);
        v("sortingOrder", sortingOrder);
        v("material", material);
    }

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with zero points or drops the last ones.
    void SetPositionCount(int count);
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    // Out-of-range indices are ignored (SetPosition) or read as zero (GetPosition).
    void SetPosition(int index, Vector3 point);
    Vector3 GetPosition(int index) const;
    // The point in world space.
    Vector3 WorldPoint(int index) const;
};

}  // namespace engine
