#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"

#include <vector>

namespace engine::ui
{

// How the UI root maps its logical size onto the screen.
enum class UIScaling
{
    Flexible,             // one UI unit per screen pixel, the height kept within min/max
    Constrained,          // the logical size (default 1280 x 720) fits the screen
    ConstrainedOnMobiles, // as Constrained (this build counts as mobile)
};

// The top of a UI tree. It scales its object so that a child camera with orthographic size 1
// sees ActiveHeight() UI units from bottom to top: local scale = 2 / ActiveHeight(). The scale
// is set when enabled and again whenever the screen size changes (checked each update). Main
// thread only.
class UIRoot : public Component
{
public:
    UIRoot() = default;
    UIRoot(const UIRoot& other) = default;

    UIScaling Scaling() const { return _scaling; }
    void SetScaling(UIScaling scaling);
    int ManualWidth() const { return _manualWidth; }
    int ManualHeight() const { return _manualHeight; }
    void SetManualSize(int width, int height);
    // With Constrained: fit the width, the height, or both (the side that needs more room wins).
    bool FitWidth() const { return _fitWidth; }
    bool FitHeight() const { return _fitHeight; }
    void SetFit(bool width, bool height);
    int MinimumHeight() const { return _minimumHeight; }
    int MaximumHeight() const { return _maximumHeight; }
    void SetHeightLimits(int minimum, int maximum);

    // The UI's height in UI units for the current screen.
    int ActiveHeight() const;
    // The visible UI size: ActiveHeight() wide by the screen's aspect, and high.
    Vector2 ActiveSize() const;
    // UI units per screen pixel.
    float PixelSizeAdjustment() const;
    // Applies the scale now.
    void UpdateScale();

    // Enabled roots active in the hierarchy, in the order they were enabled.
    static std::vector<UIRoot*> List();
    // The root above (or on) the object, or null.
    static UIRoot* Find(SceneObject* object);

    // Reads "scaling" ("Flexible" | "Constrained" | "ConstrainedOnMobiles"), "manualWidth",
    // "manualHeight", "fitWidth", "fitHeight", "minimumHeight", "maximumHeight".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIRoot>(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    UIScaling _scaling = UIScaling::Constrained;
    int _manualWidth = 1280;
    int _manualHeight = 720;
    bool _fitWidth = false;
    bool _fitHeight = true;
    int _minimumHeight = 320;
    int _maximumHeight = 1536;
    int _lastScreenWidth = -1;
    int _lastScreenHeight = -1;
};

} // namespace engine::ui
