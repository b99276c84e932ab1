#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "match/session/client/IngameClientSession.h"
#include "match/state/PassiveAndFieldSkillActionLogger.h"
#include "model/records/ChatType.h"
#include "model/records/MatchEnums.h"
#include "model/records/PlayMode.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The records the facade takes and hands on, named here only by reference or in declarations: a
// unit that builds, reads or passes one on includes its header.
namespace Varnholt::Model
{
enum class HackResult : int32_t;
enum class TeamAlertType : int32_t;
enum class VarietyLocation : int32_t;
struct ActionResult;
struct BattleOptionParam;
struct BattleResult;
struct BattleStatusResult;
struct BroadcastReadyRoom;
struct Character;
struct DamagedByUserAttack;
struct DeadReasonResult;
struct FieldCharacter;
struct FieldItem;
struct IngameServerInfo;
struct JoinMatchedRoomResult;
struct LatencyBattleResultModel;
struct MyInfoData;
struct ReloadTeamResult;
struct RestResult;
struct ReviveForPracticeResult;
struct SearchResult;
struct SilenceSet;
struct SkillStatus;
struct TeamFormationInfo;
struct UseFieldSkillResult;
namespace Spectator
{
struct ObserverActionResult;
}
} // namespace Varnholt::Model

class CharacterSkillContext;
class CheckHackStatus;
class IngameClient;
class ItemData;
class SkillData;
class Socket_Notification;

// The session facade of the persistent match socket object, beside the match client and, once the
// room is known, the notification component. Reached through Instance(). It keeps the connection
// alive with a ping every 30 s, counts down the seconds to the next area restriction once per
// second of real time, and is what the match client asks of its session. Main thread only.
//
// Handlers reachable by a notification's name are the ones its table declares (UserBaned here):
// nothing else of the facade can be called from the wire.
class Ingame_Socket : public engine::Component, public IIngameClientSession
{
public:
    // How the room is being entered.
    enum class Entry
    {
        None,
        // A running match resumed ("reJoinRoom").
        RejoinStarted,
        // A matched room entered with the seat key it was given.
        JoinMatched,
    };

    // The built-in template the network manager makes the object from.
    static constexpr const char* kTemplatePath = "Ingame_Socket";
    static constexpr float PING_INTERVAL = 30.0f;

    // Out of line: the members hold records this header only declares.
    Ingame_Socket();
    ~Ingame_Socket() override;

    // The current facade, or null.
    [[nodiscard]] static Ingame_Socket* Instance() { return s_instance.Get(); }

    // Resumes a running match on the current socket object; false (logged) without one.
    static bool StartRejoinRoom(const std::string& battleHost, bool isRejoin, bool isChatRestricted);
    // Enters an already matched room on the current socket object; false (logged) without one.
    static bool JoinMatchedRoom(bool isRejoin, int64_t userNum, const std::string& roomKey,
                                const std::string& battleHost, const std::string& battleSeatKey);

    Entry p_entry() const { return _entry; }
    const std::string& p_battleHost() const { return _battleHost; }
    const std::string& p_roomKey() const { return _roomKey; }
    const std::string& p_battleSeatKey() const { return _battleSeatKey; }
    int64_t p_userNum() const { return _userNum; }
    bool p_isRejoin() const { return _isRejoin; }
    bool p_isChatRestricted() const { return _isChatRestricted; }

    // ---- Lifecycle, ping and the restricted-area clock ----

    void SetStartAtLobby(bool fromLobby) { fStartGame = fromLobby; }
    [[nodiscard]] bool IsStartedFromLobby() const { return fStartGame; }
    [[nodiscard]] bool p_isTimerStart() const { return _isTimerStart; }
    void p_isTimerStart(bool started) { _isTimerStart = started; }
    // Seconds to the next area restriction; a negative value changes nothing.
    void SetLeftTime(int32_t seconds);
    [[nodiscard]] int32_t p_fieldRestrictRemainSec() const { return m_fieldRestrictRemainSec; }
    [[nodiscard]] double p_timeProcessTick() const { return m_TimeProcessTick; }
    // Kept only while the match is a tutorial (play mode TUTORIAL); ignored otherwise.
    void SetWarningWeaponMasteryCallback(std::function<void()> callback);
    [[nodiscard]] const std::function<void()>& p_warningWeaponMasteryCallback() const
    {
        return warningWeaponMastery_updateCallback;
    }

