#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "match/Ingame.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "resources/sound/QeSoundManager.h"

#include <algorithm>

using Varnholt::Model::EnemyInfomation;
using Varnholt::Model::FieldStatus;

namespace
{
bool Contains(const std::vector<int32_t>& list, int32_t area)
{
    return std::find(list.begin(), list.end(), area) != list.end();
}
} // namespace

void GameContext::InitAreaFromStartData(const Varnholt::Model::MyInfoData& data)
{
    isNight = data.isNight;
    restrictionFieldStep = data.restrictionFieldStep;
    mapType = PlayModeExtension::GetMapType(_playMode);
    if (mapType == MapType::NONE)
        mapType = MapType::TARSK;

    // Every player is filed first with only their name and death, so the lists can show them at
    // once; the full records then replace those.
    if (data.allInformations && !data.allInformations->empty())
    {
        for (const EnemyInfomation& entry : *data.allInformations)
        {
            EnemyInfomation fresh;
            fresh.userNickname = entry.userNickname;
            fresh.Dead = entry.Dead;
            fresh.lastEncounteredAt = engine::Services::WallClock()->UtcNow();
            allEnemyInfomation.SetEnemyInfomation(&fresh);
        }
        EnemyUpdated();
        for (const EnemyInfomation& entry : *data.allInformations)
            EnemyFindUpdated(entry);
    }

    ResetFieldInformation();
    SetFieldInfo(data.restrictedFieldTypes, data.willRestrictFieldTypes, data.remainRestrictionCounts,
                 data.restrictionFieldStep);
    // The laboratory is open unless the start data restricts it without announcing it again.
    isOpenLab = false;
    if (data.restrictedFieldTypes && data.willRestrictFieldTypes)
        isOpenLab = Contains(*data.willRestrictFieldTypes, kLaboratory) ||
                    !Contains(*data.restrictedFieldTypes, kLaboratory);
}

void GameContext::SetNight(bool night)
{
    isNight = night;
    _eventManager->OnDayAndNightUpdated.Invoke(night);
}

void GameContext::SetFieldInfo(const std::optional<std::vector<int32_t>>& restricted,
                               const std::optional<std::vector<int32_t>>& willRestrict,
                               const engine::OrderedMap<int32_t, int32_t>& remainCounts, int32_t step)
{
    restrictionFieldStep = step;
    if (restricted)
        restrictedFieldTypes = *restricted;
    if (willRestrict)
        reservedRestrictFieldTypes = *willRestrict;
    _eventManager->OnUpdateRestrictedField.Invoke(restrictedFieldTypes, reservedRestrictFieldTypes);

    std::vector<int32_t> areas;
    areas.reserve(fieldInformation.fieldInfos().Size());
    for (const auto& [area, entry] : fieldInformation.fieldInfos())
        areas.push_back(area);
    for (int32_t area : areas)
    {
        const int32_t* count = remainCounts.Find(area);
        const FieldStatus status = Contains(restrictedFieldTypes, area)          ? FieldStatus::Ban
                                   : Contains(reservedRestrictFieldTypes, area) ? FieldStatus::PreBan
                                                                                : FieldStatus::Normal;
        fieldInformation.SetFieldInfo(area, status, count != nullptr ? *count : 0);
    }
    _eventManager->UpdateField();
}

void GameContext::ResetFieldInformation()
{
    restrictedFieldTypes.clear();
    reservedRestrictFieldTypes.clear();
    if (GameDB::fieldType == nullptr)
    {
        QeLogger::LogWarning("[GameContext.ResetFieldInformation] no area table");
        return;
    }
    for (const FieldTypeData* row : GameDB::fieldType->FindAll(mapType, false))
        fieldInformation.SetFieldInfo(row->code, FieldStatus::Normal, 0);
}

int32_t GameContext::GetReopenFieldStep() const
{
    return mapType == MapType::ROVEV ? 4 : 6;
}

int32_t GameContext::GetRestrictFieldDuration() const
{
    if (GameDB::fieldType == nullptr)
    {
        QeLogger::LogError("[FieldTypeDB.GetRestrcitFieldDuration] not found step");
        return FieldTypeDB::kDefaultRestrictDuration;
    }
    return GameDB::fieldType->GetRestrcitFieldDuration(_playMode, restrictionFieldStep);
}

bool GameContext::IsRestrictedField(int32_t area) const
{
    return Contains(restrictedFieldTypes, area);
}

bool GameContext::IsWarningField(int32_t area) const
{
    return Contains(reservedRestrictFieldTypes, area);
}

bool GameContext::IsForeverRestriction(int32_t area) const
{
    return fieldInformation.IsForeverRestriction(area);
}

bool GameContext::IsReservedForeverRestriction(int32_t area) const
{
    return fieldInformation.IsReservedForeverRestriction(area);
}

const Varnholt::Model::MiniMapData* GameContext::GetFieldData(int32_t area) const
{
    return fieldInformation.GetFieldData(area);
}

void GameContext::SetIsOpenLab(bool isOpen)
{
    isOpenLab = isOpen;
    QeSoundManager::Instance().PlayIngameAnnounce(QeE_ANNOUNCE_VOICE_TYPE::alarm_lab, isOpen ? 0 : 1);
}

void GameContext::EnemyFindUpdated(const EnemyInfomation& record)
{
    allEnemyInfomation.SetEnemyInfomation(&record);
    EnemyUpdated();
}

void GameContext::EnemyUpdated()
{
    _eventManager->OnEnemyUpdated.Invoke();
}

void GameContext::EnemyUpdatedbyRecon(const std::vector<EnemyInfomation>& records)
{
    for (const EnemyInfomation& record : records)
    {
        if (allEnemyInfomation.enemyInfomations.Find(record.userNickname) != nullptr)
            allEnemyInfomation.SetEnemyInfoExceptLastEncount(&record);
    }
    EnemyUpdated();
}

const EnemyInfomation* GameContext::GetEnemyInfomation(std::string_view nickname) const
{
    if (nickname.empty())
        return nullptr;
    return allEnemyInfomation.enemyInfomations.Find(std::string(nickname));
}

void GameContext::SetEnemyDie(std::string_view nickname)
{
    if (GetEnemyInfomation(nickname) == nullptr)
    {
        QeLogger::LogWarning("[GameContext.SetEnemyDie] enemy is not exist :: {0}", nickname);
        return;
    }
    allEnemyInfomation.SetEnemyDie(nickname);
    EnemyUpdated();
}

int32_t GameContext::GetAliveCount() const
{
    // The player's own record, when filed, is no survivor the HUD counts.
    std::string myNickname;
    if (Ingame::inst != nullptr && &Ingame::inst->game() == this)
        myNickname = Ingame::inst->player().GetMyNickname();
    int32_t alive = 0;
    for (const auto& [nickname, record] : allEnemyInfomation.enemyInfos())
    {
        if (!record.Dead && (myNickname.empty() || nickname != myNickname))
            ++alive;
    }
    return alive;
}
