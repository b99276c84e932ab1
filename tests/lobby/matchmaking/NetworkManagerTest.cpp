// The network manager's battle options and its checks before a mode is entered; the checks ask
// the test server's game API.
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/FakeServices.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "model/TextRows.h"
#include "model/records/AccountRecords.h"
#include "model/state/ClientGoods.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/UserApi.h"
#include "services/QeGameManager.h"
#include "support/ApiOnTestServer.h"
#include "support/Pump.h"
#include "support/QuietApiErrorPresenter.h"
#include "support/ServerFixture.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;
namespace M = Varnholt::Model;

// Stands in for the user interface: it records each box and counts the actions, but answers
// nothing by itself. A test plays the user's choice by calling the recorded box's handler.
class CheckPresenter final : public vhtest::QuietApiErrorPresenter
{
public:
    std::vector<ApiBox> boxes;
    int quits = 0;
    int communityPages = 0;
    int startScenes = 0;
    void ShowBox(ApiBox box) override { boxes.push_back(std::move(box)); }
    void QuitApplication() override { ++quits; }
    void OpenCommunityPage() override { ++communityPages; }
    void ChangeToStartScene() override { ++startScenes; }
};

class NetworkManagerTest : public vhtest::ServerFixture
{
protected:
    void SetUp() override
    {
        // The player and the manager are singletons that outlive a single test, so each test
        // begins by resetting them along with the server.
        server().Reset();
        QePlayerInfo::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
        IApiErrorPresenter::Install(presenter);
        vhtest::UseApiOn(server());
        auto me = std::make_shared<M::User>();
        // This number becomes part of the request path, as in /gameplay/check/501/30, so the
        // answers set by the tests must use the same one.
        me->userNum = 501;
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{}, me);
    }
    void TearDown() override
    {
        // Location, language and product table are static state that some tests change; put back
        // here, they cannot leak into the next test.
        IApiErrorPresenter::Install(nullptr);
        ApiConstants::setLocationType(LocationType::GO);
        LocalizationDB::language = SupportLanguage::English;
        GameDB::product.reset();
        QePlayerInfo::ResetInstanceForTests();
        QeNetworkManager::ResetInstanceForTests();
    }
    // Steps frames with a time of zero, so waiting for a server answer does not move the game
    // clock.
    bool PumpUntil(const std::function<bool()>& condition)
    {
        return vhtest::PumpUntil(condition, [this] { Step(0.0); });
    }
    // Sets what the server replies to a GET on that path. The path is given without its /api
    // prefix, and rst becomes the result inside an envelope with code 200.
    void Answer(const std::string& path, const json& rst)
    {
        server().Control("POST", "game/envelope", {{"method", "GET"}, {"path", "/api" + path}, {"cod", 200}, {"rst", rst}});
    }
    static M::Product Booster(const std::string& id, const std::string& subType)
    {
        M::Product product;
        product.productId = id;
        product.goods = M::Goods(M::GoodsType::BOOSTER, subType, 1);
        return product;
    }

    engine::ScopedFakeServices services;
    std::shared_ptr<CheckPresenter> presenter = std::make_shared<CheckPresenter>();
};

