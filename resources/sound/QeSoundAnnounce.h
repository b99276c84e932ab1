#pragma once

#include "core/QeEnum.h"
#include "resources/sound/QeAnnounceVoice.h"
#include "resources/sound/QeSoundBase.h"
#include "resources/sound/QeSoundEnums.h"

#include <optional>
#include <string>

// The announcer channel: the match announcer (the announcer pack or character monologue bound for
// the match, the monologue winning) and the lobby preview of a pack. An announcer event holds one
// line per step of a count at that step's second, and says in a user property named by the step
// how long the line lasts. Kill announcements play at once; the others queue by priority in the
// manager's queue. Made by the manager's Init; main thread only.
class QeSoundAnnounce final : public QeSoundBase
{
public:
    // Seconds an announcement lasts when its event does not say.
    static constexpr float DEFAULT_DURATION = 3.0f;

    QeSoundAnnounce(QeSoundManager& manager, float volume) : QeSoundBase(manager, volume) {}

    void SetAnnounceCharacter(std::optional<QeAnnounceVoice> announceType,
                              std::optional<QeAnnounceVoice> monologueType);
    // The lobby preview of the pack.
    void PlayAnnounce(const std::optional<QeAnnounceVoice>& announceType, QeE_ANNOUNCE_VOICE_TYPE voiceType);
    // A match announcement with the bound announcer; `count` is the step (a kill count minus one,
    // a ban step minus one, a survivor or laboratory key, 0 otherwise).
    void PlayAnnounce(QeE_ANNOUNCE_VOICE_TYPE voiceType, int32_t count);
    void PlayKillAnnounce(QeSoundInstance instance, int32_t killCount);
    // An instance of the line's event: of the given pack, else of the bound monologue, else of the
    // bound pack's texture, else of the default announcer. Invalid before the banks are loaded.
    QeSoundInstance GetAnnounce(QeE_ANNOUNCE_VOICE_TYPE voiceType,
                                const std::optional<QeAnnounceVoice>& announceType);
    // The event's user property named by `type`, in seconds; DEFAULT_DURATION when it has none.
    static float GetAnnounceDuration(const QeSoundInstance& instance, int32_t type);
    // Whether the count is a step of the key enumeration T.
    template <class T> static bool CheckCount(int32_t count) { return QeEnum::IsDefinedInt<T>(count); }
    // The listed lines, the three slots at once, then the manager's queue (every waiting sound).
    void StopAllSound() override;

    // The event path the line would be played from.
    std::string AnnouncePath(QeE_ANNOUNCE_VOICE_TYPE voiceType,
                             const std::optional<QeAnnounceVoice>& announceType) const;

    const std::optional<QeAnnounceVoice>& BoundAnnounce() const { return _bindAnnounceType; }
    const std::optional<QeAnnounceVoice>& BoundMonologue() const { return _bindMonologueType; }
    const QeSoundInstance& Kill() const { return _kill; }
    const QeSoundInstance& SomeoneDie() const { return _someoneDie; }
    const QeSoundInstance& LobbySelect() const { return _lobbySelect; }

private:
    void Queue(QeSoundInstance instance, int32_t priority, int32_t count, bool isKept = false);

    std::optional<QeAnnounceVoice> _bindAnnounceType;
    std::optional<QeAnnounceVoice> _bindMonologueType;
    QeSoundInstance _kill;
    QeSoundInstance _someoneDie;
    QeSoundInstance _lobbySelect;
};
