#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ItemData;
class QeUITabButton;
class QeUI_Dot;
class TouchGesture;
namespace engine
{
class ObjectTemplate;
class SceneObject;
} // namespace engine
namespace engine::ui
{
class UIGrid;
class UILabel;
class UITexture;
} // namespace engine::ui

// One cell of the item browser. The browser fills it; what a click does is the host's subclass.
// The cell's template carries the subclass, a button on its own object and the children
// "Texture_Item", "Label_Name" and "Label_Desc". Main thread only.
class QeUIL_Dictionary_ItemView_Item : public engine::Component
{
public:
    // Finds the three widgets and makes the cell's own object a button that calls OnClick_Btn_Info.
    void Init();
    // Keeps the list the item was shown from and the item, and shows the item (nothing for none).
    // The pointers are rows of the item table and stay valid while that table is current.
    void SetData(const std::vector<const ItemData*>* data, const ItemData* item);

    [[nodiscard]] const ItemData* data() const { return _data; }
    [[nodiscard]] const std::vector<const ItemData*>& listData() const { return _listData; }

    virtual void OnClick_Btn_Info() = 0;

protected:
    void OnDestroy() override;

    engine::Ref<engine::ui::UITexture> _texIcon;
    engine::Ref<engine::ui::UILabel> _lblName;
    engine::Ref<engine::ui::UILabel> _lblDesc;
    const ItemData* _data = nullptr;
    std::vector<const ItemData*> _listData;
};

// A paged browser of the item table: the host's four category tabs each show a row of sub-tabs
// (one per search type), the selected sub-tab lists its items eight to a page, with page dots, two
// arrow buttons and horizontal swipes. The host object carries a TouchGesture and, in its tree,
// the grids "Grid_SubTab", "Grid_SearchItem", "Grid_Dot" and the buttons "Btn_LeftCursor" and
// "Btn_RightCursor". Sub-tabs, cells and dots are made on demand and reused for the life of the
// view. Main thread only.
class QeUIL_Dictionary_ItemView : public engine::Component
{
public:
    // Four ranges make the four categories; each ends at a ...Count value that is no sub-tab.
    enum class QeE_SEARCH_TYPE : int32_t
    {
        None = 0,
        BLADE = 1,
        STAB = 2,
        BLUNT = 3,
        THROW = 4,
        GUN = 5,
        BOW = 6,
        PUNCH = 7,
        TRAP = 8,
        WeaponCount = 9,
        HEAD = 10,
        CHEST = 11,
        ARM = 12,
        LEG = 13,
        TRINKET = 14,
        ArmorCount = 15,
        HEALTH = 16,
        STAMINA = 17,
        FoodCount = 18,
        ENHANCEMENT = 19,
        SPECIAL = 20,
        MATERIAL = 21,
        MiscellanyCount = 22
    };

    static constexpr int SEARCH_MAX_COUNT = 8;

    // The sub-tab text key of a type; empty for the range ends and values outside 1-21.
    [[nodiscard]] static std::string SubTabKey(QeE_SEARCH_TYPE type);
    // The items a search type lists, in display order.
    [[nodiscard]] static std::vector<const ItemData*> SearchItems(QeE_SEARCH_TYPE type);

    // Once, after the view is added to its host object.
    void Init();
    // The sub-tab template (a QeUITabButton with a child "Label") and the toggle group its copies
    // join; the view empties that group's registry, so no other tabs may use it.
    void SetPrefab_SubTab(std::shared_ptr<const engine::ObjectTemplate> obj, QeE_TOOGLE_GROUP toggleGroup);
    // The cell template; it carries a QeUIL_Dictionary_ItemView_Item subclass.
    void SetPrefab_Item(std::shared_ptr<const engine::ObjectTemplate> obj);

    void OnClick_Tab_Weapon();
    void OnClick_Tab_Armor();
    void OnClick_Tab_Food();
    void OnClick_Tab_Normal();
    void SetSubTabUI(QeE_SEARCH_TYPE startType, QeE_SEARCH_TYPE countType);
    void OnClick_SubTab(QeE_SEARCH_TYPE type);
    void SetSearchUI(int page);
    void OnClick_Btn_PageLeft();
    void OnClick_Btn_PageRigth();
    // Starts one more swipe watcher (hosts Close before they call it again).
    void ExecuteGesture();
    // Stops every routine of the view (the swipe watcher).
    void Close();

    [[nodiscard]] int p_curPage() const { return _curPage; }
    [[nodiscard]] int p_maxPage() const { return _maxPage; }
    [[nodiscard]] const std::vector<const ItemData*>& p_listSearchData() const { return _listSearchData; }
    [[nodiscard]] std::vector<QeUIL_Dictionary_ItemView_Item*> p_listSearchItem() const;
    [[nodiscard]] std::vector<QeUITabButton*> p_listSubTab() const;
    [[nodiscard]] std::vector<QeUI_Dot*> p_listDot() const;

private:
    engine::SceneObject* Host() const;

    std::shared_ptr<const engine::ObjectTemplate> _goOrgSubTab;
    QeE_TOOGLE_GROUP _subTabToggleGroup = QeE_TOOGLE_GROUP::None;
    std::vector<engine::Ref<QeUITabButton>> _listSubTab;
    engine::Ref<engine::ui::UIGrid> _gridSubTab;
    std::shared_ptr<const engine::ObjectTemplate> _goOrgSearchItem;
    std::vector<engine::Ref<QeUIL_Dictionary_ItemView_Item>> _listSearchItem;
    engine::Ref<engine::ui::UIGrid> _gridSearchItem;
    std::vector<const ItemData*> _listSearchData;
    std::vector<engine::Ref<QeUI_Dot>> _listDot;
    engine::Ref<engine::ui::UIGrid> _gridDot;
    int _curPage = 0;
    int _maxPage = 0;
    engine::Ref<TouchGesture> _gesture;
};
