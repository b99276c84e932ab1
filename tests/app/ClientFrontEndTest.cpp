/*
 * Scripts a ClientFrontEnd with command lines and checks what it prints, what reaches the widgets
 * and with which exit code the run ends. Queued lines do nothing by themselves: each frame the
 * world's input hook calls BeginFrame, which plays the next command into the fake input services
 * or goes on with a hold or a wait. Printed lines and errors come back through two callbacks into
 * vectors that the tests search. Expectations are mostly counted in frames, so an added or dropped
 * Step shifts those after it. The later tests cover path lookup, the reader that turns a pipe into
 * lines, and the app's own boot with a scene to wait for.
 */
#include "app/ClientFrontEnd.h"

#include "app/ClientApp.h"
#include "app/GameScenes.h"
#include "app/ObjectPaths.h"
#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/SceneReadiness.h"
#include "engine/anim/Tween.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Files.h"
#include "engine/platform/InputState.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/InputField.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Text.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/INetworkSession.h"
#include "resources/QeResourceManager.h"
#include "startup/steps/StartStepEvents.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <future>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// SceneManager, SceneReadiness and the untilScene option are handed a scene as its underlying
// number, so the enum is converted here in one place.
constexpr int Scene(QeE_GAMESCENE_TYPE scene)
{
    return engine::Enum<QeE_GAMESCENE_TYPE>::ToUnderlying(scene);
}

// Records the frames in which the pointer went down and up on its object.
class PressJournal : public engine::Component, public engine::ui::IUIEventHandler
{
public:
    // Each entry is the pressed flag and the frame it arrived in. A tap whose press lands in frame
    // n leaves {true, n} and {false, n + 1}, which is how the tests measure the time between the
    // two.
    std::vector<std::pair<bool, long long>> presses;
    int clicks = 0;
    // The frame count is read on delivery. A test that reads it right after a Step gets the number
    // of the same frame and can compare the two directly.
    void OnPress(bool pressed) override { presses.emplace_back(pressed, engine::Time::FrameCount()); }
    void OnClick() override { ++clicks; }
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<PressJournal>(*this);
    }
};

// A front end over a UI root, driven by the runtime's input step as the app drives it.
class FrontEndTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        root = std::make_unique<engine::UITestRoot>(services);
        // A plain interactive front end is enough for many tests. Those that need a timeout, a
        // shots folder or an awaited scene call MakeFrontEnd again and so replace this one.
        MakeFrontEnd({.interactive = true});
    }
    void TearDown() override
    {
        // The front end goes while the world and the two output vectors still exist. The input
        // hook keeps a raw pointer to it, so no frame may run after this line.
        frontEnd.reset();
        engine::EngineFixture::TearDown();
        // Readiness is static state that outlives the fixture. A lobby marked ready in one test
        // would otherwise still count as loaded in the next.
        SceneReadiness::ResetForTests();
    }

    // Can be called in the middle of a test. The new front end starts with an empty command queue
    // and the hook is pointed at it, but out and errors keep their lines: a test that counts must
    // clear them first or compare with a count taken before.
    void MakeFrontEnd(FrontEndOptions options)
    {
        // Both callbacks receive a view and store a copy, so the lines remain valid after the call
        // that printed them.
        frontEnd = std::make_shared<ClientFrontEnd>(
            options, FrontEndOutput{.out = [this](std::string_view line) { out.emplace_back(line); },
                                    .error = [this](std::string_view line) { errors.emplace_back(line); }});
        // The hook captures the bare pointer on purpose of ownership: a shared_ptr in the capture
        // would keep the front end alive after frontEnd.reset(), and the step notice test depends
        // on reset() really destroying it.
        world.World().SetInputHook(
            [front = frontEnd.get()]
            {
                // The front end plays its command in before the input frame begins, so that the
                // input counts for this very frame. The key test relies on it: GetKeyDown is true
                // right after the Step that ran "key Escape".
                front->BeginFrame();
                engine::Services::BeginInputFrame();
            });
    }

    // Queues the lines and, by default, marks the input as ended, after which the run ends by
    // itself once the commands are through. Pass false for `end` to leave the input open. Nothing
    // is carried out until the next frame.
    void Script(std::initializer_list<const char*> lines, bool end = true)
    {
        for (const char* line : lines)
            frontEnd->PushLine(line);
        if (end)
            frontEnd->EndInput();
    }

    // A button under `parent` with a label, a collider and a click counter.
    engine::SceneObject* MakeButton(const char* name, engine::Vector2 at,
                                    engine::SceneObject* parent = nullptr)
    {
        // The name serves as object name and as label text, so without a parent the button is
        // found at "UI_Root/" plus the name, and the picture shows that name in quotes. With a
        // parent, the position is relative to it.
        auto* object = engine::SceneObject::Create(name, parent != nullptr ? parent : root->Root());
        object->SetLocalPosition({at.x, at.y, 0});
        object->AddComponent<engine::ui::UIBoxCollider>()->SetSize({100, 60});
        auto* label = object->AddComponent<engine::ui::UILabel>();
        label->SetText(name);
        // Same size as the collider. The picture test expects these numbers back as "100x60".
        label->SetDimensions(100, 60);
        object->AddComponent<engine::ui::UIButton>();
        return object;
    }

    // Looks for the text anywhere in any line since the last clear. An EXPECT_FALSE on a text that
    // was printed earlier therefore needs out.clear() first.
    bool Printed(std::string_view text) const
    {
        return std::any_of(out.begin(), out.end(),
                           [&](const std::string& l) { return l.find(text) != l.npos; });
    }
    // With the prefix "screen at frame" this counts printed pictures, since each picture begins
    // with one such line.
    size_t CountOut(std::string_view prefix) const
    {
        return std::count_if(out.begin(), out.end(),
                             [&](const std::string& l) { return l.starts_with(prefix); });
    }

    // Declared ahead of the root and the front end, so it is built before them and destroyed after
    // them; the root is constructed from it.
    engine::ScopedFakeServices services;
    std::unique_ptr<engine::UITestRoot> root;
    // Members are destroyed from the bottom up, so out and errors would go before this one, whose
    // callbacks write to them. TearDown therefore resets it by hand.
    std::shared_ptr<ClientFrontEnd> frontEnd;
    std::vector<std::string> out;
    std::vector<std::string> errors;
};

