/*
 * Checks the small conversions from match enums to sprite names, colours, sound numbers, slots and
 * display texts, including what each gives for NONE or for a number outside its enum. Plain
 * conversions need no data, while the ones that return display text read rows installed for the
 * length of one test. Fake services stand in for the running game, so the weapon icons are those
 * shown outside a match.
 */
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/ItemDB.h"
#include "engine/platform/FakeServices.h"
#include "model/TextRows.h"
#include "model/records/MatchEnumExtensions.h"
#include "services/QeGameManager.h"

#include <gtest/gtest.h>

namespace
{

TEST(MatchEnumExtensions, WeaponAndStrategyTypes)
{
    engine::ScopedFakeServices services;
    EXPECT_EQ(WeaponTypeExtension::GetIconName(QeE_WEAPON_TYPE::BLADE_STAB), "Icon_All") << "outside a match";
    EXPECT_EQ(WeaponTypeExtension::GetIconName(QeE_WEAPON_TYPE::Random), "Icon_All");
    EXPECT_EQ(WeaponTypeExtension::GetIconName(QeE_WEAPON_TYPE::STAB), "Icon_Stab");
    EXPECT_EQ(WeaponTypeExtension::GetSoundFXType(QeE_WEAPON_TYPE::GUN, true), 62);
    // The flag picks between two separate sets of sounds: the same gun gives 62 with it and 301
    // without.
    EXPECT_EQ(WeaponTypeExtension::GetSoundFXType(QeE_WEAPON_TYPE::GUN, false), 301);
    EXPECT_EQ(WeaponTypeExtension::GetSoundFXType(QeE_WEAPON_TYPE::BLADE_STAB, false), 306);
    EXPECT_EQ(WeaponTypeExtension::GetSortingMastery(1), QeE_WEAPON_TYPE::PUNCH);
    // Position 8 lies past the sortable weapon types and gives NONE, so a caller can detect the
    // end of the list.
    EXPECT_EQ(WeaponTypeExtension::GetSortingMastery(8), QeE_WEAPON_TYPE::NONE);
    EXPECT_EQ(WeaponTypeExtension::GetStrategyType(QeE_WEAPON_TYPE::Random), StrategyType::NONE);
    EXPECT_EQ(WeaponTypeExtension::EquipmentOrder(ItemType::TRINKET), 6);

    // A weapon of the combined type BLADE_STAB counts for both single strategies, BLADE and STAB.
    // The comparison is not plain equality: the combined strategy does not match the weapon of the
    // same name.
    EXPECT_TRUE(StrategyTypeExtension::CompareWithWeaponType(StrategyType::BLADE, QeE_WEAPON_TYPE::BLADE_STAB));
    EXPECT_FALSE(StrategyTypeExtension::CompareWithWeaponType(StrategyType::BLADE_STAB, QeE_WEAPON_TYPE::BLADE_STAB));
    EXPECT_TRUE(StrategyTypeExtension::CompareWithWeaponType(StrategyType::STAB, QeE_WEAPON_TYPE::BLADE_STAB));
    EXPECT_FALSE(StrategyTypeExtension::CompareWithWeaponType(StrategyType::HACK, QeE_WEAPON_TYPE::NONE));
    EXPECT_EQ(StrategyTypeExtension::GetSpriteName(StrategyType::RANDOM), "");
    EXPECT_EQ(StrategyTypeExtension::GetSpriteName(StrategyType::GUN), "Ingame_Navi_Recently_Icon_Attack");
}

TEST(MatchEnumExtensions, GradesWoundsAndItemKinds)
{
    EXPECT_EQ(VeteranGradeExtension::GetName(VeteranGrade::A_PLUS), "A+");
    EXPECT_EQ(VeteranGradeExtension::GetName(VeteranGrade::NONE), "NONE");
    EXPECT_EQ(VeteranGradeExtension::GetColor(VeteranGrade::A_PLUS), "829fb6");
    EXPECT_EQ(VeteranGradeExtension::GetColor(VeteranGrade::C), "afaba4");
    // The text is wrapped in a colour tag, the hex colour in brackets before it and [-] after it
    // to end the colour.
    EXPECT_EQ(VeteranGradeExtension::GetColorName(VeteranGrade::SS), "[d0a258]SS[-]");
    EXPECT_EQ(VeteranGradeExtension::GetMainRankSprName(VeteranGrade::NONE), "");
    // The sub rank sprite of SS is the one named for S.
    EXPECT_EQ(VeteranGradeExtension::GetSubRankSprName(VeteranGrade::SS), "Common_Battle_Icon_S");

    EXPECT_EQ(WoundTypeExtension::GetIndex(WoundType::ARM), 300050);
    EXPECT_EQ(WoundTypeExtension::GetIconSprite(WoundType::NONE), "S0");

    // -1 means the item kind has no equipment slot, so the result must be checked before it is
    // used as an index.
    EXPECT_EQ(ItemTypeExtension::GetEquipSlotNumber(ItemType::HEALTH_FOOD), -1);
    EXPECT_EQ(ItemTypeExtension::GetNavigatorCategoryIndex(ItemType::AMMO), 3);
    EXPECT_EQ(ItemTypeExtension::GetNavigatorObejctName(ItemType::AMMO, QeE_WEAPON_TYPE::NONE), "");
    EXPECT_EQ(ItemTypeExtension::GetNavigatorObejctName(ItemType::WEAPON, QeE_WEAPON_TYPE::GUN), "Check_Weapon_5");
    EXPECT_EQ(ItemTypeExtension::GetNavigatorObejctName(ItemType::TRAP, QeE_WEAPON_TYPE::NONE), "Check_Weapon_12");
    // Category 1 adds debuff 10010 in front of the 10009 that stamina food gives anyway. The
    // vectors are compared in order, so swapping the two would fail.
    ItemData wine;
    wine.staminaFoodCategory = 1;
    EXPECT_EQ(ItemTypeLookups::GetRecoveryDebuff(ItemType::STAMINA_FOOD, wine), (std::vector<int32_t>{10010, 10009}));
    EXPECT_EQ(ItemTypeLookups::GetRecoveryDebuff(ItemType::STAMINA_FOOD, ItemData{}), (std::vector<int32_t>{10009}));
    // A weapon gives no list at all, which differs from an empty one. The category set on the
    // record is ignored because the item type decides first.
    EXPECT_EQ(ItemTypeLookups::GetRecoveryDebuff(ItemType::WEAPON, wine), std::nullopt);

    EXPECT_EQ(PhaseExtension::GetNumber(PhaseType::REST), 0);
    EXPECT_EQ(PhaseExtension::GetNumber(PhaseType::PHASE_10), 10);
    EXPECT_TRUE(SpecialItemExtension::IsSpecialItem(QeE_Item::COARSE_SILENCER));
    EXPECT_FALSE(SpecialItemExtension::IsSpecialItem(QeE_Item::SYSTEM_PASSCODE));
    EXPECT_FALSE(SpecialItemExtension::IsUsableWaterSide(QeE_Item::SILENCER));
    EXPECT_EQ(BattleSearchResultTypeExtension::FindType("find_clue"), BattleSearchResultType::FIND_CLUE);
    // The whole word has to match: "clue" is a part of "find_clue" but still gives NONE.
    EXPECT_EQ(BattleSearchResultTypeExtension::FindType("clue"), BattleSearchResultType::NONE);
}

TEST(MatchEnumExtensions, TextsColoursAndTeams)
{
    engine::ScopedFakeServices services;
    // The Korean strings are the lookup keys themselves. In the tutorial key the doubled backslash
    // yields a backslash followed by the letter n, not a line break, and the key must match
    // character for character.
    ScopedTextRows texts({{"움식먹는중", "Eating"}, {"회피", "Evade"}, {"레드", "Red"}, {"튜토리얼\\n{0}장", "Tutorial {0}"},
                          {"Concept/Status_Name/300030", "Head wound"}, {"Game_LUI/Status_Window/HEAD", "Head"}});
    EXPECT_EQ(CastingTypeLookups::GetTitle(CastingType::USE_ITEM), "Eating");
    // 42 is no casting type and falls back to the same text as USE_ITEM.
    EXPECT_EQ(CastingTypeLookups::GetTitle(static_cast<CastingType>(42)), "Eating");
    EXPECT_EQ(CastingTypeExtension::GetBarColor(CastingType::ST_CURE), MessageBoxBarColor::BLUE);
    EXPECT_EQ(CharacterStanceLookups::GetName(CharacterStance::BATTLE), "Evade") << "the other stance's text";
    EXPECT_EQ(CharacterStanceExtension::GetSpriteName(CharacterStance::BATTLE), "Ingame_Main_Icon_Stance_Attack");
    EXPECT_EQ(TeamNumberLookups::GetTeamName(TeamNumber::RED), "[E83333]Red[-]");
    // NONE has no text row here, yet still gives a visible name: question marks in white.
    EXPECT_EQ(TeamNumberLookups::GetTeamName(TeamNumber::NONE), "[FFFFFF]???[-]");
    EXPECT_EQ(TeamNumberExtension::GetColoScore(TeamNumber::BLUE), (engine::Rgba32{13, 123, 144, 255}));
    EXPECT_EQ(ActTypeExtension::GetSubTitle(ActType::TUTORIAL, "2"), "Tutorial 2");
    EXPECT_EQ(ActTypeExtension::GetName(ActType::NONE), "");
    EXPECT_EQ(WoundTypeLookups::GetName(WoundType::HEAD), "Head wound");
    EXPECT_EQ(WoundTypeLookups::GetPartName(WoundType::HEAD), "Head");
    EXPECT_EQ(ItemOptionExtension::GetColor(ItemOption::NAVI_MATERIAL).ToRgba32(), (engine::Rgba32{114, 227, 110, 255}));
    EXPECT_EQ(ItemOptionLookups::GetDesc(ItemOption::NONE), "");
    // No row above has this text as its key, so the expected name is the Korean string itself.
    EXPECT_EQ(ItemUseTypeExtension::GetButtonName(ItemUseType::DropSupplyItem), "버림");
}

} // namespace
