/*
 * Drives the API error handling end to end: a test registers an envelope on the local test server,
 * requests it, and reads from the recording presenter which boxes and calls came out.
 * ApiErrorHandling sends through RequestDelegate and counts callbacks, while ProcessRoad waits for
 * the request itself and hands it to ApiRequestHandler::Process. The presenter appends to its
 * boxes and calls and never clears them, so a test either clears them or counts on from its
 * earlier steps. Answer runs the handler of the last box, which is how the effect of a
 * confirmation is checked.
 */
#include "ApiFixture.h"
#include "core/QeUserConfig.h"
#include "data/text/LocalizationDB.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiRequestHandler.h"
#include "net/http/HttpRequestFactory.h"

#include <gtest/gtest.h>

namespace
{

using namespace api_test;
using Morwick::Http::HttpRequestFactory;

// Small result type that shows whether rst was read: n stays 0 unless the envelope supplies it, as
// the value 4 does in ResultsAndDefaults.
struct Empty
{
    int32_t n = 0;
    VH_JSON_FRIEND_RECORD(Empty, (n))
};

// Send gives 0 when the error handling consumed the answer and 1 when the code went through to the
// requester's callback.
class ApiErrorHandling : public ApiFixture
{
protected:
    // Answers GET /api/e with the envelope and waits for the waiter; returns the callback count.
    int Send(nlohmann::json envelope)
    {
        // Every send uses the path /e, so the server is reset before the next envelope is
        // registered there.
        server().Reset();
        Envelope("/e", std::move(envelope));
        // The callback captures this local by reference, so the routine has to end before Send
        // returns, and the count is read after that wait.
        int calls = 0;
        engine::Routine routine = RequestDelegate::request<Empty>(
            HttpRequestFactory::Get(ApiConstants::Url("/e")),
            [&calls](const std::optional<RequestDelegateError>&, std::shared_ptr<Empty>) { ++calls; });
        EXPECT_TRUE(Finish(routine));
        return calls;
    }
};

// Each handled code over HTTP: the box's message, title and kind, and what its confirmation does.
TEST_F(ApiErrorHandling, HandledCodesShowTheirBoxAndAct)
{
    using K = ApiBoxKind;
    // A title of nullopt expects a box whose title was left unset, which does not equal an empty
    // string. In the messages, \\n is a backslash followed by the letter n, so the expected text
    // holds those two characters and no line break.
    struct Case
    {
        int code;
        std::string message;
        std::optional<std::string> title;
        K kind;
        ApiBoxAnswer answer;
        std::vector<std::string> afterConfirm; // presenter calls after the confirmation
    };
    const std::string none;
    // Rows that expect "server says" show the msg of the envelope; the others replace it with a
    // text of their own. For example, 9133 must give an OK_CANCEL box, and answering OK must
    // record "OpenShop 1", where 1 is the integer value of the ApiShopRoute. An empty last column
    // means that the confirmation records no call.
    const Case cases[] = {
        {9000, "server says", "알림", K::ERROR_OK, ApiBoxAnswer::ERROR_OK, {"ChangeToStartScene"}},
        {9061, "서버와 세션이 만료", "알림", K::ERROR_OK, ApiBoxAnswer::ERROR_OK, {"ChangeToStartScene"}},
        {9062,
         "유저 정보가 없습니다.",
         std::nullopt,
         K::ERROR_OK,
         ApiBoxAnswer::ERROR_OK,
         {"QuitApplication"}},
        {9063,
         "유저 정보가 일치하지 않습니다.\\n다시 계정을 선택해주세요.",
         "알림",
         K::ERROR_OK,
         ApiBoxAnswer::ERROR_OK,
         {"ChangeToStartScene"}},
        {9083, "이미 보유중인 캐릭터입니다.", std::nullopt, K::OK, ApiBoxAnswer::OK, {}},
        {9087, "회복 단계부터\\n출전이 가능합니다.", std::nullopt, K::ERROR_OK, ApiBoxAnswer::ERROR_OK, {}},
        {9121, "사용할 수 없는 쿠폰입니다.", std::nullopt, K::ERROR_OK, ApiBoxAnswer::ERROR_OK, {}},
        {9124, "사용할 수 없는 쿠폰입니다.", std::nullopt, K::ERROR_OK, ApiBoxAnswer::ERROR_OK, {}},
        {9132, "금화부족", "알림", K::OK_CANCEL, ApiBoxAnswer::OK, {"OpenShop 0"}},
        {9133, "포인트부족_상점이동", "알림", K::OK_CANCEL, ApiBoxAnswer::OK, {"OpenShop 1"}},
        {9135, "HV_AP_21", "알림", K::OK_CANCEL, ApiBoxAnswer::OK, {"OpenShop 2"}},
        {9140, "TOURNAMENT_SP_08", std::nullopt, K::ERROR_OK_CANCEL, ApiBoxAnswer::ERROR_OK, {"OpenShop 3"}},
        {9151,
         "저런, 할인 판매 기간이 종료되었습니다.",
         "실패",
         K::ERROR_OK,
         ApiBoxAnswer::ERROR_OK,
         {"RefreshPromotions"}},
        {9154, "server says", std::nullopt, K::ERROR_OK, ApiBoxAnswer::ERROR_OK, {}},
        {9155, "판매 기간 종료", "알림", K::ERROR_OK, ApiBoxAnswer::ERROR_OK, {"ChangeToStartScene"}},
        {9250,
         "코드가 맞지 않습니다. 잘못 입력했거나 유효기간이 지났는지 확인해주세요.",
         "실패",
         K::ERROR_OK,
         ApiBoxAnswer::ERROR_OK,
         {}},
        {9260, "사용할 수 없는 모드입니다.", std::nullopt, K::ERROR_OK, ApiBoxAnswer::ERROR_OK, {}},
        {10001, "서버에 접속할 수 없습니다", std::nullopt, K::ERROR_OK, ApiBoxAnswer::ERROR_OK, {}},
        {10350, "TOURNAMENT_SP_07", std::nullopt, K::OK, ApiBoxAnswer::OK, {}},
        {10357, "TOURNAMENT_SP_14", std::nullopt, K::OK, ApiBoxAnswer::OK, {}},
        {50099, "VEXA 세션 만료", "알림", K::ERROR_OK, ApiBoxAnswer::ERROR_OK, {"QuitNow"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        // One presenter serves the whole loop, so without this the boxes of earlier rows would
        // break the size check and boxes[0] would be the first row's box.
        presenter->boxes.clear();
        presenter->calls.clear();
        // The action is LOGIN everywhere: the code takes precedence over the action.
        EXPECT_EQ(Send({{"cod", c.code}, {"msg", "server says"}, {"eac", 1}}), 0) << "handled: no callback";
        // Fatal, because the lines below index boxes[0]; a row without its box therefore ends the
        // test and the later rows are not run.
        ASSERT_EQ(presenter->boxes.size(), 1u);
        EXPECT_EQ(presenter->boxes[0].message, c.message);
        EXPECT_EQ(presenter->boxes[0].title, c.title);
        EXPECT_EQ(presenter->boxes[0].kind, c.kind);
        // Handling can record calls before any confirmation, as 9199 does with HideLoading, so
        // they are dropped to leave just what the answer triggers.
        presenter->calls.clear();
        presenter->Answer(c.answer);
        EXPECT_EQ(presenter->calls, c.afterConfirm);
    }
}

TEST_F(ApiErrorHandling, CodesWithSideEffects)
{
    // Seeded with a value so that the empty string read back proves that the 9062 handling cleared
    // it. No box has been answered by then, so the clearing does not wait for the confirmation.
    QeUserConfig::Instance().SaveEncryptedUserNum("EUN");
    EXPECT_EQ(Send({{"cod", 9062}}), 0);
    EXPECT_EQ(QeUserConfig::Instance().GetEncryptedUserNum(), "") << "forgotten before the box";

    QeNetworkManager::Instance().secretRoomKey = "ROOM-PASS";
    EXPECT_EQ(Send({{"cod", 10002}}), 0);
    EXPECT_EQ(QeNetworkManager::Instance().secretRoomKey, "");
    EXPECT_TRUE(logs->Contains("INVALID_BATTLE_ROOM_KEY")) << "matching log";

    // The comparison below is exact and ordered, so calls of the earlier sends must be gone.
    presenter->calls.clear();
    EXPECT_EQ(Send({{"cod", 9199}}), 0);
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"HideLoading", "OpenPartnerSupportForm"}));

