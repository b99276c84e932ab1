/*
 * Fills and shows a scrolling list of backgrounds, furniture or avatars, and turns a click on a
 * cell into a change of the room. InitList turns table rows and inventory goods into ViewerEntry
 * records, SetData hands one list to the scroll view, and the cells draw the entries they receive.
 * A click goes from the cell to the lobby background, the furniture manager or the avatar manager,
 * then back through the current screen's RefreshViewer so that the marks can be redrawn. Furniture
 * and avatar changes are committed when the viewer closes, so InitList must come first, then
 * SetData, then Close.
 */
#include "lobby/decoration/QeUIL_ResearchRoomItemViewer.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "lobby/decoration/QeFurnitureManager.h"
#include "lobby/decoration/QeUIL_LobbyBackground.h"
#include "lobby/decoration/QeUIL_ResearchRoom.h"
#include "lobby/decoration/QeUIL_SDRoom.h"
#include "lobby/decoration/QeUIL_SDRoomPopup.h"
#include "lobby/decoration/RoomEditing.h"
#include "lobby/decoration/SDCharacterManager.h"
#include "model/records/Goods.h"
#include "model/records/LabGoods.h"
#include "model/state/QeInvenManager.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

using Varnholt::Model::GoodsType;
using Varnholt::Model::LabType;

namespace
{

// Gives null when the goods have no resource, when the resource is not a thumbnail one, or when
// its texture is empty. The local shared pointer must stay alive through the whole function,
// because the cast result is a bare pointer into the same object.
std::shared_ptr<const engine::TextureAsset> Thumbnail(GoodsType type, const std::string& subType)
{
    const std::shared_ptr<const Varnholt::Resource::GoodsResource> resource =
        Varnholt::Resource::GoodsResource::Get(type, subType);
    const auto* thumbnail = dynamic_cast<const Varnholt::Resource::QeThumbnailGoodsResource*>(resource.get());
    if (thumbnail == nullptr || !thumbnail->texture)
        return nullptr;
    return thumbnail->GetThumTexture();
}

// Asked anew at each use, so a popup answered later is routed by the screen shown at that moment
// and not by the one where the click happened.
QeE_UI_SCENE CurrentScreen()
{
    return QeUIManager::Instance().p_curUIScene();
}

} // namespace

// ---- The viewer ----

void QeUIL_ResearchRoomItemViewer::Init(engine::SceneObject* leftAnchor, engine::SceneObject* rightAnchor)
{
    engine::SceneObject* root = Owner();
    engine::SceneObject* view = QeObjectFinder::FindChild(root, "ScrollView");
    _scrollView =
        engine::Ref<QeUIScrollView>(view != nullptr ? view->GetComponent<QeUIScrollView>() : nullptr);
    // Without a scroll view the setup goes on after the log: the close button and the anchors
    // still work, and SetData then switches the controls but shows no list.
    if (QeUIScrollView* scroll = _scrollView.Get())
        scroll->SetPrefab(
            QeResourceManager::Instance().LoadPrefab(RESEARCH_ROOM_ITEM_TEMPLATE, QeE_PRELOAD_TYPE::None));
    else
        QeLogger::LogError("[QeUIL_ResearchRoomItemViewer] no scroll view \"ScrollView\"");
    // The click handler holds a Ref instead of a bare this, and does nothing once the Ref no
    // longer resolves.
    const engine::Ref<QeUIL_ResearchRoomItemViewer> self(this);
    (void)QeUIButton::EventClick(root, "Btn_Close",
                                 [self]
                                 {
                                     if (QeUIL_ResearchRoomItemViewer* viewer = self.Get())
                                         viewer->Close();
                                 });
    _leftAnchor = engine::Ref<engine::SceneObject>(leftAnchor);
    _rightAnchor = engine::Ref<engine::SceneObject>(rightAnchor);
}

