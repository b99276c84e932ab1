#pragma once

#include "engine/runtime/NamedCall.h"
#include "engine/runtime/Routine.h"
#include "match/session/Socket_Notification.h"

#include <functional>
#include <string>

namespace Varnholt::Model
{
struct AlertTeamNoti;
struct AppearNewSlayerNoti;
struct BuffStatNoti;
struct ChangeCharacter;
struct ChangedTeamCharacterNoti;
struct ChangeTeamUserNoti;
struct CharacterAbilityUpdated;
struct ChatModel;
struct DamagedByUserAttack;
struct DamagedTeamPlayerNoti;
struct DeactivatedSkillResult;
struct DeactivateStatusEffect;
struct DeathInfoClass;
struct DisappearSlayerNoti;
struct EncounterEnemy;
struct EnemyInformationNoti;
struct EnemyMovedNoti;
struct ExceptionResult;
struct FieldCharacter;
struct FieldStatusNoti;
struct FishingResult;
struct GameEndNotice;
struct GameInfoResult;
struct InformationAllNoti;
struct MonsterDebuffResult;
struct monsterGenNotice;
struct MyInfoData;
struct NoticeSound;
struct RestrictFieldInfo;
struct ReviveNoti;
struct SkillStatusNoti;
struct SpecialtyEffects;
struct StatusEffectStatus;
struct SystemShutDownInfo;
struct TimeTrailResult;
struct TrapBombNoti;
struct UpdateTeamEquipmentsNoti;
struct UpdateTeamExpNoti;
struct UpdateTeamInfraredDetectNoti;
struct UpdateTeamInventoryResultNoti;
struct UpdateTeamPlayerNoti;
struct UpdateTeamReadyNoti;
struct UpdateTeamScoreNoti;
struct VeteranNoti;
struct WinTeamNoti;
} // namespace Varnholt::Model

// The match's notification component. A notification reaches one of these handlers only through
// a row of the catalogue (NotificationCatalogue): the row names the wire name, the record its
// payload is read into and the handler; DeserializeParam and NamedCalls are both built from
// those rows, so no other member can be reached by a name from the server. A handler takes its
// record by pointer: null when the message had no payload (or it did not read, which is logged),
// valid for the call only. Main thread only.
class Ingame_Socket_Notification : public Socket_Notification
{
public:
    // Reads the payload of a catalogue name into its row's record; "readyGame", "readyTeamGame"
    // and "userBaned" have none. A name outside the catalogue is logged as unknown and has none
    // (it is still delivered by name, which is how the handlers without payload are reached).
    engine::CallArg DeserializeParam(const WebSocketMessage& msg) override;
    const engine::NamedCallTable* NamedCalls() const override;
    // The handlers of the rows, and the facade's operations the rows name ("userBaned").
    [[nodiscard]] bool Routes(std::string_view handlerName) const override;

    // ---- START: match start and room notifications ----
    void StartGame(const Varnholt::Model::MyInfoData* data);
    virtual void ReadyGame();
    void UserJoin(const Varnholt::Model::ChangeCharacter* result);
    virtual void UserLeft(const Varnholt::Model::ChangeCharacter* result);
    virtual void UserChat(const Varnholt::Model::ChatModel* chat);
    void ExitBan();
    virtual void Exception(const Varnholt::Model::ExceptionResult* result);
    void GameInfo(const Varnholt::Model::GameInfoResult* result);
    virtual void InformationAll(const Varnholt::Model::InformationAllNoti* result);
    // Shared by the handlers of every area. While the match scene is loaded (and its root
    // exists), one plain line in the match's action log; elsewhere nothing.
    static void MakeActionLog(const std::string& message);
    // The named skill effect on the main HUD, when the HUD exists.
    static void ShowSkillEffect(const std::string& skillName);
    // Posts the API's and the ping's round-trip statistics to "/user/latency"; a success resets
    // the API's statistics, a failure is logged.
    static void SendHttpLatencyLog();

