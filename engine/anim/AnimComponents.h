#pragma once

namespace engine
{

// Registers every animation component (tweens, tween player, animator, keyframe animation,
// particle system) with ComponentFactory under its class name ("TweenPosition", "Animator",
// ...), so templates can name them. Call once at start-up; later calls do nothing.
void RegisterAnimComponents();

} // namespace engine
