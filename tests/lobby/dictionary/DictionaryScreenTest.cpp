// The encyclopedia screen on its shipped template over tables and texts of our own: the item part
// returns to weapons, blades and page 1 whenever it is shown, a cell opens the page on its whole
// list; the guide's and the background's menus stop at eleven entries, a page's blocks are reused
// and emptied, a missing picture falls back, and the back key closes an open page first.
#include "core/CoreComponents.h"
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "engine/json/Record.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "lobby/characters/QeUIL_Dictionary_ItemView.h"
#include "lobby/dictionary/DictionaryComponents.h"
#include "lobby/dictionary/QeUIL_Dictionary.h"
#include "lobby/dictionary/QeUIL_DictionaryPart_Guide.h"
#include "lobby/dictionary/QeUIL_Dictionary_ItemDetailPopup.h"
#include "match/items/ItemWidgetComponents.h"
#include "ui/ScreenFrameworkFixture.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/ListComponents.h"
#include "ui/widgets/QeUITabButton.h"
#include "ui/widgets/WidgetComponents.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

using Search = QeUIL_Dictionary_ItemView::QeE_SEARCH_TYPE;

// Nine blades (two pages), a bow and a bread.
std::string Items()
{
    // Codes run from 200 to 208. All eleven items share mtp 1 and igd 1, so only itp and wpt tell
    // the groups apart.
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < 9; ++i)
        items.push_back({{"cod", 200 + i}, {"mtp", 1}, {"itp", 8}, {"wpt", 1}, {"nam", "blade"}, {"igd", 1}});
    // Same itp as the blades but another wpt: a filter that took every weapon would list ten items
    // where the first test expects nine.
    items.push_back({{"cod", 300}, {"mtp", 1}, {"itp", 8}, {"wpt", 2}, {"nam", "bow"}, {"igd", 1}});
    // The only row with itp 6 and no wpt, which gives the food tab exactly one result.
    items.push_back({{"cod", 400}, {"mtp", 1}, {"itp", 6}, {"nam", "bread"}, {"igd", 1}});
    return nlohmann::json{{"items", items},
                          {"itemCombination", nlohmann::json::array()},
                          {"itemOptionColor", nlohmann::json::array()}}
        .dump();
}

// Builds a text table in memory and loads it the way a text asset is loaded. Each row is the key
// followed by fifteen copies of the same text, so a lookup gives that text whichever of those
// columns it reads. Keys and texts go in unescaped, so neither may hold the separator or a line
// break.
void AddTexts(const std::vector<std::pair<std::string, std::string>>& rows)
{
    std::string table;
    for (const auto& [key, text] : rows)
    {
        table += key;
        for (int column = 0; column < 15; ++column)
            table += "\xE2\x94\x83" + text;
        table += "\n";
    }
    LocalizationDB::StartTextLoad(std::make_shared<engine::TextAsset>(
        "DictionaryTexts.txt", std::vector<uint8_t>(table.begin(), table.end())));
}

