#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_VibratingPanel.h"
#include "match/items/MakeItemRows.h"
#include "model/records/MapType.h"
#include "model/records/MatchEnums.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ButtonProperty;
class Item_Properties;
class ItemData;
class TessTweenButton;
class TessWrapContent;
class TouchGesture;

namespace engine
{
class TweenAlpha;
namespace ui
{
class UIPanel;
class UIScrollView;
class UISprite;
class UIBoxCollider;
} // namespace ui
} // namespace engine

// The crafting book: how an item is made, which of its materials the player holds, where it can
// be found, and the craft itself. The make face shows the item's recipe tree (the item, its two
// materials, and the materials of each craftable material), the details of the item in focus,
// the items it can be made into and the areas where it lies; the search face lists the items of
// a category page by page. The book decides nothing: a craft is a request to the match server,
// whose reply closes the book (only scripted play, without a socket, crafts on the device).
// Main thread only.
class Ingame_MakeItem : public Ingame_VibratingPanel<Ingame_MakeItem>
{
public:
    static constexpr int kSearchRows = 12;
    static constexpr int kPageMarkers = 6;
    static constexpr int MAX_COUNT = 6;
    // The network PC shows no ability in the team modes.
    static constexpr int32_t kNetworkPc = 53009;

    // ---- The make face ----
    // Shows the item: details, tree, high-rank list and drop areas; pushes nothing on the history.
    void SetupAllMakeInfo(const ItemData& item);
    // The search face when true, the make face when false.
    void SetActiveMakeOrSearch(bool isSearchPanel);
    void OnClickSearchPanel() { SetActiveMakeOrSearch(true); }
    void OnClickBack2MakePanel() { SetActiveMakeOrSearch(false); }

    void SetupMainItem(const ItemData* item);
    void SetupTree(const ItemData* item);
    void SetupDropInfo(const ItemData* item);
    // The item becomes the tree's root, remembered in the history, with its details and lists.
    void RootAt(std::shared_ptr<const ItemData> item);
    // Exactly one node shows its focus: 1 the top, 2-3 the middle nodes, 4-7 the bottom nodes.
    void TreeFocus(int n);
    [[nodiscard]] std::string CompareEquipedItem(const ItemData& item) const;
    [[nodiscard]] static std::string GetItemActiveTypeString(ItemType itemType);

    // A node was tapped ("Top", "Middle" or "Bottom" with its place in the row): its item shows
    // in the details while the tree stays rooted where it was.
    void OnClickTreeItem(const ButtonProperty& property);
    // Bottom node N (1-4) becomes the new top of the tree.
    void OnClickLowItem(const ButtonProperty& property);
    void OnClickBeforeItem();
    void EnqueueItem();
    std::shared_ptr<const ItemData> DequeueItem();
    void OnClearSelectedList();

    void OnClickMakeSelectItem();
    // Scripted play: takes one of the material away, from its equipment slot when worn.
    void RemoveItem(int32_t code);
    void OnClickSelectTarget();
    void SetNavigatorTargetButton(bool isTarget);
    void OnClickRequestTeamItem();
    void OnClickMoveFirstMap() { OnClickMovePlace(FirstMap); }
    void OnClickMoveSecondMap() { OnClickMovePlace(SecondMap); }
    void OnClickMovePlace(int32_t fieldType);

    void SetActiveItemDesc(bool flag);
    void ChangeActiveItemDesc();
    [[nodiscard]] bool ItemDescOpened() const;
    void SetActiveAbilityDesc(bool flag);
    void ChangeActiveAbilityDesc();
    [[nodiscard]] bool AbilityDescOpened() const;

    void SetTitleText(const std::string& text);
    // The item shown in the details, or null before any.
    [[nodiscard]] const ItemData* GetCurrentItem() const { return CurrentItem.get(); }
    void OnClearTextureRf();
    void FreeFieldItem() {}
    void OnClearAllItemTexture() {}

