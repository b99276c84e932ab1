/*
 * Reparents an object and, in one of the three modes, resets its local transform as well.
 */
#include "ui/widgets/QeUIUtill.h"

#include "engine/runtime/SceneObject.h"

void QeUIUtill::SetParent(engine::SceneObject* go, engine::SceneObject* parent,
                          QeE_InitializeType InitializeType)
{
    if (go == nullptr)
        return;
    switch (InitializeType)
    {
    case QeE_InitializeType::ZeroPositionStays:
        go->SetParent(parent, true);
        // Has to follow the reparenting: the reset values are local, and keeping the world
        // placement has just rewritten the local ones. In the other order the object would miss
        // the parent's origin.
        InitializeTransform(go);
        break;
    case QeE_InitializeType::WorldPositionStays:
        go->SetParent(parent, true);
        break;
    case QeE_InitializeType::LocalPositionStays:
        go->SetParent(parent, false);
        break;
    }
}

void QeUIUtill::InitializeTransform(engine::SceneObject* go)
{
    if (go == nullptr)
        return;
    go->SetLocalScale(engine::Vector3::One());
    go->SetLocalRotation(engine::Quaternion::Identity());
    go->SetLocalPosition(engine::Vector3{});
}
