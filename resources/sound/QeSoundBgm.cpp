/*
 * Maps a music name, a screen type or a match area to an event path and keeps that one event
 * playing. Each PlayBgm overload that takes an argument stops the event in _bgm, then lets Start
 * fill the slot again. The _current fields remember the request rather than what is audible: they
 * stay set when the path has no event or the music is stopped. The overload without an argument
 * replays the remembered name.
 */
#include "resources/sound/QeSoundBgm.h"

#include "core/QeEnum.h"
#include "core/QeLogger.h"

namespace
{
constexpr std::string_view kInitFailed = "[QeSoundBgm.PlayBgm] soundManager Init Failed";
} // namespace

// The views point at string literals, so they stay valid for the whole run. A type without music
// gives no path, which Start turns into silence.
std::optional<std::string_view> QeSoundBgm::GetLobbyBgm(QeE_LobbyBgmType bgmType)
{
    switch (bgmType)
    {
    case QeE_LobbyBgmType::LOBBY:
        return "event:/AMB/Lobby";
    case QeE_LobbyBgmType::RANK:
        return "event:/AMB/Rank";
    case QeE_LobbyBgmType::GACHA:
        return "event:/AMB/Gacha";
    case QeE_LobbyBgmType::AVATAR:
        return "event:/AMB/Avatar";
    default:
        return std::nullopt;
    }
}

// Neighbouring areas can share an event. Going from HARBOR to SANDY_BEACH still restarts AMB_SEA,
// because the area overload stops the slot without comparing paths.
std::optional<std::string_view> QeSoundBgm::GetIngameFieldBgm(FieldType fieldType)
{
    switch (fieldType)
    {
    case FieldType::HARBOR:
    case FieldType::SANDY_BEACH:
    case FieldType::LIGHTHOUSE:
        return "event:/AMB/AMB_SEA";
    case FieldType::FACTORY:
    case FieldType::CHURCH:
    case FieldType::TUNNEL:
        return "event:/AMB/AMB_Inner";
    case FieldType::SLUM:
    case FieldType::VILLAGE_HALL:
    case FieldType::FIRE_STATION:
    case FieldType::ALLEY:
    case FieldType::UPTOWN:
        return "event:/AMB/AMB_Outside_2(town)";
    case FieldType::POND:
    case FieldType::TRAIL:
    case FieldType::FOREST:
    case FieldType::CLEAN_WELL:
    case FieldType::TEMPLE:
        return "event:/AMB/AMB_Forest";
    case FieldType::HOTEL:
    case FieldType::SCHOOL:
    case FieldType::ARCHER_CENTER:
    case FieldType::CEMETERY:
    case FieldType::HOSPITAL:
        return "event:/AMB/AMB_Outside_1";
    case FieldType::LABORATORY:
    case FieldType::POWCAMP:
        return "event:/AMB/AMB_Laboratory";
    case FieldType::STATION:
    case FieldType::BOULEVARD:
    case FieldType::AVENUE:
    case FieldType::CONVENTION_CENTER:
        return "event:/AMB/AMB_Boulevard";
    case FieldType::MILITARY_BASE:
    case FieldType::SPORTS_COMPLEX:
    case FieldType::POST_OFFICE:
        return "event:/AMB/AMB_Complex";
    case FieldType::MOUNTAIN:
    case FieldType::ROVEV_FOREST:
        return "event:/AMB/AMB_Forest_S";
    case FieldType::ISLAND:
    case FieldType::BRIDGE:
    case FieldType::LAKE:
        return "event:/AMB/AMB_Water";
    default:
        return std::nullopt;
    }
}

// Overwrites the slot without stopping what it held, so callers must stop _bgm first or lose the
// handle to a sound that plays on.
void QeSoundBgm::Start(std::optional<std::string_view> path)
{
    _bgm = path ? CreateInstance(*path) : CreateNullInstance();
    if (!_bgm.IsValid())
        return;
    // Set before the start, so the music does not begin at the instance's own volume.
    _bgm.SetVolume(soundVolume);
    _bgm.Start();
}

void QeSoundBgm::PlayBgm(const std::string& bgmName)
{
    if (!IsSoundInit())
    {
        QeLogger::LogError(kInitFailed);
        return;
    }
    if (bgmName.empty())
    {
        QeLogger::LogError("[QeSoundBgm.PlayBgm] bgmName is Null or Empty");
        return;
    }
    StopSound(_bgm, QeStopMode::Immediate);
    // "Lobby_Bgm" becomes "event:/AMB/Lobby"; any other name is appended as it is, so "Winter"
    // would give "event:/AMB/Winter".
    const std::string path = "event:/AMB/" + (bgmName == kDefaultLobbyBgm ? std::string("Lobby") : bgmName);
    // Stores the name as given, so a replay goes through the same mapping. When the replay
    // overload calls, bgmName refers to this very field, and the self-assignment leaves it
    // unchanged.
    _currentLobbyBgm = bgmName;
    _currentBgmType = QeE_LobbyBgmType::LOBBY;
    Start(path);
}

void QeSoundBgm::PlayBgm(QeE_LobbyBgmType bgmType)
{
    if (!IsSoundInit())
    {
        QeLogger::LogError(kInitFailed);
        return;
    }
    // Forgetting the area makes the next match area count as a change, which sets _currentBgmType
    // back to NONE.
    _currentFieldType = FieldType::NONE;
    _currentBgmType = bgmType;
    StopSound(_bgm, QeStopMode::Immediate);
    Start(GetLobbyBgm(bgmType));
}

void QeSoundBgm::PlayBgm(int32_t fieldType)
{
    if (!IsSoundInit())
    {
        QeLogger::LogError(kInitFailed);
        return;
    }
    StopSound(_bgm, QeStopMode::Immediate);
    const FieldType area = QeEnum::ConvertInt<FieldType>(fieldType);
    // Only a change of area updates the two records; the ambience restarts either way.
    if (area != _currentFieldType)
    {
        _currentFieldType = area;
        _currentBgmType = QeE_LobbyBgmType::NONE;
    }
    Start(GetIngameFieldBgm(area));
}

void QeSoundBgm::PlayBgm()
{
    // Before any music was played by name the stored name is empty, so the call logs an error and
    // leaves the current music alone.
    PlayBgm(_currentLobbyBgm);
}

void QeSoundBgm::SetVolume(float volume)
{
    // The base only stores the value. The music sits in _bgm and not in eventList, so this and the
    // following overrides must act on the slot themselves.
    QeSoundBase::SetVolume(volume);
    if (_bgm.IsValid())
        _bgm.SetVolume(volume);
}

void QeSoundBgm::ResumeAllSound()
{
    if (_bgm.IsValid() && _bgm.GetPaused().value_or(false))
        _bgm.SetPaused(false);
}

void QeSoundBgm::PauseAllSound()
{
    if (_bgm.IsValid())
        _bgm.SetPaused(true);
}

void QeSoundBgm::StopAllSound()
{
    // Fades here, whereas the PlayBgm overloads cut at once so that old and new music do not
    // overlap.
    StopSound(_bgm, QeStopMode::AllowFadeOut);
}
