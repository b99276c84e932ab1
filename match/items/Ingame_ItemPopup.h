#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_VibratingPanel.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnums.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ButtonProperty;
class FindedItemFrame;
class ItemData;
class Item_Properties;
class Item_VeteranAlertPopup;
class ItempopupSkillTooptip;
class ScenarioPlayerContext;
class TessTweenButton;
namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UIScrollView;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

// The item popup: takes, leaves, uses, drops and shares items. Its request status guards against
// double actions: an action that sends runs only in OPENED and moves to CALL; the facade's reply
// ends the request with SUCCESS or FAILED (which makes the popup usable again). The hand items
// are what the popup holds: the items a search found, or the one inventory item shown.
class Ingame_ItemPopup : public Ingame_VibratingPanel<Ingame_ItemPopup>
{
public:
    enum class Status : int32_t
    {
        NONE = 0,
        OPENED = 1,
        CALL = 2,
        SUCCESS = 3,
        FAILED = 4,
    };
    enum class PopupType : int32_t
    {
        None = 0,
        FindItem = 1,
        FindMultipleItem = 2,
        Inventory = 3,
        TeamInventory = 4,
        CharacterEquipment = 5,
    };

    static constexpr int32_t kButtonCount = 4;
    static constexpr int32_t kFoundFrameCount = 3;
    static constexpr int32_t kTagPlaces = 2;
    static constexpr int32_t makeitemListCount = 5;
    static constexpr int32_t numberOfViewable = 3;

    // Back to OPENED without checks (the match screen restarted after a reconnection).
    void InitPopupStatus() { _status = Status::OPENED; }
    // Moves the status when the transition is allowed (see the definition); a refused one is
    // logged and changes nothing.
    void SetItemPopUpStatus(Status status);
    [[nodiscard]] Status GetItemPopUpStatus() const { return _status; }
    [[nodiscard]] Status p_status() const { return _status; }

    // Fills the basic frame for the item; with `hand` the popup holds a copy of it.
    void SetItemBasic(const std::optional<Varnholt::Model::FieldItem>& item, bool hand);
    // The popup's type and buttons for an item; the status becomes OPENED.
    void SetItemBtnStatus(PopupType popupType, const std::optional<Varnholt::Model::FieldItem>& selectedItem);
    [[nodiscard]] PopupType GetItemPopupType() const { return _popupType; }
    [[nodiscard]] const std::optional<Varnholt::Model::FieldItem>& p_selectedItem() const { return _selectedItem; }
    // The hand items, laid out as the basic frame (one item, not opened as the found frames) or as
    // the found-item frames.
    void SetItems(const std::vector<Varnholt::Model::FieldItem>& items, bool isOpenPopUp);
    // Prepares the single found item of a queued search result before the walk ends; a list of
    // any other length changes nothing.
    void SetPreviewItemData(const std::optional<std::vector<Varnholt::Model::FieldItem>>& itemList);
    [[nodiscard]] const std::optional<Varnholt::Model::FieldItem>& p_previewItem() const { return _previewItem; }

    // Removes every hand item with that code and lays out the rest; an empty code is logged and
    // ignored.
    void ClearHandItem(const std::string& fieldItemCode);
    // Forgets the one held item.
    void ClearOneHandItem();
    void ClearAllHandItem();
    [[nodiscard]] bool IsEmptyHandItems() const;
    // With an empty code the one held item; else the first hand item of that code (the one held
    // item when the list is empty and its code matches); none otherwise.
    [[nodiscard]] std::optional<Varnholt::Model::FieldItem> GetHandItem(const std::string& fieldItemCode) const;
    [[nodiscard]] const std::vector<Varnholt::Model::FieldItem>& p_handItems() const { return _handItems; }
    [[nodiscard]] const std::optional<Varnholt::Model::FieldItem>& p_handOneItem() const { return _handOneItem; }
    [[nodiscard]] const std::optional<Varnholt::Model::FieldItem>& p_basicItem() const { return _basicItem; }

    // ---- What the key and cursor control reads ----

    // The button's object; null (and logged when negative) outside 0..3.
    [[nodiscard]] engine::SceneObject* GetItemButton(int32_t index) const;
    [[nodiscard]] engine::SceneObject* GetCloseButton() const { return _closeButton.Get(); }
    // The focused found-item frame, or -1.
    [[nodiscard]] int32_t GetFocusIndex() const;
    // 1 while the basic frame shows; else the found-item frames before the first empty one.
    [[nodiscard]] int32_t GetFindItemCount() const;

