/*
 * Rewrites one coordinate of a scene object's position or local scale and writes the other two
 * back as they were read. Each public setter picks the coordinate by member pointer, one of two
 * thin wrappers picks the getter and setter pair, and a shared template does the read, change and
 * write.
 */
#include "ui/kit/TessTransformExtension.h"

#include "engine/runtime/SceneObject.h"

namespace
{

// The accessors come in as member function pointers, so position and scale share one body. The
// vector is a local copy: changing it does nothing to the object until set runs. With (1, 2, 3),
// axis y and value 5, set receives (1, 5, 3).
template <class Get, class Set>
engine::SceneObject& Replace(engine::SceneObject& transform, float engine::Vector3::*axis, float value,
                             Get get, Set set)
{
    engine::Vector3 vector = (transform.*get)();
    vector.*axis = value;
    (transform.*set)(vector);
    return transform;
}

engine::SceneObject& ReplacePosition(engine::SceneObject& transform, float engine::Vector3::*axis,
                                     float value)
{
    return Replace(transform, axis, value, &engine::SceneObject::Position, &engine::SceneObject::SetPosition);
}

engine::SceneObject& ReplaceScale(engine::SceneObject& transform, float engine::Vector3::*axis, float value)
{
    return Replace(transform, axis, value, &engine::SceneObject::LocalScale,
                   &engine::SceneObject::SetLocalScale);
}

} // namespace

engine::SceneObject& TessTransformExtension::SetPositionX(engine::SceneObject& transform, float x)
{
    return ReplacePosition(transform, &engine::Vector3::x, x);
}

engine::SceneObject& TessTransformExtension::SetPositionY(engine::SceneObject& transform, float y)
{
    return ReplacePosition(transform, &engine::Vector3::y, y);
}

engine::SceneObject& TessTransformExtension::SetPositionZ(engine::SceneObject& transform, float z)
{
    return ReplacePosition(transform, &engine::Vector3::z, z);
}

engine::SceneObject& TessTransformExtension::SetLocalScaleX(engine::SceneObject& transform, float x)
{
    return ReplaceScale(transform, &engine::Vector3::x, x);
}

engine::SceneObject& TessTransformExtension::SetLocalScaleY(engine::SceneObject& transform, float y)
{
    return ReplaceScale(transform, &engine::Vector3::y, y);
}

engine::SceneObject& TessTransformExtension::SetLocalScaleZ(engine::SceneObject& transform, float z)
{
    return ReplaceScale(transform, &engine::Vector3::z, z);
}