TEST_F(FrontEndTest, ATapReachesARealButtonAndBadCommandsAndPathsOnlyPrintErrors)
{
    engine::SceneObject* ok = MakeButton("Button_OK", {0, 0});
    int clicks = 0;
    auto clicked = ok->GetComponent<engine::ui::UIButton>()->onClick.Add([&] { ++clicks; });
    auto* journal = ok->AddComponent<PressJournal>();

    // One command takes its turn per frame and a refused one uses up its turn too. The three bad
    // lines take frames 1 to 3, the tap presses in frame 4 and releases in frame 5, and "quit"
    // runs in frame 6.
    Script({"bogus 1", "tap UI_Root/Button_Missing", "tap", "tap UI_Root/Button_OK", "quit"});
    Step(); // frame 1: "bogus 1"
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("unknown command \"bogus\""), std::string::npos) << errors[0];
    Step(); // the missing object
    Step(); // no path at all
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[1].find("no object at \"UI_Root/Button_Missing\""), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("tap needs the path"), std::string::npos) << errors[2];
    EXPECT_FALSE(world.World().QuitRequested()) << "the run goes on after errors";

    Step(); // the press
    // Still the number of the frame that has just run, the one in which the journal noted the
    // press.
    const long long pressFrame = engine::Time::FrameCount();
    // The button clicks on the release, so after the press alone the counter must still be zero.
    EXPECT_EQ(clicks, 0);
    Step(); // the release, one frame later
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(journal->clicks, 1);
    ASSERT_EQ(journal->presses.size(), 2u);
    EXPECT_EQ(journal->presses[0], std::make_pair(true, pressFrame));
    EXPECT_EQ(journal->presses[1], std::make_pair(false, pressFrame + 1));
    EXPECT_FALSE(world.World().QuitRequested());

    // "quit" had to wait for the release; had it run beside the tap, the run would have ended a
    // frame earlier. The three errors before it leave the exit code at kExitOk.
    Step();
    EXPECT_TRUE(world.World().QuitRequested());
    EXPECT_TRUE(frontEnd->Finished());
    EXPECT_EQ(frontEnd->ExitCode(), ClientFrontEnd::kExitOk);
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(FrontEndTest, ATapOnACoveredHiddenOrUnseenObjectIsRefusedAndNothingIsPressed)
{
    engine::SceneObject* under = MakeButton("Button_Under", {0, 0});
    auto* journal = under->AddComponent<PressJournal>();
    // A box over it, drawn later, that takes the taps there.
    auto* box = engine::SceneObject::Create("Box", root->Root());
    auto* boxPanel = box->AddComponent<engine::ui::UIPanel>();
    // The higher panel depth puts the whole box in front, so the cover at the same spot takes the
    // pointer in place of the button beneath it.
    boxPanel->SetDepth(5);
    MakeButton("Button_Cover", {0, 0}, box);
    engine::SceneObject* hidden = MakeButton("Button_Hidden", {300, 0});
    hidden->SetActive(false);
    // On a layer no camera shows.
    engine::SceneObject* unseen = MakeButton("Button_Unseen", {-300, 0});
    unseen->SetLayer(30);
    // The mask keeps bit 0 alone, and layer 30 would need bit 30. The button is active and
    // uncovered, so the camera is the one reason left to refuse the tap.
    root->GetCamera()->SetCullingMask(1u << 0);

    // Three taps that must be refused, each for a different reason, and then one on the cover
    // itself, which must go through.
    Script({"tap UI_Root/Button_Under", "tap UI_Root/Button_Hidden", "tap UI_Root/Button_Unseen",
            "tap UI_Root/Box/Button_Cover"});
    // One refusal a frame, so the errors come in the order of the script.
    RunFrames(3);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("\"UI_Root/Box/Button_Cover\" is over it"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("is not shown"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("no UI camera shows"), std::string::npos) << errors[2];
    EXPECT_TRUE(journal->presses.empty());

    // The press and the release of the tap on the cover. It adds no error, and the journal of the
    // button underneath stays empty, so the box does keep the tap to itself.
    RunFrames(2);
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_TRUE(journal->presses.empty());
}

TEST_F(FrontEndTest, AHoldKeepsThePressDownForItsTimeOnTheRunsClockThenReleasesIt)
{
    engine::SceneObject* box = MakeButton("Box", {0, 0});
    auto* journal = box->AddComponent<PressJournal>();

    // Four malformed holds (no time, zero, negative, not a number), one with a missing object, and
    // then two that are valid. The five bad ones take one frame each.
    Script({"hold UI_Root/Box", "hold UI_Root/Box 0", "hold UI_Root/Box -1", "hold UI_Root/Box soon",
            "hold UI_Root/Missing 1", "hold UI_Root/Box 0.5", "hold UI_Root/Box 0.001", "quit"});
    RunFrames(5);
    ASSERT_EQ(errors.size(), 5u);
    // The first four share the usage message; the missing object at index 4 has a message of its
    // own, checked below.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NE(errors[i].find("hold needs the path of an object and a positive number of seconds"),
                  std::string::npos)
            << errors[i];
    EXPECT_NE(errors[4].find("hold: no object at \"UI_Root/Missing\""), std::string::npos) << errors[4];
    EXPECT_TRUE(journal->presses.empty()) << "a refused hold presses nothing";

    // Half a second of 1/64 s frames: 32 frames down. Moving the box meanwhile changes nothing.
    Step();
    ASSERT_EQ(journal->presses.size(), 1u);
    const long long down = journal->presses[0].second;
    box->SetLocalPosition({300, 0, 0});
    // The press came in frame n. These frames end at n + 31, one short of the 0.5 * 64 = 32 frames
    // the hold lasts, so the release belongs to the next Step.
    RunFrames(31);
    EXPECT_EQ(journal->presses.size(), 1u) << "still held after 31 frames";
    Step();
    ASSERT_EQ(journal->presses.size(), 2u);
    EXPECT_EQ(journal->presses[1], std::make_pair(false, down + 32));
    box->SetLocalPosition({0, 0, 0});

    // A hold shorter than a frame still lasts one; the next command waits for the release.
    Step();
    // 0.001 s is 0.064 of a frame, yet the release may not fall into the frame of the press. This
    // Step brings the release and the next one runs "quit".
    Step();
    ASSERT_EQ(journal->presses.size(), 4u);
    EXPECT_EQ(journal->presses[3].second - journal->presses[2].second, 1);
    EXPECT_FALSE(world.World().QuitRequested());
    Step();
    EXPECT_TRUE(world.World().QuitRequested());
    EXPECT_EQ(errors.size(), 5u);
}

TEST_F(FrontEndTest, KeysArePressedForOneFrameAndTypedTextReachesTheField)
{
    auto* field = engine::SceneObject::Create("Input_Name", root->Root());
    field->AddComponent<engine::ui::UIBoxCollider>()->SetSize({200, 40});
    auto* input = field->AddComponent<engine::ui::UIInput>();
    engine::SceneObject* label = MakeButton("Plain", {0, 200});

    // What follows the path is the text as a whole, so the space in "Ada Lovelace" belongs to it.
    // The last line names a field but gives no text.
    Script({"key Escape", "key NoSuchKey", "type UI_Root/Input_Name Ada Lovelace", "type UI_Root/Plain x",
            "type UI_Root/Input_Name"});
    Step();
    EXPECT_TRUE(services.Input().GetKeyDown(engine::KeyCode::Escape)) << "down in the frame of the command";
    // The key goes up in a frame of its own. GetKeyUp and GetKeyDown hold for a single frame each,
    // so they are read right after the Step they belong to.
    Step();
    EXPECT_TRUE(services.Input().GetKeyUp(engine::KeyCode::Escape));
    EXPECT_FALSE(services.Input().GetKey(engine::KeyCode::Escape));
    Step();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no key named \"NoSuchKey\""), std::string::npos) << errors[0];

    Step();
    EXPECT_EQ(input->Value(), "Ada Lovelace");
    // Typing also selects the field, without a tap on it first.
    EXPECT_TRUE(input->IsSelected());
    Step();
    Step();
    ASSERT_EQ(errors.size(), 2u) << "a field without text is typed nothing and says nothing";
    EXPECT_NE(errors[1].find("\"UI_Root/Plain\" is not a shown text field"), std::string::npos) << errors[1];
    // The field is still selected when "x" is typed at the plain button. The refused text must not
    // end up in it.
    EXPECT_EQ(input->Value(), "Ada Lovelace");
    (void)label;
}

