/*
 * Runs the Android bridge, the permission checker on top of it and the iOS identity proof against
 * fakes. An accounts request goes from the checker through the bridge to the plug-in, whose answer
 * returns as a text message, becomes a list of results and reaches the subscribers of a static
 * callback, where the checker turns it into one bool. The answer comes after the request has
 * returned, so tests subscribe first and step before they check. Storage requests take another
 * path: they ask the system directly, wait and then look at the permissions again.
 */
#include "core/QeBuildIdentity.h"
#include "core/TessAndroidLibsBridge.h"
#include "core/TessIosGameCenter.h"
#include "core/TessPermissionChecker.h"
#include "engine/platform/FakeAndroidPlatform.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlatformMessage.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Reply = engine::FakeAndroidPlatform::UserReply;
using Perms = TessAndroidPermissions;

const std::string kAccounts(Perms::GET_ACCOUNTS);
const std::string kRead(Perms::READ_EXTERNAL_STORAGE);
const std::string kWrite(Perms::WRITE_EXTERNAL_STORAGE);

// Builds one entry of the plug-in's message, where status 0 is a grant and -1 a refusal; several
// entries are joined with a bar. The name goes in without escaping, so it must not contain quotes.
std::string Answer(const std::string& permission, int status)
{
    return R"({"Permission":")" + permission + R"(","RawStatus":)" + std::to_string(status) + "}";
}

// Gives every test a fake Android with its own storage folder, and gathers the bridge's answers
// and the checker's outcomes. Both lists grow with each call, so a callback that comes twice or
// not at all shows in their size.
class AndroidBridgeTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        // Tells the fake which object and method to send its answers to; both names must match the
        // bridge's own.
        android->AnswerTo("TessAndroidLibsBridge", "AndroidPermissionCallback");
        android->SetExternalStorageRoot(storage.Path());
    }
    void TearDown() override
    {
        engine::EngineFixture::TearDown();
        // The list is static and may still hold a lambda that points to this fixture, so it must
        // not reach the next test.
        TessAndroidLibsBridge::OnAndroidPermissionCallback.Clear();
    }

    // Every answer the bridge hands to its subscribers, from now on.
    std::vector<std::vector<AndroidPermissionRequestResult>>& ListenToAnswers()
    {
        // One entry is added per message, so the outer size counts messages and the inner size the
        // results within one.
        _answerToken = TessAndroidLibsBridge::OnAndroidPermissionCallback.Add(
            [this](const std::vector<AndroidPermissionRequestResult>& results)
            { answers.push_back(results); });
        return answers;
    }

    // The outcomes the checker reports through a callback made here.
    std::function<void(bool)> Recorder()
    {
        return [this](bool outcome) { outcomes.push_back(outcome); };
    }

    engine::ScopedFakeAndroidPlatform android;
    vh_test::TempFolder storage;
    std::vector<std::vector<AndroidPermissionRequestResult>> answers;
    std::vector<bool> outcomes;

private:
    engine::Subscription _answerToken;
};

// ---- The plug-in's answer message ----

TEST_F(AndroidBridgeTest, AnswerMessageYieldsItsResultsInOrderAndLeavesOutWhatCannotBeRead)
{
    struct Case
    {
        std::string message;
        std::vector<std::pair<std::string, int>> expected;
        // Tells whether at least one entry of the message was dropped with an error.
        bool logsError;
    };
    // Entries are read one by one, so a broken one does not spoil its neighbours. Types must fit
    // exactly: a status in quotes, a numeric name or an array around the object is refused.
    // 4294967296 is 2^32 and would turn into 0, a grant, if it were cut to 32 bits. A bar at the
    // end leaves an empty entry, which counts as broken.
    const std::vector<Case> cases = {
        {Answer(kRead, 0) + "|" + Answer(kWrite, -1), {{kRead, 0}, {kWrite, -1}}, false},
        {Answer(kAccounts, -1), {{kAccounts, -1}}, false},
        {"", {}, true},
        {"not json|" + Answer(kWrite, 0), {{kWrite, 0}}, true},
        {R"({"Permission":"a"})", {}, true},
        {R"({"Permission":"a","RawStatus":"0"})", {}, true},
        {R"({"Permission":5,"RawStatus":0})", {}, true},
        {R"({"Permission":"a","RawStatus":4294967296})", {}, true},
        {R"([{"Permission":"a","RawStatus":0}])", {}, true},
        {Answer(kRead, 0) + "|", {{kRead, 0}}, true},
    };
    ListenToAnswers();
    TessAndroidLibsBridge* bridge = TessAndroidLibsBridge::Instance();
    for (const Case& c : cases)
    {
        answers.clear();
        // Clearing the log in each pass keeps an error of the previous message from satisfying
        // this one.
        logs->Clear();
        bridge->AndroidPermissionCallback(c.message);
        // Subscribers hear one answer even if nothing could be read; they then get an empty list.
        ASSERT_EQ(answers.size(), 1u) << c.message;
        std::vector<std::pair<std::string, int>> got;
        for (const AndroidPermissionRequestResult& result : answers[0])
            got.emplace_back(result.Permission, result.RawStatus);
        EXPECT_EQ(got, c.expected) << c.message;
        EXPECT_EQ(logs->Contains(engine::LogLevel::Error, "a permission answer is left out"), c.logsError)
            << c.message;
        EXPECT_TRUE(logs->Contains(
            "TessAndroidPermissions - Response received from requesting native permissions: " + c.message));
    }
}

