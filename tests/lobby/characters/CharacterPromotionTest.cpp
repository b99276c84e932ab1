// The character detail screen's stat part and its popups on the test server's "characters" and
// "shop" accounts (class 1 bought at one star with 50 of its 100 adaptation, two boosts owned):
// the stat rows and masteries, the ability popup's guide link, the story and record popup with
// its interview picture, the boost popup's count, price and gold preview, and the promotion's
// result scene. The tables are the shipped content's.
#include "core/TessFileHandler.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Tween.h"
#include "engine/json/Record.h"
#include "engine/platform/Files.h"
#include "engine/platform/Shell.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UIWidget.h"
#include "lobby/LobbyOnServerFixture.h"
#include "lobby/characters/PromotionRules.h"
#include "lobby/characters/QeUIL_CharacterDetail.h"
#include "lobby/characters/QeUIL_CharacterDetail_Mastery_Item.h"
#include "lobby/characters/QeUIL_CharacterDetail_Promotion_Ani_Popup.h"
#include "lobby/characters/QeUIL_CharacterDetail_Promotion_Popup.h"
#include "lobby/characters/QeUIL_CharacterDetail_Stat.h"
#include "lobby/characters/QeUIL_CharacterDetail_Stat_Item.h"
#include "lobby/characters/QeUIL_CharacterDetail_Stat_Popup.h"
#include "lobby/characters/QeUIL_CharacterDetail_Story_Popup.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_GoodsItem.h"
#include "model/TextRows.h"
#include "model/records/Goods.h"
#include "model/state/QeInvenManager.h"
#include "net/api/ApiConstants.h"
#include "net/api/CharacterApi.h"
#include "resources/WebTextureCache.h"
#include "support/WebPictures.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUISlider.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace
{

using json = nlohmann::json;
namespace M = Varnholt::Model;
using GradeInfo = QeUIL_CharacterDetail_Mastery_Item::GradeInfo;
using W = QeE_WEAPON_TYPE;

// Every test in the fixture enters the lobby with this one device id, so the account that SetUp
// prepares on the server is the one the test signs in to.
constexpr const char* kDevice = "3b8e1f60-5c2a-4d7e-9f14-a6c0d2e8b175";
// This id has to be the same in three places: the server's product, the local ProductDB entry and
// the inventory row. SetUp also spells it out inside the goods string "13-CHARACTER_EXP_25", which
// must change along with it.
constexpr const char* kBoost = "CHARACTER_EXP_25";
// SetUp sends this price to the server and InstallTables puts it into the local product, so what
// the popup previews and what the server charges agree.
constexpr int kPrice = 100;

// The path is relative to the source tree. A file that cannot be opened gives an empty string and
// no error here, so the failure only shows where the text is used.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Walks the path one name at a time through direct children; the first child of that name wins,
// and whether an object is active plays no part. A null root or a name that is not found gives
// null.
engine::SceneObject* Find(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* at = root;
    size_t start = 0;
    // The last name ends at path.size(), which sets start to size + 1 and ends the loop:
    // "Use/Label_Count" has 15 characters, so start goes 0, 4, 16. With an empty path the body
    // still runs once and looks for a child with an empty name, so it does not return the root.
    while (at != nullptr && start <= path.size())
    {
        // For the last name find returns npos, the largest size_t, and the minimum turns that into
        // the end of the path.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        engine::SceneObject* next = nullptr;
        for (size_t i = 0; i < at->ChildCount() && next == nullptr; ++i)
            if (at->Child(i)->Name() == name)
                next = at->Child(i);
        at = next;
        start = end + 1;
    }
    return at;
}

// A missing object or label returns a marker text instead of an empty string, so a check that a
// label is "" cannot pass just because the path is wrong.
std::string TextAt(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* object = Find(root, path);
    auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
    return label != nullptr ? label->Text() : "<no label at " + std::string(path) + ">";
}

// False means hidden, under a hidden parent, or not there at all. A check for false therefore says
// most when the same path is also seen shown in the test.
bool ShownAt(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* object = Find(root, path);
    return object != nullptr && object->ActiveInHierarchy();
}

// A missing slider reads -1, which lies outside the 0 to 1 fractions the tests compare with.
float SliderAt(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* object = Find(root, path);
    auto* slider = object != nullptr ? object->GetComponent<QeUISlider>() : nullptr;
    return slider != nullptr ? slider->Value() : -1.0f;
}

// Brings up the lobby against the test server with class 1 selected on the detail screen. Client
// and server state are set separately here: the Set helpers change only the client's copy, while
// server->Control changes the server's, so a test that needs both to agree must write both.
class CharacterPromotionTest : public vhtest::LobbyOnServerFixture
{
protected:
    void SetUp() override
    {
        SetUpLobby();
        // The interview pictures come from the same server's web resources.
        ApiHostSettings hosts;
        // The .invalid domain is reserved and never resolves, so a request that went to the live
        // host would fail instead of leaving the test setup.
        hosts.liveHost = "live.invalid";
        hosts.webResourceGlobal = vhtest::WebPictures::BaseUrl(*server);
        ApiConstants::Configure(hosts, [] { return std::string("KR"); });
        ApiConstants::SetServerUrl(server->baseUrl() + "/api");
        // Each name serves twice: with ".prefab" added it is the key in the bundle, and without it
        // the path under content/lobby/UI/.
        for (const char* name :
             {"UIL_CharacterDetail", "UIL_CharacterDetail_Item",
              "UIL_CharacterDetail_SkillTooltip_StatusEffectItem", "UIL_CharacterDetail_Stat_Item",
              "UIL_CharacterDetail_Mastery_Item", "UIL_CharacterDetail_Stat_Popup",
              "UIL_CharacterDetail_Story_Popup", "UIL_CharacterDetail_Story_Item",
              "UIL_CharacterDetail_Promotion_Popup", "UIL_CharacterDetail_Promotion_Ani_Popup"})
            AddTemplate(std::string(name) + ".prefab", ReadTemplate(std::string("content/lobby/UI/") + name));
        bundle->AddText("Data/CharacterGradeData.xml",
                        ReadFile("content/tables/Tables/CharacterGradeData.xml"));
        bundle->AddText("Data/CharacterSkinData.xml",
                        ReadFile("content/tables/Tables/CharacterSkinData.xml"));

        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may rely on
        // everything prepared here. TearDown still runs.
        ASSERT_TRUE(
            EnterLobbyAtServer({{"fromAccounts", true}, {"content", {"characters", "shop"}}}, kDevice))
            << logs->Text();
        // Comes after the entry, so these tables replace whatever GameDB holds for characters and
        // products by then.
        InstallTables();
        // The boost product and the gold both sides count with.
        json product = {{"pid", kBoost}, {"iap", ""}, {"pm", 2},
                        {"pri", kPrice}, {"scp", 0},  {"gs", {{"c", "13-CHARACTER_EXP_25"}, {"a", 1}}}};
        server->Control(
            "POST", "game/lobby/account",
            {{"userNum", me}, {"products", json::array({product})}, {"balances", {{"gld", 3000}}}});
        // The same 3000 the server was just given. At 100 a boost it pays for 30, so gold limits
        // nothing unless a test lowers it.
        SetGold(3000);
        SetOwnedBoosts(2);

        // Account and the detail screen work from the player's character list, so it has to be in
        // before the scene changes and a class is selected.
        bool loaded = false;
        CharacterApi::RequestAllCharacterList([&](auto) { loaded = true; });
        ASSERT_TRUE(PumpUntil([&] { return loaded; })) << logs->Text();

        UI().ChangeScene(QeE_UI_SCENE::L_Character_Detail);
        Step();
        detail = UI().p_characterDetailUI();
        ASSERT_NE(detail, nullptr) << logs->Text();
        Select(1);
    }
    void TearDown() override
    {
        // The base fixture goes first, so whatever it shuts down can still read the tables. GameDB
        // is static and would otherwise carry them into the next test of the same process.
        LobbyOnServerFixture::TearDown();
        GameDB::Clear();
    }

    // The shipped character table, with every grade's abilities for class 31 (not owned) so that
    // the grade shown can be told from the numbers.
    void InstallTables()
    {
        Register();
        auto model =
            engine::json::ReadText<CharacterDB::Model>(ReadFile("content/server/metaData/character.json"));
        ASSERT_TRUE(model.HasValue()) << model.ErrorMessage();
        for (CharacterClassData& row : model.Value().characters)
            if (row.characterNum == 31)
            {
                // Grade g gets an attack of 10g and a health of 100g, so a number on screen tells
                // its grade: 50 and 500 mean grade 5, 40 and 400 grade 4. The rows go in by
                // ascending grade, which puts grade g at index g - 1.
                row.ability.clear();
                for (int grade = 1; grade <= 5; ++grade)
                {
                    M::CharacterStat stat;
                    stat.offence = 10.0f * static_cast<float>(grade);
                    stat.health = 100.0f * static_cast<float>(grade);
                    // The ability popup's health row shows maxHealth, so this field has to carry
                    // the grade's number as well.
                    stat.maxHealth = stat.health;
                    row.ability.push_back(stat);
                }
            }
        // The class 31 edit has to be finished before this point: the table is published as const
        // and the model is moved into it.
        GameDB::character = std::make_shared<const CharacterDB>(std::move(model.Value()));
        // The local product table holds the boost and nothing else, so no other product can be
        // looked up in these tests.
        auto products = std::make_shared<ProductDB>();
        M::Product boost;
        boost.productId = kBoost;
        boost.purchaseMethod = M::PurchaseMethod::GOLD;
        boost.price = static_cast<float>(kPrice);
        boost.goods = M::Goods(M::GoodsType::INSTANT, kBoost, 1);
        products->products.push_back(boost);
        GameDB::product = products;
    }
    // Changes only the client's balance. The server keeps its 3000, which is enough for tests that
    // look at the popup without buying.
    void SetGold(int gold) { QePlayerInfo::Instance().p_user()->gold = gold; }
    void SetOwnedBoosts(int count)
    {
        // Owned boosts are a TICKET row, although the product's goods are of type INSTANT with the
        // same id; a lookup of the owned amount must ask for TICKET. The count is the new total
        // and not an addition: the price test goes from 2 to 0 and then expects the first boost to
        // cost gold.
        const M::InvenGoods boosts(M::GoodsType::TICKET, kBoost, count, me);
        QePlayerInfo::Instance().p_invenManager()->Update(boosts, true);
    }
    // Selects a class and waits until its skins have been asked for again and the stat part shows
    // it. It relies on the screen sending that request even for the class already shown, as when
    // the promotion row test selects class 1 a second time; without the request the wait runs out.
    void Select(int characterClass)
    {
        detail->SelectCharacter(characterClass, false, false);
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                return Sent("/characters/" + std::to_string(characterClass) + "/skins") >
                           skinsAsked[characterClass] &&
                       detail->p_stat()->p_characterClass() == characterClass;
            }))
            << "asked " << Sent("/characters/" + std::to_string(characterClass) + "/skins") << " after "
            << skinsAsked[characterClass] << ", the stat part shows " << detail->p_stat()->p_characterClass();
        // The request count only grows, so the next selection of this class must wait for a number
        // above this one. It is read after the wait, so requests that arrived meanwhile are not
        // taken for the next selection's.
        skinsAsked[characterClass] = Sent("/characters/" + std::to_string(characterClass) + "/skins");
        Step(0.0);
    }
    // Counts GET requests only. The boost purchase, the promotion and the record requests are
    // checked through it too, so they have to stay GETs for those checks to hold.
    static size_t Sent(const std::string& part) { return LobbyOnServerFixture::Sent("GET", part); }
    // Frames of 50 ms for that long: one long frame would be cut to the clock's largest step.
    void Run(double seconds)
    {
        // The time is rounded up to whole frames: Run(0.12) takes three steps and lasts 0.15 s.
        for (double run = 0.0; run < seconds; run += 0.05)
            Step(0.05);
    }
    bool Logged(std::string_view text) const { return logs->Text().find(text) != std::string::npos; }
    const M::Character& Account(int characterClass) const
    {
        // The result refers to the player's own list. A test that wants a changed character copies
        // it first, as OpenBoosts does, or it would edit the account; a reference should not be
        // kept across a reload of the list. A class that is not there throws, which GoogleTest
        // reports as a failure.
        for (const M::Character& character : *QePlayerInfo::Instance().p_characters)
            if (character.characterClass == characterClass)
                return character;
        throw std::runtime_error("no such character");
    }
    // The pending change of the navigation bar's gold cells (every one shows the same).
    int GoldPreview() const
    {
        QeUIL_LobbyGlobalUI* overlay = UI().p_lobbyGlobalUI();
        // Stays 0 when there is no overlay or no gold cell. The tests that expect 0 therefore
        // first read -100 in the same popup, which proves that a cell was found.
        int change = 0;
        if (overlay != nullptr)
            for (auto* cell : overlay->Owner()->GetComponentsInChildren<QeUIL_LobbyGlobalUI_GoodsItem>(true))
                if (cell->p_type() == QeUIL_LobbyGlobalUI_GoodsItem::QeE_GOODS_TYPE::Gold)
                    change = cell->p_changedGoodsCount();
        return change;
    }
    engine::SceneObject* StatPart() const { return detail->p_stat()->Owner(); }
    // Opens the boost popup as if the class 1 character had the given adaptation. Only a copy is
    // changed, so the account keeps its own value and the stat part behind the popup does not
    // follow.
    QeUIL_CharacterDetail_Promotion_Popup* OpenBoosts(int exp)
    {
        M::Character character = Account(1);
        character.enhanceExp = exp;
        auto* popup = Popups().p_characterPromotion();
        // An ASSERT returns without a value and so cannot be used in a function that returns one.
        // The failure is noted here, and callers get null and have to check it.
        EXPECT_NE(popup, nullptr) << logs->Text();
        if (popup != nullptr)
            popup->SetData(character);
        Step(0.0);
        return popup;
    }
    // Sends only the press and no release, and runs no frame between or after the presses. The
    // tests therefore see the count, the labels and the shake just as the last press left them.
    void Press(QeUIL_CharacterDetail_Promotion_Popup* popup, bool plus, int times = 1)
    {
        for (int i = 0; i < times; ++i)
        {
            if (plus)
                popup->OnPress_Btn_Plus(true);
            else
                popup->OnPress_Btn_Minus(true);
        }
    }
    std::string BoxMessage() const
    {
        // A box that exists but is closed counts as no message, whatever its label still holds. An
        // empty result thus means that nothing is being shown to the player.
        engine::SceneObject* box = UI().p_messageBox() ? UI().p_messageBox()->Owner() : nullptr;
        if (box == nullptr || !UI().p_messageBox()->IsShown())
            return std::string();
        return TextAt(box, "MessagePivot/Label_Message");
    }

    // Borrowed from the UI and set near the end of SetUp; it is null if SetUp stops earlier.
    QeUIL_CharacterDetail* detail = nullptr;
    // For each class, the number of skin requests seen when Select last finished. A class not
    // selected yet starts at 0, the value the map creates on first access.
    std::map<int, size_t> skinsAsked;
};

