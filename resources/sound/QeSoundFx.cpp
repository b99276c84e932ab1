/*
 * Maps an effect kind to a clip on a sound event and plays it. PlayFx by kind finds the row in a
 * constant table and passes its fields to the PlayFx overload that takes an event path. That
 * overload creates the instance and scales the volume, then gives it either to the manager's queue
 * or to PlaySound, which seeks and starts it. The heartbeat has no row: it lives in its own slot
 * with its own start and stop, so StopAllSound has to end it separately. Nothing is played until
 * the banks are loaded.
 */
#include "resources/sound/QeSoundFx.h"

#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeLogger.h"
#include "core/QeSceneSwitcher.h"
#include "resources/sound/QeSoundManager.h"

#include <algorithm>
#include <array>

namespace
{
using Fx = QeE_SOUND_FX_TYPE;
// Short name for the table below. Changing the class constant moves every row that names it, while
// rows with their own number, such as WAITROOM_READY with 10 seconds or EFFECT_HP with 1, stay as
// they are.
constexpr float kReleaseTime = QeSoundFx::kReleaseTime;

// Both flags default to false, so a row spells them out only when it differs: EFFECT_SIREN is the
// queued one and GORRIN_POINT_LOOP the looping one. They are neighbouring bools, so swapping them
// compiles without complaint.
constexpr QeSoundFxRow Row(Fx type, std::string_view path, int32_t timeline, float releaseTime,
                           float volumeCoefficient, bool isQueueing = false, bool isLoop = false)
{
    // Filled by position, so the arguments must follow the member order of QeSoundFxRow. Release
    // time and volume factor are both floats, and the compiler would not notice them trading
    // places.
    return QeSoundFxRow{type, path, timeline, releaseTime, volumeCoefficient, isQueueing, isLoop};
}

// Queued effects wait in the manager's queue with this priority and keep it for this long.
constexpr int32_t kQueuePriority = 100;
// In seconds, counted by the queue routine from the moment the sound starts. The row's own release
// time plays no part for a queued effect.
constexpr float kQueueDuration = 5.0f;

// clang-format off
constexpr auto kRows = std::to_array<QeSoundFxRow>({
    Row(Fx::UI_BTN, "event:/SFX/UI", 0, kReleaseTime, 1),
    Row(Fx::RESULT, "event:/SFX/UI", 0, kReleaseTime, 1),
    Row(Fx::UI_POPUP_OPEN, "event:/SFX/UI", 1, kReleaseTime, 1),
    Row(Fx::UI_SLIDE, "event:/SFX/UI", 2, kReleaseTime, 1),
    Row(Fx::UI_POPUP_CLOSE, "event:/SFX/UI", 3, kReleaseTime, 1),
    Row(Fx::UI_BTN_READY, "event:/SFX/UI", 4, kReleaseTime, 1),
    Row(Fx::UI_BTN_PURCHASE, "event:/SFX/UI", 8, kReleaseTime, 1),
    Row(Fx::UI_CHAT, "event:/SFX/UI", 9, kReleaseTime, 1),
    Row(Fx::UPGRADE_START, "event:/SFX/UI", 10, kReleaseTime, 1),
    Row(Fx::RESULT_NUMBER, "event:/SFX/UI", 12, kReleaseTime, 1),
    Row(Fx::UI_BTN_WEAK, "event:/SFX/UI", 15, kReleaseTime, 1),
    Row(Fx::EFFECT_BLUNT, "event:/SFX/UI", 20, kReleaseTime, 1),
    Row(Fx::EFFECT_RELOAD, "event:/SFX/UI", 24, kReleaseTime, 1),
    Row(Fx::UPGRADE_SUCCESS, "event:/SFX/Upgrade", 0, kReleaseTime, 1),
    Row(Fx::UPGRADE_FAIL, "event:/SFX/Upgrade", 6, kReleaseTime, 1),
    Row(Fx::WAITROOM_READY, "event:/SFX/Upgrade", 10, 10, 1),
    Row(Fx::DEAD, "event:/SFX/Upgrade", 20, 10, 1),
    Row(Fx::WIN, "event:/SFX/Upgrade", 26, 10, 1),
    Row(Fx::WIN_SCENARIO, "event:/SFX/Upgrade", 26, kReleaseTime, 1),
    Row(Fx::RESULT_LEAGUE_UP, "event:/SFX/Upgrade", 34, kReleaseTime, 1),
    Row(Fx::WAITROOM_STAMP, "event:/SFX/Ready", 0, 3, 0.7f),
    Row(Fx::WAITROOM_READY_DRAGON, "event:/SFX/Ready", 3, kReleaseTime, 1),
    Row(Fx::WAITROOM_READY_BEAR, "event:/SFX/Ready", 5, kReleaseTime, 1),
    Row(Fx::WAITROOM_READY_LION, "event:/SFX/Ready", 7, kReleaseTime, 1),
    Row(Fx::WAITROOM_READY_WOLF, "event:/SFX/Ready", 9, kReleaseTime, 1),
    Row(Fx::WAITROOM_READY_FOX, "event:/SFX/Ready", 11, kReleaseTime, 1),
    Row(Fx::WAITROOM_READY_ELEPHANT, "event:/SFX/Ready", 14, kReleaseTime, 1),
    Row(Fx::WAITROOM_READY_BUFFALO, "event:/SFX/Ready", 16, kReleaseTime, 1),
    Row(Fx::WAITROOM_READY_HORSE, "event:/SFX/Ready", 19, kReleaseTime, 1),
    Row(Fx::WAITROOM_READY_RABBIT, "event:/SFX/Ready", 21, kReleaseTime, 1),
    Row(Fx::WAITROOM_READY_MOUSE, "event:/SFX/Ready", 22, kReleaseTime, 1),
    Row(Fx::DOOR_OPEN, "event:/SFX/Ready", 23, kReleaseTime, 1),
    Row(Fx::DOOR_CLOSE, "event:/SFX/Ready", 26, kReleaseTime, 1),
    Row(Fx::MATCHING_ICON, "event:/SFX/Ready", 28, kReleaseTime, 1),
    Row(Fx::SEARCH, "event:/SFX/Search", 0, kReleaseTime, 1),
    Row(Fx::SEARCH_EXP, "event:/SFX/Search", 3, kReleaseTime, 1),
    Row(Fx::USE_TRAP, "event:/SFX/Search", 6, kReleaseTime, 1),
    Row(Fx::SEARCH_TRAP, "event:/SFX/Search", 7, kReleaseTime, 1),
    Row(Fx::SEARCH_BODY, "event:/SFX/Search", 8, kReleaseTime, 1),
    Row(Fx::SEARCH_ITEM_LOW, "event:/SFX/Search", 12, kReleaseTime, 1),
    Row(Fx::SEARCH_ITEM_HIGH, "event:/SFX/Search", 14, kReleaseTime, 1),
    Row(Fx::SEARCH_EXHAUSTED, "event:/SFX/Search", 17, kReleaseTime, 1),
    Row(Fx::SEARCH_MEET_RUNAWAY, "event:/SFX/Search", 20, kReleaseTime, 1),
    Row(Fx::COMMAND_MOVE, "event:/SFX/Search", 22, kReleaseTime, 1),
    Row(Fx::SEARCH_WALK, "event:/SFX/Search", 22, kReleaseTime, 1),
    Row(Fx::COMMAND_STANCE, "event:/SFX/Search", 25, kReleaseTime, 1),
    Row(Fx::HIT_MISS, "event:/SFX/Hit", 0, kReleaseTime, 1),
    Row(Fx::HIT_CRITICAL, "event:/SFX/Hit", 1, kReleaseTime, 1),
    Row(Fx::WEAPON_PUNCH, "event:/SFX/Hit", 3, kReleaseTime, 1),
    Row(Fx::WEAPON_BLUNT, "event:/SFX/Hit", 4, kReleaseTime, 1),
    Row(Fx::WEAPON_BLADE, "event:/SFX/Hit", 5, kReleaseTime, 1),
    Row(Fx::WEAPON_PIERCE, "event:/SFX/Hit", 6, kReleaseTime, 1),
    Row(Fx::WEAPON_THROW, "event:/SFX/Hit", 7, kReleaseTime, 1),
    Row(Fx::WEAPON_BOW, "event:/SFX/Hit", 8, kReleaseTime, 1),
    Row(Fx::WEAPON_GUN, "event:/SFX/Hit", 9, kReleaseTime, 1),
    Row(Fx::INTRO_START, "event:/SFX/Intro", 1, kReleaseTime, 1),
    Row(Fx::INTRO_BGM, "event:/SFX/Intro", 2, kReleaseTime, 1),
    Row(Fx::ITEM_GET, "event:/SFX/Item", 0, kReleaseTime, 1),
    Row(Fx::ITEM_FULL, "event:/SFX/Item", 1, kReleaseTime, 1),
    Row(Fx::USE_EAT, "event:/SFX/Item", 2, kReleaseTime, 1),
    Row(Fx::ITEM_TAKEOFF, "event:/SFX/Item", 3, kReleaseTime, 1),
    Row(Fx::USE_DRINK, "event:/SFX/Item", 4, kReleaseTime, 1),
    Row(Fx::ITEM_EQUIP, "event:/SFX/Item", 6, kReleaseTime, 1),
    Row(Fx::ITEM_DUMP, "event:/SFX/Item", 7, kReleaseTime, 1),
    Row(Fx::USE_ARROW, "event:/SFX/Item", 8, kReleaseTime, 1),
    Row(Fx::USE_BULLET, "event:/SFX/Item", 10, kReleaseTime, 1),
    Row(Fx::USE_LAPTOP, "event:/SFX/Item", 11, kReleaseTime, 1),
    Row(Fx::USE_LAPTOP_OK, "event:/SFX/Item", 14, kReleaseTime, 1),
    Row(Fx::USE_LAPTOP_FAIL, "event:/SFX/Item", 17, kReleaseTime, 1),
    Row(Fx::USE_PASSWORD, "event:/SFX/Item", 20, kReleaseTime, 1),
    Row(Fx::USE_SILENCER, "event:/SFX/Item", 22, kReleaseTime, 1),
    Row(Fx::USE_WHETSTONE, "event:/SFX/Item", 23, kReleaseTime, 1),
    Row(Fx::USE_NAIL, "event:/SFX/Item", 25, kReleaseTime, 1),
    Row(Fx::USE_BLACKIRON, "event:/SFX/Item", 26, kReleaseTime, 1),
    Row(Fx::USE_BLACKIRON_FAIL, "event:/SFX/Item", 28, kReleaseTime, 1),
    Row(Fx::USE_QUEENOFHEART, "event:/SFX/Item", 30, kReleaseTime, 1),
    Row(Fx::USE_DIMMAK, "event:/SFX/Item", 33, kReleaseTime, 1),
    Row(Fx::USE_ZEPHYROS, "event:/SFX/Item", 36, kReleaseTime, 1),
    Row(Fx::USE_STIMULANT, "event:/SFX/Item", 38, kReleaseTime, 1),
    Row(Fx::USE_RADAR, "event:/SFX/Item", 41, kReleaseTime, 1),
    Row(Fx::USE_HEARTBEAT, "event:/SFX/Item", 43, kReleaseTime, 1),
    Row(Fx::USE_OPG, "event:/SFX/Item", 46, kReleaseTime, 1),
    Row(Fx::EFFECT_LEVELUP, "event:/SFX/EffectStatus", 0, kReleaseTime, 1),
    Row(Fx::EFFECT_HP, "event:/SFX/EffectStatus", 4, 1, 0.5f),
    Row(Fx::EFFECT_STAMINA, "event:/SFX/EffectStatus", 8, 2, 0.5f),
    Row(Fx::EFFECT_BROKEN, "event:/SFX/EffectStatus", 16, kReleaseTime, 1),
    Row(Fx::EFFECT_HALFBROKEN, "event:/SFX/EffectStatus", 26, kReleaseTime, 1),
    Row(Fx::EFFECT_MET, "event:/SFX/EffectEvent", 0, kReleaseTime, 1),
    Row(Fx::EFFECT_WOUNDED, "event:/SFX/EffectEvent", 5, kReleaseTime, 1),
    Row(Fx::EFFECT_GUN, "event:/SFX/EffectEvent", 8, kReleaseTime, 1),
    Row(Fx::EFFECT_SIREN, "event:/SFX/EffectEvent", 11, kReleaseTime, 1, true, false),
    Row(Fx::EFFECT_DEAD, "event:/SFX/EffectEvent", 17, kReleaseTime, 1),
    Row(Fx::EFFECT_LOUD, "event:/SFX/EffectEvent", 22, kReleaseTime, 1),
    Row(Fx::ROULETTE_TRIGER_BACK, "event:/SFX/GorrinPoint", 0, kReleaseTime, 1),
    Row(Fx::ROULETTE_ITEM_INPUT, "event:/SFX/GorrinPoint", 1, kReleaseTime, 1),
    Row(Fx::ROULETTE_SPIN, "event:/SFX/GorrinPoint", 2, kReleaseTime, 1),
    Row(Fx::ROULETTE_GUN_SHOT, "event:/SFX/GorrinPoint", 3, kReleaseTime, 1),
    Row(Fx::ROULETTE_REWARD_OPEN, "event:/SFX/GorrinPoint", 5, kReleaseTime, 1),
    Row(Fx::BGM_PART_CITY_FENCE, "event:/SFX/BGM_Part", 0, kReleaseTime, 1),
    Row(Fx::BGM_PART_FACTORY_CHAIN_1, "event:/SFX/BGM_Part", 5, kReleaseTime, 1),
    Row(Fx::BGM_PART_FACTORY_CHAIN_2, "event:/SFX/BGM_Part", 9, kReleaseTime, 1),
    Row(Fx::BGM_PART_FACTORY_LATCH, "event:/SFX/BGM_Part", 12, kReleaseTime, 1),
    Row(Fx::BGM_PART_FACTORY_METAL_GATE, "event:/SFX/BGM_Part", 16, kReleaseTime, 1),
    Row(Fx::BGM_PART_FACTORY_METAL_SQUEAK_2, "event:/SFX/BGM_Part", 23, kReleaseTime, 1),
    Row(Fx::GORRINPOINT_CARD_START, "event:/SFX/GorrinPoint_card", 0, kReleaseTime, 1),
    Row(Fx::GORRINPOINT_CARD_SELECT, "event:/SFX/GorrinPoint_card", 2, kReleaseTime, 1),
    Row(Fx::GORRINPOINT_CARD_FLIP, "event:/SFX/GorrinPoint_card", 5, kReleaseTime, 1),
    Row(Fx::GORRINPOINT_CARD_REWARD, "event:/SFX/GorrinPoint_card", 7, kReleaseTime, 1),
    Row(Fx::GACHA_ID, "event:/SFX/Gacha", 0, kReleaseTime, 1),
    Row(Fx::GACHA_SFX, "event:/SFX/Gacha", 2, kReleaseTime, 1),
    Row(Fx::GACHA_FAKE, "event:/SFX/Gacha", 6, kReleaseTime, 1),
    Row(Fx::GACHA_PIKA, "event:/SFX/Gacha", 11, kReleaseTime, 1),
    Row(Fx::GORILLA_SKILL, "event:/SFX/Gorilla_Skill", 0, kReleaseTime, 1),
    Row(Fx::BEAR_SKILL, "event:/SFX/Bear_Skill", 0, kReleaseTime, 1),
    Row(Fx::GORRIN_POINT_START, "event:/SFX/Gorrinpoint/Start", 0, kReleaseTime, 1),
    Row(Fx::GORRIN_POINT_LOOP, "event:/SFX/Gorrinpoint/Loop", 0, kReleaseTime, 1, false, true),
    Row(Fx::GORRIN_POINT_CARD_OPEN, "event:/SFX/GorrinpointCard/Open", 0, kReleaseTime, 1),
    Row(Fx::GORRIN_POINT_CARD_PROGRESS, "event:/SFX/GorrinpointCard/Progress", 0, kReleaseTime, 1),
    Row(Fx::GORRIN_POINT_CARD_UNLOCK, "event:/SFX/GorrinpointCard/Unlock", 0, kReleaseTime, 1),
    Row(Fx::GORRIN_POINT_CARD_IMPACT, "event:/SFX/GorrinpointCard/Impact", 0, kReleaseTime, 1),
    Row(Fx::GORRIN_POINT_CARD_SHOW, "event:/SFX/GorrinpointCard/Show", 0, kReleaseTime, 1),
    Row(Fx::GORRIN_POINT_CARD_CLOSE, "event:/SFX/GorrinpointCard/Close", 0, kReleaseTime, 1),
    Row(Fx::PICK_UP, "event:/SFX/PickUp/Pickup", 0, kReleaseTime, 1),
    Row(Fx::PICK_UP_RESULT, "event:/SFX/PickUp/Result", 0, kReleaseTime, 1),
});
// clang-format on
} // namespace