// A null list means "leave that kind as it is", while an empty list clears it. The lists are
// refilled in place, so whoever holds the shared pointer from ListOf sees the new entries. labNum
// is the lab whose furniture and avatars are marked as placed, and the one Close commits.
void QeUIL_ResearchRoomItemViewer::InitList(const std::vector<const BackgroundType*>* backgroundList,
                                            const std::vector<const FurnitureType*>* furnitureList,
                                            const std::vector<Varnholt::Model::InvenGoods>* avatarList,
                                            int64_t labNum)
{
    // Until SetData names a type again, Close commits nothing. A caller that refills the lists
    // while the viewer is open must therefore call SetData afterwards.
    _bindViewerType = QeE_VIEWER_TYPE::NONE;
    _bindLabNumber = labNum;
    const QeInvenManager* inven = RoomEditing::Inven();
    if (backgroundList != nullptr)
    {
        // Placed is always the theme lab's background: only the lobby's room has one to change.
        const Varnholt::Model::LabGoods* theme = inven != nullptr ? inven->GetThemeLab() : nullptr;
        _backgroundInfoList->clear();
        for (const BackgroundType* row : *backgroundList)
        {
            if (row == nullptr)
                continue;
            // The arguments are picture, name, placed, owned and row. A row of type "X" takes its
            // name from the key "GoodsName/BACKGROUND/X". It is marked as placed when the theme
            // lab's bgSubType is also "X"; with no inventory or no theme lab, no background is
            // marked.
            _backgroundInfoList->emplace_back(
                Thumbnail(GoodsType::BACKGROUND, row->p_type),
                LocalizationDB::Dynamic(engine::Format("GoodsName/{0}/{1}", "BACKGROUND", row->p_type)),
                theme != nullptr && theme->bgSubType == row->p_type, RoomEditing::OwnsBackground(row->p_type),
                ViewerEntry::Row(row));
        }
    }
    if (furnitureList != nullptr)
    {
        const QeFurnitureManager* furniture = RoomEditing::Furniture();
        _furnitureInfoList->clear();
        for (const FurnitureType* row : *furnitureList)
        {
            if (row == nullptr)
                continue;
            // Furniture is passed as owned without a check, so its cells are not dimmed. The name
            // key is built from the code and not the type: code 12 reads "Furniture/Name/12". The
            // placed mark needs the manager and stays off when there is none.
            _furnitureInfoList->emplace_back(
                Thumbnail(GoodsType::FURNITURE, row->p_type),
                LocalizationDB::Dynamic("Furniture/Name/" + std::to_string(row->p_code)),
                furniture != nullptr && furniture->Exist(_bindLabNumber, row), true, ViewerEntry::Row(row));
        }
    }
    if (avatarList != nullptr)
    {
        const ProductDB& products = GameDB::TableOf(GameDB::product);
        const SDCharacterManager* avatars = SDCharacterManager::Existing();
        _avatarInfoList->clear();
        for (const Varnholt::Model::InvenGoods& goods : *avatarList)
        {
            // The inventory holds goods, but the cell needs the table row for its click, so the
            // row is looked up by subtype. Goods without a row are logged and left out, and the
            // rest of the list is still built.
            const AvatarType* row = products.FindAvatar(goods.subType());
            if (row == nullptr)
            {
                QeLogger::LogError("[QeUIL_ResearchRoomItemViewer] no avatar row for " + goods.subType());
                continue;
            }
            _avatarInfoList->emplace_back(Thumbnail(GoodsType::AVATAR, goods.subType()),
                                          Varnholt::Model::GoodsLookups::GetName(goods),
                                          avatars != nullptr && avatars->Exist(_bindLabNumber, row->p_code),
                                          true, ViewerEntry::Row(row));
        }
    }
}

// Returns the shared list itself and not a copy; NONE and other types give null.
std::shared_ptr<QeUIL_ResearchRoomItemViewer::EntryList>
QeUIL_ResearchRoomItemViewer::ListOf(QeE_VIEWER_TYPE type) const
{
    switch (type)
    {
    case QeE_VIEWER_TYPE::BACKGROUND:
        return _backgroundInfoList;
    case QeE_VIEWER_TYPE::FURNITURE:
        return _furnitureInfoList;
    case QeE_VIEWER_TYPE::AVATAR:
        return _avatarInfoList;
    default:
        return nullptr;
    }
}

const QeUIL_ResearchRoomItemViewer::EntryList&
QeUIL_ResearchRoomItemViewer::Entries(QeE_VIEWER_TYPE type) const
{
    // An empty list with static lifetime, so that a reference can be returned for a type without a
    // list. For the other types the reference outlives the local shared pointer because the member
    // still owns the list.
    static const EntryList none;
    const std::shared_ptr<EntryList> list = ListOf(type);
    return list ? *list : none;
}