    [[nodiscard]] bool isReconnecting() const;
    // Seconds; 0 without a client.
    [[nodiscard]] float GetLatency() const;
    [[nodiscard]] IngameClient* p_ingameClient() const { return ingameClientComp.Get(); }
    [[nodiscard]] Socket_Notification* p_notification() const;
    void SetNotification(Socket_Notification* notification);

    // Destroys the match client component, which releases and closes its socket.
    void CloseSocket();
    // Destroys the whole socket object after that many seconds.
    void DestroySocket(float seconds) override;

    // Starts a ping chain: the first ping 30 s later, then every 30 s. Started while a chain is
    // held, it pings at once (when connected) and replaces the older chain.
    void StartPing();
    // Stops the held chain and starts a fresh one: pings 30 s after the reset, then every 30 s.
    void ResetPing();
    [[nodiscard]] bool IsPinging() const { return pingSequence.IsRunning(); }

    // The restricted-area clock: one step per frame, counting whole seconds of real time (not while
    // the lobby scene is loaded) and showing the rest on the HUD. Ends at the match end or when
    // another facade replaces this one. May run on any host.
    engine::Routine TimeProcess();
    // The clock this facade started on itself is still running.
    [[nodiscard]] bool IsTimeProcessRunning() const { return _timeProcess.IsRunning(); }

    // Tells the server the player's condition changed, so it informs the teammates
    // ("updateTeamStatus"). A refused reply is only logged.
    void UpdateTeamStatus();

    // ---- Notification handlers (declared in the table) ----

    // The room's owner banned the player, or left: leave the room and tell the player.
    void UserBaned();

    // ---- What the match client asks of its session ----

    void OnNotificationQueued(IngameClient& client) override;
    void EndSocketMessage(const WebSocketMessage& message) override;
    void BlockControl(bool blocking) override;
    void AddActionLog(const std::string& textKey) override;

    const engine::NamedCallTable* NamedCalls() const override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine PingChain(bool pingFirst);
    void SendPing();

    static inline engine::Ref<Ingame_Socket> s_instance;

    Entry _entry = Entry::None;
    std::string _battleHost;
    std::string _roomKey;
    std::string _battleSeatKey;
    int64_t _userNum = 0;
    bool _isRejoin = false;
    bool _isChatRestricted = false;

    engine::Ref<IngameClient> ingameClientComp;
    engine::Ref<engine::Component> notification;
    bool fStartGame = false;
    int32_t m_fieldRestrictRemainSec = 0;
    double m_TimeProcessTick = 0.0;
    bool _isTimerStart = false;
    engine::Routine _timeProcess;
    std::function<void()> warningWeaponMastery_updateCallback;
    engine::Routine pingSequence;
    // The lines of the field-skill uses; every reply flushes what it kept, so it is empty between
    // replies.
    PassiveAndFieldSkillActionLogger skillActionLogger;

public:
    // ---- Room entry ----
    //
    // Each entry runs on the socket object the caller has just made (QeNetworkManager::CreateSocket)
    // and answers false, logged, without one. Results arrive through the waiting room, the
    // notification component and message boxes: an HTTP failure shows the server's message under
    // "실패" and keeps the socket object; a connect time-out is the match client's (its box, the
    // object destroyed, no room request); a refused room reply goes to IngameRequestFailed under
    // the entry's name and closes the client (JoinMatchedRoom leaves it open). The seat key and a
    // ready room's password never reach a log line.

    // Who watches a room, from a create or join reply.
    struct ObserverInfo
    {
        bool isObserver = false;
        std::string observerNick;
        int64_t observerUserNum = 0;
    };

    // Shows the loading overlay (10 s), asks "/ingame/create/{mode}" for a seat, then "createRoom".
    static bool CreatePrivateRoom(Varnholt::Model::BattleOptionParam battleOption, PlayMode playMode);
    // A broadcast ready room, with the seat the broadcast manager was given: "createOpenRoom".
    static bool CreateReadyRoom(const Varnholt::Model::BroadcastReadyRoom& readyRoom,
                                const Varnholt::Model::IngameServerInfo& serverInfo, PlayMode playMode,
                                bool isChatRestricted);
    // "createTutorialRoom" with the seat the tutorial start gave; a good reply starts the room at
    // once, without a waiting room. Without a seat: logged, nothing else. The number is not sent.
    static bool CreateTutorialRoom(int32_t tutorialNum, PlayMode playMode,
                                   const std::optional<Varnholt::Model::IngameServerInfo>& serverInfo);
    // Asks "/ingame/join/{mode}/{roomKey}" for a seat (an invitation's region replaces the target
    // regions), then "joinRoom".
    static bool JoinPrivateRoom(Varnholt::Model::BattleOptionParam battleOption, const std::string& roomKey,
                                PlayMode playMode);
    static bool JoinReadyRoom(const Varnholt::Model::IngameServerInfo& serverInfo, const std::string& roomKey,
                              PlayMode playMode, bool isChatRestricted);
    // Asks "/scenario/{taskNum}/start" for a seat, then "createRoom"; the room has no observer.
    static bool JoinScenario(int32_t taskNum, PlayMode playMode);

