#pragma once

#include "match/hud/Ingame_VibratingPanel.h"
#include "model/records/FieldCharacter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

protected:
    // Set at every opening: beside the character panel the popup opens and closes without fades.
    void OnOpen() override;

private:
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
