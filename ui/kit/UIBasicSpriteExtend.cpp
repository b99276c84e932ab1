#include "ui/kit/UIBasicSpriteExtend.h"

#include "engine/ui/UIBasicSprite.h"

#include <algorithm>
#include <cmath>

namespace
{

// The value within [low, high]; a range given the wrong way round clamps to its upper end first,
// as a plain max-then-min would, instead of being undefined.
int ClampRounded(float value, float low, float high)
{
    return static_cast<int>(std::lround(std::min(std::max(value, low), high)));
}

} // namespace

void UIBasicSpriteExtend::Clamp(engine::ui::UIBasicSprite& sprite, engine::Vector2 minSize,
                                engine::Vector2 maxSize)
{
    using engine::ui::AspectRatioSource;
    const auto width = static_cast<float>(sprite.Width());
    if (width > maxSize.x || width < minSize.x)
    {
        sprite.SetKeepAspectRatio(AspectRatioSource::BasedOnWidth);
        sprite.SetWidth(ClampRounded(width, minSize.x, maxSize.x));
    }
    const auto height = static_cast<float>(sprite.Height());
    if (height > maxSize.y || height < minSize.y)
    {
        sprite.SetKeepAspectRatio(AspectRatioSource::BasedOnHeight);
        sprite.SetHeight(ClampRounded(height, minSize.y, maxSize.y));
    }
    sprite.SetKeepAspectRatio(AspectRatioSource::Free);
}
