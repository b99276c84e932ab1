/*
 * Tests the XML reader that tables are loaded through, from parsing to typed attributes to
 * editing. QeXml holds the document, while QeXmlNode wraps one element, or none, and does the
 * lookups, conversions and changes. Most tests build a small document in memory, read through a
 * node and then count the captured log lines, because how a failure is reported is part of the
 * contract. Depending on the call, a failure is an exception, a false result, an empty optional or
 * a node without element, and the tests keep these apart.
 */
#include "core/QeXml.h"

#include "engine/log/Log.h"
#include "engine/math/Vector3.h"
#include "support/ResourceFixture.h"
#include "support/TempFolder.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>

namespace
{

using engine::LogLevel;

// Names in capitals and one in mixed case are both needed, because the enumeration test reads one
// by exact spelling and one through its upper case.
VH_ENUM(QeE_TEST_GRADE, int32_t, None = 0, COMMON = 1, RARE = 2, Epic = 3)

struct Quad
{
    // GetAttr accepts a type by its members, so plain local structs with x, y, z, w or r, g, b, a
    // serve as targets.
    float x = 0, y = 0, z = 0, w = 0;
};
struct Tint
{
    float r = 0, g = 0, b = 0, a = 0;
};

// The layout every XML table shares: rows named after their key, comments skipped.
constexpr const char* kSkinTable = R"(<?xml version="1.0" encoding="utf-8"?>
<CharacterSkinData>
  <Skin_1001 SkinCode="1001" Name="first"/>
  <!-- a remark between two rows -->
  <Skin_1002 SkinCode="1002" Name="second"/>
  <Skin_1003 SkinCode="1003"><!-- a remark inside a row --></Skin_1003>
  <Skin_1004 Name="no code"/>
  <Skin_1005 SkinCode="9999" Name="code names no row"/>
  <Skin_1006 SkinCode="1001" Name="code of another row"/>
</CharacterSkinData>)";

class QeXmlTest : public ResourceFixture
{
protected:
    // A document holding one element <Row> with the given attributes.
    QeXmlNode Row(const std::string& attributes)
    {
        // Each call replaces the document in xml. Nodes returned by earlier calls stay usable,
        // since a node keeps its own document alive.
        xml.LoadXml("<Table><Row " + attributes + "/></Table>");
        std::optional<QeXmlNode> row = xml.GetRootChild("Table/Row");
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns a node. On failure the caller gets a node without element.
        EXPECT_TRUE(row && row->HasElement());
        return row.value_or(QeXmlNode());
    }

    QeXml xml;
};

TEST_F(QeXmlTest, TableReaderSkipsCommentsAndLogsRowsItCannotResolve)
{
    xml.LoadXml(kSkinTable);
    // The reader takes the key attribute of each row, puts it into the pattern and looks the row
    // up by that name. Code 1001 becomes Skin_1001. Skin_1004 has no code and gives the first
    // error, and 9999 leads to Skin_9999, which does not exist, and gives the second.
    std::vector<QeXmlNode> rows = xml.GetAllChildData("CharacterSkinData", "SkinCode", "Skin_{0}");

    std::vector<std::string> names;
    for (const QeXmlNode& row : rows)
        names.emplace_back(row.p_xmlElement().name());
    // The last row's code names the first row, which therefore comes back twice.
    EXPECT_EQ(names, (std::vector<std::string>{"Skin_1001", "Skin_1002", "Skin_1001"}));

    EXPECT_TRUE(logs->Contains(LogLevel::Error, "[DataLoad] Error 1 !!!  Not found NodeData   rootType - "
                                                "CharacterSkinData, nodeType - SkinCode"));
    EXPECT_TRUE(logs->Contains(
        LogLevel::Error, "[DataLoad] Error 2 !!! Not found NodeData   nodeType - SkinCode, formatType - "
                         "Skin_9999"));
    EXPECT_EQ(logs->Count(), 2u) << "the rows with comments are left out silently";
}

TEST_F(QeXmlTest, ChildrenOfATableRootLeaveOutCommentsButKeepTextAsWrappersWithoutElement)
{
    xml.LoadXml(kSkinTable);
    // The root has six rows and one remark. The remark is left out, and so is Skin_1003 because it
    // holds a remark itself, which leaves five.
    EXPECT_EQ(xml.GetAllChildData("CharacterSkinData").size(), 5u);

    xml.LoadXml("<T><A/>loose text<B/></T>");
    std::vector<QeXmlNode> children = xml.GetAllChildData("T");
    ASSERT_EQ(children.size(), 3u);
    EXPECT_TRUE(children[0].HasElement());
    EXPECT_FALSE(children[1].HasElement());
    EXPECT_TRUE(children[2].HasElement());

    // The table reader takes text between rows as a row without its key attribute.
    logs->Clear();
    EXPECT_EQ(xml.GetAllChildData("T", "Code", "Row_{0}").size(), 0u);
    // None of the three children, two elements and one text, has a Code, so each costs one log
    // line.
    EXPECT_EQ(logs->Count(), 3u);
}

