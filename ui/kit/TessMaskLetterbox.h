#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <string>

namespace engine::ui
{
class UITexture;
}

// Two bars that cover the screen above and below the design area of the UI root on screens
// taller than the design (a 4:3 tablet showing a 16:9 layout). On a screen wider than the
// design by more than `arrangeFactor` (in width over height) the bars are hidden. Arranged at start
// and again in the frame after the screen size or `arrangeFactor` changes. Main thread only.
class TessMaskLetterbox : public engine::Component
{
public:
    TessMaskLetterbox() = default;
    TessMaskLetterbox(const TessMaskLetterbox& other) = default;

    // The height of each bar, in UI units.
    static constexpr int kBarHeight = 128;

    // Shows and places the bars, or hides them, for the current screen. Without a UI root above
    // the object an error is logged and nothing changes.
    void Arrange();

    engine::Vector2 originScreenSize;
    float preArrangeFactor = 0.0f;
    float arrangeFactor = 0.1f;
    engine::Ref<engine::ui::UITexture> top;
    engine::Ref<engine::ui::UITexture> bottom;

    // Reads "arrangeFactor", "top" and "bottom" (layout paths of the bars' objects, as anchors
    // name their targets).
    void ReadProperties(const engine::PropertyReader& read) override;
    void RemapReferences(const engine::CloneMap& map) override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<TessMaskLetterbox>(*this);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void ResolvePaths();

    std::string _topPath;
    std::string _bottomPath;
};
