// The skin collection screen on the test server's "characters" and "collections" account, over a
// collection table of the test's own: the theme list's order and counts, the claim and what it
// changes, the filter's reset, a request per entry of the screen, and the wallpaper's two openings
// and its back key during a capture.
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CollectionDB.h"
#include "data/tables/ProductDB.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/json/Record.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIWidget.h"
#include "lobby/LobbyOnServerFixture.h"
#include "lobby/characters/QeSkinCollectionManager.h"
#include "lobby/collection/CollectionComponents.h"
#include "lobby/collection/QeUIL_SkinCollection.h"
#include "lobby/collection/QeUIL_SkinCollectionPart_SkinCollection.h"
#include "lobby/collection/QeUIL_SkinCollectionPart_ThemeCollection.h"
#include "lobby/collection/QeUIL_SkinCollection_Wallpaper.h"
#include "match/presentation/SkinRenderer.h"
#include "net/api/UserApi.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/widgets/QeUIL_DropDown_Item.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace
{

using json = nlohmann::json;
namespace M = Varnholt::Model;
using Filter = QeUIL_SkinCollectionPart_ThemeCollection::QeE_SkinFilteringType;

constexpr const char* kDevice = "0b7c2e55-6a1d-4f3e-9c8b-1d2e3f4a5b6c";

// 12 (A) is rewarded by the content set; 11 (B) is complete; 4 (C) and 7 (seven skins) are not.
const json kTable = json::array({
    {{"cod", 12}, {"csts", {101}}, {"gds", {{"c", "1-GOLD"}, {"a", 500}}}},
    {{"cod", 11}, {"csts", {101, 901}}, {"gds", {{"c", "1-GEM"}, {"a", 100}}}},
    {{"cod", 4}, {"csts", {101, 102}}, {"gds", {{"c", "1-GEM"}, {"a", 50}}}},
    {{"cod", 7}, {"csts", {101, 102, 103, 104, 901, 902, 4701}}, {"gds", {{"c", "1-GEM"}, {"a", 70}}}},
});

// Arden (1): 101 default, 102 animated (Rare, Epic animated), 103 Common; Iriel (9): 901 default,
// 902 Legend.
constexpr std::string_view kSkins = R"(<CharacterSkinData>
  <Skin_101 SkinCode="101" CharacterType="Arden" DefaultSkin="True" Grade="Common" Grade_Live2D="Common"/>
  <Skin_102 SkinCode="102" CharacterType="Arden" DefaultSkin="False" ExistLive2D="True" Grade="Rare" Grade_Live2D="Epic"/>
  <Skin_103 SkinCode="103" CharacterType="Arden" DefaultSkin="False" Grade="Common" Grade_Live2D="Common"/>
  <Skin_901 SkinCode="901" CharacterType="Iriel" DefaultSkin="True" Grade="Common" Grade_Live2D="Common"/>
  <Skin_902 SkinCode="902" CharacterType="Iriel" DefaultSkin="False" Grade="Legend" Grade_Live2D="Legend"/>
</CharacterSkinData>
)";

// Builds the client's collection table from the same JSON that SetUp sends to the server, so
// codes, skins and rewards agree on both sides. A row added to kTable reaches both, but the
// expected orders and counts in the tests have to follow.
std::shared_ptr<const CollectionDB> ClientTable()
{
    CollectionDB::Model model;
    for (const json& row : kTable)
    {
        SkinCollectionData data;
        data.code = row["cod"];
        data.characterSkinTypes = row["csts"].get<std::vector<int32_t>>();
        // The goods code is what follows the first two characters: "1-GEM" becomes "GEM". The
        // server gets the text uncut, so a code in kTable needs a two-character lead.
        data.goods =
            M::Goods::CopyOf(M::Goods(M::GoodsType::ASSET, row["gds"]["c"].get<std::string>().substr(2),
                                      row["gds"]["a"].get<int32_t>()));
        model.skinCollectionList.push_back(data);
    }
    return std::make_shared<const CollectionDB>(std::move(model));
}