    // Connects the match client; `onConnect` runs once the attempt ends without a time-out.
    void ConnectBattle(const std::string& address, std::function<void()> onConnect);
    // True when the room's observer is the signed-in player (a user number of 0 or an empty
    // nickname is no observer).
    [[nodiscard]] static bool SetObserver(const std::string& observerNickname, int64_t observerUserNum);
    // Opens the waiting room of a created or joined room, in the waiting state, and attaches the
    // notification component.
    void HandlePrivateRoom(const std::optional<std::vector<Varnholt::Model::Character>>& characters,
                           const engine::OrderedMap<int64_t, std::vector<int32_t>>& perkList,
                           const engine::OrderedMap<int64_t, int32_t>& userTitleListMap,
                           const engine::OrderedMap<int64_t, int32_t>& userMatchingCardListMap,
                           const std::string& roomKey, PlayMode playMode, const ObserverInfo& observerInfo);
    // Adds the notification component of the room's kind once per socket object (a later call
    // keeps the first, whatever it asks for) and starts one more delivery routine on the facade.
    void Notification(PlayMode mode, bool observer);
    // Asks the server to start the room; a refused reply goes to IngameRequestFailed.
    void StartRoom(const std::string& roomKey);

    // Cleared on every room entry so that the next match may fetch its result.
    bool BanExitResult = false;

private:
    template <class R> using RoomGood = std::function<void(Ingame_Socket&, const R&)>;

    // Connects, logs `connectedLine` once the attempt ends, then sends the room request.
    void EnterRoom(std::string connectedLine, const std::string& address,
                   std::function<void(Ingame_Socket&)> sendRoomRequest);
    // Opens the waiting room with the reply's room key (the requested one for the joins).
    template <class R>
    static RoomGood<R> WaitingRoomOf(std::string requestedRoomKey, PlayMode playMode, bool withObserver);
    // Keeps the seat key and host; sets the waiting room's chat block when given.
    void KeepSeat(const Varnholt::Model::IngameServerInfo& seat, std::optional<bool> chatBlock);
    // The matched room was joined: its steps before the match starts.
    void OnMatchedRoom(bool fromTitle, const Varnholt::Model::JoinMatchedRoomResult& reply);
    [[nodiscard]] static Ingame_Socket* EntrySocket(const char* operation);

    // ---- Match actions: conventions, movement, rest, chat, team and readiness ----
    // Each action checks its guards and sends one row of IngameActions (IngameAction.h); its reply
    // steps apply the answer to the match contexts first, then to the panels. Several actions may
    // be pending at once; their steps run in the order of their replies.
public:
    // Moves to the area of that type (not 0, not the current one); refused while a move is under
    // way, after a running rest has been ended.
    void StartMoveMap(int32_t fieldType);
    void SetMovingMap(bool flag);
    [[nodiscard]] bool GetMovingMap() const { return isMovingMap; }

    // Begins a rest of that kind; the callback runs on success. Nothing while a cast is active.
    void StartRest(CastingType type, std::function<void()> callback);
    // Asks for the current rest's figures. Nothing while a cast is active.
    void GetRestInfomation(std::function<void(const Varnholt::Model::RestResult&)> callback);
    // Ends the current cast: a rest through the server, any other cast locally.
    void EndRest();
    void RequestEndRest();
    // Ends the current cast only when it is a rest.
    void EndCast();
    // The HUD back to its idle state (after a rejoin or a team revive).
    void RestartUI();

