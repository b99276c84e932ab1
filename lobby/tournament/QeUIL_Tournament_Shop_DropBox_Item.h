#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine::ui
{
class UILabel;
}
namespace Varnholt::Model
{
enum class GoodsType : int32_t;
}

// One row of the tournament shop's category drop-down (template
// "UIL_TournamentShop_DropBox_Item"): its label names the category, its highlight marks the
// chosen one, and a click hands the category to the shop. Main thread only.
class QeUIL_Tournament_Shop_DropBox_Item : public engine::Component
{
public:
    // The categories, in the order the drop-down lists them.
    VH_NESTED_ENUM(QeE_TYPE, int32_t, ALL = 1, ART_BOOK = 2, LIVE2D_SKIN = 3, CHARACTER_SKIN = 4,
                   LIVE2D_SKIN_TICKET = 5, MONOLOGUE = 6, RESEARCHER_TITLE = 7, STATUE = 8)

    // The goods type a category lists; none for ALL (it lists everything).
    static std::optional<Varnholt::Model::GoodsType> GoodsTypeOf(QeE_TYPE type);
    // The text key of the category's name: "TOURNAMENT_SHOP_DROPDOWN_" and the member name.
    static std::string TextKey(QeE_TYPE type);

    // Finds the row's button, highlight and label, sets the category and wires the click.
    void SetData(QeE_TYPE type, std::function<void(QeE_TYPE)> onSelect);
    void SetSelected(bool selected);
    void OnClick();

    [[nodiscard]] QeE_TYPE p_type() const { return _type; }
    [[nodiscard]] bool IsSelected() const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_Tournament_Shop_DropBox_Item>();
    }

private:
    QeE_TYPE _type = QeE_TYPE::ALL;
    engine::Ref<engine::SceneObject> _button;
    engine::Ref<engine::SceneObject> _selectObj;
    engine::Ref<engine::ui::UILabel> _label;
    std::function<void(QeE_TYPE)> _onSelect;
    bool _wired = false;
};