// The story screen's widgets stand on a canvas: the picture lists them, a tap presses their buttons
// and typing fills the input it focuses.
TEST_F(FrontEndTest, TheCanvasIsListedTappedAndTypedInto)
{
    namespace canvas = engine::ui::canvas;
    // The canvas stands as a root object of its own, outside UI_Root, so the paths of its widgets
    // begin with "Story/".
    auto* screen = engine::SceneObject::Create("Story");
    screen->AddComponent<canvas::Canvas>()->SetSortingOrder(3);
    canvas::RectOf(screen)->SetSize({1280, 720});
    // Adds a 160x60 element under the given parent, or directly under the screen. The picture
    // prints this size for each of them.
    auto element = [&](const char* name, engine::Vector2 at, engine::SceneObject* parent = nullptr)
    {
        auto* object = engine::SceneObject::Create(name, parent != nullptr ? parent : screen);
        object->SetLocalPosition({at.x, at.y, 0});
        canvas::RectOf(object)->SetSize({160, 60});
        return object;
    };
    engine::SceneObject* log = element("LogButton", {-300, 300});
    log->AddComponent<canvas::Image>();
    int logs = 0;
    log->AddComponent<canvas::Button>()->onClick.Add([&] { ++logs; }).Release();
    auto* label = element("Text", {0, 0}, log)->AddComponent<canvas::Text>();
    label->SetText("Log");
    engine::SceneObject* nameField = element("NameInput", {0, 0});
    nameField->AddComponent<canvas::Image>();
    auto* input = nameField->AddComponent<canvas::InputField>();
    // The input shows its text through a separate Text object below it, which has to be connected
    // by hand.
    input->SetTextComponent(element("Text", {0, 0}, nameField)->AddComponent<canvas::Text>());
    // A button under a veil drawn over it, and one in a group that is faded out and locked.
    engine::SceneObject* under = element("Under", {300, 0});
    under->AddComponent<canvas::Image>();
    under->AddComponent<canvas::Button>();
    // Same place and size as "Under" but created after it under the same parent. Later siblings
    // are drawn on top, so the veil is what a tap there would hit.
    element("Veil", {300, 0})->AddComponent<canvas::Image>();
    engine::SceneObject* locked = element("Locked", {300, 300});
    locked->AddComponent<canvas::Image>();
    locked->AddComponent<canvas::Button>();
    // The group makes the picture list the image as hidden and makes a tap fail with "it takes no
    // taps now", although the object itself stays active.
    auto* group = locked->AddComponent<canvas::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);

    // Frame by frame: the dump in 1, the tap in 2 and 3, the wait in 4 with 5 passing, the typing
    // in 6, the second dump in 7 and the three refused taps from 8 on.
    Script({"dump", "tap Story/LogButton", "wait 1", "type Story/NameInput Ada", "dump", "tap Story/Under",
            "tap Story/Locked", "tap Story/LogButton/Text"});
    Step();
    EXPECT_TRUE(Printed("canvas Story order 3"));
    EXPECT_TRUE(Printed("  Text Story/LogButton/Text 160x60 \"Log\""));
    EXPECT_TRUE(Printed("  Image Story/Locked 160x60 no sprite hidden"));
    // The picture writes what can be reached as a ready command, so a line can be copied back as
    // input. An absent "tap ..." line therefore means the object cannot be tapped at the moment.
    EXPECT_TRUE(Printed("tap Story/LogButton"));
    EXPECT_TRUE(Printed("tap Story/NameInput"));
    EXPECT_FALSE(Printed("tap Story/Under")) << "the veil is over it";
    EXPECT_FALSE(Printed("tap Story/Locked"));

    Step(); // the press
    EXPECT_EQ(logs, 0);
    Step(); // the release
    EXPECT_EQ(logs, 1);
    RunFrames(3); // the wait, then the typing
    EXPECT_EQ(input->GetText(), "Ada");
    EXPECT_TRUE(input->IsFocused());
    Step();
    // The input's current text and its focus are part of the picture, so a script can check its
    // typing with a dump.
    EXPECT_TRUE(Printed("  Image Story/NameInput 160x60 no sprite input \"Ada\" focused"));
    RunFrames(4);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("\"Story/Veil\" is over it"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"Story/Locked\" cannot be reached: it takes no taps now"), std::string::npos)
        << errors[1];
    // The label is no button of its own: it passes a player's press on, but is no target.
    EXPECT_NE(errors[2].find("\"Story/LogButton/Text\" cannot be reached"), std::string::npos) << errors[2];
    // The refused tap on the label lies within the button's area and still must not have pressed
    // it.
    EXPECT_EQ(logs, 1);
}

// A field a screen filled in (a proposed name) is emptied before the player types their own, on
// the canvas and in the toolkit alike; clear on what is no text field says so.
TEST_F(FrontEndTest, ClearEmptiesAFilledFieldBeforeTheTyping)
{
    namespace canvas = engine::ui::canvas;
    auto* field = engine::SceneObject::Create("Input_Name", root->Root());
    field->AddComponent<engine::ui::UIBoxCollider>()->SetSize({200, 40});
    auto* input = field->AddComponent<engine::ui::UIInput>();
    // Filled before the script starts, as is the canvas input below, so that the typing alone
    // would not be enough to get the expected values.
    input->SetValue("Proposed");
    MakeButton("Plain", {0, 200});
    auto* screen = engine::SceneObject::Create("Story");
    screen->AddComponent<canvas::Canvas>();
    canvas::RectOf(screen)->SetSize({1280, 720});
    auto* nameField = engine::SceneObject::Create("NameInput", screen);
    canvas::RectOf(nameField)->SetSize({160, 60});
    nameField->AddComponent<canvas::Image>();
    auto* canvasInput = nameField->AddComponent<canvas::InputField>();
    auto* text = engine::SceneObject::Create("Text", nameField);
    canvas::RectOf(text)->SetSize({160, 60});
    canvasInput->SetTextComponent(text->AddComponent<canvas::Text>());
    canvasInput->SetText("ENXojK4wP");

    // A clear and a type take one frame each: four frames fill both fields, and two more bring the
    // two refusals.
    Script({"clear UI_Root/Input_Name", "type UI_Root/Input_Name Ada", "clear Story/NameInput",
            "type Story/NameInput Fernwick", "clear UI_Root/Plain", "clear"});
    RunFrames(4);
    // The exact value matters here: "Ada" joined to the text that was there before would fail the
    // comparison.
    EXPECT_EQ(input->Value(), "Ada");
    EXPECT_EQ(canvasInput->GetText(), "Fernwick") << "the proposal is gone, not kept in front";
    EXPECT_TRUE(canvasInput->IsFocused());
    RunFrames(2);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("clear: \"UI_Root/Plain\" is not a shown text field"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("clear needs the path of a text field"), std::string::npos) << errors[1];
}

