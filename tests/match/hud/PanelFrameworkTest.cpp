/*
 * Drives match panels through their life on a simulated clock and checks the order of their hooks,
 * their fades and the records kept about them. Probe panels note each hook as it runs, so a test
 * compares a list of names after stepping frames or letting seconds pass. Three pieces of shared
 * state matter: the panel registry, the instance slot of each panel type, and the backdrop, whose
 * visibility moves together with the back-key status. A panel on a shown object registers as its
 * component is added, while OnInit waits for the next frame, so most tests call Step before they
 * open anything.
 */
#include "engine/camera/Camera.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "match/hud/IngamePanelManager.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/Ingame_Panel.h"
#include "model/state/QePlayerInfo.h"
#include "services/QeGameManager.h"
#include "support/TestWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// A panel that writes down its hooks. Each N is a panel type of its own (one instance per type);
// its options are set in _Awake from `setOptions`, and OnOpen may run `onOpen`.
template <int N> class Probe : public Ingame_Panel<Probe<N>>
{
public:
    // Belongs to the type, not to one panel, and so survives from test to test; the fixture's
    // SetUp writes it afresh. It is read in _Awake, so a test has to change it before making the
    // panel. Afterwards only SetOption or AddOption on the instance has an effect.
    static inline int32_t setOptions = PanelOptions::None;
    std::vector<std::string> hooks;
    // Both callbacks may stay empty. They run after the hook's name is recorded, so a callback
    // that looks at `hooks` already finds its own entry.
    std::function<void(Probe&)> onOpen;
    std::function<void(Probe&)> onClose;

    int Count(const std::string& hook) const
    {
        int count = 0;
        for (const std::string& h : hooks)
            count += h == hook ? 1 : 0;
        return count;
    }

protected:
    void _Awake() override
    {
        this->SetOption(setOptions);
        hooks.push_back("Awake");
    }
    void _OnDestroy() override { hooks.push_back("Destroy"); }
    void OnInit() override { hooks.push_back("Init"); }
    void OnOpen() override
    {
        hooks.push_back("Open");
        if (onOpen)
            onOpen(*this);
    }
    void OnOpened() override { hooks.push_back("Opened"); }
    void OnClose() override
    {
        hooks.push_back("Close");
        if (onClose)
            onClose(*this);
    }
    void OnClosed() override { hooks.push_back("Closed"); }
};

using Plain = Probe<0>;
using PopupA = Probe<1>;
using PopupB = Probe<2>;
using Blocker = Probe<3>;
using Permanent = Probe<4>;

// Gives each test fresh singletons and the same five panel types: plain, two closable popups, a
// closable one that blocks, and a permanent one. A test that wants other options overwrites the
// static value before calling Make.
class PanelFrameworkTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        QeNetworkManager::ResetInstanceForTests();
        QeGameManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
        Plain::setOptions = PanelOptions::None;
        PopupA::setOptions = PanelOptions::Closable;
        PopupB::setOptions = PanelOptions::Closable;
        Blocker::setOptions = PanelOptions::Closable | PanelOptions::BlockBackEvent;
        Permanent::setOptions = PanelOptions::Static;
    }
    void TearDown() override
    {
        // The world is torn down before the singletons are reset, so whatever the dying panels
        // still write to them is wiped as well and cannot reach the next test.
        engine::EngineFixture::TearDown();
        QeNetworkManager::ResetInstanceForTests();
        QeGameManager::ResetInstanceForTests();
        QePlayerInfo::ResetInstanceForTests();
    }

    // The active state is set before the component is added because adding a panel to a shown
    // object runs _Awake and registers it at once. On a hidden object both wait until the object
    // is first shown.
    template <class T> T* Make(const std::string& name, bool shown = true)
    {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->SetActive(shown);
        return object->AddComponent<T>();
    }
    Ingame_MainCollider* MakeBackdrop()
    {
        return engine::SceneObject::Create("Ingame_MainCollider")->AddComponent<Ingame_MainCollider>();
    }
    // Read as a second witness of the backdrop: CLOSE while a popup has it up, NONE once it is
    // hidden.
    static BackKeyStatus BackKey() { return QePlayerInfo::Instance().BackKeyStatusInScence; }
    static IngamePanelManager& Panels() { return IngamePanelManager::Instance(); }
    // Past any fade.
    void Settle() { RunFor(0.3); }
};

// ---- States and fades ----

