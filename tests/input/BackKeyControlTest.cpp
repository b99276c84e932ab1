// The back key in the Observer scene against the test server's match socket: the quit question,
// the observer's exit and the way out of the room, the end panel's button pressed first, and the
// states in which the key does nothing.
#include "input/BackKeyControl.h"

#include "app/ClientComponents.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "match/session/MatchActionFixture.h"
#include "model/TextRows.h"
#include "model/state/QePlayerInfo.h"
#include "observer/Observer_EndEffect.h"
#include "observer/session/Spectator.h"
#include "resources/QeResourceManager.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/popup/PopUpControl.h"
#include "ui/popup/PopupBuilder.h"
#include "support/KeyTap.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;

// The popup, both end panels and the key's component hang under one screen object, so destroying
// that object clears what a test built. The raw pointers below dangle once the scene changes,
// which is why clean-up asks screenHandle and not screen.
class BackKeyControlTest : public match_test::MatchActionFixture
{
protected:
    QeE_GAMESCENE_TYPE SceneAtStart() const override { return QeE_GAMESCENE_TYPE::Observer; }
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        // The resource manager is a singleton, so it starts afresh here. Its bundles must be in
        // place before the first Make call, because Make loads its layouts by name through it.
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager::Instance().Init();
        for (const char* bundle : {"/assets", "/content/match", "/content/observer"})
            QeResourceManager::Instance().AddBundle(
                std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + bundle));
        RegisterClientComponents();
        // The first row ties the Korean key to the English title that the quit test compares
        // against, so the two must change together.
        LoadTextRows({{"이 실험은 실패야...", "This experiment is a failure..."},
                      {"게임을 종료하시겠습니까?", "Quit the game?"},
                      {"예", "Yes"},
                      {"아니오", "No"}});
        ConnectMatch();
        Scenario({{"gameExit", {{"code", 200}}},
                  {"leftRoom", {{"code", 200}}},
                  {"playerStatus", {{"code", 200}}}});
        // This gives each test a live Spectator::inst. The confirming test expects it gone
        // afterwards and the cancelling test expects it still there.
        Spectator::Update(Varnholt::Model::MyInfoData{}, false);
        screen = engine::SceneObject::Create("UIO_Observer");
        screenHandle = engine::Ref<engine::SceneObject>(screen);
        // A fatal assertion in SetUp skips the test body, but gtest still runs TearDown, so
        // TearDown has to cope with a screen that is only partly built.
        popup = Make("PopUp")->GetComponent<PopUpControl>();
        ASSERT_NE(popup, nullptr);
        PopUpControl::inst(popup);
        popup->InitConnectObject();
        end = Make("UIO_EndEffect")->GetComponent<Observer_EndEffect>();
        result = Make("UIO_Result")->GetComponent<Observer_Result>();
        ASSERT_NE(end, nullptr);
        ASSERT_NE(result, nullptr);
        control = engine::SceneObject::Create("BackKeyControl", screen)->AddComponent<BackKeyControl>();
        // This frame runs while both end panels are still active. Hiding them first would leave
        // them without it.
        Step();
        // Hidden until their turn, as the scene's start leaves every panel but the frame's.
        end->Owner()->SetActive(false);
        result->Owner()->SetActive(false);
        // The status lives in a singleton and outlasts a test. It is set last, after the set-up
        // frame, so that nothing run during set-up can change the starting value.
        QePlayerInfo::Instance().BackKeyStatusInScence = BackKeyStatus::NONE;
    }
    void TearDown() override
    {
        // Leaving for the lobby loads its scene, which takes the screen with it.
        if (engine::SceneObject* alive = screenHandle.Get())
            engine::Destroy(alive);
        // The zero-length frame lets the pending destruction finish while the session and the
        // singletons reset below still exist.
        Step(0.0);
        Spectator::Destroy();
        // The lock test releases the lock itself. It is released here as well, so a test that
        // stops halfway cannot pass the lock on to the next one.
        QeTutorialManager::Instance().HoldBackLockForTests(false);
        PopUpControl::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
        LocalizationDB::ResetForTests();
        QeResourceManager::ResetInstanceForTests();
        MatchActionFixture::TearDown();
    }
    engine::SceneObject* Make(const std::string& templateName)
    {
        // A missing layout is recorded as a failure, and an empty object is returned in its place.
        // The caller's GetComponent then has an object to work on, and the null checks in SetUp
        // end the test.
        auto layout = QeResourceManager::Instance().LoadPrefab(templateName, QeE_PRELOAD_TYPE::None);
        EXPECT_NE(layout, nullptr) << templateName;
        return layout != nullptr ? layout->Instantiate(screen)
                                 : engine::SceneObject::Create(templateName, screen);
    }
    // The key goes down and up before a frame; the frame after sees it no more.
    void PressEscape()
    {
        vhtest::TapKey(engine::KeyCode::Escape);
        Step();
        engine::Services::BeginInputFrame();
    }
    engine::SceneObject* PopupButton(bool confirm) const
    {
        // The confirm button is the child named "Button_-1", and every other child counts as a
        // refusal. Buttons already being destroyed are passed over, since they can belong to an
        // earlier question. With confirm false the first live child of another name is returned.
        for (engine::SceneObject* button : popup->Owner()->Find("ButtonPivot")->Children())
            if (!button->IsDestroying() && (button->Name() == "Button_-1") == confirm)
                return button;
        return nullptr;
    }
    void Tap(bool confirm)
    {
        // The click handler is called directly, without a pointer event. A missing button ends
        // only this helper, and the calling test carries on with the failure recorded.
        engine::SceneObject* button = PopupButton(confirm);
        ASSERT_NE(button, nullptr);
        button->GetComponent<TessTweenButton>()->OnClick();
    }
    static BackKeyStatus Status() { return QePlayerInfo::Instance().BackKeyStatusInScence; }

    engine::ScopedFakeServices services;
    engine::SceneObject* screen = nullptr;
    engine::Ref<engine::SceneObject> screenHandle;
    PopUpControl* popup = nullptr;
    Observer_EndEffect* end = nullptr;
    Observer_Result* result = nullptr;
    BackKeyControl* control = nullptr;
};

