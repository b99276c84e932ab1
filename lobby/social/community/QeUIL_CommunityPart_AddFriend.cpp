/*
 * Runs the add-friend tab: a nickname search with a result card, one recommended player, and the
 * list of requests the player has sent. Answers that change the sent requests are written to the
 * shared lists in QePlayerInfo first, and the list is then redrawn from there. The card and the
 * rows hold no pointer to the part; they look it up through the screen manager when an answer
 * arrives. Showing the tab binds the widgets, resets them, loads both lists, filters the
 * recommendations and draws one of them. Handlers hold a Ref and test it when they run, since the
 * widget may be gone by then.
 */
#include "lobby/social/community/QeUIL_CommunityPart_AddFriend.h"

#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UITable.h"
#include "lobby/social/community/CommunitySend.h"
#include "lobby/social/community/CommunityWidgets.h"
#include "lobby/social/community/QeUIL_Community.h"
#include "lobby/social/filter/QeNickCheckManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/CommunityApi.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>

using namespace community;
using RequestListResult = CommunityApi::RequestListResult;
using RequestsAndRecommendsResult = CommunityApi::RequestsAndRecommendsResult;
using FindUserResult = CommunityApi::FindUserResult;

namespace
{

// Looked up on each call instead of being kept. The result is null when the manager has no
// community screen or the screen holds no such part; callers then skip the redraw, while their
// changes to the stored lists stand.
QeUIL_CommunityPart_AddFriend* AddFriendPart()
{
    QeUIL_Community* screen = QeUIManager::Instance().p_communityUI();
    return screen != nullptr ? screen->p_partAddFriend() : nullptr;
}

// The callback ignores which confirm type it receives, so `onClosed` runs for each of them. If the
// manager has no message box, the function returns early and `onClosed` does not run, so nothing
// essential should depend on it.
void ShowBox(const std::string& text, QeE_MESSAGE_BOX_TYPE type = QeE_MESSAGE_BOX_TYPE::OK,
             std::function<void()> onClosed = {}, const std::string& title = {})
{
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
        return;
    box->ShowMessage(text, title, type,
                     [onClosed = std::move(onClosed)](QeE_MESSAGE_BOX_CONFIRM_TYPE)
                     {
                         if (onClosed)
                             onClosed();
                     });
}

// The boxes of a refused friend request, from either button; `nickname` is the other player's.
ErrorLog SendRequestError(const RequestDelegateError& error, const std::string& nickname)
{
    const int32_t code = error.errorType;
    // Code 10158 is split off because its box has a title and the error style. The listed codes go
    // through ShowCodeBox instead, together with the nickname.
    if (code == 10158)
        ShowBox(CodeText(code), QeE_MESSAGE_BOX_TYPE::ERROR_OK, {}, LocalizationDB::Dynamic("HV_CM_048"));
    else
        (void)ShowCodeBox(code, {10152, 10155, 10156, 10159, 10162}, nickname);
    // The result of ShowCodeBox is dropped, so the caller gets Logged whether or not a box
    // appeared.
    return ErrorLog::Logged;
}

// The sent list after a request: the answer's, and nobody with an open request stays recommended.
void ApplySent(const std::shared_ptr<RequestListResult>& result)
{
    QePlayerInfo& player = QePlayerInfo::Instance();
    // The sent list has to be replaced before the filter below, which compares against its new
    // content. If the answer holds a request to player 42, a recommendation with friendUserNum 42
    // is erased and one with 43 stays.
    ReplaceSorted(player.p_listSendRequests, &result->userRequestList);
    std::erase_if(player.p_listRecommends,
                  [&player](const FriendInformation& f)
                  {
                      return std::any_of(player.p_listSendRequests.begin(), player.p_listSendRequests.end(),
                                         [&f](const RequestInformation& r)
                                         { return r.recieveUserNum == f.friendUserNum; });
                  });
}

// Does nothing when no request goes to `receiver`, so it can follow a list replacement that has
// already dropped the entry.
void RemoveSentTo(int64_t receiver)
{
    std::erase_if(QePlayerInfo::Instance().p_listSendRequests,
                  [receiver](const RequestInformation& r) { return r.recieveUserNum == receiver; });
}

} // namespace

