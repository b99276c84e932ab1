/*
 * Shows the pass archive: a list of episodes, their rows and the popup that starts or resumes an
 * episode. Entering the screen asks QeIlvennePassManager for notices and progress, BuildRows joins
 * them with the episode table and the tickets, and the scroll view gets the finished list. A row
 * keeps a copy of its entry, and a click on it chooses between the detail screen, the popup and a
 * plain message. The popup sends the open or resume request and moves on to the detail screen when
 * a progress record comes back. Answers may arrive after their screen is gone, so callbacks hold
 * an engine::Ref and test it before use.
 */
#include "lobby/pass/QeUIL_IlvennePassArchive.h"

#include "data/GameDB.h"
#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/IlvennePassDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "lobby/pass/PassFind.h"
#include "lobby/pass/QeUIL_IlvennePassDetail.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"
#include "ui/widgets/QeUIScrollView.h"

#include <cstdio>

namespace
{

using Status = QeE_ILVENNE_PASS_STATUS;
using Varnholt::Model::IlvennePassProgress;

// False when there is no moment, so a record without an end time never counts as run out. The
// comparison is strict: an end of 12:00 is not yet past at 12:00 exactly.
bool IsPast(const std::optional<engine::json::Instant>& moment)
{
    return moment && *moment < engine::Services::WallClock()->UtcNow();
}

// Reads the object's own active flag, so a mark can count as shown while its parent is hidden. A
// missing object counts as not shown.
bool IsShown(const engine::Ref<engine::SceneObject>& object)
{
    return object && object->ActiveSelf();
}

// Changes to the detail screen and fills it for the episode.
void OpenDetail(int32_t episode, Status status)
{
    // The scene changes first and the detail screen is fetched afterwards, so SetData reaches the
    // screen that the change has brought up. Without one, the failure is logged and the scene
    // change stands.
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_IlvennePass_Detail, QeE_UI_PART::None);
    if (QeUIL_IlvennePassDetail* detail = QeUIManager::Instance().p_ilvennePassDetail())
        detail->SetData(episode, status, false, false, true);
    else
        QeLogger::LogError("[QeUIL_IlvennePassArchive] no pass detail screen for episode " +
                           std::to_string(episode));
}

// Builds a ticket goods just to look up its picture: episode 3 gives the key "ILVENNE_PASS_3".
// Returns null when the goods has no resource.
std::shared_ptr<engine::TextureAsset> TicketPicture(int32_t episode)
{
    const Varnholt::Model::Goods ticket(Varnholt::Model::GoodsType::TICKET,
                                        engine::Format("ILVENNE_PASS_{0}", episode), 1);
    if (auto resource = GoodsExtend::ResourceMeta(ticket))
        return resource->GetTexture("");
    return nullptr;
}

} // namespace

// ---- The screen ----

void QeUIL_IlvennePassArchive::Register()
{
    QeUIManager::Instance().RegisterSceneUI<QeUIL_IlvennePassArchive>(QeE_UI_SCENE::L_IlvennePass_Archive,
                                                                      "UIL_IlvennePass_Archives");
}

// Joins the inputs by episode number. Progress records are matched by their own episode field, so
// their order doesn't matter, while the notices must come in episode order.
std::vector<QeArchiveItemInfo>
QeUIL_IlvennePassArchive::BuildRows(const std::vector<Varnholt::Model::Notice>& notices,
                                    const std::vector<IlvennePassProgress>& progress)
{
    std::vector<QeArchiveItemInfo> rows;
    const std::shared_ptr<const IlvennePassDB> table = GameDB::ilvennePass;
    for (size_t index = 0; index < notices.size(); ++index)
    {
        // The episode is the notice's position plus one: index 0 is episode 1, index 4 is episode
        // 5. An episode absent from the table is skipped without shifting the later numbers, so
        // with episode 2 missing, index 2 is still episode 3.
        const int32_t episode = static_cast<int32_t>(index) + 1;
        if (!table || !table->IsExistEpisode(episode))
            continue;
        QeArchiveItemInfo row;
        row.episode = episode;
        if (const Varnholt::Model::Product* ticket = ProductDB::GetIlvennePassTicket(episode))
            row.ticket = *ticket;
        row.notice = notices[index];
        // The first record for the episode wins. When none matches, the progress stays empty,
        // which the row's click treats as an episode never opened.
        for (const IlvennePassProgress& record : progress)
            if (record.episode == episode)
            {
                row.progress = record;
                break;
            }
        // The test for a progress comes first because the points are read from it; an unopened
        // episode is therefore never clear.
        row.isClear = row.progress && table->IsClearEpisode(row.progress->episode, row.progress->point);
        rows.push_back(std::move(row));
    }
    // The closing entry, with episode 0 and no notice, ticket or progress. It is added even when
    // there are no notices, so the list is never empty.
    rows.push_back(QeArchiveItemInfo{});
    return rows;
}

