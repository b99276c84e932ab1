#pragma once

#include "engine/runtime/Ref.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <optional>
#include <string>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

// What one skin cell of the strip shows: its price (or a localised state when
// priceIconSpriteName is empty), the list price before a discount, and its marks.
struct QeCharacterDetailSkinData
{
    int skinType = 0;
    std::string priceIconSpriteName;
    std::string originPrice;
    std::string price;
    int discountPercent = 0;
    bool isHaveLive2D = false;
    bool isOwn = false;
    bool isClicked = false;
};

// One skin of the strip (cell template "UIL_CharacterDetail_Item"): the skin's profile picture,
// its state or price with the currency icon and a struck-through list price, the not-owned
// overlay, the entry skin's mark, the deformable-model tag and the grade frame. Pressing it hands
// the skin to the detail screen; a cell marked isClicked presses itself when filled. Main thread
// only.
class QeUIL_CharacterDetail_Item : public QeUIScrollViewItem
{
public:
    using SkinData = QeCharacterDetailSkinData;

    void _Init() override;
    // Takes a SkinData; anything else leaves the cell empty.
    void SetData(const std::any& data) override;
    void OnClick_Btn();
    void Clear();

    const std::optional<SkinData>& p_data() const { return _data; }
    std::unique_ptr<engine::Component> Clone() const override;

private:
    engine::Ref<engine::SceneObject> _live;
    engine::Ref<engine::SceneObject> _discountTag;
    engine::Ref<engine::SceneObject> _notHave;
    engine::Ref<engine::ui::UITexture> _texture;
    engine::Ref<engine::ui::UILabel> _state;
    engine::Ref<engine::ui::UISprite> _priceIcon;
    engine::Ref<engine::ui::UILabel> _price;
    engine::Ref<engine::SceneObject> _discount;
    engine::Ref<engine::ui::UILabel> _discountLabel;
    engine::Ref<engine::SceneObject> _selected;
    engine::Ref<engine::ui::UISprite> _gradeBg;
    engine::Ref<engine::ui::UISprite> _gradeLine;
    std::optional<SkinData> _data;
    bool _wired = false;
};
