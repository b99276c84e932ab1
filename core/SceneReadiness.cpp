/*
 * Keeps a set of the scenes still loading, so one SetReady undoes any number of SetLoading calls.
 */
#include "core/SceneReadiness.h"

#include <set>

namespace
{
// Built on first use, so static initialisation order does not matter.
std::set<int>& Loading()
{
    static std::set<int> loading;
    return loading;
}
} // namespace

void SceneReadiness::SetLoading(int scene)
{
    Loading().insert(scene);
}

void SceneReadiness::SetReady(int scene)
{
    Loading().erase(scene);
}

bool SceneReadiness::IsReady(int scene)
{
    return Loading().count(scene) == 0;
}

void SceneReadiness::ResetForTests()
{
    Loading().clear();
}