class DictionaryScreenTest : public ScreenFrameworkFixture
{
protected:
    // Components and templates are registered first, then the item table and the texts are put in
    // place, and only then is the lobby entered and the screen opened, so the screen finds its
    // data from its first frame. A fatal assertion here keeps the test body from running, which is
    // why the tests use book without checking it.
    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        RegisterCoreComponents();
        RegisterKitComponents();
        RegisterListComponents();
        RegisterWidgetComponents();
        RegisterItemWidgetComponents();
        RegisterDictionaryComponents();
        for (const char* name : {"UIL_Dictionary", "UIL_Dictionary_SubTab", "UIL_Dictionary_SearchItem",
                                 "UIL_Dictionary_ItemDetailPopup"})
        {
            // The shipped prefab is read from the source tree. If it cannot be opened, the JSON
            // parser throws on the empty stream, so the test fails here and not later on a
            // half-built screen.
            std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/UI/" + name + ".prefab");
            AddTemplate(std::string(name) + ".prefab", nlohmann::json::parse(in));
        }
        (void)AddTexture("Textures/exp_guide_health.png");
        (void)AddTexture("Image/UI_Mark.png");
        Register();
        auto model = engine::json::ReadText<ItemDB::Model>(Items());
        ASSERT_TRUE(model.HasValue()) << model.ErrorMessage();
        GameDB::item = std::make_shared<const ItemDB>(std::move(model.Value()));
        // Twelve rule-book entries, no beginner guide; entry 0 with five blocks, entry 1 with three
        // (its second without a picture); two background chapters, one naming a missing picture.
        std::vector<std::pair<std::string, std::string>> rows;
        // Keys select_0 to select_11: one more than the menu shows, so the limit of eleven is
        // really reached.
        for (int i = 0; i < 12; ++i)
            rows.emplace_back("lobby_scenario/faq/select_" + std::to_string(i), "Entry " + std::to_string(i));
        for (int i = 0; i < 5; ++i)
        {
            rows.emplace_back("scenario_faq/select_0/set_" + std::to_string(i) + "_title",
                              "T" + std::to_string(i));
            rows.emplace_back("scenario_faq/select_0/set_" + std::to_string(i) + "_page",
                              "P" + std::to_string(i));
        }
        // Entry 1 gets titles but no page texts, and is shorter than entry 0, so showing it second
        // leaves two blocks over.
        for (int i = 0; i < 3; ++i)
            rows.emplace_back("scenario_faq/select_1/set_" + std::to_string(i) + "_title",
                              "U" + std::to_string(i));
        rows.emplace_back("scenario_faq/select_1/set_0_image", "exp_guide_health");
        // A single chapter, select_0, with two pages: page_0 is prose, while page_1 names a
        // picture that is not among the textures added above.
        rows.emplace_back("lobby_scenario/background/select_0", "Chapter");
        rows.emplace_back("scenario_background/select_0/page_0", "Long ago");
        rows.emplace_back("scenario_background/select_0/page_1", "exp_background_missing");
        AddTexts(rows);
        EnterLobby();
        UI().ChangeScene(QeE_UI_SCENE::L_Dictionary, QeE_UI_PART::L_Dictionary_Item);
        Step();
        book = UI().p_dictionaryUI();
        ASSERT_NE(book, nullptr);
    }
    void TearDown() override
    {
        // The item table and the texts are global state, so they are dropped after each test,
        // before the base fixture takes down the rest.
        GameDB::Clear();
        LocalizationDB::ResetGameText();
        ScreenFrameworkFixture::TearDown();
    }

    QeUIL_Dictionary_ItemView* View() const { return book->p_partItem()->p_dicItemView(); }
    // Name of the first tab in the sub-tab group whose selection mark is active. With no mark
    // active it returns "(none)", which makes a failed comparison readable.
    static std::string SelectedSubTab()
    {
        for (QeUITabButton* tab : QeUITabButton::GroupTabs(QeE_TOOGLE_GROUP::L_Dictionary_ItemSub))
            if (tab->p_selectUI() != nullptr && tab->p_selectUI()->ActiveSelf())
                return tab->Owner()->Name();
        return "(none)";
    }
    // The blocks under a page view's table, in order: (shown, title or text, picture name).
    static std::vector<std::string> Blocks(engine::SceneObject* view, const char* label)
    {
        // Inactive blocks are skipped, while a block that is active but emptied still counts and
        // reads "-|-". A shown title U0 with its picture reads "U0|exp_guide_health.png", and a
        // title whose texture is hidden or unset reads "U1|-".
        std::vector<std::string> blocks;
        engine::SceneObject* table = QeObjectFinder::FindChild(view, "Table");
        for (size_t i = 0; i < table->ChildCount(); ++i)
        {
            engine::SceneObject* block = table->Child(i);
            if (!block->ActiveSelf())
                continue;
            // A shown block must have both a child named by the label argument and one named
            // Texture, since both results are used directly.
            const engine::SceneObject* text = QeObjectFinder::FindChild(block, label);
            const auto* texture =
                QeObjectFinder::FindChild(block, "Texture")->GetComponent<engine::ui::UITexture>();
            blocks.push_back((text->ActiveSelf() ? text->GetComponent<engine::ui::UILabel>()->Text() : "-") +
                             "|" +
                             (texture->Owner()->ActiveSelf() && texture->MainTexture() != nullptr
                                  ? texture->MainTexture()->Name()
                                  : "-"));
        }
        return blocks;
    }

    QeUIL_Dictionary* book = nullptr;
};

