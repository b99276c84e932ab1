/*
 * Fills three scrolling pickers and turns taps on their cells into changes of a room. Opening a
 * popup finds its child objects, builds a list and gives the wrapped list a filler, which passes
 * each item to the cells of a row. A cell keeps a pointer to its product row and redraws its mark
 * from the manager or inventory, both when filled and when a change subscription fires. Avatar and
 * furniture taps change their manager, and the popup's Close commits that manager for the lab
 * number it holds; a background goes to the lobby as soon as its question is answered with OK.
 * Child lookups may come back empty, so the refs are tested before use.
 */
#include "lobby/decoration/RoomPickers.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "lobby/decoration/QeFurnitureManager.h"
#include "lobby/decoration/QeUIL_LobbyBackground.h"
#include "lobby/decoration/QeUIL_SDRoomPopup.h"
#include "lobby/decoration/RoomEditing.h"
#include "lobby/decoration/RoomInteractions.h"
#include "lobby/decoration/SDCharacterManager.h"
#include "model/records/LabGoods.h"
#include "model/state/QeInvenManager.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/kit/TessWrapContent.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>

using Varnholt::Model::GoodsType;
using Varnholt::Model::InvenGoods;
using Varnholt::Model::LabType;

namespace
{

// Channels run from 0 to 1, so this is about (0.392, 0.627, 0.941). The float divisor matters: in
// integers 100 / 255 would be 0 and the border would turn black.
const engine::Color kPlacedBorder{100 / 255.0f, 160 / 255.0f, 240 / 255.0f, 1.0f};

// A null root, a missing child and a child without the component all end in an empty Ref, so
// callers need just one test on Get().
template <class T> engine::Ref<T> ComponentAt(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* found = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
    return engine::Ref<T>(found != nullptr ? found->GetComponent<T>() : nullptr);
}

// Returns null when the resource is missing, is of another kind or has no texture set; the cell
// then simply shows no picture.
std::shared_ptr<const engine::TextureAsset> Thumbnail(GoodsType type, const std::string& subType)
{
    const std::shared_ptr<const Varnholt::Resource::GoodsResource> resource =
        Varnholt::Resource::GoodsResource::Get(type, subType);
    const auto* thumbnail = dynamic_cast<const Varnholt::Resource::QeThumbnailGoodsResource*>(resource.get());
    if (thumbnail == nullptr || !thumbnail->texture)
        return nullptr;
    return thumbnail->GetThumTexture();
}

// The first lab of the type: the theme lab for NORMAL.
int64_t FirstLabOf(LabType type)
{
    const QeInvenManager* inven = RoomEditing::Inven();
    if (inven == nullptr)
        return 0;
    for (const Varnholt::Model::LabGoods& lab : inven->Labs())
        if (lab.labType == type)
            return lab.labNum;
    // 0 stands both for no inventory and for no lab of this type; callers take it as the lab
    // number without telling the two apart.
    return 0;
}

// Searches again on each call and stores nothing, so the row components hold no cell pointers that
// could go stale or be copied by Clone.
template <class Cell> Cell* CellAt(const engine::Component* row, std::string_view name)
{
    engine::SceneObject* found =
        row->Owner() != nullptr ? QeObjectFinder::FindChild(row->Owner(), name) : nullptr;
    return found != nullptr ? found->GetComponent<Cell>() : nullptr;
}

// The Contains test lets the registration run more than once: a name already known is left as it
// is.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}

} // namespace

std::vector<InvenGoodsDouble> PairOwnedGoods(GoodsType type)
{
    std::vector<InvenGoodsDouble> rows;
    const QeInvenManager* inven = RoomEditing::Inven();
    if (inven == nullptr)
        return rows;
    const std::vector<InvenGoods> owned = inven->GetInvenGoodsList(type);
    // Steps by two. With five goods i is 0, 2 and 4, giving the pairs (0, 1), (2, 3) and (4,
    // none); with no goods the loop does not run and the result is empty.
    for (size_t i = 0; i < owned.size(); i += 2)
    {
        InvenGoodsDouble row{owned[i], std::nullopt};
        if (i + 1 < owned.size())
            row.invenGoods_02 = owned[i + 1];
        rows.push_back(std::move(row));
    }
    return rows;
}

