/*
 * Base drawing steps that draw nothing: they count the call in the current frame or store the
 * clip.
 */
#include "platform/servers/canvas_server.h"

namespace engine {

void CanvasServer::DrawPolyline(std::span<const Vector2>, float, Color, float, float) { ++current_.lines; }

void CanvasServer::ClearViewport(ScreenRect, Color) { ++current_.viewports; }

void CanvasServer::SetClip(std::optional<ScreenRect> clip) { clip_ = clip; }

}  // namespace engine
