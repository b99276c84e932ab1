/*
 * Runs the avatar rooms screen and the popup that sells another room. Widgets are looked up once
 * in _Awake and kept as references that are tested at each use; _Start wires the clicks, and
 * _ChangeScene resets the screen and calls SetData to load the rooms and draw the first one. The
 * sorted room list is the shared state: selection n stands for element n - 1, and the combo box,
 * GetCurrentLab and the item viewer depend on that order. A tap switches the room, opens the
 * viewer on the cached furniture or avatars, or opens the popup, whose ok callback comes back to
 * AddLab. AddLab then rebuilds the list and the combo box.
 */
#include "lobby/decoration/QeUIL_SDRoom.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/GoodsResource.h"
#include "data/lookups/LabGoodsLookups.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/KoreanParticles.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "lobby/decoration/QeFurnitureManager.h"
#include "lobby/decoration/RoomEditing.h"
#include "lobby/decoration/SDCharacterManager.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "lobby/shell/QeUIL_SimpleComboBox.h"
#include "model/records/PurchaseMethod.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/InvenApi.h"
#include "net/api/RequestDelegate.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <charconv>
#include <cmath>

using Varnholt::Model::GoodsType;
using Varnholt::Model::LabGoods;
using Varnholt::Model::LabType;
using RoomType = QeE_AVATAR_ROOM_TYPE;

namespace
{

// Given to ShowLoading when a room is bought; the reply handler hides the indicator as soon as an
// answer comes.
constexpr double kLoadingSeconds = 10.0;
constexpr const char* kTag = "[QeUIL_SDRoom]";

// Null while the lobby overlay does not exist, so callers test the result.
QeUIL_LobbyGlobalUI_NaviBar* LobbyNaviBar()
{
    QeUIL_LobbyGlobalUI* overlay = QeUIManager::Instance().p_lobbyGlobalUI();
    return overlay != nullptr ? overlay->p_lobbyNaviBar() : nullptr;
}

// Accepts a null root, so a lookup below an absent parent gives an empty reference. Unlike
// ChildAt, it logs nothing when the child or the component is missing.
template <class T> engine::Ref<T> ComponentAt(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* found = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
    return engine::Ref<T>(found != nullptr ? found->GetComponent<T>() : nullptr);
}

engine::Ref<engine::SceneObject> ChildAt(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* found = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
    if (found == nullptr)
        QeLogger::LogError(std::string(kTag) + " no child \"" + std::string(name) + "\"");
    return engine::Ref<engine::SceneObject>(found);
}

// Whole prices lose their decimals: 1200.0f gives "1200", while 4.99f gives "4.99".
std::string PriceString(float price)
{
    // The bound keeps the cast within int64_t; infinity passes the floor comparison but fails
    // here, and NaN fails the comparison itself.
    if (std::floor(price) == price && std::fabs(price) < 1e9f)
        return std::to_string(static_cast<int64_t>(price));
    // Without a format argument, to_chars writes the shortest text that reads back as the same
    // float, and no terminating zero, so the string is built from the written range.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, price);
    return std::string(buffer, written.ptr);
}

// Flips an object to the other side of the screen; calling it twice restores the start. An object
// at x = 120 goes to the right anchor with x = -120, and the next call sees the negative offset
// and takes it back to the left anchor with x = 120. An offset of zero goes to the left.
void Mirror(engine::SceneObject* object, engine::SceneObject* left, engine::SceneObject* right)
{
    if (object == nullptr || left == nullptr || right == nullptr)
        return;
    // Read before the parent changes, because the offset decides which anchor comes next and is
    // then negated relative to that anchor.
    const engine::Vector3 before = object->LocalPosition();
    object->SetParent(before.x > 0.0f ? right : left, false);
    object->SetLocalPosition(engine::Vector3(-before.x, before.y, before.z));
}

} // namespace

// The two names read here are the ones _Awake searches for, so they have to be in place before it
// runs.
void QeUIL_SDRoom::ReadProperties(const engine::PropertyReader& read)
{
    QeUIScene::ReadProperties(read);
    (void)read.String("backwardFurniture", _backwardName);
    (void)read.String("forwardFurniture", _forwardName);
}

