#pragma once

#include "engine/runtime/Routine.h"
#include "net/api/IApiErrorPresenter.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Component;
}
class IngameRequest;

// What the player sees when a match request is refused: the handling of each reply code, as
// data, one table per kind of scene (the match scene, every other scene), and the routine that
// carries a row out. Later actions add rows, not code paths. Main thread only.
class IngameRequestFailed
{
public:
    // The panels a row shakes with a red warning title.
    enum class Panel
    {
        ItemPopup,
        Rest,
        MakeItem,
        Corpse,
        CharInfo,
    };

    // How a box's message or title is made.
    enum class Text
    {
        None,
        // The step's text key, looked up.
        Key,
        // "ERROR ({0})" with the code.
        ShortTitle,
        // "ERROR ({0}:{1})|{2}" with the code, its name and the tag.
        LongTitle,
        // The reply's own text, as sent.
        ServerText,
        // The code's name.
        CodeName,
    };

    // Where a box's button leads.
    enum class Leads
    {
        Nothing,
        LobbyScene,
        StartScene,
        // Start scene shown: its steps start again; lobby shown: the lobby screen; else the lobby scene.
        RoomGone,
        // Start scene shown: its steps start again; lobby shown: the start scene; else the lobby scene.
        GameGone,
        // Match-making is cancelled when the matching indicator waits.
        CancelMatching,
    };

    struct Box
    {
        Text message = Text::Key;
        std::string messageKey{};
        Text title = Text::ShortTitle;
        std::string titleKey{};
        ApiBoxKind kind = ApiBoxKind::ERROR_OK;
        Leads leads = Leads::Nothing;
        // The button also destroys the socket object after 0.1 s (when the facade exists).
        bool destroySocket = false;
    };

    enum class Do
    {
        // An action-log line: the text key.
        Log,
        // The panel shows the text key as a warning and shakes.
        Shake,
        ShowBox,
        PlaySound,
        // The running fight sequence ends at once.
        EndFight,
        // End fight, then the "E_failed" animation on the match event bus.
        FailedFight,
        // The main HUD's action buttons are disabled.
        ButtonsOff,
        // Only a fight sequence that runs fails.
        FailedFightIfFighting,
        // The corpse panel closes when it is open.
        CloseCorpse,
        CloseMainCollider,
        // The search is cancelled when it is searching.
        CancelSearch,
        // The item popup shakes with the text when it is open; otherwise the text is logged.
        ShakeItemPopupOrLog,
        // The character panel open: an OK box with the text key (looked up by the box); otherwise,
        // with the item popup open, the popup shakes with the step's second key.
        CharInfoBoxOrItemPopupShake,
        // The row stops here when the game mode status is PLAYEND.
        StopIfPlayEnd,
        // The row stops here unless the tag is the step's text.
        StopUnlessTag,
        // The row stops here unless the lobby scene is loaded.
        StopUnlessLobby,
        // In the start scene: the start screen's rejoin of the running match, and the row stops.
        RejoinInStartScene,
        // Destroys the socket object after 0.1 s when the facade exists.
        DestroySocket,
        ClearSecretRoomKey,
        // The large lobby popup closes while a broadcast ready room is set up, else the lobby screen opens.
        LobbyPopupOrScreen,
        // The rest of the row runs once the hold queue is empty, unless the match has ended.
        AfterHeldNotifications,
        // The match result is fetched (once per match); then the defeat plays, except in the team
        // modes.
        GameResultThenLose,
    };

    struct Step
    {
        Do what = Do::Log;
        std::string text{};
        Panel panel = Panel::ItemPopup;
        Box box{};
        int32_t sound = 0;
        // The second text key of CharInfoBoxOrItemPopupShake.
        std::string otherText{};
    };

    using Table = std::map<int32_t, std::vector<Step>>;

    // The match scene's rows for codes 4000 to 8999; a code not listed gets only the sound and the log line.
    [[nodiscard]] static const Table& MatchTable();
    // The other scenes' rows for codes up to 8999; a code not listed shows the server's text.
    [[nodiscard]] static const Table& OtherTable();

    // Turns the refused reply of `request` into what the player sees; nothing without a request or
    // a reply. `host` runs the waits (the facade).
    static void DebugIngameRequestFailed(engine::Component* host, const std::shared_ptr<IngameRequest>& request,
                                         const std::string& tag);
    // An action-log line (looked up), when the match scene is loaded and the bus listens.
    static void MakeActionLog(const std::string& textKey);
    // Each frame while the hold queue keeps entries it asks for their replay; then the callback.
    static engine::Routine WaitDequeNotifications(std::function<void()> callback);

    [[nodiscard]] static std::string ShortTitle(int32_t code);
    [[nodiscard]] static std::string LongTitle(int32_t code, const std::string& tag);

private:
    static void Run(engine::Component* host, const std::vector<Step>& steps, size_t from, int32_t code,
                    const std::string& msg, const std::string& tag);
};
