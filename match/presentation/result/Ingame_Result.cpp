/*
 * Runs the screen shown when a match ends. SetResult comes first: it keeps the record, fills the
 * widgets and title, updates the signed-in account and sends the reports. Show then plays the
 * reveals one after another and hands over to AfterRewards, which shows a tournament result or a
 * diary popup and goes on to LeagueStep, where a tier overlay appears or the buttons are enabled.
 * A tap on skip takes the same way out through RunAfterRewards. The one-shot callback and the
 * counters keep the steps after the rewards from running twice, and tierState and resultStatus
 * decide what the end of the sequence offers.
 */
#include "match/presentation/result/Ingame_Result.h"
#include "match/presentation/result/Ingame_Result_Players.h"

#include "core/EventLogger.h"
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ChildLookup.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/ChattingManager.h"
#include "match/presentation/IngameSkinRenderer.h"
#include "match/presentation/result/IngameRewardWidget.h"
#include "match/presentation/result/IngameUserInfo.h"
#include "match/presentation/result/QeUIB_Share.h"
#include "match/presentation/result/QeUIB_Tournament_Win_Panel.h"
#include "match/presentation/result/RankDownEffect.h"
#include "match/presentation/result/RankUpEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "resources/IAtlas.h"
#include "resources/QeResourceManager.h"
#include "services/QePluginLogManager.h"
#include "ui/popup/PopUpControl.h"

#include <utility>

namespace M = Varnholt::Model;

namespace
{

using engine::ChildComponent;

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (engine::SceneObject* target = object.Get())
        target->SetActive(shown);
}

// Tournaments are not in this list: InitButtons hides the share button for them, and
// SetEnableButtons lets them in by a test of its own.
bool IsShareMode(PlayMode mode)
{
    return mode == PlayMode::HIDDEN || mode == PlayMode::NORMAL || mode == PlayMode::RANK ||
           mode == PlayMode::TEAM || mode == PlayMode::TEAM_PRIVATE;
}

// Unlike the share list this one takes in AI matches. Tournaments and tutorials do not send the
// Complete1Game event.
bool CountsAsGame(PlayMode mode)
{
    return mode == PlayMode::NORMAL || mode == PlayMode::RANK || mode == PlayMode::HIDDEN ||
           mode == PlayMode::TEAM || mode == PlayMode::TEAM_PRIVATE || mode == PlayMode::AI;
}

// {0} takes the joined diary names and {1} the bonus points, in the order ShowDiaryPopup passes
// them.
constexpr const char* kDiaryMessage = "실험일지({0})를 달성했습니다.\n({1} GRP 지급)";

} // namespace

PlayMode Ingame_Result::CurrentPlayMode()
{
    // Without a running match the mode is NONE, which the code below treats as a plain ranked
    // title with no share button and no counted game.
    return Ingame::inst != nullptr ? Ingame::inst->game().p_PlayMode() : PlayMode::NONE;
}

// ---- Creation ----

