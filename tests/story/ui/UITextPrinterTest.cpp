/*
 * Drives the story's text printer through a running engine, one frame at a time, and checks its
 * text, panel and log records. The fixture starts the engine and fetches a printer by id, and the
 * tests then call it directly or let the script player do so. Prints are routines that advance
 * only when a test steps a frame, so a check placed before a Step sees the state the call itself
 * left. PrintedText is the whole text given so far, while RevealedText is the part already
 * showing.
 */
#include "engine/ui/canvas/Image.h"
#include "engine/vn/Textures.h"
#include "engine/vn/ui/WaitingForInputIndicator.h"
#include "story/ui/QuilCustomDialogue.h"
#include "story/ui/StoryTextFixture.h"

#include <gtest/gtest.h>

using Quillmere::UITextPrinter;

namespace
{

class UITextPrinterTest : public StoryTextFixture
{
};

TEST_F(UITextPrinterTest, ItStartsHiddenAndEmptyInTheStorysDialogueBox)
{
    UITextPrinter* printer = StoryPrinter();
    ASSERT_NE(printer, nullptr);
    ASSERT_NE(printer->PrinterPanel(), nullptr);
    // The cast proves that the panel is the story's own box class and not just some panel that
    // loaded.
    EXPECT_NE(dynamic_cast<IlvennePass::Story::QuilCustomDialogue*>(printer->PrinterPanel()), nullptr);
    EXPECT_EQ(printer->PrinterPanel()->Owner()->Parent(), printer->GameObject());
    EXPECT_FALSE(printer->IsVisible());
    EXPECT_EQ(printer->PrintedText(), "");
    EXPECT_EQ(printer->AuthorId(), "");
    // The engine's loader has no panel: the bundles' is taken, and that is noted.
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Info, "looking in the bundles") ||
                logs->Contains(engine::LogLevel::Debug, "looking in the bundles"));
}

TEST_F(UITextPrinterTest, TheEnginesLoaderIsAskedForThePanelBeforeTheBundles)
{
    // A provider of the engine holds a panel for the printer "Aside": the frameless box.
    auto provider = std::make_shared<engine::vn::MemoryResourceProvider>();
    // The key is the path prefix and the printer's id joined by a slash, so it has to agree with
    // the "Printers" prefix and the "Aside" id set below.
    provider->AddObjectTemplate("Printers/Aside", QeResourceManager::Instance().LoadPrefab(
                                                      "FrameLessDialogue", QeE_PRELOAD_TYPE::None));
    engine::vn::EngineConfiguration& config = engine::vn::Engine::Configuration();
    config.resourceProviders["Memory"] = provider;
    // A copy of the defaults, so only the provider and the prefix differ from an ordinary printer.
    // It must be in the configuration before StoryPrinter("Aside") asks the manager for that
    // actor.
    engine::vn::ActorMetadata aside = config.printerDefaults;
    aside.providerTypes = {"Memory"};
    aside.pathPrefix = "Printers";
    config.printers["Aside"] = aside;

    UITextPrinter* printer = StoryPrinter("Aside");
    ASSERT_NE(printer, nullptr);
    // The frameless box can only have come from the memory provider's entry, since nothing else
    // ties "Aside" to that template.
    EXPECT_NE(dynamic_cast<IlvennePass::Story::QuilCustomFrameLessDialogue*>(printer->PrinterPanel()),
              nullptr);
    // A record with this text would mean that the engine's loader came up empty for "Aside"; each
    // record is checked so that a failure prints the offending one.
    for (const engine::LogRecord& record : logs->Records())
        EXPECT_EQ(record.text.find("no panel for the printer Aside"), std::string::npos) << record.text;
}