    // ---- SKILL: skill, effect and stat notifications ----
    void SpecialtyActivated(const Varnholt::Model::SkillStatusNoti* noti);
    void SpecialtyUpdated(const Varnholt::Model::SkillStatusNoti* noti);
    void SpecialtyDeactivated(const Varnholt::Model::DeactivatedSkillResult* result);
    void SpecialtyLogActivated(const Varnholt::Model::SpecialtyEffects* effects);
    void StatusEffectActivated(const Varnholt::Model::StatusEffectStatus* status);
    void StatusEffectUpdated(const Varnholt::Model::StatusEffectStatus* status);
    void StatusEffectDeactivated(const Varnholt::Model::DeactivateStatusEffect* status);
    void FieldControlActivated(const Varnholt::Model::FieldStatusNoti* noti);
    void FieldControlDeactivated(const Varnholt::Model::FieldStatusNoti* noti);
    void StatUpdated(const Varnholt::Model::BuffStatNoti* noti);
    void CharacterAbilityUpdated(const Varnholt::Model::CharacterAbilityUpdated* noti);
    void VeteranUpdated(const Varnholt::Model::VeteranNoti* noti);
    void TimeTrailExp(const Varnholt::Model::TimeTrailResult* result);

private:
    // The grey action-log line of a skill that fired by itself (the passive-skill text of its id).
    static void MakePassiveLog(const Varnholt::Model::SkillStatusNoti& noti);

public:
    // ---- AREA: area, restriction and sound notifications ----
    void RestrictField(const Varnholt::Model::RestrictFieldInfo* info);
    void Hacked(const Varnholt::Model::RestrictFieldInfo* info);
    void EnemyDetection(const Varnholt::Model::EnemyInformationNoti* noti);
    void AlarmEncounterEnemy(const Varnholt::Model::EncounterEnemy* noti);
    void NoisySound(const Varnholt::Model::NoticeSound* noti);
    void ScreamSound(const Varnholt::Model::NoticeSound* noti);
    void GunSound(const Varnholt::Model::NoticeSound* noti);
    void MonsterGen(const Varnholt::Model::monsterGenNotice* noti);
    void TrapBomb(const Varnholt::Model::TrapBombNoti* noti);
    void FishingSuccess(const Varnholt::Model::FishingResult* result);
    void ClearMemoryFieldItems();

    // ---- COMBAT: fight, death and end notifications ----
    void SystemShutdown(const Varnholt::Model::SystemShutDownInfo* info);
    virtual void Fight(const Varnholt::Model::DamagedByUserAttack* attack);
    // Reached through the hold queue.
    virtual void Dead(const Varnholt::Model::DeathInfoClass* info);
    // Reached through the hold queue.
    void Win(const Varnholt::Model::GameEndNotice* notice);
    void EnemyMoved(const Varnholt::Model::EnemyMovedNoti* noti);

    // The survivor announcement's count value after a death: 1 with three players left, 0 with
    // two, 2 when four or more are left and they are exactly half of the `known` other players;
    // -1 (none) otherwise.
    [[nodiscard]] static int32_t SurvivorAnnounceCount(int32_t alive, size_t known);

protected:
    // Marks the player dead, writes the notice with the survivors left and announces them.
    void SendDeadNotice(const std::string& nickName, std::string text);
    // The end of the battle sound; the player's own win starts the win sequence.
    void WinEnd(const std::string& userNick);
};

// The team modes' component: the team rows first, every match row as well.
class Team_Socket_Notification : public Ingame_Socket_Notification
{
public:
    // The team rows' records first, then the match component's.
    engine::CallArg DeserializeParam(const WebSocketMessage& msg) override;
    const engine::NamedCallTable* NamedCalls() const override;

