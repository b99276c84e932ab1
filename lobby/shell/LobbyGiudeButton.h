#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <any>
#include <functional>
#include <string>

class TessTweenButton;

namespace engine::ui
{
class UIBoxCollider;
class UILabel;
class UIWidget;
} // namespace engine::ui

// A guide button made on demand in one of two sizes (a guide line or a story choice), its touch
// area half as large again as its picture. The layout names its picture, label and button
// ("widget", "label", "button": paths below it); the box collider is its own. Nothing in the lobby
// makes one yet. Main thread only.
class LobbyGiudeButton : public engine::Component
{
public:
    // Called with the property the button was made with.
    using Callback = std::function<void(const std::any&)>;

    void CreateGuideButton(const std::string& labelText, Callback callback, std::any property = {});
    void CreateStoryButton(const std::string& labelText, Callback callback, std::any property = {});
    // Sets the label; with a callback the click calls it with the property, without one the click
    // the button had stays.
    void Create(const std::string& labelText, Callback callback, std::any property = {});
    // No label text and no click.
    void reset();
    // reset, then hidden.
    void DisableButton();

    engine::Ref<engine::ui::UIBoxCollider> col;
    engine::Ref<engine::ui::UIWidget> widget;
    engine::Ref<engine::ui::UILabel> label;
    engine::Ref<TessTweenButton> button;
    engine::Vector2 guide_button_size{330.0f, 72.0f};
    engine::Vector2 story_button_size{410.0f, 102.0f};

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;

private:
    void Resolve();
    void SetSize(engine::Vector2 size);

    bool _isResolved = false;
    std::string _widgetPath;
    std::string _labelPath;
    std::string _buttonPath;
};