void Ingame_Result::_Awake()
{
    isRankUp = false;
    engine::SceneObject* root = Owner();
    lbTitle = engine::Ref<engine::ui::UILabel>(ChildComponent<engine::ui::UILabel>(root, "Title"));
    win_line = engine::Ref<engine::SceneObject>(root->Find("Title/WinLine"));
    backlight_line = engine::Ref<engine::ui::UISprite>(ChildComponent<engine::ui::UISprite>(root, "Title/Backlight"));
    MainTexture = engine::Ref<IngameSkinRenderer>(ChildComponent<IngameSkinRenderer>(root, "Character"));
    widgetLeft = engine::Ref<IngmeRewardLeft>(ChildComponent<IngmeRewardLeft>(root, "RewardLeft"));
    widgetRight = engine::Ref<IngameRewardRight>(ChildComponent<IngameRewardRight>(root, "RewardRight"));
    widgetUserInfo = engine::Ref<IngameUserInfo>(ChildComponent<IngameUserInfo>(root, "UserInfo"));
    objChatBtn = engine::Ref<engine::SceneObject>(root->Find("Buttons/Chat"));
    objDetailBtn = engine::Ref<engine::SceneObject>(root->Find("Buttons/Players"));
    objSnsBtn = engine::Ref<engine::SceneObject>(root->Find("Buttons/Share"));
    transEndBtn = engine::Ref<engine::SceneObject>(root->Find("Buttons/End"));

    // A button missing from the scene is passed over. The handlers capture a plain this, so a
    // subscription must not outlast the screen.
    const auto bind = [this](engine::SceneObject* button, void (Ingame_Result::*action)())
    {
        if (button != nullptr)
            _taps.push_back(engine::ui::UIEventTrigger::Get(button)->onClick.Add([this, action] { (this->*action)(); }));
    };
    bind(objChatBtn.Get(), &Ingame_Result::OnClickChatBtn);
    bind(objDetailBtn.Get(), &Ingame_Result::OnOpenPlayers);
    bind(objSnsBtn.Get(), &Ingame_Result::OnClickSnsBtn);
    bind(transEndBtn.Get(), &Ingame_Result::OnClickLeft);
    bind(root->Find("Buttons/Skip"), &Ingame_Result::OnClickSkip);

    // InitButtons leaves the share button alone in the share modes, so hiding it here is what
    // keeps it out of sight until SetEnableButtons.
    SetShown(objSnsBtn, false);
    if (QeUIB_Share* share = p_share())
        share->Owner()->SetActive(false);
}

QeUIB_Share* Ingame_Result::p_share() const
{
    // Looks the panel up on first use and again whenever the held reference is empty; a search
    // that finds nothing is repeated on the next call.
    if (_share.Get() == nullptr)
    {
        engine::Component* found = FindPanelInScene([](const engine::Component& component)
                                                    { return dynamic_cast<const QeUIB_Share*>(&component) != nullptr; });
        // The search accepted the component by dynamic_cast, so the static_cast names its real
        // type; a null result stays null.
        _share = engine::Ref<QeUIB_Share>(static_cast<QeUIB_Share*>(found));
    }
    return _share.Get();
}

// ---- Filling ----

void Ingame_Result::InitWidgets(bool isScenario, const M::BattleResult& result)
{
    if (IngameUserInfo* info = widgetUserInfo.Get())
        info->Init(isScenario, result);
    if (IngmeRewardLeft* left = widgetLeft.Get())
        left->Init(isScenario, isWin, result);
    if (IngameRewardRight* right = widgetRight.Get())
        right->Init(isScenario, isWin, result);
}

void Ingame_Result::SetResult(const M::BattleResult& result)
{
    // The status stays as the death notice set it: NO_ACTION must survive the result that follows.
    battleResult = result;
    // Cleared before the copy, so that a result without diaries does not show those of an earlier
    // one.
    clearedDiaries.clear();
    InitButtons();
    if (result.cleardDiaries && !result.cleardDiaries->empty())
        clearedDiaries = *result.cleardDiaries;

    // The left column reads the account's league before it is overwritten below.
    InitWidgets(false, result);
    const PlayMode mode = CurrentPlayMode();
    SetTitle(mode, result.showRank, false);
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->BattleStatus(nullptr);
    // The rank and, at the end, the whole record go to the share panel through static setters, so
    // this does not depend on the panel being found in the scene.
    QeUIB_Share::SetIndividualRankData(result.showRank);

    const std::shared_ptr<M::User>& user = QePlayerInfo::Instance().p_user();
    if (user != nullptr)
    {
        // League and experience are replaced by the result's totals, but league points are added:
        // 40 points with 15 gained become 55, and a second call with the same result would make
        // them 70. Call SetResult once per match.
        user->league = result.afterLeague;
        user->leaguePoint += result.gainedRankPoint;
        user->researcherExp = result.researcherExp;
    }
    else
    {
        QeLogger::LogWarning("[Ingame_Result.SetResult] no signed-in user to keep the result");
    }
    // The log gets rank, while the title, the share panel and isWin go by showRank. With no match
    // running the skin is logged as 0.
    EventLogger::Instance().LogGameResult(Ingame::inst != nullptr ? Ingame::inst->player().SkinType() : 0,
                                          result.rank);
    isWin = result.showRank == 1;
    if (CountsAsGame(mode))
        QePluginLogManager::Instance().TrackEvent(QePluginLogManager::QeE_EVENT_LOG_TYPE::Complete1Game);
    // Both sides give the result's afterLeague, since the account's league was overwritten with it
    // above.
    TrackingEventLeague(user != nullptr ? user->league : result.afterLeague);
    CheckAchievement(result);
    InitButtons();
    QeUIB_Share::SetBattleResult(result);
}

