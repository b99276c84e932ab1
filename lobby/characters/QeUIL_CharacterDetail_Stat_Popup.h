#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/Character.h"
#include "ui/screens/QeUIPopup.h"

#include <memory>
#include <string>
#include <vector>

class CharacterClassData;
class QeUIL_CharacterDetail_Mastery_Item;

namespace engine::ui
{
class UIGrid;
class UILabel;
} // namespace engine::ui

// The ability popup of the character detail screen (popup CharacterDetail_Stat, template
// "UIL_CharacterDetail_Stat_Popup"): the class's exact numbers per grade on five star tabs, its
// seven weapon masteries, its play guide and a link to an outside guide page. Reads only tables;
// sends nothing. Main thread only.
class QeUIL_CharacterDetail_Stat_Popup : public QeUIPopup
{
public:
    struct CharacterData
    {
        const CharacterClassData* characterClassData = nullptr;
        Varnholt::Model::CharacterGrade characterGrade = Varnholt::Model::CharacterGrade::NONE;
    };

    void _Awake() override;
    void _SetData(const std::any& data) override;
    void _Close() override {}

    // Shows the numbers of grade g (1 to 5) when the class has them.
    void ShowGrade(int grade);
    void OnClick_Btn_Wiki();
    void OnClick_Btn_MasteryTooltip();

    // The float as the numbers are written: its shortest form.
    static std::string Number(float value);
    const std::vector<engine::Ref<QeUIL_CharacterDetail_Mastery_Item>>& p_masteryItems() const
    {
        return _masteryItems;
    }

private:
    void SetMasteries();

    CharacterData _data;
    // A copy of the class row: the table may be replaced while the popup is open.
    std::shared_ptr<const CharacterClassData> _row;
    engine::Ref<engine::ui::UILabel> _desc;
    engine::Ref<engine::ui::UIGrid> _masteryGrid;
    engine::Ref<engine::SceneObject> _masteryTooltip;
    engine::Ref<engine::SceneObject> _wiki;
    std::vector<engine::Ref<QeUIL_CharacterDetail_Mastery_Item>> _masteryItems;
    // Per ability group (attack, defence, health, stamina): the lower and upper value labels.
    engine::Ref<engine::ui::UILabel> _min[4];
    engine::Ref<engine::ui::UILabel> _max[4];
};
