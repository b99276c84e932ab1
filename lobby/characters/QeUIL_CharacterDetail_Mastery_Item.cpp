/*
 * Shows one weapon mastery per cell and works out which masteries a class has. Masteries turns the
 * class's first ability row into a sorted list, Bind deals that list out to the cells by index,
 * and SetData draws one entry. The random bonus affects the sort order and Bind's result but not
 * the grade on the cell.
 */
#include "lobby/characters/QeUIL_CharacterDetail_Mastery_Item.h"

#include "data/GameDB.h"
#include "data/tables/BattleDB.h"
#include "data/tables/CharacterDB.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "model/records/MatchEnumExtensions.h"
#include "ui/screens/QeOverlayChildren.h"

#include <algorithm>
#include <cmath>

void QeUIL_CharacterDetail_Mastery_Item::Awake()
{
    (void)QeOverlayChildren::Find(Owner(), "Sprite_Icon", _iconSprite);
    (void)QeOverlayChildren::Find(Owner(), "Label_Grade", _gradeLabel);
}

// The grade comes from baseValue alone. An entry of base 50 and bonus 10 is sorted as 60 but
// labelled with the rank for 50.
void QeUIL_CharacterDetail_Mastery_Item::SetData(const GradeInfo& gradeInfo)
{
    _gradeInfo = gradeInfo;
    if (engine::ui::UISprite* icon = _iconSprite.Get())
        icon->SetSpriteName(WeaponTypeExtension::GetIconName(gradeInfo.weaponType));
    if (engine::ui::UILabel* grade = _gradeLabel.Get())
    {
        const CharacterMasteryRankData& rank =
            GameDB::TableOf(GameDB::battle)
                .GetMasteryRankDataByWeaponType(gradeInfo.weaponType, gradeInfo.baseValue);
        grade->SetText(VeteranGradeExtension::GetName(rank.grade));
    }
}

std::vector<QeUIL_CharacterDetail_Mastery_Item::GradeInfo>
QeUIL_CharacterDetail_Mastery_Item::Masteries(const CharacterClassData& classData)
{
    // front() on an empty vector is undefined, so this check has to come first.
    if (classData.ability.empty())
        return {};
    const Varnholt::Model::CharacterStat& first = classData.ability.front();
    std::vector<GradeInfo> entries = {
        {QeE_WEAPON_TYPE::PUNCH, first.punchFamiliarity}, {QeE_WEAPON_TYPE::BLADE, first.bladeFamiliarity},
        {QeE_WEAPON_TYPE::BOW, first.bowFamiliarity},     {QeE_WEAPON_TYPE::BLUNT, first.bluntFamiliarity},
        {QeE_WEAPON_TYPE::GUN, first.gunFamiliarity},     {QeE_WEAPON_TYPE::STAB, first.stabFamiliarity},
        {QeE_WEAPON_TYPE::THROW, first.throwFamiliarity},
    };
    // The bonus is assigned, not added, so a type listed twice still gets it once.
    for (QeE_WEAPON_TYPE type : classData.randomMasteryType)
        for (GradeInfo& entry : entries)
            if (entry.weaponType == type)
                entry.additionalValue = first.additionalFamiliarity;
    // The stable sort keeps ties in list order: punch 50 stays ahead of blade 40 + 10.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const GradeInfo& a, const GradeInfo& b)
                     { return a.baseValue + a.additionalValue > b.baseValue + b.additionalValue; });
    return entries;
}

bool QeUIL_CharacterDetail_Mastery_Item::AnyBonus(const std::vector<GradeInfo>& shown)
{
    // The absolute value lets a negative bonus count too: -5 gives true, 0.05 gives false, and an
    // empty list gives false.
    return std::any_of(shown.begin(), shown.end(),
                       [](const GradeInfo& entry) { return std::fabs(entry.additionalValue) >= 0.1f; });
}

bool QeUIL_CharacterDetail_Mastery_Item::Bind(
    const std::vector<engine::Ref<QeUIL_CharacterDetail_Mastery_Item>>& cells,
    const std::vector<GradeInfo>& masteries)
{
    // Collects just what a live cell received. With three cells, a bonus on the fourth mastery
    // does not count, and an empty cell ref skips its mastery instead of passing it to the next
    // cell.
    std::vector<GradeInfo> shown;
    for (size_t i = 0; i < cells.size() && i < masteries.size(); ++i)
        if (QeUIL_CharacterDetail_Mastery_Item* cell = cells[i].Get())
        {
            cell->SetData(masteries[i]);
            shown.push_back(masteries[i]);
        }
    return AnyBonus(shown);
}
