/*
 * Ties each roster tab to one weapon type at compile time: a shared base answers the part events,
 * a template supplies the type as a constant, and each tab is an empty final class of its own.
 */
#pragma once

#include "model/records/MatchEnums.h"
#include "ui/screens/QeUIPart.h"

// The roster's tab parts: each asks the roster to fill its list for the part's weapon type.
class QeUIL_CharacterPart : public QeUIPart
{
public:
    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override { return false; }
    virtual QeE_WEAPON_TYPE WeaponType() const = 0;
};

// The type is a template argument, so a part holds no state for it and it cannot change while the
// part lives.
template <QeE_WEAPON_TYPE Weapon> class QeUIL_CharacterPartOf : public QeUIL_CharacterPart
{
public:
    QeE_WEAPON_TYPE WeaponType() const override { return Weapon; }
};

// NONE names no weapon, so code that reads WeaponType() has to expect it from this tab.
class QeUIL_CharacterPart_All final : public QeUIL_CharacterPartOf<QeE_WEAPON_TYPE::NONE>
{
};
class QeUIL_CharacterPart_Punch final : public QeUIL_CharacterPartOf<QeE_WEAPON_TYPE::PUNCH>
{
};
class QeUIL_CharacterPart_Blunt final : public QeUIL_CharacterPartOf<QeE_WEAPON_TYPE::BLUNT>
{
};
class QeUIL_CharacterPart_Blade final : public QeUIL_CharacterPartOf<QeE_WEAPON_TYPE::BLADE>
{
};
class QeUIL_CharacterPart_Stab final : public QeUIL_CharacterPartOf<QeE_WEAPON_TYPE::STAB>
{
};
class QeUIL_CharacterPart_Throw final : public QeUIL_CharacterPartOf<QeE_WEAPON_TYPE::THROW>
{
};
class QeUIL_CharacterPart_Gun final : public QeUIL_CharacterPartOf<QeE_WEAPON_TYPE::GUN>
{
};
class QeUIL_CharacterPart_Bow final : public QeUIL_CharacterPartOf<QeE_WEAPON_TYPE::BOW>
{
};