    // 9131 in the avatar room: its own popup instead of the box.
    presenter->boxes.clear();
    presenter->calls.clear();
    // The presenter reports this number from CurrentScreen, and it stays in force for later sends
    // until it is changed to 34 below.
    presenter->screen = 32;
    EXPECT_EQ(Send({{"cod", 9131}}), 0);
    EXPECT_TRUE(presenter->boxes.empty());
    ASSERT_EQ(presenter->calls.size(), 2u);
    // RecordingPresenter joins text, title and button with slashes, so one string checks all
    // three.
    EXPECT_EQ(presenter->calls[1], "AvatarRoom 보석부족/알림/구매하기");
    // Runs the ok callback that ShowAvatarRoomShortage moved into avatarOk. An empty std::function
    // would throw here, so the popup must have been shown first.
    presenter->avatarOk();
    EXPECT_EQ(presenter->calls.back(), "OpenShop 0");

    // 9135 on the pass detail closes the premium offer first.
    presenter->screen = 34;
    EXPECT_EQ(Send({{"cod", 9135}}), 0);
    presenter->calls.clear();
    presenter->Answer(ApiBoxAnswer::OK);
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ClosePassOfferPopup", "OpenShop 2"}));
    presenter->calls.clear();
    // Answer leaves the box in the list, so the same box can be answered a second time, now with
    // CANCEL.
    presenter->Answer(ApiBoxAnswer::CANCEL);
    EXPECT_TRUE(presenter->calls.empty()) << "cancel does nothing";
}

