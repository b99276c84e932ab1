/*
 * Plays story lines, effects and music, and can answer how long a line or effect lasts. A sound
 * code is either text or an effect type, and both public entry points branch on that before
 * choosing a slot. Talk and music replace what their slot held, while effects overlap. Lowering
 * the music sets its volume at once and leaves a routine on the global object to raise it again,
 * so that part outlasts the call.
 */
#include "resources/sound/QeSoundStory.h"

#include "core/QeLogger.h"
#include "core/StringUtil.h"
#include "resources/sound/QeSoundManager.h"

namespace
{
std::string TypeName(QeE_StorySoundType type)
{
    return std::string(engine::Enum<QeE_StorySoundType>::Name(type));
}

std::string TypeName(QeE_StoryEffectType type)
{
    return std::string(engine::Enum<QeE_StoryEffectType>::Name(type));
}
} // namespace

void QeSoundStory::PlayStorySound(const std::string& storyCode, const QeStorySoundCode& soundCode,
                                  QeE_StorySoundType soundType, bool isSkipTalk)
{
    if (!IsSoundInit())
    {
        QeLogger::LogError("[QeSoundStory.PlayStorySound] soundManager init Failed");
        return;
    }
    if (const auto* code = std::get_if<std::string>(&soundCode))
        PlayStringSound(storyCode, *code, soundType, isSkipTalk);
    else if (const auto* type = std::get_if<QeE_StoryEffectType>(&soundCode))
        PlayTypeSound(storyCode, *type, soundType, isSkipTalk);
}

void QeSoundStory::PlayStringSound(const std::string& storyCode, const std::string& soundCode,
                                   QeE_StorySoundType soundType, bool isSkipTalk)
{
    // The story code is required here even for an effect, whose path does not contain it;
    // GetStorySoundDuration makes no such demand for effects.
    if (soundType == QeE_StorySoundType::NONE || storyCode.empty())
    {
        QeLogger::LogError("[QeSoundStory.PlayStorySound] code is Null or Empty. OR soundType is default");
        return;
    }
    switch (soundType)
    {
    case QeE_StorySoundType::TALK:
        PlayTalk(storyCode, soundCode);
        break;
    case QeE_StorySoundType::EFFECT:
        PlayEffect(soundCode, isSkipTalk);
        break;
    case QeE_StorySoundType::BGM:
        PlayBgm(storyCode, soundCode);
        break;
    default:
        break;
    }
}

void QeSoundStory::PlayTypeSound(const std::string&, QeE_StoryEffectType type, QeE_StorySoundType soundType,
                                 bool isSkipTalk)
{
    if (type == QeE_StoryEffectType::NONE || soundType == QeE_StorySoundType::NONE)
    {
        QeLogger::SimpleTraceError(
            engine::Format("type or soundType is default || type = {0} || soundType {1}", TypeName(type),
                           TypeName(soundType)));
        return;
    }
    // Only effects can be named by type; a type sent with TALK or BGM plays nothing. The story
    // code goes unused because effects lie in one folder for all stories.
    if (soundType == QeE_StorySoundType::EFFECT)
        PlayEffect(type, isSkipTalk);
}

void QeSoundStory::PlayTalk(const std::string& storyCode, const std::string& talkCode)
{
    if (storyCode.empty())
    {
        QeLogger::LogError("[QeSoundStory.PlayTalk] storySound is Null or Empty");
        return;
    }
    // The old line is stopped before the slot is overwritten, since afterwards nothing could reach
    // it and two lines would speak together. Story "A1" with talk "07" gives
    // "event:/Story/A1/Talk/Talk_07".
    StopSound(_talk, QeStopMode::Immediate);
    _talk = CreateInstance("event:/Story/" + storyCode + "/Talk/Talk_" + talkCode);
    PlaySound(_talk, false, 0.0f);
}

void QeSoundStory::PlayBgm(const std::string& storyCode, const std::string& soundCode)
{
    if (storyCode.empty())
    {
        QeLogger::SimpleTrace("storyCode is Null or Empty");
        return;
    }
    // Game music and story music live in different channels, so both are stopped here, or the new
    // piece would play over one of them.
    soundManager.StopBgm();
    StopSound(_bgm, QeStopMode::Immediate);
    _bgm = CreateInstance("event:/Story/" + storyCode + "/Bgm/" + soundCode);
    PlaySound(_bgm, false, 0.0f);
}

void QeSoundStory::PlayEffectPath(const std::string& path, bool isSkipTalk)
{
    // Skipping cuts only the spoken line; the music and earlier effects go on.
    if (isSkipTalk)
        StopSound(_talk, QeStopMode::Immediate);
    // The effect before plays on; only the newest stays reachable.
    Abandon(_effect);
    _effect = CreateInstance(path);
    PlaySound(_effect, false, 0.0f);
}

void QeSoundStory::PlayEffect(const std::string& effectCode, bool isSkipTalk)
{
    PlayEffectPath("event:/Story/Sfx/" + effectCode, isSkipTalk);
}

void QeSoundStory::PlayEffect(QeE_StoryEffectType effectType, bool isSkipTalk)
{
    // The enumerator's name, put in title case, becomes the last part of the path, so renaming an
    // enumerator changes the event asked for.
    PlayEffectPath("event:/Story/Sfx/" + StringUtil::GetTitleCase(TypeName(effectType)), isSkipTalk);
}

