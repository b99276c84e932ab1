// The bag against the test server's inventory store, on the virtual clock: which goods it lists and
// in what order, the tabs and their empty texts, applying a lantern (the save without the
// client-made default, the redraw from the reply), using an experience ticket, the membership
// text that a late reply must not write over another goods, the tutorial's scroll to a goods, and
// the nickname ticket opening its change popup.
#include "engine/ui/UIInput.h"
#include "lobby/collection/CollectionComponents.h"
#include "lobby/collection/QeUIL_Collection.h"
#include "lobby/offer/OfferFixture.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/social/SocialComponents.h"
#include "lobby/social/nickname/QeUIL_NickChangePopup.h"
#include "model/state/QeInvenManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUITabButton.h"

#include <gtest/gtest.h>

namespace
{
using namespace offertest;
namespace M = Varnholt::Model;
using M::GoodsType;
using M::InvenGoods;
using Sort = QeE_COLLECTION_SORT_TYPE;

// Makes goods of the test user. The code is the type's number, a dash and the subtype, so a
// LANTERN with "RED" becomes "19-RED"; the tests look entries up by that text.
InvenGoods Owned(GoodsType type, const std::string& subType, int32_t amount, int64_t num,
                 std::optional<engine::UtcTime> expire = std::nullopt, bool active = false)
{
    InvenGoods goods;
    goods.goodsCode = std::to_string(static_cast<int>(type)) + "-" + subType;
    goods.amount = amount;
    goods.num = num;
    goods.userNum = kMe;
    goods.isActivated = active;
    goods.expireDtm = expire;
    return goods;
}

// Turns goods into the server's short-keyed form. The code is dereferenced unchecked, so it must
// be set, as Owned does. Goods without an expiry get no "ed" key at all rather than a null one.
json Wire(const InvenGoods& goods)
{
    json entry{{"c", *goods.goodsCode},
               {"a", goods.amount},
               {"n", goods.num},
               {"un", goods.userNum},
               {"ia", goods.isActivated}};
    if (goods.expireDtm)
        entry["ed"] = Millis(*goods.expireDtm);
    return entry;
}

// Keeps the order of the list, which is what the ordering test compares.
std::vector<std::string> Codes(const std::vector<InvenGoods*>& list)
{
    std::vector<std::string> codes;
    for (const InvenGoods* goods : list)
        codes.push_back(*goods->goodsCode);
    return codes;
}

// Opens the real bag screen over a store that the test fills. The usual path is Own, then Open,
// then Tab or Choose to select something, then a click on the interaction button, with PumpUntil
// where a server reply has to arrive.
class CollectionTest : public OfferFixture
{
protected:
    void SetUp() override
    {
        OfferFixture::SetUp();
        // Registered before any test opens the bag, whose screen is built from these components.
        RegisterLobbyShellComponents();
        RegisterCollectionComponents();
    }

