/*
 * Turns monster rows into what the screens show: texts, pictures, a picture window and joined
 * lists of areas and supply boxes. Each row builds its own answers from its class number and
 * lists, while the table finds rows by class, map or play mode. The table's by-class answers go
 * through First and pass the call on to the row it finds. A class without a row is not logged
 * here; the caller gets null, empty text or 0.
 */
#include "data/tables/MonsterDB.h"

#include "engine/json/Record.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/GameTable.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "resources/QeResourceManager.h"

namespace
{

// The format's {0:000} pads the class to three digits, so class 4 with "MobProfile_{0:000}" asks
// for MobProfile_004.
std::shared_ptr<engine::TextureAsset> Picture(std::string_view format, int32_t monsterClass)
{
    return QeResourceManager::Instance().LoadTexture(engine::Format(format, monsterClass), true);
}

// The picture window of each class 1 to 9: x, y, width, height.
struct Window
{
    float x, y, width, height;
};
// Read at index class - 1, so the entries must stay in class order and a new class needs its
// window added at the end.
constexpr Window kWindows[] = {
    {0.21f, 0.24f, 0.576f, 0.7f}, {0.25f, 0.28f, 0.576f, 0.7f}, {0.24f, 0.2f, 0.576f, 0.7f},
    {0.21f, 0.28f, 0.576f, 0.7f}, {0.1f, 0.1f, 0.776f, 0.9f},   {0.27f, 0.26f, 0.576f, 0.7f},
    {0.1f, 0.2f, 0.676f, 0.8f},   {0.26f, 0.24f, 0.576f, 0.7f}, {0.21f, 0.3f, 0.576f, 0.7f},
};

} // namespace

// ---- MonsterData ----

std::string MonsterData::GetName() const
{
    return LocalizationDB::MonsterName(static_cast<MonsterClass>(monsterClass));
}

std::string MonsterData::GetDesc() const
{
    return LocalizationDB::Monster("Monster_Desc", static_cast<MonsterClass>(monsterClass));
}

std::string MonsterData::GetWatchword() const
{
    return LocalizationDB::MonsterWatchEvent(static_cast<MonsterClass>(monsterClass));
}

std::shared_ptr<engine::TextureAsset> MonsterData::GetProfileTexture() const
{
    return Picture("MobProfile_{0:000}", monsterClass);
}

std::shared_ptr<engine::TextureAsset> MonsterData::GetFullTexture() const
{
    return Picture("MobFull_{0:000}", monsterClass);
}

std::shared_ptr<engine::TextureAsset> MonsterData::GetEventStatTexture() const
{
    return Picture("Fx_Event_Attack_MobProfile_{0:000}", monsterClass);
}

std::string MonsterData::monsterPlaceDesc() const
{
    // The key is itself a Korean sentence, saying that the animal moves to a random place at set
    // intervals after it appears. It is looked up as it stands, so changing a character changes
    // the key.
    if (appearFieldTypes.empty())
        return LocalizationDB::Dynamic("등장후 일정 시간마다 랜덤한 위치로 이동");
    const FieldTypeDB& areas = GameDB::TableOf(GameDB::fieldType);
    std::string text;
    for (size_t i = 0; i < appearFieldTypes.size(); ++i)
    {
        if (i > 0)
            text += ", ";
        if (const FieldTypeData* area = areas.Find(appearFieldTypes[i]))
            text += area->Name();
    }
    return text;
}

engine::Rect MonsterData::GetTextureUVRect() const
{
    // The check on both ends keeps the index inside the array: class 1 reads entry 0, class 9
    // entry 8, and 0 or 10 get the empty rectangle.
    if (monsterClass < 1 || monsterClass > static_cast<int32_t>(std::size(kWindows)))
        return engine::Rect{};
    const Window& window = kWindows[monsterClass - 1];
    // The last two numbers are a size, not the far corner: class 1 starts at 0.21 across and spans
    // 0.576, so it ends at 0.786.
    return engine::Rect::FromMinSize({window.x, window.y}, {window.width, window.height});
}

