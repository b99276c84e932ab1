#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/AccountRecords.h"
#include "net/api/PerkApi.h"
#include "ui/screens/QeUIPopup.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <optional>
#include <string>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
} // namespace ui
} // namespace engine
class QeUIScrollView;

// Where a choice of the two loadout popups goes after it is stored in the player state: the
// loadout panel of the screen shown is redrawn, and in the waiting room the character choice is
// sent again, since the room has registered the player's loadout already.
namespace loadout_choice
{
enum class Path
{
    Perk,
    Potential,
};
// Redraws the perk or potential block of the shown screen's loadout panel, or resends the
// character choice in the waiting room; nothing on other screens.
void Apply(Path path);
} // namespace loadout_choice

// The perk-set popup: one cell per set, in the order of the list it is handed. A choice closes it.
class QeUIL_GameReadySetting_Perk_Popup : public QeUIPopup
{
public:
    void _Awake() override;
    // Takes a std::vector<PerkApi::PerkPreset>; other data is ignored.
    void _SetData(const std::any& data) override;
    void _Close() override {}
    bool _OnBack() override { return false; }

    [[nodiscard]] QeUIScrollView* p_scrollView() const { return _scrollView.Get(); }

private:
    engine::Ref<QeUIScrollView> _scrollView;
};

class QeUIL_GameReadySetting_Perk_Item : public QeUIScrollViewItem
{
public:
    void _Init() override;
    void SetData(const std::any& data) override;
    void Select(bool is_select);
    void Clear() { Select(false); }
    void OnClick_Btn();

    [[nodiscard]] const std::optional<PerkApi::PerkPreset>& p_perkPreset() const { return _perkPreset; }
    [[nodiscard]] bool IsSelected() const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_GameReadySetting_Perk_Item>(*this);
    }

private:
    engine::Ref<engine::SceneObject> _selectedObj;
    engine::Ref<engine::ui::UILabel> _nameLabel;
    engine::Ref<engine::ui::UISprite> _mainIcon;
    engine::Ref<engine::ui::UISprite> _specialIcon;
    engine::Ref<engine::ui::UISprite> _normalIcon1;
    engine::Ref<engine::ui::UISprite> _normalIcon2;
    std::optional<PerkApi::PerkPreset> _perkPreset;
};

// The potential popup: the owned potentials the chosen mode takes, by skill id, and the chosen
// one's description. It stays open after a choice and marks the new one.
class QeUIL_GameReadySetting_Potential_Popup : public QeUIPopup
{
public:
    void _Awake() override;
    // The data is not read: the list comes from the player state.
    void _SetData(const std::any& data) override;
    void _Close() override {}
    bool _OnBack() override { return false; }
    // The description of the chosen potential, and every cell's marks.
    void UpdateData();

    [[nodiscard]] QeUIScrollView* p_scrollView() const { return _scrollView.Get(); }

private:
    engine::Ref<engine::ui::UILabel> _descLabel;
    engine::Ref<QeUIScrollView> _scrollView;
};

class QeUIL_GameReadySetting_Potential_Item : public QeUIScrollViewItem
{
public:
    void _Init() override;
    void SetData(const std::any& data) override;
    // Marker and equip label show exactly when the cell's skill is the chosen one.
    void CheckingActivated();
    void OnClick_Btn();

    [[nodiscard]] const std::optional<Varnholt::Model::UserPotentialSkill>& p_potential() const
    {
        return _potential;
    }
    [[nodiscard]] bool IsSelected() const;

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_GameReadySetting_Potential_Item>(*this);
    }

private:
    engine::Ref<engine::ui::UISprite> _icon;
    engine::Ref<engine::SceneObject> _selectedObj;
    engine::Ref<engine::SceneObject> _equipObj;
    std::optional<Varnholt::Model::UserPotentialSkill> _potential;
};