// Opens the viewer on one kind of entry, or redraws it when already open. The navigation gives way
// to the reverse button, and Close swaps them back. The type kept here decides what Close commits.
void QeUIL_ResearchRoomItemViewer::SetData(QeE_VIEWER_TYPE type, bool isForceReposition)
{
    Owner()->SetActive(true);
    SetReverseButton(true);
    SetActiveNavi(false);
    _bindViewerType = type;
    if (QeUIScrollView* scroll = _scrollView.Get())
        scroll->SetData(ListOf(type), isForceReposition);
}

void QeUIL_ResearchRoomItemViewer::Close()
{
    Owner()->SetActive(false);
    SetActiveNavi(true);
    SetReverseButton(false);
    // Furniture and avatar clicks change their managers first and are committed here for the lab
    // given to InitList. A background has nothing to commit at this point, since its change is
    // saved when the player confirms it.
    switch (_bindViewerType)
    {
    case QeE_VIEWER_TYPE::AVATAR:
        if (SDCharacterManager* avatars = SDCharacterManager::Existing())
            avatars->Commit(_bindLabNumber);
        break;
    case QeE_VIEWER_TYPE::FURNITURE:
        if (QeFurnitureManager* furniture = RoomEditing::Furniture())
            furniture->Commit(_bindLabNumber);
        break;
    default:
        break;
    }
}

// Moves the viewer to the other side of the screen. Both anchors are required, because the side is
// worked out at each call and either one may be the target.
void QeUIL_ResearchRoomItemViewer::SwapPosition()
{
    engine::SceneObject* left = _leftAnchor.Get();
    engine::SceneObject* right = _rightAnchor.Get();
    if (left == nullptr || right == nullptr)
    {
        QeLogger::LogError("[QeUIL_ResearchRoomItemViewer.SwapPosition] both anchors are needed");
        return;
    }
    engine::SceneObject* self = Owner();
    const engine::Vector3 before = self->LocalPosition();
    // The side is read from the world position before the parent changes: x below zero means the
    // viewer is on the left and goes to the right anchor; zero or more sends it to the left one.
    self->SetParent(self->Position().x < 0.0f ? right : left, false);
    // The local x is mirrored so that the distance to the new anchor stays the same: 120 becomes
    // -120, with y and z kept. It uses the value saved before the parent change.
    self->SetLocalPosition(engine::Vector3(-before.x, before.y, before.z));
}

// Both rooms share this viewer, so the call is passed to whichever of them is the current screen.
// On other screens, or when the room is missing, nothing happens.
void QeUIL_ResearchRoomItemViewer::SetReverseButton(bool isActive)
{
    QeUIManager& ui = QeUIManager::Instance();
    switch (CurrentScreen())
    {
    case QeE_UI_SCENE::L_SDRoom:
        if (QeUIL_SDRoom* room = ui.p_sdRoom())
            room->SetReverseButton(isActive);
        break;
    case QeE_UI_SCENE::L_ResearchRoom:
        if (QeUIL_ResearchRoom* room = ui.p_researchRoom())
            room->SetReverseButton(isActive);
        break;
    default:
        break;
    }
}

// Routed like SetReverseButton, but the two rooms name the call differently: SetActiveUI in one,
// SetActiveNavi in the other.
void QeUIL_ResearchRoomItemViewer::SetActiveNavi(bool isActive)
{
    QeUIManager& ui = QeUIManager::Instance();
    switch (CurrentScreen())
    {
    case QeE_UI_SCENE::L_SDRoom:
        if (QeUIL_SDRoom* room = ui.p_sdRoom())
            room->SetActiveUI(isActive);
        break;
    case QeE_UI_SCENE::L_ResearchRoom:
        if (QeUIL_ResearchRoom* room = ui.p_researchRoom())
            room->SetActiveNavi(isActive);
        break;
    default:
        break;
    }
}

// ---- The cell ----

