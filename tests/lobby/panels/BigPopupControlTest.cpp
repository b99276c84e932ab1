/*
 * Drives the lobby's big pop-up control, its views and its tab and picture items through real
 * prefab content, checking what is shown, which hooks ran and what was logged. The fixture builds
 * the control below the main camera, and test views put below it append their hooks to one shared
 * journal, so the order of calls across views can be compared as a list. A view's data request
 * stays open until the test answers it, which separates the moment a view is shown from the moment
 * its data arrives. Fades advance when a test runs frames; hooks and visibility checked straight
 * after a call happen inside that call.
 */
#include "lobby/shell/BigPopupControl.h"

#include "data/tables/ProductRows.h"
#include "engine/anim/AnimComponents.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "lobby/panels/CharacterPackItem.h"
#include "lobby/panels/ContainerSubView.h"
#include "lobby/panels/ContainerTabItem.h"
#include "lobby/panels/LobbyPanelComponents.h"
#include "lobby/panels/LobbyPanelManager.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/TessTabButton.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/widgets/WidgetFixture.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{
using Journal = std::vector<std::string>;
using Fx = QeE_SOUND_FX_TYPE;

nlohmann::json ContentTemplate(const std::string& name)
{
    // The prefab is read from the source tree, so a change to the shipped content reaches these
    // tests directly. A file that cannot be opened makes the parse throw, which ends the test
    // instead of yielding an empty template.
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/UI/" + name + ".prefab");
    return nlohmann::json::parse(in);
}

// A view whose request waits until the test answers it; it writes its hooks to a journal.
class RecordingView : public BigPopUpView
{
public:
    // Not owned. The hooks use it without a null check, so it has to be set before the view is
    // opened; AddView does that.
    Journal* journal = nullptr;
    std::function<void(bool)> pending;
    int requests = 0;

    void RequestData(std::function<void(bool)> callback) override
    {
        ++requests;
        // Keeping the callback instead of calling it leaves the view in its waiting state. A
        // second request before an answer would replace the first callback, which `requests` still
        // counts.
        pending = std::move(callback);
        journal->push_back("Request " + Name());
    }
    void OnOpen() override { journal->push_back("Open " + Name()); }
    void OnClose() override { journal->push_back("Close " + Name()); }
    void Answer(bool success)
    {
        // The callback is taken out and `pending` emptied before the call, so a request made from
        // inside the callback is kept rather than wiped afterwards. Answering with no request
        // pending throws std::bad_function_call.
        auto callback = std::move(pending);
        pending = {};
        callback(success);
    }
    bool Shown() const { return Owner()->ActiveSelf(); }
};
// The test views differ in type alone, so that the lookup by view type has something to tell
// apart.
class LeagueTestView : public RecordingView
{
};
class TextTestView : public RecordingView
{
};
// Never added to the control: it is the type whose lookup has to fail.
class UnusedView : public RecordingView
{
};

class BigPopupControlTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // The manager and the button statics outlive a test, so they are reset before anything is
        // built; otherwise panels listed by an earlier test could still be there.
        LobbyPanelManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
        // Prefabs name their components by type, so the component types are registered before the
        // first Instantiate.
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterKitComponents();
        RegisterLobbyPanelComponents();
        // The screens hang below the UI camera, where inst looks.
        root->CameraObject()->SetTag("MainCamera");
        object = Instantiate("UIL_BigPopupControl", root->CameraObject());
        control = object->GetComponent<BigPopupControl>();
    }
    void TearDown() override
    {
        // The base fixture goes first: a panel being destroyed takes itself off the manager's
        // list, so the manager is reset after that and not before.
        WidgetFixture::TearDown();
        LobbyPanelManager::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
    }

    static engine::SceneObject* Instantiate(const std::string& name, engine::SceneObject* parent)
    {
        return engine::ObjectTemplateFromJson(name, ContentTemplate(name))->Instantiate(parent);
    }
    // A hidden view below the control, as the view's own template would put it there.
    template <class V> V* AddView(const std::string& name, BigPopupCategory category)
    {
        engine::SceneObject* child = engine::SceneObject::Create(name, object);
        // Hidden before the component is added, so the view does not start out active. The
        // category and journal are filled in afterwards, and both must be there before the control
        // is asked to open the view.
        child->SetActive(false);
        V* view = child->AddComponent<V>();
        view->category = category;
        view->journal = &journal;
        return view;
    }
    float Alpha() const { return object->GetComponent<engine::ui::UIPanel>()->Alpha(); }
    // Runs 0.4 s of frames, enough for the control's fade in either direction to reach its end.
    void Settle() { RunFor(0.4); }

    engine::SceneObject* object = nullptr;
    BigPopupControl* control = nullptr;
    Journal journal;
};

