// The navigator's two widgets that no panel opens, driven directly on small layouts: the compact
// material row and the detail box of a suggested action.
#include "match/items/NavigatorDetail.h"

#include "NavigatorFixture.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "support/JsonList.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <ostream>

namespace
{

using match_test::NavigatorFixture;
using namespace match_test::navi;
using json = nlohmann::json;

// Both lists pass through vhtest::List, and an empty children list leaves the key out instead of
// writing an empty array.
json Node(const std::string& name, json components, json children = json::array())
{
    json node{{"name", name}, {"components", vhtest::List(std::move(components))}};
    if (!children.empty())
        node["children"] = vhtest::List(std::move(children));
    return node;
}
// The label starts as "old", so a test that reads another text back proves that the widget wrote
// it.
json Label(const std::string& name)
{
    return Node(name, {{{"type", "UILabel"}, {"text", "old"}, {"width", 100}, {"height", 20}}});
}
json Sprite(const std::string& name, json children = json::array())
{
    return Node(name, {{{"type", "UISprite"}, {"width", 10}, {"height", 10}}}, std::move(children));
}
// Builds area button n with its sprite, its map name, its caption and a warning node holding an
// icon. The sprite name is passed in because the two buttons follow no common pattern: btn1_Sprtie
// against btn2_Sprite.
json Button(int n, const std::string& spriteName)
{
    const std::string root = "btn" + std::to_string(n);
    json children{Sprite(spriteName), Label("mapName" + std::to_string(n)), Label(root + "_text"),
                  Node(root + "_WarningMap", json::array(), {Sprite(root + "_IconWarningMap")})};
    // Just the first button gets the two backgrounds; they are what the width test measures when
    // that button stands alone.
    if (n == 1)
    {
        children.push_back(Sprite("btn1_Bg"));
        children.push_back(Sprite("btn1_WarningBg"));
    }
    return Node(root, json::array(), children);
}

// The base fixture supplies the item and area tables, the match state and the player's start area.
// Its own navigator stays out of these tests, each of which makes a separate widget from a layout
// written in JSON.
class NavigatorDetailTest : public NavigatorFixture
{
protected:
    // The whole object tree exists before the component is added and bound, so the named children
    // are already there when Bind runs.
    template <class T> T* Make(const json& layout)
    {
        engine::SceneObject* object =
            engine::ObjectTemplateFromJson(layout["name"].get<std::string>(), layout)->Instantiate(nullptr);
        T* widget = object->AddComponent<T>();
        widget->Bind();
        return widget;
    }
    // The names here are the contract between the widget and the tests: At and TextAt look the
    // nodes up by these paths, with a button's parts one level below btn1 or btn2.
    NavigatorDetail* Detail()
    {
        return Make<NavigatorDetail>(
            Node("Detail", json::array(),
                 {Label("desc1"), Label("desc2"), Label("desc3"), Label("itemName1"), Label("itemName2"),
                  Button(1, "btn1_Sprtie"), Button(2, "btn2_Sprite")}));
    }
    // The path starts below the detail's own object and is slash-separated, as in
    // "btn2/btn2_WarningMap". Callers use the result without a null check, so it must match a node
    // built by Detail.
    static engine::SceneObject* At(NavigatorDetail* detail, const char* path)
    {
        return detail->Owner()->Find(path);
    }
    static std::string TextAt(NavigatorDetail* detail, const char* path)
    {
        return At(detail, path)->GetComponent<engine::ui::UILabel>()->Text();
    }
};

TEST_F(NavigatorDetailTest, MaterialDescShowsHeldAndMissingMaterials)
{
    // The icon sits inside its background, so hiding the icon can leave the empty frame visible,
    // which is how a missing material looks.
    auto* row = Make<NavigatorMaterialDesc>(
        Node("Material", json::array(), {Label("desc"), Sprite("bgIcon", {Sprite("icon")})}));
    row->SetHave("Knife", "Spear");
    EXPECT_EQ(row->p_text(), "Knife");
    EXPECT_TRUE(row->p_iconShown());
    EXPECT_TRUE(row->p_bgIconShown());
    EXPECT_EQ(row->p_icon()->GetColor(), engine::Color::White());

    // A missing material names its areas after the name, joined by " : ", while a held one shows
    // the name alone.
    row->SetNoneHave("Stick", "Chapel, Docks");
    EXPECT_EQ(row->p_text(), "Stick : Chapel, Docks");
    EXPECT_FALSE(row->p_iconShown());
    EXPECT_TRUE(row->p_bgIconShown());
    EXPECT_GT(row->GetLabelWidth(), 0);

    row->Clear();
    EXPECT_EQ(row->p_text(), "");
    EXPECT_FALSE(row->p_iconShown());
    EXPECT_FALSE(row->p_bgIconShown());
}

TEST_F(NavigatorDetailTest, OneAreaTakesTheWholeWidthTwoShareIt)
{
    NavigatorDetail* detail = Detail();
    // A second area of 0 means there is none, so the second button is switched off and the first
    // is centred at x 0.
    detail->SetMapButtons(3, 0);
    EXPECT_TRUE(At(detail, "btn1")->ActiveSelf());
    EXPECT_FALSE(At(detail, "btn2")->ActiveSelf());
    EXPECT_EQ(At(detail, "btn1")->LocalPosition(), (engine::Vector3{0.0f, -118.6f, 0.0f}));
    EXPECT_EQ(At(detail, "btn1/btn1_Bg")->GetComponent<engine::ui::UISprite>()->Width(), 351);
    EXPECT_EQ(At(detail, "btn1/btn1_WarningBg")->GetComponent<engine::ui::UISprite>()->Height(), 88);

    // The buttons now sit at -88 and 88, so their centres are 176 apart. With centred backgrounds
    // 174 wide, that leaves a gap of 2 and spans 350 in all, close to the 351 of the lone button.
    detail->SetMapButtons(3, 4);
    EXPECT_TRUE(At(detail, "btn2")->ActiveSelf());
    EXPECT_EQ(At(detail, "btn1")->LocalPosition(), (engine::Vector3{-88.0f, -118.6f, 0.0f}));
    EXPECT_EQ(At(detail, "btn2")->LocalPosition(), (engine::Vector3{88.0f, -118.6f, 0.0f}));
    EXPECT_EQ(At(detail, "btn1/btn1_Bg")->GetComponent<engine::ui::UISprite>()->Width(), 174);
    EXPECT_EQ(TextAt(detail, "btn1/mapName1"), GameDB::TableOf(GameDB::fieldType).GetFieldName(3));
}

TEST_F(NavigatorDetailTest, AreaButtonsTellRestrictionAndWhetherToMoveOrSearch)
{
    NavigatorDetail* detail = Detail();
    // Area 1 restricted, area 4 announced; the player stands in area 2.
    game().SetFieldInfo(std::vector<int32_t>{1}, std::vector<int32_t>{4}, {}, 1);
    // Restriction greys the button's sprite and an announcement shows the warning node. Each
    // button is checked for both signs, so mixing up the two lists would fail here.
    detail->SetMapButtons(1, 4);
    EXPECT_TRUE(At(detail, "btn1/btn1_Sprtie")->GetComponent<engine::ui::UISprite>()->IsGrey());
    EXPECT_FALSE(At(detail, "btn1/btn1_WarningMap")->ActiveSelf());
    EXPECT_FALSE(At(detail, "btn2/btn2_Sprite")->GetComponent<engine::ui::UISprite>()->IsGrey());
    EXPECT_TRUE(At(detail, "btn2/btn2_WarningMap")->ActiveSelf());
    auto* name = At(detail, "btn2/mapName2")->GetComponent<engine::ui::UILabel>();
    EXPECT_EQ(name->GetOverflow(), engine::ui::Overflow::ResizeFreely);
    // The name label grows with its text, so the icon's place depends on the measured width: half
    // the width to the left of the centre, then 14 more. A name 60 wide puts the icon at -44.
    EXPECT_FLOAT_EQ(At(detail, "btn2/btn2_WarningMap/btn2_IconWarningMap")->LocalPosition().x,
                    -static_cast<float>(name->Width()) / 2.0f - 14.0f);
    EXPECT_EQ(TextAt(detail, "btn1/btn1_text"), "이동");

    // The same button changes from the move caption to the search caption because this area is
    // where the player stands. It is in neither list, so the grey left by area 1 must be cleared
    // too.
    detail->SetMapButtons(kStartArea, 0);
    EXPECT_EQ(TextAt(detail, "btn1/btn1_text"), "탐색");
    EXPECT_FALSE(At(detail, "btn1/btn1_Sprtie")->GetComponent<engine::ui::UISprite>()->IsGrey());
    EXPECT_FALSE(At(detail, "btn1/btn1_WarningMap")->ActiveSelf());
}

TEST_F(NavigatorDetailTest, CraftingNowPromisesExperienceAndForAWeaponMastery)
{
    NavigatorDetail* detail = Detail();
    const ItemData& spear = GameDB::TableOf(GameDB::item).Find(kSpear);
    // The spear is a weapon, so a mastery line follows the experience line. The doubled backslash
    // puts a backslash and an n into the format string, not a line break.
    detail->SetDesc3(NavigatorType::ProduceImmediately, spear);
    EXPECT_EQ(detail->p_desc3()->Text(),
              engine::Format("경험치 +2\\n{0} 숙련도+{1}", spear.GetWeaponTypeName(),
                             spear.GetItemMakeMasteryPoint()));
    detail->SetDesc3(NavigatorType::ProduceImmediately, GameDB::TableOf(GameDB::item).Find(kBandage));
    EXPECT_EQ(detail->p_desc3()->Text(), "경험치 +2");
    // Other actions leave the line alone.
    detail->SetDesc3(NavigatorType::FullInventory, spear);
    // This is still the bandage's text from the call before, which shows that the full-inventory
    // action wrote nothing.
    EXPECT_EQ(detail->p_desc3()->Text(), "경험치 +2");
}

// What equipping the item now would replace.
struct EquipCase
{
    // Becomes the last part of the test's name, so it must be unique among the cases and hold no
    // spaces or punctuation.
    const char* name;
    ItemType type;
    // When false, nothing is equipped and the expected text is a fixed sentence without
    // placeholders.
    bool worn;
    const char* format; // filled with the worn item's name, grade colour and type name
    friend void PrintTo(const EquipCase& c, std::ostream* os) { *os << c.name; }
};

class NavigatorDetailEquipTest : public NavigatorDetailTest, public ::testing::WithParamInterface<EquipCase>
{
};

// Item 900 is the one suggested and 901 the one worn. They share a type and differ in name, so a
// text built from the suggested item would read "New" and fail.
TEST_P(NavigatorDetailEquipTest, ComparesWithTheWornItemOfTheSameType)
{
    const EquipCase& c = GetParam();
    ItemDB::Model items;
    ItemData target = Item(900, c.type, "New");
    ItemData worn = Item(901, c.type, "Old");
    items.items = {target, worn};
    // Replaces the fixture's whole item table with these two rows; the base TearDown puts the
    // saved one back.
    GameDB::item = std::make_shared<const ItemDB>(std::move(items));
    // The equipment slot number is the item type's own number, so the worn item lands where the
    // comparison looks for the target's type.
    if (c.worn)
        Equip(static_cast<int32_t>(c.type), 901);
    NavigatorDetail* detail = Detail();
    const ItemData& row = GameDB::TableOf(GameDB::item).Find(901);
    detail->SetDesc3(NavigatorType::EquipImmediately, GameDB::TableOf(GameDB::item).Find(900));
    EXPECT_EQ(detail->p_desc3()->Text(),
              engine::Format(c.format, row.GetItemName(), row.GetGradeColor(false), row.GetItemTypeName()));
}

// The wording depends on the type: weapons have a fixed phrase, chest and trinket use the type
// name alone, and head adds the word for armour after it. With nothing worn, weapons and armour
// each have their own sentence. In the worn cases the name "Old" stands between its grade colour
// tag and the closing [-].
INSTANTIATE_TEST_SUITE_P(
    Slots, NavigatorDetailEquipTest,
    ::testing::Values(EquipCase{"Weapon", ItemType::WEAPON, true, "현재 무기:\\n[{1}]{0}[-]"},
                      EquipCase{"Chest", ItemType::CHEST_PROTECTOR, true, "현재 {2}:\\n[{1}]{0}[-]"},
                      EquipCase{"Trinket", ItemType::TRINKET, true, "현재 {2}:\\n[{1}]{0}[-]"},
                      EquipCase{"Head", ItemType::HEAD_PROTECTOR, true, "현재 {2} 방어구:\\n[{1}]{0}[-]"},
                      EquipCase{"NoWeapon", ItemType::WEAPON, false, "현재 장착 무기 없음"},
                      EquipCase{"NoArmour", ItemType::LEG_PROTECTOR, false, "현재 장착 방어구 없음"}),
    [](const ::testing::TestParamInfo<EquipCase>& info) { return std::string(info.param.name); });

} // namespace