    // The account owns `goods` (and the client's defaults), at the server and in the client.
    void Own(const std::vector<InvenGoods>& goods)
    {
        // Writes the same goods to both sides, so a later reply agrees with what the bag showed at
        // first. Call it before Open, which selects an entry from the goods present at that time.
        json inven = json::array();
        for (const InvenGoods& each : goods)
            inven.push_back(Wire(each));
        Shop({{"inven", inven}, {"availableGem", 40}, {"now", Millis(kNow)}});
        QePlayerInfo::Instance().p_invenManager()->Replace(goods);
    }
    QeUIL_Collection* Open()
    {
        UI().ChangeScene(QeE_UI_SCENE::L_Collection);
        Step(0.0);
        QeUIL_Collection* bag = UI().p_collectionUI();
        // ASSERT needs a void function, so this check only records the failure and null can still
        // be returned. Callers therefore assert on the result before using it.
        EXPECT_NE(bag, nullptr) << logs->Text();
        return bag;
    }
    static std::string Label(QeUIL_Collection* bag, const std::string& path)
    {
        // A path without a label gives a text that names the path, so a failed comparison says
        // what was not found instead of crashing on null.
        engine::SceneObject* object = bag->Owner()->Find(path);
        auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : "<no label " + path + ">";
    }
    static bool Shown(QeUIL_Collection* bag, const std::string& path)
    {
        // Being active in the hierarchy also needs every parent to be active. A path that finds
        // nothing counts as not shown.
        engine::SceneObject* object = bag->Owner()->Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // The entry of the full list whose goods has that code, or null.
    static QeCollectionItemInfo* Entry(QeUIL_Collection* bag, const std::string& code)
    {
        // Returns a bare pointer to an entry that the list owns. Look it up again after anything
        // that rebuilds the list, such as a reply.
        for (const auto& info : bag->p_infoList())
            if (info->invenGoods->goodsCode == code)
                return info.get();
        return nullptr;
    }
    void Choose(QeUIL_Collection* bag, const std::string& code)
    {
        QeCollectionItemInfo* info = Entry(bag, code);
        // A failed ASSERT leaves only this helper, not the calling test. An entry can exist
        // without a cell, so both are checked before the click.
        ASSERT_NE(info, nullptr) << code;
        ASSERT_NE(info->bindItem.Get(), nullptr) << code << " has no cell";
        info->bindItem.Get()->OnClickItem();
        Step(0.0);
    }
    static void Tab(QeUIL_Collection* bag, const char* name)
    {
        engine::SceneObject* object = bag->Owner()->FindDescendant(name);
        ASSERT_NE(object, nullptr) << name;
        auto* tab = object->GetComponent<QeUITabButton>();
        ASSERT_NE(tab, nullptr) << name;
        // Without the delay, tests can read the selected tab straight after the click, with no
        // step in between.
        tab->_delayTime = 0.0f;
        tab->OnClick();
    }
};

TEST(CollectionListTest, ListsShownGoodsInTheInventoryOrderWithinEachTypeByItsOwnKey)
{
    const engine::UtcTime now = kNow;
    // Twelve goods go in and eight come out. REVIVE has the higher row number (7 against 4) but
    // expires after 2 hours instead of 48, so it comes first; the lanterns follow their row
    // numbers 0, 12 and 30.
    std::vector<InvenGoods> owned{
        Owned(GoodsType::LANTERN, "BLUE", 1, 30),
        Owned(GoodsType::MEMBERSHIP, "RESEARCH_SUPPORT", 30, 4, now + 48h),
        Owned(GoodsType::POTENTIAL_SKILL, "FINDBREAD", 1, 5),
        Owned(GoodsType::LANTERN, "DEFAULT_LANTERN", 1, 0),
        Owned(GoodsType::POWCAMP_DECO, "TENT", 1, 6),
        Owned(GoodsType::MEMBERSHIP, "REVIVE", 30, 7, now + 2h),
        Owned(GoodsType::LANTERN, "RED", 1, 12),
        Owned(GoodsType::BOOSTER, "RANKPOINT", 3, 8),
        Owned(GoodsType::BOOSTER, "GOLD_10", 3, 9),
        Owned(GoodsType::TICKET, "CHARACTER_EXP_25", 5, 10),
        Owned(GoodsType::TICKET, "CHARACTER_EXP_25", 2, 11),
        Owned(GoodsType::CHARACTER_SKIN, "102", 1, 13),
    };
    // Decoration first (it has no place in the order), then memberships by expiry, boosters,
    // tickets by amount, lanterns by row number with the default (0) first. Potential skills, the
    // ten-match boosters and non-bag goods never show; the rank-point booster only in the herbivore
    // league.
    EXPECT_EQ(Codes(QeUIL_Collection::BuildCacheList(owned, false)),
              (std::vector<std::string>{"30-TENT", "11-REVIVE", "11-RESEARCH_SUPPORT", "12-CHARACTER_EXP_25",
                                        "12-CHARACTER_EXP_25", "19-DEFAULT_LANTERN", "19-RED", "19-BLUE"}));
    // The flag stands for the herbivore league. Only the presence of the rank-point booster is
    // checked here, not its place.
    const auto herbivore = Codes(QeUIL_Collection::BuildCacheList(owned, true));
    EXPECT_EQ(std::count(herbivore.begin(), herbivore.end(), "8-RANKPOINT"), 1);
    const auto tickets = QeUIL_Collection::BuildCacheList(owned, false);
    // Both tickets have the same code, so the list of codes cannot show which came first. Their
    // amounts do: 2 before 5, at indexes 3 and 4, after the decoration and the two memberships.
    EXPECT_EQ(tickets[3]->amount, 2);
    EXPECT_EQ(tickets[4]->amount, 5);
}

TEST(CollectionListTest, EachTabShowsItsCategories)
{
    struct Case
    {
        GoodsType type;
        std::vector<Sort> tabs; // besides ALL
    };
    // A type may belong to two tabs, like BOOSTER_DURATION, or to none, like POWCAMP_DECO, which
    // then appears under ALL alone.
    const std::vector<Case> cases{
        {GoodsType::MEMBERSHIP, {Sort::PERIOD}},
        {GoodsType::BOOSTER_DURATION, {Sort::PERIOD, Sort::ITEM}},
        {GoodsType::EXPERIENCE_SKIN, {Sort::PERIOD}},
        {GoodsType::SUPPLY_BOX, {Sort::ITEM}},
        {GoodsType::CHANGE_TICKET, {Sort::ITEM}},
        {GoodsType::LANTERN, {Sort::LANTERN}},
        {GoodsType::CHARACTER_VOICE, {Sort::VOICE_PACK}},
        {GoodsType::BGM, {Sort::BGM}},
        {GoodsType::EMOTICON, {Sort::EMOTICON}},
        {GoodsType::MATCHING_CARD, {Sort::MATCHING_EFFECT}},
        {GoodsType::ANNOUNCE, {Sort::SPECIAL_EFFECT}},
        {GoodsType::MONOLOGUE, {Sort::SPECIAL_EFFECT}},
        {GoodsType::RESEARCHER_TITLE, {Sort::SPECIAL_EFFECT}},
        {GoodsType::POWCAMP_DECO, {}},
    };
    for (const Case& c : cases)
    {
        const InvenGoods goods = Owned(c.type, "X", 1, 1);
        EXPECT_TRUE(QeUIL_Collection::IsShownIn(Sort::ALL, goods));
        // Every value from 2 to 9 is tried for each type, so goods that turn up in a wrong tab
        // fail as well as goods that are absent from the right one. A tab numbered above 9 would
        // need a higher bound.
        for (int tab = 2; tab <= 9; ++tab)
        {
            const bool expected =
                std::find(c.tabs.begin(), c.tabs.end(), static_cast<Sort>(tab)) != c.tabs.end();
            EXPECT_EQ(QeUIL_Collection::IsShownIn(static_cast<Sort>(tab), goods), expected)
                << "type " << static_cast<int>(c.type) << " tab " << tab;
        }
        EXPECT_FALSE(QeUIL_Collection::IsShownIn(Sort::NONE, goods));
    }
}

TEST(CollectionListTest, TheMembershipsTimeLeftHasNoLeadingZeros)
{
    // Seconds are cut off, not rounded: 3 hours, 5 minutes and 59 seconds give "3:5", neither
    // "3:6" nor "3:05".
    EXPECT_EQ(QeUIL_CollectionItemInfoView::RemainText(3h + 5min + 59s), "3:5");
    EXPECT_EQ(QeUIL_CollectionItemInfoView::RemainText(23h + 40min), "23:40");
    EXPECT_EQ(QeUIL_CollectionItemInfoView::RemainText(0s), "0:0");
}

TEST_F(CollectionTest, TheBagOpensOnItsFirstEntryAndAnEmptyTabShowsItsOwnText)
{
    Own({Owned(GoodsType::LANTERN, "RED", 1, 12)});
    QeUIL_Collection* bag = Open();
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->p_selectedSortType(), Sort::ALL);
    ASSERT_NE(bag->p_selectedItem(), nullptr);
    // Compares pointers, so the selected cell must be bound to the very first entry of the list,
    // not merely to equal goods.
    EXPECT_EQ(bag->p_selectedItem()->p_bindItemInfo(), bag->p_infoList().front().get());
    EXPECT_TRUE(Shown(bag, "ItemInfo"));
    EXPECT_FALSE(Shown(bag, "Label_NoData"));

