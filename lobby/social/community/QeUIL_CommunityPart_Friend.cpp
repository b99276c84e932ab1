/*
 * Runs the friend tab: the scrolling friend list and, beside it, an info box that shows either one
 * friend's details or a list of friends picked for deletion. A click on a row travels from the row
 * to the part, on to the info box and into whichever of its two panels is visible; that panel then
 * marks the row. Both panels delete through the same server call, whose answer replaces the stored
 * friend list, redraws the rows and resets the panel. Picks are kept by user number, because a row
 * can be bound to another friend at any time.
 */
#include "lobby/social/community/QeUIL_CommunityPart_Friend.h"

#include "engine/ui/UITable.h"
#include "lobby/social/community/CommunitySend.h"
#include "lobby/social/community/CommunityWidgets.h"
#include "lobby/social/community/QeUIL_Community.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/CommunityApi.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUITabButton.h"

#include <algorithm>

using namespace community;
using FriendListResult = CommunityApi::FriendListResult;

namespace
{

// Null when there is no community screen or it has no friend part. Clicks are then dropped, and a
// deletion still updates the stored list without a redraw.
QeUIL_CommunityPart_Friend* FriendPart()
{
    QeUIL_Community* screen = QeUIManager::Instance().p_communityUI();
    return screen != nullptr ? screen->p_partFriend() : nullptr;
}

// The friend list after a deletion: the answer's list (none leaves it empty), then the part.
void ApplyDeletion(const std::shared_ptr<FriendListResult>& result)
{
    // SetUI reads the friends back from QePlayerInfo, so the stored list has to be replaced before
    // it runs.
    ReplaceSorted(QePlayerInfo::Instance().p_listFriends,
                  result->userFriendList ? &*result->userFriendList : nullptr);
    if (QeUIL_CommunityPart_Friend* part = FriendPart())
        part->SetUI();
}

// Shared by both panels. It leaves the friend list and the panel's selection untouched, so after a
// refusal the player can press the same button again.
ErrorLog DeletionError(const RequestDelegateError& error)
{
    (void)ShowCodeBox(error.errorType, {10157});
    return ErrorLog::Logged;
}

} // namespace

// ---- One friend ----

void QeUIL_Community_FriendItem::_Init()
{
    // The resolved nickname label doubles as the "already bound" flag, which keeps a reused row
    // from attaching its click handler again.
    if (_nickname.Get() != nullptr)
        return;
    engine::SceneObject* root = Owner();
    _selected = engine::Ref<engine::SceneObject>(Child(root, "Sprite_Selected"));
    _nickname = ComponentAt<engine::ui::UILabel>(root, "Label_NicName");
    _lastLogin = ComponentAt<engine::ui::UILabel>(root, "Label_FinalConnection");
    _title = ComponentAt<engine::ui::UISprite>(root, "Sprite_TournamentTitle");
    _league = ComponentAt<engine::ui::UISprite>(root, "Sprite_Rank");
    SetShown(_selected.Get(), false);
    // No child name is passed, so the click belongs to the row object itself and not to a button
    // inside it.
    const engine::Ref<QeUIL_Community_FriendItem> self(this);
    (void)QeUIButton::EventClick(root,
                                 [self]
                                 {
                                     if (QeUIL_Community_FriendItem* row = self.Get())
                                         row->OnClick_Btn_Touch();
                                 });
}

void QeUIL_Community_FriendItem::SetData(const std::any& data)
{
    _Init();
    // The request data and the marker are cleared before the type test. The marker was set for the
    // friend shown earlier and must not carry over to the next one, and a row left without a
    // friend is ignored by both panels.
    _info.reset();
    SelectUI(false);
    const FriendInformation* info = DataAs<FriendInformation>(data);
    if (info == nullptr)
        return;
    _info = *info;
    ApplyTitle(_title.Get(), info->researcherTitleCode);
    SetText(_nickname, info->nickname);
    SetText(_lastLogin, ElapsedText(info->lastLoginDtm));
    if (engine::ui::UISprite* league = _league.Get())
        league->SetSpriteName(LeagueIconName(info->league, info->isBatch));
}

