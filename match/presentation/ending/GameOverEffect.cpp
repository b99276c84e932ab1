#include "match/presentation/ending/GameOverEffect.h"

#include "core/QeGameManager.h"
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/MonsterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "resources/sound/QeSoundManager.h"
#include "tutorial/QeTutorialManager.h"

namespace M = Varnholt::Model;
using Reason = M::DeadReasonResult;

namespace
{

bool InTeamMode()
{
    return Ingame_Socket::isTeamMode();
}

std::string MyNickname()
{
    return Ingame::inst != nullptr ? Ingame::inst->player().GetMyNickname() : std::string();
}

// One numbered row of a comment family: "{0:00}" filled with a number drawn from 1 to `last`.
std::string NumberedLine(std::string_view key, int32_t last)
{
    const int32_t n = engine::Services::Random()->RangeInclusive(1, last);
    return LocalizationDB::Dynamic(engine::Format(key, n));
}

} // namespace

std::string GameOverEffect::RenderMessage(const std::optional<M::BattleResult>& result,
                                          const std::optional<Reason>& reason)
{
    if (!result || !reason)
        return LocalizationDB::Dynamic("패배 이유를 알 수 없음");
    if (reason->type == Reason::Type::Trap)
        return NumberedLine("트랩 킬 패배_{0:00}", 7);
    if (reason->type == Reason::Type::SystemShutdown)
        return NumberedLine("해킹 패배_{0:00}", 7);
    if (result->rank >= 8)
        return NumberedLine("8~10위 패배_{0:00}", 7);
    if (result->rank >= 5)
        return NumberedLine("5~7위 패배_{0:00}", 7);
    return NumberedLine("2~4위 패배_{0:00}", 7);
}

void GameOverEffect::SetupDeadResult(const Reason& reason)
{
    if (InTeamMode())
        return;
    _reason = reason;
    _hasReason = true;

    const std::string me = MyNickname();
    if (reason.type == Reason::Type::Monster || reason.type == Reason::Type::NoAction)
        _subjectCode = GameDB::monster != nullptr ? GameDB::monster->GetName(reason.killerMonsterClass) : "???";
    else if (reason.killerNickName.empty() || reason.killerNickName == me)
        _subjectCode = me;
    else
        _subjectCode = reason.killerNickName;

    if (Ingame_Socket* facade = Ingame_Socket::Instance())
    {
        // The status answer refreshes the result screen's player list; the result picks the comment.
        facade->BattleStatus(nullptr);
        engine::Ref<GameOverEffect> self(this);
        facade->GetGameResult(
            [self, reason](const std::optional<M::BattleResult>& result)
            {
                if (GameOverEffect* effect = self.Get())
                    effect->_message = RenderMessage(result, reason);
            });
    }
    else
    {
        if (Ingame_Result* screen = Ingame_Result::Instance())
            screen->SetResultSenario(false, false, std::nullopt);
        _message = LocalizationDB::Dynamic("튜토리얼 패배");
    }

    if (QeTutorialManager::isTutorial && reason.type == Reason::Type::GiveUp)
        _reasonLine = LocalizationDB::Dynamic("게임을 포기했습니다!");
    else
        _reasonLine = reason.GetDeadReasonString(Reason::MsgType::PlayerDied, "");
    QeLogger::Log(engine::Format("{0} {1}", engine::Enum<Reason::Type>::Name(reason.type), _reasonLine));
}

void GameOverEffect::GameLose()
{
    ++_loseCount;
    if (InTeamMode())
        return;
    GameLose_Active();
}

void GameOverEffect::GameLose_Active()
{
    QeSoundManager::Instance().StopSkillSound();
    if (_isDoingEffect)
    {
        QeLogger::Log("[GameLose] This method was already called");
        return;
    }
    _isDoingEffect = true;
    waitTime = 0.0f;
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
        backdrop->Close();
    if (Ingame::inst != nullptr)
        Ingame::inst->eventManager().FieldEffectForceDeactivated();
    if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus == IngameStatus::Battle)
    {
        if (BattleManager* battle = BattleManager::Instance())
            battle->ForceEndBattle();
    }
    if (Ingame::inst != nullptr)
        QeSoundManager::Instance().EndBattle(Ingame::inst->player().currentFieldType);
    _wait = StartRoutine(QuietScreenThenShow());
}

engine::Routine GameOverEffect::QuietScreenThenShow()
{
    engine::Ref<GameOverEffect> self(this);
    const engine::WaitForFixedUpdate step{1};
    while (true)
    {
        if (self.Get() == nullptr)
            co_return;
        if (waitTime > kMaxWaitSeconds)
        {
            co_await step;
            if (self.Get() == nullptr)
                co_return;
            QeLogger::Log("[GameOverEffect] time out");
            break;
        }
        const bool busy = Ingame::inst != nullptr && Ingame::inst->game().gameStatus != IngameStatus::Idle;
        if (!busy)
            break;
        waitTime += static_cast<float>(engine::Time::FixedDeltaTime());
        co_await step;
    }
    ShowLose();
}

void GameOverEffect::ShowLose()
{
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::DEAD);
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
    {
        QeSoundManager::Instance().PlayIngameAnnounce(QeE_ANNOUNCE_VOICE_TYPE::alarm_someone_die, 0);
        const Ingame_Result* screen = Ingame_Result::Instance();
        if (screen == nullptr || screen->p_ResultStatus() != ResultStatus::NO_ACTION)
            facade->ShoutDeadMessage();
    }
    if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
        backdrop->Close();
    // The game has ended: openPopup would refuse, the ending opens regardless.
    open();
    ++_shownCount;
    if (!QeTutorialManager::isTutorial && !_hasReason)
        SetupDeadResult(Reason(Reason::Type::Unknown));
}

void GameOverEffect::OnClickEnd()
{
    if (!IsOpened())
        return;
    close();
    if (Ingame_Result* screen = Ingame_Result::Instance())
        screen->open();
    if (BattleManager* battle = BattleManager::Instance())
        battle->ForceEndBattle();
}
