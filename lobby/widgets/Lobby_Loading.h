#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <memory>
#include <string>

namespace engine::ui
{
class UISprite;
}

// The older lobby's loading cover. Its collider covers the whole UI so that nothing below takes a
// touch while the object is on; the shade and spinner show only on request, or after a delay that
// a cancel ends before they show. The layout names the two sprites ("sprShade", "sprSpinner") by
// child path. Main thread only.
class Lobby_Loading : public engine::Component
{
public:
    static constexpr float SHADE_ALPHA = 0.65f;
    static constexpr float SPINNER_ALPHA = 0.67f;

    Lobby_Loading() = default;
    Lobby_Loading(const Lobby_Loading& other);

    void ShowLoadingPanel(bool isShowImg);
    // Restarts the wait: after delayTime seconds of game time the shade and spinner show.
    void ShowDelayLoadingImg(float delayTime);
    void CancelShowLoadingImg();

    engine::Ref<engine::ui::UISprite> sprShade;
    engine::Ref<engine::ui::UISprite> sprSpinner;

    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Lobby_Loading>(*this); }

protected:
    void Awake() override;

private:
    engine::Routine DelayShow(float delayTime);

    engine::Routine _delay;
    std::string _shadePath;
    std::string _spinnerPath;
};