TEST_F(BackKeyControlTest, EscapeAsksWhetherToStopWatchingAndAConfirmExitsAndLeavesTheRoom)
{
    PressEscape();
    ASSERT_TRUE(popup->IsOpen());
    ASSERT_NE(popup->Builder(), nullptr);
    EXPECT_EQ(popup->Builder()->GetTitle(), "This experiment is a failure...");
    EXPECT_EQ(Status(), BackKeyStatus::QUIT);
    EXPECT_TRUE(ReceivedMethods().empty()) << "nothing is sent before the answer";

    RunFor(0.3);
    Tap(true);
    // The requests reach the test server some frames after the click, so the test pumps until
    // leftRoom arrives instead of checking at once. On a timeout the collected logs are printed.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            const auto methods = ReceivedMethods();
            return std::find(methods.begin(), methods.end(), "leftRoom") != methods.end();
        }))
        << AllLogs();
    // Comparing the whole list fixes the order, gameExit before leftRoom, and also fails on any
    // extra or repeated request.
    EXPECT_EQ(ReceivedMethods(), (std::vector<std::string>{"gameExit", "leftRoom"}));
    EXPECT_EQ(Spectator::inst, nullptr) << "the session goes before the room is left";
}

TEST_F(BackKeyControlTest, CancellingTheQuestionOnlyPutsTheStatusBack)
{
    PressEscape();
    RunFor(0.3);
    Tap(false);
    RunFor(0.5);
    // A request still on its way would reach the server after the check, so everything has to
    // settle before an empty list proves that nothing was sent.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Status(), BackKeyStatus::NONE);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(ReceivedMethods().empty());
    EXPECT_NE(Spectator::inst, nullptr);
}

TEST_F(BackKeyControlTest, AfterTheMatchEscapePressesTheEndButtonThenLeavesThroughTheResultAndAsksNothing)
{
    end->open();
    RunFor(0.3);
    ASSERT_TRUE(end->IsOpened());
    PressEscape();
    EXPECT_TRUE(result->IsOpened() || result->IsFading()) << "the end button opens the result";
    EXPECT_FALSE(popup->IsOpen()) << "no question over the result";
    EXPECT_EQ(Status(), BackKeyStatus::NONE);

    // A second press, while the banner still fades out, finds the result: its leave runs, once,
    // and only it.
    ASSERT_TRUE(end->IsOpened() && end->IsFading()) << "the banner is on its way out";
    PressEscape();
    EXPECT_TRUE(result->p_isClickedGoToLobby());
    EXPECT_FALSE(popup->IsOpen());
    RunFor(0.6);
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            const auto methods = ReceivedMethods();
            return std::find(methods.begin(), methods.end(), "leftRoom") != methods.end();
        }))
        << AllLogs();
    // The wait above ends at the first leftRoom. This extra half second gives a second one time to
    // show up, without which the count of one would prove little.
    RunFor(0.5);
    const auto methods = ReceivedMethods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "leftRoom"), 1);
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "gameExit"), 0) << "no spectator's exit after it";
}

TEST_F(BackKeyControlTest, TheKeyDoesNothingWhileLockedIgnoredOrNotReleased)
{
    struct Case
    {
        const char* what;
        bool tutorialLock;
        bool ignore;
        bool press;
    };
    for (const Case& c : {Case{"the tutorial locks the key", true, false, true},
                          Case{"the key is ignored", false, true, true}, Case{"no key", false, false, false}})
    {
        SCOPED_TRACE(c.what);
        // Both switches are set in every round, so the second row also clears the tutorial lock
        // that the first one held.
        QeTutorialManager::Instance().HoldBackLockForTests(c.tutorialLock);
        control->ignoreBackKey = c.ignore;
        if (c.press)
            PressEscape();
        else
            RunFor(0.1);
        EXPECT_FALSE(popup->IsOpen());
        EXPECT_EQ(Status(), BackKeyStatus::NONE);
    }
    // The closing press is the counter-check. With the lock and the ignore flag cleared the same
    // key opens the popup, so the silence in the rows above came from their conditions and not
    // from a key that never arrived.
    QeTutorialManager::Instance().HoldBackLockForTests(false);
    control->ignoreBackKey = false;
    PressEscape();
    EXPECT_TRUE(popup->IsOpen());
}

} // namespace
