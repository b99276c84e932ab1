/*
 * Keeps enemy records in one map keyed by nickname and turns them into search and fight results on
 * request. A scripted search copies a filed enemy, or one item, into the result that SearchManager
 * holds, while a blow of the player is assembled in _result first and played from there by a
 * separate call. Init comes first, because it files the enemy those calls look up and fills
 * _myInfo, the attacker's side of a blow.
 */
#include "tutorial/prologue/QeTutorialUI_InGameJob.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/ActionResultLookups.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SmallTables.h"
#include "data/text/LocalizationDB.h"
#include "match/Ingame.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/EventEffect.h"
#include "match/state/BattleUserInfo.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"
#include "resources/sound/QeSoundManager.h"

#include <chrono>

namespace M = Varnholt::Model;

namespace
{

// The item row of the code; null for a code the item table lacks.
const ItemData* FindItem(int32_t itemCode)
{
    if (itemCode < 1)
        return nullptr;
    // Find hands back a reference and so cannot report a miss by null; comparing the row's own
    // code with the one asked for tells a hit from any other row.
    const ItemData& row = GameDB::TableOf(GameDB::item).Find(itemCode);
    return row.code == itemCode ? &row : nullptr;
}

// Gives a pointer into the search manager's own process record, so what the callers write through
// it changes the running search directly. The text in what only labels the log line.
M::SearchResult* CurrentSearchResult(const char* what)
{
    SearchManager* search = SearchManager::Instance();
    if (search == nullptr)
    {
        QeLogger::LogError("[QeTutorialUI_InGameJob] {0}: no search manager on the match screen", what);
        return nullptr;
    }
    return &search->p_searchResultProcess().searchResult;
}

} // namespace

void QeTutorialUI_InGameJob::Init()
{
    const std::string myNickname =
        Ingame::inst != nullptr ? Ingame::inst->player().GetMyNickname() : std::string();
    if (Ingame::inst == nullptr)
        QeLogger::LogWarning(
            "[QeTutorialUI_InGameJob] no match yet: the player's fight side has no nickname");
    _myInfo =
        M::FightUnitInfo(myNickname, 0, kPlayerWeapon, QeE_WEAPON_TYPE::PUNCH, M::HealthStatus::SERIOUS);
    // The enemy starts at full health, 110 of 110. A second Init rebuilds _myInfo but leaves this
    // record alone, because AddEnemy returns early for a filed nickname, so a health set by a
    // scripted meeting survives.
    AddEnemy(ENEMY_NAME, kEnemySkin, 8, 110.0f, 110.0f, QeE_WEAPON_TYPE::STAB, VeteranGrade::C,
             {14008, 21007, 22017, 23013, 24008}, LocalizationDB::Dynamic("osmera_faced_001"));
}

void QeTutorialUI_InGameJob::AddEnemy(const std::string& nickname, int32_t skinCode, int32_t level,
                                      float health, float maxHealth, QeE_WEAPON_TYPE weaponType,
                                      VeteranGrade veteranGrade, const std::vector<int32_t>& itemCodes,
                                      const std::string& watchWord)
{
    if (_dicEnemyInfo.contains(nickname))
        return;
    M::EnemyInfomation enemy;
    enemy.userNickname = nickname;
    enemy.activeCharacterSkinType = skinCode;
    enemy.activeLive2D = false;
    enemy.characterKillCount = 0;
    enemy.Dead = false;
    enemy.lastEncounteredAt = std::chrono::system_clock::now();
    enemy.level = level;
    enemy.health = health;
    // The encounter's health bar reads the signed health; a record without it would show empty.
    enemy.signedHealth = health;
    enemy.maxHealth = maxHealth;
    enemy.lastEncounteredFieldType = kEncounterField;
    enemy.userWatchword = watchWord;
    enemy.weaponType = static_cast<int32_t>(weaponType);
    enemy.veteranGrade = veteranGrade;
    M::Equipments equipments;
    for (int32_t code : itemCodes)
    {
        const ItemData* row = FindItem(code);
        if (row == nullptr)
        {
            QeLogger::LogWarning(
                "[QeTutorialUI_InGameJob] {0}: the item {1} is not in the item table; its slot stays empty",
                nickname, code);
            continue;
        }
        M::EquipmentsLookups::AddEquipItem(equipments, row->itemTypeCode, code);
    }
    // Counted from the filled slots after the loop rather than from itemCodes, so a skipped code
    // is not included. It has to be set before the move below gives the equipment away.
    equipments.itemCount = static_cast<int32_t>(equipments.equips.Size());
    enemy.equipments = std::move(equipments);
    _dicEnemyInfo.emplace(nickname, std::move(enemy));
}