TEST_F(ApiErrorHandling, SwallowedCodesAndAdministratorExceptions)
{
    // Action 4 puts up a box for codes 10000 and 12345 in ErrorActionsOfUnhandledCodes, so an
    // empty box list here shows that these codes win over the action.
    for (int code : {10354, 60001, 60002})
    {
        EXPECT_EQ(Send({{"cod", code}, {"eac", 4}}), 0) << code;
        EXPECT_TRUE(presenter->boxes.empty()) << code;
    }
    // The flag reverses the result for 9260: in the table of HandledCodesShowTheirBoxAndAct it
    // shows a box and gives 0 callbacks, here it gives 1 and no box.
    QePlayerInfo::Instance().p_isAdmin = true;
    QePlayerInfo::Instance().p_Invited = true;
    EXPECT_EQ(Send({{"cod", 9260}}), 1) << "an administrator's callback receives it";
    EXPECT_EQ(Send({{"cod", 9262}}), 1);
    EXPECT_TRUE(QePlayerInfo::Instance().p_Invited);
    EXPECT_TRUE(presenter->boxes.empty());

    QePlayerInfo::Instance().p_isAdmin = false;
    // Given a value first so that its removal can be seen; for a player who is not an
    // administrator, 9262 clears both the invitation flag and the region.
    QePlayerInfo::Instance().p_invitationRegion = "KR";
    EXPECT_EQ(Send({{"cod", 9262}}), 0);
    EXPECT_FALSE(QePlayerInfo::Instance().p_Invited);
    EXPECT_FALSE(QePlayerInfo::Instance().p_invitationRegion);
}