TEST_F(BigPopupControlTest, ACategoryOpensAfterTheFadeStartsAndItsViewOpensOnceItsDataArrives)
{
    auto* league = AddView<LeagueTestView>("League", BigPopupCategory::LeagueView);
    auto* text = AddView<TextTestView>("Text", BigPopupCategory::TextView);

    control->open(BigPopupCategory::LeagueView);
    // Passing true asks an ordinary panel to be past its fade as well; the control answers true
    // even while IsFading holds.
    EXPECT_TRUE(control->IsOpened(true)) << "open whatever the fade does";
    EXPECT_TRUE(control->IsFading());
    EXPECT_TRUE(league->isOpend);
    EXPECT_TRUE(league->Shown());
    // The view is already marked open and visible here, yet OnOpen has not run: it waits for a
    // successful answer.
    EXPECT_EQ(journal, (Journal{"Request League"}));
    league->Answer(true);
    EXPECT_EQ(journal, (Journal{"Request League", "Open League"}));
    Settle();
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    // Switching views: the shown one is hidden before the next request; the control stays put.
    journal.clear();
    control->open(BigPopupCategory::TextView);
    EXPECT_EQ(journal, (Journal{"Close League", "Request Text"}));
    EXPECT_FALSE(league->Shown());
    EXPECT_FALSE(league->isOpend);
    EXPECT_FALSE(control->IsFading()) << "no second fade";

    // A failed request hides its view; the control stays open with nothing shown.
    text->Answer(false);
    EXPECT_FALSE(text->Shown());
    EXPECT_FALSE(text->isOpend);
    // OnClose runs although OnOpen never did for this view, so a view's OnClose cannot count on an
    // earlier OnOpen.
    EXPECT_EQ(journal.back(), "Close Text");
    EXPECT_TRUE(logs->Contains("[BigPopUpView.Open] response is error"));
    EXPECT_TRUE(control->IsOpened(false));
}

TEST_F(BigPopupControlTest, AViewOpenedWhileTheControlIsClosedGoesThroughTheControlOnce)
{
    auto* league = AddView<LeagueTestView>("League", BigPopupCategory::LeagueView);
    // Set beforehand to show that opening clears it, and that it does so without waiting for the
    // data: the request is still unanswered when the flag is read.
    league->IsDoingAction(true);
    // The control was never created: the view finds it below the main camera.
    league->Open();
    EXPECT_TRUE(control->IsOpened(false));
    // The view hands the opening to the control, which in turn opens the view. One request shows
    // that this round trip does not load the data twice.
    EXPECT_EQ(league->requests, 1);
    EXPECT_FALSE(league->IsDoingAction());
    EXPECT_TRUE(logs->Contains("[open view] League"));
}

TEST_F(BigPopupControlTest, ACloseFollowedAtOnceByAnOpenTurnsTheFadeOutIntoAFadeIn)
{
    auto* league = AddView<LeagueTestView>("League", BigPopupCategory::LeagueView);
    auto* text = AddView<TextTestView>("Text", BigPopupCategory::TextView);
    control->open(BigPopupCategory::LeagueView);
    league->Answer(true);
    Settle();

    journal.clear();
    control->close();
    control->open(BigPopupCategory::TextView);
    // The view is closed inside close(), not at the end of the fade, and the following open finds
    // nothing left to close: "Close League" appears once.
    EXPECT_EQ(journal, (Journal{"Close League", "Request Text"}));
    Settle();
    // The end of a fade-out deactivates the object. Had it still been pending after the reopening,
    // the control would have vanished with the new view in it.
    EXPECT_TRUE(object->ActiveSelf()) << "the fade-out never ended";
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(text->Shown());
    EXPECT_FALSE(league->Shown());

    // A view hidden with the control stays hidden when the control comes back.
    control->close();
    Settle();
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(text->isOpend);
    control->open(BigPopupCategory::LeagueView);
    EXPECT_FALSE(text->Shown());
    EXPECT_TRUE(league->Shown());
}