// ---- The search card ----

void QeUIL_Community_SearchInfo::Bind()
{
    // Binding happens once, so the click handler is not attached again each time the card is
    // updated.
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* root = Owner();
    SetKeyText(root, "Label_FinalConnection", "HV_CM_021");
    const engine::Ref<QeUIL_Community_SearchInfo> self(this);
    engine::SceneObject* apply = QeUIButton::EventClick(root, "Button_Apply",
                                                        [self]
                                                        {
                                                            if (auto* card = self.Get())
                                                                card->OnClick_Btn_Request();
                                                        });
    SetKeyText(apply, "Label", "HV_CM_009");
}

void QeUIL_Community_SearchInfo::UpdateUI(const std::optional<FriendInformation>& info,
                                          std::function<void()> call)
{
    // Binding on first use means the card needs no separate set-up call before it is given a
    // player.
    Bind();
    // Both members are stored before the early return, so hiding the card also forgets the player
    // and the callback. A click that still reaches OnClick_Btn_Request then stops at its `_info`
    // check.
    _info = info;
    _call = std::move(call);
    engine::SceneObject* root = Owner();
    if (!info)
    {
        SetShown(root, false);
        return;
    }
    SetShown(root, true);
    auto label = [root](std::string_view name, const std::string& text)
    { SetText(ComponentAt<engine::ui::UILabel>(root, name), text); };
    label("Label_NicName", info->nickname);
    ApplyTitle(ComponentAt<engine::ui::UISprite>(root, "Sprite_TournamentTitle").Get(),
               info->researcherTitleCode);
    // Runs once the nickname and the title are set, so the layout takes in any change they made.
    if (engine::ui::UITable* table = ComponentAt<engine::ui::UITable>(root, "Table").Get())
        table->Reposition();
    // Without a league-table row only the icon goes; the card keeps its level mark as it was.
    (void)ApplyLeague(ComponentAt<engine::ui::UISprite>(root, "Sprite_Rank").Get(),
                      ComponentAt<engine::ui::UISprite>(root, "Sprite_Number").Get(), info->league,
                      info->isBatch, false);
    label("Label_Lv", "Lv");
    label("Label_LevelCount", std::to_string(info->researcherLv));
    label("Label_RP", "RP");
    label("Label_RPCount", RankPointText(info->league, info->isBatch, info->rankPoint));
    label("Label_Date", LastLoginText(info->lastLoginDtm));
    SetShown(Child(root, "Button_Apply"), true);
}

void QeUIL_Community_SearchInfo::OnClick_Btn_Request()
{
    if (!_info)
        return;
    const engine::Ref<QeUIL_Community_SearchInfo> self(this);
    // Finding oneself is caught by user number before anything is sent. The card stays up behind
    // the box and is cleared when the box closes, through a Ref because the card may be gone by
    // then.
    if (_info->friendUserNum == OwnUserNum())
    {
        ShowBox(LocalizationDB::Dynamic("HV_CM_058"), QeE_MESSAGE_BOX_TYPE::OK,
                [self]
                {
                    if (auto* card = self.Get())
                        card->UpdateUI(std::nullopt, {});
                });
        return;
    }
    // Copied now because the card may show another player, or none, by the time a refusal arrives,
    // and the box has to name the player this request was for.
    const std::string nickname = _info->nickname;
    Send<RequestListResult>(
        CommunityApi::RequestAddFriend(OwnUserNum(), _info->friendUserNum),
        "QeUIL_Community_SearchInfo.OnClick_Btn_Request",
        [self](std::shared_ptr<RequestListResult> result)
        {
            // The stored lists and the part's list are updated before the card is tested, so a
            // request that went through is recorded even if the card no longer exists.
            ApplySent(result);
            if (QeUIL_CommunityPart_AddFriend* part = AddFriendPart())
                part->SendListUI();
            QeUIL_Community_SearchInfo* card = self.Get();
            if (card == nullptr)
                return;
            // The callback is copied out first because UpdateUI replaces `_call` with an empty
            // function. Reading `_call` after that line would find nothing to run.
            const std::function<void()> call = card->_call;
            card->UpdateUI(std::nullopt, {});
            if (call)
                call();
        },
        [nickname](const RequestDelegateError& error) { return SendRequestError(error, nickname); });
}