TEST_F(AndroidBridgeTest, OnlyADeniedPermissionWithoutRationaleIsMarkedNeverAskAgain)
{
    // No rationale means "never ask again" only together with a refusal. The accounts permission
    // has none either but is granted, so the status has to be looked at first.
    android->SetRationale(kRead, false);
    android->SetRationale(kWrite, true);
    android->SetRationale(kAccounts, false);
    ListenToAnswers();
    TessAndroidLibsBridge::Instance()->AndroidPermissionCallback(
        Answer(kRead, -1) + "|" + Answer(kWrite, -1) + "|" + Answer(kAccounts, 0));
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_EQ(answers[0].size(), 3u);
    EXPECT_TRUE(answers[0][0].NeverAskAgain);
    EXPECT_FALSE(answers[0][1].NeverAskAgain);
    EXPECT_FALSE(answers[0][2].NeverAskAgain) << "a granted permission never is";
    // The rationale is asked for the denied ones only.
    EXPECT_EQ(android->CallsOf("shouldShowRequestPermissionRationale").size(), 2u);
}

TEST_F(AndroidBridgeTest, AFailedRationaleQueryIsNotTakenForNeverAskAgain)
{
    android->FailCall("shouldShowRequestPermissionRationale");
    ListenToAnswers();
    TessAndroidLibsBridge::Instance()->AndroidPermissionCallback(Answer(kRead, -1));
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_EQ(answers[0].size(), 1u);
    // A failed query says nothing about the user's choice, so the flag stays false and the failure
    // goes to the log.
    EXPECT_FALSE(answers[0][0].NeverAskAgain);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "the rationale query"));
}

TEST_F(AndroidBridgeTest, AnAnswerNobodyListensToIsOnlyLogged)
{
    TessAndroidLibsBridge::Instance()->AndroidPermissionCallback(Answer(kRead, -1));
    EXPECT_TRUE(logs->Contains("Response received from requesting native permissions"));
    // The message holds a refusal, which would lead to a rationale query if somebody were
    // listening.
    EXPECT_TRUE(android->CallsOf("shouldShowRequestPermissionRationale").empty());
}

TEST_F(AndroidBridgeTest, TheBridgeIsTheObjectThePlugInAnswersAndItsDestructionDropsTheSubscribers)
{
    TessAndroidLibsBridge* bridge = TessAndroidLibsBridge::Instance();
    // Messages from the plug-in are addressed by object name, so renaming the object would cut the
    // bridge off from its answers.
    EXPECT_EQ(bridge->Owner()->Name(), "TessAndroidLibsBridge");
    ASSERT_NE(bridge->Permissions(), nullptr);
    ListenToAnswers();
    android->SetUserReply(kAccounts, Reply::Grant);
    // True means that the request was made, not that the permission was given.
    ASSERT_TRUE(bridge->RequestAndroidPermissions({kAccounts}));
    EXPECT_TRUE(answers.empty()) << "the plug-in answers later";
    Step();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0][0].Permission, kAccounts);
    EXPECT_EQ(answers[0][0].Status(), Perms::NativeAndroidPermissionStatus::PERMISSION_GRANTED);

    engine::Destroy(bridge->Owner());
    Step();
    // The subscriber list is static, so it would outlive the bridge if the bridge did not empty it
    // on destruction.
    EXPECT_TRUE(TessAndroidLibsBridge::OnAndroidPermissionCallback.Empty());
}

