#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/MatchEnums.h"

#include <cstdint>

class MasteryUI;

namespace engine::ui
{
class UIProgressBar;
class UISprite;
} // namespace engine::ui

// A mastery badge with the weapon type's icon and a bar of the progress toward the next grade.
// The children: "Bg_MasteryType/Spr_MasteryType" (the icon), "Obj_Rank" (a MasteryUI) and
// "Obj_MasteryExp" (a progress bar). Main thread only.
class MasteryBox : public engine::Component
{
public:
    engine::Ref<engine::ui::UIProgressBar> expBar;
    engine::Ref<engine::ui::UISprite> masteryIcon;
    engine::Ref<MasteryUI> rankUI;

    // `point`: the player's familiarity with that weapon type. A grade the mastery table lacks
    // shows its empty row (the table logs it).
    void UpdateMastery(VeteranGrade grade, QeE_WEAPON_TYPE weaponType, float point, int64_t userNumber);

protected:
    void Awake() override;
};
