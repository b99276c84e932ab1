#pragma once

#include "match/hud/Ingame_Panel.h"

#include <cstdint>

// The search walk of the match screen. This form keeps its step and counts cancellations.
class SearchManager : public Ingame_Panel<SearchManager>
{
public:
    enum class Sequence : int32_t
    {
        None = 0,
        Searching = 1,
    };
    [[nodiscard]] Sequence GetSequence() const { return _sequence; }
    void SetSequence(Sequence sequence) { _sequence = sequence; }
    void CancelSearch()
    {
        _sequence = Sequence::None;
        ++_cancelCount;
    }
    [[nodiscard]] int32_t p_cancelCount() const { return _cancelCount; }
    // Resets the search sequence; the search area is touchable again.
    void Ready()
    {
        _sequence = Sequence::None;
        ++_readyCount;
    }
    [[nodiscard]] int32_t p_readyCount() const { return _readyCount; }

private:
    Sequence _sequence = Sequence::None;
    int32_t _cancelCount = 0;
    int32_t _readyCount = 0;
};
