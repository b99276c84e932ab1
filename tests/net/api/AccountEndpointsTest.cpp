/*
 * Checks the account, inventory, perk, nav preset and community calls from the request that leaves
 * the client to the state, boxes and callbacks its answer produces. A test usually signs a user
 * in, scripts the server's answer with Answer, calls a builder or a Request wrapper, and pumps
 * frames until the effect shows. Builders return a request that is already on its way, while the
 * wrappers also process the answer and write to QePlayerInfo or the inventory. Those objects are
 * shared across the steps of a test, so looped cases reset what they compare. The last test needs
 * no server: it formats a maintenance window with a fake clock zone.
 */
#include "ApiFixture.h"
#include "data/text/LocalizationDB.h"
#include "engine/json/Json.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "model/state/AccountSeams.h"
#include "model/state/ClientGoods.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/CommunityApi.h"
#include "net/api/InvenApi.h"
#include "net/api/NavPresetApi.h"
#include "net/api/PerkApi.h"
#include "net/api/QeAuthToken.h"
#include "net/api/UserApi.h"

#include <gtest/gtest.h>

using namespace Varnholt::Model;

namespace
{

// Larger than 32 bits on purpose: 4294967301 is 2^32 + 5, so a path or body that cut the number to
// 32 bits would show 5 instead.
constexpr int64_t kUserNum = 4294967301;

// A token whose attributes the test chooses.
class ScriptedToken final : public QeAuthToken
{
public:
    explicit ScriptedToken(engine::json::Value attributes) : _attributes(std::move(attributes)) {}
    std::string GetPlayerId() const override { return "player"; }
    engine::json::Value GetAttributesMap() const override { return _attributes; }

private:
    engine::json::Value _attributes;
};

// Keeps each start it is handed, absent ones included. An empty list therefore means that nothing
// was handed on, while a list holding nullopt means that an absent start was.
class RecordingTournament final : public IAccountTournament
{
public:
    std::vector<std::optional<engine::json::Instant>> starts;
    void SetStartDtm(std::optional<engine::json::Instant> startDtm) override { starts.push_back(startDtm); }
};

// Builds a friend with nothing but its number set, enough to seed the stored list and recognise
// the entry later.
FriendInformation Friend(int64_t userNum)
{
    FriendInformation info;
    info.friendUserNum = userNum;
    return info;
}

// Counts milliseconds from the epoch, the same unit as the date numbers in the scripted answers,
// so both can be written with the same digits.
engine::json::Instant Millis(int64_t ms)
{
    return engine::json::Instant(std::chrono::milliseconds(ms));
}

// Adds to the common fixture a recording tournament, a sign-in that needs no request, and helpers
// that script answers and read back what the server received.
class AccountEndpoints : public api_test::ApiFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, so the tournament seam is only in
        // place while the base is set up. The Reset in TearDown takes the seam back before the
        // next test installs its own recorder.
        ApiFixture::SetUp();
        AccountSeams::InstallTournament(tournament);
    }
    void TearDown() override
    {
        AccountSeams::Reset();
        ApiFixture::TearDown();
    }

    // Fills the player info directly, without talking to the server, so the request counts in the
    // tests start at zero. The returned pointer is the very object handed to QePlayerInfo; tests
    // keep it to see which fields an answer changed, such as the skill 7 set here.
    std::shared_ptr<User> SignIn()
    {
        auto user = std::make_shared<User>();
        user->userNum = kUserNum;
        user->nickname = "Mira";
        user->activatedPotentialSkillId = 7;
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{kUserNum, AuthProvider::NONE, "", ""},
                                            user);
        return user;
    }

    // The requests the server received, without the API prefix, waiting for `count` of them.
    std::vector<vhtest::ReceivedRequest> Received(size_t count = 1)
    {
        std::vector<vhtest::ReceivedRequest> received;
        // The condition refreshes the copy on each poll. Its outcome is not checked here: after a
        // timeout the caller gets the requests that did arrive and has to test the size itself.
        PumpUntil([&] { return (received = server().Requests()).size() >= count; });
        // Only a leading /api is cut, four characters, so "/api/lobby" becomes "/lobby" and a
        // later /api inside a path would stay.
        for (vhtest::ReceivedRequest& request : received)
            if (request.url.rfind("/api", 0) == 0)
                request.url = request.url.substr(4);
        return received;
    }
    nlohmann::json OnlyBody()
    {
        // Uses EXPECT because an ASSERT macro can't be used in a function that returns a value.
        // With no request the result is a null value, which then fails the caller's comparison
        // instead of reading past the end.
        const auto received = Received();
        EXPECT_EQ(received.size(), 1u);
        return received.empty() ? nlohmann::json() : nlohmann::json::parse(received[0].body);
    }
    // Wraps the payload in the envelope the client expects. The path goes without the /api prefix;
    // a cod other than 200 plays a refusal that still travels as a normal answer.
    static void Answer(const std::string& path, nlohmann::json rst, int cod = 200)
    {
        Envelope(path, {{"cod", cod}, {"msg", ""}, {"eac", 0}, {"rst", std::move(rst)}});
    }

    // Built together with the fixture object, and gtest makes a new one for each test, so starts
    // is empty when a test begins. Shared with the seam, so the test can read what the handlers
    // recorded.
    std::shared_ptr<RecordingTournament> tournament = std::make_shared<RecordingTournament>();
};

