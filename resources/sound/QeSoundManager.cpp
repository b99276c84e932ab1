/*
 * Gives the game one place to ask for sound and passes each request on to one of seven channels.
 * Init loads the banks, makes the channels and lists them; before that the channels are null, and
 * requests are logged or passed over. The members own the channels, while _soundBaseList holds
 * plain pointers for volume changes and stops that cover several at once. The manager also keeps a
 * queue sorted by priority: AddQueue fills it and starts a coroutine, which plays one entry after
 * another and ends when none is left.
 */
#include "resources/sound/QeSoundManager.h"

#include "core/QeAttributeManager.h"
#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "resources/sound/QeSoundAnnounce.h"
#include "resources/sound/QeSoundBgm.h"
#include "resources/sound/QeSoundCore.h"
#include "resources/sound/QeSoundFx.h"
#include "resources/sound/QeSoundMonster.h"
#include "resources/sound/QeSoundSkillEffect.h"
#include "resources/sound/QeSoundStory.h"
#include "resources/sound/QeSoundVoice.h"

#include <algorithm>
#include <limits>

namespace
{
// True when the channel exists; otherwise logs the message and answers false.
template <class Channel> bool Has(const std::shared_ptr<Channel>& channel, std::string_view missing)
{
    // Tells only whether the channel was made. It passes even when no banks are loaded, so a
    // channel has to test that itself, as QeSoundFx does.
    if (channel)
        return true;
    QeLogger::LogError(missing);
    return false;
}
} // namespace

// Makes neither loader nor channels; that is left to Init.
QeSoundManager::QeSoundManager() = default;

QeSoundManager::~QeSoundManager()
{
    // The routine runs outside this object and holds a plain pointer to it, so it is stopped
    // before the queue it reads is destroyed.
    StopQueueRoutine();
}

// ---- Lifecycle ----

void QeSoundManager::Init()
{
    // Init may run again: the loader is made once, but the banks are loaded on each call.
    if (!_soundCore)
        _soundCore = std::make_unique<QeSoundCore>();
    // Unloads the previous banks first, so a repeated Init replaces them. The outcome is not
    // tested here: the channels are made even if loading fails, and IsInit then answers false.
    _soundCore->LoadBank();

    _soundBaseList.clear();
    // Sounds still waiting from before are discarded unheard, and with the routine stopped as well
    // the next AddQueue starts afresh.
    DropQueue();
    StopQueueRoutine();

    // Channels made earlier keep what they have, their volumes included; only new ones read the
    // preferences.
    const QeUserConfig& config = QeUserConfig::Instance();
    if (!_soundFx)
        _soundFx = std::make_shared<QeSoundFx>(*this, config.GetVolumeFX());
    if (!_soundBgm)
        _soundBgm = std::make_shared<QeSoundBgm>(*this, config.GetVolumeBGM());
    if (!_soundVoice)
        _soundVoice = std::make_shared<QeSoundVoice>(*this, config.GetVolumeFX());
    if (!_soundAnnounce)
        _soundAnnounce = std::make_shared<QeSoundAnnounce>(*this, config.GetVolumeFX());
    if (!_soundMonster)
        _soundMonster = std::make_shared<QeSoundMonster>(*this, config.GetVolumeFX());
    if (!_soundSkillEffect)
        _soundSkillEffect = std::make_shared<QeSoundSkillEffect>(*this, config.GetVolumeFX());
    if (!_soundStory)
        _soundStory = std::make_shared<QeSoundStory>(*this, config.GetVolumeFX());

    // This order is the order in which volume changes and stops reach the channels. The plain
    // pointers hold because Init never replaces a channel that already exists.
    _soundBaseList = {_soundFx.get(),      _soundBgm.get(),         _soundVoice.get(), _soundAnnounce.get(),
                      _soundMonster.get(), _soundSkillEffect.get(), _soundStory.get()};
}

// Only the banks go: the channels stay, and a later Init uses them again. Before the first Init it
// does nothing, since IsInit also covers the missing loader.
void QeSoundManager::Clear()
{
    if (IsInit())
        _soundCore->UnloadBank();
}

// False before Init, after Clear, and when the master strings bank could not be loaded.
bool QeSoundManager::IsInit() const
{
    return _soundCore && _soundCore->p_isInit();
}

// ---- Effects and music ----

void QeSoundManager::PlayFx(QeE_SOUND_FX_TYPE fxType)
{
    if (Has(_soundFx, "[QeSoundManager.PlayFx] soundFx is Null"))
        _soundFx->PlayFx(fxType);
}