// ---- The arithmetic ----

TEST(PromotionRules, PercentsProjectionsAndTheCountLimit)
{
    struct Percent
    {
        float percent;
        const char* text;
    };
    // From 1 upward the decimals are cut and not rounded, so 99.9 reads 99 and a bar that is not
    // full never claims 100. Below 1 one decimal stays, so a small gain such as 0.1 does not read
    // 0. Large values are not capped.
    for (const Percent& c : {Percent{0.5f, "0.5"}, Percent{99.9f, "99"}, Percent{0.0f, "0"},
                             Percent{33.3f, "33"}, Percent{0.1f, "0.1"}, Percent{10000.0f, "10000"}})
        EXPECT_EQ(PromotionRules::PercentNumber(c.percent), c.text) << c.percent;
    // 40 of 120 would be 0 in integer division, so this also checks that the division is done in
    // floating point.
    EXPECT_FLOAT_EQ(PromotionRules::Fraction(40, 120), 1.0f / 3.0f);
    // The 100 is a fraction and not a percentage: full is 1.0, and a grade without a maximum lies
    // far above it.
    EXPECT_FLOAT_EQ(PromotionRules::Fraction(5, 0), 100.0f) << "a grade without a maximum counts as full";

    // The largest count is the smallest that reaches the maximum.
    struct Limit
    {
        int exp, max, largest;
    };
    // The cases put one boost at 25: 75 + 25 is exactly 100, so one is enough, while 74 + 25 is 99
    // and needs a second. From 90 one boost is allowed although 15 of its 25 are lost; at 100 none
    // is.
    for (const Limit& c : {Limit{90, 100, 1}, Limit{0, 100, 4}, Limit{100, 100, 0}, Limit{76, 100, 1},
                           Limit{75, 100, 1}, Limit{74, 100, 2}})
    {
        // Both sides of the edge are checked. Testing only the largest count would also pass for a
        // rule that allows everything.
        EXPECT_TRUE(PromotionRules::WithinLimit(c.exp, c.max, c.largest)) << c.exp;
        EXPECT_FALSE(PromotionRules::WithinLimit(c.exp, c.max, c.largest + 1)) << c.exp;
    }
    // 90 + 25 would be 115.
    EXPECT_EQ(PromotionRules::Projected(90, 100, 1), 100) << "clamped to the maximum";

    // The preview moves by the change in cost: nothing while owned boosts are chosen.
    struct Preview
    {
        int before, after, owned, change;
    };
    // The cost of a count is the price times the boosts beyond those owned, never below zero, and
    // the change is the old cost minus the new. From 2 to 3 with 2 owned it goes from 0 to 100, so
    // the change is -100; from 1 to 0 with 2 owned both costs are 0 and nothing moves.
    for (const Preview& c : {Preview{2, 3, 2, -100}, Preview{3, 2, 2, 100}, Preview{1, 2, 2, 0},
                             Preview{1, 0, 0, 100}, Preview{0, 1, 0, -100}, Preview{1, 0, 2, 0}})
        EXPECT_EQ(PromotionRules::PreviewChange(c.before, c.after, c.owned, kPrice), c.change)
            << c.before << " -> " << c.after << " with " << c.owned;
}

