/*
 * Checks the bridge to Android without a device: the default platform, messages sent to scene
 * objects by name, and the fake used by other tests. The default answers plain queries with
 * neutral values and its operations with an error. Messages find an active object by name and call
 * a method that one of its components lists. The fake sends the outcome of a permission request
 * back along that same kind of path, so a test names the receiving object and method before it
 * asks, then steps a frame.
 */
#include "engine/platform/AndroidPlatform.h"

#include "engine/platform/FakeAndroidPlatform.h"
#include "engine/platform/PlatformMessage.h"
#include "support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using Reply = engine::FakeAndroidPlatform::UserReply;

class Receiver : public engine::Component
{
public:
    std::vector<std::string> received;
    void Answer(std::string text) { received.push_back(std::move(text)); }
    // Only methods listed here can be called by name. The table is static because the caller gets
    // a pointer that has to stay valid after the return.
    const engine::NamedCallTable* NamedCalls() const override
    {
        static const engine::NamedCallTable table{{engine::NamedCall("Answer", &Receiver::Answer)}};
        return &table;
    }
};

class AndroidPlatformTest : public engine::EngineFixture
{
};

TEST_F(AndroidPlatformTest, TheDefaultReportsThePlatformAsNotSupported)
{
    // Goes back to the default first, so that the checks do not depend on what was installed
    // before.
    engine::AndroidPlatform::Reset();
    const std::shared_ptr<engine::IAndroidPlatform> platform = engine::AndroidPlatform::Get();
    EXPECT_FALSE(platform->IsSupported());
    // These queries have no way to report an error, so they give the neutral answer: level 0, an
    // empty path, not authorized.
    EXPECT_EQ(platform->ApiLevel(), 0);
    EXPECT_EQ(platform->ExternalStorageRoot(), "");
    EXPECT_FALSE(platform->HasUserAuthorizedPermission("android.permission.CAMERA"));

    // Pairs each call with the operation name expected at the front of its error. The name is that
    // of the Android operation, not of the C++ method: StartChooser reports "startActivity". The
    // lambdas refer to the local platform pointer, so they are run before it goes out of scope.
    const std::vector<std::pair<std::string, std::function<std::string()>>> calls = {
        {"getPermissionStatus", [&] { return platform->GetPermissionStatus("p").ErrorMessage(); }},
        {"requestPermission", [&] { return platform->RequestPermission({"p"}).ErrorMessage(); }},
        {"shouldShowRequestPermissionRationale",
         [&] { return platform->ShouldShowRequestPermissionRationale("p").ErrorMessage(); }},
        {"gotoAppSettings", [&] { return platform->GotoAppSettings().ErrorMessage(); }},
        {"showToast", [&] { return platform->ShowToast("m", 0).ErrorMessage(); }},
        {"share", [&] { return platform->Share("h", "s", "t").ErrorMessage(); }},
        {"Uri.fromFile", [&] { return platform->UriFromFile("/f").ErrorMessage(); }},
        {"FileProvider.getUriForFile",
         [&] { return platform->UriForFileProvider("a", "/f").ErrorMessage(); }},
        {"startActivity", [&] { return platform->StartChooser({}, "t").ErrorMessage(); }},
        {"sendBroadcast", [&] { return platform->SendBroadcast({}).ErrorMessage(); }},
    };
    for (const auto& [name, call] : calls)
        EXPECT_EQ(call(), name + ": Android is not supported on this platform");
}

TEST_F(AndroidPlatformTest, PlatformMessagesReachTheFirstActiveObjectOfThatNameThroughItsAllowList)
{
    // The inactive object is created first and has the same name, so a lookup that ignored the
    // active state would deliver to it.
    engine::SceneObject* hidden = engine::SceneObject::Create("Bridge");
    Receiver* hiddenReceiver = hidden->AddComponent<Receiver>();
    hidden->SetActive(false);
    Receiver* receiver = engine::SceneObject::Create("Bridge")->AddComponent<Receiver>();

    // Sending calls the method before it returns; posting queues the message until the next frame.
    EXPECT_TRUE(engine::SendPlatformMessage("Bridge", "Answer", "one"));
    engine::PostPlatformMessage("Bridge", "Answer", "two");
    EXPECT_EQ(receiver->received, std::vector<std::string>{"one"})
        << "a posted message waits for the next frame";
    Step();
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(hiddenReceiver->received.empty());

    // The object is found here, but "Destroy" is not in its table. An unlisted method and an
    // unknown object both return false and leave a warning of their own.
    EXPECT_FALSE(engine::SendPlatformMessage("Bridge", "Destroy", "x"));
    EXPECT_FALSE(engine::SendPlatformMessage("Nobody", "Answer", "x"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "no component of 'Bridge' takes 'Destroy'"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "no active object 'Nobody'"));
}

