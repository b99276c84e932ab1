#pragma once

#include "engine/json/Instant.h"

#include <cstdint>
#include <memory>
#include <optional>

// The tournament's schedule: answers that carry the tournament's start hand it on (an answer
// without the date hands on none). The endpoint requests and the account state both hand starts
// on; the tournament installs its manager at start-up (AccountSeams::InstallTournament is the
// same slot). Until then a null sink takes every start and keeps none. The mode texts below the
// lobby read the weekend and the ticket counts through it. Main thread only.
class IAccountTournament
{
public:
    virtual ~IAccountTournament() = default;

    // The sink starts go to from now on; null puts the null sink back.
    static void Install(std::shared_ptr<IAccountTournament> tournament);
    // The installed sink, or the null one.
    [[nodiscard]] static IAccountTournament& Current();

    virtual void SetStartDtm(std::optional<engine::json::Instant> startDtm) = 0;
    // Today is a weekend day of the tournament's server clock; the null sink says a weekday.
    [[nodiscard]] virtual bool IsWeekend() const { return false; }
    // Tickets a mode's entry costs, by the mode's number; the null sink says 1.
    [[nodiscard]] virtual int32_t GetNeedTicketCountForEnter(int32_t mode) const
    {
        (void)mode;
        return 1;
    }
};
