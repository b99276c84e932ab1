#pragma once

namespace engine
{
class SceneObject;
}

// One-coordinate setters of a transform. Positions are world positions; scales are local. Each
// returns the transform it was given, for chaining.
class TessTransformExtension
{
public:
    static engine::SceneObject& SetPositionX(engine::SceneObject& transform, float x);
    static engine::SceneObject& SetPositionY(engine::SceneObject& transform, float y);
    static engine::SceneObject& SetPositionZ(engine::SceneObject& transform, float z);
    static engine::SceneObject& SetLocalScaleX(engine::SceneObject& transform, float x);
    static engine::SceneObject& SetLocalScaleY(engine::SceneObject& transform, float y);
    static engine::SceneObject& SetLocalScaleZ(engine::SceneObject& transform, float z);
};