TEST_F(AccountEndpoints, BuildersAddressTheirPaths)
{
    // Some builders take no user number and read it from the signed-in user; without this line
    // they would return nullptr, as the next test shows.
    SignIn();
    InvenGoods ticket = ClientGoods::MakeInvenGoods(GoodsType::EXPERIENCE_TICKET, "EXP_S", 1);
    LabGoods lab;
    // Also beyond 32 bits, so the lab paths show that the number is carried in full.
    lab.labNum = 8000000001;
    NavPresetGroup group;
    group.groupId = 12;
    struct Case
    {
        const char* method;
        const char* path;
        std::function<std::shared_ptr<Morwick::Http::HttpRequest>()> send;
    };
    // Where 42 is passed in, the path must hold 42 and not the signed-in 4294967301, so the two
    // numbers show which source a builder uses. Text arguments are escaped as one segment: "a/b c"
    // has to arrive as a%2Fb%20c, or its slash would split the path in two.
    const std::vector<Case> cases{
        {"GET", "/users/77/checkUserNum", [] { return UserApi::checkUserNum(77); }},
        {"POST", "/authenticate",
         [] {
             return UserApi::authenticate(AuthProvider::NONE, ScriptedToken(engine::json::Value::object()),
                                          0);
         }},
        {"POST", "/users/authProvider/token",
         [] {
             return UserApi::checkServerEmail(AuthProvider::EMAIL,
                                              ScriptedToken(engine::json::Value::object()), 42);
         }},
        {"POST", "/login", [] { return UserApi::login("sealed"); }},
        {"POST", "/users/4294967301/nickname", [] { return UserApi::modifyShopNickName("Nia"); }},
        {"POST", "/users/4294967301/initNickname", [] { return UserApi::createNickname("Nia"); }},
        {"POST", "/users/4294967301/nickname/duplicationCheck",
         [] { return UserApi::checkExistNickName("Nia"); }},
        {"POST", "/users/42/leave", [] { return UserApi::leave(42); }},
        {"GET", "/users/4294967301/freeRevival/3", [] { return UserApi::AdView(3); }},
        {"GET", "/users/4294967301/updateAdCount", [] { return UserApi::UpdateAdCount(); }},
        {"GET", "/users/42/histories", [] { return UserApi::histories(42); }},
        {"GET", "/users/42/record/9000000000", [] { return UserApi::characterRecord(42, 9000000000); }},
        {"GET", "/users/42/search", [] { return UserApi::newPostArrived(42); }},
        {"GET", "/rankings/honor/5", [] { return UserApi::honorInLastSeason(5); }},
        {"GET", "/battle/watingReward/42/3", [] { return UserApi::rankWaitingRoom(42, 3); }},
        {"GET", "/users/42/changePotentialSkill/9", [] { return UserApi::changePotentialSkill(42, 9); }},
        {"GET", "/users/42/potentialSkillList", [] { return UserApi::GetPotentialSkillList(42); }},
        {"GET", "/users/playCount", [] { return UserApi::characterPlayCount(); }},
        {"GET", "/users/freeGrpRoulette", [] { return UserApi::freeGrpRoulette(); }},
        {"GET", "/users/remainFreeGrpRouletteTime", [] { return UserApi::FreeGrpRouletteTime(); }},
        {"GET", "/users/firstInAppEvent/GEM%20PACK",
         [] { return UserApi::RequestFirstIAPEvent("GEM PACK"); }},
        {"GET", "/event/list", [] { return UserApi::EventList(); }},
        {"GET", "/inven/EXPERIENCE_TICKET", [] { return InvenApi::Inven(GoodsType::EXPERIENCE_TICKET); }},
        {"GET", "/inven/use/EXPERIENCE_TICKET/EXP_S", [&] { return InvenApi::UseInven(ticket); }},
        {"GET", "/inven/sell/EXPERIENCE_TICKET/EXP_S", [&] { return InvenApi::SellInven(ticket); }},
        {"GET", "/lab/all/42", [] { return InvenApi::LoadLabAll(42); }},
        {"POST", "/lab/set/8000000001", [&] { return InvenApi::SaveLab(lab); }},
        {"GET", "/lab/main/8000000001", [] { return InvenApi::SetMainLab(8000000001); }},
        {"GET", "/lab/new/42", [] { return InvenApi::AddLab(42); }},
        {"GET", "/perk/all/42", [] { return PerkApi::GetAllList(42); }},
        {"GET", "/perk/new/42", [] { return PerkApi::AddNew(42); }},
        {"POST", "/perk/set/42", [] { return PerkApi::Update(42, {}); }},
        {"POST", "/navpreset/preset", [] { return NavPresetApi::changePresetItem({}); }},
        {"POST", "/navpreset/group", [] { return NavPresetApi::changeGroupName({}); }},
        {"POST", "/users/42",
         [] { return UserApi::makeNickName(42, 1, true, true, true, true, "", "", "en", 0, "N"); }},
        {"GET", "/navpreset", [] { return NavPresetApi::list(); }},
        {"GET", "/navpreset/group/add/a%2Fb%20c", [] { return NavPresetApi::addGroup("a/b c"); }},
        {"GET", "/navpreset/group/reset/12", [&] { return NavPresetApi::resetGroup(group); }},
        {"GET", "/community/friend/list/42", [] { return CommunityApi::AllFriends(42); }},
        {"GET", "/community/request/receiveList/42", [] { return CommunityApi::AllReceiveRequests(42); }},
        {"GET", "/community/request/sendList/42", [] { return CommunityApi::AllSendRequests(42); }},
        // The user number stands in the place of {1}, after the nickname.
        {"GET", "/community/friend/find/42/Ana%20B%2F2",
         [] { return CommunityApi::FindUser(42, "Ana B/2"); }},
        {"POST", "/community/friend/find/42", [] { return CommunityApi::PostFindUser(42, "Ana"); }},
        {"GET", "/community/friend/add/42/43", [] { return CommunityApi::RequestAddFriend(42, 43); }},
        {"GET", "/community/friend/cancel/42/43", [] { return CommunityApi::CancelAddFriend(42, 43); }},
        {"GET", "/community/friend/accept/42/43", [] { return CommunityApi::AcceptAddFriend(42, 43); }},
        {"GET", "/community/friend/reject/42/43", [] { return CommunityApi::RejectAddFriend(42, 43); }},
        {"GET", "/community/request/clearReceiveList/42", [] { return CommunityApi::RejectAll(42); }},
        // Room keys come first, the user number second.
        {"GET", "/community/game/invite/R%2F1/42", [] { return CommunityApi::CancelInviteRoom(42, "R/1"); }},
        {"GET", "/community/game/accept/KEY/42", [] { return CommunityApi::AcceptRoom(42, "KEY"); }},
        {"GET", "/community/game/reject/KEY/42", [] { return CommunityApi::RejectRoom(42, "KEY"); }},
        {"GET", "/community/request/receiveCheck/42", [] { return CommunityApi::CheckReceive(42); }},
        {"POST", "/kelvo/domain/42",
         [] {
             return CommunityApi::getHost(42, {"u", "v4", "h"});
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        // Forgets the request of the previous case; otherwise the check for exactly one request
        // would fail from the second case on.
        server().Reset();
        // Calling the builder is enough to send: nothing here starts the request, and Received
        // only waits for it to arrive.
        std::shared_ptr<Morwick::Http::HttpRequest> request = c.send();
        ASSERT_NE(request, nullptr);
        const auto received = Received();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].method + " " + received[0].url, std::string(c.method) + " " + c.path);
    }
}

