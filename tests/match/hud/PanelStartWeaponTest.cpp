/*
 * Runs the starting-weapon panel against a small made-up match and a scripted server, and checks
 * what it offers, how each offer looks, what the tooltip says and which requests go out. The
 * tooltip leads to the panel, a tap on a view sends the exchange, and the close of the panel leads
 * back to the tooltip. The panel reads the player's equipment, bag and familiarities from the
 * running match, so tests change these on the player and then sort, open or close the panel. SetUp
 * builds tables, match, screen and connection in that order, and TearDown takes the screen down
 * while the match still exists.
 */
#include "../session/MatchActionFixture.h"
#include "MatchTemplates.h"
#include "PanelObjects.h"
#include "data/GameDB.h"
#include "data/tables/BattleDB.h"
#include "data/tables/ItemDB.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/PanelStartWeapon.h"
#include "match/hud/PanelTooltip.h"
#include "match/hud/StartWeaponView.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/TextRows.h"
#include "resources/QeResourceManager.h"
#include "support/SoundRig.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;
using W = QeE_WEAPON_TYPE;
using nlohmann::json;

// These codes are repeated in the Item/Name keys loaded in SetUp; changing one means changing its
// text row as well.
constexpr int32_t kGlove = 11000;
constexpr int32_t kBat = 12000;
constexpr int32_t kAx = 13000;
constexpr int32_t kAwl = 14000;
constexpr int32_t kBall = 16000;
constexpr int32_t kBow = 17000;
constexpr int32_t kGun = 18000;

// The starting-weapon panel from its template beside the tooltip and the backdrop, on a match
// whose character fights bare-handed, with the match socket connected to the test server. The
// item table holds the seven crude weapons; mastery rank n is grade n.
class PanelStartWeaponTest : public match_test::MatchActionFixture
{
protected:
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        match_test::UseMatchTemplates();
        // The templates create components by these names. The factory outlives a single test, so a
        // name is registered only if it is not there yet. The plus sign turns each lambda into a
        // plain function pointer, giving both pairs the same type, which the braced list needs.
        for (auto [kind, make] :
             {std::pair{"PanelStartWeapon",
                        +[] { (void)engine::ComponentFactory::Register<PanelStartWeapon>("PanelStartWeapon"); }},
              std::pair{"PanelTooltip",
                        +[] { (void)engine::ComponentFactory::Register<PanelTooltip>("PanelTooltip"); }}})
            if (!engine::ComponentFactory::Contains(kind))
                make();
        // The rows with {0} are filled with an item's name or with the name of a weapon type, so
        // the expected texts in the tests are built from this list: Given: {0} with Crude glove
        // becomes Given: Crude glove.
        LoadTextRows({{"Item/Name/11000", "Crude glove"},
                      {"Item/Name/12000", "Crude bat"},
                      {"Item/Name/13000", "Crude ax"},
                      {"Item/Name/14000", "Crude awl"},
                      {"Item/Name/16000", "Crude ball"},
                      {"Item/Name/17000", "Crude bow"},
                      {"Item/Name/18000", "Crude gun"},
                      {"권법", "Fist"},
                      {"총", "Gun"},
                      {PanelStartWeapon::kGivenKey, "Given: {0}"},
                      {PanelStartWeapon::kRecommendKey, "Try: {0}"},
                      {PanelStartWeapon::kAlreadyGivenKey, "Already given"}});
        ItemDB::Model items;
        // The rows come from the panel's own list of starting weapons, so the item table cannot
        // drift from what the panel looks up.
        for (const PanelStartWeapon::StartWeapon& weapon : PanelStartWeapon::StartWeapons())
        {
            ItemData row;
            row.code = weapon.itemCode;
            row.itemTypeCode = static_cast<int32_t>(ItemType::WEAPON);
            row.weaponType = weapon.weaponType;
            items.items.push_back(row);
        }
        GameDB::item = std::make_shared<const ItemDB>(std::move(items));
        auto battle = std::make_shared<BattleDB>();
        // Rank and grade are made equal on purpose: the ranks given in the tests, such as 3 and 4,
        // can then be read directly as grades.
        for (int32_t rank = 1; rank <= 13; ++rank)
            battle->battleData.masteryRanks.push_back({rank, W::NONE, static_cast<VeteranGrade>(rank), 0.0f});
        GameDB::battle = battle;
        sound = std::make_unique<SoundRig>(world);

