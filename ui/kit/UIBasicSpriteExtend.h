#pragma once

#include "engine/math/Vector2.h"

namespace engine::ui
{
class UIBasicSprite;
}

// Size limits for sprites and textures that keep their shape.
class UIBasicSpriteExtend
{
public:
    // Brings the widget's width into [minSize.x, maxSize.x] and then its height into
    // [minSize.y, maxSize.y], each rounded to a whole unit, the other side following the
    // widget's aspect ratio (taken from its size unless an aspect rule holds one already); the
    // aspect rule is free afterwards. A widget within both ranges is left as it is, apart from
    // the rule. 300 x 100 clamped to (50, 50)..(200, 200) becomes 200 x 67.
    static void Clamp(engine::ui::UIBasicSprite& sprite, engine::Vector2 minSize, engine::Vector2 maxSize);
};
