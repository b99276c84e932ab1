#pragma once

#include "data/tables/SmallTables.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Routine.h"
#include "match/hud/Ingame_Panel.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// One banner slot of the event-banner panel: what it shows and where its timed sequence is. The
// panel reuses five of them. Plain state, advanced by the panel once per frame.
class EventEffectUI
{
public:
    // Idle (hidden, nothing running) -> SlidingIn -> Showing (the kind's steps) -> SlidingOut -> Idle.
    enum class Phase
    {
        Idle,
        SlidingIn,
        Showing,
        SlidingOut,
    };

    [[nodiscard]] Phase GetPhase() const { return _phase; }
    // The slot's steps have all been taken (or never started): a slot sliding out because the
    // poll pushed it away is not finished until its slide ends.
    [[nodiscard]] bool IsStepFinished() const { return _stepFinished; }
    [[nodiscard]] bool IsShown() const { return _phase != Phase::Idle; }

    [[nodiscard]] EventEffectType p_eventEffectType() const { return _eventEffectType; }
    [[nodiscard]] int32_t p_eventCharImgNumb() const { return _eventCharImgNumb; }
    // The nickname, skill name and damage texts of the banner.
    [[nodiscard]] const std::string& p_nameText() const { return _nameText; }
    [[nodiscard]] const std::string& p_skillName() const { return _skillName; }
    [[nodiscard]] const std::string& p_damageText() const { return _damageText; }
    // The description line and the damage label as they read now.
    [[nodiscard]] const std::string& p_description() const { return _description; }
    [[nodiscard]] const std::string& p_damageLabel() const { return _damageLabel; }
    [[nodiscard]] bool p_missShown() const { return _missShown; }
    [[nodiscard]] bool p_guardShown() const { return _guardShown; }
    // The character picture shown in grey (a dead character).
    [[nodiscard]] bool p_pictureGrey() const { return _pictureGrey; }
    // The slot root's position now, and where its slide-in comes to rest.
    [[nodiscard]] engine::Vector2 p_position() const { return _position; }
    [[nodiscard]] engine::Vector2 p_anchor() const { return _anchor; }

private:
    friend class EventEffect;

    struct Step
    {
        // Seconds after the previous step (the first counts from the end of the slide-in).
        float delay = 0.0f;
        int32_t index = 0;
    };

    EventEffectType _eventEffectType = EventEffectType::NONE;
    int32_t _eventCharImgNumb = 0;
    std::string _nameText;
    std::string _skillName;
    std::string _damageText;
    bool _hitSuccess = true;
    std::string _description;
    std::string _damageLabel;
    bool _missShown = false;
    bool _guardShown = false;
    bool _pictureGrey = false;

    Phase _phase = Phase::Idle;
    bool _stepFinished = true;
    float _phaseTime = 0.0f;
    engine::Vector2 _position;
    engine::Vector2 _anchor;
    float _slideFromX = 0.0f;
    float _slideToX = 0.0f;
    // The row move of UpdateRowPosition.
    float _rowFromY = 0.0f;
    float _rowToY = 0.0f;
    float _rowTime = -1.0f;
    std::vector<Step> _steps;
    size_t _nextStep = 0;
    float _stepWait = 0.0f;
};

// The match screen's event banners: short strips that slide in from the right to tell the player
// what happened around them. Banners are queued and shown one after another: a poll every 0.3 s
// (the first at once) takes the next queued banner, sliding the oldest banner on screen out, so
// banners queued together show 0.3 s apart in arrival order and the last plays its full sequence.
// Each kind has its own timed steps, texts and sound. The banners decide nothing. Main thread only.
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
    // Slides in and out take this long.
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kRowMoveSeconds = 0.2f;
    // IsPlayingEvent stays true this long after the last banner left the queue.
    static constexpr double kPlayingAfterDequeSeconds = 3.0;
    static constexpr float kEnterX = 1280.0f;
    static constexpr float kExitX = -500.0f;

    // Queues a banner of that kind alone (skin 0, no nickname, no damage, no skill, a hit).
    void AddNewEventEffect(EventEffectType effectType);
    // Queues a banner with the character skin of its picture, the (possibly colour-marked)
    // nickname, the damage as shown, the skill code (0: none) and whether the attack hit.
    void AddNewEventEffect(EventEffectType effectType, int32_t skinType, const std::string& nickname,
                           int32_t damage, int32_t skill, bool hitSuccess);

    // True while banners wait or for 3 s after the last one left the queue (the defeat
    // sequence waits for it).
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
    void Update() override;

private:
    engine::Routine Poll();
    void StartPoll();
    void ExcuteNextEventEffect();
    [[nodiscard]] EventEffectUI* GetIdelEventUI();
    [[nodiscard]] int32_t GetWorkingEventUICount() const;
    void UpdateRowPosition(float startPosY);

    void SetEventEffectTypeAndShowEffect(EventEffectUI& slot, const EventEffectData& data, engine::Vector2 anchor);
    void MoveExit(EventEffectUI& slot);
    void AddQueueEventEffectMethod(EventEffectUI& slot);
    void RunStep(EventEffectUI& slot, int32_t index);
    void Advance(EventEffectUI& slot, float deltaTime);

    std::deque<EventEffectData> queEventEffect;
    // Game time of the last take from the queue; none yet.
    double lastDequeTime = -1.0;
    std::array<EventEffectUI, kSlotCount> arrEventEffectForm;
    std::vector<size_t> curEffectList;
    std::vector<EventEffectType> _shownHistory;
    engine::Routine _poll;
};
