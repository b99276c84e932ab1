#pragma once

#include "ui/kit/TessTabButton.h"

namespace engine
{
class TweenScale;
namespace ui
{
class UISprite;
}
} // namespace engine

// A tab that folds a booster table open (selected) and shut (deselected): the scale tweens
// "boosterTable" and "bg" under its parent, and the icons "detail_open_icon" and
// "detail_close_icon" under itself.
class TessRewardTabButton : public TessTabButton
{
public:
    TessRewardTabButton() = default;
    TessRewardTabButton(const TessRewardTabButton& other);
    std::unique_ptr<engine::Component> Clone() const override;

    engine::Ref<engine::TweenScale> boosterTable;
    engine::Ref<engine::TweenScale> bg;
    engine::Ref<engine::ui::UISprite> detailOpenIcon;
    engine::Ref<engine::ui::UISprite> detailCloseIcon;

protected:
    void Awake() override;
    void SelectEvent() override;
    void DeselectEvent() override;
};