void AdUIL_ResearchRoomViewerItem::_Init()
{
    engine::SceneObject* root = Owner();
    engine::SceneObject* texture = QeObjectFinder::FindChild(root, "Texture");
    _backgroundTexture = engine::Ref<engine::ui::UITexture>(
        texture != nullptr ? texture->GetComponent<engine::ui::UITexture>() : nullptr);
    engine::SceneObject* name = QeObjectFinder::FindChild(root, "Name");
    _nameLabel = engine::Ref<engine::ui::UILabel>(name != nullptr ? name->GetComponent<engine::ui::UILabel>()
                                                                  : nullptr);
    _placedTabObject = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "Placed"));
    // The caption of the placed mark is the same for all rows, so it is set once here; SetData
    // then just shows or hides the mark.
    if (engine::SceneObject* placed = _placedTabObject.Get())
        if (engine::SceneObject* label = QeObjectFinder::FindChild(placed, "Label"))
            if (auto* text = label->GetComponent<engine::ui::UILabel>())
                text->SetText(LocalizationDB::Dynamic("배치중"));
    _dimmedObject = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(root, "Sprite_Dimd"));
    // Bound once per row: a row copied from another carries the other's button, bound to the other.
    QeUIButton* button = root->GetComponent<QeUIButton>();
    // A missing button also leads to binding. After a repeated _Init on the same cell the stored
    // button matches, and no second handler is added.
    if (button == nullptr || button != _boundButton.Get())
    {
        const engine::Ref<AdUIL_ResearchRoomViewerItem> self(this);
        (void)QeUIButton::EventClick(root,
                                     [self]
                                     {
                                         if (AdUIL_ResearchRoomViewerItem* cell = self.Get())
                                             cell->OnClickItem();
                                     });
        // Looked up again after EventClick, because the pointer read above may have been null.
        _boundButton = engine::Ref<QeUIButton>(root->GetComponent<QeUIButton>());
    }
}

// Data of another type leaves the cell as it was, with its earlier row still bound to the click.
void AdUIL_ResearchRoomViewerItem::SetData(const std::any& data)
{
    const ViewerEntry* entry = DataAs<ViewerEntry>(data);
    if (entry == nullptr)
        return;
    if (engine::ui::UITexture* texture = _backgroundTexture.Get())
        texture->SetMainTexture(entry->Texture());
    if (engine::ui::UILabel* label = _nameLabel.Get())
        label->SetText(entry->Name());
    if (engine::SceneObject* placed = _placedTabObject.Get())
        placed->SetActive(entry->Placed());
    // The dimming cover is the inverse of ownership: owned hides it, not owned shows it.
    if (engine::SceneObject* dimmed = _dimmedObject.Get())
        dimmed->SetActive(!entry->Owned());
    _isPlaced = entry->Placed();
    _isOwn = entry->Owned();
    _bindCurrentType = entry->GetRow();
}

void AdUIL_ResearchRoomViewerItem::OnClickItem()
{
    // The kind of row stored in the variant picks the handler, so the cell needs no viewer type of
    // its own. The row pointer inside may still be null, which each handler checks.
    if (const auto* background = std::get_if<const BackgroundType*>(&_bindCurrentType))
        OnClickBackground(*background, _isOwn);
    else if (const auto* furniture = std::get_if<const FurnitureType*>(&_bindCurrentType))
        OnClickFurniture(*furniture);
    else if (const auto* avatar = std::get_if<const AvatarType*>(&_bindCurrentType))
        OnClickAvatar(*avatar);
}

