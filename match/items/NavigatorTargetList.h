#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "model/records/MapType.h"
#include "model/records/MatchEnums.h"
#include "model/records/NavPreset.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class ButtonProperty;
class ItemData;
class TouchGesture;
struct NavigatorMaterialData;
namespace engine
{
class SceneObject;
}
namespace engine::ui
{
class UILabel;
class UISprite;
class UITexture;
class UIToggle;
class UIWidget;
} // namespace engine::ui
namespace Varnholt::Model
{
struct FieldItem;
}

// The navigator's target picker, a child of the navigator object. The dictionary tab lists the
// items of one category and sub-type, eight to a page, each marked when it can no longer be made
// on this match or lies in no area; the preset tab lists the player's favourite items in the
// groups kept on the server. Choosing an item makes it the navigator's target. The panel is made
// from its template (children bound by their paths at its first activation), shown with Open and
// hidden with OnClckClose. Main thread only.
class NavigatorTargetList : public engine::Component
{
public:
    static constexpr int32_t maxItemCountPerPage = 8;
    // Kept for the template's nine marks; the number of pages itself is not limited by it.
    static constexpr int32_t maxPageCount = 8;
    static constexpr int32_t pageMarkCount = 9;
    static constexpr int32_t frontDepth = 502;
    static constexpr int32_t backDepth = 501;
    // The group tabs of the preset page; the lobby's editor makes at most five groups.
    static constexpr int32_t groupTabCount = 5;
    static constexpr float toggleBlockSeconds = 0.2f;
    static constexpr float maxSwipeSeconds = 3.0f;

    // One slot of either page, bound to the slot object's children.
    class NaviTargetItem
    {
    public:
        // Binds the slot's children; every marker hidden and the texts empty.
        void Init(engine::SceneObject* parent);
        void SetupInfo(const ItemData& item, bool isSelected, bool isMakeable, bool isRandomDrop);
        // Shows or hides the unable-to-use marker; with one, the not-makeable and random-drop
        // markers are hidden either way. Nothing when the slot has no such marker.
        void SetUnableToUse(bool unable);
        // Empties the texts, drops the item, releases the icon and hides every marker.
        void ClearItem();
        void SetWidgetAlpha(int alpha);
        void SetupName(int _Number);
        // The item shown, looked up in the current item table; null for an empty slot.
        [[nodiscard]] const ItemData* GetItem() const;
        [[nodiscard]] engine::SceneObject* p_parent() const { return Parent.Get(); }
        [[nodiscard]] bool p_isSelectedShown() const { return IsShown(selectedItemIcon); }
        [[nodiscard]] bool p_isNonMakeableShown() const { return IsShown(nonMakeableIcon); }
        [[nodiscard]] bool p_isRandomDropShown() const { return IsShown(randomIcon); }
        [[nodiscard]] bool p_isUnableToUseShown() const { return IsShown(unableToUseIcon); }
        [[nodiscard]] bool p_hasUnableToUseMarker() const { return unableToUseIcon.Get() != nullptr; }
        [[nodiscard]] float p_alpha() const;

    private:
        static bool IsShown(const engine::Ref<engine::SceneObject>& marker);
        engine::Ref<engine::SceneObject> Parent;
        engine::Ref<engine::ui::UIWidget> ParentWidget;
        engine::Ref<engine::ui::UITexture> Icon;
        engine::Ref<engine::ui::UILabel> Name;
        engine::Ref<engine::ui::UILabel> Point;
        // The code only: a table reloaded between frames leaves no dangling row behind.
        int32_t CompItem = 0;
        engine::Ref<engine::SceneObject> selectedItemIcon;
        engine::Ref<engine::SceneObject> nonMakeableIcon;
        engine::Ref<engine::SceneObject> randomIcon;
        engine::Ref<engine::SceneObject> unableToUseIcon;
    };

    // ---- From the navigator ----