TEST_F(PanelFrameworkTest, APanelFadesInThenOutAndIsHiddenWhenClosed)
{
    auto* panel = Make<Plain>("Plain");
    Step();
    EXPECT_EQ(panel->hooks, (std::vector<std::string>{"Awake", "Init"}));
    EXPECT_EQ(panel->Name(), "Plain");

    panel->close(); // closed already: nothing
    // Puts the alpha at a known start, so that 0.1 s of the 0.2 s fade lands near 0.5. The bounds
    // 0.3 and 0.7 leave room for the length of a frame.
    panel->setPanelAlpha(0.0f);
    panel->open();
    EXPECT_TRUE(panel->IsOpened());
    EXPECT_TRUE(panel->IsFading());
    RunFor(0.1);
    EXPECT_GT(panel->getAlpha(), 0.3f);
    EXPECT_LT(panel->getAlpha(), 0.7f) << "half-way through 0.2 s";
    // Brings the total to 0.25 s, past the end of the fade-in, where Opened runs.
    RunFor(0.15);
    EXPECT_FALSE(panel->IsFading());
    EXPECT_FLOAT_EQ(panel->getAlpha(), 1.0f);
    EXPECT_EQ(panel->Count("Opened"), 1);

    panel->close();
    EXPECT_TRUE(panel->IsOpened()) << "open until the fade-out ends";
    EXPECT_TRUE(panel->Owner()->ActiveSelf());
    // The fade-out takes 0.1 s, half the fade-in, so 0.15 s is enough to finish it.
    RunFor(0.15);
    EXPECT_FALSE(panel->IsOpened());
    EXPECT_FALSE(panel->IsFading());
    EXPECT_FLOAT_EQ(panel->getAlpha(), 0.0f);
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
    // The single Close also proves that the close() before the first open ran no hook.
    EXPECT_EQ(panel->hooks, (std::vector<std::string>{"Awake", "Init", "Opened", "Close", "Closed"}))
        << "the object was shown already: no OnOpen";
    panel->open();
    EXPECT_EQ(panel->Count("Open"), 1) << "showing the hidden object runs it";
}

// A closing panel still counts as opened until its fade-out ends, and neither way of opening turns
// it round. A caller who wants it back has to open it again after Closed.
TEST_F(PanelFrameworkTest, OpenDuringTheFadeOutDoesNothingAndTheFadeOutCompletes)
{
    auto* panel = Make<Plain>("Plain");
    Step();
    panel->open();
    Settle();
    panel->close();
    RunFor(0.05);
    panel->open();
    panel->openPopup();
    Settle();
    EXPECT_FALSE(panel->IsOpened());
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
    EXPECT_EQ(panel->Count("Opened"), 1);
    EXPECT_EQ(panel->Count("Closed"), 1);
}

// The fade-out lasts 0.1 s whatever alpha it starts from. Starting near 0.5 at a fixed speed it
// would be over after about 0.05 s, and the check after one frame plus 0.07 s would find the panel
// closed.
TEST_F(PanelFrameworkTest, CloseDuringTheFadeInFadesOutFromWhereItIsAndNeverRunsOpened)
{
    auto* panel = Make<Plain>("Plain");
    Step();
    panel->setPanelAlpha(0.0f);
    panel->open();
    RunFor(0.1);
    const float reached = panel->getAlpha();
    ASSERT_GT(reached, 0.2f);
    ASSERT_LT(reached, 0.8f);
    panel->close();
    Step();
    EXPECT_LT(panel->getAlpha(), reached);
    EXPECT_GT(panel->getAlpha(), 0.0f) << "from the alpha reached, over the whole 0.1 s";
    RunFor(0.07);
    EXPECT_TRUE(panel->IsOpened());
    Settle();
    EXPECT_FALSE(panel->IsOpened());
    EXPECT_EQ(panel->Count("Opened"), 0);
    EXPECT_EQ(panel->Count("Closed"), 1);
}

TEST_F(PanelFrameworkTest, AFadeOffPanelRunsItsAfterHooksInsideOpenAndClose)
{
    // Has to precede Make, since _Awake takes the options while the component is being added.
    Plain::setOptions = PanelOptions::FadeOff;
    auto* panel = Make<Plain>("Plain");
    Step();
    EXPECT_TRUE(panel->IsFadeOff());
    // No frame is stepped from here to the end, so Opened and Closed must have run inside the
    // calls themselves, and hiding the object must have happened there too.
    panel->open();
    EXPECT_EQ(panel->Count("Opened"), 1);
    EXPECT_FALSE(panel->IsFading());
    EXPECT_FLOAT_EQ(panel->getAlpha(), 1.0f);
    panel->close();
    EXPECT_EQ(panel->Count("Closed"), 1);
    EXPECT_FALSE(panel->IsFading());
    EXPECT_FALSE(panel->IsOpened());
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
}