TEST_F(FrontEndTest, WaitLetsWholeFramesPassAndRejectsWhatIsNotACount)
{
    int clicks = 0;
    auto clicked =
        MakeButton("Button_OK", {0, 0})->GetComponent<engine::ui::UIButton>()->onClick.Add([&] { ++clicks; });
    Script({"wait 3", "wait -1", "wait x", "tap UI_Root/Button_OK"});
    Step(); // frame 1: wait 3 -> frames 2, 3, 4 pass; the next command runs in frame 5
    RunFrames(3);
    // After frame 4 the faulty "wait -1" has not had its turn, as its error would show. That
    // proves that all three frames were waited for.
    EXPECT_TRUE(errors.empty());
    Step(); // frame 5
    // Frame 6 runs "wait x". A refused wait costs its own turn and no more, so the tap presses in
    // frame 7 and clicks in frame 8.
    Step();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("not \"-1\""), std::string::npos);
    EXPECT_NE(errors[1].find("not \"x\""), std::string::npos);
    Step();
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(FrontEndTest, HelpAndTheErrorsOfUnknownCommandsListTheCommandTable)
{
    // The first frame prints a picture of its own. It is let pass and cleared, so that the lines
    // counted below come from "help" alone.
    Step(); // the first picture
    out.clear();
    Script({"help", "bogus", "until nowhere", "until settle UI_Root"});
    Step();
    const auto commands = ClientFrontEnd::Commands();
    ASSERT_EQ(out.size(), commands.size()) << "one line a command";
    for (size_t i = 0; i < commands.size(); ++i)
    {
        // The space after the usage makes sure the whole usage was printed and not just the start
        // of a longer one.
        EXPECT_TRUE(out[i].starts_with(commands[i].usage + " ")) << out[i];
        EXPECT_NE(out[i].find(commands[i].help), std::string::npos) << out[i];
    }
    // One Step for each of the three bad lines: the unknown command, the unknown scene, and
    // "settle", which is not the listed kind "settled".
    Step();
    Step();
    Step();
    ASSERT_EQ(errors.size(), 3u);
    // Every first word the table names, among them the ones an older list had left out.
    for (const char* word : {"tap,", "hold,", "clear,", "until,", "help,", "quit;"})
        EXPECT_NE(errors[0].find(word), std::string::npos) << word << " in " << errors[0];
    // An unknown scene and an unknown kind of wait must both list what "until" takes, as the front
    // end cannot tell which of the two was meant.
    for (const std::string& error : {errors[1], errors[2]})
    {
        for (const char* kind : {"shown", "gone", "tappable", "text", "changed", "lobby", "prologue"})
            EXPECT_NE(error.find(kind), std::string::npos) << kind << " in " << error;
    }
    // The input has ended, but this is still the frame of the last command; the end of input takes
    // effect in a later one.
    EXPECT_FALSE(world.World().QuitRequested());
}

// Each form of "until" the table lists is one Until takes: a path alone starts its wait.
TEST_F(FrontEndTest, EveryListedUntilFormIsOneTheFrontEndWaitsFor)
{
    MakeButton("Button_OK", {0, 0});
    for (const auto& command : ClientFrontEnd::Commands())
    {
        // Other commands are skipped, and so is the scene form, which takes a scene name where the
        // rest take a path.
        if (!command.usage.starts_with("until ") || command.usage == "until SCENE")
            continue;
        // Turns the usage into a real line. "until text PATH TEXT" is cut to "until text", then
        // the path and " OK" are added, giving "until text UI_Root/Button_OK OK".
        std::string line = command.usage.substr(0, command.usage.find(" PATH")) + " UI_Root/Button_OK";
        if (command.usage.ends_with(" TEXT"))
            line += " OK";
        errors.clear();
        frontEnd->PushLine(line);
        Step();
        // No error after one frame means the form was understood, whether its wait is already met
        // or still runs.
        EXPECT_TRUE(errors.empty()) << line << ": " << (errors.empty() ? "" : errors[0]);
        // A fresh front end drops the wait just started. "until gone", for one, would not end
        // while the button stands, and the next line would be stuck behind it.
        MakeFrontEnd({.interactive = true});
    }
}

TEST_F(FrontEndTest, BlankLinesAndCommentsTakeNoTurn)
{
    // Four lines but a single Step: "quit" is reached in the first frame because the three before
    // it are skipped without using it up.
    Script({"", "   ", "# answer the box", "quit"});
    Step();
    EXPECT_TRUE(world.World().QuitRequested());
    EXPECT_TRUE(errors.empty());
}

TEST_F(FrontEndTest, TheEndOfInputEndsTheRunOnceEveryCommandRan)
{
    Script({"wait 2"}, false);
    // The wait is over by frame 4. The fifth frame finds an empty queue with the input still open,
    // and that alone must not end the run.
    RunFrames(5);
    EXPECT_FALSE(world.World().QuitRequested()) << "more input may come";
    frontEnd->EndInput();
    Step();
    EXPECT_TRUE(world.World().QuitRequested());
    EXPECT_EQ(frontEnd->ExitCode(), ClientFrontEnd::kExitOk);

    // Input that ends while a wait still runs: the wait is served first.
    world.Reset();
    root = std::make_unique<engine::UITestRoot>(services);
    MakeFrontEnd({.interactive = true});
    Script({"wait 4"});
    // "wait 4" in frame 1 lets frames 2 to 5 pass, so the end of input is acted on in frame 6,
    // which the next two frames reach.
    RunFrames(4);
    EXPECT_FALSE(world.World().QuitRequested());
    RunFrames(2);
    EXPECT_TRUE(world.World().QuitRequested());
}

TEST_F(FrontEndTest, APictureIsPrintedWhenTheShownBoxChangesAndOnlyThen)
{
    MakeButton("Button_Menu", {-300, 0});
    Step();
    EXPECT_EQ(CountOut("screen at frame"), 1u) << "the first frame shows what there is";
    EXPECT_TRUE(Printed("tap UI_Root/Button_Menu"));
    EXPECT_TRUE(Printed("Label UI_Root/Button_Menu depth 0 100x60 \"Button_Menu\""))
        << testing::PrintToString(out);

    // A label's text changing is not a new screen.
    engine::FindActiveObject("Button_Menu")->GetComponent<engine::ui::UILabel>()->SetText("Menu!");
    RunFrames(3);
    EXPECT_EQ(CountOut("screen at frame"), 1u);

    // A box opens: its own panel and button.
    auto* box = engine::SceneObject::Create("MessageBox", root->Root());
    box->AddComponent<engine::ui::UIPanel>()->SetDepth(10);
    MakeButton("Button_Yes", {300, 0}, box);
    // From here the counts are those of the newly opened box alone.
    out.clear();
    Step();
    EXPECT_EQ(CountOut("screen at frame"), 1u);
    EXPECT_TRUE(Printed("panel UI_Root/MessageBox depth 10"));
    EXPECT_TRUE(Printed("tap UI_Root/MessageBox/Button_Yes"));
    // The box's button stands at x 300 and the menu button at -300, so nothing covers the menu
    // button and it stays listed although the box is in front.
    EXPECT_TRUE(Printed("tap UI_Root/Button_Menu"));
    RunFrames(2);
    EXPECT_EQ(CountOut("screen at frame"), 1u);

    box->SetActive(false);
    out.clear();
    Step();
    // Closing the box changes what is shown just as opening it did, so it also prints exactly one
    // picture.
    EXPECT_EQ(CountOut("screen at frame"), 1u);
    EXPECT_FALSE(Printed("Button_Yes"));

    // "dump" prints it on request, unchanged or not.
    Script({"dump"});
    // Clearing after the command is queued loses nothing, because "dump" prints in the next frame.
    out.clear();
    Step();
    EXPECT_EQ(CountOut("screen at frame"), 1u);
    EXPECT_TRUE(Printed("tap UI_Root/Button_Menu"));
}

