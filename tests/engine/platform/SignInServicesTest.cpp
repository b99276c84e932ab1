#include "engine/platform/SignInServices.h"

#include <array>
#include <gtest/gtest.h>

namespace engine
{
namespace
{

TEST(SignInServicesTest, ThisPlatformsDefaultsSignNobodyIn)
{
    SignInServices::Reset();
    std::vector<std::pair<bool, std::string>> answers;
    SignInServices::GameServices()->SignIn([&answers](bool ok, const std::string& message)
                                           { answers.emplace_back(ok, message); });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].first);
    EXPECT_EQ(answers[0].second, UnavailableGameServices::kNotAvailable);
    EXPECT_FALSE(SignInServices::GameServices()->IsSignedIn());
    EXPECT_EQ(SignInServices::GameServices()->IdToken(), "");

    std::array<uint8_t, 16> buffer{};
    uint32_t length = 99;
    EXPECT_FALSE(SignInServices::PcStore()->IsInitialized());
    EXPECT_EQ(SignInServices::PcStore()->GetAuthSessionTicket(buffer, length),
              IPcStoreClient::kInvalidTicket);
    EXPECT_EQ(length, 0u);

    EXPECT_EQ(SignInServices::PartnerLibrary()->getData({}, "isUserCenterExist", ""), "");

    bool completed = false;
    SignInServices::SocialSignIn()->Init([&completed] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_FALSE(SignInServices::SocialSignIn()->IsInitialized());
    SignInServices::Reset();
}

TEST(SignInServicesTest, AchievementReportsFailWithoutASignedInPlayer)
{
    std::vector<bool> answers;
    auto answer = [&answers](bool ok) { answers.push_back(ok); };

    UnavailableGameServices desktop;
    desktop.IncrementAchievement("ach.first", 1, answer);
    desktop.ReportProgress("ach.first", 100.0, answer);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));

    // The fake records every report with whether the player was signed in, and answers success
    // only then (and only while it is scripted to succeed).
    FakeGameServices fake;
    answers.clear();
    fake.IncrementAchievement("ach.first", 1, answer);
    fake.signedIn = true;
    fake.IncrementAchievement("ach.first", 2, answer);
    fake.ReportProgress("ach.first", 100.0, answer);
    fake.achievementsSucceed = false;
    fake.ReportProgress("ach.second", 50.0, nullptr);
    fake.IncrementAchievement("ach.second", 1, answer);
    EXPECT_EQ(answers, (std::vector<bool>{false, true, true, false}));
    ASSERT_EQ(fake.achievementReports.size(), 5u);
    EXPECT_FALSE(fake.achievementReports[0].signedIn);
    EXPECT_EQ(fake.achievementReports[1].kind, "Increment");
    EXPECT_EQ(fake.achievementReports[1].amount, 2.0);
    EXPECT_EQ(fake.achievementReports[2].kind, "Progress");
    EXPECT_EQ(fake.achievementReports[2].amount, 100.0);
    EXPECT_EQ(fake.achievementReports[3].id, "ach.second");
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"IncrementAchievement", "IncrementAchievement", "ReportProgress",
                                                    "ReportProgress", "IncrementAchievement"}));
}

TEST(SignInServicesTest, ScopedFakesAreFoundAndThePreviousServicesReturn)
{
    auto mine = std::make_shared<RecordingPartnerLibrary>();
    SignInServices::SetPartnerLibrary(mine);
    {
        ScopedFakeSignInServices fakes;
        EXPECT_EQ(SignInServices::GameServices().get(), &fakes.GameServices());
        EXPECT_EQ(SignInServices::PcStore().get(), &fakes.PcStore());
        EXPECT_EQ(SignInServices::PartnerLibrary().get(), &fakes.PartnerLibrary());
        EXPECT_EQ(SignInServices::SocialSignIn().get(), &fakes.SocialSignIn());
    }
    EXPECT_EQ(SignInServices::PartnerLibrary(), mine);
    SignInServices::Reset();
}

TEST(SignInServicesTest, AStoreTicketHandlerHearsResponsesWhileItsTokenLives)
{
    FakePcStoreClient store;
    std::vector<std::string> heard;
    Subscription first = store.OnTicketResponse([&heard](const IPcStoreClient::TicketResponse& r)
                                                { heard.push_back("first " + std::to_string(r.handle)); });
    Subscription second;
    // A handler that drops another during a delivery: the dropped one hears nothing more.
    second = store.OnTicketResponse(
        [&](const IPcStoreClient::TicketResponse& r)
        {
            heard.push_back("second " + std::to_string(r.handle));
            first.Cancel();
        });
    store.SendTicketResponse({3, IPcStoreClient::kResultOk});
    store.SendTicketResponse({4, IPcStoreClient::kResultOk});
    EXPECT_EQ(heard, (std::vector<std::string>{"first 3", "second 3", "second 4"}));
    second = Subscription();
    EXPECT_EQ(store.HandlerCount(), 0u);

    // Tickets: none while not initialised or when the buffer is too small.
    std::array<uint8_t, 2> small{};
    uint32_t length = 0;
    store.ticket = {1, 2, 3};
    EXPECT_EQ(store.GetAuthSessionTicket(small, length), IPcStoreClient::kInvalidTicket);
    store.initialized = true;
    EXPECT_EQ(store.GetAuthSessionTicket(small, length), IPcStoreClient::kInvalidTicket);
    std::array<uint8_t, 8> big{};
    EXPECT_EQ(store.GetAuthSessionTicket(big, length), 1u);
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(big[2], 3);
}

} // namespace
} // namespace engine