// Without a user there is no number to put in the path, so these builders return nullptr and
// callers have to be ready for that.
TEST_F(AccountEndpoints, BuildersForTheSignedInUserSendNothingBeforeSignIn)
{
    EXPECT_EQ(UserApi::createNickname("Nia"), nullptr);
    EXPECT_EQ(UserApi::AdView(3), nullptr);
    // Gives a request that was wrongly started some frames to reach the server before the list is
    // checked for being empty.
    RunFrames(2);
    EXPECT_TRUE(server().Requests().empty());
    EXPECT_TRUE(logs->Contains("[UserApi.createNickname] no signed-in user"));
}

TEST_F(AccountEndpoints, SignInBodyMergesTheTokenAttributesAndKeepsThemOutOfTheLog)
{
    services.Device().SetDeviceUniqueId("device-6f1c");
    engine::json::Value attributes = engine::json::Value::object();
    attributes["authorizationCode"] = "pid-123";
    attributes["authorizationParam"] = {{"id", "pid-123"}, {"access_token", "tok-secret"}};
    attributes["timestamp"] = int64_t{1700000000123};
    // Collides on purpose with the builder's own userNum, the third argument 0, to show that
    // neither value is lost.
    attributes["userNum"] = 77;
    std::shared_ptr<Morwick::Http::HttpRequest> request =
        UserApi::authenticate(AuthProvider::HALVANE_ANDROID, ScriptedToken(attributes), 0);
    ASSERT_NE(request, nullptr);
    // The fixed keys first; a second "userNum" turns it into a list, the fixed value first; the
    // nested map stays an object and the timestamp a number.
    EXPECT_EQ(
        Received().at(0).body,
        R"({"authProvider":18,"userNum":[0,77],"machineNum":"device-6f1c","authorizationCode":"pid-123",)"
        R"("authorizationParam":{"id":"pid-123","access_token":"tok-secret"},"timestamp":1700000000123})");
    // Runs the request to its end first, so the log searched below also holds what was written
    // while the answer was handled.
    Finish(RequestDelegate::request<UserApi::LoginResult>(request, false, {}));
    for (const engine::LogRecord& record : logs->Records())
    {
        EXPECT_EQ(record.text.find("device-6f1c"), std::string::npos) << record.text;
        EXPECT_EQ(record.text.find("tok-secret"), std::string::npos) << record.text;
    }
}

