/*
 * Runs the solo defeat from the moment it is announced until the result screen takes over.
 * GameLose_Active silences the match and starts a routine that polls until the screen is quiet;
 * ShowLose then opens the panel and starts a chain of named steps, each scheduling the next
 * through NextStep. SetupDeadResult fills the texts and may run before that; if it has not,
 * ShowLose supplies an unknown reason outside a scripted match. Callbacks and the routine hold a
 * Ref to the panel and check it, because the panel can be gone by the time they run.
 */
#include "match/presentation/ending/GameOverEffect.h"

#include "core/QeLogger.h"
#include "data/lookups/DeadReasonResultLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/NamedCall.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/text/KoreanParticles.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIWidget.h"
#include "match/GuideSeams.h"
#include "match/Ingame.h"
#include "match/hud/IngamePanelManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/EventEffect.h"
#include "match/presentation/ending/EndGameAnimation.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"

namespace M = Varnholt::Model;
using Reason = M::DeadReasonResult;

namespace
{

constexpr const char* kShade = "BgShadow_Black";
constexpr const char* kReasonLabel = "Lines/Line_Reason";
constexpr const char* kMessageLabel = "Lines/Line_Message";
// The health bar counts as run down at or below this fill.
constexpr float kDrainedFill = 0.001f;

bool InTeamMode()
{
    return Ingame_Socket::isTeamMode();
}

void ReleaseScenario()
{
    MatchGuideSeams::Scenario().Release();
}

// Acts only while the match status is Battle, so a defeat outside a fight leaves the battle
// manager alone.
void ForceEndFightIfShown()
{
    if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus == IngameStatus::Battle)
        if (BattleManager* battle = BattleManager::Instance())
            battle->ForceEndBattle();
}

void CloseVisiblePanelsAndBackdrop()
{
    IngamePanelManager::Instance().closeAll();
    if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
        backdrop->SetActiveMainCollider(false);
}

} // namespace

// NextStep finds its steps by these strings, so a renamed step must be changed here and at the
// call that names it, or the sequence stops with a warning. The base panel's table is passed along
// as the second part.
const engine::NamedCallTable* GameOverEffect::NamedCalls() const
{
    static const engine::NamedCallTable table{
        {engine::NamedCall("ShowFadeEffect_STEP1", &GameOverEffect::ShowFadeEffect_STEP1),
         engine::NamedCall("ShowFadeEffect_STEP2", &GameOverEffect::ShowFadeEffect_STEP2),
         engine::NamedCall("ShowFadeEffect_STEP3", &GameOverEffect::ShowFadeEffect_STEP3),
         engine::NamedCall("OnClickEnd", &GameOverEffect::OnClickEnd),
         engine::NamedCall("OnBackKey", &GameOverEffect::OnBackKey)},
        Ingame_Panel<GameOverEffect>::NamedCalls()};
    return &table;
}

void GameOverEffect::_Awake()
{
    deadReasonResult = Reason();
    _hasReason = false;
    _parts.Bind(*Owner(), "GameOverEffect");
    engine::SceneObject* shade = Owner()->Find(kShade);
    objBgShadow_Black = engine::Ref<engine::ui::UIWidget>(shade != nullptr ? shade->GetComponent<engine::ui::UIWidget>()
                                                                          : nullptr);
    deadReasonLabel = engine::Ref<engine::ui::UILabel>(ending::FindLabel(*Owner(), kReasonLabel, "GameOverEffect"));
    message = engine::Ref<engine::ui::UILabel>(ending::FindLabel(*Owner(), kMessageLabel, "GameOverEffect"));
    // The tap goes to OnBackKey and not to OnClickEnd, so the broadcast is switched off first and
    // the handover follows from its end.
    if (engine::SceneObject* end = _parts.button.Get())
        _endTap = engine::ui::UIEventTrigger::Get(end)->onClick.Add(
            [self = engine::Ref<GameOverEffect>(this)]
            {
                if (GameOverEffect* defeat = self.Get())
                    defeat->OnBackKey();
            });
}

// ---- Comment lines ----

std::string GameOverEffect::RenderMessage(const std::optional<M::BattleResult>& result,
                                          const std::optional<Reason>& reason)
{
    using ending::NumberedLine;
    // Also the outcome when the match result could not be fetched, since SetupDeadResult always
    // passes a reason.
    if (!result || !reason)
        return LocalizationDB::Dynamic("패배 이유를 알 수 없음");
    // The cause of death outranks the placing: a trap death at rank 9 draws from the trap lines,
    // not from those for ranks 8 to 10.
    if (reason->type == Reason::Type::Trap)
        return NumberedLine("트랩 킬 패배_{0:00}", 7);
    if (reason->type == Reason::Type::SystemShutdown)
        return NumberedLine("해킹 패배_{0:00}", 7);
    // The ranks are tested from the highest number down, so each test needs only a lower bound:
    // rank 9 stops here, rank 6 at the next test, and rank 3 falls through to the last line.
    if (result->rank >= 8)
        return NumberedLine("8~10위 패배_{0:00}", 7);
    if (result->rank >= 5)
        return NumberedLine("5~7위 패배_{0:00}", 7);
    return NumberedLine("2~4위 패배_{0:00}", 7);
}