// ---- Cells ----

void RoomPickerCell::Init()
{
    engine::SceneObject* root = Owner();
    // Only the child search is guarded by the flag. The click below is hooked up again on each
    // call, and ShowGoods and ClearLook both call Init, so a cell works even if it is filled
    // before its Awake.
    if (!_found)
    {
        _found = true;
        texture = ComponentAt<engine::ui::UITexture>(root, "Texture");
        boxBorder = ComponentAt<engine::ui::UISprite>(root, "Border");
        nameLabel = ComponentAt<engine::ui::UILabel>(root, "Name");
        placedTag = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "Placed"));
        widget = engine::Ref<engine::ui::UIWidget>(root->GetComponent<engine::ui::UIWidget>());
        button = engine::Ref<TessTweenButton>(root->GetComponent<TessTweenButton>());
    }
    if (TessTweenButton* tween = button.Get())
    {
        const engine::Ref<RoomPickerCell> self(this);
        // Cleared first because Init runs many times on a recycled cell. Without this the handlers
        // would pile up, and one tap would call OnClickItem several times, flipping isUsing each
        // time.
        tween->onClick.clear();
        tween->onClick.push_back(
            [self]
            {
                if (RoomPickerCell* cell = self.Get())
                    cell->OnClickItem();
            });
    }
}

// Changes the look alone. The callers decide what counts as placed, and the avatar and furniture
// cells set isUsing themselves.
void RoomPickerCell::SetPlacedLook(bool placed)
{
    if (engine::ui::UISprite* border = boxBorder.Get())
        border->SetColor(placed ? kPlacedBorder : engine::Color::White());
    if (engine::SceneObject* tag = placedTag.Get())
        tag->SetActive(placed);
}

std::string RoomPickerCell::NameText() const
{
    const engine::ui::UILabel* label = nameLabel.Get();
    return label != nullptr ? label->Text() : std::string();
}

bool RoomPickerCell::IsPlacedShown() const
{
    const engine::SceneObject* tag = placedTag.Get();
    return tag != nullptr && tag->ActiveSelf();
}

bool RoomPickerCell::ShowGoods(GoodsType kind, const InvenGoods& invenGoods, bool hasRow)
{
    Init();
    // Brings back a cell that ClearLook had made transparent; rows are blanked before they are
    // filled again.
    if (engine::ui::UIWidget* look = widget.Get())
        look->SetAlpha(1.0f);
    engine::ui::UITexture* picture = texture.Get();
    if (picture != nullptr)
        picture->SetMainTexture(nullptr);
    if (!hasRow)
    {
        if (engine::ui::UILabel* label = nameLabel.Get())
            label->SetText("NO DATA");
        if (engine::SceneObject* tag = placedTag.Get())
            tag->SetActive(false);
        isUsing = false;
        // False tells the caller to skip UpdateState, since there is no product row to look up in
        // the manager.
        return false;
    }
    if (picture != nullptr)
        picture->SetMainTexture(Thumbnail(kind, invenGoods.subType()));
    if (engine::ui::UILabel* label = nameLabel.Get())
        label->SetText(Varnholt::Model::GoodsLookups::GetName(invenGoods));
    return true;
}

void RoomPickerCell::ClearLook()
{
    Init();
    if (engine::ui::UIWidget* look = widget.Get())
        look->SetAlpha(0.0f);
    if (engine::ui::UITexture* picture = texture.Get())
        picture->SetMainTexture(nullptr);
    if (engine::ui::UILabel* label = nameLabel.Get())
        label->SetText(std::string());
}

