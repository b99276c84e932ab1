#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/AccountRecords.h"
#include "model/records/Product.h"
#include "data/tables/ProductRows.h"
#include "ui/screens/QeUIPart.h"

#include <vector>

class QeUIL_ExpiredTimeLabel;
class QeUIL_ExperimentPart_Potential;
namespace engine::ui
{
class UIGrid;
class UILabel;
class UISprite;
} // namespace engine::ui

// One owned potential skill of the tab: its cell shows the icon and the time left, counting down.
class QeUIL_Experiment_PotentialItem : public engine::Component
{
public:
    // One listed entry, copied from the tables and the player state when the group is built.
    struct ItemData
    {
        Varnholt::Model::Product product;
        PotentialSkillData potentialSkillData;
        Varnholt::Model::UserPotentialSkill userPotentialSkill;
    };

    void Init(QeUIL_ExperimentPart_Potential* part, bool isClassic);
    void SetData(const ItemData& data);
    void Select(bool isSelect);
    void OnClick();
    // The countdown reached the expiry: the potential is used up.
    void ExpiredTime();

    [[nodiscard]] const ItemData& p_data() const { return _data; }
    [[nodiscard]] bool IsSelected() const;
    [[nodiscard]] bool IsClassic() const { return _isClassic; }
    [[nodiscard]] QeUIL_ExpiredTimeLabel* p_timeLabel() const { return _time.Get(); }

private:
    engine::Ref<QeUIL_ExperimentPart_Potential> _part;
    bool _isClassic = true;
    engine::Ref<engine::ui::UISprite> _icon;
    engine::Ref<QeUIL_ExpiredTimeLabel> _time;
    engine::Ref<engine::SceneObject> _selected;
    ItemData _data;
};

// The potential tab of the experiment screen: the owned potentials in a classic and a team group
// with their remaining times, asked of the server on every visit, and the details of the one
// selected. It chooses nothing for the match. Main thread only.
class QeUIL_ExperimentPart_Potential : public QeUIPart
{
public:
    using ItemData = QeUIL_Experiment_PotentialItem::ItemData;

    // The basic potential, listed whatever its time.
    static constexpr int32_t BASIC_SKILL_ID = 6001;

    // The owned potentials of one group, in product-id order.
    [[nodiscard]] static std::vector<ItemData> FindPotentialData(bool isClassic);
    void UpdateClaasicPotentials();
    void UpdateTeamPotentials();
    QeUIL_Experiment_PotentialItem* CreateItem(bool isClassic);
    void SortItems(bool isClassic);
    void ShowPotentialInfo(const ItemData& itemData);
    void UnselectAll();
    // A cell's countdown ended (see QeUIL_Experiment_PotentialItem::ExpiredTime).
    void OnItemExpired(QeUIL_Experiment_PotentialItem* item);

    [[nodiscard]] const std::vector<engine::Ref<QeUIL_Experiment_PotentialItem>>& p_items(bool isClassic) const
    {
        return isClassic ? _classicItems : _teamItems;
    }
    [[nodiscard]] QeUIL_ExpiredTimeLabel* p_infoTime() const { return _infoTime.Get(); }

    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

protected:
    void Awake() override;

private:
    void FindWidgets();
    void UpdateGroup(bool isClassic);

    bool _found = false;
    engine::Ref<engine::ui::UIGrid> _classicGrid;
    engine::Ref<engine::ui::UIGrid> _teamGrid;
    std::vector<engine::Ref<QeUIL_Experiment_PotentialItem>> _classicItems;
    std::vector<engine::Ref<QeUIL_Experiment_PotentialItem>> _teamItems;
    engine::Ref<engine::ui::UILabel> _type;
    engine::Ref<engine::ui::UISprite> _icon;
    engine::Ref<engine::ui::UILabel> _name;
    engine::Ref<QeUIL_ExpiredTimeLabel> _infoTime;
    engine::Ref<engine::ui::UILabel> _desc;
};
