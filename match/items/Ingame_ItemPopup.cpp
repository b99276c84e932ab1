#include "match/items/Ingame_ItemPopup.h"

#include "core/QeLogger.h"
#include "match/hud/Ingame_CharInfo.h"

#include <algorithm>

namespace
{
const char* NameOf(Ingame_ItemPopup::Status status)
{
    switch (status)
    {
    case Ingame_ItemPopup::Status::NONE:
        return "NONE";
    case Ingame_ItemPopup::Status::OPENED:
        return "OPENED";
    case Ingame_ItemPopup::Status::CALL:
        return "CALL";
    case Ingame_ItemPopup::Status::SUCCESS:
        return "SUCCESS";
    case Ingame_ItemPopup::Status::FAILED:
        return "FAILED";
    }
    return "?";
}
} // namespace

void Ingame_ItemPopup::SetItemPopUpStatus(Status status)
{
    using S = Status;
    const auto refuse = [this, status]
    {
        QeLogger::Debug("[ItemPopUp= STATUS]{0} 비정상", NameOf(status));
        QeLogger::Debug("[ItemPopUp= STATUS] {0} ---> {1}", NameOf(_status), NameOf(status));
    };
    switch (status)
    {
    case S::NONE:
        _status = S::NONE;
        return;
    case S::OPENED:
        if (_status == S::NONE || _status == S::SUCCESS)
            _status = S::OPENED;
        else if (_status == S::CALL)
        {
            QeLogger::LogError("[Ingame_ItemPopup.SetItemPopUpStatus] set open status : current status is call");
            refuse();
            _status = S::OPENED;
        }
        else
            refuse();
        return;
    case S::CALL:
        if (_status == S::OPENED)
            _status = S::CALL;
        else
            refuse();
        return;
    case S::SUCCESS:
        if (_status == S::CALL)
            _status = S::SUCCESS;
        else
            refuse();
        return;
    case S::FAILED:
        // A failed request makes the popup usable again.
        if (_status == S::CALL)
            _status = S::OPENED;
        else
            refuse();
        return;
    }
    // Values outside the list are ignored.
}

void Ingame_ItemPopup::SetItemBasic(const std::optional<Varnholt::Model::FieldItem>& item, bool hand)
{
    _basicItem = item;
    _showsFoundFrames = false;
    if (hand)
        _handOneItem = item;
}

void Ingame_ItemPopup::SetItemBtnStatus(PopupType popupType, const std::optional<Varnholt::Model::FieldItem>& selectedItem)
{
    _popupType = popupType;
    SetItemPopUpStatus(Status::OPENED);
    // Only these types act on the item given (the buttons it offers).
    _selectedItem = popupType == PopupType::Inventory || popupType == PopupType::TeamInventory
                        ? selectedItem
                        : std::nullopt;
}

void Ingame_ItemPopup::SetItems(const std::vector<Varnholt::Model::FieldItem>& items, bool isOpenPopUp)
{
    _handItems = items;
    _showsFoundFrames = isOpenPopUp || items.size() != 1;
    if (!_showsFoundFrames)
        _basicItem = items.front();
}

void Ingame_ItemPopup::SetPreviewItemData(const std::optional<std::vector<Varnholt::Model::FieldItem>>& itemList)
{
    if (!itemList || itemList->size() != 1)
        return;
    _previewItem = itemList->front();
}

void Ingame_ItemPopup::ClearHandItem(const std::string& fieldItemCode)
{
    if (fieldItemCode.empty())
    {
        QeLogger::Log("[ItemPopUp.ClearHandItem] code is empty.");
        return;
    }
    std::erase_if(_handItems, [&](const Varnholt::Model::FieldItem& item) { return item.fieldItemCode == fieldItemCode; });
    if (!_handItems.empty())
        SetItems(std::vector<Varnholt::Model::FieldItem>(_handItems), true);
}

void Ingame_ItemPopup::ClearOneHandItem()
{
    _handOneItem.reset();
}

void Ingame_ItemPopup::ClearAllHandItem()
{
    if (_handItems.empty())
        return;
    _handItems.clear();
    _handOneItem.reset();
}

bool Ingame_ItemPopup::IsEmptyHandItems() const
{
    const bool empty = _handItems.empty();
    QeLogger::Debug(empty ? "[ItemPopUp.IsEmptyHandItems] IsEmptyHandItems = true"
                          : "[ItemPopUp.IsEmptyHandItems] IsEmptyHandItems = false");
    return empty;
}

std::optional<Varnholt::Model::FieldItem> Ingame_ItemPopup::GetHandItem(const std::string& fieldItemCode) const
{
    if (fieldItemCode.empty())
        return _handOneItem;
    const auto found = std::find_if(_handItems.begin(), _handItems.end(),
                                    [&](const Varnholt::Model::FieldItem& item) { return item.fieldItemCode == fieldItemCode; });
    if (found != _handItems.end())
        return *found;
    if (_handItems.empty() && _handOneItem && _handOneItem->fieldItemCode == fieldItemCode)
        return _handOneItem;
    return std::nullopt;
}

void Ingame_ItemPopup::OnOpen()
{
    int32_t options = PanelOptions::Closable;
    if (Ingame_CharInfo* charInfo = Ingame_CharInfo::Instance(); charInfo != nullptr && charInfo->IsOpened())
        options |= PanelOptions::FadeOff;
    SetOption(options);
}