TEST_F(AndroidPlatformTest, FakeAnswersAPermissionRequestAsThePlugInWould)
{
    engine::ScopedFakeAndroidPlatform android;
    Receiver* receiver = engine::SceneObject::Create("Bridge")->AddComponent<Receiver>();
    android->AnswerTo("Bridge", "Answer");
    // The three permissions cover three ways to an answer: "a" is granted by the user's reply, "b"
    // has no reply set and comes back denied, and "c" was granted beforehand.
    android->SetUserReply("a", Reply::Grant);
    android->SetGranted("c", true);

    // Success means only that the request was made. The outcome arrives as a message, hence the
    // step.
    ASSERT_TRUE(engine::AndroidPlatform::Get()->RequestPermission({"a", "b", "c"}));
    Step();
    // One message carries all the results: the three literals join into a single string, with '|'
    // between the records and none after the last. The records follow the order of the request; 0
    // is granted and -1 denied.
    EXPECT_EQ(receiver->received, std::vector<std::string>{R"({"Permission":"a","RawStatus":0}|)"
                                                           R"({"Permission":"b","RawStatus":-1}|)"
                                                           R"({"Permission":"c","RawStatus":0})"});
    EXPECT_EQ(android->Calls(), (std::vector<engine::AndroidCall>{{"requestPermission", {"a", "b", "c"}}}));
}

TEST_F(AndroidPlatformTest, FakeKeepsEachPermissionsStateAsAndroidDoes)
{
    engine::ScopedFakeAndroidPlatform android;
    engine::IAndroidPlatform& platform = *android;
    // Status 0 is granted, 1 is denied but may be asked again, and 2 is shared by "never asked"
    // and "don't ask again". A rationale is due only for status 1.
    struct Case
    {
        Reply reply;
        int status;
        bool rationale;
        bool granted;
    };
    for (const Case c : {Case{Reply::Grant, 0, false, true}, Case{Reply::Deny, 1, true, false},
                         Case{Reply::DenyDontAskAgain, 2, false, false}})
    {
        // Each reply gets a permission of its own, so no state carries over between the cases. The
        // names hold the numeric values of the replies, and the checks on "p0" and "p2" below rely
        // on them.
        const std::string permission = "p" + std::to_string(static_cast<int>(c.reply));
        EXPECT_EQ(platform.GetPermissionStatus(permission).Value(), 2) << "never asked";
        android->SetUserReply(permission, c.reply);
        // The reply takes effect before the call returns; no step is needed for the status to
        // change.
        platform.RequestUserPermission(permission);
        EXPECT_EQ(platform.GetPermissionStatus(permission).Value(), c.status);
        EXPECT_EQ(platform.ShouldShowRequestPermissionRationale(permission).Value(), c.rationale);
        EXPECT_EQ(platform.HasUserAuthorizedPermission(permission), c.granted);
    }
    // After "don't ask again" a later grant reply is never seen: Android shows no dialog.
    android->SetUserReply("p2", Reply::Grant);
    platform.RequestUserPermission("p2");
    EXPECT_FALSE(platform.HasUserAuthorizedPermission("p2"));

    // The failure is scripted by operation name, not by permission, and the next such call uses it
    // up.
    android->FailCall("getPermissionStatus");
    EXPECT_TRUE(platform.GetPermissionStatus("p0").IsError());
    EXPECT_TRUE(platform.GetPermissionStatus("p0").HasValue()) << "a scripted failure fails once";
}

TEST_F(AndroidPlatformTest, AHeldDialogTakesTheFocusUntilItCloses)
{
    engine::ScopedFakeAndroidPlatform android;
    // Without this the reply would be applied inside the request, and the state with an open
    // dialog could not be seen.
    android->SetHoldDialogs(true);
    android->SetUserReply("p", Reply::Grant);
    android->RequestUserPermission("p");
    EXPECT_FALSE(world.World().HasApplicationFocus());
    EXPECT_FALSE(android->IsGranted("p"));
    // Closing the dialog applies the waiting reply and gives the focus back.
    android->ClosePermissionDialogs();
    EXPECT_TRUE(world.World().HasApplicationFocus());
    EXPECT_TRUE(android->IsGranted("p"));
}

} // namespace
