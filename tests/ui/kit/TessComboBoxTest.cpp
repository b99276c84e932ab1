#include "ui/kit/TessComboBox.h"

#include "KitListFixture.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::SceneObject;
using engine::ui::TextAlignment;
using engine::ui::UICamera;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

// A box as a screen's layout has it: the closed box (200 x 40) at the box's origin, 200 units
// above the screen's centre, and the list container just below it, closed, whose background is
// drawn at depth 3.
constexpr const char* kBoxLayout = R"({
  "name": "ComboBox", "position": [0, 200],
  "components": [ { "type": "UIPanel", "depth": 1 },
                  { "type": "TessComboBox", "boxNumber": 7, "can_init_localPos": false } ],
  "children": [
    { "name": "SeletedBox",
      "components": [ { "type": "UISprite", "atlas": "Common", "sprite": "Box", "width": 200, "height": 40, "depth": 1 },
                      { "type": "UIBoxCollider", "size": [200, 40] },
                      { "type": "UIButton" } ],
      "children": [ { "name": "Label", "components": [ { "type": "UILabel", "fontSize": 22, "depth": 2 } ] } ] },
    { "name": "Container", "active": false, "position": [0, -40],
      "components": [ { "type": "UISprite", "atlas": "Common", "sprite": "List", "width": 10, "height": 10, "depth": 3 } ],
      "children": [ { "name": "Scrollbar", "position": [96, 0],
                      "components": [ { "type": "UISprite", "atlas": "Common", "sprite": "Bar", "depth": 30 } ] } ] }
  ] })";

class TessComboBoxTest : public KitListFixture
{
protected:
    void SetUp() override
    {
        KitListFixture::SetUp();
        UseShippedTemplates();
    }

    TessComboBox* MakeBox(nlohmann::json layout = nlohmann::json::parse(kBoxLayout))
    {
        auto objectTemplate = engine::ObjectTemplateFromJson("ComboBox.prefab", layout);
        SceneObject* object = objectTemplate->Instantiate(root->Root());
        return object->GetComponent<TessComboBox>();
    }
    // Adds the names, each with a callback that notes its name.
    void AddNamed(TessComboBox& box, const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            box.AddItem(
                name, [this, name] { calls.push_back(name); }, TextAlignment::Center);
    }
    static SceneObject* RowObject(const TessComboBox& box, size_t index)
    {
        return box.Items().at(index)->obj();
    }
    static SceneObject* RowBg(const TessComboBox& box, size_t index)
    {
        return RowObject(box, index)->Find("Bg");
    }
    // The list indices of the rows shown, top first.
    static std::vector<std::string> Shown(const TessComboBox& box)
    {
        std::vector<std::pair<float, std::string>> rows;
        for (const auto& item : box.Items())
        {
            if (item->IsActive())
                rows.emplace_back(-item->obj()->LocalPosition().y, item->GetText());
        }
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> texts;
        for (const auto& row : rows)
            texts.push_back(row.second);
        return texts;
    }

    std::vector<std::string> calls;
};

