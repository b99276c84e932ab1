#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class FieldEffectObject;

// The field effects of the replayed match, area by area, on the replay clock: those of the
// watched player's area are drawn in the one-player view. Times are replayed match milliseconds.
// Only while the in-match effects setting is on. Main thread only.
class SpectatorFieldEffect : public engine::Component
{
public:
    // One status effect laid on an area.
    class SpectatorFieldEffectStatus
    {
    public:
        SpectatorFieldEffectStatus(std::unique_ptr<FieldEffectObject> obj, int32_t fieldType, int32_t id,
                                   int32_t skillId, float maxTime, double leftTime);
        ~SpectatorFieldEffectStatus();
        SpectatorFieldEffectStatus(SpectatorFieldEffectStatus&&) noexcept;
        SpectatorFieldEffectStatus& operator=(SpectatorFieldEffectStatus&&) noexcept;

        void Update(double totalTime);
        void Excute(int32_t fieldType);
        void Play();
        void Stop();
        void ForceStop();
        void Renew(int32_t fieldType, double leftTime);

        [[nodiscard]] int32_t p_id() const { return _id; }
        [[nodiscard]] int32_t p_fieldType() const { return _fieldType; }
        [[nodiscard]] bool p_isEnd() const { return _isEnd; }
        [[nodiscard]] bool p_isPlaying() const { return _isPlaying; }
        [[nodiscard]] int32_t p_skillId() const { return _skillId; }
        [[nodiscard]] float p_maxTime() const { return _maxTime; }
        [[nodiscard]] double p_endTime() const { return _leftTime; }
        [[nodiscard]] double GetRemainTime() const { return _isEnd ? 0.0 : (_leftTime - _totalTime) * 0.001; }
        [[nodiscard]] bool p_shown() const;

    private:
        void Schedule(std::function<void()> action, double afterMs);

        std::unique_ptr<FieldEffectObject> _obj;
        bool _isPlaying = false;
        bool _isEnd = false;
        double _leftTime = 0.0;
        int32_t _fieldType = 0;
        int32_t _id = 0;
        int32_t _skillId = 0;
        float _maxTime = 0.0f;
        double _totalTime = 0.0;
        double _timer = -1.0;
        std::function<void()> _timerValue;
    };

    // The display the overview and the one-player view hand their field-effect entries to; null
    // outside the observer scene.
    [[nodiscard]] static SpectatorFieldEffect* Instance();

    // A field effect of skill `id` on area `fieldType` with `time` seconds to run.
    void AddEffect(int32_t fieldType, int32_t id, float time);
    void ChangeField(int32_t type);
    void TimeUpdate(double totalTime);
    [[nodiscard]] std::vector<const SpectatorFieldEffectStatus*>
    GetActiveFieldEffectList(int32_t fieldType) const;
    // Statuses stay where they were made (their pending actions point to them).
    [[nodiscard]] const std::deque<SpectatorFieldEffectStatus>& p_effects() const { return _effectList; }
    // The last clock value handed to TimeUpdate (match milliseconds).
    [[nodiscard]] double p_totalPlayTime() const { return _totalPlayTime; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    [[nodiscard]] static bool EffectsOn();
    [[nodiscard]] static int32_t WatchedField();

    std::deque<SpectatorFieldEffectStatus> _effectList;
    double _totalPlayTime = 0.0;
    std::vector<engine::Subscription> _subscriptions;
};