TEST_F(FrontEndTest, ShotWritesTheScreenAsAPngAndShotsWriteEachPrintedPictureByItsFrame)
{
    vh_test::TempFolder folder;
    MakeButton("Button_Menu", {-300, 0});
    // The renderer is shared by the whole process and other tests may have used it, so the count
    // is compared with this reading and not with zero.
    const uint64_t drawn = engine::render::ScreenRenderer::Shared().RenderCount();
    RunFrames(5);
    EXPECT_EQ(engine::render::ScreenRenderer::Shared().RenderCount(), drawn) << "nothing is drawn unasked";

    // The space in the file name is deliberate: all of the line after "shot " is the path.
    const std::string one = folder / "one picture.png";
    const std::string line = "shot " + one;
    Script({line.c_str(), "shot", "shot /nonexistent-folder/x.png"});
    RunFrames(4);
    EXPECT_TRUE(Printed("shot " + one + " 1280x720")) << testing::PrintToString(out);
    const auto bytes = engine::Files::ReadBytes(one);
    ASSERT_TRUE(bytes);
    // Decoding shows that the file really holds an image of the stated size, which its existence
    // alone would not.
    const auto decoded = engine::ImageDecoder::Decode(bytes.Value(), "one.png");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.Value().width, 1280);
    EXPECT_EQ(decoded.Value().height, 720);
    ASSERT_EQ(errors.size(), 2u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("shot needs the path"), std::string::npos);
    EXPECT_NE(errors[1].find("\"/nonexistent-folder/x.png\" cannot be written"), std::string::npos);

    // Every printed picture, the first and a dump in the same frame, also as a file.
    const std::string shots = folder / "made/on/demand";
    out.clear();
    MakeFrontEnd({.interactive = true, .shotsFolder = shots});
    Script({"dump"});
    Step();
    // The new front end prints its first picture and the dump in one frame, so two files want the
    // same frame number.
    ASSERT_EQ(CountOut("screen at frame"), 2u);
    char name[64];
    // The number is padded to six digits: frame 12 gives "/frame-000012". A second picture in the
    // same frame gets "-2" before the extension, so it does not overwrite the first.
    std::snprintf(name, sizeof name, "/frame-%06lld", static_cast<long long>(engine::Time::FrameCount()));
    EXPECT_TRUE(engine::Files::Exists(shots + name + ".png"));
    EXPECT_TRUE(engine::Files::Exists(shots + name + "-2.png"));
}

TEST_F(FrontEndTest, StepNoticesArePrintedAsTheyCome)
{
    // No Step runs in this test: a notice is printed from within Raise, not held back until the
    // next frame.
    StartStepEvents::Raise({"Step_Patch", StartStepPhase::Started});
    StartStepEvents::Raise({"Step_Patch", StartStepPhase::Ended});
    EXPECT_EQ(std::count(out.begin(), out.end(), "step Step_Patch started"), 1);
    EXPECT_EQ(std::count(out.begin(), out.end(), "step Step_Patch ended"), 1);
    // This must be the last owner for the subscription to end here. The hook still points at the
    // destroyed front end, so the test runs no frame from now on.
    frontEnd.reset();
    StartStepEvents::Raise({"Step_Login", StartStepPhase::Started});
    EXPECT_FALSE(Printed("Step_Login")) << "the subscription ends with the front end";
}

TEST_F(FrontEndTest, UntilHoldsTheNextCommandUntilTheSceneIsActiveWithinTheTimeout)
{
    RegisterGameScenes();
    MakeFrontEnd({.timeoutSeconds = 2.0, .interactive = true});
    // "lobby" is the short form of a scene that the output calls LobbyScene. The unknown name
    // after it is refused without stopping the script.
    Script({"until lobby", "until nowhere", "quit"});
    // Ten frames are about 0.16 s, well inside the two seconds, so neither the wait nor the
    // timeout may have ended yet.
    RunFrames(10);
    EXPECT_FALSE(world.World().QuitRequested());
    engine::SceneManager::LoadScene(Scene(QeE_GAMESCENE_TYPE::LobbyScene));
    Step(); // the load lands at the end of this frame
    Step();
    EXPECT_FALSE(Printed("reached LobbyScene")) << "the lobby is reached once its data has loaded";
    // No server answers here: the lobby's data load is stood in for.
    SceneReadiness::SetReady(Scene(QeE_GAMESCENE_TYPE::LobbyScene));
    Step();
    EXPECT_TRUE(Printed("reached LobbyScene"));
    Step();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no scene named \"nowhere\""), std::string::npos);
    Step();
    EXPECT_TRUE(world.World().QuitRequested());
    // The refused "until nowhere" does not count as a failure: the exit code tells how the run
    // ended, not whether each command was accepted.
    EXPECT_EQ(frontEnd->ExitCode(), ClientFrontEnd::kExitOk);

    // A scene that does not come ends the run after the timeout, counted from the command.
    world.Reset();
    root = std::make_unique<engine::UITestRoot>(services);
    MakeFrontEnd({.timeoutSeconds = 2.0, .interactive = true});
    // "wait 63" lets the until start in frame 65, one second in. Two seconds on is about frame
    // 193, just past the 192 frames of RunFor(3.0); counted from the start, the timeout would have
    // come around frame 128.
    Script({"wait 63", "until prologue", "quit"});
    RunFor(3.0);
    EXPECT_FALSE(world.World().QuitRequested()) << "two seconds from the until, not from the start";
    RunFor(1.0);
    EXPECT_TRUE(world.World().QuitRequested());
    EXPECT_EQ(frontEnd->ExitCode(), ClientFrontEnd::kExitTimeout);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("timed out after 2 s waiting for PrologueTutorial"), std::string::npos)
        << errors.back();
}

