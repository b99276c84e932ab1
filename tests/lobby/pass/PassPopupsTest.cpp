// The level purchase and the VHPass offer on the virtual clock against the test server: the count
// limits, the previews of the chosen steps and of the package, the preview's delay after quick
// presses and on closing, the purchases' questions and requests, and the offer's cells (summed
// currencies, the goods a VHPass row lists, more goods than cells, the reopened offer).

#include "PassScreensFixture.h"
#include "data/tables/CharacterDB.h"
#include "engine/crypto/Encoding.h"
#include "engine/json/Record.h"
#include "lobby/pass/QeUIL_IlvennePassPaidPopup.h"
#include "lobby/pass/QeUIL_IlvennePassRewardCells.h"
#include "lobby/pass/QeUIL_IlvennePassVHPassPopup.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/screens/QeUIPopupManager.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace
{

using namespace vhtest;
using json = nlohmann::json;
using Varnholt::Model::IlvennePassProgress;

// Arden (1): 102 has an animated form, 103 has none.
constexpr std::string_view kSkins = R"(<CharacterSkinData>
  <Skin_101 SkinCode="101" CharacterType="Arden" DefaultSkin="True" Grade="Common" Grade_Live2D="Common"/>
  <Skin_102 SkinCode="102" CharacterType="Arden" DefaultSkin="False" ExistLive2D="True" Grade="Rare" Grade_Live2D="Epic"/>
  <Skin_103 SkinCode="103" CharacterType="Arden" DefaultSkin="False" Grade="Common" Grade_Live2D="Common"/>
</CharacterSkinData>
)";

// These tests hand a progress straight to the popups and read back their lists, counts and labels.
// A server record is set only where a purchase is actually sent.
class PassPopupsTest : public PassScreensFixture
{
protected:
    void SetUp() override
    {
        SetUpPass();
        // The skin and grade texts are put into the bundle before Enter, while the character table
        // is set directly afterwards. Its one character lists the same three skin codes as kSkins.
        bundle->AddText("Data/CharacterSkinData.xml", kSkins);
        bundle->AddText("Data/CharacterGradeData.xml",
                        "<CharacterGradeData><Grade_1 Code=\"1\"/></CharacterGradeData>");
        ASSERT_TRUE(Enter("2f4e6a8c-1b3d-4f5a-9c7e-6d8b0a2c4e6f")) << logs->Text();
        auto model = engine::json::ReadText<CharacterDB::Model>(
            R"({"characters": [{"cod": 1, "dcs": 101, "acs": [101, 102, 103], "cta": [{"lvl": 1}]}]})");
        // A table that cannot be read stops the test here with the reader's message. Value may
        // only be taken after this check.
        ASSERT_TRUE(model.HasValue()) << model.ErrorMessage();
        GameDB::character = std::make_shared<const CharacterDB>(std::move(model.Value()));
    }
    void TearDown() override
    {
        // The character table is global and was set by this class, so it is removed here before
        // the base class cleans up its own part.
        GameDB::character.reset();
        PassScreensFixture::TearDown();
    }
    // This makes a running record on the client side only; nothing reaches the server. Unless told
    // otherwise it is episode 1 with the pass bought.
    static IlvennePassProgress Progress(int32_t point, bool paid = true, int32_t episode = 1)
    {
        IlvennePassProgress progress;
        progress.episode = episode;
        progress.point = point;
        progress.status = 1;
        progress.paid = paid;
        return progress;
    }
    // The popup is a shared one, and SetData starts it afresh with the count at 0. That is how a
    // test begins a new round on the same object.
    static QeUIL_IlvennePassPaidPopup* Purchase(const IlvennePassProgress& progress)
    {
        QeUIL_IlvennePassPaidPopup* popup = QeUIPopupManager::Instance().p_ilvennePassPaid();
        if (popup != nullptr)
            popup->SetData(progress);
        return popup;
    }
    // Sub-type to amount of a preview's entries, and their goods types in order.
    static std::map<std::string, int32_t> Amounts(const std::vector<QeIlvennePassRewardEntry>& entries)
    {
        std::map<std::string, int32_t> amounts;
        // Amounts of the same sub-type are added up, so the order and the number of entries are
        // lost. A skin appears under its code, and asking the map for something absent gives 0.
        for (const QeIlvennePassRewardEntry& entry : entries)
            amounts[entry.goods.subType()] += entry.goods.amount;
        return amounts;
    }
    ScopedTextRows texts{{"ILVENNEPASS_LEVELUP_PURCHASE_SP_01", "Buy {0} steps?"},
                         {"ILVENNEPASS_LEVELUP_PURCHASE_SP_02", "Buy the package?"},
                         {"ILVENNEPASS_LEVELUP_DESC_01", "{0} steps"}};
};