void QeUIL_Community_FriendItem::SelectUI(bool active)
{
    SetShown(_selected.Get(), active);
}

bool QeUIL_Community_FriendItem::p_selected() const
{
    // The marker object's active state is the only record of the selection in the row; there is no
    // separate flag to keep in step.
    return _selected.Get() != nullptr && _selected.Get()->ActiveSelf();
}

// The row does not mark itself. The visible panel decides, since the delete list may refuse the
// friend or take the click as a removal.
void QeUIL_Community_FriendItem::OnClick_Btn_Touch()
{
    if (QeUIL_CommunityPart_Friend* part = FriendPart())
        part->SelectItem(this);
}

// ---- A fixed row of the delete list ----

void QeUIL_Community_RemoveUserItem::Init()
{
    if (_initialised)
        return;
    _initialised = true;
    _nickname = ComponentAt<engine::ui::UILabel>(Owner(), "Label_NicName");
    const engine::Ref<QeUIL_Community_RemoveUserItem> self(this);
    (void)QeUIButton::EventClick(Owner(), "Btn_Delete",
                                 [self]
                                 {
                                     if (QeUIL_Community_RemoveUserItem* row = self.Get())
                                         row->OnClick_Btn_Delete();
                                 });
}

void QeUIL_Community_RemoveUserItem::SetData(int64_t userNum, const std::string& nickname,
                                             Callbcak_Long callback)
{
    // The button is wired once, and its handler reads `_userNum` and `_callback` at click time.
    // Later calls can therefore give the same row another friend just by replacing these members.
    Init();
    _userNum = userNum;
    _callback = std::move(callback);
    SetText(_nickname, nickname);
}

void QeUIL_Community_RemoveUserItem::OnClick_Btn_Delete()
{
    // The callback may rebuild the rows, this one included.
    const Callbcak_Long callback = _callback;
    if (callback)
        callback(_userNum);
}

// ---- The details box ----

void QeUIL_Community_FriendInfoBox_InfoBox::Init()
{
    if (_initialised)
        return;
    _initialised = true;
    engine::SceneObject* root = Owner();
    _noData = engine::Ref<engine::SceneObject>(Child(root, "Label_InfoNoData"));
    _info = engine::Ref<engine::SceneObject>(Child(root, "Info"));
    SetKeyText(root, "Label_InfoNoData", "HV_CM_050");
    SetKeyText(root, "Label_InfoTitle", "HV_CM_057");
    const engine::Ref<QeUIL_Community_FriendInfoBox_InfoBox> self(this);
    engine::SceneObject* button = QeUIButton::EventClick(root, "Button_Delete",
                                                         [self]
                                                         {
                                                             if (auto* box = self.Get())
                                                                 box->OnClick_Btn_Delete();
                                                         });
    SetKeyText(button, "Label", "HV_CM_024");
}

void QeUIL_Community_FriendInfoBox_InfoBox::InitData()
{
    Init();
    // The marker has to be cleared before `_item` is dropped, as that Ref is the panel's only way
    // back to the row.
    if (QeUIL_Community_FriendItem* row = _item.Get())
        row->SelectUI(false);
    _item = {};
    // Without a number OnClick_Btn_Delete does nothing, so a cleared panel cannot delete the
    // friend it showed before.
    _friendUserNum.reset();
}

void QeUIL_Community_FriendInfoBox_InfoBox::Show()
{
    InitData();
    SetShown(_noData.Get(), true);
    SetShown(_info.Get(), false);
}

