/*
 * Shows the skill effects that lie on the field of the watched player, timed by the replay clock
 * in milliseconds. AddEffect keeps one entry per status effect, with its field and end time, and
 * renews an entry that already exists. ChangeField starts the entries of the field now watched and
 * hides the others, while TimeUpdate runs their delayed starts, ends and hiding. Each entry has a
 * single timer slot, so a newly scheduled action replaces the one waiting. Events reach the
 * display only between OnEnable and OnDisable.
 */
#include "observer/screens/AreaFieldEffect.h"

#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/tables/SkillDB.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"
#include "match/presentation/effects/FieldSkillEffect.h"
#include "observer/screens/WatchedPlayerPanel.h"
#include "observer/session/SpectateEventManager.h"
#include "observer/session/Spectator.h"
#include "observer/session/WatchContext.h"
#include "observer/session/SpectatorLogProcess.h"

#include <algorithm>

namespace
{
// The one display that Instance returns. Awake sets it and OnDestroy clears it; being a local
// static, it is built at first use.
engine::Ref<SpectatorFieldEffect>& Current()
{
    static engine::Ref<SpectatorFieldEffect> current;
    return current;
}

// A shown effect starts this long after its area is entered, and is hidden this long after its
// graceful end.
constexpr double kStartDelayMs = 200.0;
constexpr double kHideDelayMs = 1500.0;
} // namespace

// ---- SpectatorFieldEffectStatus ----

SpectatorFieldEffect::SpectatorFieldEffectStatus::SpectatorFieldEffectStatus(
    std::unique_ptr<FieldEffectObject> obj, int32_t fieldType, int32_t id, int32_t skillId, float maxTime,
    double leftTime)
    : _obj(std::move(obj)), _leftTime(leftTime), _fieldType(fieldType), _id(id), _skillId(skillId),
      _maxTime(maxTime)
{
}

// Defaulted here, where FieldEffectObject is a complete type, because the unique_ptr needs that to
// delete its object.
SpectatorFieldEffect::SpectatorFieldEffectStatus::~SpectatorFieldEffectStatus() = default;
SpectatorFieldEffect::SpectatorFieldEffectStatus::SpectatorFieldEffectStatus(
    SpectatorFieldEffectStatus&&) noexcept = default;
SpectatorFieldEffect::SpectatorFieldEffectStatus&
SpectatorFieldEffect::SpectatorFieldEffectStatus::operator=(SpectatorFieldEffectStatus&&) noexcept = default;

bool SpectatorFieldEffect::SpectatorFieldEffectStatus::p_shown() const
{
    return _obj != nullptr && _obj->GetActiveEffect();
}

// Gives the entry a new field and end. Both flags are cleared because Play refuses an entry that
// has ended or is playing.
void SpectatorFieldEffect::SpectatorFieldEffectStatus::Renew(int32_t fieldType, double leftTime)
{
    _leftTime = leftTime;
    _fieldType = fieldType;
    _isPlaying = false;
    _isEnd = false;
}

// The delay counts from the time last given to Update: at 10000 ms a delay of 200 is due at 10200.
// A waiting action is overwritten without being run.
void SpectatorFieldEffect::SpectatorFieldEffectStatus::Schedule(std::function<void()> action, double afterMs)
{
    _timerValue = std::move(action);
    _timer = _totalTime + afterMs;
}

// Only asks for a start. _isPlaying turns true when the delay has passed, so a second call before
// that sets the delay going again.
void SpectatorFieldEffect::SpectatorFieldEffectStatus::Play()
{
    if (_isEnd || _isPlaying || _obj == nullptr)
        return;
    Schedule(
        [this]
        {
            _isPlaying = true;
            _obj->Play();
        },
        kStartDelayMs);
}

void SpectatorFieldEffect::SpectatorFieldEffectStatus::Stop()
{
    if (_obj != nullptr)
        _obj->Stop();
}

// Hides at once, without the graceful end of Stop. Clearing _isPlaying lets a later Play start the
// effect again if its time is not over.
void SpectatorFieldEffect::SpectatorFieldEffectStatus::ForceStop()
{
    _isPlaying = false;
    if (_obj != nullptr)
        _obj->ForceStop();
}

void SpectatorFieldEffect::SpectatorFieldEffectStatus::Excute(int32_t fieldType)
{
    if (_fieldType == fieldType)
    {
        Play();
        return;
    }
    // Leaving the field drops a start still waiting, or the effect would appear in the wrong area.
    // An ended entry is left alone so that its graceful end and its scheduled hiding can finish.
    if (!_isEnd)
    {
        _timer = -1.0;
        _timerValue = nullptr;
        ForceStop();
    }
}

void SpectatorFieldEffect::SpectatorFieldEffectStatus::Update(double totalTime)
{
    // Stored first, because any Schedule call made below counts from it.
    _totalTime = totalTime;
    if (_timer > 0.0 && _timer <= totalTime)
    {
        // The action is moved out and the slot emptied before the call, so an action may schedule
        // another without having it erased afterwards.
        std::function<void()> action = std::move(_timerValue);
        _timerValue = nullptr;
        _timer = -1.0;
        if (action)
            action();
    }
    // The end is handled once: _isEnd blocks later passes until Renew clears it.
    if (_isEnd || totalTime < _leftTime)
        return;
    _isEnd = true;
    // An effect that is not visible needs no graceful end, so it is stopped at once and no hiding
    // is scheduled.
    if (!p_shown())
    {
        ForceStop();
        return;
    }
    if (_isPlaying)
    {
        _isPlaying = false;
        Stop();
    }
    if (Spectator_PlayerUI* player = Spectator_PlayerUI::Instance())
        player->RemoveFieldSkill(_id);
    // Hiding waits so the graceful end can be seen: an end handled at 15000 ms is hidden by the
    // first update at 16500 or later.
    Schedule([this] { ForceStop(); }, kHideDelayMs);
}