// These endpoints take a bare JSON value as the body, not an object. Text is quoted and escaped,
// so Ni"a travels as "Ni\"a", and a list of no friends is still sent as [].
TEST_F(AccountEndpoints, TextBodiesAreJsonStrings)
{
    SignIn();
    struct Case
    {
        std::function<std::shared_ptr<Morwick::Http::HttpRequest>()> send;
        const char* body;
    };
    const std::vector<Case> cases{
        {[] { return UserApi::leave(42); }, R"("")"},
        {[] { return UserApi::checkExistNickName(R"(Ni"a)"); }, R"("Ni\"a")"},
        {[] { return UserApi::modifyShopNickName("Nia"); }, R"("Nia")"},
        {[] { return CommunityApi::PostFindUser(42, "Ana"); }, R"("Ana")"},
        {[] { return CommunityApi::DeleteFriends(42, {}); }, "[]"},
        {[] {
             // 9007199254740993 is 2^53 + 1, the first whole number a double can't hold; a detour
             // through a double would turn it into 9007199254740992 and name another friend.
             return CommunityApi::DeleteFriends(42, {9007199254740993, 5});
         },
         "[9007199254740993,5]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        server().Reset();
        ASSERT_NE(c.send(), nullptr);
        EXPECT_EQ(Received().at(0).body, c.body);
    }
}

TEST_F(AccountEndpoints, RecordBodiesTravelUnderTheirShortKeys)
{
    SignIn();
    // The constructor takes its values in the order of the keys below: 5 is pnm, 42 unm, "Fast"
    // pnn, then 101, 201 and 202 are cat, fst and snd. The flag act isn't passed and goes out as
    // false.
    ASSERT_NE(PerkApi::Update(42, PerkApi::PerkPreset(5, 42, "Fast", 101, 201, 202)), nullptr);
    EXPECT_EQ(OnlyBody(),
              nlohmann::json::parse(
                  R"({"pnm":5,"unm":42,"pnn":"Fast","cat":101,"fst":201,"snd":202,"act":false})"));

    // OnlyBody expects a single request since the last reset, so each body checked in this test
    // needs its own.
    server().Reset();
    NavPresetGroup group;
    group.groupId = 3;
    group.userNum = 42;
    group.groupNum = 1;
    group.groupName = "Mine";
    // The group's number 3 is repeated in the preset, and both go out under gid, once for the
    // group and once inside ps.
    group.presets = std::vector<NavPreset>{NavPreset{9, 3, 2, 1501}};
    ASSERT_NE(NavPresetApi::changeGroupName(group), nullptr);
    EXPECT_EQ(OnlyBody(),
              nlohmann::json::parse(
                  R"({"gid":3,"un":42,"gn":1,"gnm":"Mine","ps":[{"pid":9,"gid":3,"sn":2,"itm":1501}]})"));

    server().Reset();
    // The first number is the host, hunm, and the second the invited user, tunm; swapping them
    // would still compile. An absent last argument is sent as an explicit null and the key ts is
    // not dropped.
    ASSERT_NE(CommunityApi::InviteRoom(42, 43, "room-1", 20, std::nullopt), nullptr);
    EXPECT_EQ(OnlyBody(), nlohmann::json::parse(R"({"rk":"room-1","hunm":42,"tunm":43,"bm":20,"ts":null})"));
}

// What the free draw does with the first granted entry, and with none.
TEST_F(AccountEndpoints, FreeDrawAppliesOnlyTheFirstGrantedEntry)
{
    // The code joins a number and a name with a hyphen; this entry ends up in the
    // EXPERIENCE_TICKET list.
    const nlohmann::json ticket = {{"n", 31}, {"c", "27-EXP_S"}, {"a", 2}};
    struct Case
    {
        const char* name;
        nlohmann::json results;
        bool callsBackWithEntry;
        int ticketsOwned;
    };
    // The first case grants the same ticket twice. Only the first entry may be applied, so one
    // ticket and one update are expected; the second entry is there to be ignored.
    const std::vector<Case> cases{
        {"with owned goods",
         {{{"gs", {{"c", "1-GEM"}, {"a", 5}}}, {"igs", ticket}}, {{"igs", ticket}}},
         true,
         1},
        {"without owned goods", {{{"gs", {{"c", "1-GEM"}, {"a", 5}}}}}, true, 0},
        {"nothing granted", nlohmann::json::array(), false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        server().Reset();
        // A new user for each case, so the draw time checked below can't be left over from the
        // case before.
        std::shared_ptr<User> user = SignIn();
        // The inventory belongs to the shared player info and would carry a ticket into the next
        // case. It is emptied before the subscription below is made, so the clearing isn't counted
        // as an update.
        QePlayerInfo::Instance().p_invenManager()->Replace({});
        int updates = 0;
        engine::Subscription watch =
            QePlayerInfo::Instance().p_invenManager()->AddOnUpdateInven([&] { ++updates; });
        Answer("/users/freeGrpRoulette",
               {{"ProvideResult", {{"prt", c.results}}}, {"lastFreeGrpRouletteDtm", 1700000000000}});

        int calls = 0;
        std::shared_ptr<ProvideResult> entry;
        UserApi::RequestFreeGrpRoulette(
            [&](std::shared_ptr<ProvideResult> result)
            {
                ++calls;
                entry = std::move(result);
            });
        ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
        // The wait above ends at the first callback; the extra frames give a second one the time
        // to show up in the count.
        RunFrames(2);
        EXPECT_EQ(calls, 1);
        // A draw that grants nothing still calls back, with a null entry, so callers have to check
        // the pointer.
        EXPECT_EQ(entry != nullptr, c.callsBackWithEntry);
        if (entry)
        {
            ASSERT_TRUE(entry->goods);
            EXPECT_EQ(entry->goods->amount, 5);
        }
        // The draw time is stored in all three cases, also when nothing was granted. Note the
        // names: the answer's lastFreeGrpRouletteDtm lands in lastFreeBpRouletteDtm.
        EXPECT_EQ(user->lastFreeBpRouletteDtm, Millis(1700000000000));
        // Counts the entries of the list and not the amount, so a ticket with "a" of 2 counts as
        // one.
        EXPECT_EQ(
            QePlayerInfo::Instance().p_invenManager()->GetInvenGoodsList(GoodsType::EXPERIENCE_TICKET).size(),
            size_t(c.ticketsOwned));
        EXPECT_EQ(updates, c.ticketsOwned);
    }
}

TEST_F(AccountEndpoints, AFailedFreeDrawCallsNobodyAndLogsItsOwnLine)
{
    SignIn();
    Answer("/users/freeGrpRoulette", nullptr, 12345);
    bool called = false;
    UserApi::RequestFreeGrpRoulette([&](std::shared_ptr<ProvideResult>) { called = true; });
    // Waits for the log line because the callback, the usual sign of the end, must not come here.
    ASSERT_TRUE(
        PumpUntil([&] { return logs->Contains("[FreeRoulette] UserApi.freeGrpRoulette is failed."); }));
    RunFrames(2);
    EXPECT_FALSE(called);
    // The loading overlay has to be taken down on failure as well, or it would stay over the
    // screen.
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10", "HideLoading"}));
}

TEST_F(AccountEndpoints, PotentialListStoresBothListsWithExpiryAndNoOverlay)
{
    SignIn();
    // The answer gives a remaining time, and the expiry is worked out from the clock, so the clock
    // is fixed before the request: 1700000000000 + 60000 gives 1700000060000, and + 1500 gives
    // 1700000001500.
    services.WallClock().SetUtcNow(Millis(1700000000000));
    Answer("/users/4294967301/potentialSkillList",
           {{"list", {{{"si", 3}, {"rt", 60000}}, {{"si", 4}, {"rt", 1500}}}},
            {"perkList", {{{"pnm", 1}, {"pnn", "DEFAULT"}, {"cat", 101}}}}});
    UserApi::RequestPotentialList(nullptr);
    // Waits on the perk list and then reads the potential list without a check, which relies on
    // both being stored by that time.
    ASSERT_TRUE(PumpUntil([&] { return QePlayerInfo::Instance().p_perkPresetList.has_value(); }));
    const auto& skills = *QePlayerInfo::Instance().p_potentialList;
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills[0].GetExpiredTime(), Millis(1700000060000));
    EXPECT_EQ(skills[1].GetExpiredTime(), Millis(1700000001500));
    EXPECT_EQ(QePlayerInfo::Instance().p_perkPresetList->at(0).category, 101);
    // Only the closing call is recorded: this request never opens the overlay, yet the common
    // ending still hides it.
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"HideLoading"}));
}