// ---- One sent request ----

void QeUIL_Community_AddFriendItem::_Init()
{
    // The resolved nickname label doubles as the "already bound" flag, so a row that is reused for
    // other requests keeps its single click handler.
    if (_nickname.Get() != nullptr)
        return;
    engine::SceneObject* root = Owner();
    _nickname = ComponentAt<engine::ui::UILabel>(root, "Label_NicName");
    _elapsed = ComponentAt<engine::ui::UILabel>(root, "Label_FinalConnection");
    _title = ComponentAt<engine::ui::UISprite>(root, "Sprite_TournamentTitle");
    _league = ComponentAt<engine::ui::UISprite>(root, "Sprite_Rank");
    const engine::Ref<QeUIL_Community_AddFriendItem> self(this);
    (void)QeUIButton::EventClick(root, "Btn_Cancel",
                                 [self]
                                 {
                                     if (auto* row = self.Get())
                                         row->OnClick_Btn_Cancel();
                                 });
}

void QeUIL_Community_AddFriendItem::SetData(const std::any& data)
{
    // Calling _Init here makes the order of _Init and SetData irrelevant to the caller.
    _Init();
    // Cleared before the type test, so a row given other data holds no request: its cancel button
    // does nothing and p_rows leaves it out.
    _info.reset();
    const RequestInformation* info = DataAs<RequestInformation>(data);
    if (info == nullptr)
        return;
    // The row keeps a copy, so a later change to the list it was bound from does not reach it.
    _info = *info;
    ApplyTitle(_title.Get(), info->researcherTitleCode);
    SetText(_nickname, info->nickname);
    SetText(_elapsed, ElapsedText(info->addDtm));
    if (engine::ui::UISprite* league = _league.Get())
        league->SetSpriteName(LeagueIconName(info->league, info->isBatch));
}

void QeUIL_Community_AddFriendItem::OnClick_Btn_Cancel()
{
    if (!_info)
        return;
    // Taken by value because the row may be bound to a different request before the answer
    // arrives; both handlers must act on the player whose request was cancelled.
    const int64_t receiver = _info->recieveUserNum;
    Send<RequestListResult>(
        CommunityApi::CancelAddFriend(OwnUserNum(), receiver),
        "QeUIL_Community_AddFriendItem.OnClick_Btn_Cancel",
        [receiver](std::shared_ptr<RequestListResult> result)
        {
            ReplaceSorted(QePlayerInfo::Instance().p_listSendRequests, &result->userRequestList);
            // Removes the receiver even if the answer's list still contains the request, so the
            // redraw below cannot bring the cancelled row back.
            RemoveSentTo(receiver);
            if (QeUIL_CommunityPart_AddFriend* part = AddFriendPart())
                part->SendListUI();
        },
        // The request is gone on the server either way; it leaves the stored list, and the row
        // stays until the list is next bound.
        [receiver](const RequestDelegateError& error)
        {
            // Only these two codes change the stored list. For another code this handler shows no
            // box and leaves the request where it is.
            if (error.errorType == 10154 || error.errorType == 10153)
            {
                (void)ShowCodeBox(error.errorType, {10153, 10154});
                RemoveSentTo(receiver);
            }
            return ErrorLog::Logged;
        });
}

// ---- The part ----