void AvatarItem::Awake()
{
    Init();
    // The callback holds a Ref instead of the bare pointer and tests it on each call, because the
    // manager may report a change after the cell is gone.
    const engine::Ref<AvatarItem> self(this);
    if (SDCharacterManager* avatars = SDCharacterManager::Existing())
        _avatarListUpdate = avatars->AddOnAvatarListUpdate(
            [self]
            {
                if (AvatarItem* cell = self.Get())
                    cell->UpdateState();
            });
}

void AvatarItem::SetAvatar(LabType type, int64_t lab, const InvenGoods& invenGoods)
{
    labType = type;
    currentLabNum = lab;
    // The goods' subtype is the key into the product table. A null result is stored as well: it
    // makes ShowGoods print "NO DATA" and makes a later tap end before any popup is asked for.
    avatarType = GameDB::TableOf(GameDB::product).FindAvatar(invenGoods.subType());
    if (ShowGoods(GoodsType::AVATAR, invenGoods, avatarType != nullptr))
        UpdateState();
}

// The manager's list is the truth and isUsing a copy of it. Reading it again here corrects
// whatever a tap had flipped in advance.
void AvatarItem::UpdateState()
{
    const SDCharacterManager* avatars = SDCharacterManager::Existing();
    const bool placed =
        avatarType != nullptr && avatars != nullptr && avatars->Exist(currentLabNum, avatarType->p_code);
    SetPlacedLook(placed);
    isUsing = placed;
}

void AvatarItem::OnClickItem()
{
    // Flipped before the question is asked, so from here on isUsing means the state wanted. An
    // unplaced avatar goes from false to true and is offered for placing; Cancel flips it back to
    // false.
    isUsing = !isUsing;
    if (avatarType == nullptr)
        return;
    QeUIL_SDRoomPopup* popup = QeUIPopupManager::Instance().p_sdRoom();
    if (popup == nullptr)
        return;
    const engine::Ref<AvatarItem> self(this);
    // Wraps a member function as a popup callback. The popup can outlive the cell, so the Ref is
    // checked when the button is pressed, not when the callback is made.
    const auto call = [self](void (AvatarItem::*action)())
    {
        return [self, action]
        {
            if (AvatarItem* cell = self.Get())
                (cell->*action)();
        };
    };
    QeUIL_SDRoomPopup::Data data;
    const SDCharacterManager* avatars = SDCharacterManager::Existing();
    // Room in the lab is asked about only when placing; a removal goes straight to the last
    // branch, even in a full lab.
    if (isUsing && avatars != nullptr && avatars->IsAvailableInLab(currentLabNum))
    {
        data.message = RoomEditing::PlaceAvatarMessage(avatarType->p_code);
        data.title = LocalizationDB::Dynamic("아바타 배치");
        data.okCallback = call(&AvatarItem::AddCallback);
        data.cancelCallback = call(&AvatarItem::CancelCallback);
    }
    else if (isUsing)
    {
        // No cancel action: however the notice is dismissed (but by the back key), the flag flips back.
        data.message = LocalizationDB::Dynamic("더 이상 아바타를 배치할 수 없습니다");
        data.okCallback = call(&AvatarItem::CancelCallback);
    }
    else
    {
        data.message = RoomEditing::RemoveAvatarMessage(avatarType->p_code);
        data.title = LocalizationDB::Dynamic("아바타 해제");
        data.okCallback = call(&AvatarItem::RemoveCallback);
        data.cancelCallback = call(&AvatarItem::CancelCallback);
    }
    popup->SetData(std::any(std::move(data)));
}

void AvatarItem::AddCallback()
{
    isUsing = !isUsing;
    if (SDCharacterManager* avatars = SDCharacterManager::Existing();
        avatars != nullptr && avatarType != nullptr)
        avatars->AddAvatar(*avatarType);
    // Sets isUsing from the manager, so the final value does not depend on the flip above. If the
    // avatar was not added, the cell goes back to the unplaced look.
    UpdateState();
}

void AvatarItem::RemoveCallback()
{
    // Leaves the flag alone, as the tap has already set it to false; UpdateState then confirms it
    // against the list.
    if (SDCharacterManager* avatars = SDCharacterManager::Existing();
        avatars != nullptr && avatarType != nullptr)
        avatars->RemoveAvater(avatarType->p_code);
    UpdateState();
}