TEST_F(PassPopupsTest, TheCountStopsWhereThePointsWouldPassTheLastStep)
{
    struct Case
    {
        int32_t point;
        int32_t most;
    };
    // The limit is the number of steps not yet reached. 5950 points is step 59, so one of the 60
    // is left, even though 100 more points would go beyond 6000.
    for (const Case c : {Case{0, 60}, Case{5950, 1}, Case{6000, 0}})
    {
        SCOPED_TRACE(c.point);
        QeUIL_IlvennePassPaidPopup* popup = Purchase(Progress(c.point));
        ASSERT_NE(popup, nullptr) << logs->Text();
        // Seventy presses are more than the highest limit of 60, so the count has to stop by
        // itself in each case.
        for (int press = 0; press < 70; ++press)
        {
            popup->OnPressPlusButton(true);
            popup->OnPressPlusButton(false);
        }
        EXPECT_EQ(popup->p_currentCount(), c.most);
        EXPECT_EQ(TextAt(popup->Owner(), "LevelPurchase/Label_Count"), std::to_string(c.most));
        // The second label follows the count at 100 for each step, which makes 6000 for all 60.
        EXPECT_EQ(TextAt(popup->Owner(), "LevelPurchase/Label"), std::to_string(c.most * 100));
        popup->Close();
        RunFor(1.0);
    }
}

TEST_F(PassPopupsTest, ThePackagePreviewCoversTheNext1500Points)
{
    // Free rows give 10 gold a step number, VHPass rows 10 gems; step 10 is a story chapter and
    // step 12's VHPass row a skin.
    QeUIL_IlvennePassPaidPopup* popup = Purchase(Progress(0));
    ASSERT_NE(popup, nullptr) << logs->Text();
    auto amounts = Amounts(popup->p_packageRewardInfoList());
    // 1500 points are 15 steps. The numbers 1 to 15 add up to 120, less 10 for the chapter's step,
    // and ten gold for each gives 1100. Of the 15 VHPass rows one is the skin, which leaves 14
    // with gems.
    EXPECT_EQ(amounts["GOLD"], 10 * (120 - 10)) << "steps 1 to 15 without the chapter";
    EXPECT_EQ(amounts["GEM"], 10 * 14);
    EXPECT_EQ(amounts["103"], 1);
    // The skin belongs to step 12 but comes first, so the preview is sorted by the kind of goods
    // and not by step.
    EXPECT_EQ(popup->p_packageRewardInfoList().front().goods.goodsType(), GoodsType::CHARACTER_SKIN);
    EXPECT_TRUE(popup->p_customRewardList().empty()) << "nothing chosen yet";
    // 250 points is step 2 reached, and 1750 is step 17. The numbers 3 to 17 add up to 150, and
    // steps 10 and 12 are again among them.
    popup = Purchase(Progress(250));
    amounts = Amounts(popup->p_packageRewardInfoList());
    EXPECT_EQ(amounts["GOLD"], 10 * (150 - 10)) << "steps 3 to 17";
    EXPECT_EQ(amounts["GEM"], 10 * 14);
}

TEST_F(PassPopupsTest, QuickPressesRebuildThePreviewOnceAfterTheLastAndClosingCancelsIt)
{
    QeUIL_IlvennePassPaidPopup* popup = Purchase(Progress(0));
    ASSERT_NE(popup, nullptr) << logs->Text();
    // The count is read after SetData, so whatever opening the popup builds is left out.
    const int32_t built = popup->p_previewBuildCount();
    for (int press = 0; press < 3; ++press)
    {
        popup->OnPressPlusButton(true);
        // The presses come faster than the preview's delay. Each one puts the rebuild off again,
        // so the count is still unchanged after the third.
        RunFor(0.1);
    }
    EXPECT_EQ(popup->p_currentCount(), 3);
    EXPECT_EQ(TextAt(popup->Owner(), "LevelPurchase/Label_Desc"), "3 steps") << "the labels follow at once";
    EXPECT_EQ(popup->p_previewBuildCount(), built);
    RunFor(0.7);
    EXPECT_EQ(popup->p_previewBuildCount(), built + 1);
    // Starting from 0 points, three steps are steps 1 to 3: 10 + 20 + 30 gold and three times ten
    // gems.
    EXPECT_EQ(Amounts(popup->p_customRewardList())["GOLD"], 10 * (1 + 2 + 3));
    EXPECT_EQ(Amounts(popup->p_customRewardList())["GEM"], 30);

    // Minus at 0 keeps 0 and still rebuilds the (empty) preview.
    popup = Purchase(Progress(0));
    const int32_t again = popup->p_previewBuildCount();
    // The count was 3 in the round before, and one press of minus would leave 2. Reading 0 shows
    // both that SetData reset it and that it does not go below zero.
    popup->OnPressMinusButton(true);
    EXPECT_EQ(popup->p_currentCount(), 0);
    RunFor(0.7);
    EXPECT_EQ(popup->p_previewBuildCount(), again + 1);
    EXPECT_TRUE(popup->p_customRewardList().empty());

    // Closing with a rebuild pending cancels it.
    popup->OnPressPlusButton(true);
    EXPECT_TRUE(popup->p_isPreviewPending());
    const int32_t pending = popup->p_previewBuildCount();
    popup->Close();
    // The wait is about twice as long as the one that let the rebuild happen above, so a rebuild
    // that was not cancelled would have run by now.
    RunFor(1.5);
    EXPECT_FALSE(popup->p_isPreviewPending());
    EXPECT_EQ(popup->p_previewBuildCount(), pending);
}