    // The result handling most replies share: enhancement sound, exhaustion, remembered items, the
    // player's character and equipment.
    void ProcessActionResult(Varnholt::Model::ActionResult& actionResult);
    // The same for an area skill's reply, which also cancels the pending set-item page switch when
    // it carries no inventory.
    void ProcessActionResult(Varnholt::Model::UseFieldSkillResult& actionResult);
    // Hands the player's character to the player context, unless the match has ended.
    void UpdateMe(Varnholt::Model::FieldCharacter& me);
    // An action-log line, only while the match scene is loaded.
    static void MakeActionLog(const std::string& message);
    [[nodiscard]] static bool isTeamMode();

    // Ends the hacking in progress ("cancelHacking"); its reply only reports a refusal.
    void CancelHackingProgress();
    // Ends the active potential skill ("potentialDeactivate").
    void PotentialCancel();

    // A chat line; on success it shows in the waiting room or the match chat (see the definition).
    void SendChatMessage(const std::string& msg, ChatType chatType, int32_t chatSubType);
    // A team alert; dropped outside team modes.
    void SendTeamAlert(Varnholt::Model::TeamAlertType alertType, int32_t option1, const std::string& option2);
    // How many moves are left while standing still.
    void SendCheckNoMove(std::function<void(int32_t)> callback);
    // type 1 mutes the player, any other value unmutes.
    void MuteChat(const std::string& nickname, int32_t type);
    void ReviveTeam(int32_t teamPlayer, std::function<void(bool)> callback);
    void ReviveTeamPlayerProgress(int32_t userNumber, int32_t progress, std::function<void()> callback);
    // "ready2Move": the callback gets wasStarted. Without a match client nothing happens.
    void Ready(std::function<void(bool)> callback);
    // After 2 s, the player's last word as a chat line, when there is one.
    void ShoutDeadMessage();
    // The megaphone announcement of an area ban: steps 1 to 9 play ban announcement step - 1.
    void PlayAnnounceBan(int32_t step);

    // The client's blocking requests: the match scene's loading panel (or the observer scene's)
    // stays up until a reply arrives. BlockControl itself is declared with the session's calls.
    void CloseMatchLoadingPanel() override;

private:
    void ProcessActionResult(Varnholt::Model::ActionResult& actionResult, bool fieldSkillWithoutInventory);
    static void ShowSentChat(const std::string& msg, ChatType chatType, int32_t chatSubType);
    // In the lobby scene: the line shows in the waiting room, with the account's nickname, when
    // that is the current screen; on any other screen nothing shows.
    static void ShowSentChatInWaitingRoom(const std::string& msg);
    engine::Routine ShoutDeadMessageAfter(float seconds);

    bool isMovingMap = false;

    // ---- Rejoin, leaving, exit and the reconnect policy ----
public:
    static constexpr int32_t kReconnectAttempts = 10;

    // Connects this object's match client to `battleHost`; once the attempt ends without a
    // time-out, ReJoinRoom. False (logged) without a match client.
    bool BeginRejoin(const std::string& battleHost, bool isfromTitle, bool isChatRestricted);
    // Sends "reJoinRoom" for the signed-in player. A refused reply closes the client and goes to
    // the failure reporter ("RejoinRoom"); a good one restores the match (or the watched match)
    // and moves the player by where they are (see RejoinScene).
    void ReJoinRoom(bool isfromTitle, bool isChatRestricted);
    // Leaves the room: "leftRoom" when connected; without a connection the socket object goes and
    // the lobby scene loads (unless the closed client is already in the lobby).
    void LeftRoom(bool isWaitRoom);
    // Surrenders the match ("gameExit"): the defeat plays and the mode becomes PLAYEND.
    void ExitGame(const Varnholt::Model::DeadReasonResult& deadReasonResult, std::function<void()> callback);
    // The observer leaves the match it watches ("gameExit"): the mode becomes PLAYEND.
    void ExitObserver(const Varnholt::Model::DeadReasonResult& deadReasonResult,
                      std::function<void()> callback);
    // A scenario room's exit: "gameExit", then LeftScenarioRoom.
    void ExitScenarioGame();
    // "leftRoom" (not a waiting room): the client goes and the defeat plays.
    void LeftScenarioRoom();

    // The match client lost its connection: in the lobby or start scene a box restarts the game;
    // in a match up to ten attempts one second apart ask the API for the running match and rejoin
    // it; from the eleventh on an error popup lets the player try once more.
    void Reconnect(IngameClient& client) override;
    [[nodiscard]] bool p_isReconnectAttemptRunning() const { return reconnectAttempt.IsRunning(); }

private:
    engine::Routine ReconnectAfterDelay();
    void StartReconnectAttempt();
    engine::Routine ReconnectInternal();
    void AskRunningMatch();
    void OnRejoined(Varnholt::Model::MyInfoData data, bool isfromTitle, bool isChatRestricted);
    void RejoinScene(const Varnholt::Model::MyInfoData& data, bool isfromTitle);
    void OnLeftRoom(bool isWaitRoom);