// The tests drive the real screen against the test server. EnterThemes comes first in each of
// them, because it sets the screen pointer that Cell and the tests' own steps go through.
class SkinCollectionScreenTest : public vhtest::LobbyOnServerFixture
{
protected:
    void SetUp() override
    {
        SetUpLobby();
        RegisterCollectionComponents();
        for (const char* name :
             {"UIL_SkinCollection", "UIL_SkinCollection_ThemeItem", "UIL_SkinCollection_SkinItem",
              "UIL_SkinCollection_CharacterItem", "UIL_RewardPopup", "UIL_SimpleComboBox"})
            AddTemplate(std::string(name) + ".prefab", ReadTemplate(std::string("content/lobby/UI/") + name));
        GameDB::product = std::make_shared<ProductDB>();
        GameDB::collection = ClientTable();
        QeSkinCollectionManager::Install();
        // The default skins 101 and 901 are what the account starts with. They make collection 11
        // complete with 2 of 2, leave 4 at 1 of 2 and 7 at 2 of 7, and the expected gauges and
        // lists rest on that.
        server->Control("POST", "game/pass", {{"collectionTable", kTable}, {"defaultSkins", {101, 901}}});
        // The skin table, read from a bundle of its own.
        auto tables = std::make_shared<engine::MemoryAssetSource>("skinTables");
        // Skin 4701 of collection 7 has no row here. It still counts towards the seven on that
        // cell's gauge, which is taken from the collection's own list of skins.
        tables->AddText("Data/CharacterSkinData.xml", kSkins);
        tables->AddText("Data/CharacterGradeData.xml",
                        "<CharacterGradeData><Grade_1 Code=\"1\"/></CharacterGradeData>");
        Resources().AddBundle(tables);
        auto model = engine::json::ReadText<CharacterDB::Model>(
            R"({"characters": [{"cod": 1, "dcs": 101, "acs": [101, 102, 103]}, {"cod": 9, "dcs": 901, "acs": [901, 902]}]})");
        ASSERT_TRUE(model.HasValue());
        GameDB::character = std::make_shared<const CharacterDB>(std::move(model.Value()));
        // The lobby is entered last, when the client's tables and the server's content are both in
        // place.
        ASSERT_TRUE(
            EnterLobbyAtServer({{"fromAccounts", true}, {"content", {"characters", "collections"}}}, kDevice))
            << logs->Text();
    }
    void TearDown() override
    {
        // The lobby goes down while the tables still stand, and GameDB is cleared afterwards, so
        // nothing in the lobby's own teardown meets an empty table.
        LobbyOnServerFixture::TearDown();
        GameDB::Clear();
    }

