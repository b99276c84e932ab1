#pragma once

#include "model/records/MatchEnums.h"
#include "observer/PlayerRenderer.h"

#include <memory>
#include <string>

namespace engine
{
class Asset;
}

// The watched player's figure on the centre stage: the base figure (its plays ask the picture as
// the watched side) whose action panel is the TargetPlayerActionUI of its descendant
// "ActionPanel", with the message box over it. ENEMY_COUNTER sets only "enemy", whatever the skin.
class TargetPlayerRenderer : public PlayerRenderer
{
public:
    static constexpr const char* kEnemyCounterParameter = "enemy";

    void SetTrigger(Varnholt::Spectator::Enum::Trigger trigger) override;
    // The casting type's title, with its icon of the in-match atlas.
    void ShowMessageBox(CastingType type);
    void ShowMessageBox(const std::shared_ptr<const engine::Asset>& resource, const std::string& message);
    void CloseMessageBox();
};