// OnOpen is held back until OnInit has run, so a panel may rely on its initialisation there even
// if it was opened in the frame of its creation. The fade does not wait and is already running
// when OnOpen comes.
TEST_F(PanelFrameworkTest, APanelOpenedBeforeItsFirstFrameRunsOnOpenOnceAfterOnInit)
{
    auto* panel = Make<Plain>("Plain");
    panel->open();
    EXPECT_EQ(panel->hooks, (std::vector<std::string>{"Awake"}));
    EXPECT_TRUE(panel->IsFading()) << "the fade was decided before OnOpen";
    Step();
    EXPECT_EQ(panel->hooks, (std::vector<std::string>{"Awake", "Init", "Open"}));
    Settle();
    EXPECT_EQ(panel->Count("Open"), 1);
    EXPECT_EQ(panel->Count("Opened"), 1);
}

TEST_F(PanelFrameworkTest, OptionsSetInOnOpenApplyToThatOpening)
{
    // One full cycle of opening and closing comes first because it leaves the object hidden.
    // OnOpen runs when the object is shown again, and on a panel whose object was visible all
    // along the callback would not be called.
    auto* panel = Make<Plain>("Plain");
    Step();
    panel->open();
    Settle();
    panel->close();
    Settle();
    panel->onOpen = [](Plain& self) { self.SetOption(PanelOptions::FadeOff); };
    panel->open();
    EXPECT_FALSE(panel->IsFading()) << "OnOpen ran before the fade decision";
    // One from the first cycle and one from this opening, which with the fade off ended inside
    // open().
    EXPECT_EQ(panel->Count("Opened"), 2);
}

// ---- Creation, duplicates, destruction ----

TEST_F(PanelFrameworkTest, ANeverShownPanelIsFoundUnderTheMainCameraButRegistersOnlyWhenOpened)
{
    engine::SceneObject* camera = engine::SceneObject::Create("Camera");
    camera->AddComponent<engine::Camera>();
    camera->SetTag("MainCamera");
    engine::SceneObject* object = engine::SceneObject::Create("Hidden", camera);
    object->SetActive(false);
    auto* panel = object->AddComponent<Plain>();
    // The component sits on an object that has not been shown, so _Awake has not run, and with it
    // the registration is still to come.
    EXPECT_TRUE(panel->hooks.empty());
    EXPECT_FALSE(Panels().Contains(panel));
    EXPECT_EQ(Plain::inst(), panel) << "found among the hidden objects";

    Panels().closeAll();
    Panels().openAllStaticPanel();
    EXPECT_TRUE(panel->hooks.empty()) << "the bulk operations do not reach it";

    // Shows the object, which runs _Awake and registers the panel on the spot; Init and Open
    // follow in the next frame.
    panel->open();
    EXPECT_TRUE(Panels().Contains(panel));
    EXPECT_EQ(panel->hooks, (std::vector<std::string>{"Awake"}));
    Step();
    EXPECT_EQ(panel->hooks, (std::vector<std::string>{"Awake", "Init", "Open"}));
}

// The client's UI root holds its screens under a camera without the main camera's tag: a popup
// whose template root starts hidden must still be found there, and the main camera comes first.
TEST_F(PanelFrameworkTest, ANeverShownPanelIsFoundUnderACameraThatIsNotTheMainOne)
{
    engine::SceneObject* uiCamera = engine::SceneObject::Create("UI_Root");
    uiCamera->AddComponent<engine::Camera>();
    engine::SceneObject* screen = engine::SceneObject::Create("UIB_Battle", uiCamera);
    engine::SceneObject* object = engine::SceneObject::Create("Hidden", screen);
    object->SetActive(false);
    auto* panel = object->AddComponent<Plain>();
    // Guards the premise: the camera carries no main camera tag, so the panel can only be found
    // through the search of the other cameras.
    ASSERT_EQ(engine::Camera::Main(), nullptr);
    EXPECT_EQ(Plain::inst(), panel) << "found among the hidden objects of the screen's camera";
    panel->open();
    Step();
    EXPECT_EQ(panel->hooks, (std::vector<std::string>{"Awake", "Init", "Open"}));
    EXPECT_TRUE(Panels().Contains(panel));

    // With both, the main camera's panel wins.
    engine::SceneObject* mainCamera = engine::SceneObject::Create("Camera");
    mainCamera->AddComponent<engine::Camera>();
    mainCamera->SetTag("MainCamera");
    engine::SceneObject* otherObject = engine::SceneObject::Create("HiddenToo", mainCamera);
    otherObject->SetActive(false);
    // Uses a different type because the instance of Plain is already taken by the panel above, and
    // a filled slot would tell nothing about which camera is searched first.
    auto* other = otherObject->AddComponent<PopupA>();
    engine::SceneObject* laterObject = engine::SceneObject::Create("HiddenUnderUi", screen);
    laterObject->SetActive(false);
    (void)laterObject->AddComponent<PopupA>();
    EXPECT_EQ(PopupA::inst(), other);

    // Nothing under any camera: none.
    EXPECT_EQ(Blocker::inst(), nullptr);
}

