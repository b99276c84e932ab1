/*
 * Fills a row of the match result list from a status entry and runs its add-friend request.
 * SetResult binds the widgets on first use, writes the labels and icons, and stores the listed
 * user's number and nickname in the ButtonProperty, where OnClickAdd reads them back. The answer
 * arrives in a callback that holds a Ref to the row and hands over to OnAddAnswered, which
 * disables the button and reports the user number, or logs the error and may show a box.
 * _requesting is set from the sending until that answer, and blocks a second request meanwhile.
 */
#include "match/presentation/result/ResultPlayerItem.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/GlobalConfig.h"
#include "data/lookups/DeadReasonResultLookups.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/WatchSeams.h"
#include "match/hud/ConnectionPanels.h"
#include "match/hud/HudChildren.h"
#include "match/hud/IngameUIManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "model/records/FieldCharacter.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/CommunityApi.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/RequestDelegate.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/TessTweenButton.h"

#include <cmath>
#include <optional>

namespace
{
namespace M = Varnholt::Model;
using TeamResult = TeamGameContext::TeamResult;

// Text for a Ref that yields no label is dropped, so callers can write to widgets without checking
// them.
void SetTextOf(const engine::Ref<engine::ui::UILabel>& label, std::string text)
{
    if (engine::ui::UILabel* alive = label.Get())
        alive->SetText(std::move(text));
}

void ShowLabel(const engine::Ref<engine::ui::UILabel>& label, bool shown)
{
    if (engine::ui::UILabel* alive = label.Get())
        alive->Owner()->SetActive(shown);
}

void ShowObject(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* alive = object.Get())
        alive->SetActive(shown);
}

// The match's team state, when this is a team match.
const TeamGameContext* TeamState()
{
    // The cast gives null when the match state is of another kind, so callers see the same null
    // for no match and for a match without teams.
    return Ingame::inst != nullptr ? dynamic_cast<const TeamGameContext*>(&Ingame::inst->game()) : nullptr;
}

} // namespace

int64_t ResultPlayerItem::SignedInUserNum()
{
    const std::shared_ptr<M::User>& user = QePlayerInfo::Instance().p_user();
    return user ? user->userNum : 0;
}

int64_t ResultPlayerItem::OwnCharacterUserNum()
{
    if (Ingame::inst == nullptr)
        return 0;
    const std::optional<M::FieldCharacter>& own = Ingame::inst->player().fieldCharacter;
    // A result of 0 leaves nobody out when SetAddButton compares against it, because that method
    // already requires a user number above 0.
    return own ? own->userNum : 0;
}

namespace
{

// The box the row shows for a refused friend request; none for codes it does not explain.
std::optional<ApiBox> RefusalBox(int32_t code, const std::string& nickname)
{
    ApiBox box;
    box.kind = ApiBoxKind::OK;
    switch (code)
    {
    case ResultPlayerItem::kAlreadyFriend:
        box.message = LocalizationDB::StringFormat("HV_CM_059");
        return box;
    case ResultPlayerItem::kFullFriends:
        box.message = LocalizationDB::StringFormat("HV_CM_065", nickname);
        return box;
    case ResultPlayerItem::kNoMoreRequests:
        box.message = LocalizationDB::StringFormat("HV_CM_013");
        return box;
    // This refusal alone sets a title and the error kind; the others keep the OK kind set at the
    // top.
    case ResultPlayerItem::kRefusesRequests:
        box.message = LocalizationDB::StringFormat("HV_CM_045");
        box.title = LocalizationDB::StringFormat("HV_CM_048");
        box.kind = ApiBoxKind::ERROR_OK;
        return box;
    case ResultPlayerItem::kSameRequest:
        box.message = LocalizationDB::StringFormat("HV_CM_043");
        return box;
    case ResultPlayerItem::kCannotAddMyself:
        box.message = LocalizationDB::StringFormat("HV_CM_058");
        return box;
    // The caller has logged the code by then, so an unlisted one leaves a log entry but opens no
    // box.
    default:
        return std::nullopt;
    }
}
} // namespace