    engine::Routine reconnectAttempt;
    bool _endingAttempt = false;

    // ---- Win, match result and the players' status at the end ----
public:
    using GameResultCallback = std::function<void(const std::optional<Varnholt::Model::BattleResult>&)>;
    using BattleStatusCallback = std::function<void(std::shared_ptr<Varnholt::Model::BattleStatusResult>)>;

    // The delay of the win routine started by the win notification, and how long a result fetch
    // waits before it sends (so that the win and the defeat paths arriving together send once).
    static constexpr float kWinDelay = 1.1f;
    static constexpr float kResultFetchDelay = 0.3f;

    // BanExitResult (declared with the room entries) is set when a fetch starts and cleared
    // again by a fetch that got no result, so that a later call may try again.

    // The win notification's entry: the win routine after kWinDelay.
    void StartWin(const std::string& userNick);
    // The win routine on this object: records the win and the match's play mode in the network
    // manager, waits `time` seconds, writes the winner's action-log line and, when the win
    // sequence exists, fetches the result and plays the sequence with it (none when the fetch
    // got none).
    void WinStart(const std::string& userNick, float time);
    // Fetches this match's result once. In a tutorial it shows the scripted defeat at once and
    // never calls back. Otherwise, after kResultFetchDelay: a fetch already started ends without
    // calling back; else the mode status becomes PLAYEND, "/battle/result" is posted with the
    // latency report, the result goes to the result screen and the callback gets it (none after
    // a failure, with the "NULL RESULT" popup).
    void GetGameResult(GameResultCallback callback);
    // The latency report of this match: the match requests' round trips, the ping checker's
    // times (0 without one) and the disconnections.
    [[nodiscard]] Varnholt::Model::LatencyBattleResultModel GetLaytencyLog() const;
    // Asks the match server for every player's final status ("playerStatus"); a result refreshes
    // the end screen's player list when it exists. The callback gets the result, or none after a
    // refusal (reported with the tag "BattleStatus") or when nothing could be sent. It may be empty.
    void BattleStatus(BattleStatusCallback callback);
    // The same for the room observer's end screen.
    void BattleStatusObserver(BattleStatusCallback callback);

private:
    engine::Routine WinRoutine(std::string userNick, float time);
    engine::Routine GameResultRoutine(GameResultCallback callback);
    void RequestBattleStatus(BattleStatusCallback callback, bool forObserver);

    // ---- Search, search results and scouting ----
    //
    // Search replies wait in SearchResultList until the walk hands over (SearchManager::End). A
    // result that cannot wait (an enemy striking first, a trap) arriving with nothing queued cuts
    // the walk short and is queued untouched; any other result first drains the older ones (only
    // their side effects: a trap's damage line, a found corpse released on the server, the
    // experience line), then previews its item and applies the character's abilities.
public:
    // "search"; a refused plain search cancels the walk (SearchManager::CancelSearch).
    void StartSearch();
    // "search" for one remembered item; a refusal is only reported.
    void StartItemSearch(const Varnholt::Model::FieldItem& fieldItem);
    // Files an arrived result (stamped with the game time), see above.
    void EnqueueSearchResult(Varnholt::Model::SearchResult result);
    // The oldest queued result, or none.
    [[nodiscard]] std::optional<Varnholt::Model::SearchResult> GetSearchResult();
    // Discards every queued result, each logged as a warning, without side effects.
    void RemoveSearchResult();
    [[nodiscard]] size_t p_searchResultCount() const;
    // Files a result as it is, without the urgent rule or the drain (scripted queues): the
    // enqueue rule itself never leaves more than one result queued.
    void QueueSearchResultAsIs(Varnholt::Model::SearchResult result);

    using ReconCallback = std::function<void(int32_t, const std::vector<Varnholt::Model::SilenceSet>&)>;
    // "reconnoiter": known players refreshed and the mute list taken; the callback runs only when
    // someone was seen.
    void Reconnoiter(ReconCallback callback);
    // "everythingLocation" of that kind; 0 sends nothing.
    void FindEverythingLocation(int32_t varietyLocation);
    // The same, except that public marks ask nothing.
    void ViewFieldSkill(Varnholt::Model::VarietyLocation location);

private:
    // Oldest first. A vector, so that the header can name the result without defining it; it holds
    // one or two results.
    std::vector<Varnholt::Model::SearchResult> SearchResultList;
    // The side effects of an older result drained by a newer one.
    void DrainStaleSearchResult(const Varnholt::Model::SearchResult& stale);

