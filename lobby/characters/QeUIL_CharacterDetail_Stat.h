#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"

#include <vector>

class CharacterClassData;
class QeUIL_CharacterDetail_Mastery_Item;
class QeUIL_CharacterDetail_Stat_Item;
class QeUISlider;

namespace engine::ui
{
class UIGrid;
class UILabel;
} // namespace engine::ui

// The stat part of the character detail screen (its object "Stat"): the name of the skin selected
// in the skin strip ("Label_Name"), the grade stars ("Grid_Star", one child per grade), four
// ability bars ("Grid_Stat"), the four strongest weapon masteries ("Grid_Mastery"), the promotion
// row ("Promotion": the adaptation bar, its percent and the button that administers boosts or
// promotes) and the buttons to the story and record popup and to the ability popup. A class the
// player does not own shows its five-star numbers. While enabled it follows inventory updates for
// the promotion button. Main thread only.
class QeUIL_CharacterDetail_Stat : public engine::Component
{
public:
    // Refills name, ability rows and masteries for a class (null: only the reset).
    void SetData(const CharacterClassData* classData);
    // The strip's selected skin's localised name.
    void UpdateSkinName();
    // The star grid of a trial character.
    void UpdateData_FreeTrial();
    // The promotion row of an owned class: its adaptation, or hidden at the top grade.
    void UpdateData_Promotion();
    // The promotion button's state: dead, boosts, or "진급" once the adaptation is full.
    void UpdateData_PromotionBtn();
    void OnClick_Btn_Promotion();
    // The grade stars of the detail screen's record of the class.
    void UpdateCharacterGrade();

    void OnClick_Btn_MasteryTooltip();
    void OnClick_Btn_Diary();
    void OnClick_Btn_CharacterAbility();

    int p_characterClass() const { return _characterClass; }
    const std::vector<engine::Ref<QeUIL_CharacterDetail_Stat_Item>>& p_statItems() const
    {
        return _statItems;
    }
    const std::vector<engine::Ref<QeUIL_CharacterDetail_Mastery_Item>>& p_masteryItems() const
    {
        return _masteryItems;
    }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateRows();
    void ResetPromotion();

    int _characterClass = 0;
    bool _rowsCreated = false;
    engine::Ref<engine::ui::UILabel> _name;
    engine::Ref<engine::ui::UIGrid> _stars;
    engine::Ref<engine::ui::UIGrid> _statGrid;
    engine::Ref<engine::ui::UIGrid> _masteryGrid;
    engine::Ref<engine::SceneObject> _masteryTooltip;
    engine::Ref<engine::SceneObject> _promotion;
    engine::Ref<QeUISlider> _promotionBar;
    engine::Ref<engine::ui::UILabel> _promotionPercent;
    engine::Ref<engine::SceneObject> _promotionButton;
    engine::Ref<engine::SceneObject> _promotionIcon;
    engine::Ref<engine::ui::UILabel> _promotionDesc;
    std::vector<engine::Ref<QeUIL_CharacterDetail_Stat_Item>> _statItems;
    std::vector<engine::Ref<QeUIL_CharacterDetail_Mastery_Item>> _masteryItems;
    engine::Subscription _invenUpdates;
};