void QeUIL_Community_FriendInfoBox_InfoBox::AddFriend(QeUIL_Community_FriendItem* item)
{
    // Clearing first takes the marker off the previous row, so this panel marks one row at a time.
    // Clicking the same row again clears and marks it anew, which leaves it selected.
    InitData();
    if (item == nullptr || !item->p_info())
        return;
    const FriendInformation& info = *item->p_info();
    // The Ref serves the marker and the number serves the deletion. A row may be bound to someone
    // else later, but the number still names the friend whose details are on display.
    _item = engine::Ref<QeUIL_Community_FriendItem>(item);
    _friendUserNum = info.friendUserNum;
    item->SelectUI(true);
    SetShown(_info.Get(), true);
    SetShown(_noData.Get(), false);
    engine::SceneObject* details = _info.Get();
    (void)ApplyLeague(ComponentAt<engine::ui::UISprite>(details, "Sprite_Rank").Get(),
                      ComponentAt<engine::ui::UISprite>(details, "Sprite_Number").Get(), info.league,
                      info.isBatch);
    auto label = [details](std::string_view name, const std::string& text)
    { SetText(ComponentAt<engine::ui::UILabel>(details, name), text); };
    label("Label_RP", "RP");
    label("Label_RPCount", RankPointText(info.league, info.isBatch, info.rankPoint));
    label("Label_Lv", "Lv");
    label("Label_LvCount", std::to_string(info.researcherLv));
    label("Label_NicName", info.nickname);
    label("Label_FinalConnection", LocalizationDB::Dynamic("HV_CM_021"));
    label("Label_Date", LastLoginText(info.lastLoginDtm));
    ApplyTitle(ComponentAt<engine::ui::UISprite>(details, "Sprite_TournamentTitle").Get(),
               info.researcherTitleCode);
    if (engine::ui::UITable* table = ComponentAt<engine::ui::UITable>(details, "Table").Get())
        table->Reposition();
}

void QeUIL_Community_FriendInfoBox_InfoBox::OnClick_Btn_Delete()
{
    // Empty until a friend is picked and again after each reset.
    if (!_friendUserNum)
        return;
    const engine::Ref<QeUIL_Community_FriendInfoBox_InfoBox> self(this);
    Send<FriendListResult>(
        CommunityApi::DeleteFriends(OwnUserNum(), {*_friendUserNum}),
        "QeUIL_Community_FriendInfoBox_InfoBox.OnClick_Btn_Delete",
        [self](std::shared_ptr<FriendListResult> result)
        {
            // Applied before the panel is tested, so the stored list and the rows follow the
            // server even if the panel is gone.
            ApplyDeletion(result);
            if (auto* box = self.Get())
                box->Show();
        },
        DeletionError);
}

// ---- The delete list ----

void QeUIL_Community_FriendInfoBox_DeleteBox::Init()
{
    if (_initialised)
        return;
    _initialised = true;
    engine::SceneObject* root = Owner();
    _title = ComponentAt<engine::ui::UILabel>(root, "Label_DeleteTitle");
    _noData = engine::Ref<engine::SceneObject>(Child(root, "Label_NoData"));
    SetKeyText(root, "Label_NoData", "HV_CM_050");
    _list = engine::Ref<engine::SceneObject>(Child(root, "SelectList"));
    // The rows are fixed objects in the scene. They are collected once here, then filled, shown or
    // hidden by SetRemoveUI; none are created later.
    if (engine::SceneObject* list = _list.Get())
        for (QeUIL_Community_RemoveUserItem* row :
             list->GetComponentsInChildren<QeUIL_Community_RemoveUserItem>(true))
        {
            row->Init();
            _rows.emplace_back(row);
        }
    // The shortage is logged and binding goes on. SetRemoveUI walks the rows that were found,
    // while the limit on picks stays REMOVE_COUNT.
    if (_rows.size() < REMOVE_COUNT)
        QeLogger::LogError("[QeUIL_Community_FriendInfoBox_DeleteBox] SelectList holds fewer than five rows");
    const engine::Ref<QeUIL_Community_FriendInfoBox_DeleteBox> self(this);
    engine::SceneObject* button = QeUIButton::EventClick(root, "Button_DeleteAll",
                                                         [self]
                                                         {
                                                             if (auto* box = self.Get())
                                                                 box->OnClick_Btn_DeleteAll();
                                                         });
    SetKeyText(button, "Label", "HV_CM_030");
}

