#pragma once

#include "model/records/FieldType.h"
#include "resources/sound/QeSoundBase.h"
#include "resources/sound/QeSoundEnums.h"

#include <optional>
#include <string>
#include <string_view>

// The music channel: the one background music of the moment, in the slot `_bgm` (never listed):
// lobby music by the name of the music the player owns, lobby music by screen type, or the ambience
// of the match area. Silent (`_bgm` invalid), lobby music (`_currentBgmType` not NONE) or area
// ambience (`_currentBgmType` NONE). Made by the manager's Init; main thread only.
class QeSoundBgm final : public QeSoundBase
{
public:
    // The owned music name that stands for the default lobby music.
    static constexpr std::string_view kDefaultLobbyBgm = "Lobby_Bgm";

    QeSoundBgm(QeSoundManager& manager, float volume) : QeSoundBase(manager, volume) {}

    // Lobby music by the owned music's file name ("Lobby_Bgm" for the default); restarts it when it
    // plays already.
    void PlayBgm(const std::string& bgmName);
    // The lobby music of a screen type.
    void PlayBgm(QeE_LobbyBgmType bgmType);
    // The ambience of a match area; an area without ambience leaves the music stopped.
    void PlayBgm(int32_t fieldType);
    // The music last played by name.
    void PlayBgm();
    void SetBgmType(QeE_LobbyBgmType bgmType) { _currentBgmType = bgmType; }
    bool IsPlayingBgm() const { return _bgm.IsValid(); }

    // Stores the volume and applies it to the playing music at once.
    void SetVolume(float volume) override;
    void ResumeAllSound() override;
    void PauseAllSound() override;
    // Fades the music out; what was asked for last is remembered.
    void StopAllSound() override;

    // The event of a lobby screen type's music, and of an area's ambience; none when it has none.
    static std::optional<std::string_view> GetLobbyBgm(QeE_LobbyBgmType bgmType);
    static std::optional<std::string_view> GetIngameFieldBgm(FieldType fieldType);

    const std::string& p_currentLobbyBgm() const { return _currentLobbyBgm; }
    FieldType p_currentFieldType() const { return _currentFieldType; }
    QeE_LobbyBgmType p_currentBgmType() const { return _currentBgmType; }
    const QeSoundInstance& Bgm() const { return _bgm; }

private:
    void Start(std::optional<std::string_view> path);

    std::string _currentLobbyBgm;
    FieldType _currentFieldType = FieldType::NONE;
    QeE_LobbyBgmType _currentBgmType = QeE_LobbyBgmType::NONE;
    QeSoundInstance _bgm;
};