// ---- Showing ----

void Ingame_Result::SetCharacterSkin()
{
    IngameSkinRenderer* renderer = MainTexture.Get();
    if (renderer == nullptr || Ingame::inst == nullptr)
        return;
    PlayerContext& player = Ingame::inst->player();
    // A player without a field character passes false for the Live2D flag instead of reaching
    // through a null pointer.
    renderer->SetSkin(player.SkinType(), player.fieldCharacter && player.fieldCharacter->activeLive2D, false, true);
    renderer->Owner()->SetActive(true);
    // Depends on isWin, so SetResult has to run before Show for the victory motion to play.
    if (isWin)
        renderer->PlayMotion("victory", 0.03f);
}

void Ingame_Result::Show()
{
    // The counter covers a show whose routine could not run: it went straight to AfterRewards and
    // must not be started again either.
    if (_rewardRoutine.IsValid() || _afterRewardsCount > 0)
    {
        QeLogger::LogWarning("[Ingame_Result.Show] the result is shown already");
        return;
    }
    AddOption(PanelOptions::Static);
    QePlayerInfo::Instance().BackKeyStatusInScence = BackKeyStatus::NONE;
    SetCharacterSkin();
    if (Ingame_Result_Players* players = Ingame_Result_Players::Instance(); players != nullptr && players->IsOpened())
        players->close();
    // Set before the routine starts, because the sequence may reach its end at once, for instance
    // when there is no widget to reveal. RunAfterRewards would find nothing to call if this came
    // later.
    onfinishedRewardEffect = [this] { AfterRewards(); };
    _rewardRoutine = StartRoutine(StartRewardEffect());
    // A screen that cannot run routines (hidden) still reaches the step after the rewards.
    if (!_rewardRoutine.IsRunning())
        RunAfterRewards();
}

engine::Routine Ingame_Result::PlayStep(IngameRewardWidget* widget, bool booster)
{
    // Each reveal runs on its own widget, so that the widget's skip may stop it; the sequence polls
    // rather than awaits it, as a stopped routine would never resume its waiter.
    if (widget == nullptr)
        co_return;
    // Held in a member rather than a local so that OnClickSkip can stop the reveal in progress,
    // whichever widget it runs on.
    _rewardStep = widget->StartRoutine(booster ? widget->ShowBoster() : widget->Show());
    const engine::WaitWhile revealing{[this] { return _rewardStep.IsRunning(); }};
    co_await revealing;
}

engine::Routine Ingame_Result::StartRewardEffect()
{
    // The order is experience bar, left rewards, right rewards, left booster, right booster, each
    // waiting for the one before. The bar is polled here and not through PlayStep because
    // IngameUserInfo is a plain Component, not an IngameRewardWidget.
    if (IngameUserInfo* info = widgetUserInfo.Get())
    {
        _rewardStep = info->StartRoutine(info->Show());
        const engine::WaitWhile filling{[this] { return _rewardStep.IsRunning(); }};
        co_await filling;
    }
    {
        const engine::Routine step = PlayStep(widgetLeft.Get(), false);
        co_await step;
    }
    {
        const engine::Routine step = PlayStep(widgetRight.Get(), false);
        co_await step;
    }
    {
        const engine::Routine step = PlayStep(widgetLeft.Get(), true);
        co_await step;
    }
    {
        const engine::Routine step = PlayStep(widgetRight.Get(), true);
        co_await step;
    }
    RunAfterRewards();
}