// ---- The checker's outcomes ----

TEST_F(AndroidBridgeTest, AccountsOutcomeFollowsThePlugInsAnswer)
{
    struct Case
    {
        Reply reply;
        bool outcome;
        bool neverAskAgain;
    };
    // A plain refusal and one with "don't ask again" give the same outcome; the difference shows
    // only in the result's NeverAskAgain.
    for (const Case c : {Case{Reply::Grant, true, false}, Case{Reply::Deny, false, false},
                         Case{Reply::DenyDontAskAgain, false, true}})
    {
        // A grant must not carry over into the next case, so each one starts with a reset world
        // and a new fake.
        world.Reset();
        engine::ScopedFakeAndroidPlatform fresh;
        // The new fake takes over from the fixture's one and needs the answer address set again.
        fresh->AnswerTo("TessAndroidLibsBridge", "AndroidPermissionCallback");
        fresh->SetUserReply(kAccounts, c.reply);
        outcomes.clear();
        answers.clear();
        TessPermissionChecker* checker = TessPermissionChecker::Instance();
        // Subscribing belongs inside the loop, because a bridge that is destroyed drops its
        // subscribers.
        ListenToAnswers();
        EXPECT_FALSE(checker->HasPermission_Accounts());
        checker->AskPermission_Accounts(Recorder());
        Step();
        EXPECT_EQ(outcomes, std::vector<bool>{c.outcome});
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0][0].NeverAskAgain, c.neverAskAgain);
        // Asking for the status afterwards has to agree with the outcome that the callback
        // reported.
        EXPECT_EQ(checker->HasPermission_Accounts(), c.outcome);
    }
}

TEST_F(AndroidBridgeTest, OutcomeFollowsTheFirstResultOnlyAndAnEmptyListIsANo)
{
    struct Case
    {
        std::string message;
        bool outcome;
        const char* log;
    };
    // The first result decides alone: a grant followed by a refusal is a yes, and the reverse is a
    // no. Unreadable text leaves an empty list, which is a no, and so is the status 3, since only
    // 0 grants. The log texts are compared as spelled, so a change of wording must be made here as
    // well.
    const std::vector<Case> cases = {
        {Answer(kRead, 0) + "|" + Answer(kWrite, -1), true, "permission success"},
        {Answer(kRead, -1) + "|" + Answer(kWrite, 0), false, "permission failed"},
        {"garbage", false, "result is zeor"},
        {Answer(kRead, 3), false, "permission failed"},
    };
    // The message is sent to the bridge by name, so the bridge has to exist before the first send.
    TessAndroidLibsBridge::Instance();
    TessPermissionChecker* checker = TessPermissionChecker::Instance();
    // Setting the callback directly, without a request, makes the messages below the only source
    // of outcomes.
    checker->callback = Recorder();
    for (const Case& c : cases)
    {
        outcomes.clear();
        logs->Clear();
        ASSERT_TRUE(
            engine::SendPlatformMessage("TessAndroidLibsBridge", "AndroidPermissionCallback", c.message));
        EXPECT_EQ(outcomes, std::vector<bool>{c.outcome}) << c.message;
        EXPECT_TRUE(logs->Contains(c.log)) << c.message;
    }
}

TEST_F(AndroidBridgeTest, TheStoredCallbackHearsEveryLaterAnswerUntilReplaced)
{
    TessPermissionChecker* checker = TessPermissionChecker::Instance();
    checker->AskPermission_Accounts(Recorder());
    Step();
    // The request was answered with a no; this second answer, which nobody asked for, still
    // reaches the same callback, because it is kept after its first use.
    TessAndroidLibsBridge::Instance()->AndroidPermissionCallback(Answer(kAccounts, 0));
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));

    std::vector<bool> replaced;
    // A new request replaces the stored callback, so the first recorder stays at two outcomes.
    checker->AskPermission_Accounts([&](bool outcome) { replaced.push_back(outcome); });
    Step();
    EXPECT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(replaced, std::vector<bool>{false});

    // Without a callback a later answer is merely logged.
    checker->callback = nullptr;
    TessAndroidLibsBridge::Instance()->AndroidPermissionCallback(Answer(kAccounts, 0));
    EXPECT_TRUE(logs->Contains("callback is null"));
}