// Each id takes a different way through GetBattleOption. P-GOLD is owned three times and goes as
// goods; P-EXP is owned at amount 0 and goes as a product, as does the supply P-RANK. P-MISSING is
// not in the product table and P-EMPTY carries no goods, so both are left out without failing the
// whole call. The result is one entry in goodsList and two in products.
TEST_F(NetworkManagerTest, ChosenGoodsGoAsGoodsOnlyWhileSomeIsOwned)
{
    auto products = std::make_shared<ProductDB>();
    products->products = {Booster("P-GOLD", "GOLD"), Booster("P-EXP", "EXP"), Booster("P-RANK", "RANK")};
    M::Product empty;
    empty.productId = "P-EMPTY";
    products->products.push_back(empty);
    GameDB::product = products;
    M::InvenGoods gold = M::ClientGoods::MakeInvenGoods(M::GoodsType::BOOSTER, "GOLD", 3);
    M::InvenGoods used = M::ClientGoods::MakeInvenGoods(M::GoodsType::BOOSTER, "EXP", 0);
    QePlayerInfo::Instance().p_invenManager()->Replace({gold, used});
    QePlayerInfo::Instance().p_SupplyIdList = std::vector<std::string>{"P-RANK", "P-MISSING"};
    QePlayerInfo::Instance().p_BoosterIdList = std::vector<std::string>{"P-GOLD", "P-EXP", "P-EMPTY"};

    const auto options = QeNetworkManager::Instance().GetBattleOption();
    ASSERT_TRUE(options.has_value());
    ASSERT_EQ(options->goodsList.size(), 1u);
    EXPECT_EQ(options->goodsList[0].subType(), "GOLD");
    ASSERT_EQ(options->products.size(), 2u) << "a booster owned at amount 0 is bought";
    EXPECT_EQ(options->products[0].productId, "P-RANK") << "supply boxes first";
    EXPECT_EQ(options->products[1].productId, "P-EXP");
    EXPECT_FALSE(options->useObserver);
    EXPECT_FALSE(options->host);
}

// The whole list is compared, so a second target beside the location's own name would fail too.
TEST_F(NetworkManagerTest, OutsideGoTheLocationIsTheOnlyTarget)
{
    for (const auto& [type, name] : std::vector<std::pair<LocationType, std::string>>{
             {LocationType::CN, "CN"}, {LocationType::SG, "SG"}, {LocationType::OH, "OH"}})
    {
        ApiConstants::setLocationType(type);
        const auto options = QeNetworkManager::Instance().GetBattleOption();
        ASSERT_TRUE(options.has_value());
        EXPECT_EQ(options->targetLocationList, std::vector<std::string>{name});
    }
}

// The empty box list matters as much as the false: having no room to wait in is not reported to
// the player.
TEST_F(NetworkManagerTest, CheckMatchingIsFalseWithoutAWaitingRoom)
{
    EXPECT_FALSE(QeNetworkManager::Instance().CheckMatching());
    EXPECT_TRUE(presenter->boxes.empty());
}

// The verdict depends on the selected skill, not on which skills are in the list, since both stay
// listed throughout. Skill 32 with battle mode 20 passes; skill 31 with battle mode 40 is reported
// as a team potential. The single box counted after both calls shows that the first one stayed
// silent.
TEST_F(NetworkManagerTest, OnlyATeamPotentialRefusesOtherModes)
{
    M::UserPotentialSkill team;
    team.skillId = 31;
    team.getBattleMode = 40;
    M::UserPotentialSkill solo;
    solo.skillId = 32;
    solo.getBattleMode = 20;
    QePlayerInfo::Instance().p_potentialList = std::vector<M::UserPotentialSkill>{team, solo};
    QePlayerInfo::Instance().p_selectPotentialSkillId = 32;
    EXPECT_FALSE(QeNetworkManager::Instance().IsActivatedTeamPotential());
    QePlayerInfo::Instance().p_selectPotentialSkillId = 31;
    EXPECT_TRUE(QeNetworkManager::Instance().IsActivatedTeamPotential());
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].message, "팀전 잠재력으로 참가할 수 없습니다.");
}

TEST_F(NetworkManagerTest, AClosedModeShowsItsNoticeAndAnswersFalse)
{
    // The key ends in a bracket that it never opens, while the expected message is "[under
    // maintenance.]": the opening bracket is added outside the looked-up text, so the row must be
    // spelled exactly like this.
    ScopedTextRows texts{{{"점검 중입니다.]", "under maintenance.]"}}};
    // Rank asks with mode 30 and normal with 20. No answer is set for team, so its request fails,
    // and its callback must still run with false or the wait for three answers would never be met.
    Answer("/gameplay/check/501/30", {{"isPossible", false}});
    Answer("/gameplay/check/501/20", {{"isPossible", true}});
    std::vector<bool> answers;
    QeNetworkManager::Instance().CheckModeEnable(PlayMode::RANK, [&](bool open) { answers.push_back(open); });
    QeNetworkManager::Instance().CheckModeEnable(PlayMode::NORMAL, [&](bool open) { answers.push_back(open); });
    QeNetworkManager::Instance().CheckModeEnable(PlayMode::TEAM, [&](bool open) { answers.push_back(open); });
    ASSERT_TRUE(PumpUntil([&] { return answers.size() == 3; }));
    // The answers arrive in any order; each mode's is known by its count.
    EXPECT_EQ(std::count(answers.begin(), answers.end(), true), 1) << "only normal is open";
    ASSERT_EQ(presenter->boxes.size(), 1u) << "the failed request for team shows nothing of its own";
    EXPECT_EQ(presenter->boxes[0].message, "[under maintenance.]");
    EXPECT_EQ(presenter->boxes[0].kind, ApiBoxKind::OK);
}

