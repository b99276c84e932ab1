/*
 * Builds small widget trees under a canvas and checks what they show and how they answer the
 * pointer. A test hangs elements below the fixture's root, changes them through their setters,
 * then reads the result either at once or after Step, which runs a frame. The split matters: a
 * text is laid out at the frame's end, while pointer queries follow the tree as it stands.
 * Creation order, parents and overlap decide which element a press meets, so moving an Element
 * call can change a result.
 */
#include "engine/runtime/NamedCall.h"
#include "engine/ui/Material.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasDump.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasPointer.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/InputField.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui::canvas;

namespace
{

// GoogleTest makes a new fixture object for each test, so the root and canvas pointers never carry
// over from one test to the next.
class CanvasWidgets : public EngineFixture
{
protected:
    void SetUp() override
    {
        root = SceneObject::Create("Story");
        canvas = root->AddComponent<Canvas>();
        RectOf(root)->SetSize({1280, 720});
    }

    // The position is local to the parent and defaults to its origin, so elements made without one
    // lie on top of each other. Several tests use this to cover one element with another.
    SceneObject* Element(const std::string& name, SceneObject* parent, Vector2 size, Vector3 at = {})
    {
        SceneObject* object = SceneObject::Create(name, parent);
        RectOf(object)->SetSize(size);
        object->SetLocalPosition(at);
        return object;
    }

    // The Image gives the button a surface for the pointer to hit; the Button on the same object
    // handles the press.
    Button* MakeButton(const std::string& name, Vector3 at = {})
    {
        SceneObject* object = Element(name, root, {100, 40}, at);
        object->AddComponent<Image>();
        return object->AddComponent<Button>();
    }