    // ---- Item actions ----
    //
    // Each action sends one row and applies the reply through ProcessActionResult before it tells
    // the panel that asked (the item popup's status: SUCCESS, FAILED or OPENED). A missing item
    // logs an error and sends nothing.
public:
    // Takes a found item.
    void GetFindItem(const std::optional<Varnholt::Model::FieldItem>& fieldItem);
    // Takes one of several found items; the last one taken closes the backdrop.
    void GetItemInFoundItems(const std::optional<Varnholt::Model::FieldItem>& fieldItem);
    void GetSupplyItem(const std::optional<Varnholt::Model::FieldItem>& fieldItem);
    void DumpFindItem(const std::string& fieldItemCode);
    void UnEquipMyItem(const std::string& fieldItemCode);
    // The HUD's slot is emptied before the reply; a refused drop does not put it back.
    void DropMyItem(const std::optional<Varnholt::Model::FieldItem>& fieldItem);
    void UploadTeamItem(const std::optional<Varnholt::Model::FieldItem>& fieldItem);
    void DownloadTeamItem(const std::optional<Varnholt::Model::FieldItem>& fieldItem);
    // Crafts the target from two materials.
    void MixMyItem(int32_t materialCode1, int32_t materialCode2, int32_t targetItemCode);
    void TakeEnemyItem(const std::string& fieldItemCode);
    void TakeMonsterItem(const std::string& fieldItemCode);
    // Releases the corpse shown (or found and never shown) on the server.
    void AbandonDeadEnemy();
    void AbandonDeadMonster();
    void TakeStartEquip(QeE_WEAPON_TYPE weapon);
    void ChangeStartWeapon(QeE_WEAPON_TYPE weapon, std::function<void()> callback);
    // The match client has no request for it: nothing is sent and the callback never runs.
    void FreeFieldItem(int32_t itemCode, std::function<void()> callback);

private:
    // The HUD's rotating inventory turned to the slot of that item.
    static void ShowItemSlot(int32_t itemCode);
    static void RefreshRememberedItems(const Varnholt::Model::ActionResult& result);
    static void CloseBackdrop();
    // A player's or an animal's corpse gave up an item: the shared result, the backdrop and the
    // corpse panel closed.
    void OnCorpseItemTaken(Varnholt::Model::ActionResult& result);
    // ---- Item use, casting bars, hacking and the pass-code scene ----
public:
    // The item that starts the hacking road.
    static constexpr int32_t kLaptopItemCode = 53009;

    // Uses an inventory item: at once, after a casting bar (ammunition, traps, item skills), or
    // the laptop's hacking road. Refusals (no item, a recovery block, wrong ammunition, a hack in
    // progress, the team hacking skill cooling down) shake the popup or the inventory, or log, and
    // send nothing.
    void UseMyItem(const ItemData* itemData, const std::string& fieldItemCode);
    // Closes the item popup and runs the casting bar; only a completed bar sends the use.
    void ShowCastingUI(CastingType type, float duration, const ItemData& itemData,
                       const std::string& fieldItemCode);
    // "useInventoryItem"; the reply applies the result, the hacking outcome, the enhancement line
    // and the item's use.
    void RequestUseItem(const ItemData& itemData, const std::string& fieldItemCode);
    // A won hack in a team mode ("killEnemy") and in a solo match ("unlockMap").
    void KillEnemy();
    void UnLockMap();
    // What unlocked areas change: the result panel, the area countdown, the map's state.
    void HackSuccessAction();
    // The pass-code scene: mode PASSCODE, the HUD closed, "Hacking_Camera_Obj" under "HackObject".
    void ShowPassCodeEnter();
    // The pass code's entry ("enterPasscode").
    void AllKillPassCode();
    // Removes the pass-code scene; with `flag`, starts the win unless a win is already recorded.
    void HackScene(bool flag);
    // The pass-code scene's component while that scene exists; null otherwise.
    [[nodiscard]] CheckHackStatus* p_CheckHackStatus() const { return checkHackStatus.Get(); }

private:
    void CheckHackingStatus(std::shared_ptr<const ItemData> itemData, std::string fieldItemCode);
    void ApplyHackResult(Varnholt::Model::HackResult hackResult, int32_t hackCoolTime);
    // Whether the team hacking skill lets the laptop be used now.
    [[nodiscard]] bool HackerTeamReady() const;
    void ActivateHackerTeam(const Varnholt::Model::FieldCharacter& me);
    // The restricted areas were unlocked: the countdown, the map's areas and its warning.
    void UnlockedAreas();