TEST_F(TessComboBoxTest, FindsItsPartsAndMakesRowsFromTheShippedTemplate)
{
    TessComboBox* box = MakeBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->BoxNumber(), 7);
    EXPECT_EQ(box->FontSize(), 22) << "the rows take the selection label's size";
    EXPECT_EQ(box->tool(), static_cast<ComboBoxInterface*>(box));
    EXPECT_FALSE(box->isShowing());

    AddNamed(*box, {"Solo", "Duo", "Squad"});
    EXPECT_EQ(box->Count(), 3);
    EXPECT_THAT(box->GetItemNames(), ElementsAre("Solo", "Duo", "Squad"));
    SceneObject* row = RowObject(*box, 1);
    EXPECT_EQ(row->Parent(), box->Container());
    EXPECT_EQ(row->Name(), "Duo");
    EXPECT_EQ(row->Find("Label")->GetComponent<engine::ui::UILabel>()->Alignment(), TextAlignment::Center);
    ASSERT_NE(row->Find("Bg")->GetComponent<UIDragComboBox>(), nullptr);
    EXPECT_EQ(row->Find("Bg")->GetComponent<UIDragComboBox>()->Box(), box);
    // Every collider below the box counts as inside it, the rows' and the closed box's alike.
    EXPECT_EQ(box->ChildEventObjects().size(), 4u);

    box->Show();
    EXPECT_TRUE(box->isShowing());
    EXPECT_THAT(Shown(*box), ElementsAre("Solo", "Duo", "Squad"));
    for (const auto& record : logs->Records())
        EXPECT_LT(record.level, engine::LogLevel::Warning) << record.text;
    // Rows take the closed box's size and stack below each other, drawn above the background.
    for (size_t i = 0; i < 3; ++i)
    {
        const auto& item = *box->Items()[i];
        EXPECT_EQ(item.obj()->LocalPosition(), (engine::Vector3{0, -40.0f * static_cast<float>(i), 0}));
        EXPECT_EQ(item.uiWidget()->Width(), 200);
        EXPECT_EQ(item.uiWidget()->Height(), 40);
        EXPECT_EQ(item.uiSprite()->Depth(), 2 * (3 + static_cast<int>(i) + 1));
        EXPECT_EQ(item.uiLabel()->Depth(), 2 * (3 + static_cast<int>(i) + 1) + 1);
        EXPECT_EQ(item.uiLabel()->FontSize(), 22);
        auto* collider = item.obj()->Find("Bg")->GetComponent<engine::ui::UIBoxCollider>();
        EXPECT_EQ(collider->Size(), (engine::Vector2{200, 40}));
    }
    EXPECT_EQ(box->ListBackground()->Width(), 200);
    EXPECT_EQ(box->ListBackground()->Height(), 120);
    EXPECT_EQ(box->Scrollbar()->Alpha(), 0.0f) << "all rows fit: no marker";
}

