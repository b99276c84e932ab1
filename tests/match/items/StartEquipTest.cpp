// The starting-weapon choice on its shipped template, against the test server's match socket: the
// ranking by mastery, the texts and layout of the choices, one request per opening, and the
// server's refusal of a second starting weapon.
#include "ItemPanelsFixture.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "match/items/Ingame_StartEquip.h"
#include "model/records/MatchEnumExtensions.h"

#include <gtest/gtest.h>
#include <map>

namespace
{

using match_test::ItemPanelsFixture;
namespace M = Varnholt::Model;
using json = nlohmann::json;
using W = QeE_WEAPON_TYPE;

// Gives the player weapon masteries, opens the starting-weapon panel and compares the ranked
// kinds, the labels and the requests that reach the test server. SetMasteries must come before
// Open, since the ranking is made at opening. A choice or a closing then sends one takeStartEquip
// request, whose flag is the chosen kind or NONE. Requests add up over a test, so tests compare
// counts or look at the last one.
class StartEquipTest : public ItemPanelsFixture
{
protected:
    void SetUp() override
    {
        ItemPanelsFixture::SetUp();
        // The seven starting weapons, each with an offence of its own.
        ItemDB::Model model;
        const std::vector<std::pair<int32_t, const char*>> weapons{
            {8321, "Knuckles"}, {8322, "Darts"}, {8323, "Short bow"}, {8324, "Pistol"},
            {8325, "Club"},     {8326, "Sabre"}, {8327, "Dagger"}};
        // Offences run 10.4, 15.4, 20.4 and so on, so each weapon's number in a label is its own
        // and the fraction shows whether the label prints whole numbers.
        float offence = 10.4f;
        for (const auto& [code, name] : weapons)
        {
            ItemData item;
            item.code = code;
            item.name = name;
            item.itemTypeCode = static_cast<int32_t>(ItemType::WEAPON);
            item.itemGrade = ItemGrade::COMMON;
            item.baseOffence = offence;
            offence += 5.0f;
            model.items.push_back(item);
        }
        GameDB::item = std::make_shared<const ItemDB>(std::move(model));
        panel = FromTemplate<Ingame_StartEquip>(nullptr, "UIB_StartEquip");
        ASSERT_NE(panel, nullptr);
    }

    // Replaces all the player's grades, so a kind left out has none. The map sorts by the kind's
    // enum value, so the grades arrive in that order however a test lists them.
    void SetMasteries(const std::map<W, float>& masteries)
    {
        std::vector<M::FamiliarityStatus> grades;
        for (const auto& [kind, mastery] : masteries)
            grades.push_back({.weaponType = kind, .baseFamiliarity = mastery});
        player().fieldCharacter->weaponVeteranGrades = grades;
    }
    // The 0.3 seconds let the opening run, so the choices are filled and placed when a test reads
    // them.
    void Open()
    {
        backdrop->SetActiveMainCollider(true);
        panel->openPopup();
        Advance(0.3);
    }
    // A missing choice, child or label gives a marker text with the path, which fails the
    // comparison readably. It also differs from the empty string, so a test for an emptied label
    // cannot pass because the label is gone.
    static std::string Text(engine::SceneObject* choice, const char* path)
    {
        engine::SceneObject* child = choice != nullptr ? choice->Find(path) : nullptr;
        engine::ui::UILabel* label = child != nullptr ? child->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : "<no label " + std::string(path) + ">";
    }
    // Raises the click event directly, without a hit test, so it also reaches choices on a closed
    // panel. The assertion ends only this helper, not the calling test.
    static void Tap(engine::SceneObject* choice)
    {
        ASSERT_NE(choice, nullptr);
        engine::ui::UIEventTrigger::Get(choice)->onClick.Raise();
    }
    // Returns every starting-weapon request since the test began, after waiting for the traffic to
    // settle.
    std::vector<json> StartFlags()
    {
        EXPECT_TRUE(Settle());
        return ParamsOf("takeStartEquip");
    }
    static json Flag(W kind) { return {{"startFlag", static_cast<int32_t>(kind)}}; }

