/*
 * Tests the reader that turns an XML asset into rows of a caller's class. A Layout says which
 * asset to open and which elements count as rows, and the caller's function builds one object from
 * each XmlRow. The tests separate four outcomes: a loaded table, a missing asset, a malformed
 * document and a value that cannot be converted.
 */
#include "data/XmlTable.h"

#include "support/ResourceFixture.h"

#include <gtest/gtest.h>

namespace
{

VH_ENUM(Shade, int32_t, NONE = 0, PALE = 1, DEEP = 2)

// A row class of the test's own: a name, a weight, a flag and a shade.
struct Crate
{
    std::string name;
    // The starting values are ones that a read setting zero would change, and PALE is not the
    // enum's zero member. A member left alone can thus be told from one that was overwritten with
    // a default.
    int32_t weight = -1;
    float volume = -1;
    bool sealed = false;
    Shade shade = Shade::PALE;
    bool shadeRead = false;

    explicit Crate(const XmlRow& row)
    {
        (void)row.Read("Name", name);
        (void)row.Read("Weight", weight);
        (void)row.Read("Volume", volume);
        (void)row.Read("Sealed", sealed);
        // Read answers whether the member was set, which for an enum is false when the text names
        // no member.
        shadeRead = row.Read("Shade", shade);
    }
};

// The last two values work together: a row whose Name is "a" is the element Crate_a.
constexpr XmlTable::Layout kCrates{"CrateData.xml", "CrateData", "Name", "Crate_{0}"};

class XmlTableTest : public ResourceFixture
{
protected:
    std::vector<Crate> Read(XmlTable::MissingAsset onMissing)
    {
        return XmlTable::Read(kCrates, onMissing, "CrateData", [](const XmlRow& row) { return Crate(row); });
    }
};

TEST_F(XmlTableTest, StatusOfTheAsset)
{
    bundle->AddText("Tables/CrateData.xml", "<CrateData><Crate_a Name=\"a\"/></CrateData>");
    // The closing tag does not match Crate_a, so the whole document is refused, including the row
    // that was already opened.
    bundle->AddText("Tables/Broken.xml", "<CrateData><Crate_a Name=\"a\"></Crate>");
    Register();
    const XmlTable loaded = XmlTable::Load(kCrates);
    EXPECT_EQ(loaded.status(), XmlTable::Status::Loaded);
    EXPECT_EQ(loaded.rows().size(), 1u);
    const XmlTable broken = XmlTable::Load({"Broken.xml", "CrateData", "Name", "Crate_{0}"});
    EXPECT_EQ(broken.status(), XmlTable::Status::Malformed);
    EXPECT_TRUE(broken.rows().empty()) << "nothing is read from a part of a document";
    const XmlTable missing = XmlTable::Load({"Nowhere.xml", "CrateData", "Name", "Crate_{0}"});
    EXPECT_EQ(missing.status(), XmlTable::Status::Missing);
}

TEST_F(XmlTableTest, AMissingAssetFailsOrLeavesTheTableEmptyAsTheTableSays)
{
    Register();
    EXPECT_THROW((void)Read(XmlTable::MissingAsset::FailsTable), XmlTableMissing);
    EXPECT_TRUE(Read(XmlTable::MissingAsset::LeavesEmpty).empty());
}

TEST_F(XmlTableTest, EachMissingAttributeIsLoggedAndKeepsItsMember)
{
    bundle->AddText("CrateData.xml", R"(<CrateData>
        <!-- the full row -->
        <Crate_a Name="a" Weight=" 12 " Volume="2.5" Sealed="tRuE" Shade="deep"/>
        <Crate_b Name="b" Shade="Dark"/>
      </CrateData>)");
    Register();
    // Spaces around " 12 " and the mixed case of "tRuE" are accepted. "Dark" becomes DARK, which
    // is no Shade, so the second crate keeps PALE.
    const std::vector<Crate> crates = Read(XmlTable::MissingAsset::FailsTable);
    ASSERT_EQ(crates.size(), 2u);
    EXPECT_EQ(crates[0].name, "a");
    EXPECT_EQ(crates[0].weight, 12);
    EXPECT_EQ(crates[0].volume, 2.5f);
    EXPECT_TRUE(crates[0].sealed);
    EXPECT_EQ(crates[0].shade, Shade::DEEP) << "matched upper-cased";
    EXPECT_TRUE(crates[0].shadeRead);

    EXPECT_EQ(crates[1].weight, -1);
    EXPECT_EQ(crates[1].volume, -1.0f);
    EXPECT_FALSE(crates[1].sealed);
    EXPECT_EQ(crates[1].shade, Shade::PALE) << "a text naming no member keeps the member";
    EXPECT_FALSE(crates[1].shadeRead);
    for (const char* attribute : {"Weight", "Volume", "Sealed"})
        EXPECT_TRUE(logs->Contains(std::string("[DataLoad] CrateData - DataLoad Failed !!! -  ") + attribute))
            << attribute;
    EXPECT_FALSE(logs->Contains("DataLoad Failed !!! -  Shade")) << "present, if unreadable";
    EXPECT_FALSE(logs->Contains("DataLoad Failed !!! -  Name"));
}

TEST_F(XmlTableTest, ANumberThatDoesNotConvertEndsTheRead)
{
    bundle->AddText("CrateData.xml", R"(<CrateData><Crate_a Name="a" Weight="12kg"/></CrateData>)");
    Register();
    // LeavesEmpty covers only an absent asset; "12kg" throws in spite of it.
    EXPECT_THROW((void)Read(XmlTable::MissingAsset::LeavesEmpty), QeXmlError);
    EXPECT_TRUE(logs->Contains("[Xml] Error!!! xml load failed"));
}

} // namespace