    engine::Ref<CheckHackStatus> checkHackStatus;

    // ---- Field skills, skill casting and skill durations ----
public:
    // Runs the skill casting bar for the skill's casting time, then calls back; a casting time of
    // 0 or less calls back at once. Sets FieldCasting unless a fight is on.
    void StartCasting(const SkillData& data, std::function<void()> callback, bool isActiveDelayCall);
    // Uses a field or potential skill of the player (any other kind: a warning, nothing sent).
    void RequestUseFieldSkill(const SkillData* data);
    // "useFieldSkill" with the context's id; the reply applies skill state, reveals and logs.
    void UseFieldSkill(const std::shared_ptr<CharacterSkillContext>& ctx);
    // Chooses the robot's area ("selectRobotField"), then casts and uses the skill.
    void UseRobotFieldSkill(const SkillData& skillData, int32_t fieldType, const std::string& fieldItemCode);
    // Asks whether the item can evolve; the callback runs only when it can.
    void CheckEvolutionCondition(int32_t motherItemCode, int32_t childItemCode,
                                 std::function<void()> callback);
    // Casts, then evolves the item ("evolutionFieldItem"); the callback runs on a good reply.
    void EvolutionFieldItem(int32_t motherItemCode, int32_t childItemCode, const SkillData& skillData,
                            std::function<void()> callback);
    // Casts, then spends an item for a skill ("selectUseItemForSkill") and uses the skill.
    void SelectUseItemForSkill(int32_t typeCode, int32_t skillCode, const std::string& itemCode,
                               std::function<void()> callback);
    // A skill timer ran out ("finishSkillDuration"); nothing is sent (and the callback never runs)
    // once the match has ended or during the pass-code scene.
    // The callback gets the returned status, or none after a refusal.
    void
    FinishSkillDuration(int32_t skillId,
                        std::function<void(const std::optional<Varnholt::Model::SkillStatus>&)> callback);
    // Lets the main HUD play the named skill effect, when the HUD exists.
    static void ShowSkillEffect(const std::string& skillName);

private:
    // The field skill's reply, in its order: effect, logs, reveals, inventory, skill state,
    // release, equipment and tracking lines, fights, voice, the shared result, the public mark.
    void ApplyFieldSkillResult(CharacterSkillContext& ctx, int32_t weaponAtSend, int32_t sentSkillId,
                               Varnholt::Model::UseFieldSkillResult& result);

    // ---- Combat, attack results and operator commands ----
    // Each action is a row of IngameCombatActions (Ingame_Socket_Combat.cpp, _Operator.cpp). The
    // server decides every fight: a reply's fight lines go to the fight view, then the player's
    // state is applied, unless the fight killed the player (the defeat, or in a tutorial the
    // practice revive).
public:
    // Ends a running rest first; the callback gets false before a refusal is reported.
    void SendChangeStance(CharacterStance stance, std::function<void(bool)> callback);
    // A plain attack: UseCombatAbility with skill 0.
    void StartAttack(int32_t monsterClass, const std::string& enemyUserNick, QeE_WEAPON_TYPE weapon);
    // An animal (a monster class other than 0) or the player of that nickname.
    void UseCombatAbility(int32_t monsterClass, const std::string& enemyUserNick, QeE_WEAPON_TYPE weapon,
                          int32_t skillId);
    void SendAttackEnemy(const std::string& enemyUserNick, QeE_WEAPON_TYPE weapon, int32_t skillId);
    void SendAttackMonster(int32_t monsterClass, QeE_WEAPON_TYPE weapon, int32_t skillId);
    void TargetingEnemy(const std::string& nickname);
    void SendRunaway();
    // The tutorial's revive after a death: back to an area with the fight ended.
    void ReviveForPractice();

