/*
 * Holds the non-template half of the lookups: the header's templates find objects, copy components
 * and report errors through these functions, and add the typed component step themselves.
 */
#include "core/QeObjectFinder.h"

#include "core/QeLogger.h"
#include "engine/math/Vector3.h"

void QeObjectFinder::Attach(std::string_view parentName, engine::SceneObject* child)
{
    engine::SceneObject* parent = engine::FindActiveObject(parentName);
    // Checked before the child, so a missing parent is reported even when the child is null.
    if (parent == nullptr)
    {
        ReportMissingObject(parentName);
        return;
    }
    if (child == nullptr)
        return;
    // Reparenting comes first because local scale is relative to the parent and has to be set
    // under the new one.
    child->SetParent(parent);
    child->SetPosition(engine::Vector3::Zero());
    child->SetLocalScale(engine::Vector3::One());
}

engine::SceneObject* QeObjectFinder::FindChild(engine::SceneObject* object, std::string_view name)
{
    return object != nullptr ? object->FindDescendant(name) : nullptr;
}

engine::SceneObject* QeObjectFinder::FindChildByPath(engine::SceneObject* transform, std::string_view path)
{
    // A null transform is reported like a path without a match, whereas FindChild stays silent for
    // both.
    engine::SceneObject* child = transform != nullptr ? transform->Find(path) : nullptr;
    if (child == nullptr)
        ReportError("Failed to find child from " + std::string(path));
    return child;
}

void QeObjectFinder::FindChilds(engine::SceneObject* object, std::string_view name,
                                std::vector<engine::SceneObject*>& list)
{
    if (object == nullptr)
        return;
    auto found = object->FindDescendants(name);
    // Appends, so results of earlier calls stay in the list and repeats are not filtered out.
    list.insert(list.end(), found.begin(), found.end());
}

engine::Component* QeObjectFinder::CopyComponentUntyped(const engine::Component* source,
                                                        engine::SceneObject* destination)
{
    if (source == nullptr || destination == nullptr)
    {
        ReportError("[QeObjectFinder] CopyComponent needs a source component and a destination object");
        return nullptr;
    }
    std::unique_ptr<engine::Component> copy = source->Clone();
    if (copy == nullptr)
    {
        ReportError("[QeObjectFinder] CopyComponent: " + source->TypeName() + " cannot be copied");
        return nullptr;
    }
    // Ownership of the copy moves into the destination; the caller gets a plain pointer.
    return destination->AddComponent(std::move(copy));
}

void QeObjectFinder::ReportMissingObject(std::string_view name)
{
    QeLogger::LogError("[QeObjectFinder] Not found object : " + std::string(name));
}

void QeObjectFinder::ReportError(const std::string& text)
{
    // The one-argument overload skips Formatted, so braces in an object name or path are not read
    // as placeholders.
    QeLogger::LogError(text);
}
