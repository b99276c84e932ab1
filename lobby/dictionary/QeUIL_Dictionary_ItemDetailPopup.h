#pragma once

#include "engine/runtime/Ref.h"
#include "ui/screens/QeUIPopup.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <functional>
#include <vector>

class ItemData;
class Item_Properties;
class QeUIScrollView;
namespace engine::ui
{
class UILabel;
class UIScrollView;
class UISprite;
class UITable;
class UITexture;
} // namespace engine::ui

// One node of the recipe tree: an item with its point, its initial bundle and, when it can be
// made itself, the "more" mark. A tap opens the node's item on the popup.
class QeUIL_Dictionary_EquipmentPopup_TreeItem : public engine::Component
{
public:
    void Init();
    // No item: the node stays hidden.
    void SetData(const ItemData* data);
    void OnClick_Btn_Info();
    [[nodiscard]] const ItemData* GetItemData() const { return _data; }

private:
    engine::Ref<engine::ui::UITexture> _texIcon;
    engine::Ref<engine::ui::UILabel> _lblName;
    engine::Ref<engine::ui::UILabel> _lblDesc;
    engine::Ref<engine::ui::UILabel> _lblCount;
    engine::Ref<engine::SceneObject> _goMore;
    const ItemData* _data = nullptr;
};

// One row of the items the shown item is a material of.
class QeUIL_Dictionary_EquipmentPopup_HighRankItem : public QeUIScrollViewItem
{
public:
    void _Init() override;
    void SetData(const std::any& data) override;
    void OnClick_Btn_Info();
    [[nodiscard]] const ItemData* p_data() const { return _data; }
    std::unique_ptr<engine::Component> Clone() const override;

private:
    engine::Ref<engine::ui::UITexture> _texIcon;
    engine::Ref<engine::ui::UILabel> _lblName;
    engine::Ref<engine::ui::UILabel> _lblDesc;
    const ItemData* _data = nullptr;
    bool _wired = false;
};

// An item of the table as an encyclopedia page (ItemDetail): name, type, description, stats,
// skill, where it lies on the island, what it is a material of and its recipe tree two levels
// deep. The page steps through the list it was opened with, opens related items and goes back
// along the items left. Recipes and places are always the island's. Main thread only.
class QeUIL_Dictionary_ItemDetailPopup : public QeUIPopup
{
public:
    struct QeDataInfo
    {
        // The list the page steps through; empty: no stepping. Rows of the item table.
        std::vector<const ItemData*> p_listData;
        const ItemData* p_curItem = nullptr;
        // Run once when the popup closes.
        std::function<void()> p_closeCall;
    };

    void _Awake() override;
    void _SetData(const std::any& data) override;
    void _Close() override;

    void SetUI(int index);
    // Opens a related item: the shown one is pushed when asked; the new list is the item's own
    // category unless the page has no list.
    void SetUI(const ItemData* data, bool pushStact);
    void OnClick_Btn_Left();
    void OnClick_Btn_Rigth();
    void OnClick_Btn_Reverse();
    void OnClick_Btn_Info();
    void OnClick_Btn_InfoClose();

    [[nodiscard]] const ItemData* p_curItemData() const { return _curItemData; }
    [[nodiscard]] int p_index() const { return _index; }
    [[nodiscard]] size_t p_stackSize() const { return _stackSelectItem.size(); }
    [[nodiscard]] const QeUIL_Dictionary_EquipmentPopup_TreeItem* p_treeItem(size_t i) const
    {
        return i < _listTreeItem.size() ? _listTreeItem[i].Get() : nullptr;
    }

private:
    void SetPopupUI(const ItemData* data);
    void SetItemInfoUI();
    void SetHighRankUI();
    void SetTreeUI();

    std::optional<QeDataInfo> _data;
    int _index = 0;
    const ItemData* _curItemData = nullptr;
    std::vector<const ItemData*> _stackSelectItem;
    engine::Ref<Item_Properties> _statInfo;
    engine::Ref<engine::ui::UITexture> _texIcon;
    engine::Ref<engine::ui::UISprite> _sprSkillIcon;
    engine::Ref<engine::ui::UILabel> _lblName;
    engine::Ref<engine::ui::UILabel> _lblMastery;
    engine::Ref<engine::ui::UILabel> _lblDesc;
    engine::Ref<engine::ui::UILabel> _lblSkillName;
    engine::Ref<engine::ui::UILabel> _lblSkillDesc;
    engine::Ref<engine::ui::UILabel> _lblFindTitle;
    engine::Ref<engine::ui::UILabel> _lblFindDetail;
    engine::Ref<engine::ui::UILabel> _lblHighRank;
    engine::Ref<engine::SceneObject> _lblNoHighRank;
    engine::Ref<engine::SceneObject> _lblNoMake;
    engine::Ref<engine::ui::UILabel> _lblBullet;
    engine::Ref<engine::ui::UIScrollView> _scrSkill;
    engine::Ref<QeUIScrollView> _scrHighRank;
    engine::Ref<engine::ui::UITable> _tbInfo;
    engine::Ref<engine::SceneObject> _goItemInfo;
    engine::Ref<engine::SceneObject> _goSkillInfo;
    engine::Ref<engine::SceneObject> _goLineTop;
    engine::Ref<engine::SceneObject> _goLineLeft;
    engine::Ref<engine::SceneObject> _goLineRight;
    engine::Ref<engine::SceneObject> _goBtnRigth;
    engine::Ref<engine::SceneObject> _goBtnLeft;
    engine::Ref<engine::SceneObject> _goBtntReverse;
    std::vector<engine::Ref<QeUIL_Dictionary_EquipmentPopup_TreeItem>> _listTreeItem;
};
