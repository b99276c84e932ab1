#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/NavPreset.h"
#include "ui/screens/QeUIPart.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ItemData;
class QeUIL_ExperimentPart_Preset;
namespace engine::ui
{
class UILabel;
class UITable;
class UITexture;
} // namespace engine::ui

// One slot cell of the preset tab: empty (only its add button) or an item with its delete and
// detail buttons. Made by the tab from "UIL_Experiment_Preset_Item". Main thread only.
class QeUIL_Experiment_Preset_Item : public engine::Component
{
public:
    // Binds the widgets and buttons; the cell starts empty.
    void Init(QeUIL_ExperimentPart_Preset* tab, int index);
    // No item, or an item code below 1: the empty look. The row stays valid while its table does.
    void SetData(const ItemData* itemData);

    [[nodiscard]] int p_index() const { return _index; }
    [[nodiscard]] const ItemData* p_itemData() const { return _itemData; }
    [[nodiscard]] bool p_isEmpty() const { return _itemData == nullptr; }

    void OnClick_Btn_Delete();
    // Detail and add: the tab remembers this slot and the item picker opens.
    void OnClick_Btn_Select();

private:
    engine::Ref<QeUIL_ExperimentPart_Preset> _tab;
    int _index = 0;
    const ItemData* _itemData = nullptr;
    engine::Ref<engine::SceneObject> _btnClose;
    engine::Ref<engine::SceneObject> _btnDetail;
    engine::Ref<engine::SceneObject> _btnAdd;
    engine::Ref<engine::ui::UITexture> _texItem;
    engine::Ref<engine::ui::UILabel> _lblName;
    engine::Ref<engine::ui::UILabel> _lblDesc;
};

// The experiment screen's tab of navigator item presets: up to five named groups of eight slots,
// kept on the server. Each change is answered with the groups, which the tab stores in the player
// state (QePlayerInfo::p_presetGroups) for the match navigator. The screen finds it as its part
// L_Experiment_Preset under "Part_Preset" (layout "UIL_Experiment_Part_Preset"). Server failures
// are logged by the request layer and leave the tab as it was. Main thread only.
class QeUIL_ExperimentPart_Preset : public QeUIPart
{
public:
    static constexpr int MAX_GROUP_COUNT = 5;
    static constexpr int SLOT_COUNT = 8;

    // One group tab with its group and its option object (rename and clear buttons).
    class GroupTabInfo
    {
    public:
        using GroupCallback = std::function<void(const NavPresetGroup&)>;

        GroupTabInfo() = default;
        GroupTabInfo(engine::SceneObject* tab, engine::SceneObject* option);

        // The tab's two labels show the name, or the localised "즐겨찾기" for an empty one.
        void SetGroupName(const std::string& groupName);
        void SetCallback(GroupCallback cb);
        void SetEditCallback(std::function<void()> cb);
        void SetDeleteCallback(std::function<void()> cb);

        engine::SceneObject* p_tab() const { return _tab.Get(); }
        engine::SceneObject* p_option() const { return _option.Get(); }
        std::optional<NavPresetGroup> group;

    private:
        engine::Ref<engine::SceneObject> _tab;
        engine::Ref<engine::SceneObject> _option;
    };

    // The preset tab that woke last and still lives; the item picker hands its choice to it.
    [[nodiscard]] static QeUIL_ExperimentPart_Preset* Current() { return _current.Get(); }
    // "NPE00" followed by the number of groups.
    [[nodiscard]] static std::string GroupProductId(size_t groupCount);

    void _ChangePart() override;
    void _ClosePart() override;
    bool _OnBack() override { return false; }

    void RequestPresetGroups(std::function<void()> callback);
    void UpdateGroupTabs();
    void UpdateOptionList();
    // Nothing for a missing list; see the source for the walk.
    void UpdateItemList(const std::optional<std::vector<NavPreset>>& presets, bool isDeleteItem);
    void OnClick_Tab_Group(const NavPresetGroup& presetGroup);
    void SelectItem(const QeUIL_Experiment_Preset_Item& item);
    // Writes the chosen item into the remembered slot of the shown group.
    void SetData_SelectedItem(const ItemData& itemData, std::function<void()> callback);
    void DeleteItem(const QeUIL_Experiment_Preset_Item& item);
    void OnClick_Btn_PurchaseGroup();
    void PurchaseGroup(const std::string& groupName);
    void OnClick_Btn_GroupOption_Edit();
    void EditGroupName(const std::string& groupName);
    void OnClick_Btn_GroupOption_Delete();
    void RequestPresertGroupReset();

    [[nodiscard]] const std::vector<NavPresetGroup>& p_presetGroupList() const { return _presetGroupList; }
    [[nodiscard]] const std::array<GroupTabInfo, MAX_GROUP_COUNT>& p_groupTabInfoList() const
    {
        return _groupTabInfoList;
    }
    [[nodiscard]] std::vector<QeUIL_Experiment_Preset_Item*> p_itemList() const;
    [[nodiscard]] int p_selectedGroupIndex() const { return _selectedGroupIndex; }
    [[nodiscard]] int p_selectedSlotIndex() const { return _selectedSlotIndex; }
    [[nodiscard]] engine::SceneObject* p_addGroupButton() const { return _btnAddGroup.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    static inline engine::Ref<QeUIL_ExperimentPart_Preset> _current;

    // The tabs, options and cells, once ("when first started"; also from the first _ChangePart,
    // which may come before the first frame).
    void SetUp();
    // The shown group: the entry whose groupNum is _selectedGroupIndex, or null.
    NavPresetGroup* SelectedGroup();
    void StoreGroups();
    void EmptyAllCells();
    // The matching indicator's guard with its popup; true when the action must stop.
    [[nodiscard]] static bool IsWaiting();
    void ShowGroupNameBox(bool purchase, int price);

    bool _isSetUp = false;
    engine::Ref<engine::ui::UITable> _tableTab;
    engine::Ref<engine::SceneObject> _btnAddGroup;
    engine::Ref<engine::SceneObject> _gridOptions;
    engine::Ref<engine::SceneObject> _gridItem;
    std::vector<NavPresetGroup> _presetGroupList;
    std::array<GroupTabInfo, MAX_GROUP_COUNT> _groupTabInfoList;
    std::vector<engine::Ref<QeUIL_Experiment_Preset_Item>> _itemList;
    int _selectedGroupIndex = 0;
    int _selectedSlotIndex = 0;
};
