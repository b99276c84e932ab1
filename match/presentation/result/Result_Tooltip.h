#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>

namespace engine
{
class TweenAlpha;
namespace ui
{
class UILabel;
}
} // namespace engine

class ItemData;

// A stand-alone item tooltip of the result rows: the coloured name ("Label_Name") over the item's
// brief stats with its bonus ("Label_Desc": the active points, a bonus above 0 in green as "(+n)",
// below 0 in red as "(n)", read as defence for protectors, trinkets and ammunition and as attack
// for weapons), faded in by the alpha tween on its own object. Main thread only.
class Result_Tooltip : public engine::Component
{
public:
    // Restarts the fade and shows the item; none is logged and changes nothing.
    void Show(const ItemData* item, int32_t addPoint);

    engine::Ref<engine::ui::UILabel> itemName;
    engine::Ref<engine::ui::UILabel> itemDesc;
    engine::Ref<engine::TweenAlpha> tween;

protected:
    void Awake() override { Bind(); }

private:
    void Bind();
    bool _bound = false;
};
