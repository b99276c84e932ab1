#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "story/commands/QeActorCommand.h"

#include <optional>
#include <vector>

namespace Quillmere::Commands
{

// The base of the commands that move special backgrounds to scene positions (the cut-scene and
// the eye blink): it owns the conversion between scene percent and world units. Written in a
// script under its class name it only waits zero milliseconds.
class QeBackgroundMoveEffectCommand : public QeActorCommand
{
public:
    engine::Routine ExecuteAsync() override;

    // A point as fractions of the shown area to world units (origin at the centre).
    static engine::Vector2 SceneToWorldSpace(engine::Vector2 point);
    // A world point to scene percent.
    static engine::Vector2 WorldSpaceToScene(engine::Vector2 point);
    // The world point of a scene percent position.
    static engine::Vector3 GetPosition(float x, float y);
    // The world point of a position list (scene x, scene y): an axis the list leaves out is world
    // 0, the centre of the view; z is the actor's own.
    static engine::Vector3 GetPosition(const std::vector<std::optional<double>>& scenePosition,
                                       const engine::vn::Actor& actor);
};

} // namespace Quillmere::Commands