TEST_F(BigPopupControlTest, TheBackActionAndTheCloseButtonCloseWithTheSoundAndPopUpClosingSkipsTheControl)
{
    auto* league = AddView<LeagueTestView>("League", BigPopupCategory::LeagueView);
    // Activating the object creates the control without going through open(), so ReturnBack meets
    // a control that exists but was never opened.
    object->SetActive(true); // created but closed
    object->SetActive(false);
    control->ReturnBack();
    EXPECT_TRUE(Played().empty()) << "closed: nothing";
    EXPECT_FALSE(control->IsStaticPanel());
    EXPECT_FALSE(control->IsClosable());
    // This answer is what keeps the control out of the pop-up closing below. It depends on the
    // whole option value: LobbyPanelTest shows BigPopup joined with OpenableAfterEndGame answering
    // false.
    EXPECT_TRUE(control->IsBigPopup());

    control->open(BigPopupCategory::LeagueView);
    Settle();
    LobbyPanelManager::Instance().closeAllPopupPanel();
    EXPECT_TRUE(control->IsOpened(false));

    control->ReturnBack();
    EXPECT_FALSE(league->Shown());
    EXPECT_FALSE(control->IsOpened(false));
    // The sound log has not been cleared since the start, so this single entry also shows that
    // opening the control played nothing.
    EXPECT_EQ(Played(), std::vector<Fx>{Fx::UI_POPUP_CLOSE});
    EXPECT_TRUE(logs->Contains("[close view] League"));
    Settle();
    EXPECT_FALSE(object->ActiveSelf());

    // Emptied so that the sounds of the tap are judged apart from the one played by ReturnBack.
    sound->ClearLog();
    control->open(BigPopupCategory::LeagueView);
    Settle();
    ASSERT_NE(control->closeButton.Get(), nullptr);
    // A tap on the button through the UI camera: the button, not the backdrop, is hit.
    ASSERT_TRUE(engine::ui::UICamera::ClickObject(*control->closeButton.Get()));
    Step();
    EXPECT_FALSE(control->IsOpened(false));
    EXPECT_FALSE(league->Shown());
    const std::vector<Fx> played = Played();
    ASSERT_FALSE(played.empty());
    // Just the last sound is compared, which leaves room for one from the button itself before it.
    // The check above keeps back() away from an empty list.
    EXPECT_EQ(played.back(), Fx::UI_POPUP_CLOSE);
}