    // ---- Buttons and actions ----

    // The action button of that index (0..3); any other index does nothing.
    void OnClickExcute(int32_t index);
    void OnClickExcute(const ButtonProperty& property);
    void OnClickFocusItem(const ButtonProperty& property);
    void OnClickGetFocusItem(const ButtonProperty& property);
    // Focuses found-item frame n (1..3) and unfocuses the others; 0 unfocuses all; any other
    // value is logged and changes nothing.
    void FocusControl(int32_t select);
    // Takes found item n (counted from 1) and stays open; the reply re-lays the frames.
    void GetFocusItem(int32_t select);
    void OnClickClosePopup();
    void OnClickGetNewItem();
    void OnClickMakeItemPopup();
    void OnClickDumpItem();
    void OnClickUseItem();
    void CheckVeteranAlertOpen();
    void OnClickDropItem();
    void OnClickUnEquipItem();
    void OnClickCastingToGet();
    void OnCickDropSupplyItem();
    void OnClickUploadItem();
    void OnClickDownloadItem();

    // The action each button carries, and what a button shows.
    [[nodiscard]] ItemUseType p_buttonType(int32_t index) const;
    [[nodiscard]] bool p_buttonShown(int32_t index) const;
    [[nodiscard]] bool p_buttonEnabled(int32_t index) const;
    [[nodiscard]] std::string p_buttonLabel(int32_t index) const;
    [[nodiscard]] std::string p_title() const;
    [[nodiscard]] bool p_showsFoundFrames() const { return _showsFoundFrames; }
    // The name a found-item frame shows (empty when it is hidden).
    [[nodiscard]] std::string p_foundFrameName(int32_t index) const;
    [[nodiscard]] bool p_foundFrameShown(int32_t index) const;
    [[nodiscard]] bool p_lowVeteran() const { return LowVeteran; }

    // ---- Icon, craft list and item skill ----

    // Shows the row's icon and fills the craft list and the item skill for it (unless a preview
    // of that row was just computed); with no row the icon is hidden and cleared.
    void SetItemIcon(const ItemData* row);
    // The craft list and the item skill of the row; gives the number of entries filled (at most
    // five). Craftable-now candidates come first and carry the pooled "new" badge.
    int32_t SetSItemAdditionalInfo(const ItemData& row);
    // The candidates in the order listed (codes), and how many entries show.
    [[nodiscard]] const std::vector<int32_t>& p_resultList() const { return resultList; }
    [[nodiscard]] int32_t p_makeItemListmaxIndex() const { return makeItemListmaxIndex; }
    [[nodiscard]] bool p_preApply() const { return preApply; }
    [[nodiscard]] Item_VeteranAlertPopup* p_veteranAlert() const { return _veteranAlert.Get(); }

    // ---- Tags ----

    using Ingame_PanelBase::AddOption;
    // Takes the first free tag place; with both taken the tag is dropped.
    void AddOption(ItemOption option);
    // Shows the tag in that place (0 or 1); any other place is logged and changes nothing.
    void SetTag(int32_t index, ItemOption option);
    // Both places back to NONE.
    void RefreshOption();
    [[nodiscard]] ItemOption p_tag(int32_t index) const;

    // Whether the item passes the mastery test: a weapon of a kind whose mastery, cut to a whole
    // number, is exactly 55 fails (and sets the low-mastery mark); anything else passes.
    bool IsVeteranGrade(const Varnholt::Model::FieldItem& item);

protected:
    void _Awake() override;
    // Set at every opening: beside the character panel the popup opens and closes without fades.
    void OnOpen() override;
    // Closing a find popup untouched leaves the first found item on the server.
    void OnClose() override;
    // A warning replaces the popup's own title.
    engine::ui::UILabel* VibrationTitle() override { return _title.Get(); }

private:
    struct ActionButton
    {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<TessTweenButton> button;
        engine::Ref<engine::ui::UILabel> label;
    };
    struct TagPlace
    {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<engine::ui::UILabel> label;
        ItemOption option = ItemOption::NONE;
    };
    struct FoundFrame
    {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<FindedItemFrame> view;
    };
    // One entry of the craft list.
    struct MakeListEntry
    {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<engine::SceneObject> focus;
        engine::Ref<engine::ui::UITexture> icon;
        engine::Ref<engine::ui::UISprite> background;
        engine::Ref<engine::ui::UILabel> name;
        engine::Ref<engine::ui::UILabel> point;
    };