void QeUIL_Community_FriendInfoBox_DeleteBox::HideMarker(const Selected& selected)
{
    // Only while the row still shows that friend: a rebound row's marker is another friend's.
    QeUIL_Community_FriendItem* row = selected.row.Get();
    if (row != nullptr && row->p_info() && row->p_info()->friendUserNum == selected.userNum)
        row->SelectUI(false);
}

void QeUIL_Community_FriendInfoBox_DeleteBox::InitData()
{
    Init();
    // The markers must go before the selection is cleared, since its entries hold the Refs to the
    // marked rows.
    for (const Selected& selected : _selection)
        HideMarker(selected);
    _selection.clear();
}

void QeUIL_Community_FriendInfoBox_DeleteBox::Show()
{
    InitData();
    SetShown(_noData.Get(), true);
    SetShown(_list.Get(), false);
    SetTitle(0);
}

// Works as a toggle: a first click adds the friend and marks the row, a second takes both back.
void QeUIL_Community_FriendInfoBox_DeleteBox::AddFriend(QeUIL_Community_FriendItem* item)
{
    Init();
    if (item == nullptr || !item->p_info())
        return;
    const int64_t userNum = item->p_info()->friendUserNum;
    // Compared by user number and not by row, because after a rebind the same friend may appear in
    // a different row.
    const bool selected = std::any_of(_selection.begin(), _selection.end(),
                                      [userNum](const Selected& s) { return s.userNum == userNum; });
    // Removal is tested before the size limit, so a full list can still be reduced by clicking a
    // friend who is in it.
    if (selected)
    {
        RemoveItem(userNum);
        return;
    }
    // When the list is full, the click is ignored and the row stays unmarked.
    if (_selection.size() >= REMOVE_COUNT)
        return;
    // The nickname is copied along with the number, so the delete list can still name the friend
    // after the row has been bound to another one.
    _selection.push_back({userNum, item->p_info()->nickname, engine::Ref<QeUIL_Community_FriendItem>(item)});
    item->SelectUI(true);
    SetRemoveUI();
}

void QeUIL_Community_FriendInfoBox_DeleteBox::SetTitle(size_t count)
{
    SetText(_title, LocalizationDB::StringFormat("HV_CM_029", static_cast<int64_t>(count)));
}

void QeUIL_Community_FriendInfoBox_DeleteBox::SetRemoveUI()
{
    Init();
    SetShown(_list.Get(), !_selection.empty());
    SetShown(_noData.Get(), _selection.empty());
    const engine::Ref<QeUIL_Community_FriendInfoBox_DeleteBox> self(this);
    // Rows are filled from the top in the order of picking, and the rest are hidden. With two
    // friends picked and five rows, rows 0 and 1 are filled and rows 2 to 4 are hidden.
    for (size_t i = 0; i < _rows.size(); ++i)
    {
        QeUIL_Community_RemoveUserItem* row = _rows[i].Get();
        if (row == nullptr)
            continue;
        if (i < _selection.size())
        {
            SetShown(row->Owner(), true);
            // The callback carries the user number, not the row index. After the first of three
            // friends is removed, the others move up a row, and each button still removes the
            // friend it names.
            row->SetData(_selection[i].userNum, _selection[i].nickname,
                         [self](int64_t num)
                         {
                             if (auto* box = self.Get())
                                 box->RemoveItem(num);
                         });
        }
        else
            SetShown(row->Owner(), false);
    }
    SetTitle(_selection.size());
}

// Reached from the row's delete button and from a second click in the friend list. An unknown
// number is ignored.
void QeUIL_Community_FriendInfoBox_DeleteBox::RemoveItem(int64_t num)
{
    const auto found = std::find_if(_selection.begin(), _selection.end(),
                                    [num](const Selected& s) { return s.userNum == num; });
    if (found == _selection.end())
        return;
    // Must come before the erase, which destroys the entry that `found` points to.
    HideMarker(*found);
    _selection.erase(found);
    SetRemoveUI();
}