void Ingame_Result::OnClickSkip()
{
    // The widgets jump to their final state first, then the sequence is stopped, then the next
    // step runs. A second tap repeats the final state but goes no further, as the callback has
    // been used up.
    if (IngameUserInfo* info = widgetUserInfo.Get())
        info->Skip();
    if (IngmeRewardLeft* left = widgetLeft.Get())
        left->Skip();
    if (IngameRewardRight* right = widgetRight.Get())
        right->Skip();
    // The skip ends the sequence: its later reveals would only replay what the skip has shown.
    if (_rewardRoutine.IsRunning())
        _rewardRoutine.Stop();
    if (_rewardStep.IsRunning())
        _rewardStep.Stop();
    RunAfterRewards();
}

void Ingame_Result::RunAfterRewards()
{
    if (!onfinishedRewardEffect)
        return;
    // The member is emptied before the call, so the callback runs once although the sequence's
    // end, a skip and a failed start all lead here, and a call made from inside it returns at the
    // test above.
    std::function<void()> callback = std::exchange(onfinishedRewardEffect, {});
    callback();
}

void Ingame_Result::AfterRewards()
{
    ++_afterRewardsCount;
    // In a tournament the league step follows at once, without waiting for the panel or popup to
    // close, and cleared diaries get no popup. In other modes the diary popup holds the league
    // step back until it is answered.
    if (CurrentPlayMode() == PlayMode::TOURNURMENT)
    {
        ShowTournamentResult();
        LeagueStep();
        return;
    }
    if (!clearedDiaries.empty())
    {
        ShowDiaryPopup();
        return;
    }
    LeagueStep();
}

void Ingame_Result::ShowTournamentResult()
{
    if (!battleResult)
    {
        QeLogger::LogWarning("[Ingame_Result] a tournament result without its record");
        return;
    }
    const M::BattleResult& result = *battleResult;
    const int32_t rank = result.rank;
    // In the final stage ranks 1 to 3 open the win panel, in earlier stages rank 1 alone. So rank
    // 3 gets the panel in the final, but the simple notice below in an earlier stage.
    const bool winPanel = result.tournamentFinalStage ? (rank >= 1 && rank <= 3) : rank == 1;
    if (winPanel)
    {
        if (QeUIB_Tournament_Win_Panel* panel = QeUIB_Tournament_Win_Panel::Instance())
        {
            panel->SetData(result);
            panel->open();
        }
        else
        {
            QeLogger::LogError("[Ingame_Result] no tournament win panel in the scene");
        }
        return;
    }
    PopUpControl* popup = PopUpControl::inst();
    if (popup == nullptr)
    {
        QeLogger::LogError("[Ingame_Result] no popup for the tournament result");
        return;
    }
    if (!result.tournamentFinalStage && (rank == 2 || rank == 3))
    {
        popup->CustomSimplePopup(ButtonCountType::ONE, PopupTitleType::DEFAULT, LocalizationDB::Dynamic("알림"),
                                 LocalizationDB::Dynamic("TOURNAMENT_RESULT_POPUP_03"), "확인", "", nullptr,
                                 nullptr);
        return;
    }
    // What is left is rank 4 and beyond, or a rank below 1. The final stage puts the rank into its
    // text, earlier stages use a fixed one, and both show the tournament bonus points.
    const std::string message = result.tournamentFinalStage
                                    ? LocalizationDB::StringFormat("TOURNAMENT_RESULT_POPUP_05", rank)
                                    : LocalizationDB::Dynamic("TOURNAMENT_RESULT_POPUP_04");
    // Stays empty when the atlas cannot be loaded; the popup is still shown with its text and
    // points.
    std::shared_ptr<const engine::ui::UIAtlas> atlas;
    if (IAtlas* common = QeResourceManager::Instance().LoadAtlas("Common"))
        atlas = common->Atlas();
    popup->RewardPopup2(message, LocalizationDB::Dynamic("TOURNAMENT_25"), result.tournamentBonusTP, atlas, "Tp_Icon");
}