    void SetSelectedItem(int32_t itemCode) { selectedItemCode = itemCode; }
    [[nodiscard]] int32_t p_selectedItemCode() const { return selectedItemCode; }
    // Redraws the dictionary page with the current target's markers.
    void UpdateIconState();
    [[nodiscard]] int32_t p_iconStateUpdates() const { return _iconStateUpdates; }
    [[nodiscard]] bool IsShown() const;
    void Open();
    // Fades the panel out (unless a fade runs already); hides it at once without a fade control.
    void OnClckClose();

    // ---- The template's controls ----

    void OnClickTypeButton(const ButtonProperty* property);
    void OnClickGroupTab(const ButtonProperty* property);
    void OnClickPresetItem(const ButtonProperty* property);
    void OnClickItemType(const ButtonProperty* property);
    void OnClickItemSubType(engine::SceneObject* _Selected, bool _Flag);
    void OnClickSearchItem(const ButtonProperty* property);
    void SearchNextPage();
    void SearchBeforePage();

    // ---- From the scenario interpreter ----

    // Shows the item's filter and page and answers its slot (0 to 7); -1 (page 0) when the item
    // is not listed. Toggle events are ignored for 0.2 s afterwards.
    int32_t SetItemPage(int32_t itemCode);
    // Empties the dictionary slots and releases their icons.
    void OnClearTextureRf();

    // ---- Steps, public for the tests and the key controllers ----

    void SetTypeButton(const std::string& optionText);
    void ToggleCheckBox(const std::string& _Name);
    [[nodiscard]] std::vector<int32_t> GetItemList() const;
    void UpdateUI(std::vector<int32_t> items);
    void UpdateSearchListPage(int32_t page, int32_t pageCount);
    // The preset groups as the panel holds them; none while none were loaded.
    [[nodiscard]] const std::optional<std::vector<NavPresetGroup>>& p_presetGroups() const { return presetGroups; }
    void InitPreset();

    // On this map type, whether the item may be chosen: on TARSK and ROVEV an item of the other
    // of the two is not; on any other map type every item is.
    [[nodiscard]] static bool CheckUsableItem(MapType mapType, int32_t itemCode);
    // Whether the item can still be had on this match: an item of the other map cannot; a
    // craftable one the player holds can; otherwise every basic material of its recipe (or the
    // item itself without a recipe) must lie in some area not closed for good.
    [[nodiscard]] static bool IsMakeable(const ItemData& item, const std::vector<NavigatorMaterialData>& materials,
                                         const std::vector<const Varnholt::Model::FieldItem*>& haveItems);
    // Some basic material of the recipe has no placement on this map.
    [[nodiscard]] static bool IsRandomDrop(const std::vector<NavigatorMaterialData>& materials);

    // ---- State, for the tests and the screen dump ----