TEST_F(BigPopupControlTest, TheViewListHoldsTheFirstChildOfEachCategory)
{
    // Creation order matters here: both League views claim the same category and the earlier child
    // wins.
    auto* first = AddView<LeagueTestView>("LeagueFirst", BigPopupCategory::LeagueView);
    AddView<LeagueTestView>("LeagueSecond", BigPopupCategory::LeagueView);
    auto* text = AddView<TextTestView>("Text", BigPopupCategory::TextView);
    control->Init();
    // Three children but two categories: LeagueSecond repeats LeagueView and is left out, so the
    // list holds LeagueFirst and Text.
    ASSERT_EQ(control->popupView.size(), 2u);
    EXPECT_EQ(control->GetBigPopupInst(BigPopupCategory::LeagueView), first);
    EXPECT_EQ(control->GetBigPopupInst<TextTestView>(), text);
    EXPECT_EQ(control->GetBigPopupInst<LeagueTestView>(), first);
    ASSERT_NE(control->closeButton.Get(), nullptr);
    EXPECT_EQ(control->closeButton->Name(), "CloseButton");
    control->SetActiveCloseButton(false);
    EXPECT_FALSE(control->closeButton->ActiveSelf());

    EXPECT_EQ(control->GetBigPopupInst(BigPopupCategory::MapView), nullptr);
    EXPECT_TRUE(logs->Contains("[BigPopupControl.GetBigPopupInst] View instance is null"));
    EXPECT_EQ(control->GetBigPopupInst<UnusedView>(), nullptr);
    // The typed lookup puts the type into its message. Matching the tail alone leaves open how the
    // text before the type name is written.
    EXPECT_TRUE(logs->Contains("UnusedView>] View instance is null"));

    // A category without a view leaves the control as it was, its views hidden.
    control->open(BigPopupCategory::MapView);
    EXPECT_TRUE(logs->Contains("[BigPopUpControl.open] view is null / MapView"));
    EXPECT_FALSE(control->IsOpened(false));
    control->open(BigPopupCategory::LeagueView);
    // The view that was open is hidden although no other takes its place, so the control ends up
    // open and empty, as it does after a failed request.
    control->open(BigPopupCategory::MapView);
    EXPECT_TRUE(control->IsOpened(false));
    EXPECT_FALSE(first->Shown());
}

// ---- The tabbed sub-view, its tab and the character picture ----

class RecordingSubView : public ContainerSubView
{
public:
    // Not owned, and used unchecked by the hooks; makeView sets it before Init, the first call
    // that can write to it.
    Journal* journal = nullptr;
    void OnInit() override { journal->push_back("Init " + Name()); }
    void OnShow() override { journal->push_back("Show " + Name()); }
    void OnClose() override { journal->push_back("Close " + Name()); }
};

TEST_F(BigPopupControlTest, ASubViewFollowsItsTabOnceWired)
{
    auto makeTab = [&](const std::string& name)
    {
        engine::SceneObject* tabObject = engine::SceneObject::Create(name, root->Root());
        // The tab stays inactive until its group is set, so it wakes already knowing which tabs it
        // excludes.
        tabObject->SetActive(false);
        auto* tab = tabObject->AddComponent<TessTabButton>();
        tab->groupName("ContainerTabs");
        tabObject->SetActive(true);
        return tab;
    };
    auto makeView = [&](const std::string& name, TessTabButton* tab)
    {
        auto* view = engine::SceneObject::Create(name, root->Root())->AddComponent<RecordingSubView>();
        view->journal = &journal;
        // The sub-view may already be awake here, but it is tied to its tab in Init, so setting
        // the tab now is early enough.
        view->tab = tab;
        return view;
    };
    TessTabButton* tabA = makeTab("TabA");
    TessTabButton* tabB = makeTab("TabB");
    RecordingSubView* viewA = makeView("ViewA", tabA);
    RecordingSubView* viewB = makeView("ViewB", tabB);
    RecordingSubView* orphan = makeView("Orphan", nullptr);

    // Without a tab, Init logs and stops before OnInit, and Show does nothing. The journal
    // compared further down therefore has no entry from Orphan.
    orphan->Init();
    EXPECT_TRUE(logs->Contains("Orphan's tab is null"));
    orphan->Show();
    EXPECT_FALSE(orphan->active);

    viewA->Init();
    viewB->Init();
    EXPECT_EQ(journal, (Journal{"Init ViewA", "Init ViewB"}));
    journal.clear();
    tabB->PushButton();
    // Init tied the view to the tab, so the push alone shows it. ViewA had not been shown, hence
    // no "Close ViewA".
    EXPECT_EQ(journal, (Journal{"Show ViewB"}));
    EXPECT_TRUE(viewB->active);

    // Showing a sub-view pushes its tab, which deselects the other tab and closes its sub-view.
    journal.clear();
    viewA->Show();
    EXPECT_EQ(journal, (Journal{"Close ViewB", "Show ViewA"}));
    EXPECT_TRUE(tabA->IsPushed());
    EXPECT_FALSE(viewB->active);
    viewA->Show();
    viewB->Close();
    EXPECT_EQ(journal.size(), 2u) << "shown again and closed again change nothing";

    // The template form names its tab by path.
    const nlohmann::json layout = {
        {"name", "Holder"},
        {"children",
         {{{"name", "Tab"}, {"components", {{{"type", "TessTabButton"}, {"groupName", "TemplateTabs"}}}}},
          {{"name", "View"},
           {"components",
            {{{"type", "ContainerSubView"},
              {"tab", "../Tab"},
              {"containerRouletteType", "SEASON_ROULETTE"}}}}}}}};
    // The path is followed from the View object: ".." leads to Holder, then down to its child Tab.
    // The group name differs from the one used above, which keeps the earlier tabs out of it.
    engine::SceneObject* holder = engine::ObjectTemplateFromJson("Holder", layout)->Instantiate(root->Root());
    auto* fromTemplate = holder->Find("View")->GetComponent<ContainerSubView>();
    fromTemplate->Init();
    fromTemplate->Show();
    EXPECT_TRUE(fromTemplate->active);
    EXPECT_TRUE(holder->Find("Tab")->GetComponent<TessTabButton>()->IsPushed());
    EXPECT_EQ(fromTemplate->containerRouletteType(), QeE_ROULETTE_TYPE::SEASON_ROULETTE);
}