void Ingame_Result::ShowDiaryPopup()
{
    const CharacterDiaryData* diary = nullptr;
    if (GameDB::character != nullptr && Ingame::inst != nullptr && Ingame::inst->player().fieldCharacter)
        diary = GameDB::character->FindDiaryData(Ingame::inst->player().fieldCharacter->characterClass);
    PopUpControl* popup = PopUpControl::inst();
    // Without diary data or a popup the league step is taken directly. It would otherwise wait for
    // an answer that never comes, and the buttons would stay hidden.
    if (diary == nullptr || popup == nullptr)
    {
        if (popup == nullptr)
            QeLogger::LogError("[Ingame_Result] no popup for the research log");
        LeagueStep();
        return;
    }
    std::string names;
    for (const int32_t id : clearedDiaries)
    {
        // The separator goes in front of each name but the first, so two diaries read "A, B".
        if (!names.empty())
            names += ", ";
        names += diary->GetDiaryName(id);
    }
    const int32_t bonus = battleResult ? battleResult->diaryBonusGorrinpoint : 0;
    engine::Ref<Ingame_Result> self(this);
    // Holds a Ref rather than this, since the popup may be answered after the screen is gone. It
    // is passed for both callbacks, and the counter in LeagueStep lets the first one through.
    const auto next = [self]
    {
        if (Ingame_Result* screen = self.Get())
            screen->LeagueStep();
    };
    popup->CustomSimplePopup(ButtonCountType::ONE, PopupTitleType::NOTITLE, "",
                             LocalizationDB::StringFormat(kDiaryMessage, names, bonus), "확인", "", next, next);
}

void Ingame_Result::LeagueStep()
{
    // Counted before the switch, so a second call returns here even when the first one ended in an
    // overlay.
    if (_leagueStepCount > 0)
        return;
    ++_leagueStepCount;
    RankUpEffect* rankUp = RankUpEffect::Instance();
    // A promotion or demotion overlay that is found returns without SetEnableButtons, so the
    // buttons stay hidden at this point. A missing overlay is logged and falls through to enabling
    // them, so that the player can still leave. The start and the failure of a promotion series
    // also go on to the buttons right away.
    switch (tierState)
    {
        case Result_TierState::RANKUP:
        case Result_TierState::ENTERASSIGN:
            if (const std::shared_ptr<M::User>& user = QePlayerInfo::Instance().p_user())
                EventLogger::Instance().AchievedRank(user->league);
            if (rankUp != nullptr)
            {
                rankUp->ShowRankUpEffect();
                return;
            }
            QeLogger::LogError("[Ingame_Result] no promotion overlay in the scene");
            break;
        case Result_TierState::RANKDOWN:
            if (RankDownEffect* rankDown = RankDownEffect::Instance())
            {
                rankDown->ShowRankDownEffect();
                return;
            }
            QeLogger::LogError("[Ingame_Result] no demotion overlay in the scene");
            break;
        case Result_TierState::PROMOTIONSTART:
            RankUpEffect::ShowTireUpStart(promotionPoint);
            break;
        case Result_TierState::PROMOTIONFAIL:
            RankUpEffect::ShowTireUpFail(promotionPoint);
            break;
        case Result_TierState::NORMAL: break;
    }
    SetEnableButtons();
}

// ---- Title ----

