/*
 * Sets up a match, the map popup and helpers that read its entries, visibility, colours and log
 * records. A test calls StartMatch, then MakeMap, then Open, because the panel belongs to a
 * running match and starts hidden. SetUp replaces the global field table and language, and
 * TearDown puts both back.
 */
#pragma once

// The map popup made from its shipped template on a match root over the shipped field table
// (TARSK: areas 1, 3, 5 and 11; ROVEV: 101 and 102) with the Korean text table.

#include "MatchTemplateFixture.h"
#include "../ShippedFieldTable.h"

#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/json/RecordRead.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/hud/MiniMapParts.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/PlayMode.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace match_test
{

class MiniMapFixture : public MatchTemplateFixture
{
protected:
    static constexpr int32_t kHarbor = 1;
    static constexpr int32_t kSlum = 3;
    static constexpr int32_t kFireStation = 5;
    static constexpr int32_t kLaboratory = 11;
    static constexpr int32_t kStation = 101;
    static constexpr int32_t kMilitaryBase = 102;

    void SetUp() override
    {
        MatchTemplateFixture::SetUp();
        // Saved before UseFields replaces the global table. The shared pointer keeps the earlier
        // table alive until TearDown restores it.
        savedFields = GameDB::fieldType;
        auto table = match_test::ShippedFieldTable();
        ASSERT_TRUE(table.has_value());
        UseFields(std::move(*table));
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/common"));
        savedLanguage = LocalizationDB::language;
        // Set before GameTextLoad so that the Korean texts are the ones loaded.
        LocalizationDB::language = SupportLanguage::Korean;
        LocalizationDB::GameTextLoad();
        screen = engine::SceneObject::Create("Screen");
    }
    void TearDown() override
    {
        // Removed at once and before the base TearDown, which drops Ingame::inst, so the panel
        // goes while its match still exists.
        if (screen != nullptr)
            engine::DestroyImmediate(screen);
        LocalizationDB::ResetForTests();
        // Restored after the reset, so the saved language is the value that stands.
        LocalizationDB::language = savedLanguage;
        GameDB::fieldType = savedFields;
        MatchTemplateFixture::TearDown();
    }
    static void UseFields(FieldTypeDB::Model model)
    {
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(model));
    }

    // A solo match (TARSK) of "Ansel" in `area`, or a team match (ROVEV) with the start data's
    // other players.
    static void StartMatch(PlayMode mode, int32_t area, Varnholt::Model::MyInfoData data = {})
    {
        // Mode, area, nickname and own character overwrite whatever the caller passed. The rest of
        // data, such as the other players, is kept.
        data.mode = static_cast<int32_t>(mode);
        data.fieldType = area;
        data.userNick = "Ansel";
        Varnholt::Model::FieldCharacter me;
        me.userNickname = "Ansel";
        data.fieldCharacter = me;
        Ingame::Init(data);
    }
    // The panel from its template under the screen, woken by its first opening (its template
    // root starts hidden, as on the match screen).
    Ingame_MiniMap* MakeMap()
    {
        auto source = Resources().LoadPrefab("UIB_MiniMap", QeE_PRELOAD_TYPE::None);
        EXPECT_NE(source, nullptr);
        if (source == nullptr)
            return nullptr;
        engine::SceneObject* root = source->Instantiate(screen);
        EXPECT_FALSE(root->ActiveSelf());
        // map stays null until this point, and the object under screen owns it, so it must not be
        // used once screen is destroyed.
        map = root->GetComponent<Ingame_MiniMap>();
        EXPECT_NE(map, nullptr);
        return map;
    }
    void Open()
    {
        map->openPopup();
        // Gives the opening 0.3 s to run, so checks do not read the panel in its first frame.
        RunFor(0.3);
    }
    const Ingame_MiniMap::FieldObject& Entry(int32_t code) const
    {
        const Ingame_MiniMap::FieldObject* entry = map->p_entry(code);
        EXPECT_NE(entry, nullptr) << code;
        // A missing entry fails the test but still returns a valid, empty object. It is static
        // because the caller receives a reference.
        static const Ingame_MiniMap::FieldObject none;
        return entry != nullptr ? *entry : none;
    }
    // Null counts as hidden, so a missing part fails an expectation instead of crashing. The
    // overloads below reduce a reference to this check.
    static bool Shown(const engine::SceneObject* object) { return object != nullptr && object->ActiveSelf(); }
    template <class T> static bool Shown(const engine::Ref<T>& part)
    {
        return part.Get() != nullptr && Shown(part.Get()->Owner());
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& object) { return Shown(object.Get()); }
    static engine::Color Rgba(int r, int g, int b, int a)
    {
        // Maps bytes to the range 0 to 1: 255 becomes 1.0 and 51 becomes 0.2.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static void ExpectColor(const engine::Color& actual, const engine::Color& expected)
    {
        // The tolerance absorbs float rounding but is far below one byte step of about 0.0039, so
        // neighbouring byte values are still told apart.
        EXPECT_NEAR(actual.r, expected.r, 1e-4);
        EXPECT_NEAR(actual.g, expected.g, 1e-4);
        EXPECT_NEAR(actual.b, expected.b, 1e-4);
        EXPECT_NEAR(actual.a, expected.a, 1e-4);
    }
    int32_t LogsWith(const std::string& text) const
    {
        int32_t count = 0;
        // Matches any part of the text and counts a record once, however often the text occurs in
        // it.
        for (const auto& record : logs->Records())
            if (record.text.find(text) != std::string::npos)
                ++count;
        return count;
    }
    // Valid only after StartMatch, which creates Ingame::inst. The same holds for player.
    GameContext& game() const { return Ingame::inst->game(); }
    PlayerContext& player() const { return Ingame::inst->player(); }

    std::shared_ptr<const FieldTypeDB> savedFields;
    SupportLanguage savedLanguage = SupportLanguage::Korean;
    engine::SceneObject* screen = nullptr;
    Ingame_MiniMap* map = nullptr;
};

} // namespace match_test
