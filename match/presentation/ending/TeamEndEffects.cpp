// The team forms of the defeat and win endings: the player's own portrait with the team-mates, and
// the comment lines of the own team's final score.

#include "core/QeLogger.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "engine/text/KoreanParticles.h"
#include "match/Ingame.h"
#include "match/presentation/ending/EndGameAnimation.h"
#include "match/presentation/ending/GameOverEffect.h"
#include "match/presentation/ending/GameWinEffect.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/TeamGameContext.h"
#include "model/records/MatchEnumExtensions.h"
#include "model/records/TeamPlayer.h"
#include "resources/sound/QeSoundManager.h"

namespace M = Varnholt::Model;

namespace
{

TeamGameContext* TeamContext()
{
    if (Ingame::inst == nullptr)
        return nullptr;
    // In a solo match the cast yields null, so callers use this as the test for a team match too.
    return dynamic_cast<TeamGameContext*>(&Ingame::inst->game());
}

// The own team's score: red's for team 1, blue's otherwise.
int32_t OwnScore(const M::WinTeamNoti& notice)
{
    const TeamGameContext* context = TeamContext();
    // Without a team context the number is 0, which leads to blue's score.
    const int32_t team = context != nullptr ? context->GetTeamNumber() : 0;
    return team == TeamGameContext::kRed ? notice.scoreRed : notice.scoreBlue;
}

// The score rows of one side. The 1~5 rows begin at a score of 2: a single kill reads as none.
struct ScoreRows
{
    // Each pair is a text pattern and the last number that NumberedLine is given with it.
    const char* from16;
    int32_t last16;
    const char* from11;
    int32_t last11;
    const char* from6;
    int32_t last6;
    const char* from2;
    int32_t last2;
    const char* none;
    int32_t lastNone;
};

// The two tables differ in these numbers: for 11~15 kills a defeat passes 4 and a win 5, so a
// change to one side does not carry over to the other.
constexpr ScoreRows kLoseRows{"팀_16~20킬 패배_{0:00}", 5, "팀_11~15킬 패배_{0:00}", 4, "팀_6~10킬 패배_{0:00}", 6,
                              "팀_1~5킬 패배_{0:00}",   6, "팀_0킬 패배_{0:00}",     5};
constexpr ScoreRows kWinRows{"팀_16~20킬 우승_{0:00}", 5, "팀_11~15킬 우승_{0:00}", 5, "팀_6~10킬 우승_{0:00}", 7,
                             "팀_1~5킬 우승_{0:00}",   7, "팀_0킬 우승_{0:00}",     5};

std::string ScoreLine(const ScoreRows& rows, int32_t score)
{
    using ending::NumberedLine;
    // Tested from the highest row down, so the first match wins: 12 fails 16 and takes the 11 row,
    // 21 still takes the 16 row, and 1 ends at `none`.
    if (score >= 16)
        return NumberedLine(rows.from16, rows.last16);
    if (score >= 11)
        return NumberedLine(rows.from11, rows.last11);
    if (score >= 6)
        return NumberedLine(rows.from6, rows.last6);
    if (score >= 2)
        return NumberedLine(rows.from2, rows.last2);
    return NumberedLine(rows.none, rows.lastNone);
}

} // namespace

std::string GameOverEffect::RenderMessage_Team(const M::WinTeamNoti& notice)
{
    // The defeat side reads a draw from the notice, where winner 0 means nobody won; the win side
    // below asks the team context instead.
    if (notice.winTeamNumber == 0)
        return ending::NumberedLine("무승부_{0:00}", 4);
    return ScoreLine(kLoseRows, OwnScore(notice));
}

std::string GameWinEffect::RenderMessage_Team(const M::WinTeamNoti& notice)
{
    const TeamGameContext* context = TeamContext();
    // A win without a team context has no result to read and reports an unknown reason.
    if (context == nullptr)
        return LocalizationDB::Dynamic("우승 이유를 알 수 없음");
    if (context->Result() == TeamGameContext::TeamResult::DRAW)
        return ending::NumberedLine("무승부_{0:00}", 4);
    return ScoreLine(kWinRows, OwnScore(notice));
}

void GameOverEffect::SetupLoseTeam(const M::DeadReasonResult& reason, const M::WinTeamNoti& notice)
{
    if (EndGameAnimation* animation = _parts.endGameAnimation.Get())
        animation->SetGameMode(EndGameAnimation::GameMode::Team);
    _teamOutcome = notice;
    const ending::Portrait portrait = ending::PlayerPortrait();
    _subjectCode = portrait.code;
    _parts.ShowPortrait(portrait);
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
    {
        // The status answer refreshes the result screen's player list.
        facade->BattleStatus(nullptr);
        // Only the arrival of the answer matters here: the fetched result is ignored and the line
        // comes from the notice, which the callback holds as its own copy.
        facade->GetGameResult(
            [self = engine::Ref<GameOverEffect>(this), notice](const std::optional<M::BattleResult>&)
            {
                if (GameOverEffect* effect = self.Get())
                    effect->SetMessage(RenderMessage_Team(notice));
            });
    }
    SetReasonLine(reason, false);
    _parts.ShowTeamMates();
}

void GameWinEffect::GameWin_Team(const M::WinTeamNoti& notice, float time)
{
    _teamWins.push_back(TeamPlayed{notice, time});
    QeSoundManager::Instance().StopSkillSound();
    ShowPlayer();
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
    {
        // The status itself goes unused; the line is built when the answer comes, from the team
        // context as it is then. Without a socket the comment is left unchanged.
        facade->BattleStatus(
            [self = engine::Ref<GameWinEffect>(this), notice](std::shared_ptr<M::BattleStatusResult>)
            {
                if (GameWinEffect* effect = self.Get())
                    effect->SetComment(RenderMessage_Team(notice));
            });
    }
    EndGameAnimation* animation = _parts.endGameAnimation.Get();
    // With a team context the mode and the headline follow its result; the fallback below plays
    // the normal broadcast with a connection message and leaves the team-mates out.
    if (const TeamGameContext* context = TeamContext())
    {
        if (context->Result() == TeamGameContext::TeamResult::DRAW)
        {
            if (animation != nullptr)
                animation->SetGameMode(EndGameAnimation::GameMode::Draw);
            SetMessage(LocalizationDB::Dynamic("무승부입니다"));
        }
        else
        {
            if (animation != nullptr)
                animation->SetGameMode(EndGameAnimation::GameMode::Team);
            // The particles are corrected on the finished sentence, after the team's name has been
            // put in.
            SetMessage(engine::FixKoreanParticles(engine::Format(LocalizationDB::Dynamic("{0}팀이 승리했습니다"),
                                                                 TeamNumberLookups::GetTeamName(static_cast<TeamNumber>(notice.winTeamNumber)))));
        }
        _parts.ShowTeamMates();
    }
    else
    {
        if (animation != nullptr)
            animation->SetGameMode(EndGameAnimation::GameMode::Normal);
        SetMessage(LocalizationDB::Dynamic("통신이 원활하지 않습니다"));
    }
    // Shared by all three outcomes, and it does not wait for the status answer.
    PrepareEffect(time);
}