TEST_F(AccountEndpoints, ChangingThePotentialSkill)
{
    std::shared_ptr<User> user = SignIn();
    Answer("/users/4294967301/changePotentialSkill/9", {{"activatedPotentialSkillId", 9}});
    std::shared_ptr<UserApi::ChangePotentialSkillResult> result;
    // The wrapper gets only the skill number; the user number in the path comes from the signed-in
    // user. Moving the result out keeps it alive after the callback has returned.
    UserApi::RequestChangePotentialSkill(9, [&](auto r) { result = std::move(r); });
    ASSERT_TRUE(PumpUntil([&] { return result != nullptr; }));
    EXPECT_EQ(user->activatedPotentialSkillId, 9);

    // A refusal shows its box, keeps the skill and calls nobody.
    server().Reset();
    Answer("/users/4294967301/changePotentialSkill/11", nullptr, 12345);
    bool called = false;
    UserApi::RequestChangePotentialSkill(11, [&](auto) { called = true; });
    // On a refusal the box is the sign that the answer was handled, since no callback will come.
    ASSERT_TRUE(PumpUntil([&] { return !presenter->boxes.empty(); }));
    RunFrames(2);
    EXPECT_FALSE(called);
    EXPECT_EQ(user->activatedPotentialSkillId, 9);
    EXPECT_EQ(presenter->boxes.back().message, "사용할 수 없는 잠재력");
    EXPECT_EQ(presenter->boxes.back().kind, ApiBoxKind::ERROR_OK);
}