void AvatarItem::Reset()
{
    ClearLook();
}

void FurnitureItem::Awake()
{
    Init();
    const engine::Ref<FurnitureItem> self(this);
    if (QeFurnitureManager* furniture = RoomEditing::Furniture())
        _furnitureListUpdate = furniture->AddOnFurnitureListUpdate(
            [self]
            {
                if (FurnitureItem* cell = self.Get())
                    cell->UpdateState();
            });
}

void FurnitureItem::SetFuniture(LabType type, int64_t lab, const InvenGoods& invenGoods)
{
    labType = type;
    currentLabNum = lab;
    furnitureType = GameDB::TableOf(GameDB::product).FindFurniture(invenGoods.subType());
    if (ShowGoods(GoodsType::FURNITURE, invenGoods, furnitureType != nullptr))
        UpdateState();
}

void FurnitureItem::UpdateState()
{
    const QeFurnitureManager* furniture = RoomEditing::Furniture();
    const bool placed =
        furnitureType != nullptr && furniture != nullptr && furniture->Exist(currentLabNum, furnitureType);
    SetPlacedLook(placed);
    isUsing = placed;
}

void FurnitureItem::OnClickItem()
{
    isUsing = !isUsing;
    QeFurnitureManager* furniture = RoomEditing::Furniture();
    if (furnitureType == nullptr || furniture == nullptr)
        return;
    // The flag was just flipped, so false here means the piece was in use before the tap and has
    // to go.
    if (!isUsing)
        furniture->RemoveFurniture(currentLabNum, furnitureType);
    else
        furniture->AddFurniture(labType, currentLabNum, furnitureType);
    // Reads the result back instead of trusting the flip: if the manager did not take the piece,
    // both the mark and isUsing return to unplaced.
    UpdateState();
}

void FurnitureItem::Reset()
{
    ClearLook();
}

void BackgroundItem::Awake()
{
    Init();
    // Only this kind of cell has a cover, so it is looked up here and not in the shared Init.
    // UpdateState copes with an empty ref.
    fade = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(Owner(), "Fade"));
    const engine::Ref<BackgroundItem> self(this);
    if (QeUIL_LobbyBackground* background = QeUIL_LobbyBackground::Current())
        _backgroundChanged = background->AddOnBackgroundChanged(
            [self]
            {
                if (BackgroundItem* cell = self.Get())
                    cell->UpdateState();
            });
}

void BackgroundItem::SetBackground(const BackgroundType* row)
{
    Init();
    if (row == nullptr)
    {
        QeLogger::LogError("[BackgroundItem] no background row");
        return;
    }
    const std::shared_ptr<const Varnholt::Resource::GoodsResource> resource =
        Varnholt::Resource::GoodsResource::Get(GoodsType::BACKGROUND, row->p_type);
    const auto* thumbnail = dynamic_cast<const Varnholt::Resource::QeThumbnailGoodsResource*>(resource.get());
    // Checked before anything on the cell is changed, so a row without a picture leaves the former
    // background, name and mark in place.
    if (thumbnail == nullptr || !thumbnail->texture)
    {
        QeLogger::LogError("[BackgroundItem] no picture for the background " + row->p_type);
        return;
    }
    backgroundType = row;
    if (engine::ui::UITexture* picture = texture.Get())
        picture->SetMainTexture(thumbnail->GetThumTexture());
    // GetName takes goods, not a table row, so a single piece is made up just for the lookup;
    // nothing is added to the inventory.
    if (engine::ui::UILabel* label = nameLabel.Get())
        label->SetText(Varnholt::Model::GoodsLookups::GetName(
            Varnholt::Model::Goods(GoodsType::BACKGROUND, row->p_type, 1)));
    UpdateState();
}

