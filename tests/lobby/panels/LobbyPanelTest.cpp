/*
 * Checks the life of a lobby panel, from creation through opening, fading and closing, and the
 * manager that lists panels and acts on them in bulk. Probe panels append each hook they receive
 * to a list, and the tests compare that list after a call, after one frame and after a full fade,
 * because hooks fall at all three moments. Creation happens when a panel's object first becomes
 * active, and for the first panel of its type it also enters the panel in the manager's list.
 * Options are static per probe type and are read during creation, so they must be set before the
 * panel wakes.
 */
#include "engine/anim/WidgetTweens.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "lobby/panels/LobbyPanelManager.h"
#include "lobby/panels/Lobby_Panel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using Hooks = std::vector<std::string>;

// A panel that writes down its hooks. Each N is a panel type of its own (one panel per type);
// _Awake sets the options from `setOptions`.
template <int N> class Probe : public Lobby_Panel<Probe<N>>
{
public:
    // One copy for each N, shared by the panels of that type and kept between tests, which is why
    // the fixture assigns it anew in SetUp.
    static inline Lobby_PanelBase::Options setOptions = Lobby_PanelBase::None;
    Hooks hooks;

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
        // Creation can run twice on an early-awake panel, which is harmless here because SetOption
        // replaces the value. `this->` is required since the base class depends on N and its
        // members are not found by plain name.
        this->SetOption(setOptions);
        hooks.push_back("Awake");
    }
    void _OnDestroy() override { hooks.push_back("Destroy"); }
    void OnStart() override { hooks.push_back("Start"); }
    void OnOpen() override { hooks.push_back("Open"); }
    void OnOpened() override { hooks.push_back("Opened"); }
    void OnClose() override { hooks.push_back("Close"); }
    void OnClosed() override { hooks.push_back("Closed"); }
};

using Plain = Probe<0>;
using PopupA = Probe<1>;
using PopupB = Probe<2>;
using Permanent = Probe<3>;
using Big = Probe<4>;

// Takes a fade's end in place of the panel.
class FadeListener : public engine::Component
{
public:
    int fadeIns = 0;
    void onfinishedFadeIn() { ++fadeIns; }
    // The end of a fade is called by method name, so the string in the table must match the name
    // the panel asks for. The table is a function static, so the returned pointer stays valid.
    const engine::NamedCallTable* NamedCalls() const override
    {
        static const engine::NamedCallTable table{
            {engine::NamedCall("onfinishedFadeIn", &FadeListener::onfinishedFadeIn)}};
        return &table;
    }
};

class LobbyPanelTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        // The manager outlives a test; without the reset it would start with whatever panels an
        // earlier test had left listed.
        LobbyPanelManager::ResetInstanceForTests();
        // Restores the defaults as well as setting them: the fade-off test changes Plain's
        // options, and that would leak into the tests after it.
        Plain::setOptions = Lobby_PanelBase::None;
        PopupA::setOptions = Lobby_PanelBase::Closable;
        PopupB::setOptions = Lobby_PanelBase::Closable;
        Permanent::setOptions = Lobby_PanelBase::Static;
        Big::setOptions = Lobby_PanelBase::BigPopup;
    }
    void TearDown() override
    {
        // Panels take themselves off the manager's list when destroyed, so the engine fixture is
        // torn down while that manager is still the current one.
        engine::EngineFixture::TearDown();
        LobbyPanelManager::ResetInstanceForTests();
    }

    // A panel object as a template has it: a toolkit panel at alpha 0, the object inactive (or
    // active for a static panel), the panel's settings applied before it wakes.
    template <class T> T* Make(const std::string& name, bool active = false, bool earlyAwake = false)
    {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        // Inactive before the panel component is added; on an active object the panel would wake
        // at once, before isEarlyAwake is set.
        object->SetActive(false);
        object->AddComponent<engine::ui::UIPanel>()->SetAlpha(active ? 1.0f : 0.0f);
        T* panel = object->AddComponent<T>();
        panel->isEarlyAwake = earlyAwake;
        // Activation wakes the panel inside this call, so a panel made active is created when Make
        // returns, while OnStart waits for the next frame.
        object->SetActive(active);
        return panel;
    }
    // A panel created once and then put away before its first start, as a screen built with
    // its panels hidden leaves it: listed, closed, not started.
    template <class T> T* MakeCreated(const std::string& name)
    {
        T* panel = Make<T>(name, true);
        // Put away before any frame runs, so creation has happened and OnStart has not. The alpha
        // goes back to 0 because Make gave the active panel 1.
        panel->Owner()->SetActive(false);
        panel->setPanelAlpha(0.0f);
        return panel;
    }
    static float Alpha(const Lobby_PanelBase& panel) { return panel.p_uiPanel()->Alpha(); }
    static bool Active(const Lobby_PanelBase& panel) { return panel.Owner()->ActiveSelf(); }
    static LobbyPanelManager& Panels() { return LobbyPanelManager::Instance(); }
    // Past any fade of 0.25 s.
    void Settle() { RunFor(0.4); }
};