std::vector<int64_t> QeUIL_Community_FriendInfoBox_DeleteBox::p_selection() const
{
    std::vector<int64_t> users;
    for (const Selected& selected : _selection)
        users.push_back(selected.userNum);
    return users;
}

void QeUIL_Community_FriendInfoBox_DeleteBox::OnClick_Btn_DeleteAll()
{
    if (_selection.empty())
        return;
    const engine::Ref<QeUIL_Community_FriendInfoBox_DeleteBox> self(this);
    // One request carries the whole selection. The selection is kept while the answer is pending
    // and is cleared by Show on success; after a failure it stays as it was.
    Send<FriendListResult>(
        CommunityApi::DeleteFriends(OwnUserNum(), p_selection()),
        "QeUIL_Community_FriendInfoBox_DeleteBox.OnClick_Btn_DeleteAll",
        [self](std::shared_ptr<FriendListResult> result)
        {
            ApplyDeletion(result);
            if (auto* box = self.Get())
                box->Show();
        },
        DeletionError);
}

// ---- The info box ----

void QeUIL_Community_FriendInfoBox::Bind()
{
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* root = Owner();
    _infoBox = ComponentAt<QeUIL_Community_FriendInfoBox_InfoBox>(root, "UserInfo");
    _deleteBox = ComponentAt<QeUIL_Community_FriendInfoBox_DeleteBox>(root, "Conservation");
    // Both panels are initialised here, before either tab handler touches them.
    if (auto* box = _infoBox.Get())
        box->Init();
    if (auto* box = _deleteBox.Get())
        box->Init();
    const engine::Ref<QeUIL_Community_FriendInfoBox> self(this);
    const std::pair<const char*, const char*> tabs[] = {{"Btn_Tab01", "HV_CM_017"},
                                                        {"Btn_Tab02", "HV_CM_020"}};
    for (const auto& [name, key] : tabs)
    {
        // Comparing through string_view compares the characters; two `const char*` would be
        // compared by address. Btn_Tab01 opens the delete list and Btn_Tab02 the details.
        const bool deleteTab = std::string_view(name) == "Btn_Tab01";
        engine::SceneObject* tab =
            QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Community_FriendTab, root, name,
                                      [self, deleteTab]
                                      {
                                          QeUIL_Community_FriendInfoBox* box = self.Get();
                                          if (box == nullptr)
                                              return;
                                          if (deleteTab)
                                              box->OnClick_Btn_Tab_1();
                                          else
                                              box->OnClick_Btn_Tab_2();
                                      });
        // Both states of the tab button carry the same text, so the caption does not change when
        // the tab is switched.
        SetKeyText(tab, "Label_Selected", key);
        SetKeyText(tab, "Label_UnSelected", key);
    }
}

void QeUIL_Community_FriendInfoBox::Init()
{
    Bind();
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Community_FriendTab, "Btn_Tab02");
    // The tab handler is called directly so the visible panel agrees with the highlighted button.
    // Each showing of the part therefore starts on the details with nothing selected.
    OnClick_Btn_Tab_2();
}

bool QeUIL_Community_FriendInfoBox::p_deleteShown() const
{
    const auto* box = _deleteBox.Get();
    // The delete panel's visibility is the mode switch for the whole box: SetFriendItem uses it to
    // choose where a click goes, so the tab handlers must keep exactly one panel shown.
    return box != nullptr && box->Owner() != nullptr && box->Owner()->ActiveSelf();
}

void QeUIL_Community_FriendInfoBox::SetFriendItem(QeUIL_Community_FriendItem* item)
{
    Bind();
    if (p_deleteShown())
    {
        if (auto* box = _deleteBox.Get())
            box->AddFriend(item);
    }
    else if (auto* box = _infoBox.Get())
        box->AddFriend(item);
}

void QeUIL_Community_FriendInfoBox::OnClick_Btn_Tab_1()
{
    Bind();
    if (auto* box = _infoBox.Get())
    {
        // The panel being left drops its selection before it is hidden. Both panels use the same
        // markers on the friend rows, so a marker left behind would look like a pick of the other
        // panel.
        box->InitData();
        SetShown(box->Owner(), false);
    }
    if (auto* box = _deleteBox.Get())
    {
        SetShown(box->Owner(), true);
        box->Show();
    }
}