void QeUIL_SDRoom::_Awake()
{
    engine::SceneObject* root = Owner();
    _sdRoomNaviBar = ChildAt(root, "NaviBar");
    _itemViewer = ComponentAt<QeUIL_ResearchRoomItemViewer>(root, "SDRoomItemViwer");
    _reverseButton = ChildAt(root, "Btn_Reverse");
    _leftAnchor = ChildAt(root, "Anchor_L");
    _rightAnchor = ChildAt(root, "Anchor_R");
    // Searched below the navigation bar, not the root: the combo box is part of the bar and
    // disappears with it in SetActiveUI.
    _roomComboBox = ComponentAt<QeUIL_SimpleComboBox>(_sdRoomNaviBar.Get(), "RoomComboBox");
    // Picture and collider sit on the same object, so the collider can be switched to make the
    // room tappable without touching what is drawn.
    _roomBackgroundTexture = ComponentAt<engine::ui::UITexture>(root, "Room");
    _backgroundCollider = ComponentAt<engine::ui::UIBoxCollider>(root, "Room");
    _backwardFurniture = ChildAt(root, _backwardName);
    _forwardFurniture = ChildAt(root, _forwardName);
}

void QeUIL_SDRoom::_Start()
{
    // The click handlers hold this reference instead of a bare this pointer, and do nothing when
    // it no longer leads to a screen.
    const engine::Ref<QeUIL_SDRoom> self(this);
    const auto bind = [self](void (QeUIL_SDRoom::*action)())
    {
        return [self, action]
        {
            if (QeUIL_SDRoom* room = self.Get())
                (room->*action)();
        };
    };
    engine::SceneObject* bar = _sdRoomNaviBar.Get();
    if (bar != nullptr)
    {
        (void)QeUIButton::EventClick(bar, "Avatar", bind(&QeUIL_SDRoom::OnClickAvatarButton));
        (void)QeUIButton::EventClick(bar, "Furniture", bind(&QeUIL_SDRoom::OnClickFurnitureButton));
        (void)QeUIButton::EventClick(bar, "Screenshot", bind(&QeUIL_SDRoom::OnClickScreenShotButton));
    }
    if (engine::SceneObject* reverse = _reverseButton.Get())
        (void)QeUIButton::EventClick(reverse, bind(&QeUIL_SDRoom::OnClickReverseButton));
    (void)QeUIButton::EventClick(Owner(), "BTN_Back", bind(&QeUIL_SDRoom::OnClickCloseButton));
    (void)QeUIButton::EventClick(Owner(), "Room", bind(&QeUIL_SDRoom::OnClickScreenShotButton));
    if (QeUIL_SimpleComboBox* box = _roomComboBox.Get())
        box->Init(true);
    if (QeUIL_ResearchRoomItemViewer* viewer = _itemViewer.Get())
    {
        viewer->Init(_leftAnchor.Get(), _rightAnchor.Get());
        // The viewer starts hidden. Its active flag is what _OnBack and OnClickReverseButton take
        // as "the viewer is open".
        viewer->Owner()->SetActive(false);
    }
}

void QeUIL_SDRoom::_ChangeScene(QeE_UI_PART)
{
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = LobbyNaviBar())
        bar->UIActive(false);
    // With the collider off, the next tap on "Screenshot" hides the interface rather than
    // restoring it.
    if (engine::ui::UIBoxCollider* collider = _backgroundCollider.Get())
        collider->SetEnabled(false);
    // Set before SetData, which reads the selection through SetViewerInfoList and GetCurrentLab to
    // bind the viewer to a room.
    _selectRoomType = RoomType::ROOM_1;
    SetReverseButton(false);
    SetActiveUI(true);
    SetData(false);
    if (QeUIL_SimpleComboBox* box = _roomComboBox.Get())
        box->SetSelectedLabel(RoomType::ROOM_1);
}

// The lobby music comes back unless match-making is waiting, in which case the music is left as it
// is.
void QeUIL_SDRoom::_CloseScene()
{
    if (!IsMatchingWaiting(false))
        if (const QeInvenManager* inven = RoomEditing::Inven())
            QeSoundManager::Instance().PlayBgm(inven->LobbyBGM());
    // Closing the viewer is what saves furniture and avatar edits, so leaving the screen with the
    // viewer still open must also pass through here.
    if (QeUIL_ResearchRoomItemViewer* viewer = _itemViewer.Get())
        viewer->Close();
}