// ---- Opening, closing and the fades ----

TEST_F(LobbyPanelTest, AnOpeningFadesInAfterItsStartAndAClosingFadesOutAndHides)
{
    auto* panel = Make<Plain>("Plain");
    EXPECT_TRUE(panel->hooks.empty()) << "an inactive panel is not created yet";
    panel->close(); // closed: nothing
    EXPECT_TRUE(panel->hooks.empty());

    // The object wakes inside open(), so creation happens here. OnStart and OnOpen come with the
    // next frame.
    panel->open();
    EXPECT_EQ(panel->hooks, (Hooks{"Awake"}));
    EXPECT_TRUE(panel->IsOpened(false));
    // The argument asks for a panel that is open and no longer fading, so both forms are needed to
    // tell "opening" from "open".
    EXPECT_FALSE(panel->IsOpened(true)) << "fading in";
    EXPECT_TRUE(panel->IsFading());
    panel->open(); // open already: no second fade
    Step();
    EXPECT_EQ(panel->hooks, (Hooks{"Awake", "Start", "Open"}))
        << "an early opening is opened by the start step";
    // Well inside a fade of 0.25 s, so the alpha must lie strictly between its two ends.
    RunFor(0.1);
    EXPECT_GT(Alpha(*panel), 0.0f);
    EXPECT_LT(Alpha(*panel), 1.0f);
    Settle();
    EXPECT_EQ(panel->hooks, (Hooks{"Awake", "Start", "Open", "Opened"}));
    EXPECT_FLOAT_EQ(Alpha(*panel), 1.0f);
    EXPECT_TRUE(panel->IsOpened(true));

    panel->hooks.clear();
    panel->close();
    // OnClose runs inside close(), whereas OnClosed and the hiding of the object wait for the end
    // of the fade.
    EXPECT_EQ(panel->hooks, (Hooks{"Close"}));
    EXPECT_FALSE(panel->IsOpened(false));
    EXPECT_TRUE(panel->IsFading());
    EXPECT_TRUE(Active(*panel)) << "still fading out";
    panel->close(); // closed already
    Settle();
    EXPECT_EQ(panel->hooks, (Hooks{"Close", "Closed"}));
    EXPECT_FALSE(Active(*panel));
    EXPECT_FLOAT_EQ(Alpha(*panel), 0.0f);
    // The entry that named the finishing step is gone once the fade is over, so it cannot fire
    // again on a later fade.
    EXPECT_TRUE(panel->p_eventOnFinishedFadeList().empty());

    // A started panel runs OnOpen as its object comes back.
    panel->hooks.clear();
    panel->open();
    // Unlike the first opening, OnOpen runs inside open() here: the panel has started, so no start
    // step has to come first.
    EXPECT_EQ(panel->hooks, (Hooks{"Open"}));
    Settle();
    EXPECT_EQ(panel->hooks, (Hooks{"Open", "Opened"}));
}