    [[nodiscard]] const std::vector<int32_t>& p_targetItemList() const { return targetItemList; }
    [[nodiscard]] int32_t p_currentPage() const { return currentPage; }
    [[nodiscard]] int32_t p_maxPage() const { return maxPage; }
    [[nodiscard]] ItemType p_selectedItemType() const { return selectedItemType; }
    [[nodiscard]] QeE_WEAPON_TYPE p_selectedSubItemType() const { return selectedSubItemType; }
    [[nodiscard]] int32_t p_selectedGroupIndex() const { return selectedGroupIndex; }
    [[nodiscard]] bool p_isBlockingToggleEvent() const { return isBlockingToggleEvent; }
    [[nodiscard]] const NaviTargetItem& p_item(int32_t slot) const { return items.at(static_cast<size_t>(slot)); }
    [[nodiscard]] const NaviTargetItem& p_presetItem(int32_t slot) const
    {
        return presetItems.at(static_cast<size_t>(slot));
    }
    [[nodiscard]] bool p_isPresetTabShown() const;
    [[nodiscard]] bool p_isDictionaryTabShown() const;
    [[nodiscard]] engine::SceneObject* p_pageIcon(int32_t index) const;
    [[nodiscard]] engine::SceneObject* p_pageLeft() const { return pageLeft.Get(); }
    [[nodiscard]] engine::SceneObject* p_pageRight() const { return pageRight.Get(); }
    [[nodiscard]] engine::SceneObject* p_emptyPreset() const { return emptyPreset.Get(); }
    [[nodiscard]] engine::SceneObject* p_unableToUseDesc() const { return unableToUseDesc.Get(); }
    [[nodiscard]] engine::SceneObject* p_groupTab(int32_t index) const;
    [[nodiscard]] std::string p_groupName(int32_t index) const;
    [[nodiscard]] engine::ui::UIToggle* p_checkBox(const std::string& name) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Create();
    void BindControls();
    void LoadPresets();
    void ApplyLoadedGroups(std::vector<NavPresetGroup> groups);
    [[nodiscard]] const NavPresetGroup* FindGroup(int32_t groupNum) const;
    [[nodiscard]] const NavPresetGroup* SelectedGroup() const { return FindGroup(selectedGroupIndex); }
    void UpdateItemList(std::vector<NaviTargetItem>* itemList, const std::vector<NavPreset>* presets);
    void UpdateGroupList(std::vector<engine::Ref<engine::SceneObject>>* tabs,
                         const std::vector<NavPresetGroup>* groups);
    // Fills a slot with the item and its markers against the player's items now.
    void ShowInSlot(NaviTargetItem& slot, const ItemData& item,
                    const std::vector<const Varnholt::Model::FieldItem*>& haveItems) const;
    [[nodiscard]] static std::vector<const Varnholt::Model::FieldItem*> HeldItems();
    void ShowCategory(int32_t index);
    [[nodiscard]] engine::SceneObject* CheckBoxObject(const std::string& name) const;
    void SetCheckBox(engine::SceneObject* checkBox, bool on);
    void ApplyCheckBox(engine::SceneObject* checkBox);
    void StartSwipeWatch();
    void BlockToggleStartEvent();
    static engine::Routine BlockToggle(engine::Ref<NavigatorTargetList> self);
    void SetTab(engine::SceneObject* button, engine::ui::UISprite* background, bool chosen);

    bool _created = false;
    int32_t _iconStateUpdates = 0;

    std::vector<NaviTargetItem> items;
    std::vector<NaviTargetItem> presetItems;
    // Codes of the current dictionary filter's items, in display order.
    std::vector<int32_t> targetItemList;
    engine::Ref<engine::SceneObject> pageIconParent;
    std::vector<engine::Ref<engine::SceneObject>> pageIcon;
    std::vector<engine::Ref<engine::ui::UISprite>> pageIconSpite;
    int32_t maxPage = 1;
    int32_t currentPage = 0;
    engine::Ref<engine::SceneObject> pageLeft;
    engine::Ref<engine::SceneObject> pageRight;
    std::array<engine::Ref<engine::SceneObject>, 4> itemTypes;
    ItemType selectedItemType = ItemType::NONE;
    QeE_WEAPON_TYPE selectedSubItemType = QeE_WEAPON_TYPE::NONE;
    engine::Ref<engine::SceneObject> dictionaryButton;
    engine::Ref<engine::SceneObject> presetButton;
    engine::Ref<engine::ui::UISprite> dictionarySprite;
    engine::Ref<engine::ui::UISprite> presetSprite;
    engine::Ref<engine::SceneObject> dictionaryPage;
    engine::Ref<engine::SceneObject> presetPage;
    engine::Ref<engine::SceneObject> emptyPreset;
    engine::Ref<engine::SceneObject> unableToUseDesc;
    int32_t selectedItemCode = 0;
    std::map<int32_t, engine::Ref<engine::SceneObject>> weaponToggles;
    std::optional<std::vector<NavPresetGroup>> presetGroups;
    std::vector<engine::Ref<engine::SceneObject>> groupTabs;
    std::vector<engine::Ref<engine::ui::UILabel>> groupNames;
    int32_t selectedGroupIndex = 0;
    engine::Ref<TouchGesture> touch;
    engine::Routine _swipeWatch;
    engine::Routine _blockWait;
    bool isBlockingToggleEvent = false;
    bool _presetRequestOut = false;
    std::vector<engine::Subscription> _controls;
};