// Undoes one layer per call: first an open viewer, then a hidden navigation bar. False means there
// was nothing left to undo here.
bool QeUIL_SDRoom::_OnBack()
{
    if (QeUIL_ResearchRoomItemViewer* viewer = _itemViewer.Get();
        viewer != nullptr && viewer->Owner()->ActiveSelf())
    {
        viewer->Close();
        return true;
    }
    if (IsNaviShown())
        return false;
    SetActiveUI(true);
    return true;
}

// No matching screen counts as not waiting. The button handlers pass true, while the music checks
// pass false because they only need the answer.
bool QeUIL_SDRoom::IsMatchingWaiting(bool isShowPopup)
{
    QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
    return matching != nullptr && matching->IsWaiting(isShowPopup);
}

void QeUIL_SDRoom::SetData(bool isInitSelect)
{
    SetGoodsList();
    if (QeUIL_SimpleComboBox* box = _roomComboBox.Get())
    {
        // Without rooms the whole combo box is hidden, including its "+" entry; AddLab shows it
        // again after a purchase.
        if (_cacheLabGoodsList.empty())
            box->Owner()->SetActive(false);
        else
            UpdateCombobox(_cacheLabGoodsList, isInitSelect, 0);
    }
    // Comes before the test for an empty list, so the avatar music also plays in an empty room.
    if (!IsMatchingWaiting(false))
        QeSoundManager::Instance().PlayBgm(QeE_LobbyBgmType::AVATAR);
    if (_cacheLabGoodsList.empty())
    {
        // Nothing to show: the room stays empty and the editing buttons only log.
        QeLogger::LogWarning(std::string(kTag) + " the player has no avatar room");
        return;
    }
    // The front element has the lowest lab number and so corresponds to ROOM_1, which _ChangeScene
    // has just selected.
    InitLab(_cacheLabGoodsList.front());
    SetViewerInfoList();
}

// Replaces the cached list, which invalidates pointers obtained from GetCurrentLab. Sorting ties
// room numbers to positions: labs 30, 12 and 25 become ROOM_1 = 12, ROOM_2 = 25 and ROOM_3 = 30.
// Without an inventory the list is empty.
void QeUIL_SDRoom::SetGoodsList()
{
    const QeInvenManager* inven = RoomEditing::Inven();
    _cacheLabGoodsList =
        inven != nullptr ? inven->GetLabsByLabType(LabType::AVATAR) : std::vector<LabGoods>{};
    std::sort(_cacheLabGoodsList.begin(), _cacheLabGoodsList.end(),
              [](const LabGoods& a, const LabGoods& b) { return a.labNum < b.labNum; });
}

// Two rooms give the entries "<name> 1", "<name> 2" and "+"; nine rooms give nine numbered entries
// and no "+", since the limit is reached.
void QeUIL_SDRoom::UpdateCombobox(const std::vector<LabGoods>& avatarGoods, bool isInitSelect,
                                  size_t updateIndex)
{
    _comboBoxItemList.clear();
    const std::string roomName = LocalizationDB::Dynamic("아바타 연구실");
    // Counts from 1 because ROOM_1 has the value 1. The cap at nine keeps the cast from reaching
    // 10, which is ROOM_EMPTY and would turn a real room into the purchase entry.
    for (size_t i = 1; i <= avatarGoods.size() && i <= static_cast<size_t>(MAX_ROOM_COUNT); ++i)
        _comboBoxItemList.push_back({static_cast<RoomType>(i), engine::Format("{0} {1}", roomName, i)});
    if (avatarGoods.size() < static_cast<size_t>(MAX_ROOM_COUNT))
        _comboBoxItemList.push_back({RoomType::ROOM_EMPTY, "+"});
    QeUIL_SimpleComboBox* box = _roomComboBox.Get();
    if (box == nullptr)
        return;
    const engine::Ref<QeUIL_SDRoom> self(this);
    box->SetData(
        _comboBoxItemList,
        [self](QeDropDownValue value)
        {
            if (QeUIL_SDRoom* room = self.Get())
                room->OnClickComboBox(value);
        },
        isInitSelect, engine::ui::TextAlignment::Center, updateIndex);
}

