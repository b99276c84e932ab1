/*
 * Prepares what the player's next search finds in a tutorial, then waits until it has been used.
 * Start picks an item, an animal or an enemy by the job's type and fills the search manager's
 * pending result. For a fight it also builds the complete action result, with damage and drops,
 * and pushes it on the scripted game's stack. The stack's height after that push is written into
 * the job as stackPoint, and Update waits for the stack to fall below it. Start also steers Update
 * by other job attributes, such as a rewritten type or the added curField.
 */
#include "scenario/methods/SearchResultMethods.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/reflect/Enum.h"
#include "match/Ingame.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"
#include "model/records/ActionResult.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/FightInfo.h"
#include "model/state/QePlayerInfo.h"
#include "scenario/JobContext.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

namespace M = Varnholt::Model;

namespace Scenario::ScenarioMethods::Tutorial
{

namespace
{

// Returns a reference into the search manager, so a caller's writes count straight away and stay
// in place if a later step throws.
M::SearchResult& Pending()
{
    SearchManager* search = SearchManager::Instance();
    if (search == nullptr)
        throw ScenarioError("no search controller in this scene");
    return search->p_searchResultProcess().searchResult;
}

ScenarioGameContext* ScriptedGame()
{
    if (Ingame::inst == nullptr)
        return nullptr;
    GameContext& game = Ingame::inst->game();
    // The exact type is compared, so a class derived from ScenarioGameContext would not count as
    // scripted. Once the types are equal, the static cast is valid.
    return typeid(game) == typeid(ScenarioGameContext) ? static_cast<ScenarioGameContext*>(&game) : nullptr;
}

PlayerContext& Player()
{
    if (Ingame::inst == nullptr)
        throw ScenarioError("no match root");
    return Ingame::inst->player();
}

std::string Upper(std::string text)
{
    // The lambda takes an unsigned char because std::toupper is undefined for negative values
    // other than EOF, which a plain char can hold in non-ASCII text.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The member of E named by the text; a name that is none of its members fails the job here.
template <class E> E Member(const std::string& name, std::string_view attribute)
{
    if (const std::optional<E> member = engine::Enum<E>::FromName(name))
        return *member;
    throw ScenarioError("\"" + name + "\" in " + std::string(attribute) + " is no " +
                        std::string(engine::Enum<E>::TypeName()));
}

M::FieldItem Item(int32_t code, int32_t quantity)
{
    M::FieldItem item;
    item.item = code;
    item.quantity = quantity;
    return item;
}

// The player as the fight shows it: the character's health as the match last told it, else as
// the scene's character record holds it (a freshly loaded scripted match).
M::FieldCharacter Me()
{
    const PlayerContext& player = Player();
    M::CharacterAbility ability;
    // A maximum above 0 is the sign that the match has reported the player's health. With neither
    // source the ability keeps its default values.
    if (player.GetMaxHealth() > 0.0f)
    {
        ability.health = player.GetHealth();
        ability.maxHealth = player.GetMaxHealth();
    }
    else if (player.fieldCharacter && player.fieldCharacter->characterAbility)
    {
        ability.health = player.fieldCharacter->characterAbility->health;
        ability.maxHealth = player.fieldCharacter->characterAbility->maxHealth;
    }
    M::FieldCharacter me;
    // Set even when no source was found: PrepareMonster subtracts the damage taken through this
    // ability without testing for it.
    me.characterAbility = ability;
    return me;
}

M::FightUnitInfo PlayerUnit()
{
    std::string nickname;
    // Without a user record the nickname stays empty and the fight is still prepared.
    if (const auto& user = QePlayerInfo::Instance().p_user())
        nickname = user->nickname;
    return M::FightUnitInfo(nickname, 0, SearchResult::kPlayerWeapon, QeE_WEAPON_TYPE::PUNCH,
                            M::HealthStatus::SERIOUS);
}

} // namespace

void SearchResult::Start(JobContext& context)
{
    const std::string type = context.GetValue<std::string>("type");
    if (type == "item")
    {
        PrepareItem(context);
        return;
    }
    if (type == "monster" || type == "enemy")
    {
        // Only a scripted match has the stack a fight is prepared on; elsewhere the job would
        // wait for an attack that never takes it.
        if (ScriptedGame() == nullptr)
        {
            QeLogger::LogError("[SearchResult] a prepared {0} needs a scripted match; nothing is prepared",
                               type);
            _endAtOnce = true;
            return;
        }
        if (type == "monster")
            PrepareMonster(context);
        else
            PrepareEnemy(context);
        return;
    }
    // The job does not fail on an unknown type: nothing is prepared, and the last branch of Update
    // ends it at the first check.
    QeLogger::LogError("[SearchResult] 적합하지 않은 타입 {0}", type);
}

void SearchResult::PrepareItem(JobContext& context)
{
    M::SearchResult& pending = Pending();
    const int32_t itemCode = context.GetValue<int32_t>("itemCode");
    // Code 0 asks for a search that finds nothing. The type is rewritten to "null" so that Update
    // reaches its last branch and ends the job instead of waiting for an item.
    if (itemCode == 0)
    {
        pending.searchResultType = BattleSearchResultType::NONE;
        pending.itemList.reset();
        context.SetValue("type", "null");
        return;
    }
    const int32_t quantity = context.IsContainsValue("quantity") ? context.GetValue<int32_t>("quantity") : 1;
    if (const std::optional<std::string> fields = context.GetValue("field"))
    {
        const std::string current = std::to_string(Player().currentFieldType);
        std::optional<std::string> matched;
        std::string_view rest = *fields;
        // Walks the list, parted by bars, until an entry equals the current field. With "3 | 7" in
        // field 7, the first pass compares "3" and cuts off everything up to the bar; the second
        // finds no bar, takes " 7", trims it and matches.
        while (!matched)
        {
            const size_t bar = rest.find('|');
            const std::string_view entry = Trim(rest.substr(0, bar));
            // Compared as text, so an entry written "07" does not match field 7.
            if (entry == current)
                matched = std::string(entry);
            if (bar == std::string_view::npos)
                break;
            rest.remove_prefix(bar + 1);
        }
        if (!matched)
        {
            // In a field that is not listed the pending result is left untouched, and the
            // rewritten type lets Update end the job.
            context.SetValue("type", "null");
            return;
        }
        // Kept in the job so that Update can tell when the player has left this field. Without a
        // field list it is not set here, and a change of field does not end the wait.
        context.SetValue("curField", *matched);
    }
    pending.itemList = std::vector<M::FieldItem>{Item(itemCode, quantity)};
    pending.searchResultType = BattleSearchResultType::FIND_FIELD_ITEM;
}

void SearchResult::PrepareMonster(JobContext& context)
{
    // Start calls this only after ScriptedGame() gave a result, so the pointer can be
    // dereferenced.
    ScenarioGameContext& game = *ScriptedGame();
    M::SearchResult& pending = Pending();
    pending.searchResultType = BattleSearchResultType::ENCOUNTER_MONSTER;
    const int32_t monsterCode = context.GetValue<int32_t>("monsterCode");
    pending.monsterClass = monsterCode;
    pending.monsterHealthStatus =
        Member<M::HealthStatus>(Upper(context.GetValue<std::string>("health")), "health");
    pending.fightInfoList.reset();
    pending.monsterDropItems = std::vector<M::FieldItem>{Item(kMonsterDropA, 0), Item(kMonsterDropB, 0)};
    pending.monsterRandomDropCount = 1;
    const float monsterHealth = context.GetValue<float>("monsterHealth");
    pending.monsterHealth = monsterHealth;
    pending.monsterSignedHealth = monsterHealth;
    const float monsterMaxHealth = context.GetValue<float>("monsterMaxHealth");
    pending.monsterMaxHealth = monsterMaxHealth;

    const int32_t myDmg = context.GetValue<int32_t>("myDmg");
    // The attribute's presence alone counts, so kill="false" is a kill as well.
    const bool kill = context.IsContainsValue("kill");
    auto fight = std::make_shared<M::ActionResult>();
    fight->me = Me();
    fight->monsterClass = monsterCode;
    // The plain health stops at 0 while the signed one keeps the overshoot: 30 health and 50
    // damage give 0 and -20.
    fight->monsterHealth = std::max(0.0f, monsterHealth - static_cast<float>(myDmg));
    fight->monsterSignedHealth = monsterHealth - static_cast<float>(myDmg);
    fight->monsterMaxHealth = monsterMaxHealth;
    const M::FightUnitInfo animal(std::string(), monsterCode, 0, QeE_WEAPON_TYPE::NONE,
                                  M::HealthStatus::CRITICAL);
    // The player's blow is the first entry; the animal's answer is appended below only when it
    // survives, and then no items are set.
    std::vector<M::FightInfo> entries{
        M::FightInfo(PlayerUnit(), animal, M::FightAttackType::Normal,
                     kill ? M::FightResultType::DEAD : M::FightResultType::DAMAGED, static_cast<float>(myDmg),
                     0.0f, true)};
    if (kill)
        fight->items = std::vector<M::FieldItem>{Item(kMonsterDropA, 3), Item(kMonsterDropB, 2),
                                                 Item(kMonsterKillDropC, 1)};
    else
    {
        const int32_t taken = context.GetValue<int32_t>("taken");
        // Not clamped: 10 health with 15 taken leaves -5.
        fight->me->characterAbility->health -= static_cast<float>(taken);
        entries.emplace_back(animal, PlayerUnit(), M::FightAttackType::Normal, M::FightResultType::DAMAGED,
                             static_cast<float>(taken), 0.0f, true);
    }
    fight->fightInfoList = std::move(entries);
    // Pushed only when complete, so a bad attribute further up leaves the stack as it was. The
    // size after the push marks this fight: with 2 entries already there stackPoint becomes 3, and
    // Update waits until the size is 2 or less.
    game.actionResultStack.push_back(std::move(fight));
    context.SetValue("stackPoint", std::to_string(game.actionResultStack.size()));
}

void SearchResult::PrepareEnemy(JobContext& context)
{
    ScenarioGameContext& game = *ScriptedGame();
    M::SearchResult& pending = Pending();
    // The text is resolved once and used for the pending result, the enemy record and the fight,
    // so the three agree on the name.
    const std::string nickname = LocalizationDB::Dynamic(context.GetValue<std::string>("nickname"));
    pending.enemyNickname = nickname;
    pending.searchResultType = BattleSearchResultType::ENCOUNTER_ENEMY;

    M::EnemyInfomation enemy;
    enemy.userNickname = nickname;
    enemy.activeCharacterSkinType = context.GetValue<int32_t>("skinType");
    enemy.activeLive2D = context.GetValue<bool>("rigged");
    enemy.characterKillCount = 0;
    enemy.Dead = false;
    enemy.lastEncounteredAt = engine::Services::WallClock()->UtcNow();
    enemy.lastEncounteredFieldType = kEnemyField;
    enemy.level = context.GetValue<int32_t>("level");
    enemy.health = context.GetValue<float>("enemyHealth");
    enemy.maxHealth = context.GetValue<float>("enemyMaxHealth");
    enemy.userWatchword = LocalizationDB::Dynamic(context.GetValue<std::string>("watchWord"));
    const QeE_WEAPON_TYPE weaponType =
        Member<QeE_WEAPON_TYPE>(Upper(context.GetValue<std::string>("weaponType")), "weaponType");
    enemy.weaponType = static_cast<int32_t>(weaponType);
    enemy.veteranGrade = Member<VeteranGrade>(context.GetValue<std::string>("masteryRank"), "masteryRank");

    const int32_t myDmg = context.GetValue<int32_t>("myDmg");
    const bool kill = context.IsContainsValue("kill");
    auto fight = std::make_shared<M::ActionResult>();
    fight->monsterClass = 0;
    fight->me = Me();
    fight->enemyNickname = nickname;
    const M::FightUnitInfo enemyUnit(nickname, 0, 0, weaponType, M::HealthStatus::CRITICAL);
    fight->fightInfoList =
        std::vector<M::FightInfo>{M::FightInfo(PlayerUnit(), enemyUnit, M::FightAttackType::Normal,
                                               kill ? M::FightResultType::DEAD : M::FightResultType::DAMAGED,
                                               static_cast<float>(myDmg), 0.0f, true)};
    // An empty list, not an absent one: the loop below appends through it, and without a kill it
    // stays empty.
    fight->items = std::vector<M::FieldItem>{};

    // What the enemy wears, slot by slot in the order of the item kinds; a kill drops it all.
    M::Equipments equipments;
    // The lower-cased name of each item type is looked up as an attribute of the job; a type
    // without its attribute adds neither equipment nor a drop.
    for (const auto& entry : engine::Enum<ItemType>::Entries())
    {
        const std::string attribute = Lower(entry.name);
        if (!context.IsContainsValue(attribute))
            continue;
        const int32_t code = context.GetValue<int32_t>(attribute);
        M::EquipmentsLookups::AddEquipItem(equipments, static_cast<int32_t>(entry.value), code);
        if (!kill)
            continue;
        M::FieldItem drop = Item(code, 1);
        const ItemData& row = GameDB::TableOf(GameDB::item).Find(code);
        // Only the first property is looked at, and an empty list counts as NONE. ITEM_AP sets the
        // drop's offence alone and ITEM_DP its defence alone, both from the property's value;
        // otherwise the two base values of the row are used.
        const ItemBaseAbility first =
            row.properties.empty() ? ItemBaseAbility::NONE : row.properties.front().baseAbility;
        if (first == ItemBaseAbility::ITEM_AP)
            drop.offence = row.properties.front().value;
        else if (first == ItemBaseAbility::ITEM_DP)
            drop.defence = row.properties.front().value;
        else
        {
            drop.offence = row.baseOffence;
            drop.defence = static_cast<float>(row.defence);
        }
        fight->items->push_back(drop);
    }
    enemy.equipments = std::move(equipments);

    pending.me = M::FieldCharacter{};
    // Written after the loop, so an error in an equipment code leaves the new nickname and result
    // type in place but not a new enemy record.
    pending.enemyInformation = std::move(enemy);
    pending.fightInfoList.reset();
    game.actionResultStack.push_back(std::move(fight));
    context.SetValue("stackPoint", std::to_string(game.actionResultStack.size()));
}

bool SearchResult::Update(JobContext& context)
{
    // Ends before anything is cleared, so with async the prepared find stays available after the
    // job is over.
    if (context.IsContainsValue("async") || _endAtOnce)
        return true;
    const std::string type = context.GetValue<std::string>("type");
    if (type == "item")
    {
        M::SearchResult& pending = Pending();
        const PlayerContext& player = Player();
        const int32_t itemCode = context.GetValue<int32_t>("itemCode");
        const bool held = player.inventory && player.inventory->HaveItem(itemCode);
        const std::optional<std::string> curField = context.GetValue("curField");
        const bool stillThere = !curField || *curField == std::to_string(player.currentFieldType);
        const bool pendingItems = pending.itemList && !pending.itemList->empty();
        // The wait lasts only while all three hold. Gaining the item, leaving the field or an
        // emptied list ends it, and an item held from the beginning ends it at the first check.
        if (!held && stillThere && pendingItems)
            return false;
        pending.itemList.reset();
    }
    else if (type == "monster" || type == "enemy")
    {
        // A start that failed before its push prepared no fight: nothing will take one, and the
        // half-written find stays as it was left.
        if (!context.IsContainsValue("stackPoint"))
            return true;
        const ScenarioGameContext* game = ScriptedGame();
        // Raised to at least 0 before the cast, as a negative number would turn into a huge
        // size_t.
        const size_t stackPoint = static_cast<size_t>(std::max(0, context.GetValue<int32_t>("stackPoint")));
        // If the scripted game has gone, there is no stack left to watch and the wait ends too.
        if (game != nullptr && game->actionResultStack.size() >= stackPoint)
            return false;
    }
    else
        return true;
    Pending().searchResultType = BattleSearchResultType::NONE;
    return true;
}

} // namespace Scenario::ScenarioMethods::Tutorial