    SceneObject* root = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(CanvasWidgets, TextLayoutChangesOnlyAtTheRebuild)
{
    auto* text = Element("Line", root, {200, 100})->AddComponent<Text>();
    text->SetFontSize(20);
    int rebuilds = 0;
    // Counts finished layouts. It is added after the font size is set, but that change is still
    // waiting for the frame's end and falls into the same rebuild as the text.
    text->onRebuilt.Add([&] { ++rebuilds; }).Release();
    text->SetText("AB");
    EXPECT_EQ(text->CachedTextGenerator().CharacterCount(), 0) << "laid out at the end of the frame";
    EXPECT_TRUE(text->IsRebuildPending());
    Step();
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(text->CachedTextGenerator().CharacterCount(), 2);
    EXPECT_FALSE(text->IsRebuildPending());

    // The same string again is no change; a new size is.
    text->SetText("AB");
    Step();
    EXPECT_EQ(rebuilds, 1);
    // At size 20 a Latin letter is 10 wide, so "AB" needs 20. A width of 10 holds one letter and
    // the text breaks into two lines.
    text->Rect()->SetSize({10, 100});
    Step();
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(text->CachedTextGenerator().LineCount(), 2);

    // Forcing the update lays the text out inside the call, with no Step in between.
    text->SetText("ABC");
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(text->CachedTextGenerator().CharacterCount(), 3);

    // A text on its own scale: the canvas's factor is its pixels per unit.
    canvas->SetScaleFactor(2.0f);
    // The factor can be read at once, but the characters keep their old measure until the next
    // rebuild: a letter of 10 becomes 10 * 2 = 20 after the Step.
    EXPECT_FLOAT_EQ(text->PixelsPerUnit(), 2.0f);
    Step();
    EXPECT_FLOAT_EQ(text->CachedTextGenerator().Characters()[0].charWidth, 20.0f);
}

TEST_F(CanvasWidgets, AMaterialCopyKeepsItsOwnValues)
{
    auto* a = Element("A", root, {10, 10})->AddComponent<Text>();
    auto* b = Element("B", root, {10, 10})->AddComponent<Text>();
    EXPECT_EQ(a->GetMaterial(), b->GetMaterial()) << "both on the shared default";
    // The copy has to be set before any value is written. Until then both texts hold the same
    // material, and a write through one would show in the other.
    a->SetMaterial(a->GetMaterial()->Copy());
    a->GetMaterial()->SetFloat("_CharFadeWidth", 12.0f);
    a->GetMaterial()->SetVector("_LineClipRect", {1, 2, 3, 4});
    EXPECT_FLOAT_EQ(a->GetMaterial()->GetFloat("_CharFadeWidth"), 12.0f);
    EXPECT_EQ(a->GetMaterial()->GetVector("_LineClipRect"), (Vector4{1, 2, 3, 4}));
    // The property exists on the copy alone, so the shared default has neither the value nor the
    // name.
    EXPECT_FALSE(b->GetMaterial()->HasProperty("_CharFadeWidth"));
}

TEST_F(CanvasWidgets, RectTransformReportsMovesUntilCleared)
{
    RectTransform* rect = RectOf(Element("Box", root, {200, 100}));
    rect->SetPivot({0.0f, 1.0f});
    // Corner 0 is the left bottom and corner 2 the right top. With the pivot at the left top and
    // the object at the origin, a 200 by 100 box spans x from 0 to 200 and y from -100 to 0.
    const auto corners = rect->WorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, 0.0f);
    EXPECT_FLOAT_EQ(corners[0].y, -100.0f);
    EXPECT_FLOAT_EQ(corners[2].x, 200.0f);
    EXPECT_FLOAT_EQ(corners[2].y, 0.0f);
    // Setting the size and the pivot has not raised the flag; it follows moves.
    EXPECT_FALSE(rect->HasChanged());
    root->SetLocalPosition({5, 0, 0});
    EXPECT_TRUE(rect->HasChanged()) << "a parent's move moves the rectangle";
    // The reader lowers the flag itself, so that the next move can be told from this one.
    rect->SetHasChanged(false);
    EXPECT_FALSE(rect->HasChanged());
    int sizes = 0;
    rect->onSizeChanged.Add([&] { ++sizes; }).Release();
    // The box already has this size, so the first call raises no event and the count of 1 comes
    // from the second.
    rect->SetSize({200, 100});
    rect->SetSize({300, 100});
    EXPECT_EQ(sizes, 1);
}

TEST_F(CanvasWidgets, ButtonsClickWhenReachableAndInteractable)
{
    Button* ok = MakeButton("OK");
    std::vector<std::string> clicks;
    ok->onClick.Add([&] { clicks.push_back("OK"); }).Release();
    Step();
    EXPECT_TRUE(CanvasPointer::Click(*ok->Owner()));
    EXPECT_EQ(clicks, std::vector<std::string>{"OK"});

    // An image drawn later over it takes the press; one that is no raycast target does not.
    auto* cover = Element("Cover", root, {400, 400})->AddComponent<Image>();
    EXPECT_FALSE(CanvasPointer::IsReachable(*ok->Owner()));
    // The cover wins the hit but neither it nor its parents handle a press, so the answer is null;
    // the search does not go on to the button underneath.
    EXPECT_EQ(CanvasPointer::HandlerAt({0, 0, 0}), nullptr);
    cover->SetRaycastTarget(false);
    EXPECT_TRUE(CanvasPointer::IsReachable(*ok->Owner()));

    // A group that is not interactable, or the button's own switch, refuse it.
    auto* group = root->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_FALSE(CanvasPointer::Click(*ok->Owner()));
    group->SetInteractable(true);
    // Without blocked raycasts nothing under the group can be hit at all, unlike the interactable
    // switch, which refuses the click.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(CanvasPointer::HandlerAt({0, 0, 0}), nullptr);
    group->SetBlocksRaycasts(true);
    ok->SetInteractable(false);
    EXPECT_FALSE(CanvasPointer::Click(*ok->Owner()));
    ok->SetInteractable(true);

    // A press released elsewhere is no click; a label on the button passes the press on.
    CanvasPointer::Press({0, 0, 0});
    CanvasPointer::Release({500, 0, 0});
    // The label covers the whole button and is drawn over it. It handles no press itself, so the
    // handler is looked for upwards and found in its parent.
    auto* label = Element("Label", ok->Owner(), {100, 40})->AddComponent<Text>();
    EXPECT_EQ(CanvasPointer::HandlerAt({0, 0, 0}), ok->Owner());
    (void)label;
    EXPECT_TRUE(CanvasPointer::Click(*ok->Owner()));
    // The two are the first click and the one through the label. The refused clicks and the
    // release elsewhere added none.
    EXPECT_EQ(clicks.size(), 2u);
}

// A component that can be called by name: it publishes Heard in its call table and notes the
// arguments in the order they arrive.
class ClickTarget final : public Component
{
public:
    std::vector<std::string> heard;
    const NamedCallTable* NamedCalls() const override
    {
        // One static table serves all instances and stays alive after the return, which the
        // returned pointer needs.
        static const NamedCallTable table{NamedCall("Heard", &ClickTarget::Heard)};
        return &table;
    }
    std::unique_ptr<Component> Clone() const override { return nullptr; }

private:
    void Heard(const std::string& what) { heard.push_back(what); }
};

TEST_F(CanvasWidgets, PersistentCallsRunBeforeTheListeners)
{
    Button* button = MakeButton("Log");
    auto* target = SceneObject::Create("Target", root)->AddComponent<ClickTarget>();
    // A persistent call names an object, a call on it and an argument, and the object is looked up
    // by that name.
    button->AddPersistentCall({"Target", "Heard", std::string("persistent")});
    // No object has this name, so the call ends in a warning. It must not stop the listener that
    // comes after it.
    button->AddPersistentCall({"Nowhere", "Heard", std::string("lost")});
    button->onClick.Add([&] { target->heard.push_back("listener"); }).Release();
    button->Press();
    EXPECT_EQ(target->heard, (std::vector<std::string>{"persistent", "listener"}));
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "no object \"Nowhere\""));
}