TEST_F(AccountEndpoints, FriendListIsReplacedNewestFirst)
{
    SignIn();
    constexpr int64_t kMarch1 = 1709251200000;
    constexpr int64_t kDay = 86400000;
    // A leftover friend who is not in the answer: if the list were added to instead of replaced,
    // 99 would appear in the order below.
    QePlayerInfo::Instance().p_listFriends.push_back(Friend(99));
    // The friends come as 1, 3, 2, added on the first, third and second day, so sorting by adtm
    // from the newest gives 3, 2, 1.
    Answer("/community/friend/list/4294967301", {{"userFriendList",
                                                  {{{"funm", 1}, {"adtm", kMarch1}},
                                                   {{"funm", 3}, {"adtm", kMarch1 + 2 * kDay}},
                                                   {{"funm", 2}, {"adtm", kMarch1 + kDay}}}},
                                                 {"tournamentStartDtm", 1700000000000}});
    bool called = false;
    CommunityApi::RequestAllFriends([&](auto) { called = true; });
    ASSERT_TRUE(PumpUntil([&] { return called; }));
    std::vector<int64_t> order;
    for (const FriendInformation& f : QePlayerInfo::Instance().p_listFriends)
        order.push_back(f.friendUserNum);
    EXPECT_EQ(order, (std::vector<int64_t>{3, 2, 1}));
    // The friend list answer also carries the tournament's start, which has to reach the seam
    // exactly once.
    EXPECT_EQ(tournament->starts, (std::vector<std::optional<engine::json::Instant>>{Millis(1700000000000)}));

    // An answer without a list leaves none.
    server().Reset();
    // The flag is cleared before the second request, or the wait below would end at once on the
    // first callback.
    called = false;
    Answer("/community/friend/list/4294967301", {{"tournamentStartDtm", nullptr}});
    CommunityApi::RequestAllFriends([&](auto) { called = true; });
    ASSERT_TRUE(PumpUntil([&] { return called; }));
    EXPECT_TRUE(QePlayerInfo::Instance().p_listFriends.empty());
}

// A refusal must not touch what is stored: the seeded friend 99 is still there, unlike after a
// successful answer without a list.
TEST_F(AccountEndpoints, AFailedFriendListShowsItsBoxAndKeepsTheList)
{
    SignIn();
    QePlayerInfo::Instance().p_listFriends.push_back(Friend(99));
    Answer("/community/friend/list/4294967301", nullptr, 10151);
    bool called = false;
    CommunityApi::RequestAllFriends([&](auto) { called = true; });
    ASSERT_TRUE(PumpUntil([&] { return !presenter->boxes.empty(); }));
    RunFrames(2);
    EXPECT_FALSE(called);
    ASSERT_EQ(QePlayerInfo::Instance().p_listFriends.size(), 1u);
    // The expected text holds a backslash and the letter n as two characters, not a line break.
    EXPECT_EQ(presenter->boxes.back().message, "서버 요청이 실패했습니다.\\n네트워크 상태를 점검해주세요.");
    EXPECT_EQ(presenter->boxes.back().title, "알림");
}

