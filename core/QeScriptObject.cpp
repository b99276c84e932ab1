/*
 * Guards the wrapper's access to its scene object: the reference is read again on each call and
 * tested for null before use.
 */
#include "core/QeScriptObject.h"

#include <stdexcept>

namespace Tessivar
{

QeScriptObject::QeScriptObject(engine::SceneObject* root)
{
    if (root == nullptr)
        throw std::invalid_argument("[QeScriptObject] the root object is null");
    // Both references start on the same object but have separate setters; activeInHierarchy and
    // SetActive follow this one.
    _sceneObject = root;
    _transform = root;
}

bool QeScriptObject::activeInHierarchy() const
{
    engine::SceneObject* object = sceneObject();
    return object != nullptr && object->ActiveInHierarchy();
}

void QeScriptObject::SetActive(bool active)
{
    if (engine::SceneObject* object = sceneObject())
        object->SetActive(active);
}

engine::SceneObject* QeScriptObject::FindSceneObject(engine::SceneObject* transform, std::string_view name)
{
    return transform != nullptr ? transform->FindDescendant(name) : nullptr;
}

} // namespace Tessivar