void QeUIL_CommunityPart_AddFriend::Bind()
{
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* root = Owner();
    // Read once and kept, because the input gets this placeholder again on each showing of the tab
    // and after each successful search.
    _emptyNickName = LocalizationDB::Dynamic("HV_CM_039");
    _input = ComponentAt<engine::ui::UIInput>(root, "Input");
    _searchInfo = ComponentAt<QeUIL_Community_SearchInfo>(root, "UserInfo");
    _scrollView = ComponentAt<QeUIScrollView>(root, "ScrollView");
    _labelEmpty = engine::Ref<engine::SceneObject>(Child(root, "Label_Empty"));
    _labelNoData = engine::Ref<engine::SceneObject>(Child(root, "Label_NoData"));
    _labelRecommendEmpty = engine::Ref<engine::SceneObject>(Child(root, "Label_RecommendEmpty"));
    _recommendItem = engine::Ref<engine::SceneObject>(Child(root, "Recommend_Item"));
    const std::pair<const char*, const char*> fixed[] = {
        {"Label_Empty", "HV_CM_040"},          {"Label_NoData", "HV_CM_038"},
        {"Label_RecommendEmpty", "HV_CM_037"}, {"Label_RecommendTitle", "HV_CM_033"},
        {"Label_ListTitle", "HV_CM_035"},      {"Label_Search", "HV_CM_056"},
        {"Label_Result", "HV_CM_036"},
    };
    for (const auto& [name, key] : fixed)
        SetKeyText(root, name, key);
    const engine::Ref<QeUIL_CommunityPart_AddFriend> self(this);
    (void)QeUIButton::EventClick(root, "Btn_Search",
                                 [self]
                                 {
                                     if (auto* part = self.Get())
                                         part->OnClick_Btn_Search();
                                 });
    engine::SceneObject* request = QeUIButton::EventClick(root, "Btn_Request",
                                                          [self]
                                                          {
                                                              if (auto* part = self.Get())
                                                                  part->OnClick_Btn_Apply();
                                                          });
    SetKeyText(request, "Label", "HV_CM_034");
}

// Resets the tab and starts the load. The card and the recommendation stay hidden until the answer
// arrives, and a failed load leaves them hidden.
void QeUIL_CommunityPart_AddFriend::_ChangePart()
{
    Bind();
    if (engine::ui::UIInput* input = _input.Get())
    {
        input->SetDefaultText(_emptyNickName);
        input->SetValue(std::string());
    }
    SetShown(_labelNoData.Get(), true);
    if (QeUIL_Community_SearchInfo* card = _searchInfo.Get())
        SetShown(card->Owner(), false);
    SetShown(_recommendItem.Get(), false);
    SetShown(_labelEmpty.Get(), true);
    const engine::Ref<QeUIL_CommunityPart_AddFriend> self(this);
    Send<RequestsAndRecommendsResult>(
        CommunityApi::AllSendRequests(OwnUserNum()), "QeUIL_CommunityPart_AddFriend._ChangePart",
        [self](std::shared_ptr<RequestsAndRecommendsResult> result)
        {
            QePlayerInfo& player = QePlayerInfo::Instance();
            // The steps from here depend on their order: both lists are replaced, then the
            // recommendations are filtered against the sent list, then one is drawn from what is
            // left. Drawing earlier could offer a player who already has an open request. The
            // stored lists are complete before the part is tested, so they stay correct if the
            // part is gone.
            ReplaceSorted(player.p_listSendRequests, &result->userRequestList);
            // An answer without recommendations leaves none.
            ReplaceSorted(player.p_listRecommends, &result->userFriendList);
            ExcludeRecommends();
            QeUIL_CommunityPart_AddFriend* part = self.Get();
            if (part == nullptr)
                return;
            part->_recommend = DrawRecommend();
            part->SetRecommendInfo();
            part->SendListUI();
        },
        [](const RequestDelegateError&)
        {
            ShowListFailure();
            return ErrorLog::Logged;
        });
}

void QeUIL_CommunityPart_AddFriend::_ClosePart()
{
    // Blanks the icon and name of the recommended item. `_recommend` itself is kept, and
    // SetRecommendInfo fills both again when a later load yields a player.
    if (engine::SceneObject* item = _recommendItem.Get())
    {
        if (auto* league = ComponentAt<engine::ui::UISprite>(item, "Sprite_Rank").Get())
            league->SetSpriteName(std::string());
        SetText(ComponentAt<engine::ui::UILabel>(item, "Label_NicName"), std::string());
    }
}