TEST_F(AccountEndpoints, ARepeatedInvitationCallsBackOnceItsBoxIsClosed)
{
    SignIn();
    // The invitation takes its room key from the network manager and not from an argument; it is
    // sent as rk.
    QeNetworkManager::Instance().secretRoomKey = "room-7";
    // Code 10159 is an error that still carries a result, and that result has to reach the
    // callback.
    Answer("/community/game/invite/", {{"sent", false}}, 10159);
    int calls = 0;
    engine::json::Value got;
    CommunityApi::RequestInviteRoom(43,
                                    [&](const engine::json::Value& value)
                                    {
                                        ++calls;
                                        got = value;
                                    });
    ASSERT_TRUE(PumpUntil([&] { return !presenter->boxes.empty(); }));
    // The box is open but unanswered, so the caller must not have been told yet.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(presenter->boxes.back().message, "HV_FM_028");
    EXPECT_EQ(presenter->boxes.back().kind, ApiBoxKind::OK);
    // Answering the box runs the callback within this call: the count is checked straight after,
    // with no frame in between.
    presenter->Answer(ApiBoxAnswer::OK);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, engine::json::Value({{"sent", false}}));
    // Match options without pinged regions name the empty text as the server.
    const auto body = nlohmann::json::parse(Received().at(0).body);
    EXPECT_EQ(body, nlohmann::json::parse(R"({"rk":"room-7","hunm":4294967301,"tunm":43,"bm":0,"ts":""})"));
}

