#include "match/hud/PanelStartWeapon.h"

#include "data/tables/ItemDB.h"

void PanelStartWeapon::ShowToolTip(const Varnholt::Model::FieldItem* equipWeapon, int32_t TopFamiliarity)
{
    if (equipWeapon != nullptr)
        _equipWeapon = equipWeapon->DeepCopy();
    else
        _equipWeapon.reset();
    _topFamiliarity = TopFamiliarity;
    const QeE_WEAPON_TYPE top = static_cast<QeE_WEAPON_TYPE>(TopFamiliarity);
    const QeE_WEAPON_TYPE own =
        equipWeapon != nullptr ? equipWeapon->ItemData().weaponType : QeE_WEAPON_TYPE::NONE;
    _recommendsOther = top != QeE_WEAPON_TYPE::NONE && top != own;
    ++_showCount;
    open();
}
