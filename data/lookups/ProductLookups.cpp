/*
 * Chooses the text for a draw reward or a start option by switching on its type. Reward texts are
 * looked up by Korean keys and come back as formats, whose {0} the caller still has to fill with
 * the amount. Start options are read by a two-part path and an entry name.
 */
#include "data/lookups/ProductLookups.h"

#include "data/text/LocalizationControl.h"
#include "data/text/LocalizationDB.h"

using Varnholt::Model::ReadyItemType;
using Varnholt::Model::RouletteRewardType;

std::string RouletteRewardLookups::StringFormatProductName(RouletteRewardType type)
{
    switch (type)
    {
    // NONE and the single box types share one format, which speaks of three kinds of box with {0}
    // of each.
    case RouletteRewardType::NONE:
    case RouletteRewardType::OFFENSIVE_SUPPLY_BOX:
    case RouletteRewardType::DEFFENSIVE_SUPPLY_BOX:
    case RouletteRewardType::ICE_BOX:
    case RouletteRewardType::LIGHT_LUNCH_BOX:
        return LocalizationDB::Dynamic("보급상자 3종 각 {0}개씩");
    case RouletteRewardType::GOLD:
        return LocalizationDB::Dynamic("금화 {0}개");
    case RouletteRewardType::GEM:
        return LocalizationDB::Dynamic("보석 {0}개");
    default:
        return {};
    }
}

std::string ReadyItemTypeLookups::GetDesc(ReadyItemType type)
{
    // The switch has no default label, which lets a compiler warn when a new member is not
    // handled. A value outside the enumeration falls through to the empty text at the end.
    switch (type)
    {
    case ReadyItemType::LIGHT_LUNCH_BOX:
        return LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::Shop,
                                                "Lightlunch_Desc");
    case ReadyItemType::OFFENSIVE_SUPPLY_BOX:
        return LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::Shop,
                                                "Asupplybox_Desc");
    case ReadyItemType::DEFFENSIVE_SUPPLY_BOX:
        return LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::Shop,
                                                "Dsupplybox_Desc");
    case ReadyItemType::ICE_BOX:
        return LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::Shop, "Icebox_Desc");
    case ReadyItemType::INVENTORY_EXTENDER:
        return LocalizationControl::GetTextData(eTextPath_01::Lobby_LUI, eTextPath_02::Shop, "Backpack_Desc");
    case ReadyItemType::NONE:
        // Without an option the text comes from a different path than the shop descriptions above.
        return LocalizationControl::GetTextData(eTextPath_01::Lobby_RUI, eTextPath_02::Dual, "Ready_Title");
    }
    return {};
}