    // No voice pack is owned, so this tab is empty: the info panel gives way to the text for an
    // empty tab.
    Tab(bag, "BTN_VoicePack");
    EXPECT_EQ(bag->p_selectedSortType(), Sort::VOICE_PACK);
    EXPECT_TRUE(Shown(bag, "Label_NoData"));
    EXPECT_FALSE(Shown(bag, "ItemInfo"));
    EXPECT_EQ(Label(bag, "Label_NoData"), LocalizationDB::Dynamic("MYBAG_EMPTY_05"));
    EXPECT_FALSE(logs->Contains("missing")) << logs->Text();
}

TEST_F(CollectionTest, ApplyingALanternSavesTheOwnedLanternsAndRedrawsFromTheReply)
{
    // BLUE starts as the active lantern and RED does not, so applying RED has to change both
    // flags.
    Own({Owned(GoodsType::LANTERN, "RED", 1, 12),
         Owned(GoodsType::LANTERN, "BLUE", 1, 30, std::nullopt, true)});
    QeUIL_Collection* bag = Open();
    ASSERT_NE(bag, nullptr);
    Tab(bag, "BTN_Lantern");
    Choose(bag, "19-RED");
    EXPECT_EQ(Label(bag, "ItemInfo/ButtonTable/Button_Interaction/Label"),
              LocalizationDB::Dynamic("Lobby_LUI/Common/Apply"));
    Click(bag->Owner(), "Button_Interaction");
    // The box comes up once the save has been answered, so waiting for it also waits for the
    // redraw checked below.
    ASSERT_TRUE(PumpUntil([&] { return BoxShown(); })) << logs->Text();

    // Exactly one save is expected, holding a list of goods. The flags are gathered by row number,
    // so the order of the entries does not matter.
    const json saved = ShopState()["saved"];
    ASSERT_EQ(saved.size(), 1u);
    std::map<int64_t, bool> flags;
    for (const json& entry : saved[0])
        flags[entry["n"].get<int64_t>()] = entry["ia"].get<bool>();
    // The client-made default lantern (num 0) is not sent.
    EXPECT_EQ(flags, (std::map<int64_t, bool>{{12, true}, {30, false}}));
    // The Korean text says that something was changed. "(이)가" is the undecided form of the subject
    // particle, 이 after a final consonant and 가 after a vowel; the box must show the one that fits
    // the name.
    EXPECT_NE(BoxText().find("변경되었습니다."), std::string::npos) << BoxText();
    EXPECT_EQ(BoxText().find("(이)가"), std::string::npos) << BoxText();
    // The reply rebuilt the list on the same tab and chose the same cell again.
    EXPECT_EQ(bag->p_selectedSortType(), Sort::LANTERN);
    // Looked up afresh, since the reply rebuilt the list and earlier entry pointers may be gone.
    QeCollectionItemInfo* red = Entry(bag, "19-RED");
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(red->invenGoods->isActivated);
    EXPECT_FALSE(Entry(bag, "19-BLUE")->invenGoods->isActivated);
    // This lantern was not passed to Own; the client adds it to the list itself. It must not count
    // as active while RED is.
    EXPECT_FALSE(Entry(bag, "19-DEFAULT_LANTERN")->invenGoods->isActivated);
    EXPECT_EQ(Label(bag, "ItemInfo/ButtonTable/Button_Interaction/Label"), LocalizationDB::Dynamic("적용중"));
}

TEST_F(CollectionTest, AnExperienceTicketIsUsedAfterConfirmationAndItsTrialSkinListed)
{
    // Code 27-105 is the ticket; using it should give the trial skin 28-105, which has the same
    // subtype under another type number.
    Own({Owned(GoodsType::EXPERIENCE_TICKET, "105", 1, 40)});
    QeUIL_Collection* bag = Open();
    ASSERT_NE(bag, nullptr);
    Choose(bag, "27-105");
    EXPECT_TRUE(Shown(bag, "ItemInfo/ButtonTable/Button_Sale"));
    Click(bag->Owner(), "Button_Interaction");
    // The question appears at once, before anything is sent. The next box needs the server's
    // answer and is therefore pumped for; the two texts tell the boxes apart.
    ASSERT_TRUE(BoxShown());
    EXPECT_EQ(BoxText(), LocalizationDB::Dynamic("HV_EXPERIENCE_SKIN_05"));
    BoxOK();
    ASSERT_TRUE(PumpUntil([&] { return BoxShown(); })) << logs->Text();
    EXPECT_EQ(BoxText(), LocalizationDB::Dynamic("HV_EXPERIENCE_SKIN_14"));
    const json spent = ShopState()["spent"];
    ASSERT_EQ(spent.size(), 1u);
    EXPECT_EQ(spent[0]["code"], "27-105");
    // The only ticket is used up, so its entry is gone, and the trial skin is listed without the
    // bag being opened again.
    EXPECT_EQ(Entry(bag, "27-105"), nullptr);
    EXPECT_NE(Entry(bag, "28-105"), nullptr);
}

TEST_F(CollectionTest, ALateMembershipReplyDoesNotDescribeTheGoodsChosenSince)
{
    Own({Owned(GoodsType::MEMBERSHIP, "EXPERT_RESEARCH_SUPPORT", 30, 4, kNow + 72h),
         Owned(GoodsType::LANTERN, "RED", 1, 12)});
    QeUIL_Collection* bag = Open();
    ASSERT_NE(bag, nullptr);
    // The membership sorts first, so opening asked for its gems; the lantern is chosen before the
    // reply arrives.
    Choose(bag, "19-RED");
    // Remembers the lantern's text while the membership request is still open, to compare with
    // after the reply.
    const std::string lantern = Label(bag, "ItemInfo/Label_Desc");
    ASSERT_TRUE(PumpUntil([&] { return !presenter->LoadingShown(); }));
    // Leaves some time after the loading sign has gone, so that a late write to the label would
    // have happened by the check.
    RunFor(0.2);
    EXPECT_EQ(Label(bag, "ItemInfo/Label_Desc"), lantern);
    // Shows that the membership was really asked for. Without this the test would also pass if no
    // request had been sent and no reply could come late.
    const std::vector<std::string> paths = Paths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), "GET /api/membership"), paths.end());
}