TEST_F(PassPopupsTest, BuyingStepsAsksFirstAndSendsTheChosenPoints)
{
    Pass(json::array({Record(1, 300, 1, true)}));
    QeUIL_IlvennePassPaidPopup* popup = Purchase(Progress(300));
    ASSERT_NE(popup, nullptr);
    popup->OnClickCustomPaidButton();
    Step();
    EXPECT_TRUE(BoxText().empty()) << "no steps chosen: no question";
    // The count goes up when the button is pressed down, so the releases can be left out here.
    for (int press = 0; press < 3; ++press)
        popup->OnPressPlusButton(true);
    popup->OnClickCustomPaidButton();
    Step();
    EXPECT_EQ(BoxText(), "Buy 3 steps?");
    Box()->_OnClick_OK();
    // The number in the route is what is bought, three steps of 100 points, and not the 300 points
    // the episode already has. The package below shows the difference: it starts from 600 and
    // sends 1500. The last part tells whether it is the package.
    ASSERT_TRUE(PumpUntil([] { return Sent("POST", "/ilvenne/pass/progress/paid/300/False") == 1; }))
        << logs->Text();
    // The first purchase gets time to finish before the popup is filled again, so its answer
    // cannot fall into the second one.
    RunFor(1.0);
    popup = Purchase(Progress(600));
    popup->OnClickPackagePaidButton();
    Step();
    EXPECT_EQ(BoxText(), "Buy the package?");
    Box()->_OnClick_OK();
    ASSERT_TRUE(PumpUntil([] { return Sent("POST", "/ilvenne/pass/progress/paid/1500/True") == 1; }));
}

TEST_F(PassPopupsTest, TheOfferSumsTheCurrenciesAndListsWhatTheVHPassRowsGive)
{
    QeUIL_IlvennePassVHPassPopup* offer = QeUIPopupManager::Instance().p_ilvennePassVHPass();
    ASSERT_NE(offer, nullptr) << logs->Text();
    // The pass is not bought yet, which is the state the offer is made for.
    offer->SetData(Progress(100, false));
    ASSERT_EQ(offer->p_assetList().size(), 1u) << "one cell for every gem row";
    // 56 of the VHPass rows give ten gems each, and the offer adds them up to 560 in a single
    // cell.
    EXPECT_EQ(offer->p_assetList()[0].amount, 10 * 56);
    // The skin with an animated form comes through its ticket; the other skin and the music are
    // listed as they are, in the pass order of goods types (which has no place for the ticket, so
    // it comes first).
    std::vector<std::pair<GoodsType, std::string>> goods;
    for (const Goods& g : offer->p_goodsList())
        goods.emplace_back(g.goodsType(), g.subType());
    const std::vector<std::pair<GoodsType, std::string>> expected = {{GoodsType::CHARACTER_SKIN, "103"},
                                                                     {GoodsType::LIVE2D_SKIN_TICKET, "102"},
                                                                     {GoodsType::BGM, "LOBBY_THEME_02"}};
    // The comparison ignores the order, so expected may be written in any. The order is checked by
    // the two lines below: with three goods, the ticket first and the music last leave the middle
    // for the skin.
    std::multiset<std::pair<GoodsType, std::string>> got(goods.begin(), goods.end());
    EXPECT_EQ(got, (std::multiset<std::pair<GoodsType, std::string>>(expected.begin(), expected.end())));
    EXPECT_EQ(goods.front().first, GoodsType::LIVE2D_SKIN_TICKET);
    EXPECT_EQ(goods.back().first, GoodsType::BGM);
    // Three goods fill three of the card's four cells; the fourth is hidden.
    const auto& cells = offer->p_goodsItemList();
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_TRUE(cells[2]->Owner()->ActiveSelf());
    EXPECT_FALSE(cells[3]->Owner()->ActiveSelf());
    EXPECT_EQ(offer->p_assetItemList()[0]->p_bindGoods()->amount, 560);
}