// Works on table rows built by hand, so it needs neither server nor screen.
TEST(CharacterMasteries, StrongestFirstTiesInWeaponOrderAndTheBonusFlag)
{
    CharacterClassData row;
    M::CharacterStat first;
    // Three weapons tie at 20 below the gun's 30, and the other three are not set. That gives two
    // groups of equals whose order can only come from the weapon order, and shows that weapons
    // without a value are still listed.
    first.bladeFamiliarity = 20.0f;
    first.punchFamiliarity = 20.0f;
    first.gunFamiliarity = 30.0f;
    first.throwFamiliarity = 20.0f;
    row.ability = {first};
    auto order = [](const std::vector<GradeInfo>& entries)
    {
        std::vector<W> types;
        for (const GradeInfo& entry : entries)
            types.push_back(entry.weaponType);
        return types;
    };
    std::vector<GradeInfo> plain = QeUIL_CharacterDetail_Mastery_Item::Masteries(row);
    EXPECT_EQ(order(plain),
              (std::vector<W>{W::GUN, W::PUNCH, W::BLADE, W::THROW, W::BOW, W::BLUNT, W::STAB}));
    EXPECT_FALSE(QeUIL_CharacterDetail_Mastery_Item::AnyBonus(plain)) << "no random mastery";

    // The random bonus lifts its weapon over its equals; the tooltip is offered for it.
    row.ability[0].additionalFamiliarity = 5.0f;
    row.randomMasteryType = {W::THROW};
    std::vector<GradeInfo> lifted = QeUIL_CharacterDetail_Mastery_Item::Masteries(row);
    EXPECT_EQ(order(lifted),
              (std::vector<W>{W::GUN, W::THROW, W::PUNCH, W::BLADE, W::BOW, W::BLUNT, W::STAB}));
    EXPECT_FLOAT_EQ(lifted[1].additionalValue, 5.0f);
    EXPECT_TRUE(QeUIL_CharacterDetail_Mastery_Item::AnyBonus(lifted));
    row.ability[0].additionalFamiliarity = 0.05f;
    EXPECT_FALSE(
        QeUIL_CharacterDetail_Mastery_Item::AnyBonus(QeUIL_CharacterDetail_Mastery_Item::Masteries(row)))
        << "a bonus below 0.1 is not worth a tooltip";
    // A class without any grade's abilities gives an empty list, so callers must not count on a
    // first entry.
    EXPECT_TRUE(QeUIL_CharacterDetail_Mastery_Item::Masteries(CharacterClassData{}).empty());
}

