/*
 * Builds the lobby's screens in Awake, then in Start launches a group of requests side by side,
 * each wrapped as a task that takes a completion callback. Most tasks report success even when
 * their answer is empty, so a lost answer costs the lobby only that piece of data. The summary
 * task stays silent on an error or an empty result, which keeps OnLobbyDataLoaded from running.
 * The tasks share the account state and the managers and may be answered in any order, so none may
 * count on another having finished.
 */
#include "lobby/shell/QeLobbySceneObject.h"

#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "core/SceneReadiness.h"
#include "core/TessLatencyLogger.h"
#include "core/TessPingChecker.h"
#include "core/TouchGesture.h"
#include "data/GameDB.h"
#include "data/tables/TutorialDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "lobby/GuideSeams.h"
#include "lobby/StartupSeams.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "match/GuideSeams.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/CharacterApi.h"
#include "net/api/InvenApi.h"
#include "net/api/LobbyApi.h"
#include "net/api/MiniLeagueApi.h"
#include "net/api/RequestDelegate.h"
#include "net/api/RestApi.h"
#include "net/api/UserApi.h"
#include "resources/sound/QeSoundManager.h"
#include "services/AdManager.h"
#include "services/QeGameManager.h"
#include "services/SupportObject.h"
#include "ui/screens/QeUIG_FadeInOut.h"
#include "ui/screens/QeUIManager.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace
{

using Completion = TessAsync::Completion;
using Varnholt::Model::User;

// Every task first re-arms the fade cover's watchdog, so a fade left showing by a stuck request
// turns into the loading box and then the restart box.
void ArmFadeWatchdog()
{
    // The UI manager may have no fade cover, and the request then simply runs without a watchdog.
    if (QeUIG_FadeInOut* fade = QeUIManager::Instance().p_fadeInOut())
        fade->SetTimeOut();
}

// The lobby summary, in the order the lobby depends on: the flags first, the account state, the
// managers, then the screens that read them, the music, the caches, and the support service.
void ApplyLobbySummary(const LobbyApi::LobbyInitResult& summary)
{
    // These flags are reset with each summary, before the managers and screens below run, so that
    // a value left from an earlier scene does not carry over into the lobby.
    GuidedMatch::isScripted = false;
    TouchGesture::gestureLock = false;
    QeNetworkManager::Instance().isGameWin = false;

    QePlayerInfo& player = QePlayerInfo::Instance();
    player.p_dormantAccount = summary.dormantAccount;
    player.p_dormantAccountDays = summary.dormantAccountDays;
    player.p_enterCharacter = summary.activeCharacter;
    player.p_isExsitBanCharacter = summary.existBanCharacter;
    player.p_isExsitBanMode = summary.existBanMode;
    player.p_isAdmin = summary.isAdmin;
    player.p_isDefaultPerk = summary.isDefaultPerk;
    player.p_carnivorousTenPlay = summary.carnivorousTenPlay;
    player.p_attendanceEventRecords = summary.attendanceEventRecords;
    player.p_upgradeLeagueInfo = summary.upgradeLeagueInfo;
    player.p_presetGroups = summary.navPresetGroups;
    player.p_buffs = summary.bonusRewardEvents;

    // The goods go in before the screens and the music further down ask for them. Without a
    // manager the rest of the summary is still applied.
    if (const std::shared_ptr<QeInvenManager>& inven = player.p_invenManager())
    {
        inven->Replace(summary.invenGoodsList);
        inven->UpdateLabList(summary.labList);
    }
    else
    {
        QeLogger::LogError("[QeLobbySceneObject] no inventory manager before sign-in; the goods stay unset");
    }

    // Only the fields that the summary carries are written onto the existing user; UserTask is the
    // one that hands over a whole new one. With no user these three values are not stored.
    if (const std::shared_ptr<User>& user = player.p_user())
    {
        user->leaguePoint = summary.rankPoint;
        user->activatedPotentialSkillId = summary.activatedPotentialSkillId;
        user->newPostArrived = summary.newPostArrived;
    }

    // Listeners are told only when someone listens; a summary without a vote season clears the icon.
    player.RaiseUpdateVoteIcon(summary.votePhase.has_value() && summary.votePhase->IsPossibleVote());

    player.p_pickUpEvents = summary.pickUpEvents;
    player.p_userPickUpEvents = summary.userPickUpEvents;

    StartupSeams::UpdateSocialFromIdentity();

    LobbyStartSeams::LobbyQuestManager().UpdateQuest(summary.dailyQuestClear, summary.weeklyQuestClear,
                                                     summary.tutorialQuestClear, summary.dailyEventQuestClear,
                                                     summary.iPassQuestClear, summary.isExistExpiredReward);

    LobbyStartSeams::LobbyDecoration().InitThemeFurniture();

    QeProductManager& products = QeProductManager::Instance();
    products.SetOwnSkinList(summary.ownSkins);
    products.UpdateTodayPurchaseHistory(summary.todaysPurchaseHistory);
    products.SetUserPromotionList(summary.userPromotions);

    ILobbyQuestManager& quests = LobbyStartSeams::LobbyQuestManager();
    // Clearing comes before Refresh, as the other order would throw the new progress away.
    quests.ClearQuestList();
    quests.Refresh(summary.progressList);

    LobbyStartSeams::LobbyDecoration().InitBackground();
    LobbyStartSeams::LobbyCharacter().RequestActiveCharacter();
    ILobbyGlobalUI& globalUI = LobbyStartSeams::LobbyGlobalUI();
    globalUI.SetPlayerProfile();
    globalUI.GoodsListRefresh(nullptr);

    // The music is chosen from the inventory, so this waits until Replace above has put in the new
    // goods. Without a manager no music is started here.
    if (const std::shared_ptr<QeInvenManager>& inven = player.p_invenManager())
        QeSoundManager::Instance().PlayBgm(inven->LobbyBGM());

    IIlvennePassManager& pass = LobbyStartSeams::IlvennePassManager();
    // The cache is cleared before the active pass is set, so the clearing cannot take the new pass
    // with it.
    pass.ClearCaching();
    pass.p_activeIlvennePass(summary.activeIlvennePass);
    LobbyStartSeams::StatisticsManager().ClearCaching();

    // Both support calls belong to a known player: without a user neither the identity is set nor
    // the unread count requested.
    if (const std::shared_ptr<User>& user = player.p_user())
    {
        SupportObject& support = SupportObject::Instance();
        support.SetUserInfo(std::to_string(user->userNum), user->nickname, "");
        support.RequestUnreadMessagesCount(false);
    }
}

// The one task whose success depends on its answer: done runs only after the summary has been
// applied. If the other twelve have reported and this one fails, the run stands at 12 of 13 and
// the completion step does not come.
void LobbySummaryTask(Completion done)
{
    ArmFadeWatchdog();
    (void)RequestDelegate::request<LobbyApi::LobbyInitResult>(
        LobbyApi::lobby(),
        [done = std::move(done)](const std::optional<RequestDelegateError>& error,
                                 std::shared_ptr<LobbyApi::LobbyInitResult> result)
        {
            // An error answer leaves the run open: the lobby shows without its completion step.
            if (error)
                return;
            // No error, yet no data to apply either: this is logged and leaves the run open just
            // as an error does.
            if (!result)
            {
                QeLogger::LogError("[QeLobbySceneObject] the lobby summary came without results");
                return;
            }
            ApplyLobbySummary(*result);
            done(true);
        });
}

// Hands the answer's user to the account state. Without a result the user held so far stays, and
// the task still reports success.
void UserTask(Completion done)
{
    ArmFadeWatchdog();
    UserApi::RequestModify(
        [done = std::move(done)](std::shared_ptr<UserApi::ModifyResult> result)
        {
            if (result)
            {
                // A new User is built from the answer, so what the account state receives does not
                // depend on the answer living on.
                QePlayerInfo::Instance().UpdateUserData(std::make_shared<User>(result->user));
                // The summary may have drawn the counters from the user of the sign-in already; an
                // answer arriving after it would otherwise leave them showing the older amounts.
                LobbyStartSeams::LobbyGlobalUI().GoodsListRefresh(nullptr);
            }
            done(true);
        });
}

// The result is not read here; the callback only marks the load as finished, with or without a
// list. The skin and inventory tasks below work the same way.
void CharactersTask(Completion done)
{
    ArmFadeWatchdog();
    CharacterApi::RequestAllCharacterList(
        [done = std::move(done)](std::shared_ptr<CharacterApi::CharactersResult>) { done(true); });
}

void SkinsTask(Completion done)
{
    ArmFadeWatchdog();
    CharacterApi::RequestAllCharacterSkinList(
        [done = std::move(done)](std::shared_ptr<CharacterApi::SkinsResult>) { done(true); });
}

void InvenTask(Completion done)
{
    ArmFadeWatchdog();
    InvenApi::RequestInven([done = std::move(done)](std::shared_ptr<InvenApi::InvenResult>) { done(true); });
}

// Selects the player's perk preset once the potential list has been answered. The presets are read
// from the account state, not from the result passed in, so the answer itself serves only as the
// signal to look.
void PotentialTask(Completion done)
{
    ArmFadeWatchdog();
    UserApi::RequestPotentialList(
        [done = std::move(done)](std::shared_ptr<UserApi::PotentialSkillListResult>)
        {
            QePlayerInfo& player = QePlayerInfo::Instance();
            std::optional<PerkApi::PerkPreset> activated;
            // The first preset marked as activated wins: with the flags false, true, true the
            // second is taken and the third is not looked at. No list, or none activated, leaves
            // the optional empty.
            if (player.p_perkPresetList)
                for (const PerkApi::PerkPreset& preset : *player.p_perkPresetList)
                    if (preset.activated)
                    {
                        // The preset is copied, so the selection below does not point into the
                        // list.
                        activated = preset;
                        break;
                    }
            // Without an activated preset the previous selection stays.
            if (activated)
                (void)player.SetSelectPerkPreset(activated);
            done(true);
        });
}

void PassProgressTask(Completion done)
{
    ArmFadeWatchdog();
    // The lobby starts with whatever the pass manager held when its request fails.
    LobbyStartSeams::IlvennePassManager().RequestIlvennePassProgress(
        [done = std::move(done)](const std::optional<RequestDelegateError>&) { done(true); }, true);
}

// Reports success whether or not the notice came; an error is neither logged nor kept here.
void PassNoticeTask(Completion done)
{
    ArmFadeWatchdog();
    LobbyStartSeams::IlvennePassManager().RequestIlvennePassNotice(
        [done = std::move(done)](const std::optional<RequestDelegateError>&) { done(true); }, true);
}

void MiniLeagueTask(Completion done)
{
    ArmFadeWatchdog();
    MiniLeagueApi::RequestCurrentLeague(
        [done = std::move(done)](std::shared_ptr<MiniLeagueApi::GetCurrentLeagueResult> result)
        {
            // Without a result the league held before stays. QeRedDotChecker reads this field for
            // the mock-test dot, so the dot then follows the older league.
            if (result)
                QePlayerInfo::Instance().p_miniLeague = result->miniLeague;
            done(true);
        });
}

// Passes the tutorial list on to the tutorial table. On an error the table is given null even if a
// result came along, and a missing table does not stop the task from reporting success.
void TutorialListTask(Completion done)
{
    ArmFadeWatchdog();
    Varnholt::Net::REST::API::REQ_GET_Tutorial_List(
        [done = std::move(done)](const std::optional<RequestDelegateError>& error,
                                 std::shared_ptr<Varnholt::Net::REST::Tutorial_List> result)
        {
            // The tutorial table logs and ignores a missing list; the lobby goes on either way.
            if (GameDB::tutorial)
                GameDB::tutorial->Set_UserTutorial(error ? nullptr : result.get());
            else
                QeLogger::LogError("[QeLobbySceneObject] no tutorial table for the tutorial list");
            done(true);
        });
}

// The callback carries no argument, so this task cannot tell a failed load from a good one and
// reports success as soon as it is called.
void SkinCollectionTask(Completion done)
{
    ArmFadeWatchdog();
    LobbyStartSeams::LobbySkinCollection().RequestSkinCollection([done = std::move(done)] { done(true); });
}

// The load wants one callback for success and one for failure, but a completion can be moved into
// only one of them. Both therefore hold it through a shared pointer, and whichever runs reports
// success.
void MyBroadcastRoomTask(Completion done)
{
    ArmFadeWatchdog();
    // A failed load holds the lobby no more than the other loads do: it starts without the room.
    auto shared = std::make_shared<Completion>(std::move(done));
    LobbyStartSeams::LobbyBroadcast().LoadMyBroadcastRoom([shared] { (*shared)(true); },
                                                          [shared] { (*shared)(true); });
}

// Shares its completion between the two callbacks as the room task does, so a failed list does not
// hold back the completion step.
void BroadcastListTask(Completion done)
{
    ArmFadeWatchdog();
    auto shared = std::make_shared<Completion>(std::move(done));
    LobbyStartSeams::LobbyBroadcast().RequestBroadcastListAll(0.0f, [shared] { (*shared)(true); },
                                                              [shared] { (*shared)(true); });
}

} // namespace