TEST_F(QeXmlTest, AMissingRootGivesNoRowsAndALogLine)
{
    xml.LoadXml(kSkinTable);
    EXPECT_TRUE(xml.GetAllChildData("LeagueTypeData").empty());
    EXPECT_TRUE(xml.GetAllChildData("LeagueTypeData", "Code", "LeagueData_{0}").empty());
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "[Xml] GetAllChildData: the document has no root element "
                                                "\"LeagueTypeData\""));

    // A reader that has loaded nothing answers with an empty list too, so callers need not ask
    // IsLoad first.
    QeXml empty;
    EXPECT_TRUE(empty.GetAllChildData("CharacterSkinData").empty());
}

TEST_F(QeXmlTest, BoolsAreTrueOnlyForTheWordTrue)
{
    const struct
    {
        const char* text;
        bool expected;
    } cases[] = {{"true", true}, {"TRUE", true}, {"tRuE", true},  {"1", false},
                 {"yes", false}, {"", false},    {" true", false}};
    for (const auto& c : cases)
    {
        QeXmlNode row = Row(std::string("Flag=\"") + c.text + "\"");
        // Starting from the opposite value proves that GetAttr wrote the result. Its return value
        // tells that the attribute exists, not that the flag is set: "yes" returns true and stores
        // false.
        bool value = !c.expected;
        EXPECT_TRUE(row.GetAttr("Flag", value)) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
    QeXmlNode row = Row("Other=\"true\"");
    bool untouched = true;
    EXPECT_FALSE(row.GetAttr("Flag", untouched));
    EXPECT_TRUE(untouched);
}

TEST_F(QeXmlTest, IntegersReadInTheInvariantFormat)
{
    // Spaces around a number and a leading plus are accepted, and D, E and F hold the largest
    // value of their type.
    QeXmlNode row = Row(R"(A="12" B=" -7 " C="+3" D="18446744073709551615" E="255" F="65535")");
    int32_t a = 0, b = 0, c = 0;
    uint64_t d = 0;
    uint8_t e = 0;
    uint16_t f = 0;
    EXPECT_TRUE(row.GetAttr("A", a));
    EXPECT_TRUE(row.GetAttr("B", b));
    EXPECT_TRUE(row.GetAttr("C", c));
    EXPECT_TRUE(row.GetAttr("D", d));
    EXPECT_TRUE(row.GetAttr("E", e));
    EXPECT_TRUE(row.GetAttr("F", f));
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, -7);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(d, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(e, 255);
    EXPECT_EQ(f, 65535);

    // An absent attribute is a normal case: false, target untouched, no log line. A present but
    // bad one throws, as the next test shows.
    int32_t absent = 5;
    EXPECT_FALSE(row.GetAttr("Z", absent));
    EXPECT_EQ(absent, 5);
    EXPECT_EQ(logs->Count(), 0u);
}

TEST_F(QeXmlTest, ANumberThatDoesNotConvertIsLoggedAndRaised)
{
    // 2147483648 is one more than int32_t can hold, while -1 and 256 fall just outside uint8_t.
    // Empty text is an error as well and does not count as an absent attribute.
    const struct
    {
        const char* text;
        bool asUnsigned;
    } cases[] = {{"1.5", false},        {"1,000", false}, {"abc", false}, {"", false},
                 {"2147483648", false}, {"-1", true},     {"256", true}};
    for (const auto& c : cases)
    {
        logs->Clear();
        QeXmlNode row = Row(std::string("Code=\"") + c.text + "\"");
        if (c.asUnsigned)
        {
            uint8_t value = 9;
            EXPECT_THROW((void)row.GetAttr("Code", value), QeXmlError) << c.text;
            // The target must keep its 9, so a caller that catches the error does not go on with a
            // half-converted number.
            EXPECT_EQ(value, 9) << c.text;
        }
        else
        {
            int32_t value = 9;
            EXPECT_THROW((void)row.GetAttr("Code", value), QeXmlError) << c.text;
            EXPECT_EQ(value, 9) << c.text;
        }
        const auto records = logs->Records();
        ASSERT_EQ(records.size(), 2u) << c.text;
        EXPECT_NE(records[0].text.find("QeXmlError"), std::string::npos) << "the error comes first";
        EXPECT_EQ(records[1].text,
                  std::string("[Xml] Error!!! xml load failed - Code : Row, Key : Code, Value : ") + c.text);
    }
}

TEST_F(QeXmlTest, FloatsReadInTheInvariantFormat)
{
    // 1e-60 is too small for a float and becomes 0 without an error.
    const struct
    {
        const char* text;
        float expected;
    } cases[] = {{"-1.5", -1.5f}, {" 2e3 ", 2000.0f}, {".25", 0.25f}, {"+4", 4.0f}, {"1e-60", 0.0f}};
    for (const auto& c : cases)
    {
        QeXmlNode row = Row(std::string("V=\"") + c.text + "\"");
        float value = 0;
        EXPECT_TRUE(row.GetAttr("V", value)) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
    float infinite = 0;
    EXPECT_TRUE(Row("V=\"-Infinity\"").GetAttr("V", infinite));
    EXPECT_EQ(infinite, -std::numeric_limits<float>::infinity());

    // The C function strtof would accept "inf" and "0x10", so these cases hold the parser to a
    // narrower format, in which infinity has to be spelled out.
    for (const char* bad : {"1,5", "inf", "0x10", "--1", "1e"})
    {
        float value = 7;
        EXPECT_THROW((void)Row(std::string("V=\"") + bad + "\"").GetAttr("V", value), QeXmlError) << bad;
        EXPECT_EQ(value, 7) << bad;
    }
}

TEST_F(QeXmlTest, VectorsAndColoursSetWhatTheyParseAndLogTheRest)
{
    // The reads below share one vector and build on each other, so their order matters: what one
    // leaves behind is what the next expects to find.
    engine::Vector3 position{9, 9, 9};
    EXPECT_TRUE(Row("P=\"(1, 2.5, -3)\"").GetAttr("P", position));
    EXPECT_EQ(position, engine::Vector3(1, 2.5f, -3));

    EXPECT_TRUE(Row("P=\"(4,5,6,7)\"").GetAttr("P", position)) << "a fourth number is ignored";
    EXPECT_EQ(position, engine::Vector3(4, 5, 6));
    EXPECT_EQ(logs->Count(), 0u);

    EXPECT_TRUE(Row("P=\"(1, 2)\"").GetAttr("P", position));
    EXPECT_EQ(position, engine::Vector3(1, 2, 6)) << "z keeps its earlier value";
    EXPECT_TRUE(logs->Contains(LogLevel::Error,
                               "[Xml] Error!!! xml load failed - Code : Row, Key : P, Value : (1, 2)"));

    logs->Clear();
    // Reading stops at the first bad component. x becomes 8, y keeps 2, and z keeps 6 although its
    // own text, 1, would parse. The call still returns true because the attribute is there.
    EXPECT_TRUE(Row("P=\"(8, x, 1)\"").GetAttr("P", position));
    EXPECT_EQ(position, engine::Vector3(8, 2, 6));
    EXPECT_EQ(logs->Count(), 2u);

    Quad quad;
    // Outer spaces are tolerated, and the colour below may carry the letters RGBA before its
    // bracket.
    EXPECT_TRUE(Row("Q=\" (1, 2, 3, 4) \"").GetAttr("Q", quad));
    EXPECT_EQ(quad.x, 1);
    EXPECT_EQ(quad.w, 4);

    Tint tint;
    EXPECT_TRUE(Row("C=\"RGBA(0.5, 0.25, 1, 0)\"").GetAttr("C", tint));
    EXPECT_EQ(tint.r, 0.5f);
    EXPECT_EQ(tint.g, 0.25f);
    EXPECT_EQ(tint.b, 1.0f);
    EXPECT_EQ(tint.a, 0.0f);

    Tint untouched{1, 1, 1, 1};
    EXPECT_FALSE(Row("X=\"1\"").GetAttr("C", untouched));
    EXPECT_EQ(untouched.r, 1.0f);
}

TEST_F(QeXmlTest, EnumerationsTakeTheNameOrItsUpperCase)
{
    QeXmlNode row = Row(R"(Exact="Epic" Lower="rare" Unknown="legend")");
    QeE_TEST_GRADE grade = QeE_TEST_GRADE::None;
    EXPECT_TRUE(row.GetAttr("Exact", grade));
    EXPECT_EQ(grade, QeE_TEST_GRADE::Epic);
    EXPECT_TRUE(row.GetAttr("Lower", grade));
    EXPECT_EQ(grade, QeE_TEST_GRADE::RARE);
    // "legend" matches no member, neither as written nor as LEGEND. The value left by the previous
    // read shows that nothing was written.
    EXPECT_FALSE(row.GetAttr("Unknown", grade));
    EXPECT_EQ(grade, QeE_TEST_GRADE::RARE) << "a text naming no member leaves the value";
    // Here enumerations differ from the other types: a missing attribute resets the target instead
    // of leaving it, so a default set beforehand is lost.
    EXPECT_FALSE(row.GetAttr("Absent", grade));
    EXPECT_EQ(grade, QeE_TEST_GRADE::None) << "an absent attribute sets the zero value";
    EXPECT_EQ(logs->Count(), 0u);
}

TEST_F(QeXmlTest, LookupsAnswerNoneOrAWrapperWithoutElement)
{
    EXPECT_FALSE(xml.GetRootChild("Table")) << "no document yet";
    EXPECT_FALSE(xml.IsLoad());

    xml.LoadXml("<Table><Row Code=\"1\"><Cell/>text</Row><Row Code=\"2\"/></Table>");
    // With a document loaded, a path that matches nothing gives a node without element, not an
    // empty optional. Callers of GetRootChild have to check both.
    std::optional<QeXmlNode> missing = xml.GetRootChild("Nothing");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->HasElement());
    EXPECT_EQ(missing->p_InnerXml(), "");

    QeXmlNode table = *xml.GetRootChild("Table");
    EXPECT_FALSE(table.GetChilds("Nothing")) << "none, not an empty list";
    auto rows = table.GetChilds("Row");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(*(*rows)[1].AttributeText("Code"), "2");

    EXPECT_FALSE(table.GetChild("Row/text()")) << "a text node is no element";
    EXPECT_EQ(table.GetChild("Row[@Code='2']")->AttributeText("Code"), "2");
    EXPECT_EQ((*rows)[0].p_InnerXml(), "<Cell/>text");
    EXPECT_EQ(std::string(table.GetChild("Row/Cell")->GetParentNode().p_xmlElement().name()), "Row");
    EXPECT_FALSE(table.GetParentNode().HasElement()) << "the root's parent is the document";

    // GetChildAttr takes the first matching child, so the answer is 1 although a second Row has
    // code 2.
    std::string code = "kept";
    EXPECT_TRUE(table.GetChildAttr("Row", "Code", code));
    EXPECT_EQ(code, "1");
    EXPECT_FALSE(table.GetChildAttr("Nothing", "Code", code));

    // A bad expression is logged and answered with none, so it does not throw as a bad number
    // does.
    EXPECT_FALSE(table.GetChild("Row[")) << "a malformed expression";
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "[Xml] GetChild: \"Row[\" is not an XPath expression"));

    // A default-made node refers to no element, and reading from it is allowed.
    QeXmlNode none;
    int32_t value = 3;
    EXPECT_FALSE(none.GetAttr("Code", value));
    EXPECT_FALSE(none.GetChild("Row"));
}