TEST_F(FrontEndTest, UntilAnObjectOrALabelHoldsTheNextCommandUntilTheScreenShowsIt)
{
    engine::SceneObject* ok = MakeButton("Button_OK", {0, 0});
    // Hidden at first, so the first wait has something to wait for. Each later wait is likewise
    // unmet when its turn comes and is met by one change made below.
    ok->SetActive(false);
    // A box that covers the button until it goes.
    auto* box = engine::SceneObject::Create("Box", root->Root());
    box->AddComponent<engine::ui::UIPanel>()->SetDepth(5);
    engine::SceneObject* cover = MakeButton("Button_Cover", {0, 0}, box);
    engine::SceneObject* caption = MakeButton("Caption", {300, 0});
    auto* label = caption->GetComponent<engine::ui::UILabel>();
    label->SetText("Waiting");

    MakeFrontEnd({.timeoutSeconds = 2.0, .interactive = true});
    Script({"until shown UI_Root/Button_OK", "until tappable UI_Root/Button_OK", "until gone UI_Root/Box",
            "until text UI_Root/Caption for the others", "tap UI_Root/Button_OK", "quit"});
    RunFrames(10);
    EXPECT_FALSE(Printed("reached shown UI_Root/Button_OK"));
    ok->SetActive(true);
    RunFrames(2);
    EXPECT_TRUE(Printed("reached shown UI_Root/Button_OK"));
    RunFrames(5);
    EXPECT_FALSE(Printed("reached tappable")) << "the box is over the button";
    // Hides the cover but leaves its box active. The button becomes tappable while "until gone"
    // for the box must go on waiting.
    cover->SetActive(false);
    RunFrames(3);
    EXPECT_TRUE(Printed("reached tappable UI_Root/Button_OK"));
    EXPECT_FALSE(Printed("reached gone")) << "the box is still there, if empty";
    box->SetActive(false);
    RunFrames(2);
    EXPECT_TRUE(Printed("reached gone UI_Root/Box"));
    RunFrames(5);
    EXPECT_FALSE(Printed("reached text"));
    // Broken over two lines, the text still reads as one.
    label->SetText("Waiting for the\nothers");
    int clicks = 0;
    // Connected just before the last wait is met, in time for the tap that follows it.
    auto clicked = ok->GetComponent<engine::ui::UIButton>()->onClick.Add([&] { ++clicks; });
    // Covers the wait being met and then the press and the release of the tap, each in its own
    // frame.
    RunFrames(4);
    EXPECT_TRUE(Printed("reached text UI_Root/Caption \"for the others\""));
    EXPECT_EQ(clicks, 1) << "the tap after the waits reaches the button";

    // A line of a list is waited for by the list: any shown label below it.
    auto* list = engine::SceneObject::Create("List", root->Root());
    MakeButton("Line_0", {0, 200}, list);
    engine::SceneObject* second = MakeButton("Line_1", {0, 300}, list);
    second->SetActive(false);
    // The text already matches while the line is hidden, so the check below shows that a hidden
    // label is not read.
    second->GetComponent<engine::ui::UILabel>()->SetText("The second line");
    MakeFrontEnd({.timeoutSeconds = 2.0, .interactive = true});
    // The path names the list, which has no label itself, and the text is only a part of "The
    // second line".
    Script({"until text UI_Root/List second line", "quit"});
    RunFrames(5);
    EXPECT_FALSE(Printed("reached text UI_Root/List")) << "the line is not shown";
    second->SetActive(true);
    RunFrames(2);
    EXPECT_TRUE(Printed("reached text UI_Root/List \"second line\""));
    RunFrames(2);
    EXPECT_TRUE(world.World().QuitRequested());
    EXPECT_EQ(frontEnd->ExitCode(), ClientFrontEnd::kExitOk);
    // The message is built only if the expectation fails, that is when errors has a first line to
    // show.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FrontEndTest, UntilChangedHoldsUntilTheShownTextDiffersFromItsReadingAtTheStart)
{
    engine::SceneObject* clock = MakeButton("Clock", {0, 0});
    auto* label = clock->GetComponent<engine::ui::UILabel>();
    label->SetText("00 : 00");
    engine::SceneObject* hidden = MakeButton("Hidden", {0, 200});
    hidden->SetActive(false);
    MakeFrontEnd({.timeoutSeconds = 2.0, .interactive = true});
    Script({"until changed UI_Root/Clock", "until changed UI_Root/Hidden", "quit"});
    // The wait has its turn in the first of these frames and keeps "00 : 00" as the reading to
    // compare with.
    RunFrames(5);
    EXPECT_FALSE(Printed("reached changed UI_Root/Clock"));
    label->SetText("00 : 00");
    RunFrames(3);
    EXPECT_FALSE(Printed("reached changed UI_Root/Clock")) << "the same reading set again is no change";
    // A clock that skipped a second still counts.
    label->SetText("00 : 02");
    RunFrames(2);
    EXPECT_TRUE(Printed("reached changed UI_Root/Clock"));

    // Something hidden when the wait began changes once it shows text; going hidden is no change.
    RunFrames(5);
    EXPECT_FALSE(Printed("reached changed UI_Root/Hidden"));
    // There was no shown text when the wait began, so the label's "Hidden" counts as different as
    // soon as it appears.
    hidden->SetActive(true);
    RunFrames(2);
    EXPECT_TRUE(Printed("reached changed UI_Root/Hidden"));
    RunFrames(2);
    EXPECT_TRUE(world.World().QuitRequested());
    EXPECT_EQ(frontEnd->ExitCode(), ClientFrontEnd::kExitOk);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FrontEndTest, UntilTappableWaitsOutTheClickSpacingOfAGameButton)
{
    // A game button drops a click that comes within its delay of the last one: a second tap then
    // would reach it and do nothing.
    engine::SceneObject* ok = MakeButton("Button_OK", {0, 0});
    int clicks = 0;
    auto* button = ok->AddComponent<QeUIButton>();
    button->EventClick([&] { ++clicks; }, QeE_SOUND_FX_TYPE::NONE);
    MakeFrontEnd({.timeoutSeconds = 2.0, .interactive = true});
    Script({"tap UI_Root/Button_OK", "until tappable UI_Root/Button_OK", "tap UI_Root/Button_OK", "quit"});
    // The press, the release with its click, and then the until, which finds the button within its
    // delay.
    RunFrames(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->TakesClickNow());
    // Some 0.3 s after the click the half second is not over; the second 0.3 s takes it to about
    // 0.6 s.
    RunFor(0.3);
    EXPECT_FALSE(Printed("reached tappable")) << "the button's half second has not passed";
    RunFor(0.3);
    EXPECT_TRUE(Printed("reached tappable UI_Root/Button_OK"));
    RunFrames(3);
    EXPECT_EQ(clicks, 2) << "the tap after the wait is taken";
}

TEST_F(FrontEndTest, UntilSettledWaitsForTheFadeAndTheMovesThatBringTheObjectInToEnd)
{
    // A popup whose panel fades in over half a second, its button sliding in after a delay.
    auto* popup = engine::SceneObject::Create("Popup", root->Root());
    auto* panel = popup->AddComponent<engine::ui::UIPanel>();
    panel->SetDepth(5);
    // Starts fully transparent, so being active is not enough for the popup to count as settled.
    panel->SetAlpha(0.0f);
    engine::SceneObject* ok = MakeButton("Button_OK", {-50, 0}, popup);
    int clicks = 0;
    auto clicked = ok->GetComponent<engine::ui::UIButton>()->onClick.Add([&] { ++clicks; });
    popup->SetActive(false);
    MakeFrontEnd({.timeoutSeconds = 5.0, .interactive = true});
    Script({"until settled UI_Root/Popup/Button_OK", "tap UI_Root/Popup/Button_OK", "quit"});
    RunFrames(5);
    EXPECT_FALSE(Printed("reached settled")) << "a hidden popup has not settled";

    popup->SetActive(true);
    (void)engine::TweenAlpha::Begin(*popup, 0.5, 1.0f);
    // The delay makes the slide run from 0.6 to 0.9 s, after the fade has ended at 0.5 s. The
    // checks below fall at 0.25 s (fading), 0.55 s (between the two), 0.75 s (sliding) and 1.05 s
    // (at rest).
    engine::Tween slide = engine::Tweens::LocalMove(ok, {0, 0, 0}, 0.3).SetDelay(0.6);
    RunFor(0.25);
    EXPECT_FALSE(Printed("reached settled")) << "half faded in";
    RunFor(0.3);
    EXPECT_FLOAT_EQ(panel->FinalAlpha(), 1.0f);
    // Nothing moves or fades at this moment. A wait that looked only at running motion would end
    // here and the tap would go to a button about to leave its place.
    EXPECT_FALSE(Printed("reached settled")) << "the slide is still to come";
    RunFor(0.2);
    EXPECT_TRUE(slide.IsPlaying());
    EXPECT_FALSE(Printed("reached settled")) << "the button slides";
    RunFor(0.3);
    EXPECT_TRUE(slide.IsComplete());
    RunFrames(3);
    EXPECT_TRUE(Printed("reached settled UI_Root/Popup/Button_OK"));
    RunFrames(3);
    EXPECT_EQ(clicks, 1) << "the tap after the wait reaches the button where it came to rest";

    // An object that moves on its own, with no tween (a spring, an animation), settles once a
    // frame has not moved it.
    MakeFrontEnd({.timeoutSeconds = 5.0, .interactive = true});
    Script({"until settled UI_Root/Popup/Button_OK", "quit"});
    // The earlier run's line is still in out, so the new one is told apart by the count.
    const size_t before = CountOut("reached settled");
    for (int frame = 0; frame < 6; ++frame)
    {
        // A different x for each frame, 0 to 5, set before the Step so that the front end finds
        // the object in a new place every time.
        ok->SetLocalPosition({static_cast<float>(frame), 0, 0});
        Step();
    }
    EXPECT_EQ(CountOut("reached settled"), before) << "it moved in every frame";
    // The object now rests at x 5, and the wait ends once the front end has seen it there unmoved.
    RunFrames(3);
    EXPECT_EQ(CountOut("reached settled"), before + 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(FrontEndTest, TheTimeoutCountsRealSecondsWhenTheFramesRaceAhead)
{
    // An unpaced run: its frames' clock moves a frame at a time, far ahead of the real one.
    root.reset();
    auto frames = std::make_shared<engine::VirtualFrameClock>();
    auto real = std::make_shared<engine::VirtualFrameClock>();
    // The first clock drives the frames' time, the second stands for real time, which is the one
    // the timeout must follow.
    world.World().Reset(frames, real);
    root = std::make_unique<engine::UITestRoot>(services);
    MakeFrontEnd({.timeoutSeconds = 1.0, .interactive = true});
    Script({"until shown UI_Root/Nowhere", "quit"});
    // Ticks the world by hand, as both clocks have to move by their own amounts before each frame.
    const auto frame = [&](double realSeconds)
    {
        frames->Advance(1.0 / 60.0);
        real->Advance(realSeconds);
        world.World().Tick();
    };
    // 600 frames of 1/60 s are ten seconds on the frames' clock but 600 * 0.001 = 0.6 s of real
    // time, below the timeout of 1 s.
    for (int i = 0; i < 600; ++i)
        frame(0.001);
    EXPECT_GT(engine::Time::RealtimeSinceStartup(), 9.9);
    EXPECT_FALSE(frontEnd->Finished()) << "ten seconds of frames are 0.6 s of waiting";
    // Adds 5 * 0.1 = 0.5 s, which makes 1.1 s of real time and passes the timeout, while the
    // frames' clock gains less than a tenth of a second.
    for (int i = 0; i < 5; ++i)
        frame(0.1);
    ASSERT_TRUE(frontEnd->Finished());
    EXPECT_EQ(frontEnd->ExitCode(), ClientFrontEnd::kExitTimeout);
}

TEST_F(FrontEndTest, AWaitThatOutlastsTheTimeoutNamesWhatItWaitedFor)
{
    MakeButton("Button_OK", {0, 0})->SetActive(false);
    MakeButton("Caption", {300, 0});
    // Each command is paired with the words the timeout must use for it. The button stays hidden
    // and the caption stays shown with its text unchanged, so none of these waits can be met.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"until shown UI_Root/Button_OK", "waiting for shown UI_Root/Button_OK"},
        {"until tappable UI_Root/Button_OK", "waiting for tappable UI_Root/Button_OK"},
        {"until gone UI_Root/Caption", "waiting for gone UI_Root/Caption"},
        {"until text UI_Root/Caption Ready", "waiting for text UI_Root/Caption \"Ready\""},
        {"until changed UI_Root/Caption", "waiting for changed UI_Root/Caption"},
        {"until settled UI_Root/Button_OK", "waiting for settled UI_Root/Button_OK (not shown)"},
        {"until shown UI_Root/Nowhere", "waiting for shown UI_Root/Nowhere"},
    };
    for (const auto& [command, named] : cases)
    {
        SCOPED_TRACE(command);
        errors.clear();
        // Each case gets its own front end, and with it an unfinished state and a timeout counted
        // anew.
        MakeFrontEnd({.timeoutSeconds = 1.0, .interactive = true});
        frontEnd->PushLine(command);
        // Must not get its turn while the wait holds. If it did, the run would end with another
        // exit code than kExitTimeout.
        frontEnd->PushLine("quit");
        RunFor(0.5);
        EXPECT_FALSE(frontEnd->Finished());
        // 0.5 s and 0.6 s make 1.1 s, just past the timeout of one second.
        RunFor(0.6);
        ASSERT_TRUE(frontEnd->Finished());
        EXPECT_EQ(frontEnd->ExitCode(), ClientFrontEnd::kExitTimeout);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string("timed out after 1 s ") + named), std::string::npos)
            << errors[0];
    }

    // A wait without its object or text is refused at once; the run goes on.
    errors.clear();
    MakeFrontEnd({.timeoutSeconds = 1.0, .interactive = true});
    Script({"until shown", "until text UI_Root/Caption", "until somewhere"});
    // Three refusals in three frames; the fourth frame finds the input at its end and finishes the
    // run.
    RunFrames(4);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("until shown needs the path"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("until text needs the path of a label and the text"), std::string::npos)
        << errors[1];
    EXPECT_NE(errors[2].find("no scene named \"somewhere\""), std::string::npos) << errors[2];
    EXPECT_TRUE(frontEnd->Finished()) << "the end of input ends the run";
    EXPECT_EQ(frontEnd->ExitCode(), ClientFrontEnd::kExitOk);
}

