#pragma once

#include "engine/ui/Color.h"
#include "ui/kit/TessTabButton.h"

namespace engine
{
class TweenScale;
namespace ui
{
class UISprite;
}
} // namespace engine

// A league list's tab: the selection sprite shows, the fill darkens and the detail unfolds while
// selected.
class TessLeagueTabButton : public TessTabButton
{
public:
    static constexpr engine::Color LEAGUE_ITEM_SELECTED{0.09019608f, 0.13333334f, 0.23137255f, 1.0f};
    static constexpr engine::Color LEAGUE_ITEM_UNSELECTED{0.08235294f, 0.09803922f, 0.12941177f, 1.0f};

    TessLeagueTabButton() = default;
    TessLeagueTabButton(const TessLeagueTabButton& other);
    std::unique_ptr<engine::Component> Clone() const override;

    // "Summary/Selection", "Summary/Bg/Fill" and "Detail" under the tab.
    engine::Ref<engine::ui::UISprite> selection;
    engine::Ref<engine::ui::UISprite> fill;
    engine::Ref<engine::TweenScale> detail;

protected:
    void Awake() override;
    void SelectEvent() override;
    void DeselectEvent() override;
};
