/*
 * Checks how scenario XML becomes ScenarioInfo records, first from text alone and then through
 * asset files and the built-in table. The parse tests need fake services and text rows, because
 * names, goals and descriptions are looked up as text keys. The fixture tests run against the
 * QeResourceManager singleton: Register puts the shipped files into an in-memory bundle, and this
 * has to happen before a scenario is loaded. One missing file is enough to fail the built-in
 * table.
 */
#include "data/tables/ScenarioDB.h"

#include "core/QeXmlNode.h"
#include "engine/assets/MemoryAssetSource.h"
#include "model/TextRows.h"
#include "net/api/ApiFixture.h"
#include "resources/QeResourceManager.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>

using namespace Varnholt::Model;

namespace
{

// The three elements stand anywhere, the first of each name counts, and an attribute carries a
// backslash-n pair between two letters.
constexpr std::string_view kScenario = R"(<?xml version="1.0" encoding="utf-8"?>
<root>
  <meta><scene id="00101" name="Scene/Name"/></meta>
  <scene id="99999" name="Other"/>
  <summary goal="Scene/Goal" desc="Scene/De\nsc"/>
  <contents><!-- first --><wait ms="10"/><img id="a\nb" block="true"/></contents>
  <contents><end/></contents>
</root>
)";

// The smallest text that parses, with the id as its one variable part. The id is pasted in without
// escaping, so it must not hold quotes or markup characters.
std::string Scenario(std::string_view id)
{
    return "<s><scene id=\"" + std::string(id) +
        "\" name=\"n\"/><summary goal=\"g\" desc=\"d\"/><contents/></s>";
}

TEST(ScenarioParse, ReadsTheFirstElementsAndResolvesTheKeys)
{
    engine::ScopedFakeServices services;
    ScopedTextRows texts{{"Scene/Name", "The lab"}, {"Scene/Desc", "Wake up"}};
    // The sample is a raw string, so its backslash-n is two characters and not a line break. The
    // scene nested in `meta` comes first in the document and therefore wins over the one directly
    // under the root.
    const ScenarioInfo info = ScenarioDB::Parse(kScenario);
    EXPECT_EQ(info.id, "00101");
    EXPECT_EQ(info.sceneName, "The lab");
    EXPECT_EQ(info.goal, "Scene/Goal") << "a key the store lacks stays as written";
    EXPECT_EQ(info.desc, "Wake up") << "the backslash-n pair is gone before the key is looked up";
    // The data is the first `contents` element as text, with its comment and block attribute kept.
    // The backslash-n pair is dropped here too, so the image id reads "ab".
    EXPECT_EQ(info.data, R"(<contents><!-- first --><wait ms="10"/><img id="ab" block="true"/></contents>)");
}

TEST(ScenarioParse, ALackingElementOrAttributeFailsTheFile)
{
    engine::ScopedFakeServices services;
    // Each text breaks one thing: first the three elements in turn, then the four attributes, then
    // an unclosed element, and last no text at all.
    const std::string_view broken[] = {
        "<s><summary goal=\"g\" desc=\"d\"/><contents/></s>",
        "<s><scene id=\"1\" name=\"n\"/><contents/></s>",
        "<s><scene id=\"1\" name=\"n\"/><summary goal=\"g\" desc=\"d\"/></s>",
        "<s><scene name=\"n\"/><summary goal=\"g\" desc=\"d\"/><contents/></s>",
        "<s><scene id=\"1\"/><summary goal=\"g\" desc=\"d\"/><contents/></s>",
        "<s><scene id=\"1\" name=\"n\"/><summary desc=\"d\"/><contents/></s>",
        "<s><scene id=\"1\" name=\"n\"/><summary goal=\"g\"/><contents/></s>",
        "<s><scene id=\"1\" name=\"n\"/><summary goal=\"g\" desc=\"d\"/><contents>",
        "",
    };
    for (std::string_view text : broken)
        EXPECT_ANY_THROW((void)ScenarioDB::Parse(text)) << text;
    // The control case: the same shape with nothing left out parses, so the failures above come
    // from the missing parts. It also shows that an empty `contents` element is accepted.
    EXPECT_NO_THROW((void)ScenarioDB::Parse(Scenario("1")));
}