TEST_F(UITextPrinterTest, WithoutDelayOrWhileSkippingALineShowsWholeAndEndsWithTheFrame)
{
    struct Case
    {
        const char* name;
        double delay;
        bool skipping;
    };
    // The second case keeps a real delay: twelve characters at 0.03 s would take 0.36 s, so only
    // skipping can show them all within one frame.
    for (const Case& c : {Case{"no delay", 0.0, false}, Case{"skipping", 0.03, true}})
    {
        UITextPrinter* printer = StoryPrinter();
        // Both cases ask for the same printer id, and a print appends, so the first case's line
        // has to go before the second prints.
        printer->ResetText();
        printer->SetPrintDelay(c.delay);
        Player()->SetFastForward(c.skipping);
        engine::Routine print = engine::vn::Engine::Start(printer->PrintTextAsync("All at once.", "Arden"));
        EXPECT_FALSE(print.IsDone()) << c.name << ": it ends at the end of the frame";
        Step();
        EXPECT_TRUE(print.IsDone()) << c.name;
        EXPECT_EQ(printer->RevealedText(), "All at once.") << c.name;
        EXPECT_TRUE(printer->IsVisible()) << c.name;
        // Skipping is the player's state and not the print's, so it is switched off before the
        // next case.
        Player()->SetFastForward(false);
    }
}

TEST_F(UITextPrinterTest, ALineRevealsAtItsDelayPerCharacter)
{
    UITextPrinter* printer = StoryPrinter();
    printer->SetPrintDelay(0.1);
    engine::Routine print = engine::vn::Engine::Start(printer->PrintTextAsync("ABCD", ""));
    std::vector<std::string> shown;
    bool doneWithTheLast = false;
    // The bound of 40 frames keeps a print that never ends from hanging the test.
    for (int i = 0; i < 40 && !print.IsDone(); ++i)
    {
        Step();
        // Frames that leave the text unchanged add nothing, so the list holds the successive
        // states however many frames each one lasts.
        if (shown.empty() || shown.back() != printer->RevealedText())
            shown.push_back(printer->RevealedText());
        doneWithTheLast = print.IsDone() && shown.back() == "ABCD";
    }
    EXPECT_TRUE(doneWithTheLast)
        << "the print ends in the frame its last character shows, so the next tap goes on";
    // Hidden until the layout, then one character every 0.1 s of game time.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "A", "AB", "ABC", "ABCD"}));
}

TEST_F(UITextPrinterTest, APrintDuringAnotherAppendsAndBothEndWithTheWholeText)
{
    UITextPrinter* printer = StoryPrinter();
    printer->SetPrintDelay(0.5);
    // At half a second a character the five characters of "One. " need far longer than the three
    // frames run here, so the second print arrives in mid-reveal.
    engine::Routine first = engine::vn::Engine::Start(printer->PrintTextAsync("One. ", ""));
    RunFrames(3);
    ASSERT_FALSE(first.IsDone());
    engine::Routine second = engine::vn::Engine::Start(printer->PrintTextAsync("Two.", ""));
    // The new text joins as soon as the second routine starts, before another frame runs;
    // LastPrintedText holds the newest piece alone.
    EXPECT_EQ(printer->PrintedText(), "One. Two.");
    EXPECT_EQ(printer->LastPrintedText(), "Two.");
    // The first notices its cancellation at its next step and shows everything, the new part too.
    Step();
    Step();
    EXPECT_TRUE(first.IsDone());
    EXPECT_EQ(printer->RevealedText(), "One. Two.");
    // Runs at most three more frames; the IsDone check after it tells whether the second print
    // ended within them.
    EXPECT_LE(FramesUntilDone(second, 3), 3);
    EXPECT_TRUE(second.IsDone());
}

