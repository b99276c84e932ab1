/*
 * Turns an announcement into an event path, an instance and a duration, then plays it at once or
 * hands it to the manager's queue. AnnouncePath chooses the folder, GetAnnounce creates the
 * instance and GetAnnounceDuration reads the length from the event itself. Kill lines, the lobby
 * preview and the someone-die line also keep a handle in a slot, so that they can be stopped or
 * tested later. Match lines use whatever SetAnnounceCharacter bound last, while the preview names
 * its own voice.
 */
#include "resources/sound/QeSoundAnnounce.h"

#include "core/QeLogger.h"
#include "resources/sound/QeAnnounceSettings.h"
#include "resources/sound/QeSoundManager.h"

#include <algorithm>

namespace
{
using Voice = QeE_ANNOUNCE_VOICE_TYPE;

// Kill counts above this step reuse its timeline second, so a long streak repeats the last step
// instead of seeking past it.
constexpr int32_t kKillSecondCap = static_cast<int32_t>(QeE_KILL_KEY::Exterminate);

std::string MonologuePath(const QeAnnounceVoice& monologue, std::string_view voice)
{
    using Varnholt::Model::QeE_CharacterClass;
    return "event:/Monologue/" +
           std::string(engine::Enum<QeE_CharacterClass>::Name(monologue.characterClass)) + "/" +
           monologue.texture + "/" + std::string(voice);
}

std::string AnnouncerPath(std::string_view folder, std::string_view voice)
{
    return "event:/Announce/" + std::string(folder) + "/" + std::string(voice);
}
} // namespace

void QeSoundAnnounce::SetAnnounceCharacter(std::optional<QeAnnounceVoice> announceType,
                                           std::optional<QeAnnounceVoice> monologueType)
{
    _bindAnnounceType = std::move(announceType);
    _bindMonologueType = std::move(monologueType);
}

std::string QeSoundAnnounce::AnnouncePath(QeE_ANNOUNCE_VOICE_TYPE voiceType,
                                          const std::optional<QeAnnounceVoice>& announceType) const
{
    const std::string_view voice = engine::Enum<Voice>::Name(voiceType);
    if (announceType)
        return announceType->isMonologue ? MonologuePath(*announceType, voice)
                                         : AnnouncerPath(announceType->type, voice);
    if (_bindMonologueType)
        return MonologuePath(*_bindMonologueType, voice);
    // An empty texture would give "event:/Announce//" and the line, a path without a folder, so
    // such a pack falls through to the default announcer.
    if (_bindAnnounceType && !_bindAnnounceType->texture.empty())
        return AnnouncerPath(_bindAnnounceType->texture, voice);
    return AnnouncerPath(QeAnnounceSettings::Get().defaultAnnounceName, voice);
}

QeSoundInstance QeSoundAnnounce::GetAnnounce(QeE_ANNOUNCE_VOICE_TYPE voiceType,
                                             const std::optional<QeAnnounceVoice>& announceType)
{
    if (!IsSoundInit())
    {
        QeLogger::LogError("[QeSoundAnnounce.GetAnnounce] soundManager Init Failed");
        return CreateNullInstance();
    }
    return CreateInstance(AnnouncePath(voiceType, announceType));
}

// The step number is the property's name: type 2 reads the property "2". An event without that
// property, or an instance without a valid description, gets 3 seconds.
float QeSoundAnnounce::GetAnnounceDuration(const QeSoundInstance& instance, int32_t type)
{
    std::optional<engine::sound::EventDescription> description = instance.GetDescription();
    if (!description || !description->IsValid())
        return DEFAULT_DURATION;
    return description->GetUserPropertyFloat(std::to_string(type)).value_or(DEFAULT_DURATION);
}