// Draws a room from the record alone: it neither reads nor changes _selectRoomType, so callers set
// the selection themselves.
void QeUIL_SDRoom::InitLab(const LabGoods& lab)
{
    if (engine::ui::UITexture* texture = _roomBackgroundTexture.Get())
    {
        const std::shared_ptr<const Varnholt::Resource::GoodsResource> resource =
            Varnholt::Model::LabGoodsLookups::BackGroundResource(lab);
        // A room without a background resource gets a null texture, so the picture of the room
        // shown before does not stay behind.
        texture->SetMainTexture(resource ? resource->GetTexture("") : nullptr);
    }
    if (QeFurnitureManager* furniture = RoomEditing::Furniture())
        furniture->InitAvatarRoomFurniture(lab.labNum);
    if (SDCharacterManager* avatars = SDCharacterManager::Instance())
        avatars->Replace(lab.labNum, lab.GetComponents(GoodsType::AVATAR));
}

// Refreshes the caches that the furniture and avatar buttons test for emptiness, then passes them
// to the viewer. It must follow a change of selection, because the viewer is bound to the lab
// GetCurrentLab returns at this moment, or to 0 without rooms.
void QeUIL_SDRoom::SetViewerInfoList()
{
    _cacheFurnitureTypeList = RoomEditing::OwnedFurnitureRows(kTag);
    _cacheAvatarList = RoomEditing::OwnedAvatars();
    const LabGoods* lab = GetCurrentLab();
    // The null leaves the viewer's background list alone; this screen offers only furniture and
    // avatars.
    if (QeUIL_ResearchRoomItemViewer* viewer = _itemViewer.Get())
        viewer->InitList(nullptr, &_cacheFurnitureTypeList, &_cacheAvatarList,
                         lab != nullptr ? lab->labNum : 0);
}

const LabGoods* QeUIL_SDRoom::GetCurrentLab() const
{
    if (_cacheLabGoodsList.empty())
        return nullptr;
    const int32_t selected = static_cast<int32_t>(_selectRoomType);
    // The signed tests come before the cast to size_t, where a negative selection would turn into
    // a huge index. With three rooms, ROOM_5 falls back to the first room and ROOM_3 gives element
    // 2.
    if (selected <= 0 || selected > MAX_ROOM_COUNT ||
        static_cast<size_t>(selected) > _cacheLabGoodsList.size())
        return &_cacheLabGoodsList.front();
    return &_cacheLabGoodsList[static_cast<size_t>(selected - 1)];
}

// Sends the purchase and returns at once; the rest happens in the callback. The loading indicator
// shown here has to be hidden on both ways out, by the callback or by the check for a request that
// did not start.
void QeUIL_SDRoom::AddLab()
{
    const std::shared_ptr<Varnholt::Model::User>& user = QePlayerInfo::Instance().p_user();
    IApiErrorPresenter::Current().ShowLoading(kLoadingSeconds);
    const engine::Ref<QeUIL_SDRoom> self(this);
    const engine::Routine waiter = RequestDelegate::request<InvenApi::AddLabResult>(
        InvenApi::AddLab(user ? user->userNum : 0),
        [self](const std::optional<RequestDelegateError>& error,
               std::shared_ptr<InvenApi::AddLabResult> result)
        {
            IApiErrorPresenter::Current().HideLoading();
            // An answer without a result is treated as a failure too, so result can be
            // dereferenced below.
            if (error || !result)
            {
                QeLogger::LogError(std::string(kTag) + " the room purchase failed: " +
                                   (error ? error->message : std::string("no answer")));
                if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
                    box->ShowMessageFromGameText("상품 구매 오류 발생", QeE_MESSAGE_BOX_TYPE::ERROR_OK);
                return;
            }
            // Done before looking at the screen and independent of it: if the screen is gone by
            // now, the inventory still receives the room and the next entry lists it.
            if (QeInvenManager* inven = RoomEditing::Inven())
                inven->AddLab(result->labInfo);
            QeUIL_SDRoom* room = self.Get();
            if (room != nullptr)
            {
                room->SetGoodsList();
                // Points at the last listed entry: when three rooms become four, count is 4 and
                // index is 3. This picks the new room as long as its lab number is the highest.
                const size_t count =
                    std::min(static_cast<size_t>(MAX_ROOM_COUNT), room->_cacheLabGoodsList.size());
                const size_t index = count > 0 ? count - 1 : 0;
                room->UpdateCombobox(room->_cacheLabGoodsList, true, index);
                // SetData hides the combo box when the player has no room, so a first room has to
                // bring it back.
                if (QeUIL_SimpleComboBox* box = room->_roomComboBox.Get())
                    box->Owner()->SetActive(true);
            }
            if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
                box->ShowMessageFromGameText("상품 구매 성공", QeE_MESSAGE_BOX_TYPE::OK);
        });
    // No valid routine means the request did not start, so the indicator is taken down here
    // instead of waiting for a reply.
    if (!waiter.IsValid())
    {
        IApiErrorPresenter::Current().HideLoading();
        QeLogger::LogError(std::string(kTag) + " the room purchase could not be sent");
    }
}