void QeUIL_IlvennePassArchive::_Awake()
{
    engine::SceneObject* root = Owner();
    if (engine::ui::UITexture* background =
            pass_ui::ComponentUnder<engine::ui::UITexture>(root, "Texture_Bg").Get())
        background->SetMainTexture(QeResourceManager::Instance().LoadTexture2D("Background_Page", true));
    _scrollView = pass_ui::ComponentUnder<QeUIScrollView>(root, "ScrollView");
    if (engine::ui::UILabel* title = pass_ui::ComponentUnder<engine::ui::UILabel>(root, "Label_Title").Get())
        title->SetText(LocalizationDB::Dynamic("HV_AP_33"));
}

void QeUIL_IlvennePassArchive::_ChangeScene(QeE_UI_PART)
{
    // Numbers this entry to the screen. If the screen is entered twice before an answer, the first
    // callback holds 1 while _request is 2, and its late answer is dropped instead of overwriting
    // the newer list.
    const uint32_t request = ++_request;
    const engine::Ref<QeUIL_IlvennePassArchive> self(this);
    // Not forced, so with both caches filled the callback runs inside this call, before
    // _ChangeScene returns. The counter must therefore be raised beforehand.
    QeIlvennePassManager::Instance().RequestIlvennePassEpisodeList(
        [self, request](std::optional<std::vector<Varnholt::Model::Notice>> notices,
                        std::optional<std::vector<IlvennePassProgress>> progress,
                        std::optional<RequestDelegateError> error)
        {
            QeUIL_IlvennePassArchive* screen = self.Get();
            if (screen == nullptr || request != screen->_request || error)
                return;
            *screen->_itemInfoList = BuildRows(notices.value_or(std::vector<Varnholt::Model::Notice>{}),
                                               progress.value_or(std::vector<IlvennePassProgress>{}));
            if (QeUIScrollView* view = screen->_scrollView.Get())
                view->SetData(screen->_itemInfoList, false);
            QeUIManager::Instance().ResetPrevScene();
        },
        false);
}

// ---- A row ----

void QeUIL_IlvennePassArchiveItem::_Init()
{
    // SetData calls this on every bind; the guard keeps the lookups and the click registration to
    // a single run.
    if (_isInit)
        return;
    _isInit = true;
    engine::SceneObject* root = Owner();
    _itemTexture = engine::Ref<engine::ui::UITexture>(root->GetComponent<engine::ui::UITexture>());
    _selectedSprite = pass_ui::ObjectUnder(root, "Sprite_Selected");
    _titleLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(root, "Label_Title");
    _conditionObject = pass_ui::ObjectUnder(root, "Condition");
    // The marks and the timer label are searched below the condition object, so without it they
    // stay empty and the code that uses them skips them.
    if (engine::SceneObject* condition = _conditionObject.Get())
    {
        _clearBackgroundSprite = pass_ui::ObjectUnder(condition, "Sprite_Bg_Clear");
        _clearMarkSprite = pass_ui::ObjectUnder(condition, "Sprite_Clear");
        _expirationBackgroundSprite = pass_ui::ObjectUnder(condition, "Sprite_Bg_Expiration");
        _expirationMarkSprite = pass_ui::ObjectUnder(condition, "Sprite_Expiration");
        _expiredTimeLabel = pass_ui::ComponentUnder<QeUIL_ExpiredTimeLabel>(condition, "Label_Time");
    }
    const engine::Ref<QeUIL_IlvennePassArchiveItem> self(this);
    (void)QeUIButton::EventClick(root,
                                 [self]
                                 {
                                     if (QeUIL_IlvennePassArchiveItem* row = self.Get())
                                         row->OnClickItem();
                                 });
}