TEST_F(QeXmlTest, LoadReadsTextAssetsAndReportsFailures)
{
    // Assets are added before Register is called. The later Load names just the file, without the
    // Tables folder. Its second argument chooses between an asset and a path on disk.
    bundle->AddText("Tables/CharacterSkinData.xml", kSkinTable);
    bundle->AddText("Broken.xml", "<CharacterSkinData><Skin_1 SkinCode=\"1\"></CharacterSkinData>");
    // The three leading bytes are the UTF-8 byte order mark, which must not stop the parser.
    bundle->AddText("Bom.xml", std::string("\xEF\xBB\xBF<Bom Value=\"1\"/>"));
    Register();

    EXPECT_TRUE(xml.Load("CharacterSkinData.xml", true));
    EXPECT_EQ(xml.GetAllChildData("CharacterSkinData", "SkinCode", "Skin_{0}").size(), 3u);
    EXPECT_TRUE(xml.Load("Bom.xml", true));
    EXPECT_EQ(xml.GetRootChild("Bom")->AttributeText("Value"), "1");

    logs->Clear();
    EXPECT_FALSE(xml.Load("Broken.xml", true));
    EXPECT_TRUE(xml.IsLoad()) << "a malformed text still leaves the attempted document";
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "xml load error : Broken.xml"));
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "Start-end tags mismatch"));

    logs->Clear();
    EXPECT_FALSE(xml.Load("Missing.xml", true));
    EXPECT_FALSE(xml.IsLoad()) << "a missing asset leaves no document, unlike a malformed one";
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "xml load error : Missing.xml"));

    logs->Clear();
    EXPECT_FALSE(xml.Load("/no/such/folder/table.xml", false));
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "xml load error : /no/such/folder/table.xml"));
    EXPECT_TRUE(logs->Contains(LogLevel::Error, "File was not found"));

    // LoadXml throws on malformed text, whereas Load logs the problem and returns false.
    EXPECT_THROW(xml.LoadXml("<a><b></a>"), QeXmlError);
}