void AdUIL_ResearchRoomViewerItem::OnClickBackground(const BackgroundType* background, bool isOwn)
{
    if (background == nullptr)
        return;
    QeUIL_LobbyBackground* lobby = QeUIL_LobbyBackground::Current();
    // Clicking the background already shown does nothing, not even a question. Rows are compared
    // by type and not by address, so two copies of the same row count as equal.
    if (lobby != nullptr && lobby->GetRoomBackgroundType() != nullptr &&
        lobby->GetRoomBackgroundType()->p_type == background->p_type)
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
    // A copy: the table row outlives the box, but the choice must not depend on it.
    const BackgroundType chosen = *background;
    box->ShowMessageFromGameText("테마를 변경하시겠습니까?", QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
                                 [chosen](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                                 {
                                     if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                                         return;
                                     // The lobby background saves at once and rebuilds the theme's furniture
                                     // only when the save succeeds; clearing it here would empty the lobby
                                     // when the change stopped or failed.
                                     if (QeUIL_LobbyBackground* current = QeUIL_LobbyBackground::Current())
                                         current->SetRoomBackgroundType(chosen);
                                     RefreshViewer(QeE_VIEWER_TYPE::BACKGROUND);
                                 });
}

// Works as a toggle without a question: the first click places the piece, the next one removes it.
// The manager is changed at once, and the commit waits for the viewer's Close.
void AdUIL_ResearchRoomViewerItem::OnClickFurniture(const FurnitureType* furniture)
{
    QeFurnitureManager* manager = RoomEditing::Furniture();
    if (furniture == nullptr || manager == nullptr)
        return;
    const QeE_UI_SCENE screen = CurrentScreen();
    // Starts from the theme lab, which is what the research room edits. In the SD room the number
    // of the lab on display replaces it.
    int64_t labNum = RoomEditing::ThemeLabNumber();
    if (screen == QeE_UI_SCENE::L_SDRoom)
        if (QeUIL_SDRoom* room = QeUIManager::Instance().p_sdRoom())
            if (const Varnholt::Model::LabGoods* lab = room->GetCurrentLab())
                labNum = lab->labNum;
    if (manager->Exist(labNum, furniture))
        manager->RemoveFurniture(labNum, furniture);
    else
        manager->AddFurniture(screen == QeE_UI_SCENE::L_ResearchRoom ? LabType::NORMAL : LabType::AVATAR,
                              labNum, furniture);
    RefreshViewer(QeE_VIEWER_TYPE::FURNITURE);
}

// Asks through a popup before placing or removing. The lab comes from the SD room, so without that
// room, its current lab, the avatar manager or the popup, the click is logged and dropped.
void AdUIL_ResearchRoomViewerItem::OnClickAvatar(const AvatarType* avatar)
{
    if (avatar == nullptr)
        return;
    QeUIL_SDRoom* room = QeUIManager::Instance().p_sdRoom();
    const Varnholt::Model::LabGoods* lab = room != nullptr ? room->GetCurrentLab() : nullptr;
    SDCharacterManager* avatars = SDCharacterManager::Existing();
    QeUIL_SDRoomPopup* popup = QeUIPopupManager::Instance().p_sdRoom();
    if (lab == nullptr || avatars == nullptr || popup == nullptr)
    {
        QeLogger::LogError("[AdUIL_ResearchRoomViewerItem.OnClickAvatar] no avatar room to place in");
        return;
    }
    const int64_t labNum = lab->labNum;
    // Copied because the place callback runs after this function has returned, when the cell may
    // already show another row.
    const AvatarType row = *avatar;
    QeUIL_SDRoomPopup::Data data;
    // Presence is tested before free space. In a full room, a click on an avatar that stands there
    // must still offer removal, and just a click on an absent one gets the "no more room" message,
    // which has no title or callbacks.
    if (avatars->Exist(labNum, row.p_code))
    {
        data.message = RoomEditing::RemoveAvatarMessage(row.p_code);
        data.title = LocalizationDB::Dynamic("아바타 해제");
        data.okCallback = [code = row.p_code]
        {
            // The manager is fetched again when the player answers, since the one found at the
            // click may be gone by then. The refresh follows the change so that the placed marks
            // are read afterwards.
            if (SDCharacterManager* manager = SDCharacterManager::Existing())
                manager->RemoveAvater(code);
            RefreshViewer(QeE_VIEWER_TYPE::AVATAR);
        };
        data.cancelCallback = [] {};
    }
    else if (!avatars->IsAvailableInLab(labNum))
        data.message = LocalizationDB::Dynamic("더 이상 아바타를 배치할 수 없습니다");
    else
    {
        data.message = RoomEditing::PlaceAvatarMessage(row.p_code);
        data.title = LocalizationDB::Dynamic("아바타 배치");
        data.okCallback = [row]
        {
            if (SDCharacterManager* manager = SDCharacterManager::Existing())
                manager->AddAvatar(row);
            RefreshViewer(QeE_VIEWER_TYPE::AVATAR);
        };
        data.cancelCallback = [] {};
    }
    popup->SetData(std::any(std::move(data)));
}

// Called from popup callbacks that capture no cell, so it must not depend on cell state. It finds
// the room through the UI manager, and if the player has moved to another screen by then, nothing
// is refreshed.
void AdUIL_ResearchRoomViewerItem::RefreshViewer(QeE_VIEWER_TYPE type)
{
    QeUIManager& ui = QeUIManager::Instance();
    switch (CurrentScreen())
    {
    case QeE_UI_SCENE::L_SDRoom:
        if (QeUIL_SDRoom* room = ui.p_sdRoom())
            room->RefreshViewer(type);
        break;
    case QeE_UI_SCENE::L_ResearchRoom:
        if (QeUIL_ResearchRoom* room = ui.p_researchRoom())
            room->RefreshViewer(type);
        break;
    default:
        break;
    }
}

// Gives the same text that OnClickAvatar puts into the placing popup.
std::string AdUIL_ResearchRoomViewerItem::PlaceAvatarMessage(int32_t avatarCode)
{
    return RoomEditing::PlaceAvatarMessage(avatarCode);
}
