#pragma once

#include "data/tables/PerkDB.h"
#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIPopup.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <memory>
#include <vector>

class QeUIScrollView;
namespace engine::ui
{
class UIGrid;
class UILabel;
class UISprite;
} // namespace engine::ui

// One perk offered in the selection popup, with whether it may be picked.
struct PerkDataInfo
{
    PerkData perkData;
    bool isLock = false;
};

// A cell of the perk selection: a main perk with its special perk, or a normal perk. Its click
// hands the perk to the editor and closes the popup.
class QeUIL_Experiment_Perk_Edit_Select_Item : public QeUIScrollViewItem
{
public:
    void _Init() override;
    // Takes a PerkDataInfo.
    void SetData(const std::any& data) override;
    void SetData(const PerkDataInfo& info);
    void Lock(bool is_lock);
    // The cell's button calls it. Named apart from the engine's click event, which the cell (a
    // drag-scroll view) also receives: one tap chooses the perk once.
    void OnClick_Btn();

    [[nodiscard]] const PerkData& p_perk() const { return _perk; }
    [[nodiscard]] bool IsLocked() const { return _isLock; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_Experiment_Perk_Edit_Select_Item>(*this);
    }

private:
    PerkData _perk;
    bool _isLock = false;
    bool _isMain = false;
    engine::Ref<engine::SceneObject> _lockIcon;
    engine::Ref<engine::SceneObject> _mainLook;
    engine::Ref<engine::ui::UISprite> _mainShadow;
    engine::Ref<engine::ui::UISprite> _mainIcon;
    engine::Ref<engine::ui::UILabel> _mainTitle;
    engine::Ref<engine::ui::UILabel> _mainDesc;
    engine::Ref<engine::ui::UISprite> _specialBg;
    engine::Ref<engine::ui::UILabel> _specialTitle;
    engine::Ref<engine::ui::UILabel> _specialDesc;
    engine::Ref<engine::SceneObject> _normalLook;
    engine::Ref<engine::ui::UISprite> _normalIcon;
    engine::Ref<engine::ui::UILabel> _normalTitle;
    engine::Ref<engine::ui::UILabel> _normalDesc;
    engine::Ref<engine::ui::UILabel> _normalInfo;
};

// The perk selection popup of the editor: every main perk, or the normal perks of one slot for
// the edited set's main perk. The back key closes it. Main thread only.
class QeUIL_Experiment_Perk_Edit_Select_Popup : public QeUIPopup
{
public:
    void _Awake() override;
    // Takes a PerkDB::QeE_PERK_TYPE; Main lists the main perks, Normal_1 / Normal_2 that slot's.
    void _SetData(const std::any& data) override;
    void _Close() override {}

    [[nodiscard]] bool IsOpen() const;
    // The normal area's cells, made so far (shown or hidden).
    [[nodiscard]] const std::vector<engine::Ref<QeUIL_Experiment_Perk_Edit_Select_Item>>&
    p_normalItems() const
    {
        return _normalItems;
    }
    // The main list's rows.
    [[nodiscard]] std::vector<QeUIL_Experiment_Perk_Edit_Select_Item*> MainItems() const;

private:
    engine::Ref<engine::ui::UILabel> _title;
    engine::Ref<engine::SceneObject> _mainArea;
    engine::Ref<QeUIScrollView> _mainScroll;
    engine::Ref<engine::SceneObject> _normalArea;
    engine::Ref<engine::ui::UIGrid> _normalGrid;
    std::vector<engine::Ref<QeUIL_Experiment_Perk_Edit_Select_Item>> _normalItems;
    std::shared_ptr<std::vector<PerkDataInfo>> _mainList;
};