        M::MyInfoData data;
        data.mode = static_cast<int32_t>(PlayMode::NORMAL);
        M::FieldCharacter me;
        me.userNickname = "Ansel";
        data.fieldCharacter = me;
        // Creates the match that player() and eventManager() reach through Ingame::inst, so the
        // familiarities and the log subscription have to come after it.
        Ingame::Init(data);
        SetFamiliarities({});
        log = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string line, std::string) { lines.push_back(std::move(line)); });

        screen = engine::SceneObject::Create("Screen");
        engine::SceneObject::Create("MainCollider", screen)->AddComponent<Ingame_MainCollider>();
        // The tooltip and the backdrop are placed on the screen before the panel, which works with
        // both of them.
        tooltip = QeResourceManager::Instance()
                      .LoadPrefab("UIB_Tooltip", QeE_PRELOAD_TYPE::None)
                      ->Instantiate(screen)
                      ->GetComponent<PanelTooltip>();
        ASSERT_NE(tooltip, nullptr);
        auto layout = QeResourceManager::Instance().LoadPrefab("UIB_StartWeapon", QeE_PRELOAD_TYPE::None);
        ASSERT_NE(layout, nullptr);
        panel = layout->Instantiate(screen)->GetComponent<PanelStartWeapon>();
        ASSERT_NE(panel, nullptr);
        // A frame of no length lets the new components start without moving any fade or timer.
        Step(0.0);
        ConnectMatch();
    }
    void TearDown() override
    {
        // Dropped first, so that no line is delivered to `lines` while the rest is being taken
        // apart.
        log = {};
        // The null checks here and for the match cover a SetUp that stopped early at a failed
        // assertion; TearDown runs in that case too.
        if (screen != nullptr)
            engine::Destroy(screen);
        // Destruction takes effect with a frame. It is run before Ingame::Destroy so that the
        // components go while the match they refer to is still there.
        Step(0.0);
        if (Ingame::inst != nullptr)
            Ingame::Destroy();
        sound.reset();
        GameDB::Clear();
        LocalizationDB::ResetForTests();
        MatchActionFixture::TearDown();
        QeResourceManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
    }

    static PlayerContext& player() { return Ingame::inst->player(); }

    // The character's familiarity (and mastery rank) per weapon type.
    static void SetFamiliarities(const std::vector<M::FamiliarityStatus>& statuses)
    {
        // The character is dereferenced unchecked, so this may be called only after Ingame::Init
        // has been given one. The list is replaced as a whole: a type that is left out has no
        // status afterwards.
        M::FieldCharacter& me = *player().fieldCharacter;
        me.weaponVeteranGrades = statuses;
    }
    static M::FieldItem Weapon(int32_t code)
    {
        M::FieldItem item;
        item.item = code;
        item.fieldItemCode = "w-" + std::to_string(code);
        item.quantity = 1;
        return item;
    }
    // Keeps the order of the views, so comparing the result checks the sorting as well as the
    // selection.
    std::vector<int32_t> Offered()
    {
        std::vector<int32_t> codes;
        for (const StartWeaponView* view : panel->p_views())
            codes.push_back(view->GetItemCode());
        return codes;
    }
    // Gives null for a weapon that is not on offer, which one test uses as its proof; the others
    // check the pointer or pick a code they know is offered.
    StartWeaponView* ViewOf(int32_t code)
    {
        for (StartWeaponView* view : panel->p_views())
            if (view->GetItemCode() == code)
                return view;
        return nullptr;
    }
    // Walks the way a player does: the recommendation raises the tooltip, its button opens the
    // panel, and 0.3 s outlast the fade-in. The assertion at the end leaves only this helper, so a
    // caller carries on after a failure.
    void OpenFromTooltip()
    {
        panel->ShowToolTip(nullptr, static_cast<int32_t>(W::GUN));
        Step(0.0);
        tooltip->OnClickButton();
        Step(0.0);
        RunFor(0.3);
        ASSERT_TRUE(panel->IsOpened());
    }
    // Reads what the server received, in order, including requests it went on to refuse. A request
    // without a weapon type appears as -1 and so fails the comparison instead of vanishing from
    // it.
    std::vector<int32_t> WeaponTypesSent() const
    {
        std::vector<int32_t> types;
        for (const auto& envelope : Received())
            if (envelope.value("method", "") == "changeStartWeapon")
                types.push_back(envelope["param"].value("weaponType", -1));
        return types;
    }

    engine::ScopedFakeServices services;
    std::unique_ptr<SoundRig> sound;
    // These three are not owned here: the scene holds the objects, and destroying `screen` takes
    // the tooltip and the panel with it.
    engine::SceneObject* screen = nullptr;
    PanelTooltip* tooltip = nullptr;
    PanelStartWeapon* panel = nullptr;
    engine::Subscription log;
    std::vector<std::string> lines;
};