TEST_F(BigPopupControlTest, ATabItemShowsItsLabelAndSpriteAndStretchesOverItsParent)
{
    engine::SceneObject* tabObject = Instantiate("UIL_ContainerTabItem", root->Root());
    auto* item = tabObject->GetComponent<ContainerTabItem>();
    ASSERT_NE(item->button.Get(), nullptr) << "a tween button is added when the object has none";
    ASSERT_NE(item->label.Get(), nullptr);
    ASSERT_NE(item->sprite.Get(), nullptr);

    item->setTab("Ready rooms", "Tab_Selected");
    EXPECT_EQ(item->label->Text(), "Ready rooms");
    EXPECT_EQ(item->sprite->SpriteName(), "Tab_Selected");
    EXPECT_TRUE(item->sprite->Owner()->ActiveSelf());
    // With no sprite name the sprite's object is hidden instead of keeping the previous picture;
    // the first call had set Tab_Selected.
    item->setTab("Settings");
    EXPECT_EQ(item->label->Text(), "Settings");
    EXPECT_FALSE(item->sprite->Owner()->ActiveSelf());

    engine::SceneObject* strip = engine::SceneObject::Create("Strip", root->Root());
    strip->AddComponent<engine::ui::UIWidget>()->SetDimensions(600, 80);
    EXPECT_EQ(item->setParent(strip), item);
    // The strip is 80 high and the item reaches one unit past it on both sides: 80 + 1 + 1 = 82.
    // No frame runs in between, so the new size is in place when setParent returns.
    EXPECT_EQ(item->widget->Height(), 82) << "one unit past the parent's top and bottom";
}

TEST_F(BigPopupControlTest, TheGradeHidesTheMarksFromItsIndexOn)
{
    struct Case
    {
        int grade;
        std::vector<bool> shown;
    };
    // A mark shows when its index is below the grade: grade 3 shows indexes 0, 1 and 2 and hides 3
    // and 4. Out-of-range grades are accepted, 7 showing the full row of five and -1 none.
    const Case cases[] = {
        {0, {false, false, false, false, false}},  {3, {true, true, true, false, false}},
        {5, {true, true, true, true, true}},       {7, {true, true, true, true, true}},
        {-1, {false, false, false, false, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.grade);
        // A new item for each grade, so marks hidden by one case cannot affect the next.
        engine::SceneObject* pack = Instantiate("UIL_CharacterPackItem", root->Root());
        auto* item = pack->GetComponent<CharacterPackItem>();
        ASSERT_EQ(item->grade.size(), 5u);
        ASSERT_NE(item->profile_texture.Get(), nullptr);
        // A null first argument has to be accepted; the marks are still set from the grade.
        item->init(nullptr, c.grade);
        std::vector<bool> shown;
        for (const auto& mark : item->grade)
            shown.push_back(mark->ActiveSelf());
        EXPECT_EQ(shown, c.shown);
    }
}

} // namespace