TEST_F(LobbyPanelTest, ACloseDuringTheFadeInReplacesItsEndSoOnOpenedNeverRuns)
{
    auto* panel = Make<Plain>("Plain");
    panel->open();
    // Stops within the fade-in, while its finishing step is still pending.
    RunFor(0.1);
    ASSERT_EQ(panel->p_eventOnFinishedFadeList().size(), 1u);
    EXPECT_EQ(panel->p_eventOnFinishedFadeList()[0].Method(), "onfinishedFadeIn");

    panel->close();
    EXPECT_EQ(panel->hooks.back(), "Close");
    // One entry: the pending fade-in end was replaced, not joined.
    auto* tween = panel->Owner()->GetComponent<engine::TweenAlpha>();
    // Both fades share one alpha tween. Had the fade-in's entry stayed beside the new one, the end
    // of the fade-out would have run OnOpened as well.
    ASSERT_EQ(tween->OnFinished().size(), 1u);
    EXPECT_EQ(tween->OnFinished()[0].Method(), "onfinishedFadeOut");
    Settle();
    EXPECT_EQ(panel->Count("Opened"), 0);
    EXPECT_EQ(panel->Count("Closed"), 1);
    EXPECT_FALSE(Active(*panel));
    EXPECT_FLOAT_EQ(Alpha(*panel), 0.0f);
    EXPECT_FALSE(panel->IsFading());
}

TEST_F(LobbyPanelTest, AFadeOffPanelFinishesInsideOpenAndClose)
{
    // Must come before open(), since the option is read when the panel wakes there.
    Plain::setOptions = Lobby_PanelBase::FadeOff;
    auto* panel = Make<Plain>("Plain");
    panel->open();
    // OnOpened comes before OnStart and OnOpen: without a fade the finishing step runs inside
    // open(), while the other two still wait for the next frame.
    EXPECT_EQ(panel->hooks, (Hooks{"Awake", "Opened"}));
    EXPECT_FLOAT_EQ(Alpha(*panel), 1.0f);
    EXPECT_FALSE(panel->IsFading());
    // Lets OnStart and OnOpen run before the list is cleared, so that what follows holds the hooks
    // of close() alone.
    Step();
    panel->hooks.clear();
    panel->close();
    EXPECT_EQ(panel->hooks, (Hooks{"Close", "Closed"}));
    EXPECT_FALSE(Active(*panel));
    EXPECT_FLOAT_EQ(Alpha(*panel), 0.0f);
}

TEST_F(LobbyPanelTest, TheFinishingStepsAreReachedByNameOnTheFadeTarget)
{
    auto* panel = Make<Plain>("Plain");
    auto* listener = engine::SceneObject::Create("Listener")->AddComponent<FadeListener>();
    // Replaces the object on which the fade-in's end is looked up by name; the fade-out has a
    // target of its own.
    panel->Event_Target_Class_Fade_In(listener);
    panel->open();
    Settle();
    EXPECT_EQ(listener->fadeIns, 1);
    EXPECT_EQ(panel->Count("Opened"), 0) << "the panel's own step is not called";
    EXPECT_TRUE(panel->IsFading()) << "only onfinishedFadeIn on the panel ends its fade";

    // The fade-out's target is still the panel itself.
    panel->close();
    Settle();
    EXPECT_EQ(panel->Count("Closed"), 1);
    EXPECT_FALSE(panel->IsFading());
    EXPECT_FALSE(Active(*panel));
}

// ---- Creation, the instance and the registry ----