TEST_F(AccountEndpoints, OtherInvitationErrorsOnlyLog)
{
    SignIn();
    Answer("/community/game/invite/", nullptr, 10160);
    bool called = false;
    CommunityApi::RequestInviteRoom(43, [&](const engine::json::Value&) { called = true; });
    // There is no callback or box to wait for, so the test waits for the request to arrive and
    // then lets five frames pass for the answer to be handled.
    ASSERT_TRUE(PumpUntil([&] { return !server().Requests().empty(); }));
    RunFrames(5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(presenter->boxes.empty() || presenter->boxes.back().message != "HV_FM_028");
}

// Wrappers without a state update of their own: the result on success, nobody on failure.
TEST_F(AccountEndpoints, PlainWrappersCallBackOnSuccessOnly)
{
    SignIn();
    struct Case
    {
        const char* path;
        // Hides the different result types behind one plain callback. The wrappers copy done into
        // their own lambda, because the answer comes after the request function has returned.
        std::function<void(std::function<void()>)> request;
    };
    const std::vector<Case> cases{
        {"/rankings/honor/3", [](auto done) { UserApi::RequestHonorList(3, [done](auto) { done(); }); }},
        {"/users/firstInAppEvent/GEM",
         [](auto done) { UserApi::RequestFirstIAPEventReward("GEM", [done](auto) { done(); }); }},
        {"/event/list", [](auto done) { UserApi::RequestEventList([done](auto) { done(); }); }},
        {"/users/remainFreeGrpRouletteTime",
         [](auto done) { UserApi::RequestFreeGrpRouletteTime([done](auto) { done(); }); }},
        {"/users/4294967301/freeRevival/2",
         [](auto done) { UserApi::RequestAdView(2, [done](auto) { done(); }); }},
        {"/community/request/receiveCheck/42",
         [](auto done) { CommunityApi::RequestCheckReceived(42, [done](auto) { done(); }); }},
        {"/navpreset", [](auto done) { NavPresetApi::RequestList([done](auto) { done(); }); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        // The same call is made once with a good code and once with a refused one, so the only
        // difference between the runs is the code.
        for (const int cod : {200, 12345})
        {
            server().Reset();
            // The presenter keeps its calls between runs. With the two calls of the previous run
            // still there, the wait for two below would end before the new answer was in.
            presenter->calls.clear();
            Answer(c.path, nlohmann::json::object(), cod);
            int calls = 0;
            c.request([&] { ++calls; });
            // Showing and hiding the overlay are the two calls. This works as the end mark for
            // both codes, while the callback comes for only one of them.
            ASSERT_TRUE(PumpUntil([&] { return presenter->calls.size() == 2; }));
            RunFrames(2);
            EXPECT_EQ(calls, cod == 200 ? 1 : 0) << cod;
            EXPECT_EQ(presenter->calls, (std::vector<std::string>{"ShowLoading 10", "HideLoading"}));
        }
    }
}

TEST_F(AccountEndpoints, PerkPresetsAreStored)
{
    SignIn();
    // The answer carries a tournament start on purpose, to show that this wrapper leaves it alone.
    Answer("/perk/new/4294967301", {{"perkList", {{{"pnm", 2}, {"pnn", "B"}}}}, {"tournamentStartDtm", 1}});
    bool called = false;
    PerkApi::RequestAddNewPerk([&](auto) { called = true; });
    ASSERT_TRUE(PumpUntil([&] { return called; }));
    EXPECT_EQ(QePlayerInfo::Instance().p_perkPresetList->at(0).name, "B");
    // Only the list request hands on the tournament's start.
    EXPECT_TRUE(tournament->starts.empty());
}

TEST_F(AccountEndpoints, AFailedPerkListShowsNoCentralBox)
{
    SignIn();
    // Fails at the HTTP level with status 503, not with a code inside an envelope. POST is the
    // verb of the control call to the test server, while the perk list itself is fetched with GET;
    // the route needs the full path with /api.
    server().Control("POST", "route", {{"path", "/api/perk/all/4294967301"}, {"status", 503}});
    PerkApi::RequestGetPerkAllList([](auto) { ADD_FAILURE() << "called back"; });
    ASSERT_TRUE(PumpUntil([&] { return logs->Contains("[ReconnectInternal] Error: "); }));
    RunFrames(2);
    EXPECT_TRUE(presenter->boxes.empty());
    // The list stays absent, which differs from an empty list that the server answered.
    EXPECT_FALSE(QePlayerInfo::Instance().p_perkPresetList.has_value());
}

TEST_F(AccountEndpoints, NavPresetWrappersCallBackWithTheirRecords)
{
    // Runs without a signed-in user, since the path holds only the group's name, escaped from "New
    // tab" to New%20tab. A null ps has to arrive as no presets at all and not as an empty list.
    Answer("/navpreset/group/add/New%20tab",
           {{"navPresetGroup", {{"gid", 4}, {"gnm", "New tab"}, {"ps", nullptr}}}});
    std::shared_ptr<NavPresetApi::AddGroupResult> added;
    NavPresetApi::RequestAddGroup("New tab", [&](auto r) { added = std::move(r); });
    ASSERT_TRUE(PumpUntil([&] { return added != nullptr; }));
    EXPECT_EQ(added->navPresetGroup.groupId, 4);
    EXPECT_FALSE(added->navPresetGroup.presets.has_value());
}

// The maintenance window as the box shows it, in the local zone.
TEST(LoginResultTimeMsg, ShowsOnlyThePartsThatDiffer)
{
    // A plain test without the fixture, so it brings its own fake services for the clock's zone.
    engine::ScopedFakeServices services;
    services.WallClock().SetZone(engine::TimeZone::FixedOffset(std::chrono::hours(9)));
    // Turns a local time at UTC+9 into an instant by taking nine hours off: 09:30 on 12 May
    // becomes 00:30 UTC, which the message has to show as 09:30 again.
    const auto at = [](int y, int mo, int d, int h, int mi)
    {
        return std::chrono::sys_days(std::chrono::year(y) / mo / d) - std::chrono::hours(9) +
               std::chrono::hours(h) + std::chrono::minutes(mi);
    };
    struct Case
    {
        engine::json::Instant begin;
        engine::json::Instant end;
        SupportLanguage language;
        const char* text;
    };
    // The second window runs from 00:30 to 16:05 UTC on one day, but ends on the next day in local
    // time, so the dates appear only if days are compared in the local zone. The third crosses the
    // year in the same way. The spaces around the tilde and at the end are part of the text.
    const std::vector<Case> cases{
        {at(2020, 5, 12, 9, 30), at(2020, 5, 12, 11, 0), SupportLanguage::Korean, "09:30  ~ 11:00 "},
        {at(2020, 5, 12, 9, 30), at(2020, 5, 13, 1, 5), SupportLanguage::Korean,
         "5월 12일 09:30  ~ 5월 13일 01:05 "},
        {at(2020, 12, 31, 22, 0), at(2021, 1, 1, 2, 0), SupportLanguage::English,
         "2020년 12월 31일 22:00  ~ 2021년 1월 1일 02:00 "},
        {at(2020, 5, 12, 9, 30), at(2020, 5, 12, 11, 0), SupportLanguage::ChineseSimplified,
         "2020년 ~ 2020년"},
    };
    // The language is a global that other tests read, so it is put back after the loop. The loop
    // uses EXPECT, which doesn't leave the test early, so a failed comparison can't skip that.
    const SupportLanguage before = LocalizationDB::language;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        LocalizationDB::language = c.language;
        UserApi::LoginResult result;
        result.serverCheckBegin = c.begin;
        result.serverCheckEnd = c.end;
        EXPECT_EQ(result.GetTimeMsg(), c.text);
    }
    LocalizationDB::language = before;

    // Without a begin only the end is shown.
    UserApi::LoginResult endOnly;
    endOnly.serverCheckEnd = at(2020, 5, 13, 1, 5);
    // This form writes the date with plain numbers: month and day without a leading zero, hour and
    // minute with one.
    EXPECT_EQ(endOnly.GetTimeMsg(), "~ 2020-5-13 01:05");
}

} // namespace