void Ingame_Result::SetTitle(PlayMode mode, int32_t rank, bool isSuccess)
{
    // Team modes take the title from the team's own result and not from the rank. A game that is
    // missing or is not a TeamGameContext gets the error title, and PLAYING leaves the title as it
    // was.
    if (mode == PlayMode::TEAM || mode == PlayMode::TEAM_PRIVATE)
    {
        const TeamGameContext* team =
            Ingame::inst != nullptr ? dynamic_cast<const TeamGameContext*>(&Ingame::inst->game()) : nullptr;
        if (team == nullptr)
        {
            SetTitleLose(false, rank, LocalizationDB::Dynamic("알 수 없는 오류"));
            return;
        }
        switch (team->Result())
        {
            case TeamGameContext::TeamResult::DRAW: SetTitleLose(false, rank, LocalizationDB::Dynamic("무승부")); return;
            case TeamGameContext::TeamResult::WIN: SetTitleWin(LocalizationDB::Dynamic("승리")); return;
            case TeamGameContext::TeamResult::LOSE: SetTitleLose(false, rank, LocalizationDB::Dynamic("패배")); return;
            case TeamGameContext::TeamResult::PLAYING: return;
        }
        return;
    }
    // The tutorial is the one mode that reads isSuccess; the rank has no say in its title.
    if (mode == PlayMode::TUTORIAL)
    {
        if (isSuccess)
            SetTitleWin("CLEAR");
        else
            SetTitleLose(false, rank, "FAIL");
        return;
    }
    // Rank 1 gets the win title; rank 4, for example, reads "4위" in the default colours, because
    // isRank is true here.
    if (rank == 1)
        SetTitleWin(LocalizationDB::Dynamic("승리"));
    else
        SetTitleLose(true, rank, LocalizationDB::StringFormat("{0}위", rank));
}

void Ingame_Result::SetTitleWin(const std::string& text)
{
    SetShown(win_line, true);
    if (engine::ui::UILabel* title = lbTitle.Get())
    {
        title->SetText(text);
        title->SetColor(engine::Color::FromRgba32(success_color));
        title->SetApplyGradient(true);
        // The gradient's top colour is kept as the label has it, and the bottom one is replaced.
        title->SetGradient(title->GradientTop(), engine::Color::FromRgba32(success_gradient));
        title->SetEffect(engine::ui::LabelEffect::Outline8);
        title->SetEffectColor(engine::Color::FromRgba32(success_line));
    }
    if (engine::ui::UISprite* backlight = backlight_line.Get())
    {
        backlight->SetColor(engine::Color::FromRgba32(success_backlight));
        backlight->Owner()->SetActive(true);
    }
}

void Ingame_Result::SetTitleLose(bool isRank, int32_t rank, const std::string& text)
{
    SetShown(win_line, false);
    engine::ui::UILabel* title = lbTitle.Get();
    if (title != nullptr)
        title->SetText(text);
    // Without a rank the text and the win line are all that change: colours and backlight keep
    // what they had, as for a draw, a team defeat or a failed tutorial.
    if (!isRank || title == nullptr)
        return;
    const engine::Color black = engine::Color::Black();
    engine::ui::UISprite* backlight = backlight_line.Get();
    // Inside this lambda text is the colour parameter, which hides the title string of the same
    // name. The title is known to be present by now, but the backlight may be missing and is
    // tested.
    const auto medal = [&](const engine::Color& text, const engine::Color& gradient,
                           const engine::Color& light)
    {
        title->SetColor(text);
        title->SetApplyGradient(true);
        title->SetGradient(title->GradientTop(), gradient);
        title->SetEffectColor(black);
        if (backlight != nullptr)
        {
            backlight->SetColor(light);
            backlight->Owner()->SetActive(true);
        }
    };
    if (rank == 2)
        medal(engine::Color::FromRgba32(second_color), engine::Color::FromRgba32(second_gradient), engine::Color::FromRgba32(second_backlight));
    else if (rank == 3)
        medal(engine::Color::FromRgba32(third_color), engine::Color::FromRgba32(third_gradient), engine::Color::FromRgba32(third_backlight));
    else
    {
        // Ranks other than 2 and 3 lose the gradient, and the backlight is left as it is.
        title->SetColor(engine::Color::FromRgba32(default_color));
        title->SetApplyGradient(false);
        title->SetEffectColor(black);
    }
}

// ---- Reports ----