// The weapons of every other type, the best sorting order first, each with its name.
TEST_F(PanelStartWeaponTest, TheOfferLeavesOutTheTypeInUseBestSortingOrderFirst)
{
    panel->SortWeapons(W::BOW);
    EXPECT_EQ(Offered(), (std::vector<int32_t>{kGun, kBall, kAwl, kAx, kBat, kGlove}));
    EXPECT_EQ(ViewOf(kGun)->p_itemName()->Text(), "Crude gun");
    EXPECT_EQ(ViewOf(kGlove)->p_itemName()->Text(), "Crude glove");

    // The bow, 17000, comes before the gun, 18000, while the rest descend by code, so the order
    // cannot be taken from the item codes. Sorting again also has to refill views that already
    // showed another weapon.
    panel->SortWeapons(W::PUNCH);
    EXPECT_EQ(Offered(), (std::vector<int32_t>{kBow, kGun, kBall, kAwl, kAx, kBat}));
    EXPECT_EQ(ViewOf(kBow)->p_itemName()->Text(), "Crude bow");
    for (const StartWeaponView* view : panel->p_views())
        EXPECT_TRUE(view->IsDirty());

    // Clearing keeps the views in the panel and empties them; item code 0 marks a view without a
    // weapon.
    panel->Clear();
    for (const StartWeaponView* view : panel->p_views())
    {
        EXPECT_FALSE(view->IsDirty());
        EXPECT_EQ(view->GetItemCode(), 0);
        EXPECT_EQ(view->p_itemName()->Text(), "");
    }
}