// Runs one check per combination of maintenance flags and language. Entry goes on only when both
// flags are false; otherwise one box appears, and its layout and buttons depend on whether the
// language is Korean.
TEST_F(NetworkManagerTest, MaintenanceStopsTheEntryWithTheNoticeOfTheLanguage)
{
    struct Case
    {
        const char* name;
        SupportLanguage language;
        bool running;
        bool announced;
    };
    const std::vector<Case> cases{{"none", SupportLanguage::English, false, false},
                                  {"both, Korean", SupportLanguage::Korean, true, true},
                                  {"announced, Korean", SupportLanguage::Korean, false, true},
                                  {"both, English", SupportLanguage::English, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case sets a different answer for the same route and counts from zero, so the
        // server and the presenter are cleared on each turn.
        server().Reset();
        presenter->boxes.clear();
        presenter->quits = presenter->communityPages = presenter->startScenes = 0;
        LocalizationDB::language = c.language;
        Answer("/serverCheck", {{"serverCheck", c.running}, {"beforeServerCheck", c.announced}});
        int entered = 0;
        QeNetworkManager::Instance().CheckServerEnable([&] { ++entered; });
        // Waits for either outcome, so a wrong one ends the wait and fails in the checks below
        // instead of running into the time limit.
        ASSERT_TRUE(PumpUntil([&] { return entered > 0 || !presenter->boxes.empty(); }));
        if (!c.running && !c.announced)
        {
            EXPECT_EQ(entered, 1);
            EXPECT_TRUE(presenter->boxes.empty());
            continue;
        }
        EXPECT_EQ(entered, 0);
        ASSERT_EQ(presenter->boxes.size(), 1u);
        const ApiBox& box = presenter->boxes[0];
        // With both flags set the expected text is the one for running maintenance; the
        // announcement is expected only when it stands alone.
        const std::string notice = c.running ? "서버 점검이 진행중입니다." : "점검이 곧 시작됩니다";
        if (c.language == SupportLanguage::Korean)
        {
            EXPECT_EQ(box.message, notice) << "the running maintenance wins";
            EXPECT_EQ(box.title, "점검안내");
            EXPECT_EQ(box.kind, ApiBoxKind::ERROR_OK);
            // The presenter only stores the box, so the press on OK is made by hand; in Korean it
            // quits the application.
            box.handler(ApiBoxAnswer::ERROR_OK);
            EXPECT_EQ(presenter->quits, 1);
            continue;
        }
        // In the other language the notice moves up to the title, and the message points to the
        // community page instead.
        EXPECT_EQ(box.title, notice);
        EXPECT_EQ(box.message, "자세한 내용은 네이버 공식카페를 참고해주세요.");
        EXPECT_EQ(box.kind, ApiBoxKind::ERROR_OK_CANCEL);
        EXPECT_EQ(box.textOK, "네이버카페");
        EXPECT_EQ(box.textCancel, "확인");
        // The same handler is called once for each button. OK opens the community page and returns
        // to the start scene; quits was zeroed for this case, so the 1 checked at the end comes
        // from these two calls.
        box.handler(ApiBoxAnswer::ERROR_OK);
        EXPECT_EQ(presenter->communityPages, 1);
        EXPECT_EQ(presenter->startScenes, 1);
        box.handler(ApiBoxAnswer::CANCEL);
        EXPECT_EQ(presenter->quits, 1);
    }
}

} // namespace