TEST_F(AndroidBridgeTest, ARequestThatCannotBeMadeAnswersNoAtOnce)
{
    android->FailCall("requestPermission");
    TessPermissionChecker::Instance()->AskPermission_Accounts(Recorder());
    // Checked before any step: the no comes from within the request itself, since no answer will
    // follow.
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "the permission request could not be made"));
    // Some more frames show that the no is not reported a second time.
    RunFrames(3);
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(AndroidBridgeTest, AccountsStatusIsAGrantOnlyForTheGrantedAnswer)
{
    struct Case
    {
        std::optional<int> status; // none: the call fails
        bool granted;
        bool logsError;
    };
    // Only 0 is a grant. 1, 2 and -1 are known refusals and log nothing, whereas the unknown 7 and
    // a failed call are errors; both of those count as not granted.
    for (const Case c : {Case{0, true, false}, Case{1, false, false}, Case{2, false, false},
                         Case{-1, false, false}, Case{7, false, true}, Case{std::nullopt, false, true}})
    {
        logs->Clear();
        if (c.status)
            android->SetStatusAnswer(kAccounts, *c.status);
        else
            android->FailCall("getPermissionStatus");
        EXPECT_EQ(TessPermissionChecker::Instance()->HasPermission_Accounts(), c.granted);
        EXPECT_EQ(logs->Contains(engine::LogLevel::Error, "TessAndroidPermissions"), c.logsError);
    }
}

// ---- Storage permissions ----

TEST_F(AndroidBridgeTest, StorageRequestAsksForWhatIsMissingAndFailsWhenEitherStaysRefused)
{
    // Describes the state before the request, the user's replies, the permissions expected to be
    // asked for and the final outcome.
    struct Case
    {
        const char* name;
        std::optional<Reply> read; // none: granted already
        std::optional<Reply> write;
        std::vector<std::string> requested;
        bool outcome;
    };
    // A permission already held is not asked for again, and a refused read does not stop the
    // request for write. The outcome is yes only if both are held at the end, so the write grant
    // in the second row does not help.
    const std::vector<Case> cases = {
        {"read granted, write refused", std::nullopt, Reply::Deny, {kWrite}, false},
        {"read refused, write granted", Reply::Deny, Reply::Grant, {kRead, kWrite}, false},
        {"read refused, write refused", Reply::DenyDontAskAgain, Reply::Deny, {kRead, kWrite}, false},
        {"both given", Reply::Grant, Reply::Grant, {kRead, kWrite}, true},
        {"both granted already", std::nullopt, std::nullopt, {}, true},
    };
    for (const Case& c : cases)
    {
        world.Reset();
        engine::ScopedFakeAndroidPlatform fresh;
        for (const auto& [permission, reply] : {std::pair{kRead, c.read}, std::pair{kWrite, c.write}})
        {
            // A missing reply stands for a permission held from the start, so the fake grants it
            // and no dialog is needed.
            if (reply)
                fresh->SetUserReply(permission, *reply);
            else
                fresh->SetGranted(permission, true);
        }
        outcomes.clear();
        TessPermissionChecker* checker = TessPermissionChecker::Instance();
        EXPECT_EQ(checker->HasPermission_ReadAndWrite(), !c.read && !c.write) << c.name;
        checker->AskPermission_ReadAndWrite(Recorder());

        // Each request waits a second before it checks again.
        const double waits = static_cast<double>(c.requested.size());
        // With two requests nothing may be reported at 1.9 seconds, and the outcome must be there
        // by 2.1 seconds and two more frames. With no request there is no wait to check.
        if (waits > 0)
        {
            RunFor(waits - 0.1);
            EXPECT_TRUE(outcomes.empty()) << c.name;
        }
        RunFor(0.2);
        RunFrames(2);
        EXPECT_EQ(outcomes, std::vector<bool>{c.outcome}) << c.name;
        std::vector<std::string> requested;
        for (const engine::AndroidCall& call : fresh->CallsOf("RequestUserPermission"))
            requested.push_back(call.args.at(0));
        // The order counts too: read is asked for before write.
        EXPECT_EQ(requested, c.requested) << c.name;
    }
}