TEST_F(UITextPrinterTest, RichTextTagsWrapWhatIsPrintedAndCloseInReverse)
{
    UITextPrinter* printer = StoryPrinter();
    printer->SetRichTextTags(std::vector<std::string>{"b", "color=#ff0000"});
    EXPECT_EQ(printer->RichTextTags(), (std::vector<std::string>{"b", "color=#ff0000"}))
        << "reading the tags back gives them as set";
    // Tags open in the order given and close in reverse, and a closing tag drops the value:
    // "color=#ff0000" closes as "</color>".
    EXPECT_EQ(printer->ActiveTagsOpenSequence(), "<b><color=#ff0000>");
    EXPECT_EQ(printer->ActiveTagsCloseSequence(), "</color></b>");
    EXPECT_EQ(printer->PrintedText(), "<b><color=#ff0000></color></b>");
    // Appended text lands before the closing sequence, so two appends share one pair of tags:
    // "Red" and " words" give "Red words" inside it. The empty append between them changes
    // nothing.
    printer->AppendText("Red");
    printer->AppendText("");
    printer->AppendText(" words");
    EXPECT_EQ(printer->PrintedText(), "<b><color=#ff0000>Red words</color></b>");

    printer->ResetText();
    EXPECT_EQ(printer->PrintedText(), "<b><color=#ff0000></color></b>") << "only the empty pair stays";

    // Without tags the sequences go and the printed text is left as it is.
    printer->SetRichTextTags(std::nullopt);
    EXPECT_EQ(printer->ActiveTagsOpenSequence(), "");
    EXPECT_EQ(printer->PrintedText(), "<b><color=#ff0000></color></b>");
    // With no tags active there is no pair to put back, so this reset leaves nothing, unlike the
    // one above.
    printer->ResetText();
    EXPECT_EQ(printer->PrintedText(), "");
}

TEST_F(UITextPrinterTest, TheSpeakerIsTheDisplayNameOrElseTheId)
{
    auto* characters = engine::vn::Engine::GetService<engine::vn::CharacterManager>();
    characters->SetDisplayName("Arden", "Arden the Keeper");
    UITextPrinter* printer = StoryPrinter();
    struct Case
    {
        std::string author;
        std::string shown;
    };
    // "Arden" has a display name registered, "Stranger" has none and falls back to the id, and an
    // empty id clears the name. The empty case comes last, so it also shows that the previous
    // speaker's name does not linger.
    for (const Case& c : {Case{"Arden", "Arden the Keeper"}, Case{"Stranger", "Stranger"}, Case{"", ""}})
    {
        printer->SetAuthorId(c.author);
        EXPECT_EQ(printer->AuthorId(), c.author);
        EXPECT_EQ(printer->AuthorName(), c.shown) << c.author;
        EXPECT_EQ(printer->PrinterPanel()->ActorNameText(), c.shown) << c.author;
    }
}

TEST_F(UITextPrinterTest, MovingThePrinterMovesThePanelsContentAndATintChangesNothing)
{
    UITextPrinter* printer = StoryPrinter();
    engine::SceneObject* content = printer->PrinterPanel()->ContentTransform();
    // If the content were the panel's own root, the checks below could not tell which of the two
    // objects moved.
    ASSERT_NE(content, printer->PrinterPanel()->Owner());
    printer->SetPosition({10, 20, 0});
    printer->SetScale({2, 2, 1});
    printer->SetRotation({0, 0, 30});
    EXPECT_FLOAT_EQ(content->LocalPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 20.0f);
    EXPECT_FLOAT_EQ(content->LocalScale().x, 2.0f);
    EXPECT_NEAR(content->LocalEulerAngles().z, 30.0f, 0.01f);
    EXPECT_FLOAT_EQ(printer->GameObject()->LocalPosition().x, 0.0f) << "the printer's own object stays";

    auto* dialogue = dynamic_cast<IlvennePass::Story::QuilCustomDialogue*>(printer->PrinterPanel());
    printer->SetTintColor(engine::Color(1, 0, 0, 1));
    // White means untinted: the red set on the printer has not reached the name panel.
    EXPECT_EQ(dialogue->NamePanel()->GetColor(), engine::Color::White());
}

