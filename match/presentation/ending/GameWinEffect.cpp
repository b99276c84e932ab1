/*
 * Carries a solo win from the battle's result to the result screen. GameWin fills the headline and
 * the portrait, then either asks the socket for the status behind the comment line or, in the two
 * advanced tutorial matches, covers the screen and plays a story first. Both paths meet in
 * PrepareEffect, which shuts down the running match and starts the WinCheck routine; that one
 * opens the panel through ShowWin. Callbacks and the routine hold the panel by engine::Ref and ask
 * it again before they touch it, since the panel can be gone by then.
 */
#include "match/presentation/ending/GameWinEffect.h"

#include "core/QeLogger.h"
#include "data/tables/FieldTypeDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "match/GuideSeams.h"
#include "match/Ingame.h"
#include "match/hud/IngamePanelManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/ending/EndGameAnimation.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/FieldCharacter.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeUIG_FadeInOut.h"
#include "ui/screens/QeUIManager.h"

namespace M = Varnholt::Model;

namespace
{

constexpr const char* kMessageLabel = "Lines/Line_Message";
constexpr const char* kCommentLabel = "Lines/Line_Comment";
// The night pictures' numbers follow the day's by this much.
constexpr int32_t kNightOffset = 1000;

void CloseVisiblePanelsAndBackdrop()
{
    IngamePanelManager::Instance().closeAll();
    if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
        backdrop->SetActiveMainCollider(false);
}

// Runs the fade overlay's cover or uncover, then `next`; without the overlay `next` runs at once.
void CoverScreen(bool cover, std::function<void()> next)
{
    QeUIG_FadeInOut* fade = QeUIManager::Instance().p_fadeInOut();
    if (fade == nullptr)
    {
        next();
        return;
    }
    if (cover)
        fade->FadeIn(0.0f, GameWinEffect::kStoryFadeSeconds, std::move(next));
    else
        fade->FadeOut(0.0f, GameWinEffect::kStoryFadeSeconds, std::move(next));
}

// The story's name of the area the player stands in: the area's picture code, "N" after it by
// night ("A1", "A1N").
std::string StoryBackgroundName()
{
    if (Ingame::inst == nullptr)
        return std::string();
    const int32_t area = Ingame::inst->player().currentFieldType;
    const bool night = Ingame::inst->game().IsNight();
    // The offset goes into the log alone: area 3 logs 3 by day and 1003 by night, while the
    // returned name marks the night with its letter.
    QeLogger::Log(engine::Format("[GameWinEffect] story background {0}", area + (night ? kNightOffset : 0)));
    return std::string(FieldTypeData::MapCodeOf(area)) + (night ? "N" : "");
}

// Whether the runner-up of the status list died in the player's trap.
bool RunnerUpTrapped(const M::FieldCharacterStatus& runnerUp, const std::string& me)
{
    return runnerUp.deadReasonResult.has_value() && runnerUp.deadReasonResult->type == M::DeadReasonResult::Type::Trap &&
           runnerUp.deadReasonResult->killerNickName == me;
}

// Whether the runner-up was the stronger one: a higher mastery of the player's weapon and a higher
// level.
bool RunnerUpStronger(const M::FieldCharacterStatus& runnerUp)
{
    if (Ingame::inst == nullptr)
        return false;
    // Both comparisons are strict, and the player's side is the mastery of the weapon held now. A
    // runner-up with a higher grade but the same level does not count as stronger.
    const PlayerContext& player = Ingame::inst->player();
    const VeteranGrade mine = player.GetVeteranGrade(player.GetEquipedWeaponType());
    return static_cast<int32_t>(runnerUp.veteranGrade) > static_cast<int32_t>(mine) &&
           runnerUp.level > player.GetLevel();
}

} // namespace

void GameWinEffect::_Awake()
{
    _parts.Bind(*Owner(), "GameWinEffect");
    message = engine::Ref<engine::ui::UILabel>(ending::FindLabel(*Owner(), kMessageLabel, "GameWinEffect"));
    comment = engine::Ref<engine::ui::UILabel>(ending::FindLabel(*Owner(), kCommentLabel, "GameWinEffect"));
    // The button needs _parts bound first. A tap does the same as the back key: it starts the
    // broadcast's close and does not open the result by itself.
    if (engine::SceneObject* end = _parts.button.Get())
        _endTap = engine::ui::UIEventTrigger::Get(end)->onClick.Add(
            [self = engine::Ref<GameWinEffect>(this)]
            {
                if (GameWinEffect* win = self.Get())
                    win->OnBackKey();
            });
}

