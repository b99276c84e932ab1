/*
 * Files the match's players by nickname in allEnemyInfomation and tells the panels through the
 * EnemyUpdated event. Batch calls write all their records first and raise one event afterwards,
 * while SetEnemySkinType changes a record without raising any. Single lookups go through
 * GetEnemyInfomation, whose null result the callers turn into a default such as false or 0.
 */
#include "core/QeLogger.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"

using Varnholt::Model::EnemyInfomation;

namespace
{
// A player known by name only: alive or dead as told, level 0, no skin, met now.
EnemyInfomation BareRecord(std::string_view nickname, bool dead)
{
    EnemyInfomation record;
    record.userNickname = std::string(nickname);
    record.Dead = dead;
    record.level = 0;
    record.activeCharacterSkinType = 0;
    record.lastEncounteredAt = engine::Services::WallClock()->UtcNow();
    return record;
}
} // namespace

void GameContext::InitAllEnemy(const Varnholt::Model::MyInfoData& data)
{
    // A missing and an empty list are treated alike: no event is raised and the records already
    // filed stay.
    if (!data.allInformations || data.allInformations->empty())
        return;
    InitAllEnemy(*data.allInformations);
    // Each call raises its own event, so a list of three players causes four in total: one for the
    // bare records and three here.
    for (const EnemyInfomation& entry : *data.allInformations)
        EnemyFindUpdated(entry);
}

void GameContext::InitAllEnemy(const std::vector<EnemyInfomation>& records)
{
    for (const EnemyInfomation& entry : records)
    {
        const EnemyInfomation bare = BareRecord(entry.userNickname, entry.Dead);
        allEnemyInfomation.SetEnemyInfomation(&bare);
    }
    _eventManager->EnemyUpdated();
}

void GameContext::EnemyFindUpdated(const EnemyInfomation& record)
{
    allEnemyInfomation.SetEnemyInfomation(&record);
    _eventManager->EnemyUpdated();
}

void GameContext::EnemyUpdated(const std::vector<EnemyInfomation>& records)
{
    for (const EnemyInfomation& record : records)
        allEnemyInfomation.SetEnemyInfomation(&record);
    // Raised after the loop, so listeners see the complete batch; it is raised for an empty batch
    // too.
    _eventManager->EnemyUpdated();
}

void GameContext::EnemyUpdatedbyRecon(const std::vector<EnemyInfomation>& records)
{
    for (const EnemyInfomation& record : records)
    {
        // The check keeps recon from adding players: a nickname not yet filed is passed over. The
        // event below follows even if every record was skipped.
        if (allEnemyInfomation.enemyInfomations.Find(record.userNickname) != nullptr)
            allEnemyInfomation.SetEnemyInfoExceptLastEncount(&record);
    }
    _eventManager->EnemyUpdated();
}

void GameContext::SetEnemyDie(std::string_view nickname)
{
    // An empty nickname ends here as well, since the lookup returns null for it. No event is
    // raised on this path.
    if (GetEnemyInfomation(nickname) == nullptr)
    {
        QeLogger::LogWarning("[GameContext.SetEnemyDie] enemy is not exist :: {0}", nickname);
        return;
    }
    allEnemyInfomation.SetEnemyDie(nickname);
    _eventManager->EnemyUpdated();
}

const EnemyInfomation* GameContext::GetEnemyInfomation(std::string_view nickname) const
{
    // IsEnemyMute, GetEnemySkinType and SetEnemyDie rely on this check for empty names.
    if (nickname.empty())
        return nullptr;
    return allEnemyInfomation.enemyInfomations.Find(std::string(nickname));
}

std::optional<std::vector<const EnemyInfomation*>> GameContext::GetEnemyInfosInField(int32_t area) const
{
    return allEnemyInfomation.GetFieldEnemies(area);
}

bool GameContext::IsEnemyMute(std::string_view nickname) const
{
    const EnemyInfomation* record = GetEnemyInfomation(nickname);
    return record != nullptr && record->mute;
}

void GameContext::SetEnemySkinType(std::string_view nickname, int32_t skin)
{
    // A record under no name would count as one more living player.
    if (nickname.empty())
    {
        QeLogger::LogWarning("[GameContext.SetEnemySkinType] no nickname");
        return;
    }
    EnemyInfomation* record = allEnemyInfomation.enemyInfomations.Find(std::string(nickname));
    // Set returns a reference to the stored record, so the skin below is written into the filed
    // record on both paths. An unknown nickname with skin 7 ends up alive, at level 0, with skin
    // 7.
    if (record == nullptr)
        record = &allEnemyInfomation.enemyInfomations.Set(std::string(nickname), BareRecord(nickname, false));
    record->activeCharacterSkinType = skin;
}

int32_t GameContext::GetEnemySkinType(std::string_view nickname) const
{
    // Tested before the lookup because the own player may be filed too, and that record's skin
    // would otherwise be returned. Without an own player MyNickname is empty, so just an empty
    // nickname matches.
    if (nickname == MyNickname())
        return 0;
    const EnemyInfomation* record = GetEnemyInfomation(nickname);
    return record != nullptr ? record->activeCharacterSkinType : 0;
}

int32_t GameContext::GetAliveCount() const
{
    // Every player of the match counts, the own one among them (the start's list holds it): with
    // two players alive the HUD says two, and after the other's death one, the survivor.
    int32_t alive = 0;
    for (const auto& [nickname, record] : allEnemyInfomation.enemyInfos())
    {
        if (!record.Dead)
            ++alive;
    }
    return alive;
}

// Does nothing in the base, so calling it on a plain GameContext leaves the filed records
// unchanged.
void GameContext::UpdateMe(const Varnholt::Model::FieldCharacter&) {}
