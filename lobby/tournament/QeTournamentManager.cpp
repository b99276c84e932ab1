#include "lobby/tournament/QeTournamentManager.h"

#include "core/QeTimer.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "model/state/AccountSeams.h"
#include "net/api/ApiEndpointRequest.h"

#include <memory>

namespace
{
namespace M = Varnholt::Model;

std::unique_ptr<QeTournamentManager>& Slot()
{
    static std::unique_ptr<QeTournamentManager> instance;
    return instance;
}

// The server's date-times and the device's clock are compared as the same UTC instants; the
// client converts neither.
engine::json::Instant Now()
{
    return engine::Services::WallClock()->UtcNow();
}

class TournamentSeam final : public IAccountTournament
{
public:
    void SetStartDtm(std::optional<engine::json::Instant> startDtm) override
    {
        if (startDtm)
            QeTournamentManager::Instance().p_startDtm(startDtm);
    }
};
} // namespace

QeTournamentManager& QeTournamentManager::Instance()
{
    if (!Slot())
        Slot() = std::make_unique<QeTournamentManager>();
    return *Slot();
}

void QeTournamentManager::ResetInstanceForTests()
{
    Slot().reset();
}

void QeTournamentManager::InstallAccountSeam()
{
    AccountSeams::InstallTournament(std::make_shared<TournamentSeam>());
}

void QeTournamentManager::p_summary(std::optional<TournamentApi::TournamentSummary> summary)
{
    _summary = std::move(summary);
    if (_summary && _summary->tournament && _summary->tournament->startDtm)
        _startDtm = _summary->tournament->startDtm;
}

const M::TournamentEntry* QeTournamentManager::FirstEntry() const
{
    if (!_summary || !_summary->IsParticipated() || !_summary->userEntryList || _summary->userEntryList->empty())
        return nullptr;
    return &_summary->userEntryList->front();
}

QeE_TOURNAMENT_MODE QeTournamentManager::p_selectedMode() const
{
    const M::TournamentEntry* entry = FirstEntry();
    if (entry == nullptr)
        return _selectedMode;
    const auto mode = static_cast<QeE_TOURNAMENT_MODE>(entry->tournamentMode);
    return engine::Enum<QeE_TOURNAMENT_MODE>::NameOf(mode) ? mode : QeE_TOURNAMENT_MODE::None;
}

M::LeagueBorder QeTournamentManager::p_selectedLeagueBorder() const
{
    const M::TournamentEntry* entry = FirstEntry();
    return entry != nullptr ? entry->leagueBorder : _selectedLeagueBorder;
}

void QeTournamentManager::RequestApi_Summary(std::function<void()> cb)
{
    ApiEndpointRequest<TournamentApi::TournamentSummary>(
        TournamentApi::getTournamentSummery(),
        [cb = std::move(cb)](std::shared_ptr<TournamentApi::TournamentSummary> summary)
        {
            if (summary)
                Instance().p_summary(*summary);
            if (cb)
                cb();
        });
}

bool QeTournamentManager::IsEnd() const
{
    if (!_summary || _summary->stage == 0 || !_summary->tournament)
        return true;
    return _startDtm && *_startDtm > Now();
}

int32_t QeTournamentManager::GetStageTotalTime() const
{
    if (!_summary || !_summary->modeSetting)
        return 0;
    return _summary->modeSetting->matchingDuration + _summary->modeSetting->stageDuration;
}

engine::json::Instant QeTournamentManager::GetStageStartTime(int32_t stage) const
{
    const engine::json::Instant start = _startDtm.value_or(engine::json::Instant{});
    return start + std::chrono::minutes(static_cast<int64_t>(GetStageTotalTime()) * (stage - 1));
}

engine::json::Instant QeTournamentManager::GetStageEnterDeadLine(int32_t stage) const
{
    const int32_t window = _summary && _summary->modeSetting ? _summary->modeSetting->matchingDuration : 0;
    return GetStageStartTime(stage) + std::chrono::minutes(window);
}

QeTournamentManager::Span QeTournamentManager::GetRemainTimeToEnterDeadLine(int32_t stage) const
{
    return GetStageEnterDeadLine(stage) - Now();
}

bool QeTournamentManager::IsCanEnter() const
{
    return GetRemainTimeToEnterDeadLine(CurrentStage()) > Span::zero();
}

bool QeTournamentManager::IsFinalStage() const
{
    return !IsEnd() && _summary->modeSetting && _summary->stage == _summary->modeSetting->maxStage;
}

bool QeTournamentManager::IsFinalStage(int64_t stage) const
{
    if (!_summary || !_summary->modeSetting)
        return stage == 2;
    return stage == _summary->modeSetting->maxStage;
}

QeTournamentManager::Span QeTournamentManager::GetRemainTimeForOpen() const
{
    if (!IsEnd())
        return std::chrono::hours(999);
    return _startDtm.value_or(engine::json::Instant{}) - Now();
}

std::string QeTournamentManager::GetRemainTimeToString_For_EnterDeadLine(bool isElectronicClock) const
{
    int64_t seconds = 0;
    if (IsCanEnter())
        seconds = std::chrono::duration_cast<std::chrono::seconds>(GetRemainTimeToEnterDeadLine(CurrentStage())).count();
    return QeTimer::GetTimeToString_AutoUseTwoUnit(seconds, isElectronicClock);
}