// Asking for the length also starts the sound, so call this instead of PlayStorySound, not after
// it: a second call would cut the line and begin it again. BGM is not played here and answers
// DEFAULT_DURATION.
float QeSoundStory::GetStorySoundDuration(const std::string& storyCode, const QeStorySoundCode& soundCode,
                                          QeE_StorySoundType soundType, bool isSkipTalk, bool isVolumeDown)
{
    if (!IsSoundInit())
    {
        QeLogger::LogError("[QeSoundStory.GetStorySoundDuration] soundManager init Failed");
        return DEFAULT_DURATION;
    }
    if (const auto* code = std::get_if<std::string>(&soundCode))
    {
        if (soundType == QeE_StorySoundType::NONE || code->empty())
        {
            QeLogger::LogError(
                "[QeSoundStory.GetStorySoundDuration] soundCode is Null or Empty. OR soundType is default");
            return DEFAULT_DURATION;
        }
        if (soundType == QeE_StorySoundType::EFFECT)
        {
            PlayEffect(*code, isSkipTalk);
            return GetSoundDuration(_effect);
        }
        if (soundType == QeE_StorySoundType::TALK)
        {
            PlayTalk(storyCode, *code);
            // The length is read from the slot, so the line has to be created first. If it cannot
            // be read, the music stays lowered for the default 5 seconds.
            const float duration = GetSoundDuration(_talk);
            if (isVolumeDown)
                BgmVolumeDown(duration);
            return duration;
        }
        return DEFAULT_DURATION;
    }
    if (const auto* type = std::get_if<QeE_StoryEffectType>(&soundCode))
    {
        if (*type == QeE_StoryEffectType::NONE || soundType == QeE_StorySoundType::NONE)
        {
            QeLogger::SimpleTraceError(
                engine::Format("type or soundType is default || type = {0} || soundType = {1}",
                               TypeName(*type), TypeName(soundType)));
            return DEFAULT_DURATION;
        }
        if (soundType == QeE_StorySoundType::EFFECT)
        {
            PlayEffect(*type, isSkipTalk);
            return GetSoundDuration(_effect);
        }
    }
    return DEFAULT_DURATION;
}

// Reads a property stored with the event, not the playing position or a measured length, so the
// answer is only as good as that property. Each step that fails logs its own line and falls back
// to the default.
float QeSoundStory::GetSoundDuration(const QeSoundInstance& instance)
{
    std::optional<engine::sound::EventDescription> description = instance.GetDescription();
    if (!description)
    {
        QeLogger::SimpleTrace("Get Descrition is Failed");
        return DEFAULT_DURATION;
    }
    if (!description->IsValid())
    {
        QeLogger::SimpleTrace("desc is Valid || False");
        return DEFAULT_DURATION;
    }
    std::optional<float> duration = description->GetUserPropertyFloat(DURATION_TEXT);
    if (!duration)
    {
        QeLogger::SimpleTrace("Get User Property Failed");
        return DEFAULT_DURATION;
    }
    return *duration;
}

void QeSoundStory::BgmVolumeDown(float waitTime)
{
    // Computed from the channel volume, not from the current music volume, so repeated calls do
    // not lower it further: at channel volume 0.5 the music plays at 0.15 each time.
    if (_bgm.IsValid())
        _bgm.SetVolume(soundVolume * kBgmVolumeDownRate);
    // An earlier restore must not fire during the newer line. With a 4 second line and a 6 second
    // one begun at second 3, the music comes back at second 9, not at second 4.
    if (_bgmVolumeDownCoroutine.IsRunning())
        _bgmVolumeDownCoroutine.Stop();
    _bgmVolumeDownCoroutine =
        StartOnGlobal(RestoreBgmVolume(weak_from_this(), waitTime), "the story music's restore");
}

// The channel is held weakly across the wait, so a pending restore neither keeps it alive nor
// touches it once gone. Slot and volume are read after the wait, so music started or a volume set
// in the meantime is what counts.
engine::Routine QeSoundStory::RestoreBgmVolume(std::weak_ptr<QeSoundBase> channel, float waitTime)
{
    co_await engine::WaitForSeconds{waitTime};
    auto self = std::static_pointer_cast<QeSoundStory>(channel.lock());
    if (self && self->_bgm.IsValid())
        self->_bgm.SetVolume(self->soundVolume);
}

// The routine owns its copy of the callback but has no tie to the channel, so whatever the
// callback refers to must still exist when the wait ends.
engine::Routine QeSoundStory::Delayed(float waitTime, std::function<void()> callback)
{
    co_await engine::WaitForSeconds{waitTime};
    if (callback)
        callback();
}

// The routine is handed back so that the caller can stop it before the callback runs.
engine::Routine QeSoundStory::DelayCallback(float waitTime, std::function<void()> callback)
{
    return StartOnGlobal(Delayed(waitTime, std::move(callback)), "a delayed story call");
}

void QeSoundStory::StopSound(QeE_StorySoundType soundType)
{
    switch (soundType)
    {
    case QeE_StorySoundType::TALK:
        StopSound(_talk, QeStopMode::Immediate);
        break;
    case QeE_StorySoundType::EFFECT:
        // Reaches only the newest effect; earlier ones were abandoned when it began.
        StopSound(_effect, QeStopMode::Immediate);
        break;
    case QeE_StorySoundType::BGM:
        StopSound(_bgm, QeStopMode::AllowFadeOut);
        break;
    default:
        break;
    }
}

void QeSoundStory::StopAllSound()
{
    QeSoundBase::StopAllSound();
    StopSound(_talk, QeStopMode::Immediate);
    StopSound(_effect, QeStopMode::Immediate);
    StopSound(_bgm, QeStopMode::Immediate);
    // Undoes a lowering at once instead of waiting for the routine. A restore still pending is
    // left running, so IsBgmVolumeDown can stay true for a while, and at its end it merely sets
    // the channel volume again.
    if (_bgm.IsValid())
        _bgm.SetVolume(soundVolume);
}
