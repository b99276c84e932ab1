#pragma once

#include "data/tables/SmallTables.h"
#include "engine/runtime/Routine.h"
#include "match/hud/Ingame_Panel.h"
#include "match/presentation/EventEffectUI.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The match screen's event banners: short strips that slide in from the right to tell the player
// what happened around them. Banners are queued and shown one after another: a poll every 0.3 s
// (the first at once) takes the next queued banner, sliding the oldest banner on screen out, so
// banners queued together show 0.3 s apart in arrival order and the last plays its full sequence.
// Each kind has its own timed steps, texts and sound. The banners decide nothing. Main thread only.
//
// The five slots are the children "Anchor/EventStat_0" to "_4" of the panel's template, built once
// when the panel wakes; a panel made without them gets bare slot objects (logged), so banners still
// run their sequences.
//
// Callers reach the panel through Instance() (null outside the match screen) and queue with
// AddNewEventEffect; NONE is never queued.
class EventEffect : public Ingame_Panel<EventEffect>
{
public:
    static constexpr float INTERVAL_EVENT_WAIT_TIME = 0.3f;
    static constexpr float PosY_Space = 110.0f;
    static constexpr int32_t MaxEventCount = 1;
    static constexpr size_t kSlotCount = 5;
    static constexpr float kSlideSeconds = EventEffectUI::kSlideSeconds;
    static constexpr float kRowMoveSeconds = 0.2f;
    // IsPlayingEvent stays true this long after the last banner left the queue.
    static constexpr std::chrono::seconds kPlayingAfterDeque{3};
    static constexpr float kEnterX = EventEffectUI::kEnterX;
    static constexpr float kExitX = EventEffectUI::kExitX;

    // Queues a banner of that kind alone (skin 0, no nickname, no damage, no skill, a hit).
    void AddNewEventEffect(EventEffectType effectType);
    // Queues a banner with the character skin of its picture, the (possibly colour-marked)
    // nickname, the damage as shown, the skill code (0: none) and whether the attack hit.
    void AddNewEventEffect(EventEffectType effectType, int32_t skinType, const std::string& nickname,
                           int32_t damage, int32_t skill, bool hitSuccess);

    // True while banners wait or for 3 s of wall-clock time after the last one left the queue
    // (the defeat sequence waits for it). A wall clock set back before the last take counts as
    // quiet, so a clock change never holds the defeat sequence.
    [[nodiscard]] bool IsPlayingEvent() const;

    // The poll: stops itself when it finds the queue empty.
    void CheckRemainQueueEventEffectAndExcute();

    [[nodiscard]] size_t p_queuedCount() const { return queEventEffect.size(); }
    [[nodiscard]] bool p_isPolling() const { return _poll.IsRunning(); }
    [[nodiscard]] const std::array<EventEffectUI, kSlotCount>& p_slots() const { return arrEventEffectForm; }
    // The slots shown by the poll, oldest first.
    [[nodiscard]] std::vector<const EventEffectUI*> p_curEffectList() const;
    // Every banner kind the panel started showing, in order (what the player saw).
    [[nodiscard]] const std::vector<EventEffectType>& p_shownHistory() const { return _shownHistory; }

protected:
    void _Awake() override;

private:
    engine::Routine Poll();
    void StartPoll();
    void ExcuteNextEventEffect();
    [[nodiscard]] EventEffectUI* GetIdelEventUI();
    [[nodiscard]] int32_t GetWorkingEventUICount() const;
    void UpdateRowPosition(float startPosY);

    void BuildSlots();

    std::deque<EventEffectData> queEventEffect;
    // When the last banner was taken from the queue, by the wall clock; the minimum date before.
    std::chrono::system_clock::time_point lastDequeTime = std::chrono::system_clock::time_point::min();
    bool _slotsBuilt = false;
    std::array<EventEffectUI, kSlotCount> arrEventEffectForm;
    std::vector<size_t> curEffectList;
    std::vector<EventEffectType> _shownHistory;
    engine::Routine _poll;
};