TEST(CharacterStoryEntries, LabelsByCountCompletionAndTheMissingInterviewFlag)
{
    engine::ScopedFakeServices services;
    // The placeholders stand in reverse order, so a title reads properly only when they are filled
    // by number and not by position.
    ScopedTextRows texts({{"character_record/type/4", "Hunt {1} {0} times"},
                          {"lobby_scenario/record/select_1", "Pattern recorded"}});
    CharacterDiaryData diary;
    // Five diary entries stand against a record with four completions, so the last entry's label
    // has to be found without a value of its own.
    diary.size = 5;
    for (int i = 0; i < 5; ++i)
    {
        CharacterDairy entry;
        entry.researcherDairyType = 4;
        // The factor is the target in the count: a pattern of 3 reads "(3/5)".
        entry.factor = 5;
        diary.characterDiaries.push_back(entry);
    }
    // The expected title comes from GetRecordString itself, so the checks below are about which
    // label is chosen and not about how a title is worded.
    const std::string title = diary.characterDiaries[1].GetRecordString();
    auto record = [](int pattern, bool done)
    {
        M::CharacterRecord made;
        M::Character character;
        character.patternCompletion = done;
        character.weeknessCompletion = false;
        character.likeCompletion = false;
        // The interview flag is absent: four completions and four counts.
        character.pattern = pattern;
        made.character = character;
        // createRecord takes no argument and works from what the record already holds, so the
        // character has to be filled in and assigned before it.
        made.createRecord();
        return made;
    };
    const M::CharacterRecord three = record(3, false);
    EXPECT_EQ(QeUIL_CharacterDetail_Story_Popup::EntryLabel(1, diary, &three), title + "\n(3/5)");
    const M::CharacterRecord five = record(5, true);
    // A completed entry shows the text for its result in place of both title and count, even
    // though the count of 5 is also there.
    EXPECT_EQ(QeUIL_CharacterDetail_Story_Popup::EntryLabel(1, diary, &five), "Pattern recorded");
    EXPECT_EQ(QeUIL_CharacterDetail_Story_Popup::EntryLabel(0, diary, &five),
              diary.characterDiaries[0].GetRecordString())
        << "entry 0 always reads its title";
    EXPECT_EQ(QeUIL_CharacterDetail_Story_Popup::EntryLabel(4, diary, &five),
              diary.characterDiaries[4].GetRecordString())
        << "no count for the interview: its plain title";
    EXPECT_EQ(QeUIL_CharacterDetail_Story_Popup::EntryLabel(1, diary, nullptr), title) << "no record yet";
    ASSERT_TRUE(five.RecordCompletions().has_value());
    EXPECT_EQ(five.RecordCompletions()->size(), 4u);
}

// ---- The stat part ----

TEST_F(CharacterPromotionTest, AClassNotOwnedShowsItsFiveStarNumbersAndOpensTheOneStarTab)
{
    Select(31);
    const auto& rows = detail->p_stat()->p_statItems();
    ASSERT_EQ(rows.size(), 4u);
    engine::SceneObject* attack = rows[0]->Owner();
    // The bar's full length stands for an attack of 70. One star would give 10 / 70, so the value
    // also proves that the row took the fifth grade.
    EXPECT_FLOAT_EQ(SliderAt(attack, "Slider_MinAbility"), 50.0f / 70.0f) << "grade 5's attack of 50 on 70";
    EXPECT_FLOAT_EQ(SliderAt(rows[2]->Owner(), "Slider_MinAbility"), 1.0f) << "a health of 500 fills its bar";
    EXPECT_FALSE(ShownAt(StatPart(), "Promotion")) << "no promotion for a class not owned";

    detail->p_stat()->OnClick_Btn_CharacterAbility();
    Step(0.0);
    auto* popup = Popups().p_characterStat();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextAt(popup->Owner(), "Attack/Label_MinValue"), "10") << "the one-star numbers";
    EXPECT_TRUE(ShownAt(popup->Owner(), "Tabs/Tab_OneStar/Selected"));
    // The argument is the number of stars and not an index: 4 gives the row with an attack of 40,
    // which is stored at index 3.
    popup->ShowGrade(4);
    EXPECT_EQ(TextAt(popup->Owner(), "Attack/Label_MinValue"), "40");
    EXPECT_EQ(TextAt(popup->Owner(), "Health/Label_MinValue"), "400") << "the popup's health is maxHealth";
}

TEST_F(CharacterPromotionTest, TheGuideLinkOpensOnlyAWebAddressAndARefusedOneShowsTheEmptyLinkBox)
{
    ScopedTextRows texts({{"Character/Guide_Link/001", "https://guide.varnholt.test/characters/001"},
                          {"Character/Guide_Link/009", "javascript:guide(9)"}});
    // The cast fails unless the fake shell is installed, so the test stops here before a link
    // could reach a real browser.
    auto* shell = dynamic_cast<engine::FakeShell*>(engine::Services::Shell().get());
    ASSERT_NE(shell, nullptr);
    struct Case
    {
        int characterClass;
        bool opened;
    };
    // Class 9 does have a link text, so its refusal comes from the address itself and not from a
    // missing row.
    for (const Case& c : {Case{1, true}, Case{9, false}})
    {
        Select(c.characterClass);
        detail->p_stat()->OnClick_Btn_CharacterAbility();
        Step(0.0);
        auto* popup = Popups().p_characterStat();
        ASSERT_NE(popup, nullptr);
        // The shell's list keeps growing over both cases, so each case counts only what its own
        // press added.
        const size_t before = shell->OpenedUrls().size();
        popup->OnClick_Btn_Wiki();
        Step(0.0);
        EXPECT_EQ(shell->OpenedUrls().size() - before, c.opened ? 1u : 0u) << c.characterClass;
        if (c.opened)
        {
            EXPECT_EQ(shell->OpenedUrls().back(), "https://guide.varnholt.test/characters/001");
        }
        EXPECT_EQ(BoxMessage().empty(), c.opened) << "the empty-link box for class " << c.characterClass;
        // The box and the popup are closed and given a second to go, or the next case would read
        // this one's message.
        if (UI().p_messageBox()->IsShown())
            UI().p_messageBox()->Close();
        popup->Close();
        Run(1.0);
    }
}

