/*
 * Looks up match state and HUD objects afresh from the live singletons on each call, giving null
 * or false when a link is missing. Step conditions can thus be asked at any frame; callers should
 * not keep the returned pointers, which belong to the match.
 */
#include "tutorial/advanced/GuidedMatchState.h"

#include "core/QeObjectFinder.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"

#include <string>

namespace GuidedMatchState
{

PlayerContext* Player()
{
    return Ingame::inst != nullptr ? &Ingame::inst->player() : nullptr;
}

GameContext* Game()
{
    return Ingame::inst != nullptr ? &Ingame::inst->game() : nullptr;
}

bool IsEquipped(int32_t itemCode)
{
    const PlayerContext* player = Player();
    if (player == nullptr || !player->equipments)
        return false;
    return player->equipments->HaveItem(itemCode);
}

engine::SceneObject* ChildOr(engine::SceneObject* root, std::string_view name, std::string_view fallback)
{
    if (root == nullptr)
        return nullptr;
    if (engine::SceneObject* found = QeObjectFinder::FindChild(root, std::string(name)))
        return found;
    return fallback.empty() ? nullptr : QeObjectFinder::FindChild(root, std::string(fallback));
}

// The path names one exact place, so it is tried first; the fallback finds a descendant by name
// alone, wherever it sits. An empty fallback means no second search.
engine::SceneObject* HudObject(std::string_view path, std::string_view fallback)
{
    Ingame_Basic* hud = Ingame_Basic::inst();
    if (hud == nullptr || hud->Owner() == nullptr)
        return nullptr;
    if (engine::SceneObject* found = hud->Owner()->Find(path))
        return found;
    return fallback.empty() ? nullptr : QeObjectFinder::FindChild(hud->Owner(), std::string(fallback));
}

} // namespace GuidedMatchState