// Both checks come before the first write, so an unknown code or a missing search manager leaves
// the previous result as it was. On success a single entry replaces the old item list.
void QeTutorialUI_InGameJob::AddSearchItem(int32_t itemCode)
{
    const ItemData* row = FindItem(itemCode);
    if (row == nullptr)
    {
        QeLogger::LogWarning(
            "[QeTutorialUI_InGameJob] the search finds nothing: no item {0} in the item table", itemCode);
        return;
    }
    M::SearchResult* result = CurrentSearchResult("AddSearchItem");
    if (result == nullptr)
        return;
    M::FieldItem item;
    item.item = itemCode;
    item.fieldItemCode = std::to_string(itemCode);
    item.quantity = row->initialBundleQty;
    result->itemList = std::vector<M::FieldItem>{item};
    result->searchResultType = BattleSearchResultType::FIND_FIELD_ITEM;
}

// The filed record is copied into the search result and the returned pointer aims at that copy:
// health changed through it does not reach _dicEnemyInfo. The overload with a health changes both.
M::EnemyInfomation* QeTutorialUI_InGameJob::AddSearchEnemy(const std::string& nickname)
{
    const auto known = _dicEnemyInfo.find(nickname);
    if (known == _dicEnemyInfo.end())
    {
        QeLogger::LogWarning("[QeTutorialUI_InGameJob] the search meets nobody: {0} is not a known enemy",
                             nickname);
        return nullptr;
    }
    M::SearchResult* result = CurrentSearchResult("AddSearchEnemy");
    if (result == nullptr)
        return nullptr;
    result->enemyNickname = nickname;
    result->searchResultType = BattleSearchResultType::ENCOUNTER_ENEMY;
    result->me = M::FieldCharacter{};
    result->enemyInformation = known->second;
    result->fightInfoList.reset();
    return &*result->enemyInformation;
}

M::EnemyInfomation* QeTutorialUI_InGameJob::AddSearchEnemy(const std::string& nickname, float health)
{
    if (const auto known = _dicEnemyInfo.find(nickname); known != _dicEnemyInfo.end())
    {
        // Both health fields must change before the call below copies the record. With 40, the
        // enemy is filed at 40 of its unchanged maximum of 110. For an unknown nickname nothing is
        // written here and the other overload returns null.
        known->second.health = health;
        known->second.signedHealth = health;
    }
    return AddSearchEnemy(nickname);
}

// Each effect asks for its own singleton, so a missing panel drops that part and the rest still
// plays. The damage goes to the banner alone.
void QeTutorialUI_InGameJob::EnemyAttack(int32_t skinCode, const std::string& nickname, int32_t damage)
{
    if (EventEffect* banners = EventEffect::Instance())
        banners->AddNewEventEffect(EventEffectType::ATTACKED, skinCode, nickname, damage, 0, true);
    else
        QeLogger::LogWarning("[QeTutorialUI_InGameJob] no event banners for {0}'s attack", nickname);
    if (Ingame::inst != nullptr)
    {
        const PlayerContext& player = Ingame::inst->player();
        const std::string voice = player.fieldCharacter ? player.fieldCharacter->voiceName : std::string();
        QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, player.SkinType(),
                                             QeE_CHARACTER_SITUATION::HIT, voice, false);
    }
    if (EffectManager* effects = EffectManager::Instance())
        effects->OnStartHitEffect(true);
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->MoveLeftRight(false);
}

