#pragma once

#include "core/QeObjectFinder.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"
#include "model/state/QePlayerInfo.h"

#include "core/QeLogger.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the game-ready parts and the lobby's team window bind their pieces with: weak handles of a
// named child (searched below the parent) or of its T, null when either is missing.
namespace part_children
{

template <class T> engine::Ref<T> Find(engine::SceneObject* parent, std::string_view name)
{
    return engine::Ref<T>(parent != nullptr ? QeObjectFinder::FindComponent<T>(parent, name, false) : nullptr);
}

inline engine::Ref<engine::SceneObject> FindObject(engine::SceneObject* parent, std::string_view name)
{
    return engine::Ref<engine::SceneObject>(parent != nullptr ? QeObjectFinder::FindChild(parent, name) : nullptr);
}

// The named child, or null with the layout fault logged.
inline engine::SceneObject* Child(engine::SceneObject* parent, std::string_view name)
{
    engine::SceneObject* child = parent != nullptr ? QeObjectFinder::FindChild(parent, name) : nullptr;
    if (child == nullptr)
        QeLogger::LogError("Not found child in " + (parent != nullptr ? parent->Name() : std::string("(none)")) +
                           " : " + std::string(name));
    return child;
}

// The named child's T, or null (a missing child is logged).
template <class T> T* ComponentIn(engine::SceneObject* parent, std::string_view name)
{
    engine::SceneObject* child = Child(parent, name);
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

inline void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* found = object.Get())
        found->SetActive(active);
}

// The signed-in player's number; 0 before sign-in.
inline int64_t MyUserNum()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    return user != nullptr ? user->userNum : 0;
}

} // namespace part_children
