#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/MatchEnums.h"

#include <array>
#include <optional>

namespace Varnholt::Model
{
struct FieldItem;
}
namespace engine::ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace engine::ui
class ItemPopup_Option;

// One frame of the several-items find view: the item's icon, name, description, kind and point
// with two tag places, or only the empty mark. A focused frame grows, comes to the front and
// offers its take button in place of the description. Binds its frame sprite on its own object
// and below it "Info" (with "Icon", "Name", "Desc", "Type", "Point", "Option_0", "Option_1"),
// "BtnGetItem" and "Empty". Main thread only.
class FindedItemFrame : public engine::Component
{
public:
    static constexpr int32_t FOCUSED_DEPTH = 5;
    static constexpr int32_t RESTING_DEPTH = 4;

    // Clears the tags and the focus, then shows the item, or the empty mark without one.
    void SetItemInfo(const std::optional<Varnholt::Model::FieldItem>& itemInfo);
    // Focuses the frame when asked and it shows an item (its icon is enabled); unfocuses it
    // otherwise.
    void SetFocus(bool flag);
    // The take button is shown.
    [[nodiscard]] bool IsFocused() const;
    // The frame shows an item (the empty mark is hidden).
    [[nodiscard]] bool IsActiveItem() const;
    // Shows the empty mark (true) or the item's info group (false).
    void SetActiveEmpty(bool enabled);
    // Both tag places back to NONE.
    void RefreshOption();
    // Fills the texts, the icon and the tags for the item.
    void SetItemBasic(const Varnholt::Model::FieldItem& fieldItem);
    // Takes the first free tag place; dropped when both are taken.
    void AddOption(ItemOption option);
    // Sets the tag of place 0 or 1; another index is logged and changes nothing.
    void SetTag(int32_t index, ItemOption option);

    [[nodiscard]] const std::array<bool, 2>& p_tags() const { return tags; }
    [[nodiscard]] ItemPopup_Option* p_option(int32_t index) const;
    [[nodiscard]] engine::ui::UILabel* p_name() const { return _name.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_desc() const { return _desc.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_type() const { return _type.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_point() const { return _point.Get(); }
    [[nodiscard]] engine::ui::UITexture* p_icon() const { return _icon.Get(); }
    [[nodiscard]] engine::ui::UISprite* p_frame() const { return ParentSpr.Get(); }
    [[nodiscard]] engine::SceneObject* p_takeButton() const { return BtnGetItem.Get(); }

protected:
    void Awake() override;

private:
    void Bind();

    engine::Ref<engine::ui::UISprite> ParentSpr;
    std::array<engine::Ref<ItemPopup_Option>, 2> optionObjects;
    engine::Ref<engine::ui::UITexture> _icon;
    engine::Ref<engine::ui::UILabel> _name;
    engine::Ref<engine::ui::UILabel> _desc;
    engine::Ref<engine::ui::UILabel> _type;
    engine::Ref<engine::ui::UILabel> _point;
    engine::Ref<engine::SceneObject> BtnGetItem;
    engine::Ref<engine::SceneObject> infoObject;
    engine::Ref<engine::SceneObject> sprEmpty;
    std::array<bool, 2> tags{false, false};
    bool _bound = false;
};