    Ingame_StartEquip* panel = nullptr;
};

TEST_F(StartEquipTest, TheTwoBestRankedKindsAreRecommendedTheSecondFromAMasteryOf81)
{
    struct Case
    {
        const char* name;
        std::map<W, float> masteries;
        W first;
        W second;
    };
    // The second choice needs a mastery of at least 81, and ties go to the earlier kind. In the
    // first case BOW and GUN both have 90, so BOW leads although GUN is written first. In the last
    // case THROW with 200 and BLADE_STAB with 150 are passed over, leaving GUN with 85 and STAB
    // with 82.
    const std::vector<Case> cases{
        {"equal masteries: the earlier kind first",
         {{W::GUN, 90}, {W::BOW, 90}, {W::BLADE, 70}},
         W::BOW,
         W::GUN},
        {"all equal",
         {{W::BLADE, 85}, {W::BOW, 85}, {W::BLUNT, 85}, {W::GUN, 85}, {W::STAB, 85}, {W::PUNCH, 85}},
         W::BLADE,
         W::BOW},
        {"a second of 80.9 gives no second choice", {{W::STAB, 95}, {W::BLUNT, 80.9f}}, W::STAB, W::NONE},
        {"a second of 81 gives one", {{W::STAB, 95}, {W::BLUNT, 81}}, W::STAB, W::BLUNT},
        {"a later best moves the former first down", {{W::BLADE, 82}, {W::PUNCH, 95}}, W::PUNCH, W::BLADE},
        {"a later kind between the two takes the second place",
         {{W::BLADE, 95}, {W::BOW, 82}, {W::BLUNT, 88}},
         W::BLADE,
         W::BLUNT},
        {"throwing is never ranked",
         {{W::THROW, 200}, {W::BLADE_STAB, 150}, {W::GUN, 85}, {W::STAB, 82}},
         W::GUN,
         W::STAB},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetMasteries(c.masteries);
        Open();
        EXPECT_EQ(panel->p_firstWeapon(), c.first);
        EXPECT_EQ(panel->p_secondWeapon(), c.second);
        // The second choice is visible exactly when a second kind was found.
        EXPECT_EQ(panel->p_select2()->ActiveSelf(), c.second != W::NONE);
        // Closed between cases so that the next Open ranks the new masteries.
        panel->close();
        Advance(0.2);
    }
}

TEST_F(StartEquipTest, EachChoiceShowsItsWeaponItsKindAndTheWholeMastery)
{
    SetMasteries({{W::GUN, 92.5f}, {W::BLADE, 84.2f}});
    Open();
    const std::string gun = WeaponTypeLookups::GetName(W::GUN);
    const std::string blade = WeaponTypeLookups::GetName(W::BLADE);
    // N0 rounds half away from zero: 92.5 prints 93.
    EXPECT_EQ(Text(panel->p_select1(), "Spr_Recommend/Label_Recommend"),
              engine::Format(LocalizationDB::Dynamic(Ingame_StartEquip::kFirstText), gun, "93"));
    EXPECT_EQ(Text(panel->p_select2(), "Spr_Recommend/Label_Recommend"),
              engine::Format(LocalizationDB::Dynamic(Ingame_StartEquip::kSecondText), blade, "84"));
    // The pistol is fourth in the table: 10.4 + 3 * 5 = 25.4, printed as 25. The sabre is sixth:
    // 10.4 + 5 * 5 = 35.4, printed as 35.
    EXPECT_EQ(Text(panel->p_select1(), "Label_ItemText"),
              GameDB::item->Find(8324).GetItemName() + "\n" + gun + " 25");
    EXPECT_EQ(Text(panel->p_select2(), "Label_ItemText"),
              GameDB::item->Find(8326).GetItemName() + "\n" + blade + " 35");
    // The expected texts above use this same lookup, so two empty names would match each other;
    // this rules that out.
    EXPECT_FALSE(GameDB::item->Find(8324).GetItemName().empty());
    EXPECT_NE(panel->p_select1()->Find("Texture_Icon")->GetComponent<engine::ui::UITexture>(), nullptr);

    const std::string dump = engine::ui::DumpUI({.under = panel->Owner()});
    EXPECT_NE(dump.find("SelectUI/Select_1/Spr_Recommend/Label_Recommend"), std::string::npos) << dump;
    EXPECT_NE(dump.find("SelectUI/Select_2/Label_ItemText"), std::string::npos) << dump;
    EXPECT_NE(dump.find("SelectUI/Select_Non"), std::string::npos) << dump;
    EXPECT_NE(dump.find("colours DD5817"), std::string::npos) << dump;
}

TEST_F(StartEquipTest,
       WithoutASecondKindTheFirstAndTheNoWeaponChoiceCloseUpAndEveryOpeningStartsFromTheTemplate)
{
    // The template's own places, read before the panel first wakes.
    const engine::Vector3 first = panel->Owner()->Find("SelectUI/Select_1")->LocalPosition();
    const engine::Vector3 none = panel->Owner()->Find("SelectUI/Select_Non")->LocalPosition();
    SetMasteries({{W::BOW, 90}});
    // Opened twice because a shift added to the current place instead of the template's would pass
    // the first time and give first.x + 210 the second.
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE(opening);
        Open();
        EXPECT_FALSE(panel->p_select2()->ActiveSelf());
        EXPECT_FLOAT_EQ(panel->p_select1()->LocalPosition().x, first.x + 105.0f);
        EXPECT_FLOAT_EQ(panel->p_select1()->LocalPosition().y, first.y);
        // The no-weapon choice moves into line with the first: 105 for the shared shift plus 210
        // for one place, so first.x + 315. Its y and z are taken from the first choice too.
        EXPECT_FLOAT_EQ(panel->p_selectNon()->LocalPosition().x, first.x + 105.0f + 210.0f);
        EXPECT_FLOAT_EQ(panel->p_selectNon()->LocalPosition().y, first.y);
        EXPECT_FLOAT_EQ(panel->p_selectNon()->LocalPosition().z, first.z);
        panel->close();
        Advance(0.2);
    }
    const std::string dump = engine::ui::DumpUI({.under = panel->Owner()});
    EXPECT_EQ(dump.find("Select_2"), std::string::npos) << "hidden panels list nothing";