// The lists are rebuilt before the kind is shown again, so the cells reflect the edit just made.
// Passing false keeps the scroll position, whereas the two buttons pass true to start from the
// beginning.
void QeUIL_SDRoom::RefreshViewer(QeE_VIEWER_TYPE type)
{
    SetViewerInfoList();
    if (QeUIL_ResearchRoomItemViewer* viewer = _itemViewer.Get())
        viewer->SetData(type, false);
}

// Saves nothing itself; the viewer is closed in _CloseScene.
void QeUIL_SDRoom::OnClickCloseButton()
{
    SetActiveUI(true);
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Lobby, QeE_UI_PART::None);
}

void QeUIL_SDRoom::OnClickAvatarButton()
{
    if (IsMatchingWaiting(true))
        return;
    if (GetCurrentLab() == nullptr)
    {
        QeLogger::LogWarning(std::string(kTag) + " no avatar room to place avatars in");
        return;
    }
    // Uses the cache filled by SetViewerInfoList, so an avatar gained since then counts only after
    // the next refresh.
    if (_cacheAvatarList.empty())
    {
        RoomEditing::Warn("배치할 아바타가 없습니다", "경고");
        return;
    }
    if (QeUIL_ResearchRoomItemViewer* viewer = _itemViewer.Get())
        viewer->SetData(QeE_VIEWER_TYPE::AVATAR, true);
}

void QeUIL_SDRoom::OnClickFurnitureButton()
{
    if (IsMatchingWaiting(true))
        return;
    if (GetCurrentLab() == nullptr)
    {
        QeLogger::LogWarning(std::string(kTag) + " no avatar room to place furniture in");
        return;
    }
    if (_cacheFurnitureTypeList.empty())
    {
        RoomEditing::Warn("배치할 가구가 없습니다", "경고");
        return;
    }
    if (QeUIL_ResearchRoomItemViewer* viewer = _itemViewer.Get())
        viewer->SetData(QeE_VIEWER_TYPE::FURNITURE, true);
    if (SDCharacterManager* avatars = SDCharacterManager::Existing())
        avatars->ResetCurrent();
}

// Toggles between the normal view and the bare room. The "Screenshot" button and the "Room"
// picture share this handler: the button hides the bar, and a tap on the picture brings it back.
void QeUIL_SDRoom::OnClickScreenShotButton()
{
    engine::ui::UIBoxCollider* collider = _backgroundCollider.Get();
    // Tested before match-making, so that the bar can be restored even while a match is being
    // waited for.
    if (collider != nullptr && collider->Enabled())
    {
        SetActiveUI(true);
        collider->SetEnabled(false);
        return;
    }
    if (IsMatchingWaiting(true))
        return;
    SetActiveUI(false);
    SetReverseButton(false);
    // With the bar hidden its buttons are out of reach, so the picture itself has to take the tap
    // that ends this view.
    if (collider != nullptr)
        collider->SetEnabled(true);
}