TEST_F(FrontEndTest, AnAwaitedSceneKeepsTheRunGoingPastTheEndOfInput)
{
    RegisterGameScenes();
    MakeFrontEnd({.untilScene = Scene(QeE_GAMESCENE_TYPE::LobbyScene), .interactive = true});
    // The input ends right after this one command, which would normally end the run a frame later.
    // The awaited scene holds it open for the 20 frames below.
    Script({"dump"});
    RunFrames(20);
    EXPECT_FALSE(world.World().QuitRequested());
    engine::SceneManager::LoadScene(Scene(QeE_GAMESCENE_TYPE::LobbyScene));
    RunFrames(2);
    EXPECT_FALSE(world.World().QuitRequested()) << "active, but its data has not loaded";
    SceneReadiness::SetReady(Scene(QeE_GAMESCENE_TYPE::LobbyScene));
    // A single frame is enough once the scene is both active and ready; the front end then ends
    // the run without a "quit".
    RunFrames(1);
    EXPECT_TRUE(world.World().QuitRequested());
    EXPECT_EQ(frontEnd->ExitCode(), ClientFrontEnd::kExitOk);

    // A quit command before the scene is a failure.
    world.Reset();
    root = std::make_unique<engine::UITestRoot>(services);
    MakeFrontEnd({.untilScene = Scene(QeE_GAMESCENE_TYPE::LobbyScene), .interactive = true});
    Script({"quit"});
    Step();
    EXPECT_TRUE(world.World().QuitRequested());
    // The run ended before the awaited scene was reached, so this is not kExitOk, although "quit"
    // itself was carried out as asked.
    EXPECT_EQ(frontEnd->ExitCode(), ClientFrontEnd::kExitQuitEarly);
}

