/*
 * Keeps what the player knows of the others in a match, one record per nickname, and answers
 * questions about it. Incoming records are filed whole through the setters, then death and mute
 * are changed in place on the filed copy. The queries walk the same map and hand out pointers into
 * it, so a result should be used before the next filing. The player's own nickname comes from the
 * match context, not from the records.
 */
#include "model/records/EnemyInfomation.h"

#include "engine/json/Record.h"
#include "core/QeLogger.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/text/Format.h"
#include "model/records/MatchSeams.h"

#include <algorithm>
#include <chrono>

namespace Varnholt::Model
{

namespace
{

constexpr std::string_view kNotFiled = "[AllEnemyInfomation.GetEnemyInfomation] enemyInfomation is null";

} // namespace

// ---- EnemyInfomation ----

int64_t EnemyInfomation::GetLastTime() const
{
    if (!lastEncounteredAt)
        return 0;
    // In milliseconds: a hostile date at the far end of the instant range would overflow the
    // difference of the nanosecond instants. Division cuts toward zero, as the elapsed time is shown.
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    const int64_t now =
        duration_cast<milliseconds>(engine::Services::WallClock()->UtcNow().time_since_epoch()).count();
    const int64_t met = duration_cast<milliseconds>(lastEncounteredAt->time_since_epoch()).count();
    // Not clamped: 1,999 ms apart gives 1, and a meeting stamped 1,500 ms ahead of the clock gives
    // -1.
    return (now - met) / 1000;
}

int32_t EnemyInfomation::GetWeaponItem() const
{
    if (!equipments)
        return 0;
    const FieldItem* weapon = equipments->GetEquipItem(kWeaponSlot);
    return weapon != nullptr ? weapon->item : 0;
}

std::string EnemyInfomation::GetCircleSpriteName() const
{
    // The skin number is padded to five digits, so skin 7 gives "Fx_Event_Attack_Char_00007".
    return engine::Format("Fx_Event_Attack_Char_{0:00000}", activeCharacterSkinType);
}

// ---- AllEnemyInfomation ----

const EnemyInfomation* AllEnemyInfomation::GetEnemyInfomation(std::string_view nickname) const
{
    // An empty name is answered before the lookup, so it leaves no warning in the log.
    if (nickname.empty())
        return nullptr;
    const EnemyInfomation* record = enemyInfomations.Find(std::string(nickname));
    if (record == nullptr)
        QeLogger::LogWarning(kNotFiled);
    return record;
}

const EnemyInfomation* AllEnemyInfomation::GetEnemyInfomation(int64_t userNumber) const
{
    // The map is keyed by nickname, so a user number can only be found by walking it.
    for (const auto& [nickname, record] : enemyInfomations)
    {
        if (record.userNumber == userNumber)
            return &record;
    }
    QeLogger::LogWarning(kNotFiled);
    return nullptr;
}

void AllEnemyInfomation::SetEnemyInfomation(const EnemyInfomation* record)
{
    if (record == nullptr)
        return;
    // Dead and mute come from the incoming record too, so a flag set in place lasts only until the
    // next filing under that nickname.
    enemyInfomations.Set(record->userNickname, *record);
}

void AllEnemyInfomation::SetEnemyInfoExceptLastEncount(const EnemyInfomation* record)
{
    if (record == nullptr)
        return;
    EnemyInfomation filed = *record;
    if (const EnemyInfomation* earlier = enemyInfomations.Find(record->userNickname))
    {
        // Both halves of the meeting are carried over together, so the time still belongs to its
        // area. On a first filing the incoming values stand.
        filed.lastEncounteredAt = earlier->lastEncounteredAt;
        filed.lastEncounteredFieldType = earlier->lastEncounteredFieldType;
    }
    // The key is a string of its own because `filed` is moved from in the next call; a reference
    // to its nickname could be read after the move had emptied it.
    const std::string nickname = filed.userNickname;
    enemyInfomations.Set(nickname, std::move(filed));
}

void AllEnemyInfomation::SetEnemyDie(std::string_view nickname)
{
    EnemyInfomation* record = nickname.empty() ? nullptr : enemyInfomations.Find(std::string(nickname));
    if (record == nullptr)
    {
        QeLogger::LogWarning(engine::Format("SetEnemyDie :: {0} is not Exist", nickname));
        return;
    }
    record->Dead = true;
}

void AllEnemyInfomation::SetEnemyMute(std::string_view nickname, bool muted)
{
    if (EnemyInfomation* record = enemyInfomations.Find(std::string(nickname)))
        record->mute = muted;
}

std::vector<const EnemyInfomation*> AllEnemyInfomation::GetEnemies(bool exceptMe) const
{
    std::vector<const EnemyInfomation*> records;
    if (enemyInfomations.Empty())
        return records;
    // The match context is asked only when the player is to be left out and there are records to
    // compare.
    const std::string myNickname = exceptMe ? MatchSeams::Contexts().GetMyNickname() : std::string();
    records.reserve(enemyInfomations.Size());
    for (const auto& [nickname, record] : enemyInfomations)
    {
        if (exceptMe && record.userNickname == myNickname)
            continue;
        records.push_back(&record);
    }
    return records;
}

std::optional<std::vector<const EnemyInfomation*>>
AllEnemyInfomation::GetFieldEnemies(int32_t fieldType) const
{
    std::vector<const EnemyInfomation*> records;
    for (const auto& [nickname, record] : enemyInfomations)
    {
        // This tests the area of the last meeting, not currentFildType. A record without a meeting
        // area holds 0 and so counts for area 0.
        if (record.lastEncounteredFieldType == fieldType && !record.Dead)
            records.push_back(&record);
    }
    if (records.empty())
        return std::nullopt;
    return records;
}

int32_t AllEnemyInfomation::GetCurrentFieldEnemyCount(int32_t fieldType) const
{
    const std::optional<std::vector<const EnemyInfomation*>> records = GetFieldEnemies(fieldType);
    return records ? static_cast<int32_t>(records->size()) : 0;
}

// ---- MonsterDebuffResult ----

int32_t MonsterDebuffResult::Index() const
{
    // A number outside the debuffs (a negative one included) names none: callers index by it.
    if (index < 0 || index >= static_cast<int32_t>(engine::Enum<MonsterDebuff>::Count()))
        return 0;
    // With the values running from 0 to 6, 6 is returned as it is, while 7 and -1 both give 0.
    return index;
}

bool MonsterDebuffResult::isShowEffect() const
{
    if (!userList)
        return false;
    const std::string myNickname = MatchSeams::Contexts().GetMyNickname();
    return std::find(userList->begin(), userList->end(), myNickname) != userList->end();
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

// One line for each record the header declares extern, in the same order. AllEnemyInfomation has
// none because it is never serialised.
VH_JSON_RECORD_INSTANTIATE(EnemyInfomation)
VH_JSON_RECORD_INSTANTIATE(DropItemInfo)
VH_JSON_RECORD_INSTANTIATE(MonsterInfomation)
VH_JSON_RECORD_INSTANTIATE(FieldMonster)
VH_JSON_RECORD_INSTANTIATE(monsterGenNotice)
VH_JSON_RECORD_INSTANTIATE(EnemyInformationNoti)
VH_JSON_RECORD_INSTANTIATE(InformationAllNoti)
VH_JSON_RECORD_INSTANTIATE(EnemyInfoResult)
VH_JSON_RECORD_INSTANTIATE(EnemyMovedNoti)
VH_JSON_RECORD_INSTANTIATE(EncounterEnemy)
VH_JSON_RECORD_INSTANTIATE(ReconResult)
VH_JSON_RECORD_INSTANTIATE(MonsterDebuffResult)

} // namespace Varnholt::Model