void QeUIL_SDRoom::OnClickComboBox(const QeDropDownValue& roomType)
{
    // The type is checked before As is called; an unset value or one of another type is ignored.
    if (!roomType.IsSet() || !roomType.Is<RoomType>())
        return;
    const RoomType type = roomType.As<RoomType>();
    // Choosing the room already selected does not load its furniture and avatars again.
    if (type == _selectRoomType)
        return;
    // Returns before _selectRoomType is written, so "+" does not replace the selected room.
    if (type == RoomType::ROOM_EMPTY)
    {
        // Asks the matching screen directly instead of through IsMatchingWaiting, because its
        // pointer is also needed to show the blocking popup.
        if (QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
            matching != nullptr && matching->IsWaiting(false))
        {
            matching->ShowBlockingPopUp(nullptr);
            return;
        }
        OpenPurchasePopup();
        return;
    }
    // Written before SetViewerInfoList below, which finds the lab through this field.
    _selectRoomType = type;
    // NONE (0) is raised to 1 and so loads the first room, as GetCurrentLab does; ROOM_3 loads
    // element 2.
    const int32_t number = std::max(1, static_cast<int32_t>(type));
    if (number <= MAX_ROOM_COUNT && static_cast<size_t>(number) <= _cacheLabGoodsList.size())
    {
        // A copy: the list is rebuilt by what the room's loading may trigger.
        const LabGoods lab = _cacheLabGoodsList[static_cast<size_t>(number - 1)];
        InitLab(lab);
        SetViewerInfoList();
    }
}

void QeUIL_SDRoom::OpenPurchasePopup()
{
    // The popup takes its price and currency icon from this row, so the row is looked up before
    // anything is shown.
    const Varnholt::Model::Product* product = GameDB::TableOf(GameDB::product).Find(kRoomProduct);
    if (product == nullptr)
    {
        // Nothing to sell: no request goes out.
        QeLogger::LogError(std::string(kTag) + " no product \"" + kRoomProduct + "\" in the product table");
        if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
            box->ShowMessageFromGameText("상품 구매 오류 발생", QeE_MESSAGE_BOX_TYPE::ERROR_OK);
        return;
    }
    QeUIL_SDRoomSimplePurchasePopup* popup = QeUIPopupManager::Instance().p_sdRoomPurchase();
    if (popup == nullptr)
        return;
    QeUIL_SDRoomSimplePurchasePopup::Data data;
    // A copy, so the popup's data does not depend on the table row.
    data.product = *product;
    const std::string roomName = LocalizationDB::Dynamic("아바타 연구실");
    // The particles are settled on the finished text, after the name is inserted, because the
    // choice between 을 and 를 depends on the sound before it: "아바타 연구실" ends in a consonant and
    // takes 을.
    data.message =
        engine::FixKoreanParticles(LocalizationDB::Dynamic("아바타 연구실 확장") + "\n" +
                                   LocalizationDB::StringFormat("{0}(을)를 구매하시겠습니까?", roomName));
    const engine::Ref<QeUIL_SDRoom> self(this);
    data.okCallback = [self]
    {
        if (QeUIL_SDRoom* room = self.Get())
            room->AddLab();
    };
    // The any must hold exactly this Data type, since _SetData ignores everything else.
    popup->SetData(std::any(std::move(data)));
    // "+" is an offer, not a room: the list goes on naming the room on screen, whether the popup
    // is closed, the purchase fails or the gems fall short; a bought room selects itself.
    if (QeUIL_SimpleComboBox* box = _roomComboBox.Get())
        box->ShowSelection(_selectRoomType);
}

void QeUIL_SDRoom::OnClickReverseButton()
{
    // A hidden viewer is not moved; the button itself changes sides either way.
    if (QeUIL_ResearchRoomItemViewer* viewer = _itemViewer.Get();
        viewer != nullptr && viewer->Owner()->ActiveSelf())
        viewer->SwapPosition();
    Mirror(_reverseButton.Get(), _leftAnchor.Get(), _rightAnchor.Get());
}

void QeUIL_SDRoom::SetReverseButton(bool isActive)
{
    if (engine::SceneObject* reverse = _reverseButton.Get())
        reverse->SetActive(isActive);
}

// Covers only the bar and what is inside it; the viewer and the reverse button keep their state.
void QeUIL_SDRoom::SetActiveUI(bool isActive)
{
    if (engine::SceneObject* bar = _sdRoomNaviBar.Get())
        bar->SetActive(isActive);
}

// A missing bar counts as hidden.
bool QeUIL_SDRoom::IsNaviShown() const
{
    const engine::SceneObject* bar = _sdRoomNaviBar.Get();
    return bar != nullptr && bar->ActiveSelf();
}

bool QeUIL_SDRoom::IsRoomClickable() const
{
    const engine::ui::UIBoxCollider* collider = _backgroundCollider.Get();
    return collider != nullptr && collider->Enabled();
}

// ---- The purchase popup ----