void ResultPlayerItem::Init()
{
    if (Owner() == nullptr)
        return;
    // Secured ahead of the isInit test, so a later call can still fill an empty Ref. OnClickAdd
    // refuses to send without this component, which is why a row lacking one gets it added.
    if (!property)
    {
        ButtonProperty* found = GetComponent<ButtonProperty>();
        property =
            engine::Ref<ButtonProperty>(found != nullptr ? found : Owner()->AddComponent<ButtonProperty>());
    }
    // SetResult calls Init on every fill; from here on the base setup, the child lookups and the
    // click callback are done once per row.
    if (isInit)
        return;
    isInit = true;
    PlayerListItem::Init();
    const hud_children::Binder bind(*this, "ResultPlayerItem");
    parentView2 = engine::Ref<engine::SceneObject>(bind.Object("ParentView2"));
    winLose = engine::Ref<engine::SceneObject>(bind.Object("ParentView2/WinLose"));
    win = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("ParentView2/WinLose/Label_Win"));
    lose = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("ParentView2/WinLose/Label_Lose"));
    deadReason =
        engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("ParentView2/Label_DeadReason"));
    seasonIcon = engine::Ref<engine::ui::UISprite>(bind.Get<engine::ui::UISprite>("ParentView2/Spr_Season"));
    playerDamage =
        engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("ParentView2/Label_PlayerDamage"));
    monsterDamage =
        engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("ParentView2/Label_MonsterDamage"));
    monsterKillLabel =
        engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("ParentView2/Label_MonsterKill"));
    offence = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("ParentView1/Label_Offence"));
    defence = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("ParentView1/Label_Defence"));
    addButton = engine::Ref<TessTweenButton>(bind.Get<TessTweenButton>("ParentView2/Btn_AddFriend"));
    if (TessTweenButton* button = addButton.Get())
    {
        // The callback holds a Ref instead of the bare pointer, so a click that finds the row gone
        // does nothing.
        engine::Ref<ResultPlayerItem> self(this);
        button->SetClickCallback(
            [self]
            {
                if (ResultPlayerItem* row = self.Get())
                    row->OnClickAdd();
            });
    }
}

void ResultPlayerItem::SetResult(const M::FieldCharacterStatus& entry, PlayMode mode)
{
    SetResult(entry, mode, OwnCharacterUserNum());
}

void ResultPlayerItem::SetResult(const M::FieldCharacterStatus& entry, PlayMode mode,
                                 int64_t withoutFriendButton)
{
    // Has to come first: the setters below write through Refs bound here, and an unbound one would
    // swallow its text without a message.
    Init();
    InitConfig();
    SetName(entry.userNickname);
    SetTitleSprite(GameDB::TableOf(GameDB::product).FindResearcherTitle(entry.researcherTitleCode));
    SetAliveImg(entry.characterSkinType);
    SetTextOf(offence, engine::Format("{0}", entry.lastOffence));
    SetTextOf(defence, engine::Format("{0}", entry.lastDefence));
    SetKillCount(mode, entry.playerKillCount);
    if (!PlayModeExtension::IsTeamMode(mode))
        SetTextOf(monsterKillLabel, engine::Format("{0} {1}", LocalizationDB::StringFormat("몬스터 킬"),
                                                   entry.monsterKillCount));
    SetDeadCount(mode, entry.deadCount);
    SetAssistCount(mode, entry.assistCount);
    // The equipment is optional in the entry; null tells the setter that there is none.
    SetEquipInfo(entry.equipments ? &*entry.equipments : nullptr);
    SetSeason(entry.seasonTopPoint);
    MeetTime = Now();
    SetLevel(entry.level);
    SetTeamMark(mode, entry.teamNumber);
    SetDesc(mode, entry.teamNumber, entry.rank, entry.deadReasonResult ? &*entry.deadReasonResult : nullptr,
            entry.userNickname);
    SetWeapon(entry.weaponType, entry.veteranGrade);
    SetDamage(entry.damageToPlayer, entry.damageToMonster);
    // An empty sprite name is replaced by kNoPotentialSprite, never passed on as it is.
    const std::string potential = M::FieldCharacterStatusLookups::GetPotentialSprite(entry);
    SetPotentialIcon(potential.empty() ? kNoPotentialSprite : potential);
    // Each fill puts the row back on the result view, even if it was showing equipment before.
    ChangeView(false);
    // The click handler takes its target from these two fields, so refilling the row also points
    // the button at the new player.
    if (ButtonProperty* prop = property.Get())
    {
        prop->optionLongNumber = entry.userNum;
        prop->optionText = entry.userNickname;
    }
    SetAddButton(entry, mode, withoutFriendButton);
    SetResearchIcon(M::FieldCharacterStatusLookups::GetPerkData(entry));
}