// Instance and registry can disagree. The newcomer becomes what inst() returns, yet the bulk
// operations keep working on the first panel, which holds the registration.
TEST_F(PanelFrameworkTest, ASecondPanelOfATypeTakesTheInstanceUnregisteredAndBothLeaveTheRegistry)
{
    auto* first = Make<Plain>("First");
    auto* second = Make<Plain>("Second");
    EXPECT_TRUE(logs->Contains("\"First\" is the instance"));
    EXPECT_EQ(Plain::inst(), second);
    EXPECT_TRUE(Panels().Contains(first));
    EXPECT_FALSE(Panels().Contains(second));
    EXPECT_TRUE(second->hooks.empty()) << "no _Awake for the newcomer";

    // Destroy takes effect with the next frame, hence the Step. The first panel must leave the
    // registry without clearing the instance, which by now points to the second.
    engine::Destroy(first->Owner());
    Step();
    EXPECT_FALSE(Panels().Contains(first)) << "a destroyed panel leaves, the instance or not";
    EXPECT_EQ(Plain::inst(), second);
    engine::Destroy(second->Owner());
    Step();
    EXPECT_EQ(Plain::inst(), nullptr);
}

TEST_F(PanelFrameworkTest, ABulkWalkSkipsPanelsAHookDestroysAndDoesNotReachOnesItCreates)
{
    // Both must be permanent, or openAllStaticPanel would pass them by and the test would prove
    // nothing about the walk.
    PopupA::setOptions = PanelOptions::Static;
    PopupB::setOptions = PanelOptions::Static;
    auto* a = Make<PopupA>("A");
    auto* b = Make<PopupB>("B");
    Step();
    // Kept outside the panel because B is destroyed by the time of the check and its own `hooks`
    // can no longer be read.
    bool bOpened = false;
    b->onOpen = [&](PopupB&) { bOpened = true; };
    // Opening A (its object shown again) destroys B at once and makes a new permanent panel.
    Permanent* made = nullptr;
    a->onOpen = [&](PopupA&)
    {
        // Takes B out of the registry in the middle of the walk, before its turn comes; a deferred
        // Destroy would leave it in place until the next frame.
        engine::DestroyImmediate(b->Owner());
        made = Make<Permanent>("Made");
    };
    // Hidden by hand so that opening shows the objects again and thereby runs OnOpen, the hook
    // this test hangs on.
    a->Owner()->SetActive(false);
    b->Owner()->SetActive(false);
    Panels().openAllStaticPanel();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(a->IsOpened());
    EXPECT_FALSE(bOpened) << "destroyed during the walk: skipped";
    EXPECT_FALSE(made->IsOpened()) << "created during the walk: not reached by it";
    // A and the new panel remain: two were registered, one left and one joined during the walk.
    EXPECT_EQ(Panels().getPanels().size(), 2u);
}

// ---- Popups and the backdrop ----