void BackgroundItem::UpdateState()
{
    if (backgroundType == nullptr)
        return;
    isOwn = RoomEditing::OwnsBackground(backgroundType->p_type);
    const QeInvenManager* inven = RoomEditing::Inven();
    const Varnholt::Model::LabGoods* theme = inven != nullptr ? inven->GetThemeLab() : nullptr;
    // The mark needs both ownership and a match with the background recorded in the theme lab.
    // Without an inventory or a theme lab no cell is marked.
    SetPlacedLook(isOwn && theme != nullptr && theme->bgSubType == backgroundType->p_type);
    // The cover lies over backgrounds the player lacks, so it is the exact opposite of isOwn.
    if (engine::SceneObject* cover = fade.Get())
        cover->SetActive(!isOwn);
}

bool BackgroundItem::IsCoverShown() const
{
    const engine::SceneObject* cover = fade.Get();
    return cover != nullptr && cover->ActiveSelf();
}

void BackgroundItem::OnClickItem()
{
    if (backgroundType == nullptr)
        return;
    const QeUIL_LobbyBackground* lobby = QeUIL_LobbyBackground::Current();
    // Tapping the background the lobby already shows does nothing. This asks the lobby for its
    // current one, while the mark in UpdateState is taken from the theme lab's record.
    if (lobby != nullptr && lobby->GetRoomBackgroundType() != nullptr &&
        lobby->GetRoomBackgroundType()->p_type == backgroundType->p_type)
        return;
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
        return;
    if (!isOwn)
    {
        box->ShowMessageFromGameText("획득하지 못한 테마입니다.\\n미스터리PC로 이동하시겠습니까?",
                                     QeE_MESSAGE_BOX_TYPE::OK);
        return;
    }
    const engine::Ref<BackgroundItem> self(this);
    box->ShowMessageFromGameText("테마를 변경하시겠습니까?", QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
                                 [self](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                                 {
                                     // Any answer but OK leaves the background as it is. Nothing
                                     // was flipped before the question, so there is nothing to
                                     // undo.
                                     if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                                         return;
                                     if (BackgroundItem* cell = self.Get())
                                         cell->CommitBackground();
                                 });
}

void BackgroundItem::CommitBackground()
{
    // The theme's furniture is rebuilt by the save's success path; rebuilding here as well would
    // place the new background's furniture even when the save fails and the old background returns.
    if (QeUIL_LobbyBackground* lobby = QeUIL_LobbyBackground::Current();
        lobby != nullptr && backgroundType != nullptr)
        lobby->SetRoomBackgroundType(*backgroundType);
    UpdateState();
}

// ---- Rows ----

AvatarItem* AvatarItemRow::item_01() const
{
    return CellAt<AvatarItem>(this, "Item_01");
}

AvatarItem* AvatarItemRow::item_02() const
{
    return CellAt<AvatarItem>(this, "Item_02");
}

void AvatarItemRow::Reset()
{
    // A row lacking one of its cells still blanks the other.
    if (AvatarItem* first = item_01())
        first->Reset();
    if (AvatarItem* second = item_02())
        second->Reset();
}

FurnitureItem* FurnitureItemRow::furnitureItem_01() const
{
    return CellAt<FurnitureItem>(this, "Item_01");
}

FurnitureItem* FurnitureItemRow::furnitureItem_02() const
{
    return CellAt<FurnitureItem>(this, "Item_02");
}

void FurnitureItemRow::Reset()
{
    if (FurnitureItem* first = furnitureItem_01())
        first->Reset();
    if (FurnitureItem* second = furnitureItem_02())
        second->Reset();
}

// ---- Popups ----

void RoomPickerPopup::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.Enum("labType", labType);
}

// One table serves all the popups: CallOpen and CallClose go through the virtual Open and Close,
// so the popup's own version runs. The names here must match the call text of RoomPickerControl,
// whose default is "Open".
const engine::NamedCallTable* RoomPickerPopup::NamedCalls() const
{
    static const engine::NamedCallTable table{{engine::NamedCall("Open", &RoomPickerPopup::CallOpen),
                                               engine::NamedCall("Close", &RoomPickerPopup::CallClose)}};
    return &table;
}

