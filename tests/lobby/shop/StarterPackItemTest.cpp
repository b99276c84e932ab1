// The starter pack cell's product names: gold and gem ids by their marks, the rest by the shop's
// item name key.

#include "lobby/shop/StarterPackItem.h"

#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/FakeServices.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A text table whose Korean column reads "ko:" and the key.
std::shared_ptr<engine::TextAsset> KoreanTable(const std::vector<std::string>& keys)
{
    const std::string bar = "\xE2\x94\x83";
    std::string text;
    for (const std::string& key : keys)
    {
        std::string line = key;
        for (int language = 1; language <= 15; ++language)
            line += bar + (language == static_cast<int>(SupportLanguage::Korean) ? "ko:" + key : key);
        text += line + "\r\n";
    }
    return std::make_shared<engine::TextAsset>("StartText.txt", std::vector<uint8_t>(text.begin(), text.end()));
}

TEST(StarterPackItem, ConvertProductNameTellsGoldAndGemsApartBeforeTheShopName)
{
    engine::ScopedFakeServices services{3};
    LocalizationDB::ResetForTests();
    services.Device().SetLanguage(engine::SystemLanguage::Korean);
    LocalizationDB::StartTextLoad(KoreanTable({"Lobby_RUI/Record_Recent/Gold", "Lobby_RUI/Record_Recent/Jewel",
                                               "Lobby_LUI/Shop_Item_Name/PACK_A"}));
    const struct
    {
        const char* id;
        const char* name;
    } cases[] = {
        {"SHOP_GDGM001", "ko:Lobby_RUI/Record_Recent/Gold"},
        {"SHOP_GMIP002", "ko:Lobby_RUI/Record_Recent/Jewel"},
        {"GDGM_GMIP", "ko:Lobby_RUI/Record_Recent/Gold"}, // the gold mark is tested first
        {"PACK_A", "ko:Lobby_LUI/Shop_Item_Name/PACK_A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StarterPackItem::ConvertProductName(c.id), c.name) << c.id;
    LocalizationDB::ResetForTests();
}

} // namespace