// | case                                         | win label          | lose label                  | dead
// reason | | team mode, the entry's team won              | "승리", shown      | hidden | empty       | |
// team mode, any other result of its team      | hidden             | "패배" ("무승부" on a draw) | empty |
// | team mode without a team state               | hidden             | hidden                      | empty |
// | solo, rank 1                                 | "1위"              | empty                       | kept |
// | solo, a later rank with a dead reason        | empty              | "n위" (2 and 3 coloured)    | the
// reason  | | solo, otherwise (still playing)              | empty              | "게임중", grey gradient |
// empty       |
void ResultPlayerItem::SetDesc(PlayMode mode, int32_t team, int32_t rank, const M::DeadReasonResult* reason,
                               const std::string& nickname)
{
    engine::ui::UILabel* loseLabel = lose.Get();
    // A reused row starts from the plain look; ranks 2 and 3 and "still playing" colour it.
    if (loseLabel != nullptr)
    {
        loseLabel->SetColor(engine::Color::White());
        // The top colour is read back and passed in unchanged; only the other end of the gradient
        // is reset, here and in the branches below.
        loseLabel->SetGradient(loseLabel->GradientTop(), engine::Color(0.7f, 0.7f, 0.7f, 1.0f));
    }
    if (PlayModeExtension::IsTeamMode(mode))
    {
        SetTextOf(deadReason, std::string());
        SetTextOf(win, LocalizationDB::StringFormat("승리"));
        SetTextOf(lose, LocalizationDB::StringFormat("패배"));
        const TeamGameContext* teams = TeamState();
        // Without a team state there is no result to look up, so neither outcome is claimed.
        if (teams == nullptr)
        {
            ShowLabel(win, false);
            ShowLabel(lose, false);
            return;
        }
        // A draw is read from the result of the state's own GetTeamNumber, not from the entry's
        // team. So when that team drew, each row whose team did not win reads "무승부" instead of
        // "패배".
        const bool won = teams->GetTeamResult(team) == TeamResult::WIN;
        if (!won && teams->GetTeamResult(teams->GetTeamNumber()) == TeamResult::DRAW)
            SetTextOf(lose, LocalizationDB::StringFormat("무승부"));
        ShowLabel(win, won);
        ShowLabel(lose, !won);
        return;
    }
    // An earlier team-mode fill may have hidden either label, so both are shown again and the
    // unused one is blanked by empty text.
    ShowLabel(win, true);
    ShowLabel(lose, true);
    if (rank == 1)
    {
        SetTextOf(win, LocalizationDB::StringFormat("{0}위", 1));
        SetTextOf(lose, std::string());
        return;
    }
    SetTextOf(win, std::string());
    // Both conditions count. Rank 5 with a reason shows "5위" in the plain look, rank 2 with a
    // reason also gets the second-place colours, and rank 2 without a reason falls through to
    // "게임중".
    if (rank > 1 && reason != nullptr)
    {
        SetTextOf(lose, LocalizationDB::StringFormat("{0}위", rank));
        if (loseLabel != nullptr && (rank == 2 || rank == 3))
        {
            loseLabel->SetColor(rank == 2 ? second_color : third_color);
            loseLabel->SetGradient(loseLabel->GradientTop(), rank == 2 ? second_gradient : third_gradient);
        }
        SetTextOf(deadReason, M::DeadReasonResultLookups::GetDeadReasonString(
                                  *reason, M::DeadReasonResult::MsgType::GameOverMessage, nickname));
        return;
    }
    SetTextOf(lose, LocalizationDB::StringFormat("게임중"));
    // Only the gradient changes here; the label colour stays the white set at the start.
    if (loseLabel != nullptr)
        loseLabel->SetGradient(loseLabel->GradientTop(), playing_gradient);
    SetTextOf(deadReason, std::string());
}

void ResultPlayerItem::ChangeView(bool equipment)
{
    ShowObject(parentView1, equipment);
    // These labels have their own active flags besides that of their parent, so they must be
    // switched on with it to be visible.
    ShowLabel(offence, equipment);
    ShowLabel(defence, equipment);
    ShowObject(parentView2, !equipment);
}

void ResultPlayerItem::UserLeft()
{
    if (engine::ui::UILabel* name = UserName.Get())
        name->SetColor(GlobalConfig::color_Half);
}

void ResultPlayerItem::SetSeason(int32_t seasonTopPoint)
{
    engine::ui::UISprite* badge = seasonIcon.Get();
    if (badge == nullptr)
        return;
    // Zero means no badge. Any other value goes straight into the sprite name, so 3 selects
    // "Ingame_Result_Icon_Season_3", and the object is activated again in case an earlier fill hid
    // it.
    if (seasonTopPoint == 0)
    {
        badge->SetSpriteName(std::string());
        badge->Owner()->SetActive(false);
        return;
    }
    badge->SetSpriteName(engine::Format("Ingame_Result_Icon_Season_{0}", seasonTopPoint));
    badge->Owner()->SetActive(true);
}