void RoomPickerPopup::FindChildren()
{
    engine::SceneObject* root = Owner();
    scrollView = ComponentAt<engine::ui::UIScrollView>(root, "ScrollView");
    engine::SceneObject* view = scrollView.Get() != nullptr ? scrollView.Get()->Owner() : nullptr;
    // Each lookup starts from the one before: the list inside the scroll view, then the widget on
    // the list's own object. A missing link leaves those after it empty.
    wrapContent = engine::Ref<TessWrapContent>(
        view != nullptr ? view->GetComponentInChildren<TessWrapContent>(true) : nullptr);
    contentWidget = engine::Ref<engine::ui::UIWidget>(
        wrapContent.Get() != nullptr ? wrapContent.Get()->Owner()->GetComponent<engine::ui::UIWidget>()
                                     : nullptr);
    popupPanel = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "PopupPanel"));
    popupFrame = engine::Ref<engine::SceneObject>(
        popupPanel.Get() != nullptr ? QeObjectFinder::FindChild(popupPanel.Get(), "Frame") : nullptr);
    // Logged but not fatal: the popup still opens, and OnOpen skips the list when it is missing.
    if (wrapContent.Get() == nullptr)
        QeLogger::LogError("[RoomPickerPopup] no wrapped list under \"ScrollView\" in " + root->Name());
}

void RoomPickerPopup::StartOpen()
{
    // Must come after the child search and after labNum is settled, because OnOpen uses the refs
    // and copies the lab number into the row filler.
    if (auto* look = Owner()->GetComponent<engine::ui::UIWidget>())
        look->SetAlpha(1.0f);
    OnOpen();
}

namespace
{

// Shared by the avatar and furniture lists. The member pointers name the row's two cell getters
// and the cell's fill method, so the two row classes need no common base.
template <class Row, class Cell>
void FillPairRow(engine::SceneObject* row, const std::any& item, LabType labType, int64_t labNum,
                 Cell* (Row::*first)() const, Cell* (Row::*second)() const,
                 void (Cell::*fill)(LabType, int64_t, const InvenGoods&))
{
    Row* cells = row != nullptr ? row->GetComponent<Row>() : nullptr;
    if (cells == nullptr)
        return;
    // Blanks both cells first. The row object is reused while scrolling, and the last pair of an
    // odd list fills only the first cell; without this the second would still show goods from an
    // earlier pair.
    cells->Reset();
    // The item carries a pointer to a list element, and the type must match exactly, const
    // included. Given an address, any_cast returns null on a mismatch instead of throwing, and the
    // row then stays blank.
    const auto* pair = std::any_cast<const InvenGoodsDouble*>(&item);
    if (pair == nullptr || *pair == nullptr)
        return;
    if (Cell* cell = (cells->*first)())
        (cell->*fill)(labType, labNum, (*pair)->invenGoods_01);
    if ((*pair)->invenGoods_02)
        if (Cell* cell = (cells->*second)())
            (cell->*fill)(labType, labNum, *(*pair)->invenGoods_02);
}

} // namespace

void AvatarPopup::Init()
{
    FindChildren();
    // For NORMAL the theme lab replaces whatever number Open stored, including one passed in by
    // the caller. Other lab types keep theirs.
    if (labType == LabType::NORMAL)
        labNum = RoomEditing::ThemeLabNumber();
}

void AvatarPopup::Open(int64_t lab)
{
    labNum = lab;
    OpenInit();
}

void AvatarPopup::Open()
{
    labNum = FirstLabOf(labType);
    OpenInit();
}

void AvatarPopup::OpenInit()
{
    // Tested before the popup is shown. Close hides the object and also commits labNum, which is
    // why both forms of Open set the number before calling this.
    if (RoomEditing::OwnedAvatars().empty())
    {
        Close();
        RoomEditing::Warn("배치할 아바타가 없습니다", "경고");
        return;
    }
    Init();
    Owner()->SetActive(true);
    isOpen = true;
    StartOpen();
}