TEST_F(AndroidBridgeTest, StorageRequestWaitsUntilTheSystemDialogHasClosed)
{
    // Held dialogs stay open until the test closes them, which takes the focus away from the
    // application.
    android->SetHoldDialogs(true);
    android->SetGranted(kRead, true);
    android->SetUserReply(kWrite, Reply::Grant);
    TessPermissionChecker::Instance()->AskPermission_ReadAndWrite(Recorder());
    EXPECT_FALSE(world.World().HasApplicationFocus());
    // Five seconds are far more than the one-second wait, so it is the open dialog that holds the
    // outcome back and not the time.
    RunFor(5.0);
    EXPECT_TRUE(outcomes.empty()) << "the dialog is still up";
    android->ClosePermissionDialogs();
    RunFrames(3);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
}

// ---- Toast, share, gallery ----

TEST_F(AndroidBridgeTest, ToastShareAndSettingsReachThePlugInWithTheirArguments)
{
    TessAndroidLibsBridge* bridge = TessAndroidLibsBridge::Instance();
    bridge->ShowToast("saved", TessAndroidLibsBridge::ToastDuration::LONG);
    bridge->Share("Invite", "Room", "code 1234");
    bridge->GotoAppSettings();
    // The whole list of calls is compared, so an extra call or a changed order fails as well.
    // Arguments arrive as text, with LONG sent as "1".
    EXPECT_EQ(android->Calls(), (std::vector<engine::AndroidCall>{{"showToast", {"saved", "1"}},
                                                                  {"share", {"Invite", "Room", "code 1234"}},
                                                                  {"gotoAppSettings", {}}}));
    android->FailCall("share");
    // A failing plug-in call ends in the log and does not throw into the caller.
    bridge->Share("a", "b", "c");
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "share failed"));
}

TEST_F(AndroidBridgeTest, ImageShareUsesThePlainAddressBeforeApiLevel24AndTheFileProviderFrom24)
{
    const std::string picture = storage / "shot.jpg";
    ASSERT_TRUE(engine::Files::Write(picture, "jpg"));
    android->SetPackageName("com.tessivar.varnholt");
    struct Case
    {
        int apiLevel;
        std::string path;
        std::string expectedIntent;
    };
    // From API level 24 Android refuses to hand file addresses to other apps, so the picture goes
    // out as a content address. Its authority is the package name followed by ".fileprovider", and
    // the full path follows "/files". For a missing picture the share still opens, with the
    // address left empty.
    const std::vector<Case> cases = {
        {23, picture, "android.intent.action.SEND|image/*||file://" + picture},
        {24, picture,
         "android.intent.action.SEND|image/*||content://com.tessivar.varnholt.fileprovider/files" + picture},
        {30, storage / "missing.jpg", "android.intent.action.SEND|image/*||"},
    };
    for (const Case& c : cases)
    {
        // Earlier cases also started an activity, so the calls are cleared to let the count of one
        // hold for this case.
        android->ClearCalls();
        android->SetApiLevel(c.apiLevel);
        TessAndroidLibsBridge::Instance()->Share_Image("Share", c.path);
        const auto started = android->CallsOf("startActivity");
        ASSERT_EQ(started.size(), 1u) << c.apiLevel;
        EXPECT_EQ(started[0].args, (std::vector<std::string>{c.expectedIntent, "Share"})) << c.apiLevel;
    }
}

TEST_F(AndroidBridgeTest, MoveFilePutsThePictureInTheGalleryHasItScannedAndCallsBack)
{
    const std::string capture = storage / "VhScreenshot_1.jpg";
    ASSERT_TRUE(engine::Files::Write(capture, "picture"));
    int called = 0;
    TessAndroidLibsBridge::Instance()->MoveFile(capture, "VhScreenshot_1.jpg", [&] { ++called; });

    // The path is put together by hand rather than taken from GalleryFolder, which checks that
    // method too. The test does not create the folder, so MoveFile has to.
    const std::string target = storage.Path() + "/DCIM/Varnholt/VhScreenshot_1.jpg";
    EXPECT_EQ(TessAndroidLibsBridge::GalleryFolder(), storage.Path() + "/DCIM/Varnholt");
    // The callback has already run when MoveFile returns; no step is needed.
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(engine::Files::Exists(capture));
    EXPECT_EQ(engine::Files::Read(target).ValueOr(""), "picture");
    // The scan request names the new place of the file; without it the gallery may not list the
    // picture.
    EXPECT_EQ(
        android->CallsOf("sendBroadcast"),
        (std::vector<engine::AndroidCall>{
            {"sendBroadcast", {"android.intent.action.MEDIA_SCANNER_SCAN_FILE||file://" + target + "|"}}}));
}

