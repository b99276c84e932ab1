#pragma once

#include "data/tables/SmallTables.h"
#include "match/hud/Ingame_Panel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The match screen's event banners (stand-in until the banner panel lands): each queued banner
// is shown at once and remembered. NONE is never queued. Main thread only.
class EventEffect : public Ingame_Panel<EventEffect>
{
public:
    static constexpr float INTERVAL_EVENT_WAIT_TIME = 0.3f;

    void AddNewEventEffect(EventEffectType effectType) { AddNewEventEffect(effectType, 0, "", 0, 0, true); }
    void AddNewEventEffect(EventEffectType effectType, int32_t skinType, const std::string& nickname, int32_t damage,
                           int32_t skill, bool hitSuccess)
    {
        if (effectType == EventEffectType::NONE)
            return;
        _shownHistory.push_back(effectType);
        _shown.emplace_back(effectType, skinType, nickname, damage, skill, hitSuccess);
    }
    [[nodiscard]] bool IsPlayingEvent() const { return false; }
    [[nodiscard]] size_t p_queuedCount() const { return 0; }
    [[nodiscard]] const std::vector<EventEffectType>& p_shownHistory() const { return _shownHistory; }

private:
    std::vector<EventEffectType> _shownHistory;
    std::vector<EventEffectData> _shown;
};
