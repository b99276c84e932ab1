/*
 * Turns one item stat into tooltip text by joining the stat with its option row in the current
 * item table. The row supplies the ability to display and the colour rule, and the stat supplies
 * the number. GetItemOptionLable fetches the row for the label and colour, then calls
 * SignedValueText, which fetches it again for the number format.
 */
#include "data/lookups/ItemBaseStatLookups.h"

#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"

#include <string_view>

namespace
{
constexpr std::string_view DEFAULT_LABLE_FORMAT = "[{0}]{1}[-]";
} // namespace

const ItemOptionData* ItemBaseStatLookups::optionData(const ItemBaseStat& stat)
{
    return GameDB::TableOf(GameDB::item).FindOption(stat.baseAbility);
}

std::string ItemBaseStatLookups::SignedValueText(const ItemBaseStat& stat)
{
    // Zero has no text, so a label built from it holds only the colour tags with nothing between
    // them.
    if (stat.value == 0)
        return std::string();
    const ItemOptionData* option = optionData(stat);
    const std::string text = ItemBaseAbilityExtension::StringFormat(
        option ? option->itemBaseAbility : stat.baseAbility, stat.value);
    return stat.value > 0 ? "+" + text : text;
}

std::pair<std::string, std::string> ItemBaseStatLookups::GetItemOptionLable(const ItemBaseStat& stat)
{
    const ItemOptionData* option = optionData(stat);
    // A stat without an option row is shown by its own ability, in white.
    const ItemBaseAbility ability = option ? option->itemBaseAbility : stat.baseAbility;
    const ItemOptionColor color = option ? option->itemOptionColor : ItemOptionColor::NONE;
    const std::string valueColor = ItemOptionColorExtension::GetColor(color, stat.value);
    // This ability borrows the label of ITEM_AP and puts the raw number after a looked-up phrase,
    // bypassing SignedValueText, so no plus sign is added and zero still prints.
    if (stat.baseAbility == ItemBaseAbility::ITEM_AP_GROWING_BY_CHR_LV)
    {
        return {ItemBaseAbilityExtension::GetPropertyName(ItemBaseAbility::ITEM_AP),
                engine::Format("[{0}]{1} {2}[-]", valueColor, LocalizationDB::Dynamic("item_option_121_sub"),
                               stat.value)};
    }
    return {ItemBaseAbilityExtension::GetPropertyName(ability),
            engine::Format(DEFAULT_LABLE_FORMAT, valueColor, SignedValueText(stat))};
}
