#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

struct RouletteRewardData;
namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// One reward of the point roulette's reward table: the reward kind's picture at its own size and
// the reward's title. Placed by a template; it does nothing per frame.
class RouletteRewardItem : public engine::Component
{
public:
    void Init(const RouletteRewardData& entry);
    // The sprite name of a reward kind, as a number so that kinds outside the list reach the
    // fallback picture too.
    static const char* SpriteOf(int kind);

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::UISprite> _sprite;
    engine::Ref<engine::ui::UILabel> _label;
};