TEST_F(CollectionTest, MoveScrollViewCallsBackWithTheCellOnlyForAnOwnedProduct)
{
    std::vector<InvenGoods> owned;
    // Eleven memberships expiring after 1 to 11 hours all sort ahead of the change ticket, which
    // puts the ticket at index 11, well down the list.
    for (int i = 0; i < 11; ++i)
        owned.push_back(
            Owned(GoodsType::MEMBERSHIP, "REVIVE", 30, 100 + i, kNow + std::chrono::hours(i + 1)));
    owned.push_back(Owned(GoodsType::CHANGE_TICKET, "NICKNAME_CHANGE_TICKET", 1, 200));
    Own(owned);
    QeUIL_Collection* bag = Open();
    ASSERT_NE(bag, nullptr);
    int calls = 0;
    engine::SceneObject* target = nullptr;
    // GOLD_5600 is not owned, so this callback must not run. Both callbacks raise the same
    // counter, so a stray call would make the final count 2.
    bag->MoveScrollView(ProductName::GOLD_5600, [&](engine::SceneObject*) { ++calls; });
    bag->MoveScrollView(ProductName::NICKNAME_CHANGE_TICKET,
                        [&](engine::SceneObject* cell)
                        {
                            ++calls;
                            target = cell;
                        });
    // The callback is delayed: none has come after 0.2 seconds, and one has come after 0.3.
    RunFor(0.2);
    EXPECT_EQ(calls, 0);
    RunFor(0.1);
    EXPECT_EQ(calls, 1);
    QeCollectionItemInfo* ticket = Entry(bag, "33-NICKNAME_CHANGE_TICKET");
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(bag->p_infoList()[11].get(), ticket);
    ASSERT_NE(ticket->bindItem.Get(), nullptr);
    // The callback must receive the object of the cell that is bound to the ticket's entry.
    EXPECT_EQ(target, ticket->bindItem.Get()->Owner());
}