void QeUIL_Community_FriendInfoBox::OnClick_Btn_Tab_2()
{
    Bind();
    if (auto* box = _deleteBox.Get())
    {
        // Clears the picks and their markers for the same reason, so returning to the delete list
        // starts it empty.
        box->InitData();
        SetShown(box->Owner(), false);
    }
    if (auto* box = _infoBox.Get())
    {
        SetShown(box->Owner(), true);
        box->Show();
    }
}

// ---- The part ----

void QeUIL_CommunityPart_Friend::Bind()
{
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* root = Owner();
    _title = ComponentAt<engine::ui::UILabel>(root, "Label_ListTitle");
    _noData = ComponentAt<engine::ui::UILabel>(root, "Label_ListNoData");
    _scrollView = ComponentAt<QeUIScrollView>(root, "ScrollView");
    _infoBox = ComponentAt<QeUIL_Community_FriendInfoBox>(root, "InfoBox");
}

void QeUIL_CommunityPart_Friend::_ChangePart()
{
    Bind();
    // These texts are set on the first showing only. Afterwards SetUI maintains the title, which
    // keeps its last count on a later showing until new data arrives.
    if (!_shownOnce)
    {
        _shownOnce = true;
        SetText(_noData, LocalizationDB::Dynamic("HV_CM_049"));
        SetText(_title, LocalizationDB::StringFormat("HV_CM_016", "0"));
    }
    // Resetting the box before the load drops any selection from the previous showing, and with it
    // the markers on the old rows.
    if (auto* box = _infoBox.Get())
        box->Init();
    SetShown(_noData, true);
    SetShown(_scrollView, false);
    const engine::Ref<QeUIL_CommunityPart_Friend> self(this);
    // Shows the overlay, replaces the stored list and calls back on success only; a failure shows
    // the failure box itself and the part stays empty.
    CommunityApi::RequestAllFriends(
        [self](std::shared_ptr<FriendListResult>)
        {
            // The result argument is unused because the stored list is already up to date; SetUI
            // reads that list.
            if (QeUIL_CommunityPart_Friend* part = self.Get())
                part->SetUI();
        });
}

void QeUIL_CommunityPart_Friend::SetUI()
{
    Bind();
    const std::vector<FriendInformation>& friends = QePlayerInfo::Instance().p_listFriends;
    SetShown(_noData, friends.empty());
    SetShown(_scrollView, !friends.empty());
    // A list object of its own: binding it again re-binds every row, which hides their markers.
    _shown = std::make_shared<std::vector<FriendInformation>>(friends);
    if (QeUIScrollView* view = _scrollView.Get())
    {
        // The list is bound even when it is empty, so no row keeps a friend who has just been
        // deleted.
        view->SetData(_shown, false);
        view->RePosition();
    }
    SetText(_title, LocalizationDB::StringFormat("HV_CM_016", static_cast<int64_t>(friends.size())));
}

// Passes the row on unchecked; the panels themselves turn away a null row or one without a friend.
void QeUIL_CommunityPart_Friend::SelectItem(QeUIL_Community_FriendItem* item)
{
    if (auto* box = _infoBox.Get())
        box->SetFriendItem(item);
}

std::vector<QeUIL_Community_FriendItem*> QeUIL_CommunityPart_Friend::p_rows() const
{
    std::vector<QeUIL_Community_FriendItem*> rows;
    // Inactive rows and rows without a friend are left out, and a missing view or item list gives
    // an empty result.
    if (const QeUIScrollView* view = _scrollView.Get())
        for (QeUIL_Community_FriendItem* row : view->GetItemList<QeUIL_Community_FriendItem>().value_or(
                 std::vector<QeUIL_Community_FriendItem*>{}))
            if (row->Owner()->ActiveSelf() && row->p_info())
                rows.push_back(row);
    return rows;
}