    // Enters the screen on its theme part and waits for the list.
    QeUIL_SkinCollectionPart_ThemeCollection* EnterThemes()
    {
        // The scene change needs a frame before the screen can be asked for, hence the Step ahead
        // of p_skinCollection.
        UI().ChangeScene(QeE_UI_SCENE::L_SkinCollection, QeE_UI_PART::L_SkinCollection_ThemeCollection);
        Step();
        screen = UI().p_skinCollection();
        EXPECT_NE(screen, nullptr) << logs->Text();
        // The ASSERT macros of googletest work only in functions returning void, so this helper
        // reports with EXPECT and returns null. The callers assert on the result before they use
        // it.
        if (screen == nullptr)
            return nullptr;
        QeUIL_SkinCollectionPart_ThemeCollection* part = screen->p_partThemeCollection();
        // The list arrives with the server's answer, some frames after the screen. Waiting for a
        // non-empty list works because kTable has rows; with an empty table this would run into
        // the time limit and fail.
        EXPECT_TRUE(PumpUntil([&] { return !part->p_listAllCollection().empty(); })) << logs->Text();
        return part;
    }
    // Keeps the order of the list, so comparing the codes checks the sorting as well as the
    // contents.
    static std::vector<int32_t> Codes(const std::vector<std::shared_ptr<M::UserCollection>>& list)
    {
        std::vector<int32_t> codes;
        for (const auto& entry : list)
            codes.push_back(entry->collection);
        return codes;
    }
    // Finds the cell that shows a collection now. Cells without data and inactive ones are passed
    // over, so a hidden cell that still holds the code is not returned. The tests look cells up
    // afresh for each press instead of keeping them, since the list is sorted again after a claim.
    // Null means no such cell.
    QeUIL_SkinCollection_ThemeItem* Cell(int32_t code) const
    {
        QeUIScrollView* view = screen->p_partThemeCollection()->p_scrollView();
        for (QeUIL_SkinCollection_ThemeItem* cell :
             view->GetItemList<QeUIL_SkinCollection_ThemeItem>().value_or(
                 std::vector<QeUIL_SkinCollection_ThemeItem*>{}))
            if (cell->p_data() && cell->p_data()->collection == code && cell->Owner()->ActiveSelf())
                return cell;
        return nullptr;
    }
    // A missing object or label gives "(none)", so a wrong name shows up as a readable mismatch
    // and not as a null access.
    static std::string LabelOf(const engine::Component* root, std::string_view name)
    {
        const engine::SceneObject* object = QeObjectFinder::FindChild(root->Owner(), name);
        const auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : std::string("(none)");
    }
    // Looks at the whole hierarchy, so an object under a hidden parent counts as hidden even when
    // its own switch is on. A name that is not found counts as not shown too.
    static bool Shown(const engine::Component* root, std::string_view name)
    {
        const engine::SceneObject* object = QeObjectFinder::FindChild(root->Owner(), name);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // This one-argument Sent hides the base class's version by name, so the call inside has to be
    // qualified.
    size_t Sent(const std::string& part) const { return LobbyOnServerFixture::Sent("GET", part); }

    // Null until EnterThemes has found the screen.
    QeUIL_SkinCollection* screen = nullptr;
};

TEST_F(SkinCollectionScreenTest, TheListOrdersClaimableThenInProgressThenRewardedAndCountsThem)
{
    QeUIL_SkinCollectionPart_ThemeCollection* part = EnterThemes();
    ASSERT_NE(part, nullptr);
    // The table's order is 12, 11, 4, 7. The claimable 11 comes to the front, 4 and 7 keep their
    // order as the ones in progress, and the rewarded 12 goes to the end.
    EXPECT_EQ(Codes(part->p_listAllCollection()), (std::vector<int32_t>{11, 4, 7, 12}));
    EXPECT_EQ(Codes(part->p_listCompleteCollection()), (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(Codes(part->p_listProgressCollection()), (std::vector<int32_t>{4, 7})) << "the server's order";
    EXPECT_EQ(part->p_listReward(), (std::vector<int32_t>{11}));
    EXPECT_TRUE(screen->p_themeRedDot()->ActiveSelf());
    // Complete means 11 and 12, whether rewarded or not: 2 of 4, hence 50%. The red dot, in
    // contrast, follows the reward list, which holds only 11.
    EXPECT_EQ(LabelOf(part, "Label_Count"), "2/4");
    EXPECT_EQ(LabelOf(part, "Label_Percentage"), "50%");

    // The claimable cell: its count, its claim; a cell in progress greys its claim.
    QeUIL_SkinCollection_ThemeItem* b = Cell(11);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(LabelOf(b, "Label_Gauge"), "2 / 2");
    EXPECT_TRUE(Shown(b, "Sprite_RedDot"));
    // Seven skins: six icons, counted against seven.
    QeUIL_SkinCollection_ThemeItem* seven = Cell(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(LabelOf(seven, "Label_Gauge"), "2 / 7");
    // The cell has room for six icons, which take the first six codes in the table's order: 101,
    // 102, 103, 104, 901, 902. The last icon is therefore 902, and the seventh skin, 4701, shows
    // only in the count.
    const auto icons = seven->p_listSkins();
    ASSERT_EQ(icons.size(), 6u);
    EXPECT_EQ(icons.back()->p_skinCode(), 902);
    EXPECT_TRUE(
        std::all_of(icons.begin(), icons.end(), [](auto* icon) { return icon->Owner()->ActiveSelf(); }));
    // A greyed claim sends nothing.
    Cell(4)->OnClick_Btn_Reward();
    // Runs a frame, so that a request started by the press would have gone out before the count is
    // read.
    Step(0.0);
    EXPECT_EQ(Sent("/colletions/reward/"), 0u);
    // The rewarded cell: the clear mark and the story button, no reward group.
    QeUIL_SkinCollection_ThemeItem* a = Cell(12);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(Shown(a, "Sprite_Clear"));
    EXPECT_TRUE(Shown(a, "Scenario"));
    EXPECT_FALSE(Shown(a, "Reward"));
}

TEST_F(SkinCollectionScreenTest, ClaimingBMarksItEverywhereAndTurnsTheRedDotOff)
{
    QeUIL_SkinCollectionPart_ThemeCollection* part = EnterThemes();
    ASSERT_NE(part, nullptr);
    Cell(11)->OnClick_Btn_Reward();
    Cell(11)->OnClick_Btn_Reward(); // a second press while the first is out sends nothing more
    // The reward list empties only when the server has answered, so waiting for it covers the
    // whole claim. Counting requests after this point also catches a second one sent by the second
    // press.
    ASSERT_TRUE(PumpUntil([&] { return part->p_listReward().empty(); })) << logs->Text();
    EXPECT_EQ(Sent("/colletions/reward/" + std::to_string(me) + "/11"), 1u);
    // Once rewarded, 11 moves from the front to behind the ones in progress, ahead of 12. The
    // complete list stays the same, as 11 was already complete before the claim.
    EXPECT_EQ(Codes(part->p_listAllCollection()), (std::vector<int32_t>{4, 7, 11, 12}));
    EXPECT_EQ(Codes(part->p_listCompleteCollection()), (std::vector<int32_t>{11, 12}));
    // Position 2 is collection 11 in the new order 4, 7, 11, 12.
    EXPECT_TRUE(part->p_listAllCollection()[2]->rewarded);
    EXPECT_FALSE(screen->p_themeRedDot()->ActiveSelf());
    // The reward popup tells the amount.
    Step(0.5);
    auto* popup = Popups().p_reward();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Owner()->ActiveSelf());
    EXPECT_EQ(LabelOf(popup, "Label_Desc"), "{0}개_를 얻었습니다.")
        << "the key, formatted: no rows are loaded";
    // The manager dropped it: no unclaimed collection is complete.
    const auto manager = QeSkinCollectionManager::Current();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->GetSkinCollectionReward());
}

TEST_F(SkinCollectionScreenTest, AFailedClaimLeavesTheCellClaimableAndTheNextPressClaims)
{
    QeUIL_SkinCollectionPart_ThemeCollection* part = EnterThemes();
    ASSERT_NE(part, nullptr);
    // The failure is set for the claim route only and is used up by one request: the second press
    // below goes through without any further control.
    server->Control("POST", "game/pass/fail", {{"route", "claim"}, {"cod", 500}});
    // Entering the screen may have left loading events behind. Clearing them makes the wait for
    // two events, one show and one hide, cover this claim alone.
    presenter->loading.clear();
    Cell(11)->OnClick_Btn_Reward();
    ASSERT_TRUE(PumpUntil([&] { return presenter->loading.size() == 2; })) << logs->Text();
    EXPECT_EQ(presenter->loading, (std::vector<std::string>{"show 10", "hide"}));
    // A failed claim leaves the client's state as it was: the reward list, the cell's data and the
    // red dot still say claimable, and the next press depends on that.
    EXPECT_EQ(part->p_listReward(), (std::vector<int32_t>{11})) << "still claimable";
    EXPECT_FALSE(Cell(11)->p_data()->rewarded);
    EXPECT_TRUE(screen->p_themeRedDot()->ActiveSelf());
    // The button takes the next press.
    Cell(11)->OnClick_Btn_Reward();
    ASSERT_TRUE(PumpUntil([&] { return part->p_listReward().empty(); })) << logs->Text();
    // Two requests in all: the failed claim and the one that went through.
    EXPECT_EQ(Sent("/colletions/reward/"), 2u);
}

TEST_F(SkinCollectionScreenTest, TabsKeepTheListResetTheFilterAndEachEntryAsksAgain)
{
    QeUIL_SkinCollectionPart_ThemeCollection* part = EnterThemes();
    ASSERT_NE(part, nullptr);
    // The filter is moved off ALL first, as otherwise neither the ignored value nor the later
    // reset could be told from no change.
    part->SelectComboBoxItem(QeDropDownValue(Filter::Progress));
    EXPECT_EQ(part->p_selectTab(), Filter::Progress);
    part->SelectComboBoxItem(QeDropDownValue(QeE_UI_PART::None)); // a foreign value: logged, ignored
    EXPECT_EQ(part->p_selectTab(), Filter::Progress);
    // Entering has already asked for the list, so the later counts are compared with this number
    // and not with a fixed one.
    const size_t asked = Sent("/colletions/list");

    UI().ChangeScene(QeE_UI_SCENE::L_SkinCollection, QeE_UI_PART::L_SkinCollection_SkinCollection);
    Step();
    UI().ChangeScene(QeE_UI_SCENE::L_SkinCollection, QeE_UI_PART::L_SkinCollection_ThemeCollection);
    Step();
    EXPECT_EQ(part->p_selectTab(), Filter::ALL) << "back on the themes the filter is ALL again";
    EXPECT_EQ(Sent("/colletions/list"), asked) << "a tab change keeps the list";

    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    Step();
    // The part is still there after the screen is left, and only its lists are emptied. The same
    // pointer is used again for the next entry.
    EXPECT_TRUE(part->p_listAllCollection().empty()) << "leaving clears the parts";
    UI().ChangeScene(QeE_UI_SCENE::L_SkinCollection, QeE_UI_PART::L_SkinCollection_ThemeCollection);
    ASSERT_TRUE(PumpUntil([&] { return !part->p_listAllCollection().empty(); }));
    // Exactly one more request: a new entry of the screen asks again, while the tab changes before
    // it added none.
    EXPECT_EQ(Sent("/colletions/list"), asked + 1);
}

TEST_F(SkinCollectionScreenTest, CountsAndSharesOfTheThemeList)
{
    QeUIL_SkinCollectionPart_ThemeCollection* part = EnterThemes();
    ASSERT_NE(part, nullptr);
    // The value is the number of the collection's skins that the account has. It is compared with
    // the length of the row's skin list: 11 with value 2 is complete at 2 of 2, and 4 with value 1
    // is not.
    const auto record = [](int32_t code, int32_t value, bool rewarded)
    {
        M::UserCollection entry;
        entry.collection = code;
        entry.value = value;
        entry.rewarded = rewarded;
        return entry;
    };
    struct Case
    {
        std::vector<M::UserCollection> list;
        std::string count, percent;
        float slider;
    };
    // In the second case 11 is complete while 4 (1 of 2) and 7 (0 of 7) are not, so the share is 1
    // / 3 and the percentage prints its decimals. The empty list must come out as 0, not as a
    // division by zero. In the last case 99 has a value of 5 but no row to measure it against, so
    // only 12 counts: 1 of 2.
    const Case cases[] = {
        {{}, "0/0", "0%", 0.0f}, // none of none
        {{record(11, 2, false), record(4, 1, false), record(7, 0, false)}, "1/3", "33.33333%", 1.0f / 3.0f},
        {{record(12, 1, true), record(11, 2, false)}, "2/2", "100%", 1.0f},
        // A code without a row counts in the totals but is never complete.
        {{record(99, 5, false), record(12, 1, true)}, "1/2", "50%", 0.5f},
    };
    for (const Case& c : cases)
    {
        // The result is handed to the part directly, without the server. Each call replaces the
        // list before it: after the three records of the second case, the third reads 2/2 and not
        // 3/5.
        UserCollectionResult result;
        result.userCollectionList = c.list;
        part->OnUserCollection(result);
        EXPECT_EQ(LabelOf(part, "Label_Count"), c.count);
        EXPECT_EQ(LabelOf(part, "Label_Percentage"), c.percent);
        const engine::SceneObject* slider = QeObjectFinder::FindChild(part->Owner(), "Slider");
        EXPECT_FLOAT_EQ(slider->GetComponent<engine::ui::UIProgressBar>()->Value(), c.slider) << c.count;
    }
}

TEST_F(SkinCollectionScreenTest, TheWallpaperOpensOnTheYearsOrTheWeaponsAndHoldsTheBackKeyDuringACapture)
{
    ASSERT_NE(EnterThemes(), nullptr);
    screen->ShowShare();
    Step(0.0);
    QeUIL_SkinCollection_Wallpaper* wallpaper = screen->p_share();
    ASSERT_NE(wallpaper, nullptr);
    ASSERT_TRUE(wallpaper->IsShown());
    // Opened from the themes, the wallpaper shows the year tabs with 18 selected, while the weapon
    // tabs and the character list stay hidden.
    EXPECT_TRUE(Shown(wallpaper, "Grid_Skin"));
    EXPECT_FALSE(Shown(wallpaper, "Grid_Character"));
    EXPECT_TRUE(Shown(wallpaper, "SKin_18"));
    EXPECT_FALSE(Shown(wallpaper, "SKin_19"));
    EXPECT_FALSE(Shown(wallpaper, "CharacterList"));

    // A true result means that the key was taken. The same result comes back during the capture
    // further down, where the wallpaper stays open, so IsShown has to be checked along with it.
    EXPECT_TRUE(screen->_OnBack()) << "back closes it";
    EXPECT_FALSE(wallpaper->IsShown());

    // From the character part: the weapons, punch first.
    UI().ChangeScene(QeE_UI_SCENE::L_SkinCollection, QeE_UI_PART::L_SkinCollection_CharacterCollection);
    Step();
    screen->ShowShare();
    Step(0.0);
    EXPECT_TRUE(Shown(wallpaper, "Grid_Character"));
    EXPECT_FALSE(Shown(wallpaper, "Grid_Skin"));
    EXPECT_TRUE(Shown(wallpaper, "SKin_Punch"));
    EXPECT_FALSE(Shown(wallpaper, "SKin_Bow"));
    // A capture hides the buttons and the tab grid, and the back key is held while it runs (the
    // capture's file never comes here, so it runs to the end of the test).
    wallpaper->OnClick_Btn_Capture();
    Step(0.0);
    ASSERT_TRUE(wallpaper->IsCapturing());
    EXPECT_FALSE(Shown(wallpaper, "Grid_Character"));
    EXPECT_FALSE(Shown(wallpaper, "Button_Close"));
    EXPECT_TRUE(Shown(wallpaper, "SKin_Punch")) << "the pictures stay on the capture";
    EXPECT_TRUE(screen->_OnBack()) << "taken, so the screen is not left";
    // Unlike the first back press, this one leaves the wallpaper open: while the capture runs, the
    // key is swallowed.
    EXPECT_TRUE(wallpaper->IsShown());
    // Entering the screen again hides it.
    UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
    Step();
    UI().ChangeScene(QeE_UI_SCENE::L_SkinCollection, QeE_UI_PART::L_SkinCollection_ThemeCollection);
    Step();
    // The capture was still running when the screen was left, and entering again hides the
    // wallpaper all the same.
    EXPECT_FALSE(wallpaper->Owner()->ActiveSelf());
}

TEST_F(SkinCollectionScreenTest, TheFirstBoundSkinIsPreviewedAndSixTapsPlayEveryVoiceOnce)
{
    ASSERT_NE(EnterThemes(), nullptr);
    UI().ChangeScene(QeE_UI_SCENE::L_SkinCollection, QeE_UI_PART::L_SkinCollection_SkinCollection);
    // Gives the part a few frames to fill its cells, as the selection checked below is made when
    // the first cell is bound.
    for (int i = 0; i < 3; ++i)
        Step(0.0);
    QeUIL_SkinCollectionPart_SkinCollection* skins = screen->p_partSkinCollection();
    ASSERT_NE(skins, nullptr);
    // Checks that the skin table was read from its bundle before anything is said about order, so
    // a loading problem shows up here with the log.
    ASSERT_EQ(GameDB::TableOf(GameDB::character).GetCharacterSkinList().size(), 5u) << logs->Text();
    // Arden's 103 (Common) before her animated 102 (Epic), then Iriel's 902; 103 is bound first.
    ASSERT_EQ(skins->p_listAllGradeSkin().size(), 3u);
    // The index is the number given before sorting: 102 is 1, 103 is 2 and 902 is 3. 103 comes
    // first by grade but keeps its index 2. The product table is empty here, so 102 has no ticket
    // entry and the list holds three.
    EXPECT_EQ(skins->p_selectSkinItemCode(), 103);
    EXPECT_EQ(skins->p_selectSkinItemIndex(), 2);
    EXPECT_EQ(skins->p_renderer()->SkinCode(), 103);
    // None of the three is owned. The default skins 101 and 901, which the account has, are left
    // out of both numbers.
    EXPECT_EQ(LabelOf(skins, "Label_Count"), "[ffb156]0[-] / 3");
    // Tapping the selected cell again changes nothing; another cell moves the selection.
    QeUIL_SkinCollection_Item* first = skins->p_selectSkinItem();
    ASSERT_NE(first, nullptr);
    first->OnClick_Btn_Select();
    EXPECT_EQ(skins->p_selectSkinItemCode(), 103);
    QeUIScrollView* view =
        QeObjectFinder::FindChild(skins->Owner(), "ScrollView")->GetComponent<QeUIScrollView>();
    for (QeUIL_SkinCollection_Item* cell :
         view->GetItemList<QeUIL_SkinCollection_Item>().value_or(std::vector<QeUIL_SkinCollection_Item*>{}))
        if (cell->p_data() && cell->p_data()->p_data().p_skinCode() == 902)
            cell->OnClick_Btn_Select();
    EXPECT_EQ(skins->p_selectSkinItemCode(), 902);
    // The first cell has to lose its line when 902 is selected, otherwise two cells would look
    // selected.
    EXPECT_FALSE(Shown(first, "Sprite_SelectedLine"));

    // Six taps: the order is a shuffle of the six situations, and the seventh starts a new one.
    for (int tap = 0; tap < 6; ++tap)
        skins->OnClick_Btn_CharacterView();
    // The counter goes back to 0 after the sixth tap, so it runs from 0 to 5 as a position in the
    // order, and the seventh tap brings it to 1.
    EXPECT_EQ(skins->p_playSoundCount(), 0);
    // The order is random, so a sorted copy is compared. That proves each of the six situations is
    // there once without fixing their sequence.
    std::array<int32_t, 6> order = QeUIL_SkinCollectionPart_SkinCollection::VoiceOrder();
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::array<int32_t, 6>{0, 1, 2, 3, 7, 8}));
    skins->OnClick_Btn_CharacterView();
    EXPECT_EQ(skins->p_playSoundCount(), 1);
}