void GameOverEffect::SetMessage(std::string text)
{
    _message = std::move(text);
    ending::SetLine(message.Get(), _message);
}

void GameOverEffect::SetReasonLine(const Reason& reason, bool tutorialGiveUp)
{
    if (tutorialGiveUp)
        _reasonLine = LocalizationDB::Dynamic("게임을 포기했습니다!");
    else
        _reasonLine = engine::FixKoreanParticles(M::DeadReasonResultLookups::GetDeadReasonString(reason, Reason::MsgType::PlayerDied, ""));
    ending::SetLine(deadReasonLabel.Get(), _reasonLine);
    QeLogger::Log(engine::Format("{0} {1}", engine::Enum<Reason::Type>::Name(reason.type), _reasonLine));
}

// ---- The texts ----

void GameOverEffect::SetupDeadResult(const Reason& reason)
{
    if (InTeamMode())
        return;
    if (EndGameAnimation* animation = _parts.endGameAnimation.Get())
        animation->SetGameMode(EndGameAnimation::GameMode::Normal);

    const ending::Portrait portrait = ending::KillerPortrait(reason);
    // The reason is stored and flagged before the requests go out. ShowLose reads the flag and
    // would otherwise fill the panel again with an unknown reason.
    deadReasonResult = reason;
    _hasReason = true;
    _subjectCode = portrait.code;
    _parts.ShowPortrait(portrait);

    if (Ingame_Socket* facade = Ingame_Socket::Instance())
    {
        // The status answer refreshes the result screen's player list; the result picks the comment.
        facade->BattleStatus(nullptr);
        // The comment line appears when this answer arrives, while portrait and reason are set
        // right away. The lambda carries its own copy of the reason because the parameter is only
        // a reference.
        facade->GetGameResult(
            [self = engine::Ref<GameOverEffect>(this), reason](const std::optional<M::BattleResult>& result)
            {
                if (GameOverEffect* effect = self.Get())
                    effect->SetMessage(RenderMessage(result, reason));
            });
    }
    else
    {
        if (Ingame_Result* screen = Ingame_Result::Instance())
            screen->SetResultSenario(false, false, std::nullopt);
        SetMessage(LocalizationDB::Dynamic("튜토리얼 패배"));
    }
    // The special sentence needs both a scripted match and a give-up; giving up in a normal match
    // gets the usual reason sentence.
    SetReasonLine(reason, GuidedMatch::isScripted && reason.type == Reason::Type::GiveUp);
}

// ---- The sequence ----

void GameOverEffect::GameLose()
{
    // Counted before the mode check, so calls in team modes are included.
    ++_loseCount;
    if (InTeamMode())
        return;
    GameLose_Active();
}

void GameOverEffect::GameLose_Active()
{
    // The skill sound and the scenario are released on every call, even on one that the check
    // below turns away.
    QeSoundManager::Instance().StopSkillSound();
    ReleaseScenario();
    if (_isDoingEffect)
    {
        QeLogger::Log("[GameLose] This method was already called");
        return;
    }
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->SetBlurEffect(true);
    // Set before anything else is triggered, so a further call during the sequence returns above
    // instead of starting a second wait.
    _isDoingEffect = true;
    waitTime = 0.0f;
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
        backdrop->CloseAllPopupPanel();
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().FieldEffectForceDeactivated();
    Owner()->SetActive(true);
    ForceEndFightIfShown();
    if (Ingame::inst != nullptr)
    {
        const PlayerContext& player = Ingame::inst->player();
        // Health that is not yet 0 is shown as 0, so the bar runs down. IsScreenBusy waits for
        // that run to finish before the panel opens.
        if (player.GetHealth() != 0.0f)
            if (Ingame_Basic* hud = Ingame_Basic::Instance())
                hud->SetHealth(0.0f, player.GetMaxHealth());
        QeSoundManager::Instance().EndBattle(player.currentFieldType);
    }
    if (_wait.IsRunning())
        StopRoutine(_wait);
    _wait = StartRoutine(QuietScreenThenShow());
}

// Besides answering, this closes the HUD while a banner plays. That happens only once the match is
// Idle and the health bar has drained, because the earlier checks return first. The IsFading test
// keeps the repeated polling from closing a HUD that is already fading.
bool GameOverEffect::IsScreenBusy()
{
    if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus != IngameStatus::Idle)
        return true;
    Ingame_Basic* hud = Ingame_Basic::Instance();
    if (hud != nullptr && hud->GetHealthEffectProgress() > kDrainedFill)
        return true;
    if (EventEffect* banners = EventEffect::Instance(); banners != nullptr && banners->IsPlayingEvent())
    {
        if (hud != nullptr && !hud->IsFading())
            hud->close();
        return true;
    }
    return false;
}