TEST_F(UITextPrinterTest, APrinterWithoutPanelLogsOnceAndPrintsNothing)
{
    // No template goes by this name, so the actor exists but has no panel, and each call below
    // must cope with that.
    UITextPrinter* printer = StoryPrinter("NoSuchBox");
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->PrinterPanel(), nullptr);
    printer->SetRichTextTags(std::vector<std::string>{"b"});
    engine::Routine print = engine::vn::Engine::Start(printer->PrintTextAsync("Lost line.", "Arden"));
    Step();
    EXPECT_TRUE(print.IsDone());
    printer->ResetText();
    printer->SetPosition({5, 5, 0});
    engine::Routine shown = engine::vn::Engine::Start(printer->ChangeVisibilityAsync(true, 0.5));
    // No Step comes before this check: without a panel there is nothing to fade, so the
    // half-second change ends as it starts.
    EXPECT_TRUE(shown.IsDone());
    EXPECT_EQ(printer->PrintedText(), "");
    EXPECT_EQ(printer->RevealedText(), "");
    EXPECT_FALSE(printer->IsVisible());
    size_t failures = 0;
    for (const engine::LogRecord& record : logs->Records())
        failures += record.text.find("NoSuchBox failed to load") != std::string::npos ? 1 : 0;
    // Counted after all the calls above, so a further load attempt that failed and logged again
    // would raise it past one.
    EXPECT_EQ(failures, 1u);
}

TEST_F(UITextPrinterTest, TheIndicatorShowsAtTheEndOfTheFrameWhileTheScriptWaitsForInput)
{
    UITextPrinter* printer = StoryPrinter();
    engine::vn::WaitingForInputIndicator* indicator = printer->PrinterPanel()->InputIndicator();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->Owner()->Parent(), RevealableOf(*printer)->Owner()) << "hung under the text";
    EXPECT_FALSE(indicator->IsVisible());
    Player()->SetWaitingForInput(true);
    EXPECT_FALSE(indicator->IsVisible()) << "not before the end of the frame";
    Step();
    EXPECT_TRUE(indicator->IsVisible());
    // Showing is a fade: the indicator counts as visible from its first frame but is fully opaque
    // only after its reveal time.
    RunFor(indicator->RevealTime());
    EXPECT_FLOAT_EQ(indicator->Opacity(), 1.0f);
    Player()->SetWaitingForInput(false);
    // Hiding needs just this one step, with no RunFor: the opacity is zero by the end of it.
    Step();
    EXPECT_FALSE(indicator->IsVisible());
    EXPECT_FLOAT_EQ(indicator->Opacity(), 0.0f);
}

TEST_F(UITextPrinterTest, TheContinueInputFinishesARevealAndTheScriptGoesOnAfterIt)
{
    engine::vn::Engine::Configuration().printSpeed = 0.0; // 0.06 s a character
    Printers()->SetPrintSpeed(0.0);
    Player()->PreloadAndPlay(engine::vn::Script::FromText("Lines", "Arden: A long first line.\nSecond.\n"));
    // Eighteen characters at 0.06 s need about 1.08 s, so after four frames the line is still
    // being revealed. The "Arden:" prefix names the speaker and is not part of the text.
    RunFrames(4);
    UITextPrinter* printer = StoryPrinter();
    ASSERT_TRUE(printer->IsRevealing());
    EXPECT_NE(printer->RevealedText(), "A long first line.");
    Player()->Continue(); // finishes the line
    RunFrames(2);
    EXPECT_EQ(printer->RevealedText(), "A long first line.");
    // The first Continue is spent on the reveal: the script now waits on the same line, and it
    // takes a second one to move on.
    EXPECT_TRUE(Player()->IsWaitingForInput());
    Player()->Continue(); // goes on
    RunFrames(2);
    EXPECT_EQ(printer->Text(), "Second.") << "the print command resets the box for each line";
}

} // namespace
