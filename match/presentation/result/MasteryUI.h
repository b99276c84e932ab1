#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"
#include "model/records/MatchEnums.h"

#include <cstdint>

class CharacterMasteryRankData;
class MasteryEffect;

namespace engine
{
class Animator;
namespace ui
{
class UISprite;
}
} // namespace engine

// A weapon mastery badge: the grade's letter, a "+" beside it for the plus grades or an "S"
// for SS (the letter then moves aside), tinted by the grade's band. When the same badge shows a
// higher grade of the same weapon type for the same user than it showed last, and the layout
// switched its effects on (`useEffect`), the letters play their "rank" animation and the band's
// particles play. A badge's first grade is never a rank-up.
//
// The children: "Spr_MainRank" and "Spr_SubRank" (sprites, each with an optional Animator
// holding a "rank" state) and optionally "Effect" (a MasteryEffect). Main thread only.
class MasteryUI : public engine::Component
{
public:
    static constexpr engine::Vector3 MAIN_RANK_POSITION{-8.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 SUB_RANK_PLUS_POSITION{23.0f, 11.0f, 0.0f};
    static constexpr engine::Vector2 SUB_RANK_PLUS_SIZE{23.0f, 25.0f};
    static constexpr engine::Vector3 SUB_RANK_S_POSITION{11.0f, 0.0f, 0.0f};
    static constexpr engine::Vector2 SUB_RANK_S_SIZE{34.0f, 42.0f};
    static constexpr engine::Color IRON_COLOR = engine::Color::FromRgba32({197, 189, 174, 255});
    static constexpr engine::Color BRONZE_COLOR = engine::Color::FromRgba32({237, 190, 146, 255});
    static constexpr engine::Color SILVER_COLOR = engine::Color::FromRgba32({186, 206, 227, 255});
    static constexpr const char* RANK_UP_CLIP_NAME = "rank";

    // Set in the layout.
    bool useEffect = false;
    engine::Ref<engine::ui::UISprite> mainRank;
    engine::Ref<engine::ui::UISprite> subRank;
    engine::Ref<engine::Animator> mainAnim;
    engine::Ref<engine::Animator> subAnim;
    engine::Ref<MasteryEffect> effect;
    VeteranGrade currentGrade = VeteranGrade::NONE;
    QeE_WEAPON_TYPE currentWeaponType = QeE_WEAPON_TYPE::NONE;
    bool isNewRankUp = false;

    void UpdateRank(VeteranGrade grade, QeE_WEAPON_TYPE weaponType, int64_t userNumber);
    // Shows the row's grade.
    void UpdateRank(const CharacterMasteryRankData& rank, QeE_WEAPON_TYPE weaponType, int64_t userNumber);

    [[nodiscard]] int64_t p_userNumber() const { return _userNumber; }

    // Reads "useEffect".
    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;

private:
    void ShowSubRank(VeteranGrade grade);
    static engine::Color BandColor(VeteranGrade grade);

    int64_t _userNumber = 0;
    // Nothing shown yet: the first grade is no rank-up, whatever the defaults above match.
    bool _hasShown = false;
};