// Data of another type is ignored and the row keeps what it showed before.
void QeUIL_IlvennePassArchiveItem::SetData(const std::any& data)
{
    if (const QeArchiveItemInfo* info = DataAs<QeArchiveItemInfo>(data))
        SetData(*info);
}

void QeUIL_IlvennePassArchiveItem::SetData(const QeArchiveItemInfo& info)
{
    // Everything from an earlier bind is cleared before the new entry is drawn, since the branches
    // below switch marks on but never off.
    _Init();
    _bindItemInfo.reset();
    if (engine::ui::UILabel* label = _titleLabel.Get())
        label->SetText("");
    for (const auto* object : {&_clearBackgroundSprite, &_clearMarkSprite, &_expirationBackgroundSprite,
                               &_expirationMarkSprite, &_conditionObject, &_selectedSprite})
        pass_ui::SetActive(*object, false);
    if (QeUIL_ExpiredTimeLabel* timer = _expiredTimeLabel.Get())
        timer->Clear(true);

    // The number is padded to two digits: episode 3 loads "IlvennePass_03" and the closing entry
    // "IlvennePass_00". The longest int32_t text needs 24 bytes with its terminator, so 32 are
    // enough.
    char picture[32];
    std::snprintf(picture, sizeof(picture), "IlvennePass_%02d", info.episode);
    if (engine::ui::UITexture* texture = _itemTexture.Get())
        texture->SetMainTexture(QeResourceManager::Instance().LoadTexture2D(picture, true));
    // The closing entry stops here with its picture alone. _bindItemInfo stays empty, which makes
    // a click on it show the message instead of opening anything.
    if (!info.notice && !info.ticket)
        return;

    pass_ui::SetActive(_conditionObject, true);
    if (engine::ui::UILabel* label = _titleLabel.Get())
        label->SetText(info.ticket ? Varnholt::Model::GoodsLookups::GetName(info.ticket->goods)
                                   : std::string());
    pass_ui::SetActive(_selectedSprite, QeIlvennePassManager::Instance().IsActiveIlvennePass(info.episode));
    if (info.progress)
    {
        const IlvennePassProgress& progress = *info.progress;
        QeUIL_ExpiredTimeLabel* timer = _expiredTimeLabel.Get();
        // Clear is tested before the status, so a finished episode gets the clear marks whether it
        // is stopped or running, and its timer stays cleared.
        if (info.isClear)
        {
            pass_ui::SetActive(_clearBackgroundSprite, true);
            pass_ui::SetActive(_clearMarkSprite, true);
        }
        else if (progress.status == static_cast<int32_t>(Status::DISABLE))
        {
            if (timer != nullptr && progress.expireDtm)
                timer->SetTimer(*progress.expireDtm, true, false);
            pass_ui::SetActive(_expirationBackgroundSprite, true);
        }
        else if (progress.status == static_cast<int32_t>(Status::ACTIVE))
        {
            pass_ui::SetActive(_clearBackgroundSprite, true);
            if (timer != nullptr && progress.expireDtm)
                timer->SetTimer(*progress.expireDtm, false, true);
        }
        // Runs after the status branches because its timer setting must replace theirs. A stopped
        // episode whose end has passed already has the expiration background and gains the mark
        // here; a clear one is left out through its clear mark. IsPast is true only with an end
        // time, so the dereference below is valid.
        if (IsPast(progress.expireDtm) && !IsShown(_clearMarkSprite))
        {
            if (timer != nullptr)
                timer->SetTimer(*progress.expireDtm, false, false);
            pass_ui::SetActive(_expirationBackgroundSprite, true);
            pass_ui::SetActive(_expirationMarkSprite, true);
        }
    }
    // Bound last, once the row is fully drawn; from here on a click acts on this entry.
    _bindItemInfo = info;
}