// ---- Comment lines ----

std::string GameWinEffect::RenderMessage(const std::optional<M::BattleResult>& result,
                                         const std::shared_ptr<M::BattleStatusResult>& status)
{
    using ending::NumberedLine;
    if (!result)
        return LocalizationDB::Dynamic("우승 이유를 알 수 없음");
    // The order is the priority: a hacking win hides the runner-up's fate, and that in turn hides
    // the kill count.
    if (result->hackingWin)
        return NumberedLine("해킹 우승_{0:00}", 7);
    // A missing status, or a list with a single row, skips to the kill count.
    if (status != nullptr && status->fieldCharacterStatus.has_value() && status->fieldCharacterStatus->size() > 1)
    {
        const std::string me = Ingame::inst != nullptr ? Ingame::inst->player().GetMyNickname() : std::string();
        for (const M::FieldCharacterStatus& line : *status->fieldCharacterStatus)
        {
            // The list is searched by rank instead of by position, so its order does not matter. A
            // second row of rank 2 is tried as well when the first matches neither case.
            if (line.rank != 2)
                continue;
            if (RunnerUpTrapped(line, me))
                return NumberedLine("트랩 킬 우승_{0:00}", 7);
            if (RunnerUpStronger(line))
                return NumberedLine("역전우승_{0:00}", 7);
        }
    }
    // The limits are tested from the top, so each line needs only its lower bound: 8 kills stop
    // here, 5 at the next test. More than 9 kills use this line too.
    if (result->playerKillCount >= 7)
        return NumberedLine("7~9킬 우승_{0:00}", 7);
    if (result->playerKillCount >= 4)
        return NumberedLine("4~6킬 우승_{0:00}", 7);
    if (result->playerKillCount <= 0)
        return NumberedLine("0킬 우승_{0:00}", 7);
    return NumberedLine("1~3킬 우승_{0:00}", 7);
}

void GameWinEffect::SetMessage(std::string text)
{
    _message = std::move(text);
    ending::SetLine(message.Get(), _message);
}

void GameWinEffect::SetComment(std::string text)
{
    _comment = std::move(text);
    ending::SetLine(comment.Get(), _comment);
}

void GameWinEffect::ShowPlayer()
{
    const ending::Portrait portrait = ending::PlayerPortrait();
    _subjectCode = portrait.code;
    _parts.ShowPortrait(portrait);
}

// ---- The solo win ----

void GameWinEffect::GameWin(const std::optional<M::BattleResult>& result, float time)
{
    GameWin(result, time, GuidedMatch::code);
}

void GameWinEffect::GameWin(const std::optional<M::BattleResult>& result, float time, QeE_TUTORIAL_CODE code)
{
    _played.push_back(Played{result, time});
    QeSoundManager::Instance().StopSkillSound();
    if (EndGameAnimation* animation = _parts.endGameAnimation.Get())
        animation->SetGameMode(EndGameAnimation::GameMode::Normal);
    SetMessage(LocalizationDB::Dynamic("실험체가 생존에 성공하였습니다."));
    ShowPlayer();

    // A story needs both a socket and a positive code. Positive codes other than the two below
    // fall through to the ordinary ending.
    if (Ingame_Socket::Instance() != nullptr && static_cast<int32_t>(code) > 0)
    {
        engine::Ref<GameWinEffect> self(this);
        if (code == QeE_TUTORIAL_CODE::AT_Second)
        {
            CoverScreen(true,
                 [self, result, time]
                 {
                     if (GameWinEffect* win = self.Get())
                         win->TutorialWin(result, time, "Expert_4", {});
                 });
            // PrepareEffect is reached through TutorialWin on this path; going on would start the
            // ending beneath the story.
            return;
        }
        if (code == QeE_TUTORIAL_CODE::AT_First)
        {
            // The name is taken before the cover starts and travels by value, so the story shows
            // the place of the win.
            StoryVariables variables{{"currentField", StoryBackgroundName()}};
            CoverScreen(true,
                 [self, result, time, variables]
                 {
                     if (GameWinEffect* win = self.Get())
                         win->TutorialWin(result, time, "Expert_2", variables);
                 });
            return;
        }
    }
    if (Ingame_Socket::Instance() != nullptr)
        RequestStatusComment(result);
    else
        SetComment(LocalizationDB::Dynamic("튜토리얼 우승"));
    // The wait starts without the status answer; the comment is filled in whenever that arrives.
    PrepareEffect(time);
}

