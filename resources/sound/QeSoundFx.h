#pragma once

#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "resources/sound/QeSoundBase.h"

#include <span>
#include <string_view>

// One effect of the table: the event, the second its clip starts at, when it is stopped, and how
// loud it plays against the effect volume. A queued effect waits its turn in the manager's queue; a
// looping one plays until StopFx.
struct QeSoundFxRow
{
    QeE_SOUND_FX_TYPE type = QeE_SOUND_FX_TYPE::NONE;
    std::string_view path;
    int32_t timeline = 0;
    float releaseTime = 0.0f;
    float volumeCoefficient = 1.0f;
    bool isQueueing = false;
    bool isLoop = false;
};

// The effect channel: short interface, match and reward effects, most of them clips on one long
// event per family, started at the clip's second and stopped after a release time; plus the
// heartbeat loop in its own slot. Made by the manager's Init; main thread only.
class QeSoundFx final : public QeSoundBase
{
public:
    static constexpr float kReleaseTime = 5.0f;
    static constexpr std::string_view kHeartBeatEvent = "event:/SFX/EffectStatus";
    static constexpr int32_t kHeartBeatTimeline = 12;

    QeSoundFx(QeSoundManager& manager, float volume) : QeSoundBase(manager, volume) {}

    // Plays one effect of the table. Silent in the start scene, and before the banks are loaded.
    void PlayFx(QeE_SOUND_FX_TYPE soundType);
    // Plays an event directly with these settings.
    void PlayFx(std::string_view fx, int32_t timeLine, float releaseTime, float volumeCoefficient,
                bool isQueueing, bool isLoop);
    // (Re)starts the heartbeat loop; it plays until stopped.
    void PlayHeartBeatSound();
    // Lets the heartbeat fade out.
    void StopHeartBeat();

    using QeSoundBase::PlaySound;
    // The instance keeps the volume PlayFx gave it; a looping effect (no auto-release) is listed and
    // plays until StopFx.
    void PlaySound(QeSoundInstance instance, int32_t timeline, bool isAutoRelease,
                   float releaseTime) override;
    // The listed effects at once, then the heartbeat with its fade-out. A queued siren that has
    // started is not reached.
    void StopAllSound() override;

    // The row of an effect; null for the members that play nothing and for EFFECT_HEARTBEAT.
    static const QeSoundFxRow* FindRow(QeE_SOUND_FX_TYPE soundType);
    static std::span<const QeSoundFxRow> Rows();

    const QeSoundInstance& HeartBeat() const { return _heartBeat; }

private:
    QeSoundInstance _heartBeat;
};