void QeUIL_IlvennePassArchiveItem::OnClickItem()
{
    // Covers the closing entry, whose bind left no info, and any entry without a positive episode
    // number.
    if (!_bindItemInfo || _bindItemInfo->episode <= 0)
    {
        if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
            box->ShowMessage(LocalizationDB::Dynamic("HV_AP_56"), QeE_MESSAGE_BOX_TYPE::OK);
        return;
    }
    // Works on a copy because SetData resets _bindItemInfo; references into it would dangle if the
    // row were bound again while the screens change.
    const QeArchiveItemInfo info = *_bindItemInfo;
    // The detail screen and the popup's way on both come back here.
    QeUIManager::Instance().SetReservationScene(QeE_UI_SCENE::L_IlvennePass_Archive, QeE_UI_PART::None);
    // Captures info by reference, which holds because it is called only within this click. isFirst
    // tells the popup whether to open the episode or resume it.
    const auto openPopup = [&info](bool isFirst)
    {
        if (QeUIL_IlvennePassArchivePopup* popup = QeUIPopupManager::Instance().p_ilvennePassArchive())
            popup->SetData(QeUIL_IlvennePassArchivePopup::Data{info, isFirst});
        else
            QeLogger::LogError("[QeUIL_IlvennePassArchiveItem] no archive popup");
    };
    // Tested first, so a finished episode opens as CLEAR even when it is stopped or its time has
    // run out.
    if (info.isClear && info.progress)
    {
        OpenDetail(info.progress->episode, Status::CLEAR);
        return;
    }
    if (!info.progress)
    {
        openPopup(true);
        return;
    }
    const IlvennePassProgress& progress = *info.progress;
    if (progress.status == static_cast<int32_t>(Status::ACTIVE))
        OpenDetail(progress.episode, Status::ACTIVE);
    else if (progress.status == static_cast<int32_t>(Status::DISABLE))
    {
        // A stopped episode can be resumed only while time is left. With an end of 12:00, a click
        // at 11:59 offers the popup and one at 12:00 opens the detail screen as EXPIRED, as does a
        // record without an end time.
        if (progress.expireDtm && *progress.expireDtm > engine::Services::WallClock()->UtcNow())
            openPopup(false);
        else
            OpenDetail(progress.episode, Status::EXPIRED);
    }
}

bool QeUIL_IlvennePassArchiveItem::IsClearMarkShown() const
{
    return IsShown(_clearMarkSprite);
}
bool QeUIL_IlvennePassArchiveItem::IsClearBackgroundShown() const
{
    return IsShown(_clearBackgroundSprite);
}
bool QeUIL_IlvennePassArchiveItem::IsExpirationMarkShown() const
{
    return IsShown(_expirationMarkSprite);
}
bool QeUIL_IlvennePassArchiveItem::IsExpirationBackgroundShown() const
{
    return IsShown(_expirationBackgroundSprite);
}
bool QeUIL_IlvennePassArchiveItem::IsSelectedShown() const
{
    return IsShown(_selectedSprite);
}
// False as well when the row has no timer label.
bool QeUIL_IlvennePassArchiveItem::IsCounting() const
{
    const QeUIL_ExpiredTimeLabel* timer = _expiredTimeLabel.Get();
    return timer != nullptr && timer->IsCounting();
}

// ---- The popup ----

void QeUIL_IlvennePassArchivePopup::_Awake()
{
    // Looks up the widgets and sets the texts that are the same for all episodes; _SetData fills
    // in the rest.
    engine::SceneObject* root = Owner();
    _texture = pass_ui::ComponentUnder<engine::ui::UITexture>(root, "Texture_Skin");
    _titleLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(root, "Label_Title");
    _descLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(root, "Label_Desc");
    _infoLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(root, "Label_Info");
    if (engine::SceneObject* button = pass_ui::Find(root, "Button_Action"))
        _buttonLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(button, "Label");
    if (engine::ui::UILabel* label = _buttonLabel.Get())
        label->SetText(LocalizationDB::Dynamic("HV_AP_09"));
    if (engine::ui::UILabel* label = pass_ui::ComponentUnder<engine::ui::UILabel>(root, "Label_Name").Get())
        label->SetText(LocalizationDB::Dynamic("HV_AP_01"));
    const engine::Ref<QeUIL_IlvennePassArchivePopup> self(this);
    (void)QeUIButton::EventClick(root, "Button_Action",
                                 [self]
                                 {
                                     if (QeUIL_IlvennePassArchivePopup* popup = self.Get())
                                         popup->OnClickButton();
                                 });
}