TEST_F(QeXmlTest, NoEntityOfADocumentTypeDeclarationIsExpanded)
{
    vh_test::TempFolder folder;
    const std::string secretPath = folder / "secret.txt";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // document that points to it is loaded. The file has to exist, or a missing expansion would
    // prove nothing.
    std::ofstream(secretPath) << "TOP-SECRET";
    const std::string doc = "<?xml version=\"1.0\"?>\n"
                            "<!DOCTYPE Table [\n"
                            "  <!ENTITY xxe SYSTEM \"file://" +
                            secretPath +
                            "\">\n"
                            "  <!ENTITY lol \"lollollollollollollol\">\n"
                            "  <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
                            "]>\n"
                            "<Table><Row Code=\"&xxe;\" Name=\"&lol2;\">&xxe;</Row></Table>";
    const std::string path = folder / "table.xml";
    std::ofstream(path) << doc;

    ASSERT_TRUE(xml.Load(path, false));
    QeXmlNode row = *xml.GetRootChild("Table/Row");
    // Both references stay as literal text in the attributes. The searches below cover the whole
    // document, including the reference inside the element.
    EXPECT_EQ(row.AttributeText("Code"), "&xxe;");
    EXPECT_EQ(row.AttributeText("Name"), "&lol2;");
    EXPECT_EQ(xml.p_InnerXml().find("TOP-SECRET"), std::string::npos);
    EXPECT_EQ(xml.p_InnerXml().find("lollol"), std::string::npos);
}

