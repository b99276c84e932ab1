#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/MatchEnums.h"

#include <vector>

class CharacterClassData;

namespace engine::ui
{
class UILabel;
class UISprite;
} // namespace engine::ui

// One weapon type's mastery in the character's stats (template "UIL_CharacterDetail_Mastery_Item"):
// the weapon's icon ("Sprite_Icon") and the grade its base familiarity reaches ("Label_Grade").
// Main thread only.
class QeUIL_CharacterDetail_Mastery_Item : public engine::Component
{
public:
    struct GradeInfo
    {
        QeE_WEAPON_TYPE weaponType = QeE_WEAPON_TYPE::NONE;
        float baseValue = 0.0f;
        // The class's random bonus for that weapon; not shown by the cell.
        float additionalValue = 0.0f;

        bool operator==(const GradeInfo&) const = default;
    };

    void SetData(const GradeInfo& gradeInfo);
    const GradeInfo& p_gradeInfo() const { return _gradeInfo; }

    // The seven masteries of a class from its first ability row, strongest total first; equal
    // totals keep the order punch, blade, bow, blunt, gun, stab, throw. Empty without a first row.
    static std::vector<GradeInfo> Masteries(const CharacterClassData& classData);
    // Whether a shown entry carries a random bonus worth explaining (the tooltip button).
    static bool AnyBonus(const std::vector<GradeInfo>& shown);
    // Binds the masteries to the cells in order, as many as both have, and says whether a bound
    // one carries a bonus (AnyBonus of those shown).
    static bool Bind(const std::vector<engine::Ref<QeUIL_CharacterDetail_Mastery_Item>>& cells,
                     const std::vector<GradeInfo>& masteries);

protected:
    void Awake() override;

private:
    GradeInfo _gradeInfo;
    engine::Ref<engine::ui::UISprite> _iconSprite;
    engine::Ref<engine::ui::UILabel> _gradeLabel;
};