// Fills _result and shows nothing; ShowPlayerAttack plays it later. The enemy's weapon and loot
// are read at this moment, from the filed record and not from the match's.
void QeTutorialUI_InGameJob::SetPlayerAttackInfo(const std::string& nickname, float damage, bool kill)
{
    const auto known = _dicEnemyInfo.find(nickname);
    if (known == _dicEnemyInfo.end())
    {
        QeLogger::LogWarning("[QeTutorialUI_InGameJob] no blow prepared: {0} is not a known enemy", nickname);
        return;
    }
    const M::EnemyInfomation& enemy = known->second;
    _result.monsterClass = 0;
    M::FieldCharacter me;
    M::CharacterAbility ability;
    if (Ingame::inst != nullptr)
    {
        const PlayerContext& player = Ingame::inst->player();
        if (player.fieldCharacter && player.fieldCharacter->characterAbility)
        {
            ability.health = player.fieldCharacter->characterAbility->health;
            ability.maxHealth = player.fieldCharacter->characterAbility->maxHealth;
        }
    }
    me.characterAbility = ability;
    _result.me = std::move(me);
    _result.enemyNickname = enemy.userNickname;
    // Both lists are reset to present but empty ones, so loot from an earlier kill does not carry
    // over to a blow that leaves the enemy standing.
    _result.fightInfoList = std::vector<M::FightInfo>{};
    _result.itemList = std::vector<M::FieldItem>{};
    M::FightResultType resultType = M::FightResultType::DAMAGED;
    if (kill)
    {
        if (enemy.equipments)
        {
            for (const M::FieldItem* item : enemy.equipments->GetAllItems())
                _result.itemList->push_back(*item);
        }
        // Death follows from the kill flag and not from the numbers: a blow of 5 against 110
        // health is still DEAD when kill is true.
        resultType = M::FightResultType::DEAD;
    }
    const M::FightUnitInfo defender(enemy.userNickname, 0, 0, static_cast<QeE_WEAPON_TYPE>(enemy.weaponType),
                                    M::HealthStatus::SERIOUS);
    _result.fightInfoList = std::vector<M::FightInfo>{
        M::FightInfo(_myInfo, defender, M::FightAttackType::Normal, resultType, damage, 0.0f, true)};
}

// The prepared result is read but not cleared, so a second call plays the same blow again.
void QeTutorialUI_InGameJob::ShowPlayerAttack()
{
    BattleManager* battle = BattleManager::Instance();
    if (battle == nullptr)
    {
        QeLogger::LogError("[QeTutorialUI_InGameJob] no fight view for the player's blow");
        return;
    }
    if (!_result.fightInfoList || _result.fightInfoList->empty())
    {
        battle->ForceEndBattle();
        return;
    }
    // The player's own entry; the prepared blow is the only one, whoever the match thinks the
    // player is.
    const M::FightInfo* myFight = M::ActionResultLookups::myFightResult(_result);
    if (myFight == nullptr)
        myFight = &_result.fightInfoList->front();
    const M::FightInfo* enemyFight = M::ActionResultLookups::enemyFightResult(_result);
    const M::EnemyInfomation* matchEnemy =
        Ingame::inst != nullptr ? Ingame::inst->game().GetEnemyInfomation(_result.enemyNickname) : nullptr;
    // A local copy, filled from the match's record if there is one, else from the filed one, else
    // with the nickname alone. Being a copy, it lets the subtraction below alter neither source.
    M::EnemyInfomation opponent;
    if (matchEnemy != nullptr)
        opponent = *matchEnemy;
    else if (const auto known = _dicEnemyInfo.find(_result.enemyNickname); known != _dicEnemyInfo.end())
    {
        // The match files an enemy when the encounter shows; a blow without one still shows ours.
        QeLogger::LogWarning(
            "[QeTutorialUI_InGameJob] the match does not know {0}; the blow shows the scripted record",
            _result.enemyNickname);
        opponent = known->second;
    }
    else
        opponent.userNickname = _result.enemyNickname;
    // The value may fall below zero: 110 health less a total damage of 130 gives -20, while health
    // itself stays 110. It must be set before the opponent is handed to UpdateEnemy.
    opponent.signedHealth = opponent.health - myFight->totalDamage;
    battle->UpdateEnemy(BattleUserInfo(opponent));
    battle->StartBattle(_result.fightInfoList, myFight, enemyFight, _result.itemList, QeE_WEAPON_TYPE::PUNCH);
}