TEST_F(QeXmlTest, ElementsOutliveTheirReaderAndRemovedOnesReadAsNone)
{
    std::optional<QeXmlNode> kept;
    {
        QeXml reader;
        reader.LoadXml("<A><B Code=\"1\"/></A>");
        // The node is taken before the reader loads another document and is then destroyed. It has
        // to survive both.
        kept = reader.GetRootChild("A/B");
        reader.LoadXml("<Other/>");
    }
    ASSERT_TRUE(kept && kept->HasElement());
    EXPECT_EQ(kept->AttributeText("Code"), "1");

    QeXmlNode root = xml.CreateRootNode("Root");
    QeXmlNode first = root.AddNodeAttribute("Row", "Code", "1");
    QeXmlNode inner = first.AddNode("Cell");
    // AddNodeAttribute returns the new row, and adding Code again overwrites the 2, so the row
    // ends with one attribute of value 3.
    root.AddNodeAttribute("Row", "Code", "2").AddAttribute("Code", "3");
    EXPECT_EQ(
        xml.p_InnerXml(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><Root><Row Code=\"1\"><Cell/></Row>"
        "<Row Code=\"3\"/></Root>");

    // RemoveNode accepts direct children and refuses a grandchild, leaving the tree as it was.
    EXPECT_FALSE(root.RemoveNode(inner)) << "not a child of the root";
    const QeXmlNode sibling = *root.GetChild("Row[@Code='3']");
    EXPECT_TRUE(root.RemoveNode(first));
    EXPECT_TRUE(sibling.HasElement()) << "a removal elsewhere leaves other wrappers alone";
    EXPECT_FALSE(first.HasElement());
    EXPECT_FALSE(inner.HasElement()) << "the removed element's subtree goes with it";
    EXPECT_EQ(root.p_InnerXml(), "<Row Code=\"3\"/>");

    QeXmlNode last = *root.GetChild("Row");
    EXPECT_TRUE(last.RemoveAttribute("Code"));
    EXPECT_FALSE(last.RemoveAttribute("Code"));

    // Setting the inner markup replaces the old children, so nodes that wrapped them lose their
    // element. Bad markup is refused before anything is removed.
    EXPECT_TRUE(root.set_p_InnerXml("<New A=\"1\"/><!-- c -->"));
    EXPECT_FALSE(last.HasElement());
    EXPECT_FALSE(root.set_p_InnerXml("<Unclosed>"));
    EXPECT_EQ(root.p_InnerXml(), "<New A=\"1\"/><!-- c -->") << "a bad markup changes nothing";

    vh_test::TempFolder folder;
    ASSERT_TRUE(xml.Save(folder / "saved.xml"));
    QeXml reread;
    ASSERT_TRUE(reread.Load(folder / "saved.xml", false));
    EXPECT_EQ(reread.GetRootChild("Root/New")->AttributeText("A"), "1");
}

} // namespace