// Runs on the resource manager singleton, which outlives a single test, so it is reset both before
// and after each one. Without this, a bundle from an earlier test could supply a file that a later
// test expects to be missing.
class ScenarioDBTest : public api_test::ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager::Instance().Init();
    }
    void TearDown() override
    {
        ApiFixture::TearDown();
        QeResourceManager::ResetInstanceForTests();
    }

    // Registers the shipped scenario files (but `leaveOut`) and the extra ones.
    void Register(std::string_view leaveOut = {},
                  std::initializer_list<std::pair<std::string, std::string>> extra = {})
    {
        auto bundle = std::make_shared<engine::MemoryAssetSource>("scenarios");
        for (std::string_view file : ScenarioDB::kFiles)
        {
            if (file == leaveOut)
                continue;
            const std::string path = std::string(VH_SOURCE_DIR) + "/assets/Scenario/" + std::string(file) + ".xml";
            // Binary mode hands the bytes over as they are on disk, without any conversion of line
            // ends.
            std::ifstream in(path, std::ios::binary);
            ASSERT_TRUE(in) << path;
            bundle->AddText("Scenario/" + std::string(file) + ".xml", std::string(std::istreambuf_iterator<char>(in), {}));
        }
        for (const auto& [name, text] : extra)
            bundle->AddText(name, text);
        // The bundle is added once it is filled, so the resource manager gets the complete set of
        // files in one step.
        QeResourceManager::Instance().AddBundle(bundle);
    }

};

TEST_F(ScenarioDBTest, TheShippedFilesLoadInTheirOrderAndAreFoundById)
{
    Register();
    const ScenarioDB table = ScenarioDB::LoadBuiltIn();
    ASSERT_EQ(table.Scenarios().size(), 4u);
    EXPECT_EQ(table.Scenarios()[0].id, "00101");
    EXPECT_EQ(table.Scenarios()[2].id, "10101") << "the tutorial's end marker";
    for (const ScenarioInfo& info : table.Scenarios())
    {
        EXPECT_FALSE(info.sceneName.empty());
        EXPECT_TRUE(info.data.starts_with("<contents>")) << info.id;
    }
    ASSERT_NE(table.GetScenario(101), nullptr);
    EXPECT_EQ(table.GetScenario(101)->id, "00101") << "the number form pads to five digits";
    // Both forms return the same address, so they reach the same row of the table and not two
    // copies of it.
    EXPECT_EQ(table.GetScenario(10101), table.GetScenario("10101"));
    // The text form compares the id as written: "101" finds nothing although "00101" is there. The
    // number 7 is looked up as "00007", which no file carries.
    EXPECT_EQ(table.GetScenario("101"), nullptr);
    EXPECT_EQ(table.GetScenario(7), nullptr);
}

TEST_F(ScenarioDBTest, TheNumberFormDoesNotFindAnIdWrittenShort)
{
    Register({}, {{"Short.xml", Scenario("101")}});
    // Loading keeps the id as the file writes it, without padding. The number form would turn 101
    // into "00101", which is not equal to this "101".
    const ScenarioInfo info = ScenarioDB::Load("Short");
    EXPECT_EQ(info.id, "101");
}

TEST_F(ScenarioDBTest, AMissingFileIsLoggedAndFailsTheTable)
{
    Register("Tutorial_1");
    EXPECT_THROW((void)ScenarioDB::LoadBuiltIn(), std::runtime_error);
    EXPECT_TRUE(logs->Contains("[ScenarioDB.Load] Tutorial_1 File is not Exist!!"));
}

} // namespace
