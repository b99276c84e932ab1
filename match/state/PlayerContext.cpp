/*
 * Keeps the player's side of a match: the last character record, plus separate members for parts
 * such as inventory, wounds and weapon type. A new record passes through UpdateFieldCharacter,
 * which compares it with the held one, lets the partial updates announce what changed, and only
 * then stores it. The getters read the stored record and give empty, zero, default or null values
 * while there is none. Questions about the match go to the match root when it exists, else to the
 * mode given at the start.
 */
#include "match/state/PlayerContext.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "match/Ingame.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/StatusEffectContext.h"
#include "resources/sound/QeAnnounceVoice.h"
#include "resources/sound/QeSoundManager.h"

#include <algorithm>

namespace M = Varnholt::Model;

namespace
{
// A static, so the reference handed out stays valid after the call.
const M::FieldCharacter& EmptyRecord()
{
    static const M::FieldCharacter empty;
    return empty;
}
} // namespace

PlayerContext::PlayerContext(std::shared_ptr<IngameEventManager> eventManager,
                             const M::MyInfoData& myInfoData)
    : _eventManager(std::move(eventManager)), _startPlayMode(static_cast<PlayMode>(myInfoData.mode))
{
    // A missing character is replaced by an empty record, so the rest of the constructor can read
    // it without checks.
    if (myInfoData.fieldCharacter)
        fieldCharacter = myInfoData.fieldCharacter;
    else
    {
        QeLogger::LogError("[PlayerContext] the start data carries no character; starting from an empty one");
        fieldCharacter.emplace();
    }
    const M::FieldCharacter& record = *fieldCharacter;
    // A record without an ability leaves the member at its initial value.
    if (record.characterAbility)
        ability = *record.characterAbility;
    else
        QeLogger::LogError("[PlayerContext] the start record carries no ability");
    inventory = record.inventory.value_or(M::Inventory{});
    equipments = record.equipments.value_or(M::Equipments{});

    currentFieldType = myInfoData.fieldType;
    woundTypes = record.woundTypes.value_or(std::vector<WoundType>{});

    topFamiliarityType = record.GetTopFamiliarityType();
    myWeaponType = record.myWeaponType;
    fieldStatusSet = myInfoData.fieldStatusSet.value_or(std::vector<M::FieldStatusSet>{});
    observer = myInfoData.isObserverMode;

    // announceType() and monologueType() read fieldCharacter, so this has to come after the record
    // is set.
    QeSoundManager::Instance().SetAnnounce(QeAnnounceVoice::Of(announceType()),
                                           QeAnnounceVoice::Of(monologueType()));

    if (myInfoData.statusEffects)
        for (const M::StatusEffect& effect : *myInfoData.statusEffects)
            InitEffectContext(effect);
}

PlayerContext::PlayerContext(std::shared_ptr<IngameEventManager> eventManager)
    : _eventManager(std::move(eventManager))
{
    // Starts without any match data: the empty parts are copied into the record too, so that
    // record and members agree from the beginning.
    M::FieldCharacter& record = fieldCharacter.emplace();
    inventory.emplace();
    equipments.emplace();
    record.characterAbility = ability;
    record.inventory = inventory;
    record.equipments = equipments;
}

PlayerContext::~PlayerContext() = default;

void PlayerContext::Update(const M::MyInfoData& myInfoData)
{
    // Counts every call, with or without a character; _fieldCharacterUpdates counts the records
    // that really arrived.
    ++_updateCount;
    if (!myInfoData.fieldCharacter)
    {
        UpdateFieldCharacter(nullptr);
        return;
    }
    // The rejoin's start data is this call's own: nobody else hands its record on.
    M::FieldCharacter record = *myInfoData.fieldCharacter;
    UpdateFieldCharacter(&record);
    // Follows the record update, so the cooldowns are applied with the new record already in
    // place.
    UpdateSkillCooltime(record.skillStatusList);
}