TEST_F(PanelFrameworkTest, TwoPopupsShareOneBackdropThatTheFirstCloseHides)
{
    Ingame_MainCollider* backdrop = MakeBackdrop();
    EXPECT_FALSE(backdrop->IsShown()) << "hidden at creation";
    EXPECT_EQ(BackKey(), BackKeyStatus::NONE);
    auto* a = Make<PopupA>("A");
    auto* b = Make<PopupB>("B");
    Step();
    a->openPopup();
    EXPECT_TRUE(backdrop->IsShown());
    EXPECT_EQ(BackKey(), BackKeyStatus::CLOSE);
    b->openPopup();
    // Hidden by hand to make a second showing visible: if openPopup on an open panel raised the
    // backdrop again, the next check would see it.
    backdrop->SetActiveMainCollider(false);
    a->openPopup(); // open already: the backdrop is not shown again
    EXPECT_FALSE(backdrop->IsShown());
    // Restored so that closing A has something to hide.
    backdrop->SetActiveMainCollider(true);

    a->close();
    EXPECT_FALSE(backdrop->IsShown()) << "although B is still open";
    EXPECT_EQ(BackKey(), BackKeyStatus::NONE);
    EXPECT_TRUE(b->IsOpened());

    // A plain panel opened as a popup never touches the backdrop.
    auto* plain = Make<Plain>("Plain");
    Step();
    plain->openPopup();
    EXPECT_TRUE(plain->IsOpened());
    EXPECT_FALSE(backdrop->IsShown());
}

// One open panel that blocks the back event protects the whole stack of popups, not just itself.
// Once it has closed, a single tap closes the remaining popups together and leaves plain panels
// open.
TEST_F(PanelFrameworkTest, ATapOnTheBackdropClosesTheOpenPopupsUnlessOneBlocks)
{
    Ingame_MainCollider* backdrop = MakeBackdrop();
    auto* a = Make<PopupA>("A");
    auto* b = Make<PopupB>("B");
    auto* blocker = Make<Blocker>("Gauge");
    auto* plain = Make<Plain>("Plain");
    Step();
    plain->open();

    // With no popup open the backdrop is hidden, and a tap then only leaves a log line.
    backdrop->OnClickCloseCollider();
    EXPECT_TRUE(logs->Contains("[Ingame_MainCollider] this gameobject is deactive"));

    a->openPopup();
    b->openPopup();
    blocker->openPopup();
    backdrop->SetActiveMainCollider(true);
    // Pointers to members let the three entry points go through the same checks; each must stop at
    // the blocking panel without closing anything.
    for (auto tap : {&Ingame_MainCollider::OnClickCloseCollider, &Ingame_MainCollider::Close,
                     &Ingame_MainCollider::OnClickAutoCloseCollider})
    {
        (backdrop->*tap)();
        EXPECT_EQ(a->Count("Close"), 0);
        EXPECT_EQ(blocker->Count("Close"), 0);
        EXPECT_TRUE(backdrop->IsShown()) << "the backdrop stays";
    }
    EXPECT_TRUE(logs->Contains("[Ingame_MainCollider] IsExistBlockPanel =  true"));

    blocker->close();
    Settle();
    // Closing the blocker hid the shared backdrop although A and B are open. Without showing it
    // again the tap would end at the log line for a hidden backdrop.
    backdrop->SetActiveMainCollider(true);
    backdrop->OnClickCloseCollider();
    Settle();
    EXPECT_FALSE(a->IsOpened());
    EXPECT_FALSE(b->IsOpened());
    EXPECT_TRUE(plain->IsOpened()) << "only popups close";
    EXPECT_FALSE(backdrop->IsShown());
    EXPECT_EQ(BackKey(), BackKeyStatus::NONE);
}

TEST_F(PanelFrameworkTest, PopupsRefuseToOpenAfterAWinOrTheEndUnlessOpenableAfterTheEnd)
{
    auto* a = Make<PopupA>("A");
    auto* b = Make<PopupB>("B");
    // Added after creation, because _Awake calls SetOption with the type's value; AddOption then
    // puts this one on top of Closable.
    b->AddOption(PanelOptions::OpenableAfterEndGame);
    Step();
    struct Case
    {
        const char* name;
        bool win;
        QeE_GAME_MODE mode;
        const char* line;
    };
    // Each case sets one reason and clears the other: the win comes while the mode is still
    // PLAYING, the end comes without a win. The expected log line therefore tells which of the two
    // checks refused.
    for (const Case& c : {Case{"win", true, QeE_GAME_MODE::PLAYING, "[Ingame_Panel.IsAbailable] false = game win"},
                          Case{"end", false, QeE_GAME_MODE::PLAYEND, "[Ingame_Panel.IsAbailable] false = game end"}})
    {
        SCOPED_TRACE(c.name);
        QeNetworkManager::Instance().isGameWin = c.win;
        QeGameManager::Instance().p_modeStatus(c.mode);
        a->openPopup();
        EXPECT_FALSE(a->IsOpened());
        EXPECT_TRUE(logs->Contains(c.line));
        b->openPopup();
        EXPECT_TRUE(b->IsOpened());
        a->open();
        EXPECT_TRUE(a->IsOpened()) << "open does not ask";
        // Both panels are brought back to closed, or the second case would find A open and its
        // refusal could not be seen.
        a->close();
        b->close();
        Settle();
    }
}