TEST_F(PassPopupsTest, AReopenedOfferKeepsItsCellsButBuysWithTheNewerProgress)
{
    Pass(json::array({Record(1, 100, 1, false)}));
    QePlayerInfo::Instance().p_user()->experimentMemory = 300;
    QeUIL_IlvennePassVHPassPopup* offer = QeUIPopupManager::Instance().p_ilvennePassVHPass();
    ASSERT_NE(offer, nullptr);
    offer->SetData(Progress(100, false));
    // The goods are copied, not pointed to. The cell may be filled anew when the offer opens
    // again, and a pointer would then be compared with itself.
    const Goods firstCell = *offer->p_goodsItemList()[0]->p_bindGoods();
    offer->Close();
    RunFor(1.0);
    // The same episode again, since gone up to 900 points.
    offer->SetData(Progress(900, false));
    // For the same episode the cells keep their goods, but the progress bound to the offer must
    // still be the new one, because the purchase sends it.
    EXPECT_EQ(offer->p_goodsItemList()[0]->p_bindGoods()->goodsCode, firstCell.goodsCode);
    ASSERT_TRUE(offer->p_bindProgress().has_value());
    EXPECT_EQ(offer->p_bindProgress()->point, 900) << "the purchase posts the episode's current record";
    offer->OnClickVhPassButton();
    Step();
    ASSERT_FALSE(BoxText().empty());
    Box()->_OnClick_OK();
    ASSERT_TRUE(PumpUntil([] { return Sent("POST", "/ilvenne/pass/progress/paid/progress/False") == 1; }))
        << logs->Text();
    // The test server lists the requests it got, with their bodies in Base64. The wait above has
    // made sure that the purchase is among them.
    const json requests = server->Control("GET", "requests")["requests"];
    for (const json& request : requests)
        if (request["url"].get<std::string>().find("/paid/progress/False") != std::string::npos)
        {
            auto body = engine::crypto::Base64Decode(request["bodyBase64"].get<std::string>());
            ASSERT_TRUE(body.HasValue());
            // The server's record and the first opening both had 100 points, so 900 can only come
            // from the second SetData.
            EXPECT_EQ(json::parse(std::string(body.Value().begin(), body.Value().end()))["point"], 900);
        }
}

} // namespace

namespace
{

TEST_F(PassPopupsTest, AReceivedAnimatedSkinTicketShowsNothingWhileOneNotYetReceivedIsShownCloseUp)
{
    ScopedTextRows rows{{"GoodsName/LIVE2D_SKIN_TICKET", "Animated skin ticket: {0}"}};
    // Skin 102 is the one with an animated form in kSkins, so the ticket has something to show.
    const Goods ticket(GoodsType::LIVE2D_SKIN_TICKET, "102", 1);
    QeIlvennePassGoodsPreview::ShowReceived(ticket);
    Step();
    QeUIL_IlvennePassItemReviewPopup* review = QeUIPopupManager::Instance().p_ilvennePassItemReview();
    ASSERT_NE(review, nullptr) << logs->Text();
    // The manager hands out the popup object even when it is not shown, so being there proves
    // nothing and its active state is what counts.
    EXPECT_FALSE(review->Owner()->ActiveSelf());
    QeIlvennePassGoodsPreview::Show(ticket);
    Step();
    EXPECT_TRUE(review->Owner()->ActiveSelf());
    // The review popup has a part for skins and one for music. A ticket must switch on the skin's
    // part and leave the other off.
    EXPECT_TRUE(ShownAt(review->Owner(), "Texture_Skin"));
    EXPECT_FALSE(ShownAt(review->Owner(), "BGM"));
    // A currency previews its amount and name in the reward popup, received or not.
    QeIlvennePassGoodsPreview::ShowReceived(Goods(GoodsType::ASSET, "GEM", 30));
    Step();
    QeUIL_RewardPopup* reward = QeUIPopupManager::Instance().p_reward();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->Owner()->ActiveSelf());
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the text begins with the amount. The name after it is left open.
    EXPECT_EQ(TextAt(reward->Owner(), "MessagePivot/Label_Desc").rfind("30 ", 0), 0u)
        << TextAt(reward->Owner(), "MessagePivot/Label_Desc");
}

} // namespace