void Ingame_Result::TrackingEventLeague(M::League league)
{
    using Event = QePluginLogManager::QeE_EVENT_LOG_TYPE;
    const int32_t value = static_cast<int32_t>(league);
    // Leagues are reported in bands of five: up to 5 sends nothing, 6 to 10 is Rabbit, 11 to 15
    // Horse, 16 to 20 Buffalo, 21 to 25 Elephant. League 12 fails the test for 10, passes the one
    // for 15 and sends Horse. The starting value Fox remains for anything above 25.
    if (value <= 5)
        return;
    Event event = Event::LeagueUpFox;
    if (value <= 10)
        event = Event::LeagueUpRabbit;
    else if (value <= 15)
        event = Event::LeagueUpHorse;
    else if (value <= 20)
        event = Event::LeagueUpBuffalo;
    else if (value <= 25)
        event = Event::LeagueUpElephant;
    QePluginLogManager::Instance().TrackEvent(event);
}

// ---- League step ----

void Ingame_Result::MarkNewPost()
{
    QePlayerInfo& account = QePlayerInfo::Instance();
    const std::shared_ptr<M::User>& user = account.p_user();
    // Leagues are compared by their numeric value, so the order of the League enum matters here.
    // Setting the flag twice does no harm, as both ResultTierState and IsRankUp may lead here for
    // one promotion.
    if (user != nullptr && static_cast<int32_t>(user->league) <= static_cast<int32_t>(M::League::ELEPHANT1))
        account.SetNewPostArrived(true);
}

void Ingame_Result::ResultTierState(Result_TierState state)
{
    // LeagueStep reads this value once, so it has to be set before the rewards end. ENTERASSIGN
    // shares the promotion overlay but does not mark a new post.
    tierState = state;
    if (state == Result_TierState::RANKUP)
        MarkNewPost();
}

void Ingame_Result::IsRankUp(bool value)
{
    // A setter despite its name. It does not touch tierState, so it does not by itself bring up
    // the promotion overlay.
    isRankUp = value;
    if (value)
        MarkNewPost();
}

void Ingame_Result::SetLeague(M::League league, bool isAssigning)
{
    if (IngmeRewardLeft* left = widgetLeft.Get())
        left->SetLeague(league, isAssigning);
}

// ---- Buttons ----

void Ingame_Result::InitButtons()
{
    SetShown(objDetailBtn, false);
    SetShown(objChatBtn, false);
    SetShown(transEndBtn, false);
    if (!IsShareMode(CurrentPlayMode()))
        SetShown(objSnsBtn, false);
}

void Ingame_Result::SetEnableButtons()
{
    // Any other status, such as SCENARIO or NO_ACTION, leaves the end button as the one button
    // switched on here.
    const bool full = resultStatus == ResultStatus::NONE || resultStatus == ResultStatus::NORMAL;
    const PlayMode mode = CurrentPlayMode();
    SetShown(objDetailBtn, full);
    SetShown(objChatBtn, full);
    SetShown(objSnsBtn, full && (IsShareMode(mode) || mode == PlayMode::TOURNURMENT));
    SetShown(transEndBtn, true);
}

void Ingame_Result::ChattingButtonOn()
{
    // Brings the chat button back after OnOpenPlayers has hidden it; unlike SetEnableButtons it
    // does not look at resultStatus.
    SetShown(objChatBtn, true);
}

void Ingame_Result::OnClickChatBtn()
{
    // After a promotion the tap is ignored, though the button may be visible.
    if (tierState == Result_TierState::RANKUP)
        return;
    if (ChattingManager* chat = ChattingManager::Instance())
        chat->openPopup();
}

void Ingame_Result::OnOpenPlayers()
{
    if (resultStatus == ResultStatus::SCENARIO)
        return;
    SetShown(objChatBtn, false);
    if (Ingame_Result_Players* players = Ingame_Result_Players::Instance())
        players->open();
}

void Ingame_Result::OnClickSnsBtn()
{
    // This screen and an open players panel are closed before the share panel is shown. p_share
    // normally returns the reference already found in _Awake, where the panel was switched off.
    close();
    if (Ingame_Result_Players* players = Ingame_Result_Players::Instance(); players != nullptr && players->IsOpened())
        players->close();
    if (QeUIB_Share* share = p_share())
        share->Show(nullptr);
}
