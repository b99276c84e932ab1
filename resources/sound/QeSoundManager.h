#pragma once

#include "core/QeE_SoundManagerType.h"
#include "core/QeSingleton.h"
#include "resources/sound/QeAnnounceVoice.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "resources/sound/QeSoundBase.h"
#include "resources/sound/QeSoundEnums.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QeSoundAnnounce;
class QeSoundBgm;
class QeSoundCore;
class QeSoundFx;
class QeSoundMonster;
class QeSoundSkillEffect;
class QeSoundStory;
class QeSoundVoice;

// One sound waiting in the manager's queue.
struct SoundQueueInfo
{
    // Made by the caller, not yet started.
    QeSoundInstance sound;
    // Higher plays first.
    int32_t priority = 0;
    // Seconds the queue waits after starting this sound before it starts the next.
    float duration = 0.0f;
    // The timeline second it starts at.
    int32_t position = 0;
    float volume = 1.0f;
    // The channel keeps the instance in a slot and stops it itself; otherwise the queue releases it
    // once started (it still plays to its end) or when it is dropped unplayed.
    bool isKept = false;
};

// The single entry point through which the game makes sound. Callers pass enum values, codes and
// short names; each operation forwards to one of seven channels (effects, music, voices, announcer,
// monsters, skill effects, story), which the first Init makes. Before that every operation logs
// its "... is Null" line and does nothing. The manager also keeps a short priority queue for sounds
// that must follow one another (announcements, the siren, queued character lines).
//
// Init loads the sound banks of the current voice language; the channels' routines (auto-release,
// the queue, the story's music restore) run on the global object, stepped once per frame. Made on
// first use; main thread only.
class QeSoundManager : public QeSingleton<QeSoundManager>
{
public:
    static constexpr int32_t MAX_QUEUE = 4;

    // Makes the bank loader when missing and loads the banks; drops what waits in the queue and
    // stops its routine; makes each missing channel with its volume from the preferences ("VolumeFX",
    // "VolumeBGM"). Channels made earlier keep their volume, slots and lists.
    void Init();
    // Unloads every bank when the loader exists and is initialised.
    void Clear();
    bool IsInit() const;

    // ---- Effects and music ----
    void PlayFx(QeE_SOUND_FX_TYPE fxType);
    void StopFx();
    void StopHeartBeatFx();
    void PlayBgm(const std::string& bgmName);
    void PlayBgm(QeE_LobbyBgmType bgmType);
    void PlayBgm(int32_t fieldType);
    // Fades the music out.
    void StopBgm();
    void PauseBgm();
    void ResumeBgm();

    // ---- Voices, monsters and the announcer ----
    void PlayVoice(QeE_VOICE_TYPE voiceType, int32_t skinCode, QeE_CHARACTER_SITUATION situation,
                   const std::string& voiceName, bool isQueueing);
    void StopVoice();
    void StopSkillSound();
    void PlayMonsterSound(int32_t monster, QeE_CHARACTER_SITUATION situation, bool isEffect);
    // Binds the match's announcer pack and monologue (none: nothing bound).
    void SetAnnounce(std::optional<QeAnnounceVoice> announceType,
                     std::optional<QeAnnounceVoice> monologueType);
    // The lobby preview of a pack; NONE previews alarm_game_select.
    void PlayLobbyAnnounce(std::optional<QeAnnounceVoice> announceType, QeE_ANNOUNCE_VOICE_TYPE voiceType);
    void PlayIngameAnnounce(QeE_ANNOUNCE_VOICE_TYPE voiceType, int32_t count);
    // Stops the announcer and empties the queue.
    void StopAnnounce();

    // ---- Skill effects and story ----
    void PlaySkillEffect(QeE_SKILL_EFFECT_TYPE skillEffectType, int32_t skillId, int32_t optionType);
    void StopSkillEffect();
    void StopSkillEffect(QeE_SKILL_EFFECT_TYPE skillEffectType, bool isFadeEffect);
    void PlayStorySound(const std::string& storyCode, const QeStorySoundCode& soundCode,
                        QeE_StorySoundType soundType, bool isSkipTalk);
    // Seconds the sound lasts; not-a-number before the first Init.
    float GetStorySoundDuration(const std::string& storyCode, const QeStorySoundCode& soundCode,
                                QeE_StorySoundType soundType, bool isSkipTalk, bool isVolumeDown);
    void StopStorySound(QeE_StorySoundType type);
    void StopStorySound();

    // ---- The match and the whole ----

    // The match end: forgets the voice cache, cuts the skill line, fades the heartbeat out and
    // plays the area music of `fieldType`.
    void EndBattle(int32_t fieldType);
    // Every channel but the music.
    void SetVolume(float volume);
    void SetVolumeBgm(float volume);
    // Stores "VolumeVoice" and sets the voice channel's volume.
    void SetVolumeVoice(float volume);
    // The channels whose class is tagged with that kind of channel.
    void SetVolume(float volume, QeE_SoundManagerType type);
    // Every channel; the music too unless isAddBgm.
    void StopAllSound(bool isAddBgm);

    // ---- The queue ----

    // Queues the sound by priority, keeps at most MAX_QUEUE waiting, and starts the queue routine
    // when it does not run (the first sound then starts inside this call).
    void AddQueue(SoundQueueInfo info);
    // Drops every waiting sound (stopped and released) and ends the routine; nothing when nothing
    // waits, so a sound already started plays on.
    void StopQueueSound();
    const std::vector<SoundQueueInfo>& SoundQueue() const { return _soundQueue; }

    // ---- The parts, for the channels and for tests; null before the first Init ----
    QeSoundCore* SoundCore() const { return _soundCore.get(); }
    QeSoundFx* p_soundFx() const { return _soundFx.get(); }
    QeSoundBgm* p_soundBgm() const { return _soundBgm.get(); }
    QeSoundVoice* p_soundVoice() const { return _soundVoice.get(); }
    QeSoundAnnounce* p_soundAnnounce() const { return _soundAnnounce.get(); }
    QeSoundMonster* p_soundMonster() const { return _soundMonster.get(); }
    QeSoundSkillEffect* p_soundSkillEffect() const { return _soundSkillEffect.get(); }
    QeSoundStory* p_soundStory() const { return _soundStory.get(); }
    const std::vector<QeSoundBase*>& SoundBaseList() const { return _soundBaseList; }

    ~QeSoundManager() override;

private:
    friend class QeSingleton<QeSoundManager>;
    QeSoundManager();

    // Empties the queue; instances the queue owns are released.
    void DropQueue();
    void StopQueueRoutine();
    static engine::Routine QueueRoutine(std::weak_ptr<void> alive, QeSoundManager* manager);

    std::unique_ptr<QeSoundCore> _soundCore;
    std::shared_ptr<QeSoundFx> _soundFx;
    std::shared_ptr<QeSoundBgm> _soundBgm;
    std::shared_ptr<QeSoundVoice> _soundVoice;
    std::shared_ptr<QeSoundAnnounce> _soundAnnounce;
    std::shared_ptr<QeSoundMonster> _soundMonster;
    std::shared_ptr<QeSoundSkillEffect> _soundSkillEffect;
    std::shared_ptr<QeSoundStory> _soundStory;
    std::vector<QeSoundBase*> _soundBaseList;
    std::vector<SoundQueueInfo> _soundQueue;
    engine::Routine _soundQueueCoroutine;
    // Held weakly by the queue routine, which ends once the manager is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