TEST(FrontEndPaths, APathLeadsFromItsRootAndPrefersTheShownObject)
{
    engine::ScopedFakeServices services;
    engine::TestWorld world;
    auto* first = engine::SceneObject::Create("UI_Root");
    engine::SceneObject::Create("Box", first);
    // The first root hides its box as well, so of the two objects at "UI_Root/Box" only the second
    // is shown.
    first->SetActive(false);
    auto* second = engine::SceneObject::Create("UI_Root");
    auto* box = engine::SceneObject::Create("Box", second);
    auto* yes = engine::SceneObject::Create("Yes", box);

    EXPECT_EQ(FindObjectByPath("UI_Root/Box"), box) << "the shown one of two namesakes";
    EXPECT_EQ(FindObjectByPath("UI_Root/Box/Yes"), yes);
    EXPECT_EQ(FindObjectByPath("UI_Root"), second);
    // A path must start at a root object and consist of non-empty names. An empty path, a leading,
    // doubled or trailing slash, a start below the root and an unknown last name each give
    // nullptr.
    for (const char* bad : {"", "UI_Root/", "UI_Root//Box", "Box", "UI_Root/Box/No", "/UI_Root"})
        EXPECT_EQ(FindObjectByPath(bad), nullptr) << bad;
    // Now neither of the two is shown, and the lookup falls back to the one created first instead
    // of failing.
    second->SetActive(false);
    EXPECT_EQ(FindObjectByPath("UI_Root/Box"), first->Find("Box")) << "else the first found";
}

TEST(FrontEndLineReader, LinesArriveInOrderAndTheEndOnceAlsoWithoutAFinalLineEnd)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // An empty optional stands for the end of input, which keeps it distinct from an empty line.
    std::vector<std::optional<std::string>> got;
    std::promise<void> ended;
    {
        // Made before anything is written, so the lines arrive while this thread goes on. The
        // inner block destroys the reader before `got` is compared, so nothing is added to it by
        // then.
        LineReader reader(fds[0],
                          [&](std::optional<std::string> line)
                          {
                              const bool end = !line;
                              // Stored before the promise is set, so the waiting thread finds the
                              // complete list. A second end would make set_value throw, which
                              // holds the reader to reporting it once.
                              got.push_back(std::move(line));
                              if (end)
                                  ended.set_value();
                          });
        // The text breaks off inside a word. "qu" may not be delivered yet: the next write
        // completes it to "quit", which has no line end and comes out when the pipe closes.
        const std::string text = "tap UI_Root/Button_OK\nwait 2\n\nqu";
        ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ASSERT_EQ(::write(fds[1], "it", 2), 2);
        ::close(fds[1]);
        // Closing the write end is what signals the end of input. The ten seconds only keep a
        // failing test from hanging.
        ASSERT_EQ(ended.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    }
    ::close(fds[0]);
    const std::vector<std::optional<std::string>> expected = {"tap UI_Root/Button_OK", "wait 2", "", "quit",
                                                              std::nullopt};
    EXPECT_EQ(got, expected);
}

TEST(FrontEndLineReader, StopsWhenDestroyedWhileInputIsStillOpen)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    int delivered = 0;
    {
        // Destroyed at once while the write end is still open. The destructor has to return
        // without waiting for input that will not come, or the test would hang here.
        LineReader reader(fds[0], [&](std::optional<std::string>) { ++delivered; });
    }
    // Being stopped is not the end of input: the callback must not receive the empty optional
    // either.
    EXPECT_EQ(delivered, 0);
    ::close(fds[0]);
    ::close(fds[1]);
}

// The app's boot with the front end: --until on the scenes the boot reaches, on the virtual clock.
class FrontEndBootTest : public engine::EngineFixture
{
protected:
    // The resource manager is a single instance for the process, so each boot starts from a new
    // one, not from what an earlier test loaded.
    void SetUp() override { QeResourceManager::ResetInstanceForTests(); }
    void TearDown() override
    {
        // The world is torn down first, while the shared services are still in place. After that
        // the instance, the error presenter and the network session are cleared for the next test.
        engine::EngineFixture::TearDown();
        QeResourceManager::ResetInstanceForTests();
        IApiErrorPresenter::Install(nullptr);
        INetworkSession::Install(nullptr);
    }
    // Boots the client as a whole and returns the front end it made. Nothing is scripted in these
    // tests: the options alone decide what the run waits for and when it ends.
    std::shared_ptr<ClientFrontEnd> Boot(ClientOptions options)
    {
        return BootClient(options, {.out = [this](std::string_view line) { out.emplace_back(line); },
                                    .error = [this](std::string_view line) { errors.emplace_back(line); }});
    }

    engine::ScopedFakeServices services;
    std::vector<std::string> out;
    std::vector<std::string> errors;
};

TEST_F(FrontEndBootTest, UntilTheStartSceneSucceedsOnceItIsActive)
{
    auto frontEnd = Boot({.untilScene = Scene(QeE_GAMESCENE_TYPE::StartScene), .timeoutSeconds = 5.0});
    Step(); // the start scene loads in the first frame
    EXPECT_FALSE(world.World().QuitRequested());
    // The scene became active at the end of the first frame, so this is the first frame in which
    // the front end can find it. Reaching it ends the run.
    Step();
    EXPECT_TRUE(world.World().QuitRequested());
    EXPECT_EQ(frontEnd->ExitCode(), ClientFrontEnd::kExitOk);
    EXPECT_NE(std::find(out.begin(), out.end(), "reached StartScene"), out.end());
}

TEST_F(FrontEndBootTest, UntilAnUnreachedSceneFailsAfterTheTimeoutOrWhenTheClientQuitsFirst)
{
    auto frontEnd = Boot({.untilScene = Scene(QeE_GAMESCENE_TYPE::LobbyScene), .timeoutSeconds = 1.5});
    RunFor(1.4);
    EXPECT_FALSE(world.World().QuitRequested());
    // 1.4 s and 0.2 s make 1.6 s, past the timeout of 1.5 s.
    RunFor(0.2);
    EXPECT_TRUE(world.World().QuitRequested());
    EXPECT_EQ(frontEnd->ExitCode(), ClientFrontEnd::kExitTimeout);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "error: timed out after 1.5 s waiting for LobbyScene");

    world.Reset();
    // A second boot in the same test needs the same clean start that SetUp gives the first one.
    QeResourceManager::ResetInstanceForTests();
    frontEnd = Boot({.frames = 5, .untilScene = Scene(QeE_GAMESCENE_TYPE::LobbyScene)});
    RunFrames(5);
    EXPECT_TRUE(world.World().QuitRequested());
    // The frame limit ended the run, not the front end, so it does not count as finished. Its exit
    // code must still report that the awaited scene was not reached.
    EXPECT_FALSE(frontEnd->Finished());
    EXPECT_EQ(frontEnd->ExitCode(), ClientFrontEnd::kExitQuitEarly) << "--frames ended it first";

    world.Reset();
    QeResourceManager::ResetInstanceForTests();
    frontEnd = Boot({});
    Step();
    // The quit comes from the shell and not from a command; the next frame picks it up.
    services.Shell().Quit();
    Step();
    EXPECT_TRUE(world.World().QuitRequested());
    EXPECT_EQ(frontEnd->ExitCode(), ClientFrontEnd::kExitOk) << "nothing awaited, nothing failed";
}
} // namespace