void GameWinEffect::RequestStatusComment(const std::optional<M::BattleResult>& result)
{
    Ingame_Socket* facade = Ingame_Socket::Instance();
    // GameWin has checked this already, but TutorialWin calls in after a whole story, when the
    // socket may be gone.
    if (facade == nullptr)
        return;
    facade->BattleStatus(
        [self = engine::Ref<GameWinEffect>(this), result](std::shared_ptr<M::BattleStatusResult> status)
        {
            if (GameWinEffect* effect = self.Get())
                effect->SetComment(RenderMessage(result, status));
        });
}

void GameWinEffect::TutorialWin(const std::optional<M::BattleResult>& result, float time, const std::string& code,
                                StoryVariables variables)
{
    engine::Ref<GameWinEffect> self(this);
    MatchGuideSeams::Stories().PlayGuideStory(
        code, std::move(variables),
        [self, result, time]
        {
            // The uncover runs even if the panel has gone meanwhile, so the screen does not stay
            // covered; only the ending itself depends on the panel.
            CoverScreen(false,
                 [self, result, time]
                 {
                     GameWinEffect* win = self.Get();
                     if (win == nullptr)
                         return;
                     win->RequestStatusComment(result);
                     win->PrepareEffect(time);
                 });
        });
}

// ---- The wait and the panel ----

void GameWinEffect::PrepareEffect(float time)
{
    if (EffectManager* effects = EffectManager::Instance())
        effects->StopEffect();
    MatchGuideSeams::Scenario().Release();
    QeLogger::Log("[WIN] GameWin");
    waitTime = 0.0f;
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
        backdrop->CloseAllPopupPanel();
    if (Ingame_Basic* hud = Ingame_Basic::Instance())
        hud->close();
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().FieldEffectForceDeactivated();
    Owner()->SetActive(true);
    // WinCheck waits for Idle, so a battle still under way is forced to end here first.
    if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus == IngameStatus::Battle)
        if (BattleManager* battle = BattleManager::Instance())
            battle->ForceEndBattle();
    // A repeated call replaces the pending wait, so one panel opening follows, with the newest
    // delay.
    if (_wait.IsRunning())
        StopRoutine(_wait);
    _wait = StartRoutine(WinCheck(time));
}

// Runs in two stages: up to 2 seconds for the Idle state, then `time` in full plus one frame. With
// a delay of 1.5, a match Idle after 0.4 seconds opens the panel at about 1.9, and one that never
// gets there at about 3.5. If the match object disappears, the first stage ends at once.
engine::Routine GameWinEffect::WinCheck(float time)
{
    engine::Ref<GameWinEffect> self(this);
    const engine::WaitForFixedUpdate step{1};
    while (Ingame::inst != nullptr && Ingame::inst->game().gameStatus != IngameStatus::Idle &&
           waitTime < MAX_WAIT_TIME)
    {
        waitTime += static_cast<float>(engine::Time::FixedDeltaTime());
        co_await step;
        // waitTime is a member, so the panel must be checked before the loop condition reads it
        // again.
        if (self.Get() == nullptr)
            co_return;
    }
    co_await engine::WaitForSeconds{time};
    co_await engine::NextFrame{};
    if (self.Get() != nullptr)
        ShowWin();
}

void GameWinEffect::ShowWin()
{
    QeLogger::Log("[WIN] ShowWin");
    CloseVisiblePanelsAndBackdrop();
    // The game has ended: openPopup would refuse, the ending opens regardless.
    open();
    ++_shownCount;
    if (engine::Animator* animator = _parts.anim.Get())
        animator->SetBool("Start", true);
}

void GameWinEffect::OnBackKey()
{
    if (EndGameAnimation* animation = _parts.endGameAnimation.Get())
        animation->tvoff();
}

void GameWinEffect::OnClickEnd()
{
    if (isClickedBtnEnd)
        return;
    // Set before the hand-over and not cleared afterwards, so a repeated call changes nothing and
    // _endCount stays at 1.
    isClickedBtnEnd = true;
    ++_endCount;
    QeLogger::Log("OnClickEnd_Win");
    ending::HandOverToResult(*this, QeE_CHARACTER_SITUATION::WIN);
}
