/*
 * Splits the path at its first slash and tries the loaded roots of that name in order, preferring
 * an active match.
 */
#include "app/ObjectPaths.h"

#include "engine/runtime/SceneObject.h"

engine::SceneObject* FindObjectByPath(std::string_view path)
{
    if (path.empty())
        return nullptr;
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // "UI_Root/" names no child, so it is refused rather than taken as the root.
    if (slash != std::string_view::npos && rest.empty())
        return nullptr;
    engine::SceneObject* inactive = nullptr;
    for (engine::SceneObject* root : engine::detail::LoadedRoots())
    {
        if (root->Name() != rootName)
            continue;
        engine::SceneObject* found = root->Find(rest);
        if (found == nullptr)
            continue;
        if (found->ActiveInHierarchy())
            return found;
        // Only the first inactive match is kept; a later root may still hold an active one.
        if (inactive == nullptr)
            inactive = found;
    }
    return inactive;
}