    // ---- The search face and the high-rank list ----
    void SetSelectedCategory();
    void SetupItemDetailType(const ButtonProperty& property);
    void setToggleBox(int selectedItemIdex, bool initToggle);
    void ToggleCheckBox(const std::string& _Name, bool _Value);
    void SetCheckBox(engine::SceneObject* _Selected, bool _Flag);
    void SetButtonGray(int select);
    void UpdateUI(const std::vector<const ItemData*>& list);
    void UpdateSearchListPage(int page);
    void SearchNextPage();
    void SearchBeforePage();
    void OnClickSearchItem(const ButtonProperty& property);
    void OnOpenItemTree(const ItemData& item);
    void SetupHighRankList(const ItemData* item);
    void ShowHighRankList(std::vector<std::shared_ptr<const ItemData>> items);
    // The row container's fill: row `wrapIndex` shows item `realIndex`. An index outside the list
    // only renames the row.
    void HighRankContents(engine::SceneObject* go, int wrapIndex, int realIndex);
    void OnClickHighRankItem(const ButtonProperty& property);
    void UpdateHighRankItem(int index);
    void ScrollActive(bool isActiveOn);

    // ---- What tests and the key controllers read ----
    [[nodiscard]] bool p_isSearchPanel() const { return _isSearchPanel; }
    [[nodiscard]] const ItemSetObj& p_top() const { return TopItemSet; }
    [[nodiscard]] const ItemSetObj& p_middle(int i) const { return MiddleItemSet[static_cast<size_t>(i)]; }
    [[nodiscard]] const ItemSetObj& p_bottom(int i) const { return BottomItemSet[static_cast<size_t>(i)]; }
    [[nodiscard]] size_t p_historySize() const { return SelectedList.size(); }
    [[nodiscard]] bool p_returnEnabled() const;
    [[nodiscard]] bool p_makeEnabled() const;
    [[nodiscard]] int32_t p_firstMap() const { return FirstMap; }
    [[nodiscard]] int32_t p_secondMap() const { return SecondMap; }
    [[nodiscard]] std::string p_title() const;
    [[nodiscard]] std::string p_label(const std::string& path) const;
    [[nodiscard]] bool p_shown(const std::string& path) const;
    [[nodiscard]] engine::Color p_lineColor(const std::string& path) const;
    [[nodiscard]] int p_searchMaxPage() const { return SearchMaxPage; }
    [[nodiscard]] int p_searchCurPage() const { return SearchCurPage; }
    [[nodiscard]] const SearchItemInfo& p_searchRow(int i) const { return SearchObjects[static_cast<size_t>(i)]; }
    [[nodiscard]] const HighRankInfo& p_highRankRow(int i) const { return HighRankInfoList[static_cast<size_t>(i)]; }
    [[nodiscard]] const std::vector<std::shared_ptr<const ItemData>>& p_highRankItems() const
    {
        return sortedSynthesizableItems;
    }
    [[nodiscard]] int32_t p_selectType() const { return static_cast<int32_t>(SelectType); }
    [[nodiscard]] int32_t p_selectWpType() const { return static_cast<int32_t>(SelectWpType); }
    [[nodiscard]] TouchGesture* p_touch() const { return touch.Get(); }

protected:
    void _Awake() override;
    void OnOpen() override;
    void OnClose() override;
    void OnClosed() override;
    VibrationStyle GetVibrationStyle() const override { return VibrationStyle::Red(); }
    engine::ui::UILabel* VibrationTitle() override { return TitleLabel.Get(); }

private:
    struct Line
    {
        engine::Ref<engine::ui::UISprite> sprite;
        void Set(bool on) const;
    };
    // A group of connecting lines: the group object and its segments by name.
    struct LineGroup
    {
        engine::Ref<engine::SceneObject> group;
        Line top, leftMid, leftBot, rightMid, rightBot;
    };

    void BindChildren();
    void BindSearchFace(engine::SceneObject* owner);
    void BindHighRank(engine::SceneObject* owner);
    void BindButtons(engine::SceneObject* owner);
    static MapType CurrentMapType();
    static bool IsMakeableNow(const ItemData& item);
    static bool IsHeld(int32_t code);
    void SetupMiddle(int k);
    void HideLowerRow(int k);
    void ShowBookFace(const ItemData* item);
    void SetupAbility(const ItemData& item);
    void CraftLocally(int32_t material1, int32_t material2);
    void SetReturnButton(bool enabled);
    void StartSwipeWatch();
    void PlaceDropDetail(bool left);
    static void Show(const engine::Ref<engine::SceneObject>& object, bool flag);

