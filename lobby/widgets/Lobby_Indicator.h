#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"

#include <memory>
#include <string>
#include <vector>

class TessTweenButton;
namespace engine::ui
{
class UICamera;
class UIWidget;
} // namespace engine::ui

// The first-visit guide arrow: it walks over a list of tween buttons (the layout names them by
// path below the UI camera's object, "transformPaths"), one step per click of any of them. A
// press of any other tween button (or a tab push) ends the guide, as does the last step; the end
// stores that the player is no longer new and switches the guide off for good. Main thread only.
class Lobby_Indicator : public engine::Component
{
public:
    Lobby_Indicator() = default;
    Lobby_Indicator(const Lobby_Indicator& other);
    ~Lobby_Indicator() override;

    // Shows the arrow at the first button; nothing without buttons.
    void Play();
    void LocateArrow(TessTweenButton* button);
    void OnClick();
    void Finish();
    // Any tween button's press or click: one of the guide's own does nothing, any other (or none)
    // ends the guide.
    void Remove(TessTweenButton* button);

    std::vector<std::string> transformPaths;
    engine::Ref<engine::ui::UICamera> uiCamera;
    std::vector<engine::Ref<engine::ui::UIWidget>> arrowTransformList;
    std::vector<engine::Ref<TessTweenButton>> buttonsList;
    engine::Ref<engine::SceneObject> arrow;
    int index = 0;

    // "Play", "Finish".
    const engine::NamedCallTable* NamedCalls() const override;
    // Reads "transformPaths".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Lobby_Indicator>(*this); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Subscription _pressToken;
};