// Grey while the familiarity is 49 or less; highlighted from the veteran grade D on.
TEST_F(PanelStartWeaponTest, GreyUpToFamiliarity49AndHighlightedFromGradeD)
{
    // The gun sits exactly on both limits: 49 is still grey and rank 4 is the first to be
    // highlighted. The bow is just past one and short of the other: 40 alone would be grey, but
    // the 9.5 beside it counts too and makes 49.5, while rank 3 earns no highlight.
    SetFamiliarities({{W::GUN, 49.0f, 0.0f, 4},
                      {W::BOW, 40.0f, 9.5f, 3},
                      {W::THROW, 0.0f, 0.0f, 13},
                      {W::STAB, 80.0f, 0.0f, 0},
                      {W::PUNCH, 100.0f, 0.0f, 12}});
    panel->SortWeapons(W::PUNCH);
    struct Case
    {
        int32_t code;
        bool gray;
        bool highlighted;
    };
    // Grey and highlight are independent, as the ball shows with familiarity 0 and rank 13. The ax
    // has no status at all and is treated like familiarity 0 without a grade: grey and not
    // highlighted.
    for (const Case& c : {Case{kGun, true, true}, Case{kBow, false, false}, Case{kBall, true, true},
                          Case{kAwl, false, false}, Case{kAx, true, false}})
    {
        SCOPED_TRACE(c.code);
        StartWeaponView* view = ViewOf(c.code);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->p_isGray(), c.gray);
        EXPECT_EQ(view->p_itemTexture()->IsGrey(), c.gray);
        EXPECT_EQ(view->p_itemName()->GetColor(), c.gray ? view->disableColor : view->enableColor);
        EXPECT_EQ(view->p_isHighlighted(), c.highlighted);
    }
    EXPECT_EQ(ViewOf(kGlove), nullptr) << "the type in use is not offered, whatever its grade";

    // A new sort starts from no highlight.
    SetFamiliarities({});
    // The gun was highlighted a moment ago; with its status gone, the flag must be cleared by the
    // sort and not carried over in the view.
    panel->SortWeapons(W::PUNCH);
    EXPECT_FALSE(ViewOf(kGun)->p_isHighlighted());
}