// ---- SpectatorFieldEffect ----

SpectatorFieldEffect* SpectatorFieldEffect::Instance()
{
    return Current().Get();
}

void SpectatorFieldEffect::Awake()
{
    Current() = engine::Ref<SpectatorFieldEffect>(this);
}

void SpectatorFieldEffect::OnDestroy()
{
    // Cleared only if this display is still the current one, so an old display destroyed late does
    // not remove its successor.
    if (Current().Get() == this)
        Current() = engine::Ref<SpectatorFieldEffect>();
}

bool SpectatorFieldEffect::EffectsOn()
{
    return QeUserConfig::Instance().GetIngameEffectOption();
}

// Gives 0 when there is no context or nobody is watched.
int32_t SpectatorFieldEffect::WatchedField()
{
    const SpectatorContext* context = Spectator::Context();
    const SpectatorPlayer* watched = context != nullptr ? context->current() : nullptr;
    return watched != nullptr ? watched->info.currentFieldType : 0;
}

// The time is in seconds. With the effect option off nothing is recorded, so turning it on later
// does not bring back earlier effects.
void SpectatorFieldEffect::AddEffect(int32_t fieldType, int32_t id, float time)
{
    if (!EffectsOn())
        return;
    const SkillData* skill = GameDB::TableOf(GameDB::skill).Find(id);
    if (skill == nullptr)
        return;
    // The end counts from the replay clock, not from the last value this display heard: while
    // the one-player view is closed it hears no clock, and an effect logged in the overview would
    // otherwise end as soon as the view opens.
    SpectatorLogProcess* process = SpectatorLogProcess::Existing();
    const double now = process != nullptr ? process->queueManager().p_totalPlayTime() : _totalPlayTime;
    // For example, 5 seconds from a clock of 60000 ms end at 65000.
    const double end = now + static_cast<double>(time) * 1000.0;
    for (int32_t status : skill->statusEffects)
    {
        auto existing =
            std::find_if(_effectList.begin(), _effectList.end(),
                         [status](const SpectatorFieldEffectStatus& s) { return s.p_id() == status; });
        if (existing != _effectList.end())
        {
            // The same status effect cast again moves to the new field and end and keeps its
            // visual, so two copies never run side by side.
            existing->Renew(fieldType, end);
            continue;
        }
        auto visual = std::make_unique<FieldSkillEffect::EffObject>(Owner(), status);
        // The entry's id is the status effect, which the search above compares; the skill goes in
        // separately as its skillId.
        _effectList.emplace_back(std::move(visual), fieldType, status, id, time, end);
    }
    // In other scene types the entry is only recorded; OnEnable starts it when the display opens.
    if (Spectator::inst != nullptr && Spectator::inst->SceneType == SpectatorSceneType::DetailView)
        ChangeField(WatchedField());
}

void SpectatorFieldEffect::ChangeField(int32_t type)
{
    for (SpectatorFieldEffectStatus& status : _effectList)
        status.Excute(type);
}

void SpectatorFieldEffect::TimeUpdate(double totalTime)
{
    // Kept as the clock AddEffect falls back on when no log process exists.
    _totalPlayTime = totalTime;
    for (SpectatorFieldEffectStatus& status : _effectList)
        status.Update(totalTime);
}

// Active means not ended, so entries still waiting for their start are included. The pointers lead
// into _effectList and are not owned by the caller; fetch a fresh list rather than keep one.
std::vector<const SpectatorFieldEffect::SpectatorFieldEffectStatus*>
SpectatorFieldEffect::GetActiveFieldEffectList(int32_t fieldType) const
{
    std::vector<const SpectatorFieldEffectStatus*> active;
    for (const SpectatorFieldEffectStatus& status : _effectList)
        if (status.p_fieldType() == fieldType && !status.p_isEnd())
            active.push_back(&status);
    return active;
}

void SpectatorFieldEffect::OnEnable()
{
    // The option is read only here, so with it off the display stays without events until it is
    // enabled again.
    if (!EffectsOn())
        return;
    if (SpectateEventManager* events = Spectator::Events())
    {
        engine::Ref<SpectatorFieldEffect> self(this);
        _subscriptions.push_back(events->OnUpdateServerTime.Subscribe(
            [self](double ms)
            {
                if (SpectatorFieldEffect* display = self.Get())
                    display->TimeUpdate(ms);
            }));
        _subscriptions.push_back(events->OnFieldUpdate.Subscribe(
            [self](int32_t field)
            {
                if (SpectatorFieldEffect* display = self.Get())
                    display->ChangeField(field);
            }));
    }
    // Entries may have been added, or the watched field changed, while no events were heard, so
    // the current field is applied straight away.
    ChangeField(WatchedField());
}

// The subscriptions go first, so no clock or field event follows the stop. The entries stay in the
// list, and OnEnable can start those whose time is not over.
void SpectatorFieldEffect::OnDisable()
{
    _subscriptions.clear();
    for (SpectatorFieldEffectStatus& status : _effectList)
        status.ForceStop();
}