// Ends the heartbeat too, because the effect channel's StopAllSound includes it.
void QeSoundManager::StopFx()
{
    if (Has(_soundFx, "[QeSoundManager.StopFx] soundFx is Null"))
        _soundFx->StopAllSound();
}

void QeSoundManager::StopHeartBeatFx()
{
    if (Has(_soundFx, "[QeSoundManager.StopHeartBeatFx] soundFx is Null"))
        _soundFx->StopHeartBeat();
}

void QeSoundManager::PlayBgm(const std::string& bgmName)
{
    if (Has(_soundBgm, "[QeSoundManager.StartBgm] soundBgm is Null"))
        _soundBgm->PlayBgm(bgmName);
}

void QeSoundManager::PlayBgm(QeE_LobbyBgmType bgmType)
{
    if (Has(_soundBgm, "[QeSoundManager.StartBgm] soundBgm is Null"))
        _soundBgm->PlayBgm(bgmType);
}

// The argument's type picks the overload: a plain 100 arrives here as a field type, while
// QeE_LobbyBgmType::LOBBY, also 100, goes to the lobby one.
void QeSoundManager::PlayBgm(int32_t fieldType)
{
    if (Has(_soundBgm, "[QeSoundManager.StartBgm] soundBgm is Null"))
        _soundBgm->PlayBgm(fieldType);
}

void QeSoundManager::StopBgm()
{
    if (Has(_soundBgm, "[QeSoundManager.StopBgm] soundBgm is Null"))
        _soundBgm->StopAllSound();
}

void QeSoundManager::PauseBgm()
{
    if (Has(_soundBgm, "[QeSoundManager.PauseBgm] soundBgm is Null"))
        _soundBgm->PauseAllSound();
}

void QeSoundManager::ResumeBgm()
{
    if (Has(_soundBgm, "[QeSoundManager.ResumeBgm] soundBgm is Null"))
        _soundBgm->ResumeAllSound();
}

// ---- Voices, monsters and the announcer ----

void QeSoundManager::PlayVoice(QeE_VOICE_TYPE voiceType, int32_t skinCode, QeE_CHARACTER_SITUATION situation,
                               const std::string& voiceName, bool isQueueing)
{
    if (!Has(_soundVoice, "[QeSoundManager.PlayVoice] soundVoice is Null"))
        return;
    // The fourth argument marks an enemy's line. NONE matches no case and plays nothing, without a
    // log.
    switch (voiceType)
    {
    case QeE_VOICE_TYPE::SKILL:
    case QeE_VOICE_TYPE::CHARACTER:
        _soundVoice->PlayVoice(skinCode, situation, voiceName, false, isQueueing);
        break;
    case QeE_VOICE_TYPE::ENEMY:
        // Enemy lines are never queued from here, whatever the caller passed in isQueueing.
        _soundVoice->PlayVoice(skinCode, situation, voiceName, true, false);
        break;
    default:
        break;
    }
}

void QeSoundManager::StopVoice()
{
    if (Has(_soundVoice, "[QeSoundManager.StopVoice] soundVoice is Null"))
        _soundVoice->StopAllSound();
}

void QeSoundManager::StopSkillSound()
{
    if (Has(_soundVoice, "[QeSoundManager.StopSkillSound] soundVoice is Null"))
        _soundVoice->StopSkillSound();
}

// Expects the character situation, whose numbers differ from QeE_MONSTER_SITUATION: ATTACK is 4
// here and 2 there.
void QeSoundManager::PlayMonsterSound(int32_t monster, QeE_CHARACTER_SITUATION situation, bool isEffect)
{
    if (Has(_soundMonster, "[QeSoundManager.PlayMonsterSound] soundMonster is Null"))
        _soundMonster->PlayMonsterVoice(monster, situation, isEffect);
}

void QeSoundManager::SetAnnounce(std::optional<QeAnnounceVoice> announceType,
                                 std::optional<QeAnnounceVoice> monologueType)
{
    if (Has(_soundAnnounce, "[QeSoundManager.SetAnnounce] soundAnnounce is Null"))
        _soundAnnounce->SetAnnounceCharacter(std::move(announceType), std::move(monologueType));
}

void QeSoundManager::PlayLobbyAnnounce(std::optional<QeAnnounceVoice> announceType,
                                       QeE_ANNOUNCE_VOICE_TYPE voiceType)
{
    if (!Has(_soundAnnounce, "[QeSoundManager.PlayAnnounce] soundAnnounce is Null"))
        return;
    // NONE stands for no line, so the lobby falls back to the game selection line; other kinds
    // pass unchanged.
    if (voiceType == QeE_ANNOUNCE_VOICE_TYPE::NONE)
        voiceType = QeE_ANNOUNCE_VOICE_TYPE::alarm_game_select;
    _soundAnnounce->PlayAnnounce(announceType, voiceType);
}