// Null means that no new record came: the skills are refreshed, and the held record and both
// health announcements are left alone.
void PlayerContext::UpdateFieldCharacter(M::FieldCharacter* next)
{
    if (next == nullptr)
    {
        UpdateSkillStatuses();
        return;
    }
    ++_fieldCharacterUpdates;
    // Every comparison and familiarity below reads the record held so far: it is replaced only
    // once all partial updates have been announced.
    const M::FieldCharacter& held = fieldCharacter ? *fieldCharacter : EmptyRecord();
    // Copied out instead of read through held, so a partial update that writes to the record
    // cannot alter the comparisons below.
    const M::HealthStatus heldHealthStatus = held.characterHealthStatus;
    const CharacterStance heldStance = held.characterStance;

    // A part the record leaves out is not updated: its member keeps the present value, although
    // the stored record will then lack that part.
    if (next->equipments)
        UpdateEquipments(next->equipments);
    if (next->inventory)
        UpdateInventory(next->inventory);
    if (next->characterAbility)
        UpdateCharacterAbility(*next->characterAbility);
    if (next->characterHealthStatus != heldHealthStatus)
        UpdateHealthStatus(next->characterHealthStatus);
    // Called for every record without a comparison here, unlike health and stance.
    UpdateBattleAbility(next->CharacterOffence, next->CharacterDefence);
    if (next->woundTypes)
        UpdateWounds(*next->woundTypes);
    if (next->characterStance != heldStance)
        UpdateCharacterStance(next->characterStance);
    UpdateMemory(*next);
    UpdateTopFamiliarity(*next);
    myWeaponType = next->myWeaponType;
    // The weapon in use is announced again, with the familiarity of the record held so far.
    const QeE_WEAPON_TYPE inUse = GetEquipFamiliarity();
    UpdateFamiliarity(inUse, GetFamiliarity(inUse));

    const M::HealthStatus healthStatus = next->characterHealthStatus;
    // From here on held refers to the new contents, so nothing below may use it as the old record.
    fieldCharacter = *next;
    lastAttackTarget = next->lastFightUserNickName;

    // Runs after the record is replaced, so what a skill reads from it is already new.
    UpdateSkillStatuses();
    // Raised on every record, also after the change was announced above.
    _eventManager->UpdateHealthStatus(healthStatus);
}

// With wounds 1 and 2 held and 2, 3 and 4 arriving, this call heals 1 and adds 3; 4 waits for the
// next record. Only membership counts, so order and repeats make no difference.
void PlayerContext::UpdateWounds(const std::vector<WoundType>& next)
{
    // One wound healed and one new wound per record; the next record announces the rest.
    const auto healed = std::find_if(woundTypes.begin(), woundTypes.end(),
                                     [&](WoundType wound)
                                     { return std::find(next.begin(), next.end(), wound) == next.end(); });
    if (healed != woundTypes.end())
        RemoveWound(*healed);
    // NONE is never held, so it is not the new wound either: the real one behind it is.
    const auto added =
        std::find_if(next.begin(), next.end(),
                     [&](WoundType wound)
                     {
                         return wound != WoundType::NONE &&
                                std::find(woundTypes.begin(), woundTypes.end(), wound) == woundTypes.end();
                     });
    // next.end() means that nothing new came, and it must not be dereferenced.
    if (added != next.end())
        AddWound(*added);
}

void PlayerContext::UpdateMemory(const M::FieldCharacter& next)
{
    const M::FieldCharacter* held = fieldCharacter ? &*fieldCharacter : nullptr;
    if (held == nullptr || !held->memoryFieldItem || !next.memoryFieldItem)
        return;
    // Only a list that lost an item is taken; one that only grew is not.
    const std::vector<M::FieldItem>& incoming = *next.memoryFieldItem;
    // Items are matched by fieldItemCode alone. With 5 and 6 held, an incoming 6 and 7 lacks 5 and
    // is taken whole, while 5, 6 and 7 changes nothing. The comparison uses the stored record,
    // which is replaced after each update, so an ignored longer list is still the basis for the
    // next comparison.
    const bool lostOne =
        std::any_of(held->memoryFieldItem->begin(), held->memoryFieldItem->end(),
                    [&](const M::FieldItem& item)
                    {
                        return std::none_of(incoming.begin(), incoming.end(),
                                            [&](const M::FieldItem& other)
                                            { return other.fieldItemCode == item.fieldItemCode; });
                    });
    if (lostOne)
        memoryFieldItem = incoming;
}