void QeUIL_IlvennePassArchivePopup::_SetData(const std::any& data)
{
    // The pointer form of any_cast gives null for another type instead of throwing, and the popup
    // then stays as it was.
    const Data* pair = std::any_cast<Data>(&data);
    if (pair == nullptr)
        return;
    const QeArchiveItemInfo& info = pair->first;
    // The picture, name and description all come from the ticket, so an entry without one closes
    // the popup rather than showing it half filled.
    if (!info.ticket)
    {
        Close();
        return;
    }
    _bindItemInfo = info;
    // Kept for the button as well as the text: it later decides between the open request and the
    // resume request.
    _isFirst = pair->second;
    if (engine::ui::UITexture* texture = _texture.Get())
        texture->SetMainTexture(TicketPicture(info.episode));
    if (engine::ui::UILabel* label = _titleLabel.Get())
        label->SetText(engine::Format("Ep{0}. {1}", info.episode,
                                      Varnholt::Model::GoodsLookups::GetName(info.ticket->goods)));
    if (engine::ui::UILabel* label = _descLabel.Get())
        label->SetText(Varnholt::Model::GoodsLookups::GetDesc(info.ticket->goods));
    if (engine::ui::UILabel* label = _infoLabel.Get())
        label->SetText(LocalizationDB::Dynamic(_isFirst ? "HV_AP_08" : "HV_AP_26"));
}

void QeUIL_IlvennePassArchivePopup::OnClickButton()
{
    if (!_bindItemInfo)
    {
        QeLogger::LogError("[QeIlvennePassArchivePopup.OnClickButton] _bindItemInfo is Null");
        Close();
        return;
    }
    if (_bindItemInfo->episode <= 0)
    {
        QeLogger::LogError("[QeIlvennePassArchivePopup.OnClickButton] Wrong Episode");
        Close();
        return;
    }
    // An active pass ends the click with a message and leaves the popup open, so nothing is sent
    // to the server.
    QeIlvennePassManager& manager = QeIlvennePassManager::Instance();
    // One episode runs at a time: asked before any request.
    if (manager.p_activeIlvennePass)
    {
        if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
            box->ShowMessageFromGameText("HV_AP_32", QeE_MESSAGE_BOX_TYPE::OK);
        return;
    }
    const engine::Ref<QeUIL_IlvennePassArchivePopup> self(this);
    // Makes the answer callback for a given detail status. The inner lambda holds copies of self
    // and status, so it stays valid after OnClickButton has returned.
    const auto onAnswer = [self](Status status)
    {
        return [self, status](std::optional<IlvennePassProgress> progress,
                              std::optional<RequestDelegateError> error)
        {
            // On an error or an answer without progress the popup stays open, and the button can
            // be pressed again.
            if (error || !progress)
                return;
            // The detail screen opens even if the popup has gone in the meantime; the reference is
            // needed only for closing it.
            OpenDetail(progress->episode, status);
            if (QeUIL_IlvennePassArchivePopup* popup = self.Get())
                popup->Close();
        };
    };
    // A first opening needs just the episode number and leads to the detail screen as FIRST. A
    // resume passes the stored progress and leads there as ACTIVE; without a progress no request
    // is sent.
    if (_isFirst)
        manager.RequestOpenEpisode(_bindItemInfo->episode, onAnswer(Status::FIRST));
    else if (_bindItemInfo->progress)
        manager.RequestUpdateEpisodeStatus(*_bindItemInfo->progress, Status::ACTIVE,
                                           onAnswer(Status::ACTIVE));
}
