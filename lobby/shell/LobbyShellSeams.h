#pragma once

#include "engine/json/Instant.h"
#include "ui/screens/QeE_UI_SCENE.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>

// What the lobby screen and its navigation bar read of the managers above them (quests, skin
// collection, broadcasting, the match connection) and the lobby popups they open, whose classes
// belong to other areas. Each area installs its answers at composition; with nothing installed
// the null answers hold: no quest cleared, no gem-use event, no collection reward, not a
// streamer, no match ended in this run, no popup to open. Main thread only.
class ILobbyShellSources
{
public:
    virtual ~ILobbyShellSources() = default;

    // Any of the quest manager's clear flags (daily, daily event, weekly, pass, tutorial) is set.
    [[nodiscard]] virtual bool IsAnyQuestCleared() const { return false; }
    // The quest manager holds a running gem-use event.
    [[nodiscard]] virtual bool IsExistGemEvent() const { return false; }
    // The skin collection manager has a collection reward to take.
    [[nodiscard]] virtual bool HasSkinCollectionReward() const { return false; }

    // The player's own broadcast room as the broadcast manager knows it.
    struct OwnBroadcast
    {
        bool isStreamer = false;
        // The saved own room, with its start; none when the manager holds no saved room.
        bool hasSavedRoom = false;
        std::optional<engine::json::Instant> startDtm;
        // The own room is in the live room list.
        bool isLive = false;
    };
    [[nodiscard]] virtual OwnBroadcast OwnBroadcastRoom() const { return {}; }
    // Opens the own room again (the reminder's register button).
    virtual void CreateOwnBroadcastRoom() {}

    // Selects the class on the character detail screen (the lobby character's tap opens that
    // screen first); nothing until the character screens answer.
    virtual void SelectCharacter(int32_t characterClass, bool updateEnterCharacter, bool isPlayVoice)
    {
        (void)characterClass;
        (void)updateEnterCharacter;
        (void)isPlayVoice;
    }

    // A match has ended in this run of the client (the network manager's previous play mode is no
    // longer NONE).
    [[nodiscard]] virtual bool HasMatchEndedThisRun() const { return false; }

    // Opens the lobby popup of the kind (notice, event, settings, admin, ban, the offer popups)
    // with its data; false when there is no such popup, so that the caller goes on without it.
    virtual bool OpenPopup(QeE_UIPopup_Type type, const std::any& data)
    {
        (void)type;
        (void)data;
        return false;
    }

    // Opens the event popup on the tab of that attendance event (AttendanceEventRecord::EventID,
    // e.g. the first-purchase tab from its banner). By default the event popup is opened with the
    // id itself as its data; the event popup's owner answers with the data its popup reads.
    virtual bool OpenEventPopup(int32_t eventId)
    {
        return OpenPopup(QeE_UIPopup_Type::Event, std::any(eventId));
    }
};

class LobbyShellSeams
{
public:
    // Null puts the null answers back.
    static void InstallSources(std::shared_ptr<ILobbyShellSources> sources);
    [[nodiscard]] static ILobbyShellSources& Sources();
};