TEST_F(PanelStartWeaponTest, TheTooltipNamesTheWeaponAndRecommendsAnotherBestType)
{
    const M::FieldItem glove = Weapon(kGlove);
    struct Case
    {
        const char* name;
        const M::FieldItem* weapon;
        W top;
        const char* text;
    };
    // The text has up to two parts, joined by a line break. The recommendation drops out if the
    // best type is NONE or equals the type of the weapon held, as with the glove and PUNCH; the
    // first part drops out without a weapon.
    const Case cases[] = {
        {"best type is the weapon's", &glove, W::PUNCH, "Given: Crude glove"},
        {"another best type", &glove, W::GUN, "Given: Crude glove\nTry: Gun"},
        {"no best type known", &glove, W::NONE, "Given: Crude glove"},
        {"no weapon", nullptr, W::GUN, "Try: Gun"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        panel->ShowToolTip(c.weapon, static_cast<int32_t>(c.top));
        Step(0.0);
        EXPECT_EQ(panel->p_toolTipText(), c.text);
        ASSERT_TRUE(tooltip->IsOpened());
        EXPECT_EQ(tooltip->p_duration(), PanelStartWeapon::kToolTipSeconds);
        EXPECT_EQ(tooltip->p_desc()->Text(), c.text);
        EXPECT_FLOAT_EQ(tooltip->p_tooltip()->LocalPosition().x, PanelStartWeapon::kToolTipX);
        EXPECT_FLOAT_EQ(tooltip->p_tooltip()->LocalPosition().y, PanelStartWeapon::kToolTipY);
        // The tooltip is hidden and given time to fade, so that the next case has to open it
        // afresh.
        tooltip->Hide();
        RunFor(0.3);
    }
}

// The tooltip's button opens the panel (hiding the tooltip); closing it brings the tooltip back
// for the weapon now equipped.
TEST_F(PanelStartWeaponTest, TheTooltipOpensThePanelAndClosingItShowsTheTooltipAgain)
{
    OpenFromTooltip();
    EXPECT_FALSE(tooltip->IsOpened());
    EXPECT_EQ(Offered(), (std::vector<int32_t>{kBow, kGun, kBall, kAwl, kAx, kBat})) << "bare hands fight as PUNCH";

    M::Equipments equipment;
    // The gun is equipped while the panel is already open, so the text after closing shows that
    // the weapon is looked up at that moment and not remembered from the opening.
    equipment.equips[static_cast<int32_t>(ItemType::WEAPON)] = Weapon(kGun);
    player().equipments = equipment;
    // Makes the gun the best type as well. It equals the weapon now held, so the recommendation is
    // left out and the text ends after Given: Crude gun.
    SetFamiliarities({{W::GUN, 10.0f, 0.0f, 0}});
    panel->close();
    RunFor(0.3);
    EXPECT_TRUE(tooltip->IsOpened());
    EXPECT_EQ(panel->p_toolTipText(), "Given: Crude gun");
}

// A tap sends the exchange with the weapon's type; the answer plays the equip sound and closes
// the panel. A refused exchange leaves it open.
TEST_F(PanelStartWeaponTest, AViewsTapExchangesTheStartingWeaponForItsType)
{
    // The two answers are used up in order: the first request is refused, the second succeeds.
    Scenario({{"changeStartWeapon",
               json::array({{{"code", 4051}, {"msg", "start item already given"}}, {{"result", json::object()}}})}});
    OpenFromTooltip();
    StartWeaponView* gun = ViewOf(kGun);
    ASSERT_NE(gun, nullptr);
    auto* button = gun->Owner()->GetComponent<TessTweenButton>();
    ASSERT_EQ(button->onClick.size(), 1u) << "each view is bound once";
    // Runs over a copy, since a handler could change the button's list while it is being walked.
    for (const auto& handler : std::vector<TessTweenButton::ClickHandler>(button->onClick))
        handler();
    ASSERT_TRUE(Settle());
    // Long enough for a fade-out to finish, so a panel that had wrongly started to close would be
    // found closed here.
    RunFor(0.3);
    EXPECT_TRUE(panel->IsOpened()) << "a refusal keeps the panel";

    const auto equips = [&]
    {
        // Held in a local so that begin and end belong to the same list.
        const auto started = sound->StartedEffects();
        return std::count(started.begin(), started.end(), QeE_SOUND_FX_TYPE::ITEM_EQUIP);
    };
    // Counted beforehand because the check is on the difference: sounds started earlier in the
    // test must not be mistaken for the one this exchange plays.
    const auto before = equips();
    panel->OnClickStartWeapon(ViewOf(kBow));
    ASSERT_TRUE(Settle());
    RunFor(0.3);
    // The gun's type is 5 and the bow's is 2. The refused request is in the list too, since it did
    // reach the server.
    EXPECT_EQ(WeaponTypesSent(), (std::vector<int32_t>{5, 2}));
    EXPECT_EQ(equips() - before, 1);
    EXPECT_FALSE(panel->IsOpened());
    EXPECT_EQ(lines, std::vector<std::string>{"Already given"}) << "only the refusal's line";
}

// The crude weapon the player already carries is refused with a line, and nothing is sent.
TEST_F(PanelStartWeaponTest, TheWeaponAlreadyCarriedIsRefusedWithoutAsking)
{
    // The server would accept the exchange, so the refusal seen below can only come from the panel
    // itself.
    Scenario({{"changeStartWeapon", {{"result", json::object()}}}});
    M::Inventory bag;
    // The gun lies in the bag and is not equipped; carrying it is enough for the refusal.
    bag.FieldItems.push_back(Weapon(kGun));
    player().inventory = bag;
    OpenFromTooltip();
    panel->OnClickStartWeapon(ViewOf(kGun));
    ASSERT_TRUE(Settle());
    RunFor(0.3);
    EXPECT_EQ(lines, std::vector<std::string>{"Already given"});
    EXPECT_TRUE(WeaponTypesSent().empty());
    EXPECT_FALSE(panel->IsOpened()) << "the backdrop's close takes the panel";

    // No view, or a view showing no starting weapon, is logged and sends nothing.
    panel->OnClickStartWeapon(nullptr);
    EXPECT_TRUE(LogHas("view is null"));
    // After clearing, the first view still exists but has item code 0, which matches no starting
    // weapon; this reaches the second of the two guards.
    panel->Clear();
    panel->OnClickStartWeapon(panel->p_views().front());
    EXPECT_TRUE(LogHas("selectedWeapon is null"));
    // Gives a request sent by mistake the time to arrive before the list is checked for being
    // empty.
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(WeaponTypesSent().empty());
}

} // namespace
