// The team forms of the defeat and win sequences: the same panels, with the final score of a team
// match instead of a killer and a rank.

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/session/Ingame_Socket.h"
#include "resources/sound/QeSoundManager.h"

namespace M = Varnholt::Model;

namespace
{

std::string ScoreLine(const M::WinTeamNoti& outcome)
{
    return engine::Format("{0} : {1}", outcome.scoreRed, outcome.scoreBlue);
}

} // namespace

void GameOverEffect::SetupLoseTeam(const M::DeadReasonResult& reason, const M::WinTeamNoti& outcome)
{
    _reason = reason;
    _hasReason = true;
    _teamOutcome = outcome;
    _subjectCode = ScoreLine(outcome);
    _reasonLine = reason.GetDeadReasonString(M::DeadReasonResult::MsgType::PlayerDied, "");
    _message = LocalizationDB::Dynamic("팀 패배");
    QeLogger::Log(engine::Format("[GameOverEffect] team loss {0}", _subjectCode));
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
    {
        // The status answer refreshes the result screen's player list; the result goes to the
        // result screen by itself.
        facade->BattleStatus(nullptr);
        facade->GetGameResult(nullptr);
    }
}

void GameWinEffect::GameWin_Team(const M::WinTeamNoti& outcome, float time)
{
    _teamWins.push_back(TeamPlayed{outcome, time});
    QeSoundManager::Instance().StopSkillSound();
    _message = LocalizationDB::Dynamic(outcome.winTeamNumber < 0 || outcome.winTeamNumber > 2 ? "무승부" : "팀 승리");
    _comment = ScoreLine(outcome);
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
        facade->BattleStatus(nullptr);
    PrepareEffect(time);
}
