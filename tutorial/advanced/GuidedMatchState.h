#pragma once

#include <cstdint>
#include <string_view>

namespace engine
{
class SceneObject;
}
class GameContext;
class PlayerContext;

// What the class tutorials read of the running match, each a safe answer outside one: the match
// state may go at any frame (the match ends, the scene changes), so nothing here is held.
namespace GuidedMatchState
{
// The player's and the match's state; null outside a match.
PlayerContext* Player();
GameContext* Game();
// The item is equipped; false without a player or an equipment record.
bool IsEquipped(int32_t itemCode);
// The object at `path` below the main HUD, else the first descendant named `fallback` (when
// given); null without the HUD.
engine::SceneObject* HudObject(std::string_view path, std::string_view fallback = {});
// The first descendant of that name of `root`, else the one named `fallback`.
engine::SceneObject* ChildOr(engine::SceneObject* root, std::string_view name, std::string_view fallback);
} // namespace GuidedMatchState