// The span views an array with static storage, and the paths point at string literals, so both
// stay valid for the whole run.
std::span<const QeSoundFxRow> QeSoundFx::Rows()
{
    return kRows;
}

// A linear scan in which the first match wins, so a second row for the same kind would never be
// reached. The pointer leads into the constant table and must not be freed.
const QeSoundFxRow* QeSoundFx::FindRow(QeE_SOUND_FX_TYPE soundType)
{
    auto row = std::find_if(kRows.begin(), kRows.end(),
                            [soundType](const QeSoundFxRow& r) { return r.type == soundType; });
    return row != kRows.end() ? &*row : nullptr;
}

void QeSoundFx::PlayFx(QeE_SOUND_FX_TYPE soundType)
{
    // Tested before the banks, so a request in the start scene ends with a trace and not with the
    // error about initialisation.
    if (QeSceneSwitcher::IsLoadedScene(QeE_GAMESCENE_TYPE::StartScene))
    {
        QeLogger::SimpleTrace("Is Loaded Scene.");
        return;
    }
    if (!IsSoundInit())
    {
        QeLogger::LogError("[QeSoundFx] soundManager init Faield");
        return;
    }
    // Must come before the lookup: the heartbeat has no row and would end in the warning below.
    if (soundType == Fx::EFFECT_HEARTBEAT)
    {
        PlayHeartBeatSound();
        return;
    }
    const QeSoundFxRow* row = FindRow(soundType);
    // Kinds without a row, NONE among them, are reported and play nothing.
    if (row == nullptr)
    {
        // A value the enumeration has no name for is logged by its number.
        const std::string_view name = engine::Enum<Fx>::Name(soundType);
        QeLogger::LogWarning("[PlaySoundFX] {0} does not exsit",
                             name.empty() ? std::to_string(engine::Enum<Fx>::ToUnderlying(soundType))
                                          : std::string(name));
        return;
    }
    // EFFECT_HP, for example, becomes "event:/SFX/EffectStatus" from second 4, with a release time
    // of 1 second and half the channel volume.
    PlayFx(row->path, row->timeline, row->releaseTime, row->volumeCoefficient, row->isQueueing, row->isLoop);
}