TEST_F(CollectionTest, TheNicknameTicketOpensTheChangePopupBoundToItWithTheOkCaption)
{
    // The nickname popup needs the social components, which the fixture does not register, so this
    // has to happen before the popup opens.
    RegisterSocialComponents();
    Own({Owned(GoodsType::CHANGE_TICKET, "NICKNAME_CHANGE_TICKET", 1, 200)});
    QeUIL_Collection* bag = Open();
    ASSERT_NE(bag, nullptr);
    Choose(bag, "33-NICKNAME_CHANGE_TICKET");
    bag->p_infoView().OnClickInteractionButton();
    Step(0.0);
    auto* popup = QeUIPopupManager::Instance().p_nickChange();
    ASSERT_NE(popup, nullptr) << logs->Text();
    ASSERT_TRUE(popup->Owner()->ActiveInHierarchy());
    ASSERT_TRUE(popup->p_bindGoods().has_value());
    // Row number 200 shows that the popup holds the owned ticket itself.
    EXPECT_EQ(popup->p_bindGoods()->num, 200);
    auto label = [&](const char* name)
    {
        // Searches the popup anew on each call, so it also serves after the close. A name that is
        // found must belong to an object with a label, because only the object is checked for
        // null.
        engine::SceneObject* object = popup->Owner()->FindDescendant(name);
        return object != nullptr ? object->GetComponent<engine::ui::UILabel>()->Text()
                                 : std::string("<none>");
    };
    // The label named for a price shows the word for OK here.
    EXPECT_EQ(label("PriceLabel"), LocalizationDB::Dynamic("확인"));
    EXPECT_EQ(label("TextLabel"), LocalizationDB::Dynamic("변경할 이름을 입력해주세요."));
    auto* input = popup->Owner()->FindDescendant("NameInput")->GetComponent<engine::ui::UIInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->Value(), "");

    // Opened again with the ticket's goods (as after a refused name): the ticket stays, the input
    // empties; closed, both labels empty.
    input->SetValue("Wren");
    // std::any keeps the exact type it is given and does not convert to a base class when read, so
    // the cast decides that the popup receives plain Goods. The value is copied into the any
    // before SetData runs, so it does not depend on the popup's own copy.
    popup->SetData(std::any(static_cast<const Varnholt::Model::Goods&>(*popup->p_bindGoods())));
    EXPECT_EQ(input->Value(), "");
    EXPECT_EQ(popup->p_bindGoods()->num, 200);
    popup->Close();
    // Lets the closing finish before the labels are read.
    Settle();
    EXPECT_EQ(label("PriceLabel"), "");
    EXPECT_EQ(label("TextLabel"), "");
}

} // namespace
