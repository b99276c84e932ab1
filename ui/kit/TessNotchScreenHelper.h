#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine::ui
{
class UIRoot;
class UIWidget;
} // namespace engine::ui

// Keeps a screen's widget clear of a display cutout: the widget is anchored to the UI root with
// side insets chosen by the kind of cutout. The kind follows the player's display-cutout setting
// (off: none; on: the iPhone kind on devices whose model name contains "iphone", else the
// Android kind). Main thread only.
class TessNotchScreenHelper : public engine::Component
{
public:
    enum class ScreenType
    {
        DEFAULT = 0,       // the widget fills the root
        ANDROID_NOTCH = 1, // 50 units off each side
        IOS_NOTCH = 2,     // 50 units off each side and 30 off the bottom
    };

    TessNotchScreenHelper() = default;
    TessNotchScreenHelper(const TessNotchScreenHelper& other) = default;

    ScreenType type() const { return _type; }
    // Stores the kind and applies its insets.
    void type(ScreenType value);
    // Anchors the screen widget to the root with the insets of the current kind. Nothing (logged)
    // without a widget or a root.
    void ForceUpdate();

    engine::Ref<engine::ui::UIRoot> root;
    engine::Ref<engine::ui::UIWidget> screen;
    bool onoff = false; // kept for the layouts; nothing reads it

    // Reads "onoff". The kind is not a layout value: the cutout setting decides it on waking.
    void ReadProperties(const engine::PropertyReader& read) override;
    void RemapReferences(const engine::CloneMap& map) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<TessNotchScreenHelper>(*this);
    }

protected:
    void Awake() override;
    void Start() override { ForceUpdate(); }

private:
    ScreenType _type = ScreenType::DEFAULT;
};
