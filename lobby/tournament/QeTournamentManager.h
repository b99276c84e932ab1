#pragma once

#include "engine/json/Instant.h"
#include "engine/reflect/Enum.h"
#include "model/records/League.h"
#include "net/api/TournamentApi.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The four tournament modes; the number travels on the wire.
VH_ENUM(QeE_TOURNAMENT_MODE, int32_t, None = 0, Vanguard = 1, Hunter = 2, Mage = 3, Trickster = 4)

// What the player can do in the tournament now: enter the current stage, wait while it is played,
// or nothing.
VH_ENUM(TournamentParticipantStatus, int32_t, ENTRY = 0, PARTICIPATE = 1, FINISH = 2)

// What the lobby knows of the timed tournament: the last summary the server sent, the mode and
// league border the player chose, and the tournament's start. Every answer is worked out from
// these and the clock at the moment it is asked; nothing runs on a timer. Made on first use and
// kept for the whole run. Main thread only.
class QeTournamentManager
{
public:
    using Span = std::chrono::system_clock::duration;

    [[nodiscard]] static QeTournamentManager& Instance();
    static void ResetInstanceForTests();
    // Hands the start times that other answers carry to this manager (AccountSeams::Tournament).
    static void InstallAccountSeam();

    [[nodiscard]] const std::optional<TournamentApi::TournamentSummary>& p_summary() const
    {
        return _summary;
    }
    // Also takes the summary's tournament start, when it has a tournament.
    void p_summary(std::optional<TournamentApi::TournamentSummary> summary);

    [[nodiscard]] const std::optional<engine::json::Instant>& p_startDtm() const { return _startDtm; }
    void p_startDtm(std::optional<engine::json::Instant> startDtm) { _startDtm = startDtm; }

    // The mode of the player's first entry once the player takes part; else the one chosen here.
    [[nodiscard]] QeE_TOURNAMENT_MODE p_selectedMode() const;
    void p_selectedMode(QeE_TOURNAMENT_MODE mode) { _selectedMode = mode; }
    [[nodiscard]] Varnholt::Model::LeagueBorder p_selectedLeagueBorder() const;
    void p_selectedLeagueBorder(Varnholt::Model::LeagueBorder border) { _selectedLeagueBorder = border; }

    // Asks "/tournament/summary" behind the loading overlay; keeps the answer and calls back. A
    // failure is logged, keeps the old summary and does not call back. A success without a
    // result leaves no summary (the caller's check for one then fails) and calls back.
    void RequestApi_Summary(std::function<void()> cb);

    // No tournament runs: no summary, stage 0, no tournament record, or a start still ahead.
    [[nodiscard]] bool IsEnd() const;
    // The entry window of the current stage is open.
    [[nodiscard]] bool IsCanEnter() const;
    // Now lies within the current stage, from its start to its end.
    [[nodiscard]] bool IsProgress() const;
    // FINISH while ended; ENTRY while the entry window is open; PARTICIPATE while the stage runs.
    [[nodiscard]] TournamentParticipantStatus GetParticipantStatus() const;
    // Only during the entry window of the first stage.
    [[nodiscard]] bool IsCanSelectMode() const;
    // The first stage of a running tournament: no real-time ranking yet.
    [[nodiscard]] bool IsCollectingRankData() const;
    // The player took part and is out: while a stage is played, its entry is missing or ranked 0
    // or below the best three; while entry is open, the previous stage's entry is missing or below
    // the best three (ranking 0 still counts as in).
    [[nodiscard]] bool IsDropOutForPrevStage() const;
    // The day of the last summary's server time, in the device's zone, is a Saturday or Sunday;
    // false without a server time.
    [[nodiscard]] bool IsWeekend() const;
    // The player's ranking in that stage; 0 without an entry for it.
    [[nodiscard]] int32_t GetStageRank(int32_t stage) const;
    // The summary's ticket count for the mode's number; 1 when it names none.
    [[nodiscard]] int32_t GetNeedTicketCountForEnter(int32_t mode) const;
    // A tournament runs and its current stage is the last one.
    [[nodiscard]] bool IsFinalStage() const;
    // That stage is the last one; stage 2 without a summary or its mode setting.
    [[nodiscard]] bool IsFinalStage(int64_t stage) const;

    // Minutes of a stage: its entry window and its play.
    [[nodiscard]] int32_t GetStageTotalTime() const;
    [[nodiscard]] engine::json::Instant GetStageStartTime(int32_t stage) const;
    [[nodiscard]] engine::json::Instant GetStageEnterDeadLine(int32_t stage) const;
    [[nodiscard]] Span GetRemainTimeToEnterDeadLine(int32_t stage) const;
    // Until the start while no tournament runs (negative once the start has passed); 999 hours
    // while one runs.
    [[nodiscard]] Span GetRemainTimeForOpen() const;
    // The time left to the current stage's entry deadline (0 once it closed), in whole seconds,
    // as a clock ("mm:ss") or in words.
    [[nodiscard]] std::string GetRemainTimeToString_For_EnterDeadLine(bool isElectronicClock) const;
    // The whole seconds to the current stage's end, in words.
    [[nodiscard]] std::string GetRemainTimeToString_For_EndStage() const;

private:
    [[nodiscard]] int32_t CurrentStage() const { return _summary ? _summary->stage : 0; }
    [[nodiscard]] const Varnholt::Model::TournamentEntry* FirstEntry() const;
    [[nodiscard]] const Varnholt::Model::TournamentEntry* EntryOf(int64_t stage) const;

    std::optional<TournamentApi::TournamentSummary> _summary;
    QeE_TOURNAMENT_MODE _selectedMode = QeE_TOURNAMENT_MODE::Vanguard;
    Varnholt::Model::LeagueBorder _selectedLeagueBorder = Varnholt::Model::LeagueBorder::NONE;
    std::optional<engine::json::Instant> _startDtm;
};
