#pragma once

#include "engine/reflect/Enum.h"
#include "match/state/GameContext.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnums.h"
#include "model/records/TeamPlayer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The team modes' match: the team-mates by nickname, the own team, both teams' scores, the end
// result and the shared team inventory, beside what every match keeps. Team 1 is red, team 2 blue.
// The team notifications update it; the team panels, the mini-map and the result screens read it.
// Unknown nicknames are skipped. Main thread only.
class TeamGameContext : public GameContext
{
public:
    VH_NESTED_ENUM(TeamResult, int32_t, PLAYING = 0, WIN = 1, LOSE = 2, DRAW = 3)

    static constexpr int32_t kRed = 1;
    static constexpr int32_t kBlue = 2;

    // Reads the match from `data` through this class's Update, then takes the own team, the scores
    // and the team inventory, and every other player of the own team listed in it as a team-mate.
    // `data` is null for a context without server data.
    TeamGameContext(std::shared_ptr<IngameEventManager> eventManager, const Varnholt::Model::MyInfoData* data);

    // As every match's Update, on the ROVEV map and never at night. The team-mates, scores and
    // inventory are not read again: the team notifications keep them.
    void Update(const Varnholt::Model::MyInfoData& data) override;

    // ---- Team-mates ----

    // In the order they were first filed; empty when there are none.
    [[nodiscard]] std::vector<const TeamPlayer*> GetTeamPlayers() const;
    [[nodiscard]] const TeamPlayer* GetTeamPlayer(std::string_view nickname) const;
    // The first team-mate with that user number.
    [[nodiscard]] const TeamPlayer* GetTeamPlayer(int64_t userNum) const;
    [[nodiscard]] bool IsMyTeamPlayer(std::string_view nickname) const;
    // The team-mates in that area (possibly none).
    [[nodiscard]] std::vector<const TeamPlayer*> getTeamPlayerInField(int32_t fieldType) const;
    // A team-mate's record as the team panels show it, built from what the match knows of them.
    [[nodiscard]] static TeamPlayer SetInfo(const Varnholt::Model::EnemyInfomation& info);

    // A known team-mate's record is replaced by `info` (SetInfo) and the team panels are told;
    // nothing for anyone else.
    void UpdateTeamPlayer(const Varnholt::Model::EnemyInfomation& info);
    // The team-status lists: each team-mate's record is replaced; the own entry updates the health
    // shown; every known player's level, weapon, mastery, area and slayer flag follow the record.
    // Then the team panels and the enemy views are told once each.
    void UpdateTeamPlayer(const std::vector<TeamPlayer>& teamPlayers);
    // Every player's information: the own team's records replace both the team-mate and the
    // enemy-map entry; the other team's only bring their kill, death and assist counts and slayer
    // flag to a known entry. Records of neither team are skipped. The enemy views are told once.
    void EnemyUpdatedTeam(const std::vector<Varnholt::Model::EnemyInfomation>& infos);
    // The player's own record as the enemy map shows it (equipment, weapon and its mastery, slayer
    // flag, kills, assists, deaths, level); nothing when the map has no entry for the player.
    void UpdateMe(const Varnholt::Model::FieldCharacter& me) override;
    // Sets a known player's slayer flag; the enemy views are told and `desc` goes out as a notice,
    // also for a player not known.
    void EnemySlayerUpdated(const std::string& nickname, bool isSlayer, const std::string& desc);
    // A known player's equipment, weapon and mastery, and a team-mate's team record the same.
    void EnemyEquipmentsUpdated(const std::string& nickname, const std::optional<Varnholt::Model::Equipments>& equipments,
                                int32_t weaponType, VeteranGrade veteranGrade);

    // ---- Teams, scores and the result ----

    [[nodiscard]] int32_t GetTeamNumber() const { return _teamNumber; }
    // The player's own user number, as the match data gave it.
    [[nodiscard]] int64_t GetMyUserNum() const { return _myUserNum; }
    // The team of a player the enemy map knows; 0 when unknown.
    [[nodiscard]] int32_t GetTeamNumber(std::string_view nickname) const;
    [[nodiscard]] int32_t GetOtherTeamNumber() const { return _teamNumber == kBlue ? kRed : kBlue; }
    [[nodiscard]] bool IsSameTeam(int32_t teamNumber) const { return teamNumber == _teamNumber; }
    [[nodiscard]] int32_t GetMyTeamScore() const { return _teamNumber == kRed ? _scoreRed : _scoreBlue; }
    [[nodiscard]] int32_t GetOtherTeamScore() const { return _teamNumber == kRed ? _scoreBlue : _scoreRed; }
    [[nodiscard]] int32_t p_scoreRed() const { return _scoreRed; }
    [[nodiscard]] int32_t p_scoreBlue() const { return _scoreBlue; }
    // Stores both scores and raises the score event with the own team's score first.
    void UpdateTeamScore(int32_t scoreRed, int32_t scoreBlue);
    // The winning team: WIN when it is the own team, DRAW when negative or above 2, else LOSE.
    void SetWinTeamNumber(int32_t winTeamNumber);
    [[nodiscard]] int32_t p_winTeamNumber() const { return _winTeamNumber; }
    [[nodiscard]] TeamResult Result() const { return _endResult; }
    // The result from that team's view; every team reads DRAW while no winner is known.
    [[nodiscard]] TeamResult GetTeamResult(int32_t teamNumber) const;

    // ---- The team inventory ----

    // Replaces the shared inventory and raises the team-inventory event with it.
    void UpdateTeamInventory(std::vector<Varnholt::Model::TeamInvenBox> items);
    [[nodiscard]] const std::vector<Varnholt::Model::TeamInvenBox>& GetTeamInventory() const { return _teamInventory; }
    // Whether the player's own box can take an item of that code; a missing own box is added
    // empty first.
    [[nodiscard]] bool IsAddableTeamItem(int32_t itemCode);

private:
    TeamPlayer* FindTeamPlayer(std::string_view nickname);
    // The match's record of that player (the enemy map), or null.
    Varnholt::Model::EnemyInfomation* EnemyEntry(std::string_view nickname);

    // Team-mates by nickname, in filing order (never the player).
    std::vector<TeamPlayer> _teamPlayers;
    int32_t _teamNumber = 0;
    int64_t _myUserNum = 0;
    std::string _myNickname;
    int32_t _scoreRed = 0;
    int32_t _scoreBlue = 0;
    int32_t _winTeamNumber = -1;
    TeamResult _endResult = TeamResult::PLAYING;
    std::vector<Varnholt::Model::TeamInvenBox> _teamInventory;
};