// Covers codes without handling of their own, where the eac value of the envelope chooses the box
// and its effect.
TEST_F(ApiErrorHandling, ErrorActionsOfUnhandledCodes)
{
    // The title is a plain string here, and comparing it with the box's optional title fails when
    // that is unset, so each row demands a title.
    struct Case
    {
        int action;
        std::string message;
        std::string title;
        std::vector<std::string> afterConfirm;
    };
    // Actions 1 and 2 bring their own text, while 9998 and 9999 pass on the server's. Action 4
    // puts the name of the code into the title, which is NO_SUCH_ADMIN for 10000.
    const Case cases[] = {
        {1, "서버와 세션이 만료", "알림", {"ChangeToStartScene"}},
        {2, "새로운 버전으로 업데이트가 필요합니다.", "알림", {"OpenStorePage"}},
        {4, "ServerError", "NO_SUCH_ADMIN", {}},
        {9998, "the server's text", "알림", {"OpenCommunityPage", "ChangeToStartScene"}},
        {9999, "the server's text", "알림", {"OpenStorePage"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.action);
        presenter->boxes.clear();
        EXPECT_EQ(Send({{"cod", 10000}, {"msg", "the server's text"}, {"eac", c.action}}), 0);
        ASSERT_EQ(presenter->boxes.size(), 1u);
        EXPECT_EQ(presenter->boxes[0].message, c.message);
        EXPECT_EQ(presenter->boxes[0].title, c.title);
        presenter->calls.clear();
        presenter->Answer(ApiBoxAnswer::ERROR_OK);
        EXPECT_EQ(presenter->calls, c.afterConfirm);
    }
    presenter->boxes.clear();
    EXPECT_EQ(Send({{"cod", 12345}, {"eac", 4}}), 0);
    EXPECT_EQ(presenter->boxes.at(0).title, "12345") << "a code without a name shows its number";

    // Changes what confirming action 9998 does: the table above expects the community page and
    // then the start scene, whereas Korean expects the application to quit. The setting is static
    // and stays for the rest of this test.
    LocalizationDB::language = SupportLanguage::Korean;
    EXPECT_EQ(Send({{"cod", 12345}, {"msg", "m"}, {"eac", 9998}}), 0);
    // The boxes need no clearing at this step, because Answer takes the newest one.
    presenter->calls.clear();
    presenter->Answer(ApiBoxAnswer::ERROR_OK);
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"QuitApplication"}));

    presenter->boxes.clear();
    EXPECT_EQ(Send({{"cod", 12345}, {"eac", 0}}), 1) << "NONE reaches the callback";
    EXPECT_TRUE(presenter->boxes.empty());
}

// Here 9998 is the code of the envelope, not the action as in the previous test, and no eac is
// sent.
TEST_F(ApiErrorHandling, ApacheErrorDependsOnTheLanguage)
{
    EXPECT_EQ(Send({{"cod", 9998}, {"msg", "closed"}}), 0);
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].kind, ApiBoxKind::ERROR_OK_CANCEL);
    // An empty title that has been set; a box with an unset title would fail this comparison.
    EXPECT_EQ(presenter->boxes[0].title, "");
    EXPECT_EQ(presenter->boxes[0].textOK, "네이버카페");
    presenter->calls.clear();
    // Unlike the 9135 box, where cancelling does nothing, cancelling this one quits the
    // application.
    presenter->Answer(ApiBoxAnswer::CANCEL);
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"QuitApplication"}));
}