// The list is built on the first call and the same one is returned afterwards; the tasks are plain
// functions without state, so it can serve every lobby visit. A function added here becomes one
// more that the completion step waits for, so it must call done(true) on each path that should not
// hold the lobby back.
const std::vector<TessAsync::Task>& QeLobbySceneObject::Tasks()
{
    static const std::vector<TessAsync::Task> tasks = {
        LobbySummaryTask,  UserTask,         CharactersTask,     SkinsTask,
        InvenTask,         PotentialTask,    PassProgressTask,   PassNoticeTask,
        MiniLeagueTask,    TutorialListTask, SkinCollectionTask, MyBroadcastRoomTask,
        BroadcastListTask,
    };
    return tasks;
}

// Runs as the success action of the whole group, so the screen updates here can draw on what the
// tasks stored.
void QeLobbySceneObject::OnLobbyDataLoaded()
{
    ILobbyScreen& lobby = LobbyStartSeams::LobbyScreen();
    lobby.UpdateMockTestBtn();
    lobby.UpdateTournament();
    lobby.UpdateEventBanner();
    lobby.LobbyOpenEvent();
    lobby.UpdateRedDot();
    lobby.ShowVHLive();
    QeLogger::Log("[QeLobbySceneObject] the lobby's data has loaded");
    // Ends the loading state that Awake set for the same scene. It follows the screen updates, so
    // whoever waits for readiness finds them already made.
    SceneReadiness::SetReady(static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene));

    IStoryHost& story = LobbyStartSeams::StoryHost();
    // Only a return from a pass story goes further; any other visit to the lobby is finished here.
    if (story.p_currentStoryType() != QeE_StoryType::ILVENNE_STORY)
        return;
    // The story type is cleared as soon as it is recognised, so the next visit takes the early
    // return above and does not open the episode again.
    story.p_currentStoryType(QeE_StoryType::NONE);
    const int32_t episode = LobbyStartSeams::IlvenneStoryManager().GetIlvenneStoryScriptInfo().episode;
    // Without a pass detail screen the lobby keeps its own screen rather than show an empty one.
    if (LobbyStartSeams::HasIlvennePassDetail())
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_IlvennePass_Detail);
    LobbyStartSeams::IlvennePassDetail().SetData(episode, QeE_ILVENNE_PASS_STATUS::NONE, false, false, true);
}