void QeSoundManager::PlayIngameAnnounce(QeE_ANNOUNCE_VOICE_TYPE voiceType, int32_t count)
{
    if (Has(_soundAnnounce, "[QeSoundManager.PlayAnnounce] soundAnnounce is Null"))
        _soundAnnounce->PlayAnnounce(voiceType, count);
}

void QeSoundManager::StopAnnounce()
{
    if (Has(_soundAnnounce, "[QeSoundManager.StopAnnounce] soundAnnounce is Null"))
        _soundAnnounce->StopAllSound();
}

// ---- Skill effects and story ----

void QeSoundManager::PlaySkillEffect(QeE_SKILL_EFFECT_TYPE skillEffectType, int32_t skillId,
                                     int32_t optionType)
{
    if (Has(_soundSkillEffect, "[QeSoundManager.PlaySkillEffect] soundSkillEffect is Null"))
        _soundSkillEffect->PlaySkillSound(skillEffectType, skillId, optionType);
}

void QeSoundManager::StopSkillEffect()
{
    if (Has(_soundSkillEffect, "[QeSoundManager.StopSkillEffect] soundSkillEffect is Null"))
        _soundSkillEffect->StopAllSound();
}

void QeSoundManager::StopSkillEffect(QeE_SKILL_EFFECT_TYPE skillEffectType, bool isFadeEffect)
{
    if (Has(_soundSkillEffect, "[QeSoundManager.StopSkillEffect] soundSkillEffect is Null"))
        _soundSkillEffect->StopSkillSound(skillEffectType,
                                          isFadeEffect ? QeStopMode::AllowFadeOut : QeStopMode::Immediate);
}

void QeSoundManager::PlayStorySound(const std::string& storyCode, const QeStorySoundCode& soundCode,
                                    QeE_StorySoundType soundType, bool isSkipTalk)
{
    if (Has(_soundStory, "[QeSoundManager.PlayStorySound] soundStory is Null"))
        _soundStory->PlayStorySound(storyCode, soundCode, soundType, isSkipTalk);
}

float QeSoundManager::GetStorySoundDuration(const std::string& storyCode, const QeStorySoundCode& soundCode,
                                            QeE_StorySoundType soundType, bool isSkipTalk, bool isVolumeDown)
{
    // NaN keeps a missing channel apart from a real length of 0. Comparisons such as d > 0 or d ==
    // d are false for it, so callers should test with std::isnan.
    if (!Has(_soundStory, "[QeSoundManager.PlayStorySound] soundStory is Null"))
        return std::numeric_limits<float>::quiet_NaN();
    return _soundStory->GetStorySoundDuration(storyCode, soundCode, soundType, isSkipTalk, isVolumeDown);
}

void QeSoundManager::StopStorySound(QeE_StorySoundType type)
{
    if (!_soundStory)
    {
        QeLogger::SimpleTraceError("soundStory is Null");
        return;
    }
    _soundStory->StopSound(type);
}

void QeSoundManager::StopStorySound()
{
    if (Has(_soundStory, "[QeSoundManager.PlayStorySound] soundStory is Null"))
        _soundStory->StopAllSound();
}

// ---- The match and the whole ----

void QeSoundManager::EndBattle(int32_t fieldType)
{
    // Missing channels are passed over without a log here, and each step runs whether or not the
    // others could.
    if (_soundVoice)
    {
        _soundVoice->Init();
        _soundVoice->StopSkillSound();
    }
    // The heartbeat plays until it is stopped, so it would otherwise carry on past the battle.
    if (_soundFx)
        _soundFx->StopHeartBeat();
    if (_soundBgm)
        _soundBgm->PlayBgm(fieldType);
}

void QeSoundManager::SetVolume(float volume)
{
    for (QeSoundBase* channel : _soundBaseList)
    {
        // Music has its own volume and is left out. Before Init the list is empty and the call
        // changes nothing.
        if (channel != _soundBgm.get())
            channel->SetVolume(volume);
    }
}

void QeSoundManager::SetVolumeBgm(float volume)
{
    if (_soundBgm)
        _soundBgm->SetVolume(volume);
}

// Stores the preference even when the voice channel does not exist yet; the other volume setters
// here only pass the value to channels.
void QeSoundManager::SetVolumeVoice(float volume)
{
    QeUserConfig::Instance().SaveVolumeVoice(volume);
    if (_soundVoice)
        _soundVoice->SetVolume(volume);
}