void QeUIL_CommunityPart_AddFriend::ExcludeRecommends()
{
    QePlayerInfo& player = QePlayerInfo::Instance();
    std::erase_if(
        player.p_listRecommends,
        [&player](const FriendInformation& f)
        {
            // The other player sits in a different field of each list: the receiver of a sent
            // request, the sender of a received one. With a request sent to 7, a friend 8 and a
            // request received from 9, the recommendations 7, 8, 9 and 10 shrink to 10. This tab
            // loads just the sent list; friends and received requests are used as they were last
            // stored.
            const int64_t num = f.friendUserNum;
            const auto& sent = player.p_listSendRequests;
            const auto& friends = player.p_listFriends;
            const auto& received = player.p_listReceiveRequests;
            return std::any_of(sent.begin(), sent.end(),
                               [num](const RequestInformation& r) { return r.recieveUserNum == num; }) ||
                   std::any_of(friends.begin(), friends.end(),
                               [num](const FriendInformation& o) { return o.friendUserNum == num; }) ||
                   std::any_of(received.begin(), received.end(),
                               [num](const RequestInformation& r) { return r.sendUserNum == num; });
        });
}

std::optional<FriendInformation> QeUIL_CommunityPart_AddFriend::DrawRecommend()
{
    const std::vector<FriendInformation>& recommends = QePlayerInfo::Instance().p_listRecommends;
    // The empty case must leave here, because the clamp below would otherwise get an upper limit
    // of -1, below its lower limit of 0, which std::clamp does not allow.
    if (recommends.empty())
        return std::nullopt;
    const int index = engine::Services::Random()->Range(0, static_cast<int>(recommends.size()));
    // The clamp keeps the index valid even if Range returns its upper bound: with three players, 3
    // becomes 2. The player is returned as a copy, so it outlives later changes to
    // p_listRecommends.
    return recommends[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(recommends.size()) - 1))];
}

void QeUIL_CommunityPart_AddFriend::SetRecommendInfo()
{
    Bind();
    // The empty label and the item are opposites, both driven by whether `_recommend` holds a
    // player, so callers set `_recommend` first and then call this method.
    SetShown(_labelRecommendEmpty.Get(), !_recommend);
    SetShown(_recommendItem.Get(), _recommend.has_value());
    if (!_recommend)
        return;
    engine::SceneObject* item = _recommendItem.Get();
    SetText(ComponentAt<engine::ui::UILabel>(item, "Label_NicName"), _recommend->nickname);
    if (auto* league = ComponentAt<engine::ui::UISprite>(item, "Sprite_Rank").Get())
        league->SetSpriteName(LeagueIconName(_recommend->league, _recommend->isBatch));
    ApplyTitle(ComponentAt<engine::ui::UISprite>(item, "Sprite_TournamentTitle").Get(),
               _recommend->researcherTitleCode);
}

void QeUIL_CommunityPart_AddFriend::SendListUI()
{
    Bind();
    const std::vector<RequestInformation>& sent = QePlayerInfo::Instance().p_listSendRequests;
    SetShown(_labelNoData.Get(), sent.empty());
    SetShown(_scrollView, !sent.empty());
    // An empty list just hides the view; its previous data is not replaced until there is
    // something to show.
    if (sent.empty())
        return;
    // The view gets a snapshot, not the stored list itself. Erasing from p_listSendRequests
    // therefore leaves the visible rows alone until this method runs again.
    _shown = std::make_shared<std::vector<RequestInformation>>(sent);
    if (QeUIScrollView* view = _scrollView.Get())
    {
        view->SetData(_shown, false);
        view->RePosition();
    }
}

// Handed to the card as its callback. A successful search turned this label off, and the card has
// already hidden itself when this turns it back on.
void QeUIL_CommunityPart_AddFriend::ShowEmptyResult()
{
    SetShown(_labelEmpty.Get(), true);
}