TEST_F(CharacterPromotionTest, ThePromotionRowReadsTheAdaptationAndTheButtonFollowsTheInventory)
{
    engine::SceneObject* stat = StatPart();
    EXPECT_TRUE(ShownAt(stat, "Promotion"));
    EXPECT_FLOAT_EQ(SliderAt(stat, "Promotion/Slider_Promotion"), 0.5f);
    // Only the ending is compared, since the words before it are not what this test is about. 50
    // of the 100 adaptation makes the 50%.
    EXPECT_NE(TextAt(stat, "Promotion/Label_PromotionPercent").find(" : 50%"), std::string::npos)
        << TextAt(stat, "Promotion/Label_PromotionPercent");
    EXPECT_TRUE(ShownAt(stat, "Promotion/Button_Promotion/Sprite_Icon")) << "boosts, not yet promotion";
    EXPECT_EQ(TextAt(stat, "Promotion/Button_Promotion/Label_PromotionDesc"), "");
    // One star shown, the mastery tooltip offered for class 1's random punch bonus.
    engine::SceneObject* stars = Find(stat, "Grid_Star");
    ASSERT_NE(stars, nullptr);
    // Child 0 is the first star, so child n being active means at least n + 1 stars. The pair of
    // checks pins the number to exactly one.
    EXPECT_TRUE(stars->Child(0)->ActiveSelf());
    EXPECT_FALSE(stars->Child(1)->ActiveSelf());
    EXPECT_TRUE(ShownAt(stat, "Button_MasteryTooltip"));
    EXPECT_EQ(detail->p_stat()->p_masteryItems()[0]->p_gradeInfo().weaponType, W::PUNCH);

    // At the top grade: no promotion row, and the button is never relabelled.
    // The grade edit is an operator request: this account is made one for it.
    server->Control("POST", "game/signin/account", {{"userNum", me}, {"operator", true}});
    // The grade comes first and the class second, as the FIVE_STAR check on class 1 below shows.
    auto edit = CharacterApi::CharacterEdit(5, 1);
    ASSERT_TRUE(edit && PumpUntil([&] { return edit->IsDone(); }));
    bool reloaded = false;
    // The list is asked for again so that the client's record carries the server's new grade
    // before the class is selected and the stat part redrawn.
    CharacterApi::RequestAllCharacterList([&](auto) { reloaded = true; });
    ASSERT_TRUE(PumpUntil([&] { return reloaded; }));
    ASSERT_EQ(Account(1).characterGrade, M::CharacterGrade::FIVE_STAR);
    Select(1);
    EXPECT_FALSE(ShownAt(stat, "Promotion"));
    EXPECT_EQ(TextAt(stat, "Promotion/Button_Promotion/Label_PromotionDesc"), "");
    EXPECT_TRUE(stars->Child(4)->ActiveSelf()) << "five stars";
    // Called directly, because at the top grade the button's own update must leave the label empty
    // as well, and not only the hidden row.
    detail->p_stat()->UpdateData_PromotionBtn();
    EXPECT_EQ(TextAt(stat, "Promotion/Button_Promotion/Label_PromotionDesc"), "");

    // The dead character: disabled and labelled.
    Select(9);
    EXPECT_EQ(TextAt(stat, "Promotion/Button_Promotion/Label_PromotionDesc"),
              LocalizationDB::Dynamic("사망"));
    EXPECT_FALSE(ShownAt(stat, "Button_MasteryTooltip")) << "class 9 has no random mastery";
}

// ---- The boost popup ----

TEST_F(CharacterPromotionTest, TheCountStopsOneBoostPastTheMaximumAndTheLabelShakes)
{
    struct Case
    {
        int exp;
        int largest;
        const char* state;
    };
    // Five owned boosts cover the largest case of 4 and the refused fifth press as well, so a
    // refusal here can only come from the count limit and not from gold.
    SetOwnedBoosts(5);
    // At 25 a boost, 90 with one gives 115 and is shown as 100, while 0 with four and 50 with two
    // land on 100 exactly. All three cases therefore show the same text.
    for (const Case& c :
         {Case{90, 1, "100 / 100 (100%)"}, Case{0, 4, "100 / 100 (100%)"}, Case{50, 2, "100 / 100 (100%)"}})
    {
        auto* popup = OpenBoosts(c.exp);
        ASSERT_NE(popup, nullptr);
        engine::SceneObject* count = Find(popup->Owner(), "Use/Label_Count");
        Press(popup, true, c.largest);
        EXPECT_EQ(popup->p_usedItemCount(), c.largest) << c.exp;
        EXPECT_EQ(TextAt(popup->Owner(), "Use/Label_State"), c.state) << c.exp;
        // The accepted presses must leave the count still, or the shake seen after the next press
        // could belong to them.
        EXPECT_FALSE(engine::Tweens::IsTweening(count));
        Press(popup, true);
        EXPECT_EQ(popup->p_usedItemCount(), c.largest) << "a wholly wasted boost is refused";
        EXPECT_TRUE(engine::Tweens::IsTweening(count)) << "the count shakes";
        Run(1.0);
        EXPECT_FALSE(engine::Tweens::IsTweening(count));
        Press(popup, false, c.largest);
        EXPECT_EQ(TextAt(popup->Owner(), "Use/Label_Count"), "0");
        Press(popup, false);
        EXPECT_EQ(popup->p_usedItemCount(), 0);
        EXPECT_TRUE(engine::Tweens::IsTweening(count)) << "minus at 0 shakes";
        // The popup is closed and the closing given time, so the next case opens it afresh with
        // its own adaptation and a count of 0.
        popup->Close();
        Run(1.0);
    }
    EXPECT_TRUE(BoxMessage().empty()) << "owned boosts need no gold";
}

TEST_F(CharacterPromotionTest, TheUseButtonPricesTheBoostsBeyondThoseOwnedAndThePreviewFollowsTheCost)
{
    SetOwnedBoosts(2);
    // Starting from 0, the limit is four boosts, so the three pressed below are all accepted.
    auto* popup = OpenBoosts(0);
    ASSERT_NE(popup, nullptr);
    engine::SceneObject* root = popup->Owner();
    EXPECT_EQ(TextAt(root, "Use/Button_Use/Label_Use"), LocalizationDB::Dynamic("투여하기"));
    // Two of the three are owned, so only 3 - 2 = 1 has to be paid: 100 on the button and -100 in
    // the gold cells.
    Press(popup, true, 3);
    EXPECT_EQ(TextAt(root, "Use/Button_Use/Label_Use"), "100") << "one boost bought";
    EXPECT_TRUE(ShownAt(root, "Use/Button_Use/Sprite_Icon"));
    EXPECT_EQ(GoldPreview(), -100);
    // Back to the owned two: nothing to pay, the preview back to the balance (it stayed a price
    // low when the step stopped before the preview).
    Press(popup, false);
    EXPECT_EQ(TextAt(root, "Use/Button_Use/Label_Use"), LocalizationDB::Dynamic("투여하기"));
    EXPECT_FALSE(ShownAt(root, "Use/Button_Use/Sprite_Icon"));
    EXPECT_TRUE(Find(root, "Use/Button_Use")->GetComponent<engine::ui::UIBoxCollider>()->Enabled());
    EXPECT_EQ(GoldPreview(), 0);
    Press(popup, false, 2);
    EXPECT_EQ(GoldPreview(), 0) << "owned boosts never move the gold";

    // Without owned boosts: from 1 to 0 the counter comes back to the balance, not above it.
    popup->Close();
    Run(1.0);
    // Changed while the popup is closed, so the new opening starts from an inventory without
    // boosts.
    SetOwnedBoosts(0);
    popup = OpenBoosts(0);
    Press(popup, true);
    EXPECT_EQ(GoldPreview(), -100);
    Press(popup, false);
    EXPECT_EQ(GoldPreview(), 0);
    popup->Close();
    Run(1.0);
    EXPECT_EQ(GoldPreview(), 0) << "closing redraws the counters";
}