    // A punch mastery of 88 earns the second place, so all choices must return to the template's
    // positions after two shifted openings.
    SetMasteries({{W::BOW, 90}, {W::PUNCH, 88}});
    Open();
    EXPECT_TRUE(panel->p_select2()->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->p_select1()->LocalPosition().x, first.x);
    EXPECT_FLOAT_EQ(panel->p_selectNon()->LocalPosition().x, none.x);
    EXPECT_NE(engine::ui::DumpUI({.under = panel->Owner()}).find("SelectUI/Select_2/Label_ItemText"),
              std::string::npos);
}

TEST_F(StartEquipTest, OneRequestGoesOutPerOpeningWhateverEndsIt)
{
    // The server answers each request with an empty result, so no reply changes the masteries
    // between cases.
    Scenario({{"takeStartEquip", {{"result", json::object()}}}});
    // STAB has 86, above the 81 needed, so the second choice exists to be tapped.
    SetMasteries({{W::GUN, 90}, {W::STAB, 86}});
    struct Case
    {
        const char* name;
        std::function<void()> end;
        W sent;
    };
    const std::vector<Case> cases{
        {"a tap on the backdrop", [this] { backdrop->Close(); }, W::NONE},
        {"closing", [this] { panel->close(); }, W::NONE},
        {"the first choice", [this] { Tap(panel->p_select1()); }, W::GUN},
        {"the second choice", [this] { Tap(panel->p_select2()); }, W::STAB},
        {"no weapon", [this] { Tap(panel->p_selectNon()); }, W::NONE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Earlier cases have already sent requests, so each case is measured against the count
        // before its own opening.
        const size_t before = StartFlags().size();
        Open();
        c.end();
        // A closing sends once its fade-out has ended.
        Advance(0.2);
        EXPECT_FALSE(panel->p_isOpen());
        // Later taps and the closing after a choice send nothing more.
        Tap(panel->p_select1());
        Tap(panel->p_selectNon());
        panel->close();
        Advance(0.3);
        EXPECT_FALSE(panel->IsOpened());
        EXPECT_FALSE(panel->Owner()->ActiveSelf());
        const std::vector<json> flags = StartFlags();
        // Exactly one more request despite two late taps and a second close. The last flag must be
        // the case's own, so a late tap on the first choice cannot replace a NONE with GUN.
        ASSERT_EQ(flags.size(), before + 1);
        EXPECT_EQ(flags.back(), Flag(c.sent));
    }
}

TEST_F(StartEquipTest, AKindWithoutAStartingWeaponLeavesItsChoiceEmptyAndItsTapSendsNoWeapon)
{
    EXPECT_EQ(Ingame_StartEquip::StartItemCode(W::THROW), 8322) << "throwing has a weapon, only no ranking";
    // Zero is the answer for a kind that has no starting weapon.
    EXPECT_EQ(Ingame_StartEquip::StartItemCode(W::BLADE_STAB), 0);
    Scenario({{"takeStartEquip", {{"result", json::object()}}}});
    // A choice filled at one opening must not linger at the next, where no kind earns it.
    SetMasteries({{W::BLUNT, 90}});
    Open();
    EXPECT_NE(Text(panel->p_select1(), "Label_ItemText"), "");
    panel->close();
    Advance(0.2);

    // With no grades at all nothing can be ranked, so the first kind is NONE and its choice must
    // lose the blunt weapon's texts from the opening before.
    SetMasteries({});
    const int32_t before = WarningsWith("[Ingame_StartEquip] WeaponType Error ");
    Open();
    EXPECT_EQ(panel->p_firstWeapon(), W::NONE);
    // One warning per opening: the missing first kind is reported once, and the hidden second
    // choice adds none.
    EXPECT_EQ(WarningsWith("[Ingame_StartEquip] WeaponType Error "), before + 1);
    EXPECT_EQ(Text(panel->p_select1(), "Spr_Recommend/Label_Recommend"), "");
    EXPECT_EQ(Text(panel->p_select1(), "Label_ItemText"), "");
    Tap(panel->p_select1());
    Advance(0.3);
    const std::vector<json> flags = StartFlags();
    ASSERT_FALSE(flags.empty());
    EXPECT_EQ(flags.back(), Flag(W::NONE));
}

TEST_F(StartEquipTest, TheServerHandsOutOneStartingWeaponAndRefusesTheSecond)
{
    ScenarioFile("start-equip.json");
    // The blade's 60 is below 81, so at this opening there is no second choice. The server's reply
    // raises it to 84, which is what makes the second choice available later.
    SetMasteries({{W::GUN, 70}, {W::BLADE, 60}});
    Open();
    Tap(panel->p_select1());
    // The reply has to arrive before the masteries are read, since it carries the new grades.
    ASSERT_TRUE(Settle());
    Advance(0.2);
    EXPECT_FLOAT_EQ(player().GetFamiliarity(W::GUN), 92.0f) << "the reply's grades replace the player's";
    EXPECT_FLOAT_EQ(player().GetFamiliarity(W::BLADE), 84.0f);
    EXPECT_FALSE(ActionLogHas("이미 시작 아이템을 지급 받았어"));

    Open();
    EXPECT_EQ(panel->p_firstWeapon(), W::GUN);
    EXPECT_EQ(panel->p_secondWeapon(), W::BLADE) << "the new grades rank the next opening";
    // The panel does not hold back a second pick; the request goes out and the server is what
    // refuses it.
    Tap(panel->p_select2());
    ASSERT_TRUE(Settle());
    Advance(0.2);
    EXPECT_TRUE(ActionLogHas("이미 시작 아이템을 지급 받았어"));
    EXPECT_FLOAT_EQ(player().GetFamiliarity(W::GUN), 92.0f) << "a refusal changes nothing";
    // Both picks reached the server in order, the refused one included.
    EXPECT_EQ(ParamsOf("takeStartEquip"), (std::vector<json>{Flag(W::GUN), Flag(W::BLADE)}));
    EXPECT_FALSE(panel->IsOpened());
}

} // namespace