TEST_F(ApiErrorHandling, RejoinAsksForTheRunningMatch)
{
    Envelope("/battle/running/request", {{"cod", 200},
                                         {"rst",
                                          {{"isChatRestricted", true},
                                           {"battleHost", "ws://h"},
                                           {"isStarted", true},
                                           {"battleSeatKey", "SEAT"},
                                           {"roomKey", "R"}}}});
    ApiErrorHandler::RejoinBattle();
    // RejoinBattle returns nothing to wait on, so frames are pumped until the box for the server's
    // answer appears.
    ASSERT_TRUE(PumpUntil([&] { return !presenter->boxes.empty(); }));
    EXPECT_EQ(presenter->boxes[0].message, "진행중인 게임으로 재접속합니다.");
    presenter->Answer(ApiBoxAnswer::ERROR_OK);
    // RecordingPresenter writes the match name, the host and then " chat" when its bool argument
    // is true; the host is the battleHost of the envelope.
    EXPECT_EQ(presenter->calls.back(), "Rejoin Ingame_Socket_Rejoin ws://h chat");
    EXPECT_FALSE(logs->Contains("SEAT")) << "the seat key is masked";

    // The same path must now answer with a refusal, so the server is reset, and the boxes are
    // emptied because the wait below ends at the first box it finds.
    server().Reset();
    presenter->boxes.clear();
    Envelope("/battle/running/request", {{"cod", 10006}, {"eac", 0}});
    ApiErrorHandler::RejoinBattle();
    ASSERT_TRUE(PumpUntil([&] { return !presenter->boxes.empty(); }));
    EXPECT_EQ(presenter->boxes[0].message, "게임이 이미 종료되었습니다.");
    EXPECT_EQ(presenter->boxes[0].title, "실패");
    presenter->Answer(ApiBoxAnswer::ERROR_OK);
    EXPECT_EQ(presenter->calls.back(), "ChangeToStartScene");

    // On the start scene the call is checked without pumping a frame, so it has to be recorded
    // before RejoinBattle returns.
    presenter->scene = QeE_GAMESCENE_TYPE::StartScene;
    ApiErrorHandler::RejoinBattle();
    EXPECT_EQ(presenter->calls.back(), "StartScreenRejoin");
}

// ---- The self-waited road ----

class ProcessRoad : public ApiFixture
{
protected:
    // Returns a request that has already ended, since the tests call Process directly and check
    // its result without a further wait.
    std::shared_ptr<Morwick::Http::HttpRequest> Finished(const std::string& path)
    {
        auto req = HttpRequestFactory::Get(ApiConstants::Url(path));
        EXPECT_TRUE(PumpUntil([&] { return req->IsDone(); }));
        return req;
    }
};

TEST_F(ProcessRoad, ResultsAndDefaults)
{
    Envelope("/a", {{"cod", 200}, {"rst", {{"n", 4}}}});
    Envelope("/b", {{"cod", 200}});
    // The temporary shared_ptr lives until the end of this full expression, so the request stays
    // alive while Process reads it.
    auto a = ApiRequestHandler::Process<Empty>(*Finished("/a"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->n, 4);
    auto b = ApiRequestHandler::Process<Empty>(*Finished("/b"));
    ASSERT_TRUE(b) << "a success without results is a default, never nothing";
    EXPECT_TRUE(presenter->boxes.empty());
}

// The boxes are not cleared between the steps, so the expected count runs 1, 2 and again 2.
TEST_F(ProcessRoad, UnreadableAndKeylessBodies)
{
    // With rawBody the definition gives the body itself, here a text that is not JSON, instead of
    // an envelope.
    Envelope("/text", {{"rawBody", "oops"}, {"contentType", "text/plain"}});
    EXPECT_FALSE(ApiRequestHandler::Process<Empty>(*Finished("/text")));
    ASSERT_EQ(presenter->boxes.size(), 1u);
    EXPECT_EQ(presenter->boxes[0].title, "[404]OnUnhandledException");
    EXPECT_EQ(presenter->boxes[0].message, "통신 에러가 발생했습니다");
    presenter->Answer(ApiBoxAnswer::ERROR_OK);
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"StopBgm", "ChangeToStartScene"}));

    Envelope("/keyless", {{"rawBody", R"({"other":1})"}});
    // Kept in a variable because the test reads the tag after Process has returned.
    auto req = Finished("/keyless");
    EXPECT_FALSE(ApiRequestHandler::Process<Empty>(*req));
    ASSERT_EQ(presenter->boxes.size(), 2u);
    EXPECT_EQ(presenter->boxes[1].message, "") << "code 0, action NONE: the server's (empty) message";
    EXPECT_EQ(presenter->boxes[1].title, "알림");
    ASSERT_TRUE(req->Tag().has_value());
    // The cast throws std::bad_any_cast unless the tag holds exactly an ApiException.
    EXPECT_EQ(std::any_cast<ApiException>(req->Tag()).Code(), 0);

    int errors = 0;
    Envelope("/refused", {{"cod", 9101}, {"msg", "taken"}});
    EXPECT_FALSE(ApiRequestHandler::Process<Empty>(*Finished("/refused"), [&] { ++errors; }));
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(presenter->boxes.size(), 2u) << "the error callback replaces the handling";
}