// The attribute manager picks the channels for the type out of the full list. Music is not left
// out here as it is in the overload without a type.
void QeSoundManager::SetVolume(float volume, QeE_SoundManagerType type)
{
    for (QeSoundBase* channel :
         QeAttributeManager::Instance().GetSelectSoundManagerType(type, _soundBaseList))
        channel->SetVolume(volume);
}

void QeSoundManager::StopAllSound(bool isAddBgm)
{
    for (QeSoundBase* channel : _soundBaseList)
    {
        // True spares the music and false stops it along with the rest.
        if (isAddBgm && channel == _soundBgm.get())
            continue;
        channel->StopAllSound();
    }
}

// ---- The queue ----

void QeSoundManager::AddQueue(SoundQueueInfo info)
{
    // The entry is in place before the routine is started below, because the routine ends as soon
    // as it finds the queue empty. With 100 and 50 waiting, a new 100 lands between them.
    _soundQueue.push_back(std::move(info));
    // Equal priorities keep their order of arrival.
    std::stable_sort(_soundQueue.begin(), _soundQueue.end(),
                     [](const SoundQueueInfo& a, const SoundQueueInfo& b)
                     { return a.priority > b.priority; });
    // Cuts from the back, where the lowest priority and, among equals, the latest arrival stands.
    // That can be the entry just added.
    while (_soundQueue.size() > static_cast<size_t>(MAX_QUEUE))
    {
        // Never heard: a sound no channel keeps is freed here.
        if (!_soundQueue.back().isKept)
            QeSoundBase::Abandon(_soundQueue.back().sound);
        _soundQueue.pop_back();
    }
    // One routine serves the whole queue. While it waits out a sound it still counts as running,
    // so a new entry waits its turn even with a higher priority.
    if (!_soundQueueCoroutine.IsRunning())
        _soundQueueCoroutine = QeSoundBase::StartOnGlobal(QueueRoutine(_alive, this), "the sound queue");
}

void QeSoundManager::StopQueueSound()
{
    // Sounds already started have left the queue and are not reached. With nothing waiting, the
    // routine keeps running and may still be waiting out the last one.
    if (_soundQueue.empty())
        return;
    StopQueueRoutine();
    std::vector<SoundQueueInfo> waiting = std::move(_soundQueue);
    _soundQueue.clear();
    for (const SoundQueueInfo& info : waiting)
        QeSoundBase::StopSound(info.sound, QeStopMode::Immediate);
}

// Unlike StopQueueSound, this leaves kept sounds to the channel that holds them and frees only the
// others.
void QeSoundManager::DropQueue()
{
    std::vector<SoundQueueInfo> waiting = std::move(_soundQueue);
    _soundQueue.clear();
    for (const SoundQueueInfo& info : waiting)
    {
        if (!info.isKept)
            QeSoundBase::Abandon(info.sound);
    }
}

void QeSoundManager::StopQueueRoutine()
{
    if (_soundQueueCoroutine.IsRunning())
        _soundQueueCoroutine.Stop();
    // Clears the handle so that no finished or stopped routine is held on to.
    _soundQueueCoroutine = {};
}

engine::Routine QeSoundManager::QueueRoutine(std::weak_ptr<void> alive, QeSoundManager* manager)
{
    // Tested after every wait and before the manager is touched, since the manager may be gone by
    // then and the pointer alone would not show it.
    while (!alive.expired())
    {
        std::vector<SoundQueueInfo>& queue = manager->_soundQueue;
        if (queue.empty())
        {
            manager->_soundQueueCoroutine = {};
            co_return;
        }
        // Taken out before the waits below, during which AddQueue or StopQueueSound may change the
        // queue.
        SoundQueueInfo info = std::move(queue.front());
        queue.erase(queue.begin());
        // The queue does not stop a sound later: it plays out.
        if (info.sound.IsValid())
        {
            // Position and volume are set before the start, so the first thing heard is already
            // the right clip at the right level.
            QeSoundBase::SetTimeline(info.sound, info.position);
            info.sound.SetVolume(info.volume);
            info.sound.Start();
            // No channel holds such a sound, so its handle is given up here; a kept one stays with
            // its channel.
            if (!info.isKept)
                info.sound.Release();
        }
        // The wait follows the entry's duration, not the clip's real length: a queued effect with
        // 5 seconds holds back the next entry that long.
        if (info.duration > 0.0f)
            co_await engine::WaitForSeconds{info.duration};
        // Puts at least one frame between two entries, so those without a duration do not all
        // start at once.
        co_await engine::NextFrame{};
    }
}