    // The make face.
    std::shared_ptr<const ItemData> CurrentItem;
    ItemSetObj TopItemSet;
    std::array<ItemSetObj, 2> MiddleItemSet;
    std::array<ItemSetObj, 4> BottomItemSet;
    std::array<std::shared_ptr<const ItemData>, 2> TreeMid;
    std::array<std::shared_ptr<const ItemData>, 4> TreeBot;
    std::array<std::shared_ptr<const ItemData>, 2> ciTreeMid;
    std::array<std::shared_ptr<const ItemData>, 4> ciTreeBot;
    std::array<engine::Ref<engine::SceneObject>, 4> BotMore;
    LineGroup LineTop, LineLeft, LineRight;
    engine::Ref<engine::SceneObject> NoMakeLabel;
    engine::Ref<engine::SceneObject> MakeTree;
    std::vector<std::shared_ptr<const ItemData>> SelectedList;
    engine::Ref<engine::ui::UISprite> ReturnBtn;
    engine::Ref<engine::ui::UIBoxCollider> returnBtnCol;
    std::shared_ptr<const ItemData> UiSelectItem;
    int UiSelectNum = 0;
    int32_t FirstMap = 0;
    int32_t SecondMap = 0;

    engine::Ref<engine::ui::UILabel> CurrentItemName, CurrentItemPoint, CurrentItemCompare;
    engine::Ref<engine::SceneObject> CurrentItemDesc, CurrentItemAbility, CurrentItemAbilityIcon;
    engine::Ref<engine::ui::UILabel> CurrentItemDescLabel, CurrentItemAbilityLabel;
    engine::Ref<engine::ui::UISprite> CurrentItemAbilitySprite;
    engine::Ref<engine::ui::UITexture> CurrentItemIcon;
    engine::Ref<engine::ui::UILabel> loadingCapacity;
    engine::Ref<Item_Properties> properties;
    engine::Ref<TessTweenButton> makeButton;
    engine::Ref<engine::ui::UISprite> spriteBtnTarget;
    engine::Ref<TessTweenButton> targetButton;
    engine::Ref<engine::ui::UILabel> labelTarget;
    engine::Ref<engine::SceneObject> requestButton;

    engine::Ref<engine::ui::UILabel> DropTitleLabel, DropDetailLabel;
    engine::Ref<engine::SceneObject> DropDetailTransform;
    std::array<engine::Ref<engine::SceneObject>, 2> DropBtn;
    std::array<engine::Ref<engine::ui::UILabel>, 2> lbDropPlace, lbDropCount;

    engine::Ref<engine::ui::UILabel> TitleLabel;
    engine::Ref<engine::SceneObject> MakeParentObject, SearchParentObject;
    engine::Ref<engine::TweenAlpha> MakeParentTween, SearchParentTween;

    // The search face.
    std::array<engine::Ref<engine::ui::UISprite>, 4> searchParent_Btns;
    std::array<engine::Ref<engine::SceneObject>, 4> ItemTypes;
    ItemType SelectType = ItemType::NONE;
    QeE_WEAPON_TYPE SelectWpType = QeE_WEAPON_TYPE::NONE;
    std::vector<const ItemData*> SearchResult;
    std::array<SearchItemInfo, kSearchRows> SearchObjects;
    engine::Ref<engine::SceneObject> PageCircleGrid;
    std::array<engine::Ref<engine::SceneObject>, kPageMarkers> Circle;
    std::array<engine::Ref<engine::ui::UISprite>, kPageMarkers> CircleObject;
    int SearchMaxPage = 1;
    int SearchCurPage = 0;
    engine::Ref<TouchGesture> touch;
    engine::Routine _swipeWatch;

    // The high-rank list.
    engine::Ref<engine::ui::UILabel> HighRankLabel;
    engine::Ref<engine::SceneObject> HighRankObject;
    engine::Ref<engine::ui::UIScrollView> scrollhighRank;
    engine::Ref<engine::ui::UIPanel> HighRankPanel;
    engine::Ref<TessWrapContent> HighRankContent;
    std::array<engine::Ref<engine::SceneObject>, MAX_COUNT> HighRankItems;
    std::array<HighRankInfo, MAX_COUNT> HighRankInfoList;
    engine::Ref<engine::SceneObject> NoHighRankLabel;
    std::vector<std::shared_ptr<const ItemData>> ResultList;
    std::vector<std::shared_ptr<const ItemData>> sortedSynthesizableItems;
    int nMaxCount = 0;

    bool _isSearchPanel = false;
    bool _bound = false;
    std::vector<engine::Subscription> _taps;
};