TEST_F(CanvasWidgets, OneInputHasTheFocusAndTakesWhatIsTyped)
{
    // The two inputs are 50 high and lie at y = 100 and y = -100, so they do not overlap and a
    // click reaches exactly one of them.
    SceneObject* nameObject = Element("Name", root, {300, 50}, {0, 100, 0});
    nameObject->AddComponent<Image>();
    auto* name = nameObject->AddComponent<InputField>();
    auto* shown = Element("Text", nameObject, {300, 50})->AddComponent<Text>();
    name->SetTextComponent(shown);
    name->SetCharacterLimit(5);
    SceneObject* otherObject = Element("Other", root, {300, 50}, {0, -100, 0});
    otherObject->AddComponent<Image>();
    auto* other = otherObject->AddComponent<InputField>();
    std::vector<std::string> ended;
    name->onEndEdit.Add([&](const std::string& value) { ended.push_back(value); }).Release();

    name->Insert("ignored");
    EXPECT_EQ(name->GetText(), "") << "typing reaches only the focused input";
    EXPECT_TRUE(CanvasPointer::Click(*nameObject));
    EXPECT_TRUE(name->IsFocused());
    // The line break is dropped first and does not use up the limit: six syllables remain, and the
    // sixth is cut off.
    name->Insert("가나\n다라마바");
    EXPECT_EQ(name->GetText(), "가나다라마") << "no line break on one line, five units at most";
    EXPECT_EQ(shown->GetText(), "가나다라마");

    // Focus moves in one click: the other input takes it, and the first one ends its editing and
    // reports its text once.
    EXPECT_TRUE(CanvasPointer::Click(*otherObject));
    EXPECT_TRUE(other->IsFocused());
    EXPECT_FALSE(name->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"가나다라마"});
    // The point is on the canvas but outside both inputs. The press alone clears the focus; no
    // release is needed.
    CanvasPointer::Press({600, 300, 0});
    EXPECT_EQ(InputField::Focused(), nullptr) << "a press elsewhere ends the editing";
}

TEST_F(CanvasWidgets, DumpListsWhatTheCanvasShows)
{
    auto* image = Element("Plate", root, {300, 60})->AddComponent<Image>();
    Sprite plate;
    plate.name = "IlvenneStory_Name_Back";
    image->SetSprite(plate);
    auto* text = Element("Name", root, {300, 60})->AddComponent<Text>();
    text->SetText("<color=#5bb8ff>N</color> L");
    SceneObject* faded = Element("Faded", root, {10, 10});
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    faded->AddComponent<Image>();
    // Zero alpha and an inactive object differ in the dump: the first is still listed, marked
    // hidden, while the second is left out.
    SceneObject* gone = Element("Gone", root, {10, 10});
    gone->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
    gone->AddComponent<Image>();
    SceneObject* inactive = Element("Inactive", root, {10, 10});
    inactive->AddComponent<Image>();
    inactive->SetActive(false);
    Step();
    // Elements come in the order they were made, with their path from the canvas. Text is printed
    // without its tags, and the colours used in it follow in capital hex digits.
    EXPECT_EQ(DumpCanvases(), "canvas Story order 0\n"
                              "  Image Story/Plate 300x60 sprite IlvenneStory_Name_Back\n"
                              "  Text Story/Name 300x60 \"N L\" colours 5BB8FF\n"
                              "  Image Story/Faded 10x10 no sprite alpha 0.50\n"
                              "  Image Story/Gone 10x10 no sprite hidden\n");
    EXPECT_EQ(IsCanvasElementShown(*gone), false);
    EXPECT_EQ(IsCanvasElementShown(*text->Owner()), true);
    EXPECT_EQ(CanvasShownLines(*root), (std::vector<std::string>{"N L"}));
}

TEST_F(CanvasWidgets, CanvasesDrawBySortingOrder)
{
    Button* below = MakeButton("Below");
    SceneObject* top = SceneObject::Create("Top");
    // This canvas has its own root, so only the sorting order decides which of the two lies on
    // top. At 5 its veil covers the button on the canvas of order 0; at -1 it lies below.
    top->AddComponent<Canvas>()->SetSortingOrder(5);
    Element("Veil", top, {200, 200})->AddComponent<Image>();
    EXPECT_FALSE(CanvasPointer::IsReachable(*below->Owner()));
    top->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_TRUE(CanvasPointer::IsReachable(*below->Owner()));
    // The size is asserted first because the next line indexes the list. The list runs from the
    // lowest order up, so the canvas at -1 comes first.
    ASSERT_EQ(Canvas::ActiveCanvases().size(), 2u);
    EXPECT_EQ(Canvas::ActiveCanvases()[0]->Owner(), top);
}

} // namespace
