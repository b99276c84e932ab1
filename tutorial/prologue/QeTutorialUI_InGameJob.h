#pragma once

#include "model/records/ActionResult.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/FightInfo.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The prologue's scripted match without a server: it writes the records that the match's own
// search and fight presentation show, the one enemy, the result of each scripted search, the
// enemy's blows on the player and the player's on the enemy. Every number comes from the
// prologue's steps; nothing here decides an outcome. Owned by the prologue overlay for its whole
// life. Main thread only; needs the match screen's panels (search manager, fight view, banners,
// effects, map background) for what it shows, and logs and does nothing without one.
class QeTutorialUI_InGameJob
{
public:
    // The prologue's enemy.
    static constexpr const char* ENEMY_NAME = "14M-RFT02";
    static constexpr int32_t kEnemySkin = 201;
    // The area every scripted meeting is filed under.
    static constexpr int32_t kEncounterField = 23;
    // The player's bare fists.
    static constexpr int32_t kPlayerWeapon = 11007;

    // The player's fight side (the player's nickname, fists) and the prologue's enemy. Call once
    // the player's character exists.
    void Init();
    // Files an enemy, unless one of that nickname is known (the first record stays). Items missing
    // from the item table are skipped (logged); the others are equipped in their item type's slot.
    void AddEnemy(const std::string& nickname, int32_t skinCode, int32_t level, float health, float maxHealth,
                  QeE_WEAPON_TYPE weaponType, VeteranGrade veteranGrade,
                  const std::vector<int32_t>& itemCodes, const std::string& watchWord);
    // The running search finds one of that item (its initial bundle). Nothing, logged, for a code
    // below 1 or missing from the item table, or without a search manager.
    void AddSearchItem(int32_t itemCode);
    // The running search meets the known enemy of that nickname. Returns the record the search
    // result carries, so that a change of its health shows in the encounter; valid until the
    // search result changes. Null (logged) for an unknown nickname or without a search manager.
    Varnholt::Model::EnemyInfomation* AddSearchEnemy(const std::string& nickname);
    // As above, with the enemy's health (and the health its bar shows) set first, in the search
    // result and in the filed record, which a later meeting then starts from.
    Varnholt::Model::EnemyInfomation* AddSearchEnemy(const std::string& nickname, float health);
    // The enemy hits the player, as presentation only: the banner, the player's hit voice, the
    // hit effect and a light shake of the map. The caller applies the health loss.
    void EnemyAttack(int32_t skinCode, const std::string& nickname, int32_t damage);
    // Prepares the player's next blow on the known enemy: a kill hands all of the enemy's
    // equipment over as loot. Nothing (logged) for an unknown nickname.
    void SetPlayerAttackInfo(const std::string& nickname, float damage, bool kill);
    // Plays the prepared blow on the fight view; without one it ends any fight shown.
    void ShowPlayerAttack();

    [[nodiscard]] const std::map<std::string, Varnholt::Model::EnemyInfomation>& p_dicEnemyInfo() const
    {
        return _dicEnemyInfo;
    }
    [[nodiscard]] const Varnholt::Model::ActionResult& p_result() const { return _result; }
    [[nodiscard]] const Varnholt::Model::FightUnitInfo& p_myInfo() const { return _myInfo; }

private:
    std::map<std::string, Varnholt::Model::EnemyInfomation> _dicEnemyInfo;
    Varnholt::Model::ActionResult _result;
    Varnholt::Model::FightUnitInfo _myInfo;
};