    // The shared steps of an attack reply: the opponent to the fight view, the fight played, then
    // the death or the player's new state. Stamps the reply's receive time.
    void ProcessAttackResult(Varnholt::Model::ActionResult& actionResult, QeE_WEAPON_TYPE weapon);
    // The player died in a fight reply: PLAYEND and the defeat (left to the team notices in team
    // modes); a reply without its reason plays the defeat with an empty one.
    void DeadProcess(const Varnholt::Model::ActionResult& actionResult);
    // The banner and reactions when another player's attack lands on the player (the "fight"
    // notices of both kinds): nothing without the banner panel, the attacker's record or lines.
    static void ShowEventEffect(const Varnholt::Model::DamagedByUserAttack& attack);

    // Operator commands (developer tools; the server refuses them where not allowed). Each reply
    // logs what was done, unlocalised, then applies the returned state.
    void SendAdminFamiliarty(QeE_WEAPON_TYPE type, int32_t addPonit);
    void SendAdminLevel(int32_t addPoint);
    void SendAdminHp(int32_t addPoint);
    void SendAdminExp(int32_t addPoint);
    void SendAdminStamina(int32_t setPoint);
    void SendAdminResetCooltime(int32_t setCooltime);
    void SendAdminStatusEffectDuration(int32_t setDuration);
    void SendAdminHalfBrokenWeapon();
    void SendAdminRemoveHalfBrokenWeapon();
    void SendAdminBrokenWeapon();
    void SendAdminEnchantWeapon();
    void SendAdminWeakenWeapon();
    // Sends nothing: the match client has no request for it.
    void AdminAddWound();

private:
    // After an attack reply: the attack's skill context takes its status from the reply's `me`.
    void RefreshSkillAfterAttack(const Varnholt::Model::ActionResult& actionResult, int32_t skillId);
    void SendAttack(bool monster, int32_t monsterClass, const std::string& enemyUserNick,
                    QeE_WEAPON_TYPE weapon, int32_t skillId);
    void OnRevivedForPractice(Varnholt::Model::ReviveForPracticeResult& result);
    // ---- In-room requests: waiting rooms, the team pick, guided tutorials, the observer ----
    // Each sends one row (IngameAction); every callback may be empty. StartRoom is declared with
    // the room entries.
public:
    using ReloadTeamCallback = std::function<void(std::shared_ptr<Varnholt::Model::ReloadTeamResult>)>;
    using TeamReadyStatusCallback = std::function<void(const engine::OrderedMap<int64_t, bool>&)>;
    using ObserverLogCallback = std::function<void(const Varnholt::Model::Spectator::ObserverActionResult&)>;

    // The owner's new sides of a team private room; the sides the server settles come back as the
    // "changeTeamUser" notification, so a good reply changes nothing here.
    void ChangeTeam(const Varnholt::Model::TeamFormationInfo& teamFormationInfo);
    // As StartRoom, under its own request name.
    void StartMatching(const std::string& roomKey);
    // Invites AI players; the callback says whether the server took it.
    void JoinAi(std::function<void(bool)> callback);
    // The owner bans a player; only on an open connection with a nickname. Answers are ignored.
    void UserBan(const std::string& nick);
    // The character the player enters with. The callback runs after every reply, a refusal first
    // showing its own box.
    void ChangeEnterCharacter(int32_t characterClass, int32_t skinType, int32_t grade,
                              int32_t potentialSkillId, bool isActiveLive2d, int32_t perkMain,
                              int32_t perkFirst, int32_t perkSecond, std::function<void()> callback);
    // A queued team match's final teams; the callback gets null when the request failed.
    void ReloadMathingTeamCharacters(ReloadTeamCallback callback);
    // The team pick's ready mark; the callback gets whether the match had already started (not
    // called on a refusal). Nothing without a match client.
    void TeamReady(std::function<void(bool)> callback);
    // The team's ready marks by user number; nothing on a refusal or without a match client.
    void TeamReadyStatus(TeamReadyStatusCallback callback);
    // The guided tutorials' scripted steps.
    void Ready2Find(int64_t aiUserNum, std::function<void()> callback);
    void UseSiren(int64_t aiUserNum, std::function<void()> callback);
    // Sent only for the tutorial codes that keep their steps (logged and dropped otherwise).
    void SaveTutorialStep(int32_t tutorialNum, int32_t tutorialStep, std::function<void()> callback);
    // The observer's poll of the match log; a refusal is only logged. `failed` hears of a refusal,
    // a failure or a time-out (so that the poller may ask again).
    void RequestObserverLog(ObserverLogCallback callback, std::function<void()> failed = {});
};