void QeUIL_SDRoomSimplePurchasePopup::_Awake()
{
    engine::SceneObject* root = Owner();
    // Texts are searched below their own section, which keeps the message label and the price
    // "Label" apart. A section that is missing is null, and ComponentAt turns that into an empty
    // reference.
    engine::SceneObject* message = QeObjectFinder::FindChild(root, "OnlyMessage");
    _messageLabel = ComponentAt<engine::ui::UILabel>(message, "Label_Message");
    engine::SceneObject* purchase = QeObjectFinder::FindChild(root, "Button_Purchase");
    _priceTable = ComponentAt<engine::ui::UITable>(purchase, "Table");
    _assetSprite = ComponentAt<engine::ui::UISprite>(purchase, "Sprite_Icon");
    _priceLabel = ComponentAt<engine::ui::UILabel>(purchase, "Label");
    _mainPanel = engine::Ref<engine::ui::UIPanel>(root->GetComponent<engine::ui::UIPanel>());
    const engine::Ref<QeUIL_SDRoomSimplePurchasePopup> self(this);
    if (purchase != nullptr)
        (void)QeUIButton::EventClick(purchase,
                                     [self]
                                     {
                                         if (QeUIL_SDRoomSimplePurchasePopup* popup = self.Get())
                                             popup->OnClickPurchaseButton();
                                     });
    SetCloseButton("BTN_Close");
}

void QeUIL_SDRoomSimplePurchasePopup::_SetData(const std::any& data)
{
    // The pointer form of any_cast gives null for another type instead of throwing, and the popup
    // then keeps its previous content and callbacks.
    const Data* request = std::any_cast<Data>(&data);
    if (request == nullptr)
        return;
    if (engine::ui::UILabel* label = _messageLabel.Get())
        label->SetText(request->message);
    if (engine::ui::UISprite* icon = _assetSprite.Get())
        icon->SetSpriteName(PurcharseMethodExtension::GetSpriteName(request->product.purchaseMethod));
    if (engine::ui::UILabel* label = _priceLabel.Get())
        label->SetText(PriceString(request->product.price));
    // Runs after the icon and the price are set, because the table arranges them by their new
    // sizes.
    if (engine::ui::UITable* table = _priceTable.Get())
        table->Reposition();
    if (engine::ui::UIPanel* panel = _mainPanel.Get())
        panel->SetDepth(MIN_PANEL_DEPTH);
    _bindOkCallback = request->okCallback;
    _bindCancelCallback = request->cancelCallback;
    // Reset for each showing: a true left over from an earlier purchase would make _Close skip the
    // cancel action.
    _isOk = false;
}

void QeUIL_SDRoomSimplePurchasePopup::OnClickPurchaseButton()
{
    // Set before Close, because _Close reads it to decide whether the cancel action runs.
    _isOk = true;
    // Calls a local copy, so the function stays alive even if the callback causes _bindOkCallback
    // to be replaced or cleared.
    if (const std::function<void()> ok = _bindOkCallback)
        ok();
    QeUIPopup::Close();
}

void QeUIL_SDRoomSimplePurchasePopup::_Close()
{
    // The cancel action is moved out and both members are cleared before it runs, so callbacks it
    // may bind by showing the popup again are not wiped afterwards. After a purchase it is simply
    // dropped.
    const std::function<void()> cancel = std::move(_bindCancelCallback);
    _bindOkCallback = nullptr;
    _bindCancelCallback = nullptr;
    // The test for an empty function is needed: OpenPurchasePopup sets no cancel callback, and
    // calling an empty std::function throws.
    if (!_isOk && cancel)
        cancel();
}

// Reads back what the label holds now rather than the stored request; without a label the result
// is empty.
std::string QeUIL_SDRoomSimplePurchasePopup::PriceText() const
{
    const engine::ui::UILabel* label = _priceLabel.Get();
    return label != nullptr ? label->Text() : std::string();
}

std::string QeUIL_SDRoomSimplePurchasePopup::IconName() const
{
    const engine::ui::UISprite* icon = _assetSprite.Get();
    return icon != nullptr ? icon->SpriteName() : std::string();
}

std::string QeUIL_SDRoomSimplePurchasePopup::MessageText() const
{
    const engine::ui::UILabel* label = _messageLabel.Get();
    return label != nullptr ? label->Text() : std::string();
}