TEST_F(CharacterPromotionTest, GoldForExactlyTheBoostsIsEnoughOneLessShowsTheShortageBeforeTheShake)
{
    SetOwnedBoosts(0);
    // 200 gold on the client only. Nothing is bought in this test, so the server's balance does
    // not matter.
    SetGold(2 * kPrice);
    auto* popup = OpenBoosts(0);
    ASSERT_NE(popup, nullptr);
    engine::SceneObject* count = Find(popup->Owner(), "Use/Label_Count");
    Press(popup, true, 2);
    EXPECT_EQ(popup->p_usedItemCount(), 2) << "gold exactly for two";
    EXPECT_TRUE(BoxMessage().empty());
    // A third boost would cost 300 and would still be within the count limit of four, so it is
    // refused for the gold alone.
    Press(popup, true);
    EXPECT_EQ(popup->p_usedItemCount(), 2);
    EXPECT_EQ(BoxMessage(), LocalizationDB::Dynamic("금화부족"));
    EXPECT_TRUE(engine::Tweens::IsTweening(count)) << "and the count shakes after it";
    UI().p_messageBox()->Close();

    // At the count limit with too little gold, the gold test still comes first.
    popup->Close();
    Run(1.0);
    SetGold(0);
    popup = OpenBoosts(90);
    Press(popup, true);
    EXPECT_EQ(BoxMessage(), LocalizationDB::Dynamic("금화부족"));
    EXPECT_EQ(popup->p_usedItemCount(), 0);
}

TEST_F(CharacterPromotionTest, TwoOwnedBoostsFillTheAdaptationAndThePromotionPlaysTheResultScene)
{
    // One button has two jobs: below the maximum it opens the boost popup, at the maximum it
    // promotes. This test goes through both in turn.
    detail->p_stat()->OnClick_Btn_Promotion();
    Step(0.0);
    auto* popup = Popups().p_characterPromotion();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->Owner()->ActiveSelf()) << "short of the maximum the button opens the boosts";
    // 50 + 2 * 25 is exactly the maximum of 100, and both boosts are owned, so no gold is needed.
    Press(popup, true, 2);
    popup->OnClick_Btn_Use();
    ASSERT_TRUE(PumpUntil([&] { return ShownAt(popup->Owner(), "Result"); })) << logs->Text();
    EXPECT_EQ(TextAt(popup->Owner(), "Result/Label_FromValue"), "50");
    EXPECT_EQ(TextAt(popup->Owner(), "Result/Label_ToValue"), "100");
    // The route carries the class and then the count, and it may be sent only once for one press
    // of the use button.
    EXPECT_EQ(Sent("/characters/purchaseExp/1/2"), 1u);
    EXPECT_EQ(Account(1).enhanceExp, 100);
    // Using up the boosts leaves the row in the inventory with an amount of 0. The check
    // dereferences the row and so depends on its not being removed.
    EXPECT_EQ(QePlayerInfo::Instance().p_invenManager()->GetInvenGoods(M::GoodsType::TICKET, kBoost)->amount,
              0);
    // The class has not been selected again, so the new label shows that the purchase itself
    // refreshes the stat part behind the popup.
    EXPECT_EQ(TextAt(StatPart(), "Promotion/Button_Promotion/Label_PromotionDesc"),
              LocalizationDB::Dynamic("진급"));
    popup->Close();
    Run(1.0);

    // Full: the press promotes without the boosts.
    detail->p_stat()->OnClick_Btn_Promotion();
    auto* scene = Popups().p_characterPromotionAni();
    ASSERT_NE(scene, nullptr);
    // The scene starts only when the server has answered the promotion, so the request count and
    // the new grade can be checked from here on.
    ASSERT_TRUE(PumpUntil([&] { return scene->IsDoingAction(); })) << logs->Text();
    EXPECT_EQ(Sent("/characters/enhance/1"), 1u);
    EXPECT_FALSE(popup->Owner()->ActiveSelf());
    EXPECT_EQ(Account(1).characterGrade, M::CharacterGrade::TWO_STAR);
    // The scene runs to its end and closes by itself; the screen then shows two stars.
    Run(12.0);
    EXPECT_FALSE(scene->IsDoingAction());
    engine::SceneObject* stars = Find(StatPart(), "Grid_Star");
    EXPECT_TRUE(stars->Child(1)->ActiveSelf());
    EXPECT_FALSE(stars->Child(2)->ActiveSelf());
}

// ---- The result scene ----

TEST_F(CharacterPromotionTest, TheGainedStarShrinksFromFiftyToItsSizeAndTheLightSitsOverIt)
{
    // The scene is fed by hand, so no promotion is sent and the account keeps its one star. The
    // grades chosen make the fifth star the one that is gained.
    QeUIL_CharacterDetail_Promotion_Ani_Popup::PopupData data;
    data.isPromotionSuccess = true;
    data.character = Account(1);
    data.character.characterGrade = M::CharacterGrade::FIVE_STAR;
    data.curCharacterGrade = M::CharacterGrade::FOUR_STAR;
    data.nextCharacterGrade = M::CharacterGrade::FIVE_STAR;
    auto* scene = Popups().p_characterPromotionAni();
    ASSERT_NE(scene, nullptr);
    scene->SetData(data);
    Step(0.0);
    engine::SceneObject* stars = Find(scene->Owner(), "Subject/SubjectFame/Stars");
    ASSERT_NE(stars, nullptr);
    auto shownStars = [&]
    {
        int shown = 0;
        for (size_t i = 0; i < stars->ChildCount(); ++i)
            shown += stars->Child(i)->ActiveSelf() ? 1 : 0;
        return shown;
    };
    EXPECT_EQ(shownStars(), 4);
    EXPECT_EQ(scene->p_dropStep(), 1);
    EXPECT_FALSE(ShownAt(scene->Owner(), "Button_Confirm"))
        << "only the back key closes it before the result";
    // The drop-in: two moves of 0.15 s and a second's bounce, then the success rows 0 to 3.
    for (int i = 0; i < 500 && scene->p_growingStar() == nullptr; ++i)
        Step(0.01);
    engine::ui::UIWidget* star = scene->p_growingStar();
    ASSERT_NE(star, nullptr) << logs->Text();
    EXPECT_EQ(shownStars(), 5);
    EXPECT_EQ(star->Owner(), stars->Child(4));
    EXPECT_EQ(star->Width(), 50);
    EXPECT_EQ(star->Height(), 52);
    EXPECT_TRUE(ShownAt(scene->Owner(), "Button_Confirm"));
    // Rows 4 and 5 wait a second; then the shrink steps 2 units every 0.08 s.
    std::vector<std::pair<int, int>> sizes;
    // Three seconds cover the one-second wait and the eight steps of 0.08 s, 0.64 s in all. Only
    // changes of size are kept, since most frames fall between two steps.
    for (int i = 0; i < 300 && sizes.size() < 8; ++i)
    {
        Step(0.01);
        const std::pair<int, int> now{star->Width(), star->Height()};
        if (now != std::pair{50, 52} && (sizes.empty() || sizes.back() != now))
            sizes.push_back(now);
    }
    // Both sides lose 2 a step, but each stops at its final size: the height's last step goes from
    // 38 to 35, not 36, while the width reaches 34 exactly.
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{
                         {48, 50}, {46, 48}, {44, 46}, {42, 44}, {40, 42}, {38, 40}, {36, 38}, {34, 35}}));
    // A second later the light shows over the fifth star's place.
    for (int i = 0; i < 150 && !ShownAt(scene->Owner(), "Subject/SubjectFame/Sprite_GradeEffect"); ++i)
        Step(0.01);
    engine::SceneObject* light = Find(scene->Owner(), "Subject/SubjectFame/Sprite_GradeEffect");
    ASSERT_TRUE(light->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(light->LocalPosition().x, -64.7f);
    scene->Close();
    Run(1.0);
}