void QeLobbySceneObject::LobbyDataRequest()
{
    // The ad manager and, below, the ping checker may be absent; the lobby then starts without
    // them.
    if (AdManager* ads = AdManager::inst())
        (void)ads->Init();
    SupportObject::Instance().SetCampaignsDelegate();
    if (TessPingChecker* ping = TessPingChecker::Instance())
        ping->Clear();
    TessLatencyLogger::Clear();
    // Has to come before the tasks are started, because they make their requests through the same
    // class.
    RequestDelegate::Clear();
    GameDB::isSpeedMode = false;

    if (QePlayerInfo::Instance().p_transferAccountSave)
    {
        // Only the day of the month is kept, taken from local time: at 22:10 on the 17th the saved
        // value is 17, and it becomes 18 from the player's own midnight. The same value therefore
        // comes round again in another month.
        const auto today = std::chrono::year_month_day(
            std::chrono::floor<std::chrono::days>(engine::Services::WallClock()->LocalNow()));
        QeUserConfig::Instance().SetTransferAccountSaveDay(
            static_cast<int32_t>(static_cast<unsigned>(today.day())));
    }

    // Started last, when the resets above are done. The task list is static and so outlives the
    // run.
    TessAsync::Parallel(Tasks()).OnSuccess(&QeLobbySceneObject::OnLobbyDataLoaded).Excute(nullptr);
}

void QeLobbySceneObject::Awake()
{
    // Reached (for the front end) once the completion step has run.
    SceneReadiness::SetLoading(static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene));
    QeUIManager& ui = QeUIManager::Instance();
    // The scene's screens are created first, since the fade cover, the global UI and the lobby
    // screen are used right after.
    ui.CreateSceneUI();
    if (QeUIG_FadeInOut* fade = ui.p_fadeInOut())
        fade->FadeIn(0.0f, 0.0f, nullptr);
    LobbyStartSeams::LobbyGlobalUI().Show(true);
    LobbyOpening::Set(false);
    ui.ChangeScene(QeE_UI_SCENE::L_Lobby);
}

// The requests wait for Start so that the screens built in Awake exist by the time an answer
// refreshes them.
void QeLobbySceneObject::Start()
{
    LobbyDataRequest();
}

void QeLobbySceneObject::OnApplicationQuit()
{
    QeGameManager& game = QeGameManager::Instance();
    // The community page is opened on the way out, and only if it was asked for while the game
    // ran.
    if (game.requestOpencommunity)
        game.GoToCafe();
}
