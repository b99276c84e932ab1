/*
 * Turns screen pixels into a UI height in logical units and scales the owning object so that this
 * height spans two world units. Setters, enabling and a changed screen size all lead to
 * UpdateScale, which asks ActiveHeight for the height and notes the screen size it worked from.
 * Update compares that note with the device each frame, so the scale is written again only after a
 * change. Enabled roots are kept in one shared list, joined in OnEnable and left in OnDisable.
 */
#include "engine/ui/UIRoot.h"

#include "engine/platform/Device.h"
#include "engine/platform/Services.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/ui/LiveList.h"

#include <algorithm>
#include <cmath>

namespace engine::ui
{

namespace
{

LiveList<UIRoot>& Registry()
{
    static LiveList<UIRoot> roots;
    return roots;
}

Vector2 ScreenSize()
{
    auto device = Services::Device();
    return {static_cast<float>(device->ScreenWidth()), static_cast<float>(device->ScreenHeight())};
}

} // namespace

void UIRoot::SetScaling(UIScaling scaling)
{
    _scaling = scaling;
    UpdateScale();
}

void UIRoot::SetManualSize(int width, int height)
{
    _manualWidth = std::max(width, 1);
    _manualHeight = std::max(height, 1);
    UpdateScale();
}

void UIRoot::SetFit(bool width, bool height)
{
    _fitWidth = width;
    _fitHeight = height;
    UpdateScale();
}

void UIRoot::SetHeightLimits(int minimum, int maximum)
{
    // The minimum is settled first because the maximum is held against it; std::clamp in
    // ActiveHeight needs low <= high.
    _minimumHeight = std::max(minimum, 1);
    _maximumHeight = std::max(maximum, _minimumHeight);
    UpdateScale();
}

int UIRoot::ActiveHeight() const
{
    const Vector2 screen = ScreenSize();
    // Without a usable screen size the aspect below would divide by zero, so the design height
    // stands in.
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return _manualHeight;
    if (_scaling == UIScaling::Flexible)
        return std::clamp(static_cast<int>(screen.y), _minimumHeight, _maximumHeight);
    const float aspect = screen.x / screen.y;
    const float designAspect = static_cast<float>(_manualWidth) / static_cast<float>(_manualHeight);
    // The height at which the manual width just fills the screen: 1280 x 720 on a 1024 x 768
    // screen (aspect 1.333) gives 960. With both fits set, 960 wins over 720 because the screen is
    // narrower than the design; with only the height fitted it stays 720.
    const int byWidth = static_cast<int>(std::lround(_manualWidth / aspect));
    if (_fitWidth && _fitHeight)
        return aspect < designAspect ? byWidth : _manualHeight;
    if (_fitWidth)
        return byWidth;
    return _manualHeight;
}

Vector2 UIRoot::ActiveSize() const
{
    const Vector2 screen = ScreenSize();
    const float height = static_cast<float>(ActiveHeight());
    return {screen.y > 0.0f ? height * screen.x / screen.y : height, height};
}

float UIRoot::PixelSizeAdjustment() const
{
    const Vector2 screen = ScreenSize();
    return screen.y > 0.0f ? static_cast<float>(ActiveHeight()) / screen.y : 1.0f;
}

void UIRoot::UpdateScale()
{
    // Setters may run before there is an owner; their values are stored and reach the scale in
    // OnEnable.
    if (Owner() == nullptr)
        return;
    const float scale = 2.0f / static_cast<float>(std::max(ActiveHeight(), 1));
    Owner()->SetLocalScale({scale, scale, scale});
    const Vector2 screen = ScreenSize();
    _lastScreenWidth = static_cast<int>(screen.x);
    _lastScreenHeight = static_cast<int>(screen.y);
}

std::vector<UIRoot*> UIRoot::List()
{
    return Registry().Live();
}

UIRoot* UIRoot::Find(SceneObject* object)
{
    return object != nullptr ? object->GetComponentInParent<UIRoot>(true) : nullptr;
}

void UIRoot::OnEnable()
{
    Registry().Add(this);
    UpdateScale();
}

void UIRoot::OnDisable()
{
    Registry().Remove(this);
}

void UIRoot::Update()
{
    const Vector2 screen = ScreenSize();
    if (static_cast<int>(screen.x) != _lastScreenWidth || static_cast<int>(screen.y) != _lastScreenHeight)
        UpdateScale();
}

void UIRoot::ReadProperties(const engine::PropertyReader& read)
{
    read.Enum("scaling", _scaling,
              {{"Flexible", UIScaling::Flexible},
               {"Constrained", UIScaling::Constrained},
               {"ConstrainedOnMobiles", UIScaling::ConstrainedOnMobiles}});
    read.Int("manualWidth", _manualWidth);
    read.Int("manualHeight", _manualHeight);
    // The fields were written directly, past the setters, so their limits are applied again here.
    _manualWidth = std::max(_manualWidth, 1);
    _manualHeight = std::max(_manualHeight, 1);
    read.Bool("fitWidth", _fitWidth);
    read.Bool("fitHeight", _fitHeight);
    read.Int("minimumHeight", _minimumHeight);
    read.Int("maximumHeight", _maximumHeight);
    _minimumHeight = std::max(_minimumHeight, 1);
    _maximumHeight = std::max(_maximumHeight, _minimumHeight);
}

} // namespace engine::ui