// Queueing is decided before looping: with both flags set the effect goes to the queue, and isLoop
// and releaseTime are ignored.
void QeSoundFx::PlayFx(std::string_view fx, int32_t timeLine, float releaseTime, float volumeCoefficient,
                       bool isQueueing, bool isLoop)
{
    // Repeated here because this overload can also be called directly, without the check in the
    // other one.
    if (!IsSoundInit())
    {
        QeLogger::LogError("[QeSoundFx.PlayFx] soundManager Init Failed");
        return;
    }
    QeSoundInstance instance = CreateInstance(fx);
    // The factor scales the channel volume as it stands now: WAITROOM_STAMP with 0.7 on a channel
    // volume of 0.5 plays at 0.35.
    const float volume = soundVolume * volumeCoefficient;
    if (isQueueing)
    {
        // Start second and volume travel with the entry, because the queue routine applies them
        // when its turn comes. The instance is moved away, so it must not be used after this.
        soundManager.AddQueue(
            SoundQueueInfo{std::move(instance), kQueuePriority, kQueueDuration, timeLine, volume});
        return;
    }
    // Set here because PlaySound does not touch the volume.
    instance.SetVolume(volume);
    // The loop flag is inverted into the auto-release flag. GORRIN_POINT_LOOP therefore passes
    // true for isLoop, false for auto-release, and its 5 seconds go unused.
    PlaySound(std::move(instance), timeLine, !isLoop, releaseTime);
}