void QeUIL_CommunityPart_AddFriend::OnClick_Btn_Search()
{
    Bind();
    // The result area is emptied before the text is checked, so a rejected search does not leave
    // the previous player's card on screen.
    SetShown(_labelEmpty.Get(), true);
    if (QeUIL_Community_SearchInfo* card = _searchInfo.Get())
        SetShown(card->Owner(), false);
    const std::string text = _input.Get() != nullptr ? _input.Get()->Value() : std::string();
    // The third element of the tuple is the kind of problem found. USING_NICK_NAME gets the same
    // text as a request to oneself from the card; any other problem ends the search without a
    // request or a box from this method.
    const QeE_NickCheckType problem = std::get<2>(QeNickCheckManager::Instance().IsException(text));
    if (problem == QeE_NickCheckType::USING_NICK_NAME)
    {
        ShowBox(LocalizationDB::Dynamic("HV_CM_058"));
        return;
    }
    if (problem != QeE_NickCheckType::NONE)
        return;
    const engine::Ref<QeUIL_CommunityPart_AddFriend> self(this);
    Send<FindUserResult>(
        CommunityApi::PostFindUser(OwnUserNum(), text), "QeUIL_CommunityPart_AddFriend.OnClick_Btn_Search",
        [self](std::shared_ptr<FindUserResult> result)
        {
            QeUIL_CommunityPart_AddFriend* part = self.Get();
            if (part == nullptr)
                return;
            SetShown(part->_labelEmpty.Get(), false);
            if (QeUIL_Community_SearchInfo* card = part->_searchInfo.Get())
                card->UpdateUI(result->userFriend,
                               [self]
                               {
                                   if (auto* shown = self.Get())
                                       shown->ShowEmptyResult();
                               });
            if (engine::ui::UIInput* input = part->_input.Get())
            {
                // Cleared on success only.
                input->SetValue(std::string());
                input->SetDefaultText(part->_emptyNickName);
            }
        },
        // The input keeps the text, so the player can correct it.
        [text](const RequestDelegateError& error)
        {
            (void)ShowCodeBox(error.errorType, {10151}, text);
            return ErrorLog::Logged;
        });
}

void QeUIL_CommunityPart_AddFriend::OnClick_Btn_Apply()
{
    if (!_recommend)
        return;
    // Copied because `_recommend` may hold another player by the time a refusal arrives.
    const std::string nickname = _recommend->nickname;
    const engine::Ref<QeUIL_CommunityPart_AddFriend> self(this);
    Send<RequestListResult>(
        CommunityApi::RequestAddFriend(OwnUserNum(), _recommend->friendUserNum),
        "QeUIL_CommunityPart_AddFriend.OnClick_Btn_Apply",
        [self](std::shared_ptr<RequestListResult> result)
        {
            // ApplySent takes players with an open request out of the recommendations, so it must
            // run before the draw below; otherwise the player just asked could be offered again.
            ApplySent(result);
            QeUIL_CommunityPart_AddFriend* part = self.Get();
            if (part == nullptr)
                return;
            part->_recommend = DrawRecommend();
            part->SetRecommendInfo();
            part->SendListUI();
        },
        [nickname](const RequestDelegateError& error) { return SendRequestError(error, nickname); });
}

std::vector<QeUIL_Community_AddFriendItem*> QeUIL_CommunityPart_AddFriend::p_rows() const
{
    std::vector<QeUIL_Community_AddFriendItem*> rows;
    // Rows that are inactive or hold no request are skipped, so the result can be shorter than the
    // view's own item list. A missing view or item list gives an empty result.
    if (const QeUIScrollView* view = _scrollView.Get())
        for (QeUIL_Community_AddFriendItem* row : view->GetItemList<QeUIL_Community_AddFriendItem>().value_or(
                 std::vector<QeUIL_Community_AddFriendItem*>{}))
            if (row->Owner()->ActiveSelf() && row->p_info())
                rows.push_back(row);
    return rows;
}
