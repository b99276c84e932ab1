#pragma once

#include "engine/runtime/Routine.h"
#include "resources/sound/QeSoundBase.h"
#include "resources/sound/QeSoundEnums.h"

#include <functional>
#include <string>
#include <string_view>

// The story channel: the spoken lines, effects and music of story scenes and of the tutorial, in
// three slots. It tells its callers how long a sound lasts (the event's user property "duration")
// so that scripts can wait for it, and lowers the story music while a line is spoken. Made by the
// manager's Init; main thread only.
class QeSoundStory final : public QeSoundBase
{
public:
    // Seconds answered when a sound's length cannot be read.
    static constexpr float DEFAULT_DURATION = 5.0f;
    static constexpr std::string_view DURATION_TEXT = "duration";
    // The story music plays at this share of the channel volume while a line is spoken.
    static constexpr float kBgmVolumeDownRate = 0.3f;

    QeSoundStory(QeSoundManager& manager, float volume) : QeSoundBase(manager, volume) {}

    void PlayStorySound(const std::string& storyCode, const QeStorySoundCode& soundCode,
                        QeE_StorySoundType soundType, bool isSkipTalk);
    // Plays the talk line or effect as PlayStorySound does and answers its length in seconds;
    // with `isVolumeDown` a talk line lowers the story music for that long.
    float GetStorySoundDuration(const std::string& storyCode, const QeStorySoundCode& soundCode,
                                QeE_StorySoundType soundType, bool isSkipTalk, bool isVolumeDown);

    void PlayTalk(const std::string& storyCode, const std::string& talkCode);
    // Fades the game music out and plays the story's.
    void PlayBgm(const std::string& storyCode, const std::string& soundCode);
    void PlayEffect(const std::string& effectCode, bool isSkipTalk);
    void PlayEffect(QeE_StoryEffectType effectType, bool isSkipTalk);
    // The event's "duration" property; DEFAULT_DURATION when it cannot be read.
    static float GetSoundDuration(const QeSoundInstance& instance);
    // Lowers the story music now and restores it `waitTime` seconds later; a new call extends it.
    void BgmVolumeDown(float waitTime);
    // Calls `callback` `waitTime` seconds from now, on the global object.
    engine::Routine DelayCallback(float waitTime, std::function<void()> callback);

    // TALK and EFFECT at once, BGM with its fade-out; NONE nothing.
    void StopSound(QeE_StorySoundType soundType);
    using QeSoundBase::StopSound;
    // The listed sounds, the three slots at once, and the music volume back to the channel's.
    void StopAllSound() override;

    const QeSoundInstance& StoryBgm() const { return _bgm; }
    const QeSoundInstance& Talk() const { return _talk; }
    const QeSoundInstance& Effect() const { return _effect; }
    bool IsBgmVolumeDown() const { return _bgmVolumeDownCoroutine.IsRunning(); }

private:
    void PlayStringSound(const std::string& storyCode, const std::string& soundCode,
                         QeE_StorySoundType soundType, bool isSkipTalk);
    void PlayTypeSound(const std::string& storyCode, QeE_StoryEffectType type, QeE_StorySoundType soundType,
                       bool isSkipTalk);
    void PlayEffectPath(const std::string& path, bool isSkipTalk);
    static engine::Routine RestoreBgmVolume(std::weak_ptr<QeSoundBase> channel, float waitTime);
    static engine::Routine Delayed(float waitTime, std::function<void()> callback);

    QeSoundInstance _bgm;
    QeSoundInstance _talk;
    QeSoundInstance _effect;
    engine::Routine _bgmVolumeDownCoroutine;
};
