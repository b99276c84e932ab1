/*
 * Checks the account interface that the endpoints use, both with no account installed and with a
 * fake one. Each test starts from the null account. The tests then look at what is logged, at
 * which callbacks run, and at how the currency headers of an answer reach the signed-in user.
 * TearDown puts the real account seam and a clean request factory back for later tests.
 */
#include "net/api/IApiAccount.h"

#include "engine/log/Log.h"
#include "model/records/AccountRecords.h"
#include "model/records/Character.h"
#include "model/records/Goods.h"
#include "model/records/PlayMode.h"
#include "model/records/User.h"
#include "model/state/AccountStateSeams.h"
#include "net/api/CurrencyApi.h"
#include "net/api/PerkApi.h"
#include "net/http/HttpRequestFactory.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Counts the records that contain the text, not the occurrences inside one record. Tests use it
// where a line must appear an exact number of times, which Contains cannot tell.
size_t Count(const engine::ScopedLogCapture& logs, std::string_view text)
{
    size_t count = 0;
    for (const engine::LogRecord& record : logs->Records())
        count += record.text.find(text) != std::string::npos;
    return count;
}

// Answers with one user and keeps what it is handed.
class FakeAccount final : public IApiAccount
{
public:
    // Shared with the test, so a change made to it through the account can be read back directly.
    std::shared_ptr<Varnholt::Model::User> user = std::make_shared<Varnholt::Model::User>();
    std::vector<std::string> calls;

    std::shared_ptr<Varnholt::Model::User> SignedInUser() const override { return user; }
    bool IsAdmin() const override { return true; }
    PlayMode CurrentPlayMode() const override { return PlayMode::RANK; }
    // This overload alone leaves a trace, because handing the user back is the step the currency
    // test counts.
    void UpdateUserData(std::shared_ptr<Varnholt::Model::User>) override
    {
        calls.push_back("UpdateUserData");
    }
    void UpdateUserData() override {}
    void ClearInvitation() override {}
    void SetCharacters(std::vector<Varnholt::Model::Character>) override {}
    void SetAllSkinList(std::vector<Varnholt::Model::CharacterSkin>) override {}
    void UpdateAllProduct(std::vector<Varnholt::Model::NewProduct>, std::vector<Varnholt::Model::Promotion>,
                          std::vector<Varnholt::Model::Promotion>,
                          std::vector<Varnholt::Model::PurchaseHistory>,
                          std::vector<Varnholt::Model::Character>,
                          std::vector<Varnholt::Model::CharacterSkin>,
                          std::optional<std::vector<std::string>>) override
    {
    }
    void SetFriends(std::optional<std::vector<FriendInformation>>) override {}
    void SetPerkPresets(std::vector<PerkApi::PerkPreset>) override {}
    void SetPotentialSkills(std::vector<Varnholt::Model::UserPotentialSkill>) override {}
    bool ReplaceOwnedGoods(std::vector<Varnholt::Model::InvenGoods>) override { return true; }
    bool UpdateOwnedGoods(const Varnholt::Model::InvenGoods&) override { return true; }
    void ShowTextBox(const std::string&, const std::string&, ApiBoxKind, std::function<void()>) override {}
};

class ApiAccountRegistry : public ::testing::Test
{
protected:
    // Starts each test without an account, whatever was installed before it.
    void SetUp() override { IApiAccount::Install(nullptr); }
    void TearDown() override
    {
        // The account state's seam again, as any state made later installs it.
        InstallAccountStateSeams();
        // Two tests set a session header in the factory, and the reset keeps it from reaching
        // later tests.
        Morwick::Http::HttpRequestFactory::ResetForTests();
    }

    // As a member it captures from before SetUp until the fixture is destroyed, so the counts
    // cover the whole test.
    engine::ScopedLogCapture logs;
};