TEST_F(SkinCollectionScreenTest, TheWallpaperTintsBySkinsOwnedWhenItOpens)
{
    ASSERT_NE(EnterThemes(), nullptr);
    QeUIL_SkinCollection_Wallpaper* wallpaper = screen->p_share();
    ASSERT_NE(wallpaper, nullptr);
    // The picture is found by a name that ends in its skin code, the same form of name that
    // SkinCodeOf reads.
    const auto colour = [&](int32_t skin)
    {
        const engine::SceneObject* picture = QeObjectFinder::FindChild(
            wallpaper->Owner(), "Texture_Collection_CharFull_" + std::to_string(skin));
        return picture->GetComponent<engine::ui::UIWidget>()->GetColor();
    };
    const engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const engine::Color dark{0.2f, 0.2f, 0.2f, 1.0f};
    screen->ShowShare();
    Step(0.0);
    EXPECT_EQ(colour(102), dark) << "not bought yet";
    EXPECT_TRUE(screen->_OnBack());
    // Bought since: in full colour at the next opening.
    M::CharacterSkin bought;
    bought.characterClass = 1;
    bought.characterSkinType = 102;
    bought.owned = true;
    bought.skinEnableType = M::SkinEnableType::PURCHASE;
    // Only the account changes here; the wallpaper is closed and is told nothing. The tint is
    // worked out on opening, so the purchase shows after the next ShowShare.
    QeProductManager::Instance().SetAllSkinList(bought);
    screen->ShowShare();
    Step(0.0);
    EXPECT_EQ(colour(102), white);
}

// Needs no lobby and no server, because SkinCodeOf is static and works on the name alone.
TEST(SkinCollectionWallpaper, APictureNameGivesItsSkinCodeOnlyWhenTheRestIsDigits)
{
    // 0 stands for no skin, and a literal 0 gives the same result. Leading zeros are dropped
    // (00901 is 901), a letter or a minus sign spoils the whole number, and 99999999999 is beyond
    // the int32 limit of 2147483647. The prefix may stand later in the name, as in the case that
    // gives 7.
    const std::pair<const char*, int32_t> cases[] = {
        {"Texture_Collection_CharFull_102", 102},
        {"Texture_Collection_CharFull_00901", 901},
        {"Texture_Collection_CharFull_0", 0},
        {"Texture_Collection_CharFull_", 0},
        {"Texture_Collection_CharFull_12a", 0},
        {"Texture_Collection_CharFull_-5", 0},
        {"Texture_Collection_CharFull_99999999999", 0},
        {"Old_Texture_Collection_CharFull_7", 7},
        {"SKin_18", 0},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(QeUIL_SkinCollection_Wallpaper::SkinCodeOf(name), code) << name;
}

} // namespace
