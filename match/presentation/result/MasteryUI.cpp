#include "match/presentation/result/MasteryUI.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "match/hud/HudChildren.h"
#include "match/presentation/result/MasteryEffect.h"
#include "model/records/CharacterSideRecords.h"
#include "model/records/MatchEnumExtensions.h"

#include <cmath>

void MasteryUI::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    read.Bool("useEffect", useEffect);
}

void MasteryUI::Awake()
{
    currentGrade = VeteranGrade::NONE;
    const hud_children::Binder bind(*this, "MasteryUI");
    mainRank = bind.Get<engine::ui::UISprite>("Spr_MainRank");
    subRank = bind.Get<engine::ui::UISprite>("Spr_SubRank");
    mainAnim = bind.Get<engine::Animator>("Spr_MainRank", true);
    subAnim = bind.Get<engine::Animator>("Spr_SubRank", true);
    effect = bind.Get<MasteryEffect>("Effect", true);
    if (MasteryEffect* particles = effect.Get(); particles != nullptr && !useEffect)
        particles->Owner()->SetActive(false);
}

void MasteryUI::UpdateRank(const CharacterMasteryRankData& rank, QeE_WEAPON_TYPE weaponType, int64_t userNumber)
{
    UpdateRank(rank.grade, weaponType, userNumber);
}

void MasteryUI::UpdateRank(VeteranGrade grade, QeE_WEAPON_TYPE weaponType, int64_t userNumber)
{
    isNewRankUp = _hasShown && userNumber == _userNumber && currentGrade < grade && weaponType == currentWeaponType;
    _hasShown = true;
    _userNumber = userNumber;
    currentGrade = grade;
    currentWeaponType = weaponType;

    const bool animate = isNewRankUp && useEffect;
    if (engine::ui::UISprite* sprite = mainRank.Get())
        sprite->SetSpriteName(VeteranGradeExtension::GetMainRankSprName(grade));
    if (engine::Animator* animator = mainAnim.Get(); animate && animator != nullptr)
        animator->Play(RANK_UP_CLIP_NAME, -1, 0.0f);
    ShowSubRank(grade);
    if (MasteryEffect* particles = effect.Get(); animate && particles != nullptr)
        particles->PlayEffect(grade);
}

void MasteryUI::ShowSubRank(VeteranGrade grade)
{
    switch (grade)
    {
    case VeteranGrade::E_PLUS:
    case VeteranGrade::D_PLUS:
    case VeteranGrade::C_PLUS:
    case VeteranGrade::B_PLUS:
    case VeteranGrade::A_PLUS:
    case VeteranGrade::SS:
        if (engine::ui::UISprite* sprite = subRank.Get())
        {
            const bool s = grade == VeteranGrade::SS;
            sprite->SetSpriteName(VeteranGradeExtension::GetSubRankSprName(grade));
            sprite->Owner()->SetLocalPosition(s ? SUB_RANK_S_POSITION : SUB_RANK_PLUS_POSITION);
            const engine::Vector2 size = s ? SUB_RANK_S_SIZE : SUB_RANK_PLUS_SIZE;
            sprite->SetDimensions(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
            sprite->SetColor(BandColor(grade));
            sprite->SetAlpha(1.0f);
            if (engine::Animator* animator = subAnim.Get(); isNewRankUp && useEffect && animator != nullptr)
                animator->Play(RANK_UP_CLIP_NAME, -1, 0.0f);
        }
        break;
    default:
        if (engine::ui::UISprite* sprite = subRank.Get())
            sprite->SetAlpha(0.0f);
        break;
    }
    if (engine::ui::UISprite* sprite = mainRank.Get())
        sprite->Owner()->SetLocalPosition(grade == VeteranGrade::SS ? MAIN_RANK_POSITION : engine::Vector3{});
}

engine::Color MasteryUI::BandColor(VeteranGrade grade)
{
    if (grade <= VeteranGrade::C_PLUS)
        return IRON_COLOR;
    if (grade <= VeteranGrade::B_PLUS)
        return BRONZE_COLOR;
    if (grade <= VeteranGrade::A_PLUS)
        return SILVER_COLOR;
    return engine::Color::White();
}