std::string MonsterData::GetWeaponName() const
{
    return LocalizationDB::MonsterWeaponName(monsterWeaponType);
}

std::string MonsterData::GetRandomItemDesc() const
{
    std::string text;
    for (size_t i = 0; i < supplyBoxTypes.size(); ++i)
    {
        if (i > 0)
            text += ", ";
        const Varnholt::Model::SupplyBoxType box = supplyBoxTypes[i];
        // The text key is built from the enum member's name, so renaming a SupplyBoxType member
        // also changes which text is looked up. A value without a member uses its number instead.
        const std::string member(engine::Enum<Varnholt::Model::SupplyBoxType>::Name(
            box, std::to_string(engine::Enum<Varnholt::Model::SupplyBoxType>::ToUnderlying(box))));
        text += LocalizationDB::Dynamic("MonsterView/Item/" + member);
    }
    return text;
}

// ---- MonsterDB ----

const MonsterData* MonsterDB::Find(int32_t monsterClass, MapType mapType) const
{
    return GameTable::FindFirst(monsters, [monsterClass, mapType](const MonsterData& row)
                                { return row.monsterClass == monsterClass && row.mapType == mapType; });
}

const MonsterData* MonsterDB::Find(int32_t monsterClass, PlayMode playMode) const
{
    // Only the two team modes are named; any other mode, including one added later, falls to
    // TARSK.
    const bool secondMap = playMode == PlayMode::TEAM || playMode == PlayMode::TEAM_PRIVATE;
    return Find(monsterClass, secondMap ? MapType::ROVEV : MapType::TARSK);
}

std::vector<const MonsterData*> MonsterDB::FindClass(int32_t monsterClass) const
{
    // One class can have a row on several maps; all of them are returned in table order, and the
    // list is empty when there are none.
    return GameTable::FindAll(monsters, [monsterClass](const MonsterData& row)
                              { return row.monsterClass == monsterClass; });
}

std::vector<const MonsterData*> MonsterDB::FindClassAll(MapType mapType) const
{
    return GameTable::FindAll(monsters, [mapType](const MonsterData& row) { return row.mapType == mapType; });
}

const MonsterData* MonsterDB::First(int32_t monsterClass) const
{
    // The map is not compared, so the first row in the table answers for the class. That makes no
    // difference to names and pictures, which depend on the class number alone, but the interval
    // is stored per row and comes from that first row.
    return GameTable::FindFirst(monsters, [monsterClass](const MonsterData& row)
                                { return row.monsterClass == monsterClass; });
}

std::string MonsterDB::GetName(int32_t monsterClass) const
{
    const MonsterData* row = First(monsterClass);
    return row != nullptr ? row->GetName() : std::string();
}

std::string MonsterDB::GetDesc(int32_t monsterClass) const
{
    const MonsterData* row = First(monsterClass);
    return row != nullptr ? row->GetDesc() : std::string();
}

std::shared_ptr<engine::TextureAsset> MonsterDB::GetProfileTexture(int32_t monsterClass) const
{
    const MonsterData* row = First(monsterClass);
    return row != nullptr ? row->GetProfileTexture() : nullptr;
}

std::shared_ptr<engine::TextureAsset> MonsterDB::GetFullTexture(int32_t monsterClass) const
{
    const MonsterData* row = First(monsterClass);
    return row != nullptr ? row->GetFullTexture() : nullptr;
}

int32_t MonsterDB::GetInitialIntervalCount(int32_t monsterClass) const
{
    const MonsterData* row = First(monsterClass);
    // Whole-number division drops the rest: 500 seconds give 2 steps, and 179 seconds give 0, the
    // same answer as a missing row.
    return row != nullptr ? row->initialIntervalSeconds / kIntervalStepSeconds : 0;
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(MonsterData)
VH_JSON_RECORD_INSTANTIATE(MonsterDB::Model)
