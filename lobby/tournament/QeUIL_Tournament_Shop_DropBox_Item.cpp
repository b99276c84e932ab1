/*
 * Maps a shop category to its goods type and text key, and runs the row that offers it. SetData
 * finds the parts, resets the highlight and wires the click. The highlight object's active state
 * is the only record of the selection, and a click does not change it: the row just reports its
 * category to the callback.
 */
#include "lobby/tournament/QeUIL_Tournament_Shop_DropBox_Item.h"

#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "model/records/Goods.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/widgets/QeUIButton.h"

using Varnholt::Model::GoodsType;

std::optional<GoodsType> QeUIL_Tournament_Shop_DropBox_Item::GoodsTypeOf(QeE_TYPE type)
{
    switch (type)
    {
    case QeE_TYPE::ALL:
        return std::nullopt;
    case QeE_TYPE::ART_BOOK:
        return GoodsType::OFFLINE;
    case QeE_TYPE::STATUE:
        return GoodsType::POWCAMP_DECO;
    // LIVE2D_SKIN, for example, is looked up by that very name in GoodsType. Renaming a member on
    // either side breaks the match, and renaming a category also changes its TextKey.
    default:
        // The other categories carry the goods type's own member name.
        return engine::Enum<GoodsType>::FromName(engine::Enum<QeE_TYPE>::Name(type));
    }
}

std::string QeUIL_Tournament_Shop_DropBox_Item::TextKey(QeE_TYPE type)
{
    return "TOURNAMENT_SHOP_DROPDOWN_" + std::string(engine::Enum<QeE_TYPE>::Name(type));
}

void QeUIL_Tournament_Shop_DropBox_Item::SetData(QeE_TYPE type, std::function<void(QeE_TYPE)> onSelect)
{
    engine::SceneObject* self = Owner();
    _type = type;
    _onSelect = std::move(onSelect);
    // The row's button is the object of the row's own name: the row itself.
    if (!_button)
        _button = engine::Ref<engine::SceneObject>(self);
    if (!_selectObj)
        _selectObj = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(self, "Sprite_Select"));
    (void)QeOverlayChildren::Find(self, "Label", _label);
    if (engine::ui::UILabel* label = _label.Get())
        label->SetText(LocalizationDB::Dynamic(TextKey(type)));
    // ALL starts out as the chosen row, and calling SetData again returns the highlight to that
    // state.
    SetSelected(type == QeE_TYPE::ALL);
    // Wired once only. The handler reads _onSelect at the time of the click, so a callback given
    // by a later SetData takes effect without new wiring.
    if (!_wired && _button)
    {
        _wired = true;
        const engine::Ref<QeUIL_Tournament_Shop_DropBox_Item> me(this);
        (void)QeUIButton::EventClick(_button.Get(),
                                     [me]
                                     {
                                         if (QeUIL_Tournament_Shop_DropBox_Item* row = me.Get())
                                             row->OnClick();
                                     });
    }
}

void QeUIL_Tournament_Shop_DropBox_Item::SetSelected(bool selected)
{
    QeOverlayChildren::SetActive(_selectObj.Get(), selected);
}

bool QeUIL_Tournament_Shop_DropBox_Item::IsSelected() const
{
    // A row without a highlight object always reports false.
    return _selectObj && _selectObj->ActiveSelf();
}

void QeUIL_Tournament_Shop_DropBox_Item::OnClick()
{
    if (_onSelect)
        _onSelect(_type);
}