void PlayerContext::UpdateTopFamiliarity(const M::FieldCharacter& next)
{
    const QeE_WEAPON_TYPE top = next.GetTopFamiliarityType();
    if (top == topFamiliarityType)
        return;
    // Stored before the event, so a handler that reads the member sees the new type.
    topFamiliarityType = top;
    _eventManager->UpdateTopFamiliarity(top, GetFamiliarity(top));
}

void PlayerContext::UpdateSkillStatuses()
{
    // A handler of the shown state may change the list; the pass runs over the contexts of now.
    const std::vector<std::shared_ptr<CharacterSkillContext>> contexts = characterSkillContextList;
    // The copied pointers keep a context alive even if an earlier handler removes it from the
    // list; one added meanwhile waits for the next pass.
    for (const auto& context : contexts)
        context->UpdateStatus();
}

// Makes an empty record when none is held, so the caller always gets one it can write to.
M::FieldCharacter& PlayerContext::Record()
{
    if (!fieldCharacter)
        fieldCharacter.emplace();
    return *fieldCharacter;
}

// The running game's map type wins; without a match root, a team mode gives ROVEV and any other
// mode TARSK.
MapType PlayerContext::MatchMapType() const
{
    if (Ingame::inst != nullptr)
        return Ingame::inst->game().GetMapType();
    return PlayModeExtension::IsTeamMode(_startPlayMode) ? MapType::ROVEV : MapType::TARSK;
}

PlayMode PlayerContext::MatchPlayMode() const
{
    return Ingame::inst != nullptr ? Ingame::inst->game().p_PlayMode() : _startPlayMode;
}

// ---- What the record says of the character ----

std::string PlayerContext::GetMyNickname() const
{
    return fieldCharacter ? fieldCharacter->userNickname : std::string();
}

std::string PlayerContext::GetWatchWord() const
{
    return fieldCharacter ? fieldCharacter->userWatchword : std::string();
}

std::string PlayerContext::GetLastWord() const
{
    return fieldCharacter ? fieldCharacter->userLastword : std::string();
}

int32_t PlayerContext::SkinType() const
{
    return fieldCharacter ? fieldCharacter->activeCharacterSkinType : 0;
}

int32_t PlayerContext::GetTotalKill() const
{
    return fieldCharacter ? fieldCharacter->characterKillCount : 0;
}

std::string PlayerContext::voiceName() const
{
    return fieldCharacter ? fieldCharacter->voiceName : std::string();
}

std::string PlayerContext::emojiName() const
{
    // A record with no emoticon chosen is treated like no record at all: both give the default
    // name.
    if (!fieldCharacter || fieldCharacter->activeEmoticon.empty())
        return kDefaultEmojiName;
    return fieldCharacter->activeEmoticon;
}

std::string PlayerContext::lanternName() const
{
    if (!fieldCharacter)
        return {};
    const LanternType* lantern = GameDB::TableOf(GameDB::product).FindLantern(fieldCharacter->lanternSubtype);
    // A subtype with no row in the product table gives an empty name.
    return lantern != nullptr ? lantern->p_texture : std::string();
}

// Can be null, at the least while no record is held, so a caller has to allow for it.
const AnnounceType* PlayerContext::announceType() const
{
    return fieldCharacter ? GameDB::TableOf(GameDB::product).FindAnnounce(fieldCharacter->announceSubtype)
                          : nullptr;
}

const MonologueType* PlayerContext::monologueType() const
{
    return fieldCharacter ? GameDB::TableOf(GameDB::product).FindMonologue(fieldCharacter->monologueSubType)
                          : nullptr;
}
