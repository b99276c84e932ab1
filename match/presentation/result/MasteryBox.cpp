#include "match/presentation/result/MasteryBox.h"

#include "data/GameDB.h"
#include "data/tables/BattleDB.h"
#include "data/tables/MasteryRankExtension.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "match/hud/HudChildren.h"
#include "match/presentation/result/MasteryUI.h"
#include "model/records/MatchEnumExtensions.h"

void MasteryBox::Awake()
{
    const hud_children::Binder bind(*this, "MasteryBox");
    masteryIcon = bind.Get<engine::ui::UISprite>("Bg_MasteryType/Spr_MasteryType");
    rankUI = bind.Get<MasteryUI>("Obj_Rank");
    expBar = bind.Get<engine::ui::UIProgressBar>("Obj_MasteryExp");
}

void MasteryBox::UpdateMastery(VeteranGrade grade, QeE_WEAPON_TYPE weaponType, float point, int64_t userNumber)
{
    const CharacterMasteryRankData& rank =
        GameDB::TableOf(GameDB::battle).GetMasteryRankDataByWeaponType(weaponType, grade);
    if (MasteryUI* badge = rankUI.Get())
        badge->UpdateRank(rank, weaponType, userNumber);
    if (engine::ui::UISprite* icon = masteryIcon.Get())
        icon->SetSpriteName(WeaponTypeExtension::GetIconName(weaponType));
    // The bar takes the fraction as it is; it keeps it within 0 to 1 itself.
    if (engine::ui::UIProgressBar* bar = expBar.Get())
        bar->SetValue(MasteryRankExtension::GetLevelUpPercent(rank, point));
}