TEST_F(AndroidBridgeTest, AFailedMoveKeepsBothFilesAndDoesNotCallBack)
{
    const std::string capture = storage / "VhScreenshot_2.jpg";
    const std::string gallery = storage.Path() + "/DCIM/Varnholt";
    ASSERT_TRUE(engine::Files::CreateDirectories(gallery));
    // A file of the same name is already in the gallery, and the move must refuse instead of
    // replacing it.
    ASSERT_TRUE(engine::Files::Write(gallery + "/VhScreenshot_2.jpg", "older"));
    ASSERT_TRUE(engine::Files::Write(capture, "newer"));
    int called = 0;
    TessAndroidLibsBridge* bridge = TessAndroidLibsBridge::Instance();

    bridge->MoveFile(capture, "VhScreenshot_2.jpg", [&] { ++called; });
    EXPECT_EQ(engine::Files::Read(gallery + "/VhScreenshot_2.jpg").ValueOr(""), "older");
    EXPECT_TRUE(engine::Files::Exists(capture));

    // A missing source is the second way to fail; one counter covers both attempts and must stay
    // at zero.
    bridge->MoveFile(storage / "missing.jpg", "other.jpg", [&] { ++called; });
    EXPECT_EQ(called, 0);
    // No scan is asked for either, since nothing new has reached the gallery.
    EXPECT_TRUE(android->CallsOf("sendBroadcast").empty());
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "exists already"));
}

// ---- The desktop ----

TEST_F(AndroidBridgeTest, OnTheDesktopEveryCallReportsThePlatformAsNotSupported)
{
    // Takes the fixture's fake away, so the calls below find no Android platform.
    engine::AndroidPlatform::Reset();
    TessAndroidLibsBridge* bridge = TessAndroidLibsBridge::Instance();
    TessPermissionChecker* checker = TessPermissionChecker::Instance();
    // The status has a value of its own for this case, so a caller can tell a missing platform
    // from a refusal.
    EXPECT_EQ(bridge->GetAndroidPermissionStatus(kAccounts), Perms::StatusResponse::PLATFORM_NOT_SUPPORTED);
    EXPECT_FALSE(checker->HasPermission_ReadAndWrite());
    bridge->ShowToast("x", TessAndroidLibsBridge::ToastDuration::SHORT);
    bridge->Share_Image("Share", storage / "none.jpg");
    int moved = 0;
    bridge->MoveFile(storage / "none.jpg", "none.jpg", [&] { ++moved; });
    // The callback stands for a finished move, so it must stay silent here.
    EXPECT_EQ(moved, 0);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "not supported"));

    checker->AskPermission_Accounts(Recorder());
    checker->AskPermission_ReadAndWrite(Recorder());
    // This is longer than the two one-second waits that a storage request can take.
    RunFor(2.5);
    // Both requests end with a single no, so a caller waiting for its callback is not left hanging
    // on the desktop.
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false}));
}

// ---- The game-services identity proof ----

TEST(TessIosGameCenterTest, SignatureTakesItsFiveFieldsInOrderAndTheBuildsBundleId)
{
    // The build identity is shared by the whole program, so it is kept here and put back once the
    // signature is made.
    const QeBuildIdentity saved = QeBuildIdentity::Current();
    QeBuildIdentity identity = saved;
    identity.bundleId = "com.tessivar.test";
    QeBuildIdentity::Set(identity);
    // Four of the five arguments are texts, so swapped ones would still compile; different values
    // for each make a mix-up visible.
    const TessIosGameCenter::VerificationSignature signature("https://keys/1", "c2ln", "c2FsdA", "P:1", 1700);
    QeBuildIdentity::Set(saved);
    EXPECT_EQ(signature.publicKeyUrl, "https://keys/1");
    EXPECT_EQ(signature.signature, "c2ln");
    EXPECT_EQ(signature.salt, "c2FsdA");
    EXPECT_EQ(signature.playerId, "P:1");
    EXPECT_EQ(signature.timestamp, 1700);
    // The old identity is back by now, so this also shows that the signature took the bundle id
    // when it was built and does not look it up later.
    EXPECT_EQ(signature.bundleId, "com.tessivar.test");
}

} // namespace
