#include "core/EventLogger.h"
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/LeagueDB.h"
#include "data/tables/ScenarioDB.h"
#include "match/Ingame.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/scenario/ScenarioLoader.h"
#include "match/state/PlayerContext.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/ScenarioProgress.h"
#include "net/api/RequestDelegate.h"
#include "net/api/ScenarioApi.h"
#include "services/QePluginLogManager.h"

#include <charconv>
#include <memory>
#include <optional>
#include <utility>

namespace M = Varnholt::Model;

namespace
{

// A loaded scenario is named by its id, a task number written in digits ("00101").
std::optional<int32_t> ScenarioNumber(const std::string& name)
{
    int32_t number = 0;
    const char* end = name.data() + name.size();
    const auto [at, error] = std::from_chars(name.data(), end, number);
    if (name.empty() || error != std::errc{} || at != end || number <= 0)
        return std::nullopt;
    return number;
}

} // namespace

void Ingame_Result::SetResultSenario(bool isSuccess, bool isBattleTraining, const std::optional<M::BattleResult>& result)
{
    using Event = QePluginLogManager::QeE_EVENT_LOG_TYPE;
    if (isSuccess)
        QePluginLogManager::Instance().TrackEvent(isBattleTraining ? Event::CompleteCombatPractice
                                                                   : Event::CompleteTutorial);
    resultStatus = ResultStatus::SCENARIO;
    _isSuccess = isSuccess;
    _isBattleTraining = isBattleTraining;
    ++_scenarioCount;
    InitButtons();

    std::vector<M::ScenarioInfo> scenarios = ScenarioLoader::Instance().GetScenarioData();
    for (const M::ScenarioInfo& scenario : scenarios)
    {
        if (isSuccess)
            EventLogger::Instance().LogScenarioClear(scenario.id);
        else
            EventLogger::Instance().LogScenarioFailed(scenario.id);
    }
    if (_clearRoutine.IsRunning())
    {
        QeLogger::LogWarning("[Ingame_Result.SetResultSenario] a second scripted result replaces the first");
        _clearRoutine.Stop();
    }
    _clearRoutine = StartRoutine(RequestClearScenario(isSuccess, std::move(scenarios), result));
    if (!_clearRoutine.IsRunning() && !_clearRoutine.IsDone())
    {
        // A hidden screen runs no routine: show the result without the scenarios' rewards.
        QeLogger::LogError("[Ingame_Result.SetResultSenario] the screen is hidden; no scenario is cleared");
        battleResult = result.value_or(M::BattleResult{});
        battleResult->gainedRankPoint = battleResult->gainedGold = battleResult->gainedGem = 0;
        InitWidgets(true, *battleResult);
    }
    SetTitle(PlayMode::TUTORIAL, 0, isSuccess);
}

engine::Routine Ingame_Result::RequestClearScenario(bool isSuccess, std::vector<M::ScenarioInfo> scenarios,
                                                    std::optional<M::BattleResult> result)
{
    int32_t rankPoint = 0;
    int32_t gold = 0;
    int32_t gem = 0;
    if (isSuccess)
    {
        for (const M::ScenarioInfo& scenario : scenarios)
        {
            const std::optional<int32_t> number = ScenarioNumber(scenario.id);
            if (!number)
            {
                QeLogger::LogError("[Ingame_Result.RequestClearScenario] the scenario {0} has no number",
                                   scenario.id);
                continue;
            }
            auto reply = std::make_shared<std::shared_ptr<ScenarioApi::ScenarioClearResult>>();
            const engine::Routine asking = RequestDelegate::request<ScenarioApi::ScenarioClearResult>(
                ScenarioApi::ScenarioClear(*number),
                [reply](const std::optional<RequestDelegateError>& error,
                        std::shared_ptr<ScenarioApi::ScenarioClearResult> answer)
                {
                    // A refusal still carries an envelope, read as an empty reward: it is no clear.
                    if (!error)
                        *reply = std::move(answer);
                });
            // The central error handling may take a failure without calling back: wait for the
            // request's routine rather than for the answer.
            const engine::WaitWhile waiting{[asking] { return asking.IsRunning(); }};
            co_await waiting;
            if (*reply == nullptr)
            {
                QeLogger::LogError("[Ingame_Result.RequestClearScenario] no clear result for the scenario {0}",
                                   scenario.id);
                continue;
            }
            const M::TaskReward& reward = (*reply)->taskReward;
            rankPoint += reward.rankPoint;
            gold += reward.gold;
            gem += reward.gem;
            M::ScenarioInfo cleared;
            cleared.id = scenario.id;
            if (GameDB::scenario != nullptr)
                if (const M::ScenarioInfo* row = GameDB::scenario->GetScenario(scenario.id))
                    cleared = *row;
            ScenarioProgress::SetClear(cleared);
        }
        if (const std::shared_ptr<M::User>& user = QePlayerInfo::Instance().p_user())
            user->leaguePoint += rankPoint;
    }

    M::BattleResult shown;
    if (result)
    {
        shown = *result;
    }
    else if (Ingame::inst != nullptr && Ingame::inst->player().fieldCharacter)
    {
        const M::FieldCharacter& character = *Ingame::inst->player().fieldCharacter;
        shown.beforeExp = character.enhanceExp;
        if (GameDB::character != nullptr)
            if (const CharacterGradeData* grade = GameDB::character->GetCharacterGradeData(character.characterGrade))
                shown.maxExp = grade->p_maxExp();
    }
    shown.gainedRankPoint = rankPoint;
    shown.gainedGold = gold;
    shown.gainedGem = gem;
    battleResult = shown;
    InitWidgets(true, shown);

    M::League league = M::League::NONE;
    if (const std::shared_ptr<M::User>& user = QePlayerInfo::Instance().p_user(); user != nullptr && GameDB::league)
        league = GameDB::league->GetLeagueByPoint(user->leaguePoint);
    TrackingEventLeague(league);
}
