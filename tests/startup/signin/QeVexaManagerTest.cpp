/*
 * Feeds a command line to the session-check manager, fires its check and compares the JSON that
 * reaches the test server with the parsed arguments. SetUp drops the manager's singleton before
 * Init, and TearDown drops it again, so neither arguments nor state pass to another test.
 */
#include "startup/signin/QeVexaManager.h"

#include "net/api/ApiFixture.h"
#include "startup/signin/QeAuthTokenAcquirer_Halvane_Handler.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

class QeVexaManagerTest : public api_test::ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        QeVexaManager::ResetInstanceForTests();
        // Both values need trimming: spaces surround 12, and a second /onetime_token= follows ab.
        // The test expects plain "12" and "ab".
        const std::vector<std::string> arguments{"game", "/viewer_id= 12 ",
                                                 "/onetime_token=ab/onetime_token="};
        QeVexaManager::Instance().Init(arguments);
    }
    void TearDown() override
    {
        ApiFixture::TearDown();
        QeVexaManager::ResetInstanceForTests();
    }

    // Runs the check and reports whether its callback ran.
    bool Check()
    {
        bool called = false;
        QeVexaManager::Instance().LoginCheck([&called] { called = true; });
        EXPECT_TRUE(PumpUntil([&called] { return called; }));
        return called;
    }
};

TEST_F(QeVexaManagerTest, TheLaunchArgumentsGoToTheSessionCheckAndItsCallbackRunsWhateverTheAnswer)
{
    EXPECT_EQ(QeVexaManager::Instance().GetViewerId(), "12");
    EXPECT_EQ(QeVexaManager::Instance().GetOnetimeToken(), "ab");

    vhtest::TestRoute route;
    route.method = "POST";
    route.path = "/api/vexa/sessionCheck";
    route.body = R"({"cod":200,"rst":{}})";
    route.headers = {{"Content-Type", "application/json"}};
    server().SetRoute(route);
    EXPECT_TRUE(Check());
    const auto requests = server().Requests();
    // Has to be an ASSERT, since requests[0] is read next.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(requests[0].body),
              (nlohmann::json{{"viewer_id", "12"}, {"onetime_token", "ab"}}));

    // A refused check (no route: 404) and a cut connection still run the callback.
    server().Reset();
    EXPECT_TRUE(Check());
    route.destroyConnection = true;
    route.body.clear();
    server().SetRoute(route);
    EXPECT_TRUE(Check());
    // Looks for the token as it stands in the posted JSON; not even the failed checks may write
    // that body to the log.
    EXPECT_FALSE(logs->Contains("onetime_token\":\"ab"));
}

} // namespace
