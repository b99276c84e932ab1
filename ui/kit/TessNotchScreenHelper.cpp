/*
 * Insets a widget from the edges of its UI root by fixed amounts for each cutout kind. Awake fills
 * in missing references and picks the kind; Awake, Start and the type setter all apply it through
 * ForceUpdate, the one place that writes the anchors.
 */
#include "ui/kit/TessNotchScreenHelper.h"

#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

void TessNotchScreenHelper::Awake()
{
    // References that are already set are kept. The widget has to come first, because the root is
    // searched for from the widget's object.
    if (!screen)
        screen = engine::Ref<engine::ui::UIWidget>(GetComponent<engine::ui::UIWidget>());
    if (!root)
        if (engine::ui::UIWidget* widget = screen.Get())
            root = engine::Ref<engine::ui::UIRoot>(engine::ui::UIRoot::Find(widget->Owner()));
    if (QeUserConfig::Instance().GetDisplayCutout())
    {
        const bool iphone = engine::Services::Device()->DeviceModel().find("iphone") != std::string::npos;
        _type = iphone ? ScreenType::IOS_NOTCH : ScreenType::ANDROID_NOTCH;
    }
    else
        _type = ScreenType::DEFAULT;
    ForceUpdate();
}

void TessNotchScreenHelper::type(ScreenType value)
{
    _type = value;
    ForceUpdate();
}

void TessNotchScreenHelper::ForceUpdate()
{
    engine::ui::UIWidget* widget = screen.Get();
    engine::ui::UIRoot* uiRoot = root.Get();
    if (widget == nullptr || uiRoot == nullptr)
    {
        QeLogger::LogError("[TessNotchScreenHelper] " + Name() + " has no screen widget or UI root to inset");
        return;
    }
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    // Offsets count rightwards and upwards from the matching root edge, so the right inset is
    // negative: on a root 1280 wide, 50 and -50 leave the span from 50 to 1230. The top offset
    // stays 0 for every kind.
    switch (_type)
    {
    case ScreenType::ANDROID_NOTCH:
        left = 50.0f;
        right = -50.0f;
        break;
    case ScreenType::IOS_NOTCH:
        left = 50.0f;
        bottom = 30.0f;
        right = -50.0f;
        break;
    case ScreenType::DEFAULT:
        break;
    }
    widget->SetAnchor(uiRoot->Owner(), left, bottom, right, top);
    widget->UpdateAnchors();
}

void TessNotchScreenHelper::ReadProperties(const engine::PropertyReader& read)
{
    read.Bool("onoff", onoff);
}

void TessNotchScreenHelper::RemapReferences(const engine::CloneMap& map)
{
    root = map.Map(root);
    screen = map.Map(screen);
}