void AvatarPopup::OnOpen()
{
    *invenGoodsList = PairOwnedGoods(GoodsType::AVATAR);
    TessWrapContent* wrap = wrapContent.Get();
    if (wrap != nullptr)
    {
        // Copied into the filler so that it does not reach back into the popup. The lab is
        // therefore fixed at opening, and each opening installs a new filler.
        const LabType type = labType;
        const int64_t lab = labNum;
        wrap->SetUpdateItem(
            [type, lab](engine::SceneObject* row, const std::any& item)
            {
                FillPairRow<AvatarItemRow, AvatarItem>(row, item, type, lab, &AvatarItemRow::item_01,
                                                       &AvatarItemRow::item_02, &AvatarItem::SetAvatar);
            });
        // Set after the filler, so rows filled from this call on already use the current lab. The
        // list is shared, and its contents are replaced in place at the next opening.
        wrap->SetItemList(invenGoodsList);
    }
    if (engine::ui::UIScrollView* view = scrollView.Get())
        view->ResetPosition();
    InteractionManager::Instance().ExitInteractCheck();
}

void AvatarPopup::Close()
{
    Owner()->SetActive(false);
    isOpen = false;
    // Runs on each Close; neither isOpen nor whether anything was changed is looked at.
    if (SDCharacterManager* avatars = SDCharacterManager::Existing())
        avatars->Commit(labNum);
}

void FurniturePopup::Init()
{
    FindChildren();
    reverseButton = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(Owner(), "Reverse"));
    if (labType == LabType::NORMAL)
        labNum = RoomEditing::ThemeLabNumber();
}

void FurniturePopup::Open(int64_t lab, engine::ui::UIPanel* uiPanel)
{
    // Stored before Init, which swaps the number for the theme lab when the type is NORMAL. Unlike
    // the avatar popup, this one also opens when the player owns no pieces; the list is then
    // empty.
    labNum = lab;
    _bindUiPanel = engine::Ref<engine::ui::UIPanel>(uiPanel);
    Init();
    Owner()->SetActive(true);
    isOpen = true;
    StartOpen();
}

void FurniturePopup::Open()
{
    Open(FirstLabOf(labType), nullptr);
}

void FurniturePopup::OnOpen()
{
    *invenGoodsList = PairOwnedGoods(GoodsType::FURNITURE);
    if (TessWrapContent* wrap = wrapContent.Get())
    {
        const LabType type = labType;
        const int64_t lab = labNum;
        wrap->SetUpdateItem(
            [type, lab](engine::SceneObject* row, const std::any& item)
            {
                FillPairRow<FurnitureItemRow, FurnitureItem>(
                    row, item, type, lab, &FurnitureItemRow::furnitureItem_01,
                    &FurnitureItemRow::furnitureItem_02, &FurnitureItem::SetFuniture);
            });
        wrap->SetItemList(invenGoodsList);
    }
    if (engine::ui::UIScrollView* view = scrollView.Get())
        view->ResetPosition();
}

void FurniturePopup::Close()
{
    Owner()->SetActive(false);
    isOpen = false;
    if (QeFurnitureManager* furniture = RoomEditing::Furniture())
        furniture->Commit(labNum);
}

void FurniturePopup::Reverse()
{
    // Negates x about the parent's origin and sets z to 0. A frame at x = 120 moves to -120, and a
    // second call brings it back to 120. Objects that were not found are skipped.
    const auto mirror = [](engine::SceneObject* object)
    {
        if (object == nullptr)
            return;
        const engine::Vector3 at = object->LocalPosition();
        object->SetLocalPosition(engine::Vector3(-at.x, at.y, 0.0f));
    };
    mirror(popupFrame.Get());
    mirror(contentWidget.Get() != nullptr ? contentWidget.Get()->Owner() : nullptr);
    mirror(reverseButton.Get());
}

void BackgroundPopup::Open()
{
    // Needs no lab number and no owned goods: the list comes from the product table, so
    // backgrounds the player lacks appear too.
    FindChildren();
    Owner()->SetActive(true);
    isOpen = true;
    StartOpen();
}