TEST_F(CharacterPromotionTest, TheBackKeyDuringTheDropInClosesTheSceneAndStillRefreshesTheScreen)
{
    // The server promotes; the account's record changes before the scene opens.
    M::Character promoted = Account(1);
    promoted.characterGrade = M::CharacterGrade::TWO_STAR;
    // Only the client's record is changed; the server is not asked. The second star checked
    // further down can thus come only from the screen being redrawn from this record.
    QePlayerInfo::Instance().ChangeCharacterData(promoted);
    QeUIL_CharacterDetail_Promotion_Ani_Popup::PopupData data;
    data.isPromotionSuccess = true;
    data.character = promoted;
    data.curCharacterGrade = M::CharacterGrade::ONE_STAR;
    data.nextCharacterGrade = M::CharacterGrade::TWO_STAR;
    auto* scene = Popups().p_characterPromotionAni();
    ASSERT_NE(scene, nullptr);
    scene->SetData(data);
    // 0.1 s lies inside the first move of 0.15 s, so the back key arrives while the drop-in is
    // under way.
    Step(0.1);
    ASSERT_GE(scene->p_dropStep(), 1);
    ASSERT_TRUE(scene->IsDoingAction());
    EXPECT_TRUE(Popups().OnBack());
    for (int i = 0; i < 100 && scene->Owner()->ActiveSelf(); ++i)
        Step(0.05);
    EXPECT_FALSE(scene->Owner()->ActiveSelf());
    EXPECT_FALSE(scene->IsDoingAction());
    engine::SceneObject* stars = Find(StatPart(), "Grid_Star");
    EXPECT_TRUE(stars->Child(1)->ActiveSelf()) << "the screen shows the new grade";
    // No step of the drop-in or the sequence runs on after the close.
    Run(10.0);
    EXPECT_EQ(scene->p_growingStar(), nullptr);
    EXPECT_FALSE(scene->IsDoingAction());

    // A grade with no star of its own grows nothing and the scene still ends.
    data.nextCharacterGrade = M::CharacterGrade::NONE;
    scene->SetData(data);
    Run(12.0);
    EXPECT_FALSE(scene->IsDoingAction());
    EXPECT_EQ(scene->p_growingStar(), nullptr);
}

TEST_F(CharacterPromotionTest, AFailedPromotionSwingsTheRopeDropsTheFrameAndClosesByItself)
{
    QeUIL_CharacterDetail_Promotion_Ani_Popup::PopupData data;
    data.isPromotionSuccess = false;
    data.character = Account(1);
    data.curCharacterGrade = M::CharacterGrade::ONE_STAR;
    // Without a promotion the grade does not change, so both grades are the same.
    data.nextCharacterGrade = M::CharacterGrade::ONE_STAR;
    auto* scene = Popups().p_characterPromotionAni();
    ASSERT_NE(scene, nullptr);
    scene->SetData(data);
    engine::SceneObject* root = scene->Owner();
    engine::SceneObject* clip = Find(root, "Subject/Sprite_SubjectLope/Sprite_SubjectClip");
    ASSERT_NE(clip, nullptr);
    // The drop-in (1.3 s) and the first row's second: the fall begins, the second line shows.
    for (int i = 0; i < 500 && !ShownAt(root, "Label_ResultFail"); ++i)
        Step(0.01);
    ASSERT_TRUE(ShownAt(root, "Label_ResultFail"));
    EXPECT_EQ(TextAt(root, "Label_ResultFail"),
              "(" + LocalizationDB::Dynamic("Lobby_RUI/Character/Intimacy_Up") + ")");
    EXPECT_EQ(TextAt(root, "Label_Result"), LocalizationDB::Dynamic("Lobby_RUI/Char_Upgrade/Upgrade_Fail"));
    EXPECT_TRUE(ShownAt(root, "Button_Confirm"));
    // The swing's seven steps of 0.15 s (each begins a frame after the last) leave the clip where it
    // hung, turned back to zero.
    Run(1.6);
    EXPECT_NEAR(clip->LocalPosition().x, 0.0f, 1e-3f);
    // Adding 360 and taking the remainder makes a full turn in either direction read as 0.
    EXPECT_NEAR(std::fmod(clip->LocalEulerAngles().z + 360.0f, 360.0f), 0.0f, 1e-2f);
    Run(0.6);
    EXPECT_FALSE(ShownAt(root, "Subject/SubjectFame")) << "the frame has fallen away";
    EXPECT_TRUE(scene->IsDoingAction());
    // Rows 3 to 5 (1.2 s) and the auto-exit's 3 s, then the fade-out.
    Run(5.0);
    EXPECT_FALSE(scene->IsDoingAction());
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(TextAt(root, "Label_Result"), "") << "the fade-out empties the labels";
}

// ---- The story and record popup ----

class CharacterStoryTest : public CharacterPromotionTest
{
protected:
    // Serves the pictures from the source tree. An entry in files replaces the answer for a single
    // path, such as a status of 404; the empty default changes none.
    void ServeRecordArt(json files = json::object())
    {
        server->Control(
            "POST", "game/pictures",
            {{"base", vhtest::WebPictures::kBase},
             {"recordArtDir", std::string(VH_SOURCE_DIR) + "/content/server/ExperimentRecord/RecordArt"},
             {"files", files}});
    }
    // Whether the record is unlocked is what the caller says and is not looked up in the account.
    // The tests open the same popup again and again without closing it, so each opening has to
    // replace what the last one left.
    QeUIL_CharacterDetail_Story_Popup* Open(int characterClass, bool owned)
    {
        QeUIL_CharacterDetail_Story_Popup::PopupData data;
        data.characterClass = characterClass;
        data.isUnlockRecord = owned;
        auto* popup = Popups().p_characterStory();
        EXPECT_NE(popup, nullptr);
        if (popup != nullptr)
            popup->SetData(data);
        Step(0.0);
        return popup;
    }
    static std::string Record(int characterClass)
    {
        return "/selectDairyCharacter/" + std::to_string(characterClass);
    }
};

