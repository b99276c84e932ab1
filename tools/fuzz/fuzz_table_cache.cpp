// Feeds arbitrary bytes down the table cache's road: a cache file is read, decrypted, parsed into
// a table model and the table built, as a warm start does with "saved_data_<key>". The cipher is
// unauthenticated, so any byte may come back; every failure must be an error (which sends the
// loader to the download), never a crash. The first byte picks the table; the second whether the
// rest is the file itself or a text that is enciphered first (random bytes seldom decrypt, so this
// mode reaches the parser and the table). A model that reads must write back to a text that reads
// again to the same text. The enciphered text must read the same through the parsed document and
// through the ordered tree (ParseRoads.h).
#include "ParseRoads.h"
#include "core/TessFileHandler.h"
#include "data/GameDBPersist.h"
#include "data/tables/IlvennePassDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/SkillDB.h"
#include "engine/json/RecordWrite.h"
#include "engine/log/Log.h"
#include "engine/platform/FakeServices.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include "engine/platform/Files.h"

namespace
{

void Exercise(const ItemDB& table)
{
    const size_t rows = std::min<size_t>(table.items.size(), 64);
    for (size_t i = 0; i < rows; ++i)
    {
        const ItemData& row = table.items[i];
        for (MapType map : {MapType::TARSK, MapType::ROVEV})
        {
            (void)row.GetTotalMaterials(map);
            (void)row.GetTotalMaterials(0, map);
        }
        (void)table.IsMaterial(row.code, -1);
        (void)row.StatDesc(1);
        (void)table.FindItemsByTypes(MapType::TARSK, row.itemType(), row.weaponType);
    }
}

void Exercise(const SkillDB& table)
{
    for (const SkillData& row : table.skillData)
        (void)row.GetIconSprite();
}

void Exercise(const PerkDB& table)
{
    (void)table.GetPerkDatas();
    for (const PerkData& row : table.data_list)
        (void)row.GetPerkIconName_Speical();
}

void Exercise(const IlvennePassDB& table)
{
    for (const IlvennePassData& row : table.ilvennePass)
    {
        (void)table.GetStep(row.episode, row.point);
        (void)table.GetHighStepCount(row.episode);
    }
    (void)table.IsSkinWithTicket(0);
}

template <typename Table> void Road(const std::string& path, const std::string* plainText)
{
    if (plainText != nullptr)
    {
        fuzzroads::CheckParsesAgree(*plainText);
        fuzzroads::CheckReadsAgree<typename Table::Model>(*plainText);
    }
    engine::Result<typename Table::Model> model = GameDBPersist::ReadCacheFile<typename Table::Model>(path);
    if (model.IsError())
        return;
    const std::string written = engine::json::WriteText(model.Value());
    engine::Result<typename Table::Model> again = engine::json::ReadText<typename Table::Model>(written);
    if (again.IsError() || engine::json::WriteText(again.Value()) != written)
        std::abort();
    const Table table(std::move(model.Value()));
    Exercise(table);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static engine::ScopedFakeServices* services = []
    {
        engine::Logger::SetSink(nullptr);
        return new engine::ScopedFakeServices(1);
    }();
    static const std::string path = services->Root() + "/saved_data_fuzz";
    if (size < 2)
        return 0;
    const uint8_t table = data[0] % 4;
    const bool plain = (data[1] & 1) != 0;
    const std::string rest(reinterpret_cast<const char*>(data + 2), size - 2);
    if (plain)
    {
        if (TessFileHandler::WriteEncryptFile(path, rest).IsError())
            return 0;
    }
    else if (engine::Files::Write(path, rest).IsError())
    {
        return 0;
    }
    const std::string* plainText = plain ? &rest : nullptr;
    switch (table)
    {
    case 0: Road<ItemDB>(path, plainText); break;
    case 1: Road<SkillDB>(path, plainText); break;
    case 2: Road<PerkDB>(path, plainText); break;
    default: Road<IlvennePassDB>(path, plainText); break;
    }
    return 0;
}