void QeSoundFx::PlaySound(QeSoundInstance instance, int32_t timeline, bool isAutoRelease, float releaseTime)
{
    // An instance that could not be made ends here, before it can be listed or started.
    if (!instance.IsValid())
        return;
    // Many kinds share one event, so the position is what selects the clip. It is set before the
    // start, or the beginning of the event could be heard first.
    SetTimeline(instance, timeline);
    if (!isAutoRelease)
    {
        // The listed instance is the only hold this channel keeps on a looping sound. Without it
        // StopAllSound could not find the loop, and nothing else here would end it.
        eventList.push_back(instance);
        instance.Start();
        return;
    }
    // Clips with a release time are not listed by this method; the instance is handed over
    // together with that time.
    StartAutoRelease(std::move(instance), releaseTime, true, {});
}

void QeSoundFx::PlayHeartBeatSound()
{
    if (!IsSoundInit())
    {
        QeLogger::LogError("[QeSoundFx.PlayHeartBeatSound] soundManager Init Failed");
        return;
    }
    // The old loop has to stop before the slot is overwritten, otherwise it would play on with
    // nothing left here to stop it. It is cut at once so that two heartbeats do not overlap.
    StopSound(_heartBeat, QeStopMode::Immediate);
    _heartBeat = CreateInstance(kHeartBeatEvent);
    if (!_heartBeat.IsValid())
        return;
    // The heartbeat shares its event with table rows: its second 12 lies between EFFECT_STAMINA at
    // 8 and EFFECT_BROKEN at 16.
    SetTimeline(_heartBeat, kHeartBeatTimeline);
    // Plays at the plain channel volume, as there is no row to give a factor.
    _heartBeat.SetVolume(soundVolume);
    _heartBeat.Start();
}

// Fades out, unlike the hard cut on a restart, since no new heartbeat follows. The manager also
// calls it alone, at the end of a battle for instance, to end the loop while other effects go on.
void QeSoundFx::StopHeartBeat()
{
    StopSound(_heartBeat, QeStopMode::AllowFadeOut);
}

// The heartbeat is never put into eventList, so the base class cannot reach it and it is stopped
// here as a second step.
void QeSoundFx::StopAllSound()
{
    QeSoundBase::StopAllSound();
    StopHeartBeat();
}