// The null account answers questions with harmless defaults and drops data with one log line for
// each kind of data, so repeated answers do not flood the log.
TEST_F(ApiAccountRegistry, WithoutAnAccountNobodyIsSignedInAndEachKindOfAnswerDroppedIsLoggedOnce)
{
    IApiAccount& none = IApiAccount::Current();
    EXPECT_EQ(none.SignedInUser(), nullptr);
    EXPECT_FALSE(none.IsAdmin());
    EXPECT_EQ(static_cast<int32_t>(none.CurrentPlayMode()), 0);

    // Two calls with characters, one with a list of one and one empty, have to leave a single line
    // between them. Friends and the invitation each get a line of their own.
    none.SetCharacters({Varnholt::Model::Character{}});
    none.SetCharacters({});
    none.SetFriends(std::vector<FriendInformation>{});
    none.ClearInvitation();
    EXPECT_EQ(Count(logs, "no account state installed: the characters from the answer not kept"), 1u);
    EXPECT_EQ(Count(logs, "no account state installed: the friends from the answer not kept"), 1u);
    EXPECT_EQ(Count(logs, "no account state installed: the invitation's reset"), 1u);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "[ApiAccount]"));

    // No inventory to change: the endpoint logs its own line.
    EXPECT_FALSE(none.ReplaceOwnedGoods({}));
    // False tells the caller that the goods were not stored. The fake account returns true for
    // both calls.
    EXPECT_FALSE(none.UpdateOwnedGoods(Varnholt::Model::InvenGoods{}));

    bool closed = false;
    // The close callback runs within the call itself, so the flag can be checked on the next line
    // without pumping frames.
    none.ShowTextBox("방이 존재하지 않습니다.", "", ApiBoxKind::ERROR_OK, [&closed] { closed = true; });
    EXPECT_TRUE(closed) << "no box to wait for: the caller's chain goes on";
    EXPECT_TRUE(logs->Contains("no account state installed: box \"방이 존재하지 않습니다.\" not shown"));

    // A fresh null account logs again.
    IApiAccount::Install(nullptr);
    // The captured log still holds the line of the first null account, so one new line makes the
    // count 2.
    IApiAccount::Current().SetCharacters({});
    EXPECT_EQ(Count(logs, "the characters from the answer not kept"), 2u);
}

// Covers two ways in: a request that needs a user stops with a log line and without its callback,
// and a currency check leaves no line at all.
TEST_F(ApiAccountRegistry, EndpointsWithoutAnAccountSendNothingAndCurrencyHeadersChangeNothing)
{
    bool called = false;
    PerkApi::RequestAddNewPerk([&called](auto) { called = true; });
    EXPECT_TRUE(logs->Contains("[PerkApi.RequestAddNewPerk] no signed-in user"));
    EXPECT_FALSE(called);

    // The header is set for the same host as the address checked below. The next test uses the
    // same set-up with an account and does change the user, so the missing account is what makes
    // the difference here.
    Morwick::Http::HttpRequestFactory::SetHeader(
        std::string("api.test"), std::string(CurrencyApi::SessionHeaderName), std::string("s"));
    CurrencyApi::CheckChangeCurrency("http://api.test/api/user", {{"X-Vh-GEM", "120"}});
    EXPECT_FALSE(logs->Contains("[Currency]"));
}

TEST_F(ApiAccountRegistry, TheInstalledAccountIsAskedUntilTheNullOneIsPutBack)
{
    auto account = std::make_shared<FakeAccount>();
    account->user->gem = 5;
    IApiAccount::Install(account);
    EXPECT_EQ(&IApiAccount::Current(), account.get());
    EXPECT_EQ(IApiAccount::Current().SignedInUser(), account->user);

    Morwick::Http::HttpRequestFactory::SetHeader(
        std::string("api.test"), std::string(CurrencyApi::SessionHeaderName), std::string("s"));
    // Gem goes from 5 to 120 and gold becomes 7: the header values replace the old amounts and are
    // not added to them.
    CurrencyApi::CheckChangeCurrency("http://api.test/api/user", {{"X-Vh-GEM", "120"}, {"X-Vh-GOLD", "7"}});
    EXPECT_EQ(account->user->gem, 120);
    EXPECT_EQ(account->user->gold, 7);
    // Two currencies changed, yet the user is handed back once for the whole set of headers and
    // not once for each.
    EXPECT_EQ(account->calls, std::vector<std::string>{"UpdateUserData"}) << "handed back once";

    IApiAccount::Install(nullptr);
    // The test still owns the fake, so its address cannot have been reused and the comparison is
    // meaningful.
    EXPECT_NE(&IApiAccount::Current(), account.get());
    EXPECT_EQ(IApiAccount::Current().SignedInUser(), nullptr);
}

} // namespace