void BackgroundPopup::OnOpen()
{
    const ProductDB& products = GameDB::TableOf(GameDB::product);
    // The same vector serves each opening, so without this the backgrounds would be listed twice
    // the second time.
    _backgrounds->clear();
    // Must loop by reference: the addresses stored are those of the table's rows, which have to
    // stay where they are while the list is in use. A copy in the loop variable would leave
    // dangling pointers.
    for (const BackgroundType& row : products.background)
        if (row.p_type != "NONE")
            _backgrounds->push_back(&row);
    // Owned first, then those that take furniture; the order of rows equal in both is not kept.
    std::sort(_backgrounds->begin(), _backgrounds->end(),
              [](const BackgroundType* a, const BackgroundType* b)
              {
                  const bool ownsA = RoomEditing::OwnsBackground(a->p_type);
                  const bool ownsB = RoomEditing::OwnsBackground(b->p_type);
                  // Ownership outranks furniture, so the groups run: owned with furniture, owned
                  // without, not owned with, not owned without. Two rows equal in both give false
                  // either way round, as std::sort requires.
                  if (ownsA != ownsB)
                      return ownsA;
                  return a->p_hasFurniture && !b->p_hasFurniture;
              });
    if (TessWrapContent* wrap = wrapContent.Get())
    {
        wrap->SetUpdateItem(
            [](engine::SceneObject* row, const std::any& item)
            {
                auto* cell = row != nullptr ? row->GetComponent<BackgroundItem>() : nullptr;
                // The list's elements are pointers themselves, so the item is a pointer to a
                // pointer. Here a row is a single cell, found on the row object itself.
                const auto* background = std::any_cast<const BackgroundType* const*>(&item);
                if (cell != nullptr && background != nullptr && *background != nullptr)
                    cell->SetBackground(**background);
            });
        wrap->SetItemList(_backgrounds);
    }
}

void BackgroundPopup::Close()
{
    Owner()->SetActive(false);
    isOpen = false;
}

void RoomPickerControl::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("target", target);
    (void)read.String("call", call);
}

void RoomPickerControl::Start()
{
    const engine::Ref<RoomPickerControl> self(this);
    (void)QeUIButton::EventClick(Owner(),
                                 [self]
                                 {
                                     if (RoomPickerControl* control = self.Get())
                                         control->Fire();
                                 });
}

void RoomPickerControl::Fire()
{
    // The nearest one: both room screens hold a furniture picker of the same name.
    engine::SceneObject* picker = nullptr;
    // Tries the control's own object and what lies below it, then the parent, and so on up to the
    // root, stopping at the first match. A control in one room screen thus reaches that screen's
    // picker before the search gets as far as the other's.
    for (engine::SceneObject* scope = Owner(); scope != nullptr && picker == nullptr; scope = scope->Parent())
        picker = scope->Name() == target ? scope : scope->FindDescendant(target);
    if (picker == nullptr)
    {
        QeLogger::LogError("[RoomPickerControl] no picker \"" + target + "\" to " + call);
        return;
    }
    (void)picker->SendNamedCall(call);
}

void RegisterRoomPickerComponents()
{
    // RoomPickerCell and RoomPickerPopup are absent because they have pure virtual methods and
    // cannot be created. A new kind of picker needs its popup, its cell and, for pairs, its row
    // listed here.
    RegisterOnce<RoomPickerControl>("RoomPickerControl");
    RegisterOnce<AvatarPopup>("AvatarPopup");
    RegisterOnce<FurniturePopup>("FurniturePopup");
    RegisterOnce<BackgroundPopup>("BackgroundPopup");
    RegisterOnce<AvatarItem>("AvatarItem");
    RegisterOnce<FurnitureItem>("FurnitureItem");
    RegisterOnce<BackgroundItem>("BackgroundItem");
    RegisterOnce<AvatarItemRow>("AvatarItemRow");
    RegisterOnce<FurnitureItemRow>("FurnitureItemRow");
}