void QeSoundAnnounce::PlayAnnounce(const std::optional<QeAnnounceVoice>& announceType,
                                   QeE_ANNOUNCE_VOICE_TYPE voiceType)
{
    if (!announceType || voiceType == Voice::NONE)
    {
        QeLogger::LogError("[QeSoundAnnounce.PlayAnnounce] announceType is Null or voiceType is NONE");
        return;
    }
    // Cuts the previous preview so that two never overlap when the player taps through packs; an
    // empty slot is ignored.
    StopSound(_lobbySelect, QeStopMode::Immediate);
    _lobbySelect = GetAnnounce(voiceType, announceType);
    // PlaySound receives a copy of the handle and the slot keeps the other, which lets the next
    // preview or StopAllSound end this one before its duration is over.
    PlaySound(_lobbySelect, 0, true, GetAnnounceDuration(_lobbySelect, 0));
}

void QeSoundAnnounce::Queue(QeSoundInstance instance, int32_t priority, int32_t count, bool isKept)
{
    // Read before the queue entry is built, because building it moves the instance away.
    const float duration = GetAnnounceDuration(instance, count);
    soundManager.AddQueue(
        SoundQueueInfo{std::move(instance), priority, duration, count, soundVolume, isKept});
}

void QeSoundAnnounce::PlayAnnounce(QeE_ANNOUNCE_VOICE_TYPE voiceType, int32_t count)
{
    if (voiceType == Voice::NONE)
    {
        QeLogger::LogError("[QeSoundAnnounce.PlayAnnounce] voiceType is Null");
        return;
    }
    QeSoundInstance instance = GetAnnounce(voiceType, std::nullopt);
    if (!instance.IsValid())
        return;
    // Each case either hands the instance on and returns, or breaks to the Release at the end. A
    // new case must do one of the two, or the instance stays allocated.
    switch (voiceType)
    {
    case Voice::alarm_game_start:
        Queue(std::move(instance), 39, 0);
        return;
    case Voice::alarm_lab:
        if (CheckCount<QeE_LAB_KEY>(count))
        {
            Queue(std::move(instance), 0, count);
            return;
        }
        break;
    case Voice::alarm_megaphone_ban:
        if (CheckCount<QeE_BAN_KEY>(count))
        {
            Queue(std::move(instance), 99, count);
            return;
        }
        break;
    case Voice::alarm_kill:
        PlayKillAnnounce(std::move(instance), count);
        return;
    case Voice::alarm_survivor:
        if (CheckCount<QeE_SURVIVOR_KEY>(count))
        {
            // The priority grows with the step: a count of 3 queues at 23, and a count of 7 would
            // equal the 27 of alarm_someone_die.
            Queue(std::move(instance), 20 + count, count);
            return;
        }
        break;
    case Voice::alarm_someone_die:
        // The last announcement stays in its slot after it has played, so a later death is not
        // announced until the announcer is stopped.
        if (_someoneDie.IsValid())
            break;
        // The slot must take its copy before the move below; a moved-from handle could not hold
        // back later deaths.
        _someoneDie = instance;
        Queue(std::move(instance), 27, 0, true);
        return;
    default:
        break;
    }
    // Refused or not a match announcement: nothing plays, and the instance is freed at once.
    instance.Release();
}

void QeSoundAnnounce::PlayKillAnnounce(QeSoundInstance instance, int32_t killCount)
{
    StopSound(_kill, QeStopMode::AllowFadeOut);
    _kill = std::move(instance);
    // One value serves as both the timeline second and the name of the duration property, so the
    // length read belongs to the line that is played.
    const int32_t second = std::min(killCount, kKillSecondCap);
    PlaySound(_kill, second, true, GetAnnounceDuration(_kill, second));
}

void QeSoundAnnounce::StopAllSound()
{
    // Kill and preview instances are normally in eventList too, so the base call has already ended
    // them and StopSound skips their slots. The someone-die line goes to the queue instead, so its
    // slot is needed to reach it.
    QeSoundBase::StopAllSound();
    StopSound(_kill, QeStopMode::Immediate);
    StopSound(_someoneDie, QeStopMode::Immediate);
    StopSound(_lobbySelect, QeStopMode::Immediate);
    soundManager.StopQueueSound();
}
