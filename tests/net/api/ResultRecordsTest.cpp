#include "ApiFixture.h"
#include "engine/json/RecordWrite.h"
#include "model/RoundTrip.h"
#include "model/records/BattleOptionParam.h"
#include "net/api/DisplayCutoutApi.h"
#include "net/api/LobbyApi.h"
#include "net/api/MailApi.h"
#include "net/api/NoticeApi.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace
{

using namespace Varnholt::Model;

std::string LobbySummarySample()
{
    const std::string path = std::string(VH_SOURCE_DIR) + "/tests/fixtures/api/lobby-summary.json";
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Every nested record with every key of its own: a key the result or one of its records drops,
// renames or fails to read breaks the round trip.
const char* const kMail =
    R"({"mnm":9007199254740993,"typ":1,"tit":"T","ctt":"C","sts":2,"snm":5,"snk":"Mira","enm":3,)"
    R"("cdt":1718000000000,"rdt":1718000500000,)"
    R"("attachement":{"man":77,"mnm":9007199254740993,"gs":{"c":"1-GOLD","a":500,"goodsType":1,"subType":"GOLD"}},)"
    R"("epd":1718900000000,"lnk":"0","sbt":"S","wlnk":"https://example.invalid/w"})";
const char* const kNotice =
    R"({"id":7,"typ":3,"loc":"ko","tit":"T","ctt":"C","bsi":"big.png","bvl":2,"lif":"a://1","lis":"a://2",)"
    R"("fbt":"One","sbt":"Two","wfp":100,"hfp":40,"wsp":120,"hwp":44,"pxp":-10,"pyf":20,"pxs":30,"pys":-40,)"
    R"("ihs":"abc","styp":"S","cdt":1718000000000})";
const char* const kProvideResult =
    R"({"gs":{"c":"14-PACK_BEGINNER","a":1,"goodsType":14,"subType":"PACK_BEGINNER"},)"
    R"("rgs":{"c":"4-102","a":1,"goodsType":4,"subType":"102","rgg":{"grd":"S","crd":50},"slm":true,"rfg":30},)"
    R"("cha":null,)"
    R"("cs":{"unm":5000000001,"cls":1,"ckt":102,"own":true,"live":false,"ps":101,"setp":0,"edtm":null},)"
    R"("igs":{"c":"20-VOICE_ARDEN_02","a":1,"goodsType":20,"subType":"VOICE_ARDEN_02","n":88,"un":5000000001,)"
    R"("ia":false,"ed":null},)"
    R"("prt":[{"gs":{"c":"1-GOLD","a":10000,"goodsType":1,"subType":"GOLD"},"rgs":null,"cha":null,"cs":null,)"
    R"("igs":null,"prt":[],"rrt":[],"rdp":false,"cbr":0}],)"
    R"("rrt":[{"gs":{"c":"1-GEM","a":20,"goodsType":1,"subType":"GEM"},"rgs":null,"cha":null,"cs":null,)"
    R"("igs":null,"prt":[],"rrt":[],"rdp":false,"cbr":0}],"rdp":true,"cbr":0.5})";

TEST(ApiResultRecords, EveryKeyReadAndWrittenBack)
{
    ExpectRoundTrip<LobbyApi::LobbyInitResult>(LobbySummarySample());
    ExpectRoundTrip<LobbyApi::LobbyTutorialClearResult>(R"({"taskReward":{"tsn":5,"gld":100,"gem":2,"rpt":20}})");
    ExpectRoundTrip<MailApi::MailsResult>(std::string(R"({"mails":[)") + kMail + "]}");
    ExpectRoundTrip<MailApi::RecvAttachmentResult>(std::string(R"({"provideResult":)") + kProvideResult + "}");
    ExpectRoundTrip<NoticeApi::NoticeResult>(std::string(R"({"notices":[)") + kNotice + "]}");
    ExpectRoundTrip<DisplayCutoutApi::DisplayCutoutResult>(R"({"cutoutList":[{"dvm":"Phone X"},{"dvm":"Tab 9"}]})");
    ExpectRoundTrip<BattleOptionParam>(
        R"({"pds":[{"pid":"box_off","iap":"","pm":2,"pri":300,"scp":0,)"
        R"("gs":{"c":"10-OFFENSIVE","a":1,"goodsType":10,"subType":"OFFENSIVE"}}],)"
        R"("gsl":[{"c":"8-GOLD","a":1,"goodsType":8,"subType":"GOLD"}],"tll":["kr","jp"],"uob":true,"ht":false,)"
        R"("pl":[301,302]})");
}

// The members are records now, not JSON kept for later: their values are there to read.
TEST(ApiResultRecords, MembersDecodeIntoTheirRecords)
{
    auto lobby = engine::json::ReadText<LobbyApi::LobbyInitResult>(LobbySummarySample());
    ASSERT_TRUE(lobby) << lobby.ErrorMessage();
    const LobbyApi::LobbyInitResult& summary = lobby.Value();
    ASSERT_TRUE(summary.activeCharacter);
    EXPECT_EQ(summary.activeCharacter->characterNum, 5001);
    EXPECT_EQ(summary.activeCharacter->userNum, 9007199254740993);
    ASSERT_EQ(summary.questProgressList.size(), 1u);
    EXPECT_EQ(summary.questProgressList[0].questProgressId, 9007199254740995);
    ASSERT_EQ(summary.invenGoodsList.size(), 1u);
    EXPECT_EQ(summary.invenGoodsList[0].goodsType(), GoodsType::CHARACTER_VOICE);
    EXPECT_TRUE(summary.invenGoodsList[0].isActivated);
    ASSERT_EQ(summary.todaysPurchaseHistory.size(), 1u);
    EXPECT_EQ(summary.todaysPurchaseHistory[0].productId, "daily_gold");
    ASSERT_EQ(summary.navPresetGroups.size(), 1u);
    ASSERT_TRUE(summary.navPresetGroups[0].presets);
    EXPECT_EQ(summary.navPresetGroups[0].presets->at(0).item, 11001);
    ASSERT_EQ(summary.ownSkins.size(), 1u);
    EXPECT_EQ(summary.ownSkins[0].characterSkinType, 901);
    ASSERT_EQ(summary.userPromotions.size(), 1u);
    EXPECT_EQ(summary.userPromotions[0].productId, "gem_250");
    ASSERT_TRUE(summary.votePhase);
    EXPECT_EQ(summary.votePhase->seasonNum, 2);
    ASSERT_EQ(summary.labList.size(), 1u);
    EXPECT_EQ(summary.labList[0].labType, LabType::AVATAR);
    ASSERT_TRUE(summary.labList[0].labComponentList);
    EXPECT_EQ(summary.labList[0].labComponentList->at(0).goodsType, GoodsType::FURNITURE);
    ASSERT_TRUE(summary.upgradeLeagueInfo);
    EXPECT_EQ(summary.upgradeLeagueInfo->userNum, 9007199254740993);
    ASSERT_EQ(summary.pickUpEvents.size(), 1u);
    EXPECT_EQ(summary.pickUpEvents[0].goodsList.at(0).rewardGoods.subType(), "901");
    ASSERT_EQ(summary.userPickUpEvents.size(), 1u);
    EXPECT_EQ(summary.userPickUpEvents[0].rewardedIndexList, (std::vector<int32_t>{0, 2}));
    // The pass episode has no record yet and stays the server's JSON.
    EXPECT_EQ(summary.activeIlvennePass.at("point"), 120);

    auto mails = engine::json::ReadText<MailApi::MailsResult>(std::string(R"({"mails":[)") + kMail + "]}");
    ASSERT_TRUE(mails) << mails.ErrorMessage();
    ASSERT_EQ(mails.Value().mails.size(), 1u);
    ASSERT_TRUE(mails.Value().mails[0].attachment);
    EXPECT_EQ(mails.Value().mails[0].attachment->goods.amount, 500);

    auto received =
        engine::json::ReadText<MailApi::RecvAttachmentResult>(std::string(R"({"provideResult":)") + kProvideResult + "}");
    ASSERT_TRUE(received) << received.ErrorMessage();
    ASSERT_TRUE(received.Value().provideResult);
    ASSERT_TRUE(received.Value().provideResult->goods);
    EXPECT_EQ(received.Value().provideResult->goods->goodsType(), GoodsType::PACK);

    auto notices = engine::json::ReadText<NoticeApi::NoticeResult>(std::string(R"({"notices":[)") + kNotice + "]}");
    ASSERT_TRUE(notices) << notices.ErrorMessage();
    ASSERT_EQ(notices.Value().notices.size(), 1u);
    EXPECT_EQ(notices.Value().notices[0].id, 7);

    auto options = engine::json::ReadText<BattleOptionParam>(
        R"({"pds":[{"pid":"box_off","pm":2,"pri":300,"gs":{"c":"10-OFFENSIVE","a":1}}]})");
    ASSERT_TRUE(options) << options.ErrorMessage();
    ASSERT_EQ(options.Value().GetProducts().size(), 1u);
    EXPECT_EQ(options.Value().GetProducts()[0].purchaseMethod, PurchaseMethod::GOLD);
    EXPECT_EQ(options.Value().GetProducts()[0].goods.goodsType(), GoodsType::SUPPLY_BOX);
}

// What the server sends as null when there is nothing (no active character, no season, no
// promotion, no reward) reads as absent and goes back as null, not as an empty record.
TEST(ApiResultRecords, NullSingleRecordsStayNull)
{
    ExpectRoundTrip<LobbyApi::LobbyTutorialClearResult>(R"({"taskReward":null})");
    ExpectRoundTrip<MailApi::RecvAttachmentResult>(R"({"provideResult":null})");

    auto parsed = engine::json::Parse(LobbySummarySample());
    ASSERT_TRUE(parsed);
    engine::json::Value sample = parsed.Value();
    for (const char* key : {"activeCharacter", "votePhase", "upgradeLeagueInfo", "activeIlvennePass"})
        sample[key] = nullptr;
    auto summary = engine::json::Read<LobbyApi::LobbyInitResult>(sample);
    ASSERT_TRUE(summary) << summary.ErrorMessage();
    EXPECT_FALSE(summary.Value().activeCharacter);
    EXPECT_FALSE(summary.Value().votePhase);
    EXPECT_FALSE(summary.Value().upgradeLeagueInfo);
    EXPECT_TRUE(engine::json::Write(summary.Value()) == sample);
}

// A malformed nested record now fails the whole result, naming where, instead of slipping through
// as JSON that a screen reads later.
TEST(ApiResultRecords, MalformedMemberFailsTheResultWithItsPlace)
{
    struct Case
    {
        std::string name;
        engine::Result<bool> outcome;
        std::vector<std::string> named;
    };
    auto readAs = [](auto tag, const std::string& text) -> engine::Result<bool>
    {
        auto result = engine::json::ReadText<typename decltype(tag)::type>(text);
        if (!result)
            return engine::Error(result.ErrorMessage());
        return true;
    };
    const Case cases[] = {
        {"character number as text",
         readAs(std::type_identity<LobbyApi::LobbyInitResult>{}, R"({"activeCharacter":{"cnm":"5001"}})"),
         {"activeCharacter", "cnm"}},
        {"owned goods amount a fraction",
         readAs(std::type_identity<LobbyApi::LobbyInitResult>{}, R"({"invenGoodsList":[{"c":"1-GOLD","a":1.5}]})"),
         {"invenGoodsList", "a"}},
        {"lab list an object",
         readAs(std::type_identity<LobbyApi::LobbyInitResult>{}, R"({"labList":{"lnm":1}})"), {"labList"}},
        {"mail status null",
         readAs(std::type_identity<MailApi::MailsResult>{}, R"({"mails":[{"mnm":1,"sts":null}]})"),
         {"mails", "sts"}},
        {"notice id beyond 32 bits",
         readAs(std::type_identity<NoticeApi::NoticeResult>{}, R"({"notices":[{"id":4294967296}]})"),
         {"notices", "id"}},
        {"product price as text",
         readAs(std::type_identity<BattleOptionParam>{}, R"({"pds":[{"pri":"300"}]})"), {"pds", "pri"}},
    };
    for (const Case& c : cases)
    {
        ASSERT_FALSE(c.outcome) << c.name;
        for (const std::string& word : c.named)
            EXPECT_NE(c.outcome.ErrorMessage().find(word), std::string::npos)
                << c.name << ": " << c.outcome.ErrorMessage();
    }
}

class LatencyLogBody : public api_test::ApiFixture
{
};

// The report goes out as the latency record's own keys, base and HTTP statistics alike.
TEST_F(LatencyLogBody, PostsTheRecordKeys)
{
    LatencyHttpModel log;
    log.userNum = 9007199254740993;
    log.osName = "Linux";
    log.netType = "WIFI";
    log.pingMax = 90;
    log.httpLatencyMax = 300;
    log.httpLatencyCount = 8;
    Envelope("/user/latency", {{"cod", 200}});
    Finish(RequestDelegate::request<engine::json::Value>(LobbyApi::latencyLog(log), {}));

    const auto got = server().Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].url, "/api/user/latency");
    auto body = engine::json::Parse(got[0].body);
    ASSERT_TRUE(body) << got[0].body;
    EXPECT_TRUE(body.Value() == engine::json::Write(log)) << got[0].body;
    auto back = engine::json::Read<LatencyHttpModel>(body.Value());
    ASSERT_TRUE(back) << back.ErrorMessage();
    EXPECT_EQ(back.Value().userNum, 9007199254740993);
    EXPECT_EQ(back.Value().httpLatencyMax, 300);
    EXPECT_EQ(back.Value().httpLatencyCount, 8);
    EXPECT_EQ(back.Value().netType, "WIFI");
}

} // namespace
