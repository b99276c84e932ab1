#pragma once

#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"
#include "ui/screens/QeUIGlobal.h"

namespace engine::ui
{
class UISprite;
}

// The loading overlay: a cover that blocks touches while a request runs. Shown, it starts almost
// transparent without its spinner, turns into a visible cover with the spinner after
// LOADING_UI_START_TIME seconds, and hides itself after the close time given to Show. Timing
// runs on real frame time, so a paused or slowed game does not hold the cover up. Created hidden.
class QeUIG_Loading : public QeUIGlobal
{
public:
    static constexpr float LOADING_UI_START_TIME = 1.5f;

    // The overlay's object is active.
    bool p_isLoading() const;

    // Shows or hides the overlay. Showing (again) restarts both clocks: the cover becomes visible
    // after 1.5 s and the overlay hides itself after `closeTime` seconds; a closeTime of 0 or less
    // keeps it up until Show(false, ...).
    void Show(bool show, float closeTime = 10.0f);

    // Swallows the key while shown.
    [[nodiscard]] bool OnBack() override;

protected:
    void Awake() override;
    void Update() override;

private:
    void FindWidgets();
    void SetBackgroundColor(const engine::Color& color);
    void ShowSpinner(bool show);

    engine::Color _offColor{1.0f, 1.0f, 1.0f, 1.0f / 255.0f};
    engine::Color _onColor{1.0f, 1.0f, 1.0f, 25.0f / 255.0f};
    float _updateTime = 0.0f;
    bool _closeTime = false;
    float _startUITime = 0.0f;
    engine::Ref<engine::ui::UISprite> _sprBG;
    engine::Ref<engine::ui::UISprite> _sprBar;
};