// Checks once per fixed step. If a step took 0.5 s, ten busy checks would bring waitTime to 5.0,
// which is not over the limit, so an eleventh check follows; at 5.5 the routine waits one more
// step and shows the defeat anyway.
engine::Routine GameOverEffect::QuietScreenThenShow()
{
    engine::Ref<GameOverEffect> self(this);
    const engine::WaitForFixedUpdate step{1};
    while (true)
    {
        if (waitTime > MAX_WAIT_TIME)
        {
            co_await step;
            // The panel may have been destroyed while the routine was suspended, so this test must
            // come before any member is used, after each co_await.
            if (self.Get() == nullptr)
                co_return;
            QeLogger::Log("[GameOverEffect] time out");
            break;
        }
        if (!IsScreenBusy())
            break;
        waitTime += static_cast<float>(engine::Time::FixedDeltaTime());
        co_await step;
        if (self.Get() == nullptr)
            co_return;
    }
    ShowLose();
}

void GameOverEffect::ShowLose()
{
    if (EffectManager* effects = EffectManager::Instance())
        effects->StopEffect();
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::DEAD);
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
    {
        if (Ingame::inst != nullptr)
        {
            const PlayerContext& player = Ingame::inst->player();
            QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, player.SkinType(),
                                                 QeE_CHARACTER_SITUATION::DIE, player.voiceName(), false);
        }
        QeSoundManager::Instance().PlayIngameAnnounce(QeE_ANNOUNCE_VOICE_TYPE::alarm_someone_die, 0);
        facade->HackScene(false);
        const Ingame_Result* screen = Ingame_Result::Instance();
        // The dead message is held back only when a result screen exists and its status is
        // NO_ACTION.
        if (screen == nullptr || screen->p_ResultStatus() != ResultStatus::NO_ACTION)
            facade->ShoutDeadMessage();
    }
    CloseVisiblePanelsAndBackdrop();
    // The game has ended: openPopup would refuse, the ending opens regardless.
    open();
    ++_shownCount;
    // Covers a defeat that starts without a reason. In team modes SetupDeadResult returns at once,
    // so this fills nothing there.
    if (!GuidedMatch::isScripted && !_hasReason)
        SetupDeadResult(Reason(Reason::Type::Unknown));
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->GameOver();
    // With the shade present, STEP1 starts after 1 s, the shade takes 1 s to reach 0.4 and 1 s to
    // clear, and STEP3 starts the broadcast about 3 s after the panel opens.
    NextStep("ShowFadeEffect_STEP1", kFirstStepDelay);
}

void GameOverEffect::NextStep(const std::string& method, float wait)
{
    // Only one step is pending at a time: the name scheduled last is cancelled before the new one
    // is stored, so two chains cannot run side by side.
    if (!_nextEvent.empty())
        CancelInvoke(_nextEvent);
    _nextEvent = method;
    if (!InvokeNamed(method, wait))
        QeLogger::LogWarning("[GameOverEffect.NextStep] no step {0}", method);
}

// `next` is kept as a bare pointer until the tween finishes, so it must point to text that lives
// that long, such as the string literals passed by the steps.
void GameOverEffect::FadeShade(float alpha, const char* next)
{
    engine::ui::UIWidget* shade = objBgShadow_Black.Get();
    if (shade == nullptr)
    {
        // Without the shade the next step waits as long as the fade would have taken, so the
        // sequence keeps its timing and still reaches the broadcast.
        NextStep(next, kShadeSeconds);
        return;
    }
    engine::TweenAlpha* tween = engine::TweenAlpha::Begin(*shade->Owner(), kShadeSeconds, alpha);
    tween->SetOnFinished({engine::TweenFinish::Call(
        [self = engine::Ref<GameOverEffect>(this), next]
        {
            if (GameOverEffect* defeat = self.Get())
                defeat->NextStep(next, 0.0f);
        })});
}

void GameOverEffect::ShowFadeEffect_STEP1()
{
    FadeShade(kShadeAlpha, "ShowFadeEffect_STEP2");
}

void GameOverEffect::ShowFadeEffect_STEP2()
{
    FadeShade(0.0f, "ShowFadeEffect_STEP3");
}

void GameOverEffect::ShowFadeEffect_STEP3()
{
    // Without an animator the broadcast is not started from here.
    if (engine::Animator* animator = _parts.anim.Get())
        animator->SetBool("Start", true);
}

void GameOverEffect::OnBackKey()
{
    // Only switches the broadcast off; the panel itself stays open until OnClickEnd.
    if (EndGameAnimation* animation = _parts.endGameAnimation.Get())
        animation->tvoff();
}

void GameOverEffect::OnClickEnd()
{
    // The handover closes this panel, so a second call after it ends here and does not open the
    // result screen again.
    if (!IsOpened())
        return;
    ++_endCount;
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->SetColorDark();
    // Makes the panel invisible before the handover, which closes it only after the result screen
    // has been opened.
    setPanelAlpha(0.0f);
    ending::HandOverToResult(*this, QeE_CHARACTER_SITUATION::LOSE);
}