TEST_F(LobbyPanelTest, AStaticPanelStartsOpenAndIsListedOnce)
{
    auto* panel = Make<Permanent>("Permanent", true);
    EXPECT_TRUE(panel->IsOpened(true)) << "open from creation, without a fade";
    EXPECT_FALSE(panel->IsFading());
    Step();
    // OnOpen runs with the first frame although open() was never called, and OnOpened is absent
    // because there was no fade to finish.
    EXPECT_EQ(panel->hooks, (Hooks{"Awake", "Start", "Open"}));
    EXPECT_EQ(Panels().getPanels(), (std::vector<Lobby_Panel_Interface*>{panel}));

    // Creation has already listed the panel, so adding it again is refused with a log entry.
    Panels().addPanel(panel);
    EXPECT_EQ(Panels().getPanels().size(), 1u);
    EXPECT_TRUE(logs->Contains("[Lobby_Panel] already exist panel = Permanent"));
}

TEST_F(LobbyPanelTest, AnEarlyAwakePanelRunsCreationTwiceAndStartsInsideOpen)
{
    auto* panel = Make<Plain>("Early", false, true);
    panel->open();
    // Waking creates the panel once and open() creates it again, then starts and opens it without
    // waiting for a frame. Whatever such a panel does in _Awake has to stand being done twice.
    EXPECT_EQ(panel->hooks, (Hooks{"Awake", "Awake", "Start", "Open"}));
    EXPECT_TRUE(logs->Contains("[Lobby_Panel] already exist panel = Early"));
    // The second creation tried to list the panel again and was turned down.
    EXPECT_EQ(Panels().getPanels().size(), 1u);
    Settle();
    EXPECT_EQ(panel->hooks, (Hooks{"Awake", "Awake", "Start", "Open", "Opened"})) << "no second start";
}

TEST_F(LobbyPanelTest, ASecondPanelOfATypeTakesTheInstanceUnlistedAndTheFirstLeavesTheListWhenDestroyed)
{
    auto* first = Make<Plain>("First", true);
    EXPECT_EQ(Plain::Instance(), first);
    // Creation of the second panel stops early: it becomes the held instance, but it is neither
    // listed nor given its _Awake.
    auto* second = Make<Plain>("Second", true);
    EXPECT_TRUE(logs->Contains("could not make duplicated instance"));
    EXPECT_EQ(Plain::Instance(), second);
    EXPECT_TRUE(second->hooks.empty()) << "no hook runs for the duplicate";
    EXPECT_EQ(Panels().getPanels(), (std::vector<Lobby_Panel_Interface*>{first}));

    engine::Destroy(first->Owner());
    // The destruction is looked at one frame later.
    Step();
    EXPECT_TRUE(Panels().getPanels().empty());
    // The destroyed panel was no longer the held instance, so its end must not clear the pointer
    // to the second one.
    EXPECT_EQ(Plain::Instance(), second);
    Panels().closeAll(); // reaches no destroyed panel
}

