/*
 * Keeps the last tournament summary and a start time, and answers questions about stages,
 * deadlines and the player's standing by setting them against the clock. RequestApi_Summary
 * fetches a summary and stores it through the p_summary setter, which also refreshes the start;
 * the account seam can set the start on its own. Stage times are counted from that start, the
 * status is built from the stage times, and the mode and drop-out checks are built from the
 * status. Because the clock is read anew for these answers, two calls in a row can differ when a
 * deadline passes between them.
 */
#include "lobby/tournament/QeTournamentManager.h"

#include "core/QeLogger.h"
#include "core/QeTimer.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "model/state/AccountSeams.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/RequestDelegate.h"

#include <memory>

namespace
{
namespace M = Varnholt::Model;

// A function-local static exists from the first call on, so start-up order does not matter.
// Returning the pointer by reference lets Instance fill it and ResetInstanceForTests empty it.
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

// Forwards each call to whatever Instance() returns at that moment and stores no pointer, so an
// installed seam keeps working after the manager has been reset.
class TournamentSeam final : public IAccountTournament
{
public:
    void SetStartDtm(std::optional<engine::json::Instant> startDtm) override
    {
        // An answer without a start time must not erase a start that is already known.
        if (startDtm)
            QeTournamentManager::Instance().p_startDtm(startDtm);
    }
    bool IsWeekend() const override { return QeTournamentManager::Instance().IsWeekend(); }
    int32_t GetNeedTicketCountForEnter(int32_t mode) const override
    {
        return QeTournamentManager::Instance().GetNeedTicketCountForEnter(mode);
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
    // References taken from Instance() earlier dangle after this; the next Instance() call builds
    // a manager with default values.
    Slot().reset();
}

void QeTournamentManager::InstallAccountSeam()
{
    AccountSeams::InstallTournament(std::make_shared<TournamentSeam>());
}

void QeTournamentManager::p_summary(std::optional<TournamentApi::TournamentSummary> summary)
{
    _summary = std::move(summary);
    // The start is replaced only by a real one, so it survives an empty summary or one without a
    // tournament, and GetRemainTimeForOpen can still count from it.
    if (_summary && _summary->tournament && _summary->tournament->startDtm)
        _startDtm = _summary->tournament->startDtm;
}

const M::TournamentEntry* QeTournamentManager::FirstEntry() const
{
    // The pointer returned below points into _summary, so it must not be kept across a call that
    // stores another summary.
    if (!_summary || !_summary->IsParticipated() || !_summary->userEntryList ||
        _summary->userEntryList->empty())
        return nullptr;
    return &_summary->userEntryList->front();
}

QeE_TOURNAMENT_MODE QeTournamentManager::p_selectedMode() const
{
    const M::TournamentEntry* entry = FirstEntry();
    if (entry == nullptr)
        return _selectedMode;
    // The mode arrives as a plain number. One that the enum has no name for becomes None, so
    // callers get only declared modes.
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
    // The request layer hands a default record to an answer without results; this reader tells
    // the two apart, so that an answer without a summary leaves none (the lobby then says so)
    // instead of a record that reads as a tournament of stage 0.
    using Reader = RequestDelegate::ResultsOf<TournamentApi::TournamentSummary>;
    auto reader = std::make_shared<Reader>();
    IApiErrorPresenter::Current().ShowLoading(10);
    auto request = TournamentApi::getTournamentSummery();
    // Without a request no callback will ever come to take the overlay down, so it is hidden here;
    // cb is not called.
    if (!request)
    {
        IApiErrorPresenter::Current().HideLoading();
        return;
    }
    (void)RequestDelegate::request(
        std::move(request), true, reader,
        [reader, cb = std::move(cb)](const std::optional<RequestDelegateError>& error,
                                     RequestDelegate::EnvelopeResults* read)
        {
            // Hidden before the outcome is looked at, so that failure and success both release the
            // overlay.
            IApiErrorPresenter::Current().HideLoading();
            if (error)
            {
                // The old summary stays and nobody is called: the caller's next step needs one.
                QeLogger::LogError("[QeTournamentManager.RequestApi_Summary] " + error->message);
                return;
            }
            // The summary is stored before cb runs, so cb can read the new state. Instance() is
            // asked afresh instead of capturing this, which keeps a late answer off a manager that
            // was reset in the meantime.
            if (read != nullptr && reader->HasResults())
                Instance().p_summary(*reader->Take());
            else
                Instance().p_summary(std::nullopt);
            if (cb)
                cb();
        });
}

bool QeTournamentManager::IsEnd() const
{
    if (!_summary || _summary->stage == 0 || !_summary->tournament)
        return true;
    // Without a known start, a summary with a stage and a tournament counts as running.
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
    // Stages follow each other without a gap and count from 1. With 10 minutes of matching and 20
    // of play, stage 1 begins at the start itself and stage 3 begins 30 * 2 = 60 minutes later.
    // The product is formed in 64 bits so that it cannot overflow.
    return start + std::chrono::minutes(static_cast<int64_t>(GetStageTotalTime()) * (stage - 1));
}

engine::json::Instant QeTournamentManager::GetStageEnterDeadLine(int32_t stage) const
{
    // The entry window is the first part of the stage: with 10 minutes of matching, a stage that
    // begins at 12:00 closes its entry at 12:10.
    const int32_t window = _summary && _summary->modeSetting ? _summary->modeSetting->matchingDuration : 0;
    return GetStageStartTime(stage) + std::chrono::minutes(window);
}

QeTournamentManager::Span QeTournamentManager::GetRemainTimeToEnterDeadLine(int32_t stage) const
{
    return GetStageEnterDeadLine(stage) - Now();
}

bool QeTournamentManager::IsCanEnter() const
{
    // Only the deadline is tested, not whether the stage has begun. At the exact deadline the
    // remaining time is zero and entry is closed.
    return GetRemainTimeToEnterDeadLine(CurrentStage()) > Span::zero();
}

bool QeTournamentManager::IsFinalStage() const
{
    // IsEnd() is false only when a summary exists, so it must be tested first for the accesses
    // after it to be valid.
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
    // A closed window leaves 0, so no negative time is shown. The cast drops fractions: 59.9
    // seconds become 59.
    if (IsCanEnter())
        seconds =
            std::chrono::duration_cast<std::chrono::seconds>(GetRemainTimeToEnterDeadLine(CurrentStage()))
                .count();
    return QeTimer::GetTimeToString_AutoUseTwoUnit(seconds, isElectronicClock);
}

std::string QeTournamentManager::GetRemainTimeToString_For_EndStage() const
{
    // The end of a stage is the start of the next one.
    const Span left = GetStageStartTime(CurrentStage() + 1) - Now();
    return QeTimer::GetTimeToString_AutoUseTwoUnit(
        static_cast<int64_t>(std::chrono::duration_cast<std::chrono::seconds>(left).count()), false);
}

bool QeTournamentManager::IsProgress() const
{
    // The clock is read once so that both bounds are tested against the same instant. The start
    // belongs to the stage and the end does not. Without mode settings both bounds are equal and
    // the answer is false.
    const engine::json::Instant now = Now();
    const int32_t stage = CurrentStage();
    return now >= GetStageStartTime(stage) && now < GetStageStartTime(stage + 1);
}

TournamentParticipantStatus QeTournamentManager::GetParticipantStatus() const
{
    // The order matters. The entry window is part of the stage's own span, so IsProgress would
    // also be true during it; asking IsCanEnter first makes that time ENTRY and leaves PARTICIPATE
    // for the rest.
    if (IsEnd())
        return TournamentParticipantStatus::FINISH;
    if (IsCanEnter())
        return TournamentParticipantStatus::ENTRY;
    if (IsProgress())
        return TournamentParticipantStatus::PARTICIPATE;
    return TournamentParticipantStatus::FINISH;
}

bool QeTournamentManager::IsCanSelectMode() const
{
    return CurrentStage() == 1 && GetParticipantStatus() == TournamentParticipantStatus::ENTRY;
}

bool QeTournamentManager::IsCollectingRankData() const
{
    return !IsEnd() && CurrentStage() == 1;
}

const M::TournamentEntry* QeTournamentManager::EntryOf(int64_t stage) const
{
    if (!_summary || !_summary->userEntryList)
        return nullptr;
    // If a stage has several entries, the first in the list wins. The pointer is valid only as
    // long as the stored summary.
    for (const M::TournamentEntry& entry : *_summary->userEntryList)
        if (entry.stage == stage)
            return &entry;
    return nullptr;
}

bool QeTournamentManager::IsDropOutForPrevStage() const
{
    if (!_summary || !_summary->IsParticipated())
        return false;
    switch (GetParticipantStatus())
    {
    case TournamentParticipantStatus::PARTICIPATE:
    {
        const M::TournamentEntry* entry = EntryOf(CurrentStage());
        return entry == nullptr || entry->ranking == 0 || entry->ranking > 3;
    }
    case TournamentParticipantStatus::ENTRY:
    {
        // Entry for stage 2 looks at the entry of stage 1: ranking 3 is still in, ranking 4 is
        // out.
        const M::TournamentEntry* entry = EntryOf(CurrentStage() - 1);
        return entry == nullptr || entry->ranking > 3;
    }
    case TournamentParticipantStatus::FINISH:
        break;
    }
    return false;
}

bool QeTournamentManager::IsWeekend() const
{
    if (!_summary || !_summary->serverTime)
        return false;
    // The instant is moved into the device's zone before the day is taken, as the date may differ:
    // Friday 23:00 UTC is Saturday 08:00 in a zone nine hours ahead. The time is the summary's, so
    // the answer stays the same until another summary is stored.
    const engine::LocalTime local = engine::Services::WallClock()->Zone().ToLocal(*_summary->serverTime);
    const std::chrono::weekday day{std::chrono::floor<std::chrono::days>(local)};
    return day == std::chrono::Saturday || day == std::chrono::Sunday;
}

int32_t QeTournamentManager::GetStageRank(int32_t stage) const
{
    if (!_summary || !_summary->IsParticipated(stage))
        return 0;
    const M::TournamentEntry* entry = EntryOf(stage);
    return entry != nullptr ? entry->ranking : 0;
}

int32_t QeTournamentManager::GetNeedTicketCountForEnter(int32_t mode) const
{
    if (!_summary || !_summary->typeTicketMap)
        return 1;
    // Uses find because the map is read-only here and a missing mode has to give 1, not a default
    // count of 0.
    const auto found = _summary->typeTicketMap->find(mode);
    return found != _summary->typeTicketMap->end() ? found->second : 1;
}