TEST_F(ProcessRoad, ErrorActionsOnThisRoad)
{
    // Code 10002 has a different effect on each road: through RequestDelegate it empties
    // secretRoomKey, here it records DestroyMatchSocket.
    Envelope("/x", {{"cod", 10002}, {"msg", "gone"}, {"eac", 0}});
    EXPECT_FALSE(ApiRequestHandler::Process<Empty>(*Finished("/x")));
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"DestroyMatchSocket"}));

    server().Reset();
    presenter->calls.clear();
    // The loaded scene decides what 9061 does: on the start scene it reports a failed login and
    // restarts the start screen, on the lobby scene further down it shows the expired-session
    // text.
    presenter->scene = QeE_GAMESCENE_TYPE::StartScene;
    Envelope("/x", {{"cod", 9061}, {"eac", 1}});
    EXPECT_FALSE(ApiRequestHandler::Process<Empty>(*Finished("/x")));
    EXPECT_EQ(presenter->boxes.back().message, "로그인 실패");
    presenter->Answer(ApiBoxAnswer::ERROR_OK);
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"RestartStartScreen"}));

    server().Reset();
    presenter->scene = QeE_GAMESCENE_TYPE::LobbyScene;
    Envelope("/x", {{"cod", 9061}, {"eac", 1}});
    EXPECT_FALSE(ApiRequestHandler::Process<Empty>(*Finished("/x")));
    EXPECT_EQ(presenter->boxes.back().message, "서버와 세션이 만료");

    server().Reset();
    // With screen 30 current, confirming the box of an unhandled code with action 0 leads to the
    // start scene.
    presenter->screen = 30;
    presenter->calls.clear();
    Envelope("/x", {{"cod", 12345}, {"msg", "waiting"}, {"eac", 0}});
    EXPECT_FALSE(ApiRequestHandler::Process<Empty>(*Finished("/x")));
    presenter->Answer(ApiBoxAnswer::ERROR_OK);
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ChangeToStartScene"}));
}

TEST_F(ProcessRoad, HttpFailuresShowTheirBoxes)
{
    HttpRequestFactory::Timeout = 300;
    HttpRequestFactory::MaxRetry = 0;
    // The stall of 30 seconds is longer than the ten real seconds PumpUntil waits, so Finished
    // succeeds only if the request ends through its own time-out.
    Envelope("/slow", {{"cod", 200}, {"stallSeconds", 30}});
    EXPECT_FALSE(ApiRequestHandler::Process<Empty>(*Finished("/slow")));
    ASSERT_EQ(presenter->boxes.size(), 1u) << "a time-out gives only its own box";
    EXPECT_EQ(presenter->boxes[0].title, "요청 시간 초과");

    // A refused connection fails with an exception: two boxes, one after the other.
    ApiConstants::SetServerUrl("http://127.0.0.1:1/api");
    EXPECT_FALSE(ApiRequestHandler::Process<Empty>(*Finished("/x")));
    // One box from the time-out plus two from the refused connection, as the list was not cleared.
    ASSERT_EQ(presenter->boxes.size(), 3u);
    EXPECT_EQ(presenter->boxes[1].title, "0 : OnUnhandledException");
    EXPECT_EQ(presenter->boxes[2].title, "네트워크 오류");
}

} // namespace