TEST_F(LobbyPanelTest, InstLooksUnderTheMainCameraInactiveObjectsIncluded)
{
    engine::SceneObject* cameraObject = engine::SceneObject::Create("Camera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->SetTag("MainCamera");

    // Never woken, so not held yet: elsewhere in the scene it is not found.
    auto* outside = Make<PopupA>("Outside");
    EXPECT_EQ(PopupA::Instance(), nullptr);
    // The camera exists but has no such panel below it, so the search comes back empty rather than
    // falling back to the whole scene.
    EXPECT_EQ(PopupA::inst(), nullptr);

    engine::SceneObject* screen = engine::SceneObject::Create("Screen", cameraObject);
    // Hides the branch as well as the panel, so the search has to go through inactive parents too.
    screen->SetActive(false);
    auto* below = Make<PopupA>("Below");
    below->Owner()->SetParent(screen);
    EXPECT_EQ(PopupA::Instance(), nullptr) << "Instance does not look";
    EXPECT_EQ(PopupA::inst(), below);
    EXPECT_EQ(PopupA::Instance(), below) << "the found panel is held";
    (void)outside;

    // Passing a pointer sets the held instance instead of searching; null lets go of it.
    PopupA::inst(nullptr);
    EXPECT_EQ(PopupA::Instance(), nullptr);
}

TEST_F(LobbyPanelTest, TheOptionBitsAndTheTwoWholeValueTests)
{
    using P = Lobby_PanelBase;
    struct Case
    {
        P::Options options;
        bool closable, isStatic, fadeOff, backkeyException, bigPopup;
    };
    // Closable, Static and FadeOff are tested as bits and survive being combined. UponPanel and
    // BigPopup answer for the exact value: UponPanel alone is a back-key exception, UponPanel with
    // Closable is not.
    const Case cases[] = {
        {P::None, false, false, false, false, false},
        {P::Closable | P::Static, true, true, false, false, false},
        {P::FadeOff, false, false, true, false, false},
        {P::UponPanel, false, false, false, true, false},
        {P::UponPanel | P::Closable, true, false, false, false, false},
        {P::BigPopup, false, false, false, false, true},
        {P::BigPopup | P::OpenableAfterEndGame, false, false, false, false, false},
    };
    // Made active so that creation, which sets the probe's default options, is over before the
    // cases set theirs.
    auto* panel = Make<Plain>("Plain", true);
    for (const Case& c : cases)
    {
        // Replaces the whole value, so nothing carries over from the case before.
        panel->SetOption(c.options);
        SCOPED_TRACE(static_cast<int>(c.options));
        EXPECT_EQ(panel->IsClosable(), c.closable);
        EXPECT_EQ(panel->IsStaticPanel(), c.isStatic);
        EXPECT_EQ(panel->IsFadeOff(), c.fadeOff);
        EXPECT_EQ(panel->IsBackkeyException(), c.backkeyException);
        EXPECT_EQ(panel->IsBigPopup(), c.bigPopup);
    }
    panel->SetOption(P::Closable);
    panel->AddOption(P::UponPanel);
    // AddOption joins the new bit to the one already set. The sum is compared as a plain number,
    // so renumbering either option shows up here.
    EXPECT_EQ(panel->p_options(), 24);
}

// ---- The manager's bulk operations ----

TEST_F(LobbyPanelTest, PopUpOperationsSkipFadingStaticAndBigPopupPanels)
{
    auto* permanent = Make<Permanent>("Permanent", true);
    auto* big = Make<Big>("Big");
    auto* settled = Make<PopupA>("Settled");
    auto* fading = Make<PopupB>("Fading");
    big->open();
    settled->open();
    Settle();
    // Opened after the others have settled, then run for 0.1 s, so this is the one panel in the
    // middle of a fade.
    fading->open();
    RunFor(0.1);

    EXPECT_TRUE(Panels().IsOpenedPopupPanel(true));
    Panels().closeAllPopupPanel();
    EXPECT_FALSE(settled->IsOpened(false));
    EXPECT_TRUE(fading->IsOpened(false)) << "a pop-up still fading in stays open";
    EXPECT_TRUE(big->IsOpened(false));
    EXPECT_TRUE(permanent->IsOpened(false));
    // With true, panels still fading are not counted; the big pop-up and the static panel are open
    // but do not count as pop-ups either way.
    EXPECT_FALSE(Panels().IsOpenedPopupPanel(true)) << "the only open pop-up is fading";
    EXPECT_TRUE(Panels().IsOpenedPopupPanel(false));
    Settle();
    // The same pop-up counts now that its fade-in has ended; nothing else was opened in between.
    EXPECT_TRUE(Panels().IsOpenedPopupPanel(true));
}

TEST_F(LobbyPanelTest, ReturnBackReopensTheStaticPanelsAndClosesAPopUp)
{
    auto* permanent = Make<Permanent>("Permanent", true);
    auto* popup = Make<PopupA>("Popup");
    Step();
    permanent->ReturnBack();
    EXPECT_TRUE(permanent->IsOpened(false)) << "a static panel has no back action";

    // Closed by hand, so that its being open later can come from nothing but the pop-up's back
    // action.
    permanent->close();
    popup->open();
    Settle();
    EXPECT_FALSE(permanent->IsOpened(false));
    // One call does both: it opens the closed static panel again and closes the pop-up itself.
    popup->ReturnBack();
    EXPECT_TRUE(permanent->IsOpened(false));
    EXPECT_FALSE(popup->IsOpened(false));
    Settle();
    EXPECT_FALSE(Active(*popup));
    EXPECT_TRUE(Active(*permanent));
    popup->ReturnBack(); // closed: nothing
    EXPECT_FALSE(popup->IsOpened(false));
}

TEST_F(LobbyPanelTest, ReturnLobbyTurnsAStaticPanelsFadeOutIntoAFadeIn)
{
    auto* permanent = Make<Permanent>("Permanent", true);
    auto* popup = Make<PopupA>("Popup");
    Step();
    popup->open();
    Settle();
    permanent->hooks.clear();

    // The static panel is closed and reopened within this one call, while the pop-up is closed and
    // stays so.
    Panels().returnLobby();
    EXPECT_EQ(permanent->hooks, (Hooks{"Close"})) << "no OnOpen: its object never went inactive";
    EXPECT_TRUE(permanent->IsOpened(false));
    EXPECT_TRUE(permanent->IsFading());
    EXPECT_FALSE(popup->IsOpened(false));
    Settle();
    // No "Closed" appears: reopening replaced the pending end of the fade-out, which would also
    // have hidden the object.
    EXPECT_EQ(permanent->hooks, (Hooks{"Close", "Opened"}));
    EXPECT_TRUE(Active(*permanent));
    EXPECT_FLOAT_EQ(Alpha(*permanent), 1.0f);
    EXPECT_FALSE(Active(*popup));
}

TEST_F(LobbyPanelTest, ListedPanelsAreFoundOpenedAndClosedByTheManager)
{
    auto* permanent = Make<Permanent>("Permanent", true);
    // The manager opens panels that are on its list, so these two have to be created first even
    // though they begin closed.
    auto* a = MakeCreated<PopupA>("A");
    auto* b = MakeCreated<PopupB>("B");
    auto* unlisted = Make<Plain>("Unlisted");

    Panels().openPanel(unlisted);
    EXPECT_FALSE(unlisted->IsOpened(false)) << "a panel never created is not listed";
    Panels().openPanel(a);
    Panels().openPanel(b);
    EXPECT_TRUE(a->IsOpened(false));

    std::vector<std::string> found;
    // A and B are both closable; A was listed first and the search stops there.
    Panels().findPanel([](Lobby_Panel_Interface& panel) { return panel.IsClosable(); },
                       [&](Lobby_Panel_Interface& panel) { found.push_back(panel.Name()); });
    EXPECT_EQ(found, (std::vector<std::string>{"A"})) << "the first match only";
    // An empty action is accepted even when a panel matches.
    Panels().findPanel([](Lobby_Panel_Interface&) { return true; }, {});

    // The argument names the one panel to leave open.
    Panels().closeAll(b);
    EXPECT_FALSE(a->IsOpened(false));
    EXPECT_FALSE(permanent->IsOpened(false)) << "closeAll reaches static panels";
    EXPECT_TRUE(b->IsOpened(false));
    Panels().openAllStaticPanel();
    EXPECT_TRUE(permanent->IsOpened(false));
    Panels().closeAllStaticPanel();
    EXPECT_FALSE(permanent->IsOpened(false));
    // Closing the static panels leaves B alone, since its options do not include Static.
    EXPECT_TRUE(b->IsOpened(false));
    Panels().closePanel(b);
    EXPECT_FALSE(b->IsOpened(false));

    Panels().removePanel(a);
    // Off the list, the panel is ignored by openPanel just like one that was never created; it was
    // closed by closeAll above and stays closed.
    Panels().openPanel(a);
    EXPECT_FALSE(a->IsOpened(false));
}

} // namespace
