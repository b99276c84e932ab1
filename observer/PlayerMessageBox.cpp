/*
 * Shows a timed message with an icon, a text and an optional progress bar. Both Show overloads lay
 * the box out and then meet in Set, which fills it, restarts the clock and opens it. Update
 * advances the clock and the bar until the time is up, and Close ends the box early. Two flags are
 * kept apart: flag says the clock runs, while isOpened says which way the fade was last played.
 */
#include "observer/PlayerMessageBox.h"

#include "core/QeLogger.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/ComponentAt.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIWidget.h"
#include "ui/kit/ColorHandler.h"
#include "ui/kit/TessImageRenderer.h"

engine::Color MessageBoxBarColorExtension::color(MessageBoxBarColor barColor)
{
    switch (barColor)
    {
    case MessageBoxBarColor::ORANGE:
        return ColorHandler::HexadecimalToColor(HEX_ORANGE);
    case MessageBoxBarColor::GREEN:
        return ColorHandler::HexadecimalToColor(HEX_GREEN);
    case MessageBoxBarColor::BLUE:
        return ColorHandler::HexadecimalToColor(HEX_BLUE);
    default:
        return engine::Color::White();
    }
}

void PlayerMessageBox::Awake()
{
    engine::SceneObject* root = Owner();
    iconRenderer = engine::ComponentAt<TessImageRenderer>(root, "Icon");
    bar = engine::ComponentAt<engine::ui::UIProgressBar>(root, "Bar");
    label = engine::ComponentAt<engine::ui::UILabel>(root, "Label");
    fade = engine::Ref<engine::TweenAlpha>(root->GetComponent<engine::TweenAlpha>());
    if (!label || !iconRenderer)
        QeLogger::LogWarning("[PlayerMessageBox] the box under " + root->Name() +
                             " lacks \"Icon\" (TessImageRenderer) or \"Label\"");
}

void PlayerMessageBox::ShowBar(bool shown)
{
    _barShown = shown;
    if (engine::ui::UIProgressBar* progress = bar.Get())
        progress->Owner()->SetActive(shown);
}

void PlayerMessageBox::Show(const std::string& text, const std::shared_ptr<const engine::Asset>& image)
{
    // The label is moved back to the middle because an earlier box with a bar may have left it
    // raised.
    if (engine::ui::UILabel* words = label.Get())
        words->Owner()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    ShowBar(false);
    currentColor = MessageBoxBarColor::NONE;
    Set(text, image, DEFAULT_DURATION);
}

void PlayerMessageBox::Show(const std::string& text, const std::shared_ptr<const engine::Asset>& image,
                            MessageBoxBarColor barColor, float time)
{
    if (engine::ui::UILabel* words = label.Get())
        words->Owner()->SetLocalPosition({0.0f, PROGRESS_LABEL_POSITION_Y, 0.0f});
    ShowBar(true);
    currentColor = barColor;
    if (engine::ui::UIProgressBar* progress = bar.Get())
        if (engine::ui::UIWidget* front = progress->Foreground())
            front->SetColor(MessageBoxBarColorExtension::color(barColor));
    Set(text, image, time);
}

void PlayerMessageBox::Set(const std::string& text, const std::shared_ptr<const engine::Asset>& image,
                           float time)
{
    SetImage(image);
    if (engine::ui::UILabel* words = label.Get())
        words->SetText(text);
    // Showing a new message while the box is open restarts its time from zero, so the new text
    // gets its full duration.
    tick = 0.0f;
    duration = time;
    flag = true;
    Open();
}

void PlayerMessageBox::Update()
{
    if (!flag)
        return;
    tick += static_cast<float>(engine::Time::DeltaTime());
    if (_barShown)
        if (engine::ui::UIProgressBar* progress = bar.Get())
            // A bar of no length is full at once (never a division by zero).
            progress->SetValue(duration > 0.0f && tick < duration ? tick / duration : 1.0f);
    // With the default duration of 1.45 and the delay of 0.15, the box starts to close once tick
    // passes 1.60. A bar is full at 1.45 and stays full for the rest.
    if (tick > duration + delay)
    {
        flag = false;
        Closing();
    }
}

void PlayerMessageBox::Close()
{
    // Stopping the clock keeps Update from closing a second time later.
    flag = false;
    Closing();
}

void PlayerMessageBox::Open()
{
    // A box that is already open takes the new text without playing its fade again.
    if (isOpened)
        return;
    isOpened = true;
    if (engine::TweenAlpha* tween = fade.Get())
        tween->PlayForward();
}

void PlayerMessageBox::Closing()
{
    if (!isOpened)
        return;
    isOpened = false;
    if (engine::TweenAlpha* tween = fade.Get())
        tween->PlayReverse();
}

void PlayerMessageBox::SetImage(const std::shared_ptr<const engine::Asset>& image)
{
    TessImageRenderer* renderer = iconRenderer.Get();
    if (renderer == nullptr)
        return;
    // Without an image the renderer keeps its earlier picture; only the size and depth below are
    // set again.
    if (image)
        renderer->resource(image);
    engine::ui::UIWidget* widget = renderer->widget();
    if (widget == nullptr)
        return;
    // The aspect lock is released first because the renderer may still carry BasedOnHeight from an
    // item picture, which would tie the width to the height while the new dimensions are set.
    widget->SetKeepAspectRatio(engine::ui::AspectRatioSource::Free);
    widget->SetDepth(DEPTH);
    if (renderer->renderMode() == TessImageRenderer::RenderMode::Sprite)
    {
        widget->SetDimensions(ICON_RATIO_SIZE, ICON_RATIO_SIZE);
        return;
    }
    // An item picture keeps its 256:142 shape at the box's icon height.
    widget->SetDimensions(ITEM_ICON_WIDTH, ITEM_ICON_HEIGHT);
    // The lock comes after the full dimensions, so the width follows the height from here: at
    // height 40 it comes to about 72 (40 * 256 / 142).
    widget->SetKeepAspectRatio(engine::ui::AspectRatioSource::BasedOnHeight);
    widget->SetHeight(ICON_RATIO_SIZE);
}

std::string PlayerMessageBox::p_text() const
{
    const engine::ui::UILabel* words = label.Get();
    return words != nullptr ? words->Text() : std::string();
}
