#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <string>
#include <string_view>

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// A starter pack's cell: its picture ("img", the object's own sprite) and its name and price
// (the child label "Label"). Main thread only.
class StarterPackItem : public engine::Component
{
public:
    // The localised name of a product id: gold for an id holding "GDGM", gems for one holding
    // "GMIP" (that test second), else the shop item name "Lobby_LUI/Shop_Item_Name/{id}".
    static std::string ConvertProductName(std::string_view productId);

    engine::ui::UISprite* p_img() const { return _img.Get(); }
    engine::ui::UILabel* p_namePrice() const { return _namePrice.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::UISprite> _img;
    engine::Ref<engine::ui::UILabel> _namePrice;
};