    void BindTemplate();
    void SetTitle(const std::string& key);
    // The action and switches of one button; the fourth exists only in team modes.
    void SetButton(int32_t index, ItemUseType type, bool enabled);
    void LayoutFoundFrames();
    void ShowBasicFrame(bool show);
    void AutoAbandon();
    // Closes the popup the way a tap on the backdrop does.
    void CloseByBackdrop();
    bool InventoryTakes(const Varnholt::Model::FieldItem& item) const;
    bool IsUseButtonEnabled(const Varnholt::Model::FieldItem& item) const;
    void LogStatus(const char* action) const;
    void SetTags(const Varnholt::Model::FieldItem& item);
    // Hands the object's ButtonProperty to the handler on each tap; logged when the object has no
    // button or no property.
    void BindFrameButton(engine::SceneObject* object, void (Ingame_ItemPopup::*handler)(const ButtonProperty&));
    // The icon, the craft list, the item skill and the detail widgets of the template.
    void BindDetailParts(engine::SceneObject* root);
    void FindItemIcon();
    void ClearMakeList();
    void SetItemSkill(const ItemData& row);
    // Folds the skill tooltip away (its tweens played back).
    void HideSkillTooltip();
    // Listens to the backdrop's taps once it exists.
    void AttachBackdropTap();

    // ---- Local play: without a match socket the scripted player context takes the actions ----
    // The match's scripted context; null in a match played on the server.
    static ScenarioPlayerContext* ScriptedPlayer();
    void GetNewItemLocally(ScenarioPlayerContext& player, const Varnholt::Model::FieldItem& item);
    void UseItemLocally(ScenarioPlayerContext& player);
    void DropItemLocally(ScenarioPlayerContext& player);
    void UnEquipItemLocally(ScenarioPlayerContext& player);

    engine::Ref<engine::SceneObject> _basicFrame;
    engine::Ref<engine::SceneObject> _shade;
    engine::Ref<engine::ui::UILabel> _title;
    engine::Ref<engine::ui::UILabel> _nameLabel;
    engine::Ref<engine::ui::UILabel> _typeLabel;
    engine::Ref<engine::SceneObject> _closeButton;
    std::array<ActionButton, kButtonCount> buttons{};
    std::array<ItemUseType, kButtonCount> ItemBtnType{};
    std::array<FoundFrame, kFoundFrameCount> FindedItemInfoObj{};
    std::array<TagPlace, kTagPlaces> itemPopup_Options{};
    std::vector<engine::Subscription> _subscriptions;
    bool LowVeteran = false;
    bool _bound = false;

    engine::Ref<engine::ui::UITexture> _itemIcon;
    engine::Ref<engine::SceneObject> _makeListEmpty;
    engine::Ref<engine::ui::UIScrollView> _makeListScroll;
    std::array<MakeListEntry, makeitemListCount> makeItemList{};
    // Codes, not rows: the table may be replaced while the popup waits.
    std::vector<int32_t> resultList;
    int32_t makeItemListmaxIndex = 0;
    // The row whose craft list a preview computed ahead of time, used once by the next icon
    // setting of that row.
    int32_t _preAppliedCode = 0;
    bool preApply = false;
    engine::Ref<engine::ui::UISprite> _skillIcon;
    engine::Ref<ItempopupSkillTooptip> _skillTooltip;
    engine::Ref<Item_Properties> _properties;
    engine::Ref<Item_VeteranAlertPopup> _veteranAlert;
    engine::Ref<engine::SceneObject> _tappedBackdrop;
    engine::Subscription _backdropTap;

    Status _status = Status::NONE;
    PopupType _popupType = PopupType::None;
    std::vector<Varnholt::Model::FieldItem> _handItems;
    std::optional<Varnholt::Model::FieldItem> _handOneItem;
    std::optional<Varnholt::Model::FieldItem> _basicItem;
    std::optional<Varnholt::Model::FieldItem> _previewItem;
    std::optional<Varnholt::Model::FieldItem> _selectedItem;
    // The found-item frames are shown (not the basic frame).
    bool _showsFoundFrames = false;
};
