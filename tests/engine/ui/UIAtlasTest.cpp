/*
 * Checks how a JSON atlas description becomes a UIAtlas and how atlases are then found by name.
 * Good text goes through ParseAtlas and is read back from the atlas, while bad text must give null
 * and an error that names the file. LoadAtlasAsset gets the same kind of text as raw bytes and
 * must report failure through its result. Log captures are scoped, so each check sees what was
 * logged during its own scope. The registry is static and shared by tests in the process, so the
 * test that fills it also clears it.
 */
#include "engine/ui/UIAtlas.h"

#include "engine/log/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace
{

TEST(UIAtlasDescription, NamesTheAtlasAndItsSpritesWithRectsAndBorders)
{
    ScopedLogCapture logs;
    // A sprite's place can be given as one "rect" array or as separate keys, and a sprite with a
    // name alone is accepted too, which makes three.
    auto atlas = ParseAtlas("UI/Atlas/LobbyUI.atlas", R"({
      "name": "Lobby", "texture": "LobbyUI.png",
      "sprites": [ { "name": "Frame", "rect": [0, 64, 32, 16], "border": [4, 3, 2, 1] },
                   { "name": "Dot", "x": 40, "y": 2, "width": 8, "height": 8 },
                   { "name": "Empty" } ] })");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->Name(), "Lobby");
    EXPECT_EQ(atlas->TextureName(), "LobbyUI.png");
    ASSERT_EQ(atlas->Sprites().size(), 3u);
    const UISpriteData* frame = atlas->GetSprite("Frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(std::tie(frame->x, frame->y, frame->width, frame->height), std::make_tuple(0, 64, 32, 16));
    // The array runs left, bottom, right, top. The four values differ, so two swapped sides would
    // fail here.
    EXPECT_EQ(std::tie(frame->borderLeft, frame->borderBottom, frame->borderRight, frame->borderTop),
              std::make_tuple(4, 3, 2, 1));
    const UISpriteData* dot = atlas->GetSprite("Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(std::tie(dot->x, dot->y, dot->width, dot->height), std::make_tuple(40, 2, 8, 8));
    EXPECT_FALSE(dot->HasBorder());
    // This must come before the next parse, which logs a warning into the same capture.
    EXPECT_EQ(logs->Count(), 0u);

    auto unnamed = ParseAtlas("Common.atlas", R"({ "sprites": [], "colour": 1, "sprites2": [] })");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->Name(), "Common") << "named after the file without it";
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "[UIAtlas] 'Common.atlas': unknown key 'colour' ignored"));
}

TEST(UIAtlasDescription, MalformedDescriptionsAreLoggedWithTheFileAndGiveNoAtlas)
{
    struct Case
    {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"{ not json", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({ "name": "" , "sprites": [] })", "\"name\" must be a text"},
        {R"({ "texture": 3, "sprites": [] })", "\"texture\" must be a text"},
        {R"({ "sprites": {} })", "\"sprites\" must be an array"},
        {R"({ "sprites": [ 3 ] })", "every sprite must be an object"},
        {R"({ "sprites": [ { "rect": [0, 0, 1, 1] } ] })", "sprite 0 needs a \"name\""},
        {R"({ "sprites": [ { "name": "A", "rect": [0, 0, -1, 1] } ] })", "sprite 0 \"rect\" must be 4 whole"},
        {R"({ "sprites": [ { "name": "A", "rect": [0, 0, 1] } ] })", "sprite 0 \"rect\" must be 4 whole"},
        {R"({ "sprites": [ { "name": "A", "width": 1.5 } ] })", "sprite 0 \"width\" must be a whole number"},
        {R"({ "sprites": [ { "name": "A", "border": [1, 2, 3] } ] })", "sprite 0 \"border\" must be 4 whole"},
        {R"({ "sprites": [ { "name": "A" }, { "name": "A" } ] })", "the name 'A' is given twice"},
    };
    for (const Case& c : cases)
    {
        // A fresh capture for each case, so an error logged by an earlier one cannot satisfy this
        // one.
        ScopedLogCapture logs;
        EXPECT_EQ(ParseAtlas("Bad.atlas", c.json), nullptr) << c.json;
        EXPECT_TRUE(logs->Contains(LogLevel::Error, "[UIAtlas] 'Bad.atlas'")) << c.json;
        EXPECT_TRUE(logs->Contains(LogLevel::Error, c.message)) << c.json;
    }
    ScopedLogCapture logs;
    const std::string text = R"({ "sprites": 1 })";
    AssetResult loaded = LoadAtlasAsset("Bad.atlas", std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_FALSE(loaded);
}

TEST(UIAtlasDescription, TheRegistryKeepsTheFirstAtlasOfANameWhenAskedTo)
{
    auto first = std::make_shared<UIAtlas>("Common", "A.png", std::vector<UISpriteData>{});
    auto second = std::make_shared<UIAtlas>("Common", "B.png", std::vector<UISpriteData>{});
    EXPECT_TRUE(UIAtlasRegistry::RegisterIfFree(first));
    EXPECT_FALSE(UIAtlasRegistry::RegisterIfFree(second));
    // Null is refused with false, the same answer as for a taken name.
    EXPECT_FALSE(UIAtlasRegistry::RegisterIfFree(nullptr));
    EXPECT_EQ(UIAtlasRegistry::Find("Common"), first);
    UIAtlasRegistry::Register(second);
    EXPECT_EQ(UIAtlasRegistry::Find("Common"), second) << "code registration replaces";
    UIAtlasRegistry::Clear();
}

} // namespace