TEST_F(DictionaryScreenTest, TheItemPartReturnsToBladesOnPageOneAndACellOpensItsWholeList)
{
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->p_listSearchData().size(), 9u) << "the blades";
    EXPECT_EQ(View()->p_curPage(), 1);
    // Nine blades on two pages mean that one page holds fewer than nine, which the stepping at the
    // end of this test relies on.
    EXPECT_EQ(View()->p_maxPage(), 2);
    EXPECT_EQ(SelectedSubTab(), "SubTab_0");

    // Page and tab are both moved off their defaults first. Otherwise the checks after the return
    // would also pass if nothing had been reset.
    View()->OnClick_Btn_PageRigth();
    EXPECT_EQ(View()->p_curPage(), 2);
    View()->OnClick_Tab_Food();
    EXPECT_EQ(View()->p_listSearchData().size(), 1u) << "the food after the weapons";
    UI().ChangeScene(QeE_UI_SCENE::L_Dictionary, QeE_UI_PART::L_Dictionary_Area);
    Step();
    UI().ChangeScene(QeE_UI_SCENE::L_Dictionary, QeE_UI_PART::L_Dictionary_Item);
    Step();
    EXPECT_EQ(View()->p_listSearchData().size(), 9u);
    EXPECT_EQ(View()->p_curPage(), 1);
    EXPECT_EQ(SelectedSubTab(), "SubTab_0");

    // A cell of page 1 opens the page on the whole list of nine.
    const std::vector<QeUIL_Dictionary_ItemView_Item*> cells = View()->p_listSearchItem();
    // Guards the calls to front() below, which need at least one cell.
    ASSERT_FALSE(cells.empty());
    cells.front()->OnClick_Btn_Info();
    QeUIL_Dictionary_ItemDetailPopup* page = Popups().p_itemDetail();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->p_curItemData(), cells.front()->data());
    // The first cell is index 0 of the list, so eight steps to the right end on index 8, the last
    // of the nine blades.
    for (int i = 0; i < 8; ++i)
        page->OnClick_Btn_Rigth();
    EXPECT_EQ(page->p_index(), 8) << "stepping reaches page 2's blade";
}

TEST_F(DictionaryScreenTest, GuideMenusStopAtElevenAndPagesReuseTheirBlocks)
{
    UI().ChangeScene(QeE_UI_SCENE::L_Dictionary, QeE_UI_PART::L_Dictionary_Guide);
    Step();
    QeUIL_DictionaryPart_Guide* guide = book->p_partGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->p_listRuleTitle().size(), 11u) << "twelve keys, eleven entries";
    EXPECT_TRUE(guide->p_listGuideTitle().empty()) << "no first key, no entry";
    // The grid's children are counted as well as the list, so an entry object left over in the
    // grid would show up here.
    EXPECT_EQ(QeObjectFinder::FindChild(guide->Owner(), "Grid_Rule")->ChildCount(), 11u);
    EXPECT_EQ(QeObjectFinder::FindChild(guide->Owner(), "Grid_Guide")->ChildCount(), 0u);

    QeUIL_Dictionary_GuideDetailView* view = guide->p_detailView();
    view->ShowRuleGuide(0);
    // Steps of zero seconds let the page fill in over several frames without advancing the time.
    for (int i = 0; i < 4; ++i)
        Step(0.0);
    EXPECT_EQ(view->p_blockCount(), 5u);
    view->ShowRuleGuide(1);
    for (int i = 0; i < 4; ++i)
        Step(0.0);
    // Entry 1 needs only three blocks, yet the count stays at the five made for entry 0: surplus
    // blocks are kept and emptied, not destroyed.
    EXPECT_EQ(view->p_blockCount(), 5u) << "made on demand, then reused";
    // Three titled blocks without texts (the first with its picture), two emptied ones.
    EXPECT_EQ(Blocks(view->Owner(), "Label_Title"),
              (std::vector<std::string>{"U0|exp_guide_health.png", "U1|-", "U2|-", "-|-", "-|-"}));

    // The back key closes the page first, then the screen handles it.
    EXPECT_TRUE(guide->_OnBack());
    EXPECT_FALSE(view->Owner()->ActiveSelf());
    // With the page closed there is nothing left for this part to handle, so it returns false and
    // passes the key on.
    EXPECT_FALSE(guide->_OnBack());
}

TEST_F(DictionaryScreenTest, ABackgroundPageNamingAMissingPictureShowsTheFallback)
{
    UI().ChangeScene(QeE_UI_SCENE::L_Dictionary, QeE_UI_PART::L_Dictionary_ResearchBackground);
    Step();
    auto* background = book->p_partResearchBackground();
    ASSERT_NE(background, nullptr);
    // Two pages but one button: the menu counts chapters, not pages.
    EXPECT_EQ(QeObjectFinder::FindChild(background->Owner(), "Grid_Button")->ChildCount(), 1u);
    background->p_detailView()->ShowResearchBackground(0);
    for (int i = 0; i < 4; ++i)
        Step(0.0);
    // The prose page fills only the label. The page naming the unknown picture hides its label and
    // shows UI_Mark.png, the other texture added in SetUp, in its place.
    EXPECT_EQ(Blocks(background->p_detailView()->Owner(), "Label_Content"),
              (std::vector<std::string>{"Long ago|-", "-|UI_Mark.png"}));
    EXPECT_TRUE(background->_OnBack());
    EXPECT_FALSE(background->_OnBack());
}

} // namespace