// ---- The bulk operations ----

TEST_F(PanelFrameworkTest, CloseAllSkipsAPanelStillAtAlphaZeroWhileCloseOpenedPanelClosesIt)
{
    auto* a = Make<PopupA>("A");
    auto* b = Make<PopupB>("B");
    auto* permanent = Make<Permanent>("Permanent");
    Step();
    // The alpha is what closeAll and closeAllPopupPanel go by, so it is set to 0 to make a freshly
    // opened panel look invisible to them.
    a->setPanelAlpha(0.0f);
    b->setPanelAlpha(0.0f);
    Panels().openAllStaticPanel();
    EXPECT_TRUE(permanent->IsOpened());
    EXPECT_FALSE(a->IsOpened());
    Settle();

    // Opened in this frame: alpha still 0.
    a->open();
    // No frame may pass between the opening and this call; one step of the fade would lift the
    // alpha above 0 and A would be closed here.
    Panels().closeAll();
    Panels().closeAllPopupPanel();
    EXPECT_EQ(a->Count("Close"), 0);
    EXPECT_EQ(permanent->Count("Close"), 1) << "closeAll closes what shows";
    Panels().closeOpenedPanel();
    EXPECT_EQ(a->Count("Close"), 1) << "closeOpenedPanel goes by isOpened";
    Settle();

    // The popup operations spare the excluded panel and the permanent ones.
    a->open();
    b->open();
    permanent->open();
    Settle();
    // Three panels are open and fully visible at this point. A goes, B is spared as the argument,
    // and the permanent panel is spared for its option.
    Panels().closeAllPopupPanel(b);
    Settle();
    EXPECT_FALSE(a->IsOpened());
    EXPECT_TRUE(b->IsOpened());
    EXPECT_TRUE(permanent->IsOpened());
}

TEST_F(PanelFrameworkTest, DeactivatingThePopupsEndsEveryOneAtOnceEvenThoseNeverOpened)
{
    auto* a = Make<PopupA>("A");
    auto* b = Make<PopupB>("B");
    auto* permanent = Make<Permanent>("Permanent");
    Step();
    a->open();
    Settle();
    // No time passes between this call and the checks, so the effect must be complete when it
    // returns. Anything a panel tidies up in OnClose is not run on this path; OnClosed is the hook
    // to rely on.
    Panels().deactiveAllPopupPanel();
    EXPECT_EQ(a->Count("Close"), 0) << "no OnClose, no fade";
    EXPECT_EQ(a->Count("Closed"), 1);
    EXPECT_EQ(b->Count("Closed"), 1) << "never opened";
    EXPECT_EQ(permanent->Count("Closed"), 0);
    EXPECT_FALSE(a->IsOpened());
    EXPECT_FALSE(b->Owner()->ActiveSelf());
}

TEST_F(PanelFrameworkTest, TheRegistryFindsOpensAndClosesOnlyPanelsItHolds)
{
    auto* a = Make<PopupA>("A");
    auto* blocker = Make<Blocker>("Gauge");
    Step();
    // The first function selects and the second receives the match. Passing null for the second is
    // allowed, as the call further down shows.
    std::string found;
    Panels().findPanel([](Ingame_Panel_Interface& panel) { return panel.IsBlockBackEvent(); },
                       [&](Ingame_Panel_Interface& panel) { found = panel.Name(); });
    EXPECT_EQ(found, "Gauge");
    Panels().findPanel([](Ingame_Panel_Interface&) { return true; }, nullptr);

    // The blocking panel is registered but closed, and a closed panel does not block.
    EXPECT_FALSE(Panels().IsExistBlockPanel());
    Panels().openPopupPanel(blocker);
    EXPECT_TRUE(Panels().IsExistBlockPanel());
    Panels().closePanel(blocker);
    Panels().openPanel(a);
    EXPECT_TRUE(a->IsOpened());

    // Hidden before the component is added, so the panel has not registered. Calling open() on it
    // directly would wake it, while going through the manager does nothing for a panel the
    // registry lacks.
    auto* stray = engine::SceneObject::Create("Stray");
    stray->SetActive(false);
    auto* unregistered = stray->AddComponent<PopupB>();
    Panels().openPanel(unregistered);
    EXPECT_FALSE(unregistered->IsOpened());
}

} // namespace