TEST_F(CharacterStoryTest, AClassNotOwnedHasAGreyRecordTabAndAsksForNoRecord)
{
    auto* popup = Open(31, false);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->p_isRecordTabEnabled());
    engine::SceneObject* tab = Find(popup->Owner(), "Tab_Record");
    EXPECT_FALSE(tab->GetComponent<engine::ui::UIBoxCollider>()->Enabled());
    const engine::Color grey = Find(tab, "Label")->GetComponent<engine::ui::UILabel>()->GetColor();
    // The grey is a dark colour at full opacity and not a faded white, so red and alpha are both
    // checked.
    EXPECT_EQ(grey.ToRgba32().r, 0x40);
    EXPECT_EQ(grey.ToRgba32().a, 0xFF);
    // Gives a request that is sent late time to go out, or a count of 0 right after opening would
    // prove little.
    Run(1.0);
    EXPECT_EQ(Sent(Record(31)), 0u);
    // Called directly and so past the disabled collider: the handler itself has to refuse.
    popup->OnClick_Tab_Record();
    EXPECT_FALSE(ShownAt(popup->Owner(), "Grid_Record")) << "the record cannot be opened";

    // Owned: the tab is white and the record is asked for.
    popup = Open(1, true);
    ASSERT_TRUE(PumpUntil([&] { return popup->p_record().has_value(); })) << logs->Text();
    EXPECT_EQ(Sent(Record(1)), 1u);
    // The tab found during the first opening is used again, so this checks that its colour goes
    // back to white and does not stay grey.
    EXPECT_EQ(Find(tab, "Label")->GetComponent<engine::ui::UILabel>()->GetColor().ToRgba32().r, 0xFF);
    popup->OnClick_Tab_Record();
    ASSERT_EQ(popup->p_items().size(), 3u) << "class 1's diary has three entries";
    EXPECT_TRUE(popup->p_items()[0]->p_isComplete()) << "entry 0 opens once the record is in";
    EXPECT_FALSE(popup->p_items()[1]->p_isComplete());
}

TEST_F(CharacterStoryTest, TheInterviewPictureIsDownloadedIntoTheRecordArtFolderOrTheErrorShows)
{
    ServeRecordArt();
    const std::string file = QeUIL_CharacterDetail_Story_Popup::InterviewFile(1);
    ASSERT_TRUE(engine::Files::CreateDirectories(QeUIL_CharacterDetail_Story_Popup::RecordArtFolder()));
    // An earlier run's copy under the extension goes.
    ASSERT_TRUE(engine::Files::WriteAtomically(file + ".png", "old"));
    auto* popup = Open(1, true);
    ASSERT_NE(popup, nullptr);
    // Opens the interview entry directly, without the record tab, so the picture does not wait for
    // the record.
    popup->SetStory(static_cast<int>(QeUIL_CharacterDetail_Story_Popup::QeE_RECORD_TYPE::INTERVIEW));
    engine::SceneObject* image = Find(popup->Owner(), "Content/Record_Interview/Texture_Image");
    // The picture is enabled when the download has been stored and loaded, so the file checks
    // below have to come after this wait.
    ASSERT_TRUE(PumpUntil([&] { return image->GetComponent<engine::ui::UITexture>()->Enabled(); }))
        << logs->Text();
    EXPECT_EQ(QeUIL_CharacterDetail_Story_Popup::InterviewAddress(1),
              vhtest::WebPictures::BaseUrl(*server) + "/ExperimentRecord/RecordArt/Interview_001.png");
    // The file is stored without an extension, although the address ends in .png.
    EXPECT_TRUE(engine::Files::IsFile(file));
    EXPECT_FALSE(engine::Files::Exists(file + ".png"));
    EXPECT_EQ(file, TessFileHandler::GetWritablePath() + "/ExperimentRecord/RecordArt/Interview_001");
    EXPECT_FALSE(ShownAt(popup->Owner(), "Content/Record_Interview/Label_Error"));
    EXPECT_NE(image->GetComponent<engine::ui::UITexture>()->MainTexture(), nullptr);
    EXPECT_FALSE(presenter->LoadingShown());

    // Class 9's picture answers 404: the error shows and the text stays.
    ServeRecordArt({{"ExperimentRecord/RecordArt/Interview_009.png", {{"status", 404}}}});
    popup = Open(9, true);
    popup->SetStory(static_cast<int>(QeUIL_CharacterDetail_Story_Popup::QeE_RECORD_TYPE::INTERVIEW));
    ASSERT_TRUE(PumpUntil([&] { return ShownAt(popup->Owner(), "Content/Record_Interview/Label_Error"); }))
        << logs->Text();
    // This is the same picture object that class 1 enabled above, so the failed download has to
    // switch it off, or class 9 would show class 1's interview.
    EXPECT_FALSE(image->GetComponent<engine::ui::UITexture>()->Enabled());
    EXPECT_TRUE(ShownAt(popup->Owner(), "Content/Record_Interview/ScrollView/Label_Content"));
}

TEST_F(CharacterStoryTest, ARecordBelongsToItsClassAnOpeningForAnotherForgetsItALateOneIsDropped)
{
    auto* popup = Open(1, true);
    ASSERT_TRUE(PumpUntil([&] { return popup->p_record().has_value(); })) << logs->Text();
    // Class 9's record fails: class 1's must not stand in for it.
    server->Control("POST", "game/lobby/fail",
                    {{"route", "/users/{n}/selectDairyCharacter/{cls}"}, {"cod", 500}});
    popup = Open(9, true);
    // Read right after the opening, before any answer, so it is the opening that clears the record
    // and not the failed request.
    EXPECT_FALSE(popup->p_record().has_value()) << "the opening for class 9 forgets class 1's record";
    ASSERT_TRUE(PumpUntil([&] { return Sent(Record(9)) == 1u; }));
    // Time for the failed answer to arrive, so the check after the tab press covers the state
    // after the failure.
    Step(0.5);
    popup->OnClick_Tab_Record();
    EXPECT_FALSE(popup->p_record().has_value());

    // Class 1's record comes late, after class 9 was opened: it is dropped.
    server->Control("POST", "game/lobby/delay",
                    {{"route", "/users/{n}/selectDairyCharacter/{cls}"}, {"ms", 1500}});
    popup = Open(1, true);
    // Class 1's request must be held before class 9's failure is scripted, or it would take it.
    ASSERT_TRUE(PumpUntil([&] { return Sent(Record(1)) == 2u; })) << logs->Text();
    server->Control("POST", "game/lobby/fail",
                    {{"route", "/users/{n}/selectDairyCharacter/{cls}"}, {"cod", 500}});
    popup = Open(9, true);
    // A dropped record leaves no trace on the screen, and before it arrives the popup is empty
    // anyway. The log line is what proves that it came and was refused, so its wording is part of
    // this test.
    ASSERT_TRUE(PumpUntil([&] { return Logged("dropped the record of class 1: class 9 is shown"); }))
        << logs->Text();
    // Class 9's own request fails, so a record found here could only be the late one of class 1.
    EXPECT_FALSE(popup->p_record().has_value());
}

} // namespace
