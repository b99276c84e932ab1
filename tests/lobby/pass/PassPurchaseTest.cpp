// Buying VHPass through the pass manager's confirmation, in the lobby against the test server's
// pass record: a price equal to the player's Experiment Memory is paid, a higher one offers the
// shop instead and sends nothing, and an episode without a ticket asks nothing.

#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/LobbyOnServerFixture.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "model/TextRows.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace
{

using Varnholt::Model::Goods;
using Varnholt::Model::GoodsType;

// A fixed device id is enough here, because every test of the class signs in through the same call
// in SetUp.
constexpr const char* kDevice = "2d6c1f0a-7b3e-4e8a-9c21-5f4a7b0c3d19";

// The product table, the server's pass record and the local progress describe one episode: number
// 1, 150 points, not yet paid. The tests vary just the owned memory and the episode, so a
// different outcome comes from those alone.
class PassPurchaseTest : public vhtest::LobbyOnServerFixture
{
protected:
    void SetUp() override
    {
        SetUpLobby();
        QeIlvennePassManager::ResetInstanceForTests();
        auto products = std::make_shared<ProductDB>();
        Varnholt::Model::Product ticket;
        ticket.productId = "pass_1";
        ticket.purchaseMethod = Varnholt::Model::PurchaseMethod::EXPERIMENT_MEMORY;
        // The tests sit on both sides of this price: with 300 owned the pass is paid, with 299 the
        // shop is offered.
        ticket.price = 300.0f;
        // This is the only product in the table, and its code ends in the episode number, so an
        // episode such as 9 finds no ticket.
        ticket.goods = Goods(GoodsType::TICKET, "ILVENNE_PASS_1", 1);
        products->products = {ticket};
        GameDB::product = products;
        // A failed ASSERT in SetUp returns from it and makes gtest skip the test body, so no test
        // runs half signed in. TearDown still runs.
        ASSERT_TRUE(EnterLobbyAtServer({{"fromAccounts", true}}, kDevice)) << logs->Text();
        UI().ChangeScene(QeE_UI_SCENE::L_Lobby);
        Step();
        server->Control("POST", "game/pass",
                        {{"userNum", me},
                         {"progress",
                          {{{"userNum", me},
                            {"episode", 1},
                            {"point", 150},
                            {"status", 1},
                            {"paid", false},
                            {"expireDtm", 4102444800000}}}}});
        // The purchase is started from this local record, so it repeats the episode, points and
        // status that the server holds.
        progress.episode = 1;
        progress.point = 150;
        progress.status = 1;
    }
    void TearDown() override
    {
        // The product table is a global and the manager a singleton. Left in place, this ticket
        // and the paid episode would be visible to whichever test runs next.
        GameDB::product.reset();
        QeIlvennePassManager::ResetInstanceForTests();
        LobbyOnServerFixture::TearDown();
    }
    static QeUIG_MessageBox* Box() { return QeUIManager::Instance().p_messageBox(); }
    // An empty string stands for a box that is missing or not shown, which is how a test can check
    // that no question was asked.
    static std::string BoxText()
    {
        QeUIG_MessageBox* box = Box();
        if (box == nullptr || !box->IsShown())
            return {};
        return box->Owner()->FindDescendant("Label_Message")->GetComponent<engine::ui::UILabel>()->Text();
    }
    // Changes the client's copy of the player only; nothing is told to the server.
    void Own(int memory) { QePlayerInfo::Instance().p_user()->experimentMemory = memory; }

    ScopedTextRows texts{{"ILVENNEPASS_SP_06_1_DESC", "Buy VHPass?"},
                         {"ILVENNEPASS_SP_06_TITLE", "Buy the pass"},
                         {"HV_AP_21", "Not enough memory. To the shop?"}};
    Varnholt::Model::IlvennePassProgress progress;
};

TEST_F(PassPurchaseTest, APriceEqualToTheOwnedMemoryIsPaidAfterTheQuestion)
{
    Own(300);
    bool done = false;
    QeIlvennePassManager::Instance().PurchaseVhPass(progress, false, "ILVENNEPASS_SP_06_1_DESC",
                                                    [&] { done = true; });
    Step();
    ASSERT_EQ(BoxText(), "Buy VHPass?");
    EXPECT_EQ(Sent("POST", "/paid/progress/"), 0u) << "nothing before the answer";
    Box()->_OnClick_OK();
    ASSERT_TRUE(PumpUntil([&] { return done; })) << logs->Text();
    // The whole purchase must send this request once, not merely at least once.
    EXPECT_EQ(Sent("POST", "/ilvenne/pass/progress/paid/progress/False"), 1u);
    ASSERT_TRUE(QeIlvennePassManager::Instance().p_ilvennePassProgressDic().contains(1));
    // The server's record started with paid false, so true here shows that the cached record was
    // updated by the purchase.
    EXPECT_TRUE(QeIlvennePassManager::Instance().p_ilvennePassProgressDic().at(1).paid);
}

TEST_F(PassPurchaseTest, AHigherPriceOffersTheShopAndSendsNothing)
{
    Own(299);
    bool done = false;
    QeIlvennePassManager::Instance().PurchaseVhPass(progress, false, "ILVENNEPASS_SP_06_1_DESC",
                                                    [&] { done = true; });
    Step();
    Box()->_OnClick_OK();
    // That something is not sent cannot be waited for, so thirty frames are run to give a wrong
    // request the time to appear before the count is checked.
    for (int frame = 0; frame < 30; ++frame)
        Step();
    EXPECT_EQ(BoxText(), "Not enough memory. To the shop?");
    EXPECT_EQ(Sent("POST", "/paid/progress/"), 0u);
    EXPECT_FALSE(done);
}

TEST_F(PassPurchaseTest, AnEpisodeWithoutATicketAsksNothing)
{
    // 1000 is well above the ticket's 300, so a missing question cannot be explained by too little
    // memory.
    Own(1000);
    progress.episode = 9;
    QeIlvennePassManager::Instance().PurchaseVhPass(progress, true, "ILVENNEPASS_SP_06_2_DESC", nullptr);
    Step();
    EXPECT_TRUE(BoxText().empty());
}

} // namespace