TEST_F(TessComboBoxTest, TheScreensSwitchesHoldWhenSetBeforeTheBoxWakes)
{
    // The same box 240 wide and without a marker.
    nlohmann::json layout = nlohmann::json::parse(kBoxLayout);
    layout["components"][1].erase("can_init_localPos");
    layout["children"][0]["components"][0]["width"] = 240;
    layout["children"][1].erase("children");

    // Left as the layout has it, the list container moves to the box's origin and a missing
    // marker is logged by the lookup, the box working on without it.
    TessComboBox* plain = MakeBox(layout);
    EXPECT_EQ(plain->Container()->LocalPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_TRUE(logs->Contains("Failed to find child from Container/Scrollbar"));
    EXPECT_EQ(plain->Scrollbar(), nullptr);
    AddNamed(*plain, {"a", "b", "c", "d", "e"});
    plain->Show();
    for (int i = 0; i < 3; ++i)
        plain->Scroll(2.0f);
    EXPECT_EQ(plain->CurrentIndex(), 2) << "five rows, three shown";
    EXPECT_EQ(plain->ListBackground()->Width(), 240);
    EXPECT_EQ(plain->Items()[2]->uiWidget()->Width(), 240);

    // Switched off by the screen before the box wakes.
    logs->Clear();
    layout["active"] = false;
    TessComboBox* custom = MakeBox(layout);
    custom->CanNotInitLocalPos();
    custom->CanNotChangeContainerSizeX();
    custom->CanNotChangeComboBoxItemSize();
    custom->UnUseScrollbar();
    custom->Owner()->SetActive(true);
    EXPECT_EQ(custom->Container()->LocalPosition(), (engine::Vector3{0, -40, 0}));
    EXPECT_FALSE(logs->Contains("Scrollbar")) << "the marker is not looked for";
    AddNamed(*custom, {"a", "b", "c", "d", "e"});
    custom->Show();
    EXPECT_EQ(custom->ListBackground()->Width(), 10);
    EXPECT_EQ(custom->ListBackground()->Height(), 120) << "the height follows the rows in any case";
    EXPECT_EQ(custom->Items()[2]->uiWidget()->Width(), 200) << "rows keep the template's size";
    EXPECT_EQ(custom->Items()[2]->obj()->LocalPosition(), (engine::Vector3{0, -80, 0}));
}

TEST_F(TessComboBoxTest, ARepeatedNameUpdatesItsRowInsteadOfAddingOne)
{
    TessComboBox* box = MakeBox();
    box->AddItem(
        "Solo", [this] { calls.push_back("first"); }, TextAlignment::Left);
    SceneObject* row = RowObject(*box, 0);
    box->SetHoverColor({10, 20, 30, 255});
    box->AddItem(
        "Solo", [this] { calls.push_back("second"); }, TextAlignment::Right);
    EXPECT_EQ(box->Count(), 1);
    ASSERT_EQ(box->Items().size(), 1u);
    EXPECT_EQ(RowObject(*box, 0), row);
    EXPECT_EQ(row->Find("Label")->GetComponent<engine::ui::UILabel>()->Alignment(), TextAlignment::Right);
    EXPECT_EQ(row->Find("Bg")->GetComponent<engine::ui::UIButton>()->HoverColor().ToRgba32(),
              (engine::Rgba32{10, 20, 30, 255}));
    box->SelectItem("Solo");
    EXPECT_THAT(calls, ElementsAre("second")) << "the handler was replaced, not added to";

    // Updating a row scrolled out of the open window leaves it out of sight.
    AddNamed(*box, {"Duo", "Squad", "Trio"});
    box->Show();
    box->Scroll(2.0f);
    ASSERT_EQ(box->CurrentIndex(), 1);
    AddNamed(*box, {"Solo"});
    EXPECT_FALSE(row->ActiveSelf());
    EXPECT_EQ(box->Count(), 4);
}

TEST_F(TessComboBoxTest, ClickingARowSelectsItRunsItsCallbackOnChangeAndCloses)
{
    TessComboBox* box = MakeBox();
    int opened = 0;
    int closed = 0;
    box->SetSubEvent([&] { ++opened; }, [&] { ++closed; });
    AddNamed(*box, {"Solo", "Duo", "Squad"});
    Step();

    SceneObject* closedBox = box->Owner()->Find("SeletedBox");
    ASSERT_TRUE(UICamera::ClickObject(*closedBox));
    EXPECT_TRUE(box->isShowing());
    EXPECT_EQ(opened, 1);
    Step();
    EXPECT_TRUE(box->isShowing()) << "the selected closed box lies inside the box";

    ASSERT_TRUE(UICamera::ClickObject(*RowBg(*box, 1)));
    EXPECT_EQ(box->SelectedItem(), "Duo");
    EXPECT_EQ(box->SelectedItemIndex(), 1);
    EXPECT_THAT(calls, ElementsAre("Duo"));
    EXPECT_FALSE(box->isShowing());
    EXPECT_EQ(closed, 1);

    // The row already selected: no callback, but the list closes all the same.
    ASSERT_TRUE(UICamera::ClickObject(*closedBox));
    ASSERT_TRUE(UICamera::ClickObject(*RowBg(*box, 1)));
    EXPECT_THAT(calls, ElementsAre("Duo"));
    EXPECT_FALSE(box->isShowing());
    EXPECT_EQ(closed, 2);

    // A click on the open box's closed part toggles it shut.
    ASSERT_TRUE(UICamera::ClickObject(*closedBox));
    ASSERT_TRUE(UICamera::ClickObject(*closedBox));
    EXPECT_FALSE(box->isShowing());
    EXPECT_EQ(opened, 3);
}

TEST_F(TessComboBoxTest, SelectingFromCode)
{
    TessComboBox* box = MakeBox();
    int closed = 0;
    box->SetSubEvent(nullptr, [&] { ++closed; });
    AddNamed(*box, {"Solo", "Duo", "Squad"});

    // By name: the road of a click, so the close event runs although the list never opened.
    box->SelectItem("Squad");
    EXPECT_EQ(box->SelectedItem(), "Squad");
    EXPECT_THAT(calls, ElementsAre("Squad"));
    EXPECT_EQ(closed, 1);

    // A name no row has empties the selection.
    box->SelectItem("Trio");
    EXPECT_EQ(box->SelectedItem(), std::nullopt);
    EXPECT_EQ(box->SelectedItemIndex(), -1);
    EXPECT_EQ(closed, 1);

    // By index: -1 empties, an index of the list clicks, any other does nothing.
    box->SelectItem(0);
    EXPECT_EQ(box->SelectedItem(), "Solo");
    box->SelectItem(7);
    box->SelectItem(-2);
    EXPECT_EQ(box->SelectedItem(), "Solo");
    box->SelectItem(-1);
    EXPECT_EQ(box->SelectedItem(), std::nullopt);
    EXPECT_THAT(calls, ElementsAre("Squad", "Solo"));

    // Updating shows a row's text without a callback and without closing.
    closed = 0;
    box->UpdateSelection("Duo");
    EXPECT_EQ(box->SelectedItemIndex(), 1);
    box->UpdateSelection(2);
    EXPECT_EQ(box->SelectedItem(), "Squad");
    box->UpdateSelection(3);
    EXPECT_EQ(box->SelectedItem(), "Squad");
    box->UpdateSelection("Trio");
    EXPECT_EQ(box->SelectedItem(), std::nullopt);
    box->UpdateSelection(0);
    box->UpdateSelection(-1);
    EXPECT_EQ(box->SelectedItem(), std::nullopt);
    EXPECT_THAT(calls, ElementsAre("Squad", "Solo"));
    EXPECT_EQ(closed, 0);
}

TEST_F(TessComboBoxTest, DragAndWheelMoveOneRowPastTheThreshold)
{
    TessComboBox* box = MakeBox();
    box->SetMaxRow(4);
    AddNamed(*box, {"r0", "r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"});
    ASSERT_TRUE(UICamera::ClickObject(*box->Owner()->Find("SeletedBox")));
    Step();

    // A drag of exactly 50 px over a row adds up to 1.0: not past the threshold.
    const engine::Vector2 start = At(*RowBg(*box, 1));
    UICamera::InjectPress(start);
    UICamera::InjectMove({start.x, start.y + 50});
    EXPECT_EQ(box->CurrentIndex(), 0);
    EXPECT_FLOAT_EQ(box->ScrollDelta(), 1.0f);
    UICamera::InjectMove({start.x, start.y + 60});
    EXPECT_EQ(box->CurrentIndex(), 1) << "a longer drag in the same direction moves one row";
    EXPECT_EQ(box->ScrollDelta(), 0.0f);
    EXPECT_THAT(Shown(*box), ElementsAre("r1", "r2", "r3", "r4"));
    // Reversing discards what had gathered the other way.
    UICamera::InjectMove({start.x, start.y + 100});
    UICamera::InjectMove({start.x, start.y + 90});
    EXPECT_FLOAT_EQ(box->ScrollDelta(), -0.2f);
    UICamera::InjectRelease({start.x, start.y + 90});
    EXPECT_TRUE(calls.empty()) << "a drag is no click";

    // The wheel over a row scrolls through the same threshold, at most one row per turn.
    UIDragComboBox* drag = RowBg(*box, 2)->GetComponent<UIDragComboBox>();
    drag->OnScroll(0.6f);
    drag->OnScroll(0.6f);
    EXPECT_EQ(box->CurrentIndex(), 2);
    drag->OnScroll(-0.5f);
    drag->OnScroll(-3.0f);
    EXPECT_EQ(box->CurrentIndex(), 1);
    for (int i = 0; i < 20; ++i)
        box->Scroll(1.5f);
    EXPECT_EQ(box->CurrentIndex(), 6) << "the last four rows show at the end";
    EXPECT_THAT(Shown(*box), ElementsAre("r6", "r7", "r8", "r9"));

    // The marker: 5 wide, 40 x 4 x 4 / 10 = 64 high, 40 x 4 x 6 / 10 = 96 down; its x stays.
    engine::ui::UISprite* marker = box->Scrollbar();
    EXPECT_EQ(marker->Alpha(), 1.0f);
    EXPECT_EQ(marker->Width(), 5);
    EXPECT_EQ(marker->Height(), 64);
    EXPECT_EQ(marker->Owner()->LocalPosition(), (engine::Vector3{96, -96, 0}));
    EXPECT_EQ(box->ListBackground()->Height(), 160);

    // Showing again starts at the first row.
    box->Hide();
    box->Show();
    EXPECT_EQ(box->CurrentIndex(), 0);
    EXPECT_EQ(marker->Owner()->LocalPosition(), (engine::Vector3{96, 0, 0}));

    // An unbound forwarder does nothing.
    UIDragComboBox loose;
    loose.OnScroll(5.0f);
    loose.OnDrag({0, 500});
}

TEST_F(TessComboBoxTest, RefreshKeepsTheWindowInsideTheList)
{
    TessComboBox* box = MakeBox();
    // With no rows the background is one row high.
    box->Show();
    EXPECT_EQ(box->ListBackground()->Height(), 40);

    box->SetMaxRow(4);
    AddNamed(*box, {"r0", "r1", "r2", "r3", "r4", "r5"});
    for (int i = 0; i < 5; ++i)
        box->Scroll(2.0f);
    EXPECT_EQ(box->CurrentIndex(), 2);
    // Removing rows pulls the window back so it stays full.
    box->RemoveItem("r5");
    EXPECT_EQ(box->CurrentIndex(), 1);
    EXPECT_THAT(Shown(*box), ElementsAre("r1", "r2", "r3", "r4"));

    // SetMaxRow(0) keeps four rows but refreshes; fonts apply to the shown rows.
    box->SetFontSize(30);
    box->SetFontColor({200, 0, 0, 255});
    box->SetMaxRow(0);
    EXPECT_EQ(box->MaxRow(), 4);
    const auto& shown = *box->Items()[1];
    EXPECT_EQ(shown.uiLabel()->FontSize(), 30);
    EXPECT_EQ(shown.uiLabel()->GetColor().ToRgba32(), (engine::Rgba32{200, 0, 0, 255}));

    box->SetMaxRow(2);
    EXPECT_THAT(Shown(*box), ElementsAre("r1", "r2"));
    EXPECT_EQ(box->ListBackground()->Height(), 80);
    EXPECT_EQ(box->Scrollbar()->Height(), 32) << "40 x 2 x 2 / 5";

    // The panel keeps its clip centre and takes the new size.
    auto* panel = box->Owner()->GetComponent<engine::ui::UIPanel>();
    panel->SetBaseClipRegion({5, -60}, {100, 100});
    box->SetSize({220, 170});
    EXPECT_EQ(panel->BaseClipCenter(), (engine::Vector2{5, -60}));
    EXPECT_EQ(panel->BaseClipSize(), (engine::Vector2{220, 170}));
}

TEST_F(TessComboBoxTest, RemovedRowsWaitInTheFreeQueueAndComeBack)
{
    TessComboBox* box = MakeBox();
    AddNamed(*box, {"Solo", "Duo", "Squad"});
    SceneObject* duo = RowObject(*box, 1);

    box->RemoveItem("Duo");
    EXPECT_EQ(box->Count(), 2);
    EXPECT_THAT(box->GetItemNames(), ElementsAre("Solo", "Squad"));
    EXPECT_EQ(box->GetIndexOfItem("Duo"), -1);
    EXPECT_EQ(box->FreeItemCount(), 1u);
    EXPECT_FALSE(duo->ActiveSelf());
    EXPECT_EQ(duo->Name(), "");
    EXPECT_EQ(duo->Find("Label")->GetComponent<engine::ui::UILabel>()->Text(), "Duo")
        << "the text stays until the row is reused";
    box->RemoveItem("Trio");
    EXPECT_EQ(box->Count(), 2);

    // The next item takes the waiting row.
    AddNamed(*box, {"Trio"});
    EXPECT_EQ(RowObject(*box, 2), duo);
    EXPECT_EQ(duo->Name(), "Trio");
    EXPECT_EQ(box->FreeItemCount(), 0u);
    box->SelectItem("Trio");
    EXPECT_THAT(calls, ElementsAre("Trio"));

    box->ClearAllItem();
    EXPECT_EQ(box->Count(), 0);
    EXPECT_THAT(box->Items(), IsEmpty());
    EXPECT_EQ(box->FreeItemCount(), 3u);
    AddNamed(*box, {"a", "b", "c", "d"});
    EXPECT_EQ(box->Container()->ChildCount(), 5u) << "three reused, one made, and the marker";
    box->Clear();
    EXPECT_THAT(box->Items(), IsEmpty());
    EXPECT_EQ(box->FreeItemCount(), 4u);
}

TEST_F(TessComboBoxTest, ARowWithoutTextIsReusedInPlaceRatherThanListedTwice)
{
    TessComboBox* box = MakeBox();
    AddNamed(*box, {""});
    EXPECT_EQ(box->Count(), 0) << "a row without text is not in use";
    ASSERT_EQ(box->Items().size(), 1u);
    SceneObject* blank = RowObject(*box, 0);
    box->ClearAllItem();
    EXPECT_EQ(box->Items().size(), 1u) << "rows not in use stay in the list";

    AddNamed(*box, {"Solo"});
    ASSERT_EQ(box->Items().size(), 1u);
    EXPECT_EQ(RowObject(*box, 0), blank);
    EXPECT_EQ(box->Count(), 1);
    box->Show();
    EXPECT_EQ(box->ListBackground()->Height(), 40);
}

TEST_F(TessComboBoxTest, ATapOutsideClosesTheListOnceNoPointerIsDown)
{
    TessComboBox* box = MakeBox();
    AddNamed(*box, {"Solo", "Duo"});
    SceneObject* outside = SceneObject::Create("Elsewhere", root->Root());
    outside->SetLocalPosition({400, -200, 0});
    outside->AddComponent<engine::ui::UIBoxCollider>()->SetSize({100, 100});

    SceneObject* closedBox = box->Owner()->Find("SeletedBox");
    ASSERT_TRUE(UICamera::ClickObject(*closedBox));
    Step();
    ASSERT_TRUE(box->isShowing());

    // Held down on another collider, the list waits; the release closes it in the next frame.
    UICamera::InjectPress(At(*outside));
    Step();
    EXPECT_TRUE(box->isShowing());
    UICamera::InjectRelease(At(*outside));
    Step();
    EXPECT_FALSE(box->isShowing());

    // A tap on nothing clears the selection, which lies outside the box too.
    ASSERT_TRUE(UICamera::ClickObject(*closedBox));
    UICamera::InjectClick(At(-600, -340));
    Step();
    EXPECT_FALSE(box->isShowing());

    // Shown from code while something outside is selected, it closes at once.
    UICamera::SetSelectedObject(outside);
    box->Show();
    Step();
    EXPECT_FALSE(box->isShowing());
    EXPECT_TRUE(calls.empty());
}

TEST_F(TessComboBoxTest, ABoxThatNeverHadItemsClosesOnTheFirstFrame)
{
    TessComboBox* box = MakeBox();
    ASSERT_TRUE(UICamera::ClickObject(*box->Owner()->Find("SeletedBox")));
    EXPECT_TRUE(box->isShowing());
    Step();
    EXPECT_FALSE(box->isShowing()) << "no colliders were collected: nothing counts as inside";
}

TEST_F(TessComboBoxTest, WithoutTheRowTemplateNothingIsAdded)
{
    TessComboBox::ComboBoxItem::ResetItemTemplate();
    QeResourceManager::ResetInstanceForTests();
    Resources().Init();
    TessComboBox* box = MakeBox();
    AddNamed(*box, {"Solo"});
    EXPECT_EQ(box->Count(), 0);
    EXPECT_THAT(box->Items(), IsEmpty());
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "ComboBoxItem"));
}

} // namespace