    // ---- TEAM: team notifications ----
    void UserLeft(const Varnholt::Model::ChangeCharacter* result) override;
    void InformationAll(const Varnholt::Model::InformationAllNoti* result) override;
    void ChangedTeamCharacter(const Varnholt::Model::ChangedTeamCharacterNoti* noti);
    void UpdateTeamReady(const Varnholt::Model::UpdateTeamReadyNoti* noti);
    void ChangeTeamUser(const Varnholt::Model::ChangeTeamUserNoti* noti);
    void ReadyTeamGame();
    void UpdateTeamPlayer(const Varnholt::Model::UpdateTeamPlayerNoti* noti);
    void UpdateTeamExp(const Varnholt::Model::UpdateTeamExpNoti* noti);
    void UpdateTeamScore(const Varnholt::Model::UpdateTeamScoreNoti* noti);
    void UpdateTeamEquipments(const Varnholt::Model::UpdateTeamEquipmentsNoti* noti);
    void UpdateTeamInventory(const Varnholt::Model::UpdateTeamInventoryResultNoti* noti);
    void DamagedTeamPlayer(const Varnholt::Model::DamagedTeamPlayerNoti* noti);
    void AlertTeam(const Varnholt::Model::AlertTeamNoti* noti);
    void AppearNewSlayer(const Varnholt::Model::AppearNewSlayerNoti* noti);
    void DisappearSlayers(const Varnholt::Model::DisappearSlayerNoti* noti);
    void MonsterSkill(const Varnholt::Model::MonsterDebuffResult* result);
    void InfraredDetectPlaces(const Varnholt::Model::UpdateTeamInfraredDetectNoti* noti);
    // The player's own record from a team notification (experience, a revival): the player
    // context's updates and events, then the team context's copy. Nothing once the match has ended.
    void UpdateMe(const Varnholt::Model::FieldCharacter& me);

    // ---- TEAMEND: team death, revival and end ----
    // Seconds a dead player waits for a revival.
    static constexpr float MAX_WAIT_REVIVE_TIME = 5.0f;
    void Fight(const Varnholt::Model::DamagedByUserAttack* attack) override;
    void Dead(const Varnholt::Model::DeathInfoClass* info) override;
    void Revive(const Varnholt::Model::ReviveNoti* noti);
    void WinTeam(const Varnholt::Model::WinTeamNoti* noti);
    // The player died in a team match: once the HUD has settled, back to PLAYING in the
    // prisoners' area with the area clock running again and the casts and popups closed.
    void DeadInTeam();
    // Waits, at most MAX_WAIT_REVIVE_TIME (the overrun is logged with `debugDesc`), while the
    // player is not idle or the health bar is still moving, then runs the callback once.
    engine::Routine CheckGameStatus(std::string debugDesc, std::function<void()> callback);
    // True while the match has a root and the player is not idle, or the lagging health bar moves.
    [[nodiscard]] bool IsWaitingStatus() const;
    // The revive time as the team alert carries it: cut to two decimals, plain number form
    // (7.456 gives "7.45").
    [[nodiscard]] static std::string ReviveTimeText(float seconds);
};

// The room observer's component: the observer's own rows first, every match row as well.
class Observer_Socket_Notification : public Ingame_Socket_Notification
{
public:
    engine::CallArg DeserializeParam(const WebSocketMessage& msg) override;
    const engine::NamedCallTable* NamedCalls() const override;

    // The watched match starts ("startObserve"): a waiting matching indicator only hears that the
    // match was found; in the lobby the waiting room counts down (its observing host then loads the
    // observer scene); elsewhere the observer scene loads unless it is loaded already.
    void StartObserve(const Varnholt::Model::MyInfoData* data);
    // The server is ready: the log process may poll.
    void ReadyGame() override;
    // Lines reach only the lobby's waiting room; the observer's screens show no chat.
    void UserChat(const Varnholt::Model::ChatModel* chat) override;
    // Only the lobby's waiting room loses the player.
    void UserLeft(const Varnholt::Model::ChangeCharacter* result) override;
    void Exception(const Varnholt::Model::ExceptionResult* result) override;
    void Dead(const Varnholt::Model::DeathInfoClass* info) override;
    void Hacked(const Varnholt::Model::RestrictFieldInfo* info);
    void SystemShutdown(const Varnholt::Model::SystemShutDownInfo* info);
};
