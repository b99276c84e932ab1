/*
 * Gives a draw reward its title and sprite by kind, and holds the two fixed reward lists. The
 * title depends on the amount as well, the sprite on the kind alone.
 */
#include "data/tables/RouletteRewardData.h"

#include "data/text/LocalizationDB.h"

std::string RouletteRewardData::title() const
{
    switch (kind)
    {
    case Kind::Gem:
        return LocalizationDB::StringFormat("보석 {0}개", amount);
    case Kind::Gold:
        return LocalizationDB::StringFormat("금화 {0}개", amount);
    case Kind::SupplyBox:
        return LocalizationDB::StringFormat("보급상자 3종 각 {0}개씩", amount);
    case Kind::Character:
        return LocalizationDB::StringFormat("랜덤 캐릭터{0}종", amount);
    }
    // Reached only by a value outside the enumeration, since each named kind returns above.
    return "?";
}

std::string RouletteRewardData::spriteName() const
{
    switch (kind)
    {
    case Kind::Gem:
        return "Lobby_Shop_Item_GMIP002";
    case Kind::Gold:
        return "Lobby_Shop_Item_GDGM002";
    case Kind::SupplyBox:
        return "Fx_GorrinPoint_Icon_box";
    // Takes Character as well as values outside the enumeration, so unlike title() there is no
    // separate answer for the latter.
    default:
        return "Fx_GorrinPoint_Icon_polar";
    }
}

const std::vector<RouletteRewardData>& RouletteRewardData::OldList()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // between calls. Kinds repeat with different amounts, so an entry is told apart by its
    // position or amount, not by its kind.
    static const std::vector<RouletteRewardData> list{{Kind::Gem, 300},  {Kind::SupplyBox, 20},
                                                      {Kind::Gem, 20},   {Kind::SupplyBox, 3},
                                                      {Kind::Gold, 400}, {Kind::Gold, 100}};
    return list;
}

const std::vector<RouletteRewardData>& RouletteRewardData::NewList()
{
    static const std::vector<RouletteRewardData> list{{Kind::Character, 1},  {Kind::Gem, 500},
                                                      {Kind::SupplyBox, 30}, {Kind::Gem, 130},
                                                      {Kind::Gold, 5000},    {Kind::SupplyBox, 15}};
    return list;
}
