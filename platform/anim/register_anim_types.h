// Registers the animation kit's components (Animator, PlayableDirector, BezierPath) for scene
// files; RegisterPlatformTypes() calls it.
#pragma once

namespace engine {

void RegisterAnimTypes();

}  // namespace engine