void ResultPlayerItem::SetDamage(float toPlayer, float toMonster)
{
    // Damage is cut toward zero before printing, so 1234.9 reads 1234; the 64-bit type leaves room
    // for totals beyond the 32-bit range.
    SetTextOf(playerDamage, engine::Format("{0} {1}", LocalizationDB::StringFormat("플레이어 데미지"),
                                           static_cast<int64_t>(std::trunc(toPlayer))));
    SetTextOf(monsterDamage, engine::Format("{0} {1}", LocalizationDB::StringFormat("몬스터 데미지"),
                                            static_cast<int64_t>(std::trunc(toMonster))));
}

void ResultPlayerItem::SetAddButton(const M::FieldCharacterStatus& entry, PlayMode mode, int64_t excluded)
{
    TessTweenButton* button = addButton.Get();
    if (button == nullptr)
        return;
    // In a team mode with 70 excluded, an entry with user number 71 gets the button, while 70 and
    // 0 do not. Outside team modes no row has it.
    const bool shown = PlayModeExtension::IsTeamMode(mode) && entry.userNum > 0 && entry.userNum != excluded;
    button->Owner()->SetActive(shown);
    // While a request is out, the button state is left alone. Otherwise a refill enables it again,
    // even after MarkFriendRequested, so whoever remembers sent requests has to mark the row again
    // after filling it.
    if (shown && !_requesting)
        button->isEnable(true, true);
}

void ResultPlayerItem::OnClickAdd()
{
    ButtonProperty* prop = property.Get();
    // SetAddButton hides the button for the same range of numbers, but this method is public and
    // can be called without the button.
    if (prop == nullptr || prop->optionLongNumber <= 0)
    {
        QeLogger::LogError("[ResultPlayerItem.OnClickAdd] the row has no user number to befriend");
        return;
    }
    if (_requesting)
        return;
    std::shared_ptr<Morwick::Http::HttpRequest> request =
        CommunityApi::RequestAddFriend(SignedInUserNum(), prop->optionLongNumber);
    // Tested before the flag is set and the loading display opened: with no request there would be
    // no answer to undo either, and the row would stay locked.
    if (request == nullptr)
    {
        QeLogger::LogError("[ResultPlayerItem.OnClickAdd] the friend request could not be sent");
        return;
    }
    _requesting = true;
    ShowLoading(true);
    // The nickname and number are copied now because the row may be refilled with another player
    // while the request is out; the answer must still name the user it was sent for.
    engine::Ref<ResultPlayerItem> self(this);
    const std::string nickname = prop->optionText;
    const int64_t userNum = prop->optionLongNumber;
    (void)RequestDelegate::request<CommunityApi::RequestListResult>(
        std::move(request), true,
        [self, userNum, nickname](const std::optional<RequestDelegateError>& error,
                                  std::shared_ptr<CommunityApi::RequestListResult>)
        {
            // Closed before the row is looked up, so the loading display goes away even if the row
            // is gone by the time the answer arrives.
            ShowLoading(false);
            if (ResultPlayerItem* row = self.Get())
                row->OnAddAnswered(error ? &*error : nullptr, userNum, nickname);
        });
}

void ResultPlayerItem::MarkFriendRequested()
{
    if (TessTweenButton* button = addButton.Get())
        button->isEnable(false, true);
}

void ResultPlayerItem::OnAddAnswered(const RequestDelegateError* error, int64_t userNum,
                                     const std::string& nickname)
{
    // Cleared on success and failure alike, so a refused request can be tried again.
    _requesting = false;
    if (error == nullptr)
    {
        MarkFriendRequested();
        // Calling an empty std::function throws, so a row without a listener has to skip this.
        if (onFriendRequested)
            onFriendRequested(userNum);
        return;
    }
    QeLogger::LogError(
        engine::Format("[ResultPlayerItem.OnClickAdd] the friend request for {0} failed: {1} ({2})", nickname,
                       error->message, error->errorType));
    // Code 10155, for example, gives an OK box with the nickname in its message.
    if (std::optional<ApiBox> box = RefusalBox(error->errorType, nickname))
        IApiErrorPresenter::Current().ShowBox(std::move(*box));
}

void ResultPlayerItem::ShowLoading(bool shown)
{
    // The match UI and the observer's panels are looked up anew on each call, and whichever exists
    // is switched; one that is absent is skipped.
    if (IngameUIManager* match = IngameUIManager::Instance())
        shown ? match->OpenLoading() : match->CloseLoading();
    if (ConnectionPanels* observer = WatchSeams::Screens().Connection())
        shown ? observer->OpenLoading() : observer->CloseLoading();
}
