/*
 * Covers the display helpers: text lookup and fonts for labels, a scroll view that jumps to the
 * end of its content, and a size clamp for sprites and textures. The LabelKit fixture loads a
 * small text table into LocalizationDB and installs hooks on UILabel; both are static state, so
 * TearDown must undo them. Its labels come from layouts because the key lookup happens on
 * enabling, when the text must already be there. The Typewriter fixture stacks rows under a
 * clipped panel and measures where their edges lie within the clip region.
 */
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "support/TestWorld.h"
#include "support/UITestRoot.h"
#include "ui/kit/DisplayKitComponents.h"
#include "ui/kit/GoogleUILabel.h"
#include "ui/kit/LabelLocalization.h"
#include "ui/kit/TypewriterScrollView.h"
#include "ui/kit/UIBasicSpriteExtend.h"

#include <cmath>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::SceneObject;
using engine::ui::UICamera;
using engine::ui::UILabel;

namespace
{

// A boot text table from (key, Korean text, Japanese text) rows; the other columns hold the key.
std::shared_ptr<engine::TextAsset> Table(const std::vector<std::array<std::string, 3>>& rows)
{
    // The column separator, written as the UTF-8 bytes of a single character.
    const std::string bar = "\xE2\x94\x83";
    std::string text;
    for (const auto& [key, korean, japanese] : rows)
    {
        std::string line = key;
        // A column's position is the number of its language, with the key in column 0, so each
        // line has 16 columns. In the "Greeting" row the Korean and Japanese columns hold their
        // texts and the other 13 repeat "Greeting".
        for (int language = 1; language <= 15; ++language)
            line += bar + (language == static_cast<int>(SupportLanguage::Korean)     ? korean
                           : language == static_cast<int>(SupportLanguage::Japanese) ? japanese
                                                                                     : key);
        text += line + "\n";
    }
    return std::make_shared<engine::TextAsset>("StartText.txt",
                                               std::vector<uint8_t>(text.begin(), text.end()));
}

class LabelKit : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        engine::ui::RegisterUIComponents();
        RegisterDisplayKitComponents();
        LocalizationDB::ResetForTests();
        // Set before the table is loaded. The tests then expect Korean text without calling
        // SetLanguage.
        services.Device().SetLanguage(engine::SystemLanguage::Korean);
        // The doubled backslash puts a backslash and an 'n' in the table, two characters that the
        // lookup has to turn into a line break. "Outer" holds another key as its text, to test a
        // second lookup.
        LocalizationDB::StartTextLoad(Table({{"Greeting", "안녕\\n하세요", "こんにちは"},
                                             {"Outer", "#Inner", "#Inner"},
                                             {"Inner", "속", "中"}}));
        InstallLabelLocalization();
    }
    void TearDown() override
    {
        // The hooks belong to the class, not to a label, so if they stayed, labels in later tests
        // would still ask for localized texts and fonts.
        UILabel::SetTextKeyLookup(nullptr);
        UILabel::SetLanguageFontProvider(nullptr);
        LocalizationDB::ResetForTests();
        EngineFixture::TearDown();
    }

    // A label made as a layout makes it: the text is read before the label wakes.
    template <class T = UILabel>
    T* FromLayout(const std::string& type, const std::string& text, bool active = true,
                  const char* font = nullptr)
    {
        // `type` must be the registered name of T or of a class derived from it; otherwise
        // GetComponent finds nothing and the result is null.
        nlohmann::json component{{"type", type}, {"text", text}};
        if (font != nullptr)
            component["font"] = font;
        auto layout = engine::ObjectTemplateFromJson(
            "Label.prefab", {{"name", "Label"}, {"active", active}, {"components", {component}}});
        return layout->Instantiate(ui.Root())->GetComponent<T>();
    }
    // Language changes do not reach an existing label by themselves; a label takes up a new key or
    // font when it is enabled, which this triggers.
    static void Reenable(UILabel* label)
    {
        label->Owner()->SetActive(false);
        label->Owner()->SetActive(true);
    }

    engine::ScopedFakeServices services;
    engine::UITestRoot ui{services};
};

TEST_F(LabelKit, AKeyTextIsLookedUpOnceWhenTheLabelIsFirstEnabled)
{
    UILabel* keyed = FromLayout("UILabel", "#Greeting", false);
    UILabel* inner = FromLayout("UILabel", "a#Greeting");
    UILabel* missing = FromLayout("UILabel", "#NoSuchKey");
    EXPECT_EQ(keyed->Text(), "#Greeting") << "nothing before the label is enabled";
    keyed->Owner()->SetActive(true);
    EXPECT_EQ(keyed->Text(), "안녕\n하세요") << "the text of the current language, backslash-n broken";
    EXPECT_EQ(keyed->PrintedLines().size(), 2u);
    EXPECT_EQ(inner->Text(), "a#Greeting") << "a '#' past the first character is plain text";
    // A key that is not in the table shows as the key without its '#', and the miss is logged.
    EXPECT_EQ(missing->Text(), "NoSuchKey");
    EXPECT_TRUE(logs->Contains("[LocalizationDB] NoSuchKey"));

    // The key is gone from the text: a later language reaches the label only through a new key.
    LocalizationDB::SetLanguage(SupportLanguage::Japanese);
    Reenable(keyed);
    EXPECT_EQ(keyed->Text(), "안녕\n하세요");
    // The first lookup replaced "#Greeting" with the Korean text, so the key has to be set again
    // before an enable can fetch the Japanese one.
    keyed->SetText("#Greeting");
    Reenable(keyed);
    EXPECT_EQ(keyed->Text(), "こんにちは");
}

TEST_F(LabelKit, LabelsTakeTheLanguageFontUnlessOneWasForced)
{
    // The font named in the layout gives way to the language font on enabling; only SetFontForce
    // holds against it.
    UILabel* normal = FromLayout("UILabel", "x", true, "Fonts/Other");
    // Made inactive so that the forced font is in place before the first enable.
    UILabel* forced = FromLayout("UILabel", "x", false);
    forced->SetFontForce("Fonts/Fixed");
    forced->Owner()->SetActive(true);
    EXPECT_EQ(normal->Font(), LocalizationDB::kTessFont);
    EXPECT_EQ(forced->Font(), "Fonts/Fixed");

    LocalizationDB::SetLanguage(SupportLanguage::Japanese);
    Reenable(normal);
    Reenable(forced);
    EXPECT_EQ(normal->Font(), LocalizationDB::kJapaneseFont) << "the new language's font on the next enable";
    EXPECT_EQ(forced->Font(), "Fonts/Fixed");
}

TEST_F(LabelKit, GoogleLabelsUseTheAlternativeFontAndResolveAKeyGivenByAKey)
{
    auto* google = FromLayout<GoogleUILabel>("GoogleUILabel", "#Outer", false);
    ASSERT_NE(google, nullptr);
    google->SetFontForce("Fonts/Fixed");
    google->Owner()->SetActive(true);
    // "#Outer" gives "#Inner", which is itself a key and gives the final text. The plain label
    // below stops after the first step.
    EXPECT_EQ(google->Text(), "속") << "the looked-up \"#Inner\" is looked up once more";
    EXPECT_EQ(google->Font(), LocalizationDB::kGoogleFont) << "whatever font was forced";
    EXPECT_EQ(FromLayout("UILabel", "#Outer")->Text(), "#Inner") << "a plain label looks up once";
    EXPECT_EQ(FromLayout<GoogleUILabel>("GoogleUILabel", "plain")->Text(), "plain");
}

// A 200 x 100 clipping view at the root's origin over 100 x 40 rows stacked from y = 0 down.
class Typewriter : public engine::EngineFixture
{
protected:
    TypewriterScrollView* MakeView(engine::ui::ScrollMovement movement, engine::ui::Pivot contentPivot,
                                   int rows, engine::Vector2 rowSize = {100, 40})
    {
        list = SceneObject::Create("Log", ui.Root());
        panel = list->AddComponent<engine::ui::UIPanel>();
        panel->SetClipping(engine::ui::Clipping::SoftClip);
        // The region is centred on the origin, so its edges lie at x = -100 and 100 and y = -50
        // and 50. With zero softness the content can be compared with exactly these numbers.
        panel->SetBaseClipRegion({0, 0}, {200, 100});
        panel->SetClipSoftness({0, 0});
        auto* view = list->AddComponent<TypewriterScrollView>();
        view->SetMovement(movement);
        view->SetContentPivot(contentPivot);
        for (int i = 0; i < rows; ++i)
            AddRow(rowSize);
        return view;
    }
    void AddRow(engine::Vector2 size)
    {
        SceneObject* row = SceneObject::Create("Row" + std::to_string(_rows), list);
        // The offset comes from this row's own height and the count so far, so the rows stack
        // without gaps or overlaps as long as they share one height. The count carries on after
        // MakeView, which puts later rows below the earlier ones.
        row->SetLocalPosition({0, -size.y * static_cast<float>(_rows), 0});
        row->AddComponent<engine::ui::UIWidget>()->SetDimensions(static_cast<int>(size.x),
                                                                 static_cast<int>(size.y));
        // The collider catches the pointer and the drag component passes the movement on to the
        // scroll view; the drag test needs both.
        row->AddComponent<engine::ui::UIBoxCollider>()->SetSize(size);
        row->AddComponent<engine::ui::UIDragScrollView>();
        ++_rows;
    }
    // The content's rectangle as it shows within the clip region's space.
    engine::Rect Shown(const engine::ui::UIScrollView& view) const
    {
        // Scrolling moves the list object itself, so its position is added to the bounds to
        // compare them with the fixed clip region.
        return view.Bounds().Offset({list->LocalPosition().x, list->LocalPosition().y});
    }

    engine::ScopedFakeServices services;
    engine::UITestRoot ui{services};
    SceneObject* list = nullptr;
    engine::ui::UIPanel* panel = nullptr;

private:
    int _rows = 0;
};

TEST_F(Typewriter, AVerticalLogKeepsItsNewestLineInView)
{
    using engine::ui::Pivot;
    using engine::ui::ScrollMovement;
    TypewriterScrollView* view = MakeView(ScrollMovement::Vertical, Pivot::Top, 5);
    view->ResetPosition();
    // Five rows are 200 units tall, twice the region. With the top at 50 the bottom lies at -150,
    // so UpdatePosition has to lift the list by 100.
    EXPECT_FLOAT_EQ(Shown(*view).yMax, 50) << "the plain reset shows the top";
    view->UpdatePosition();
    EXPECT_FLOAT_EQ(Shown(*view).yMin, -50) << "the bottom (the newest line) meets the region's bottom";
    // The flag must be clear after an update, because while it is set further updates do nothing.
    EXPECT_FALSE(view->IgnoreCallbacks());

    AddRow({100, 40});
    view->UpdatePosition();
    // The sixth row reaches down to -90 until the update lifts the list by another 40.
    EXPECT_FLOAT_EQ(Shown(*view).yMin, -50) << "a line added later comes into view";

    // While callbacks are ignored nothing moves.
    const engine::Vector3 before = list->LocalPosition();
    AddRow({100, 40});
    view->SetIgnoreCallbacks(true);
    view->UpdatePosition();
    EXPECT_EQ(list->LocalPosition(), before);
    // The update returns without clearing a flag that the caller set.
    EXPECT_TRUE(view->IgnoreCallbacks());
}

TEST_F(Typewriter, APlayerMayDragBackThroughTheLog)
{
    using engine::ui::Pivot;
    using engine::ui::ScrollMovement;
    TypewriterScrollView* view = MakeView(ScrollMovement::Vertical, Pivot::Top, 5);
    // No spring or other drag effect may pull the content back, or the distance measured below
    // would not be exact.
    view->SetDragEffect(engine::ui::DragEffect::None);
    view->SetMomentumAmount(0.0f); // the content goes exactly as far as the pointer
    view->UpdatePosition();
    ASSERT_FLOAT_EQ(Shown(*view).yMin, -50);

    // The newest line sits at -30; dragging it 60 units down brings older lines into view.
    UICamera::InjectPress(ui.ScreenPoint({0, -30}));
    // Two moves of 30 units make up the drag of 60. The bottom goes from -50 to -110 and the top
    // from 150 to 90, still above the region's edge at 50, so the drag does not reach the end of
    // the content.
    UICamera::InjectMove(ui.ScreenPoint({0, -60}));
    UICamera::InjectMove(ui.ScreenPoint({0, -90}));
    UICamera::InjectRelease(ui.ScreenPoint({0, -90}));
    RunFrames(5);
    EXPECT_NEAR(Shown(*view).yMin, -110, 1e-3) << "a drag does not snap back to the end";

    // The scroll wheel moves it too, and it stays where the wheel left it.
    view->Scroll(-1.0f);
    // Gives the wheel's movement time to settle; the ten frames after it then show that nothing
    // drifts or jumps back to the newest line.
    RunFrames(30);
    const float afterWheel = Shown(*view).yMin;
    EXPECT_GT(std::fabs(afterWheel + 110.0f), 0.1f);
    RunFrames(10);
    EXPECT_FLOAT_EQ(Shown(*view).yMin, afterWheel);
}

TEST_F(Typewriter, EachMovableAxisShowsTheEndAwayFromThePivot)
{
    using engine::ui::Pivot;
    using engine::ui::ScrollMovement;
    // A row of wide cells seen from the left: the right end shows; the fixed vertical axis keeps
    // its place.
    TypewriterScrollView* view = MakeView(ScrollMovement::Horizontal, Pivot::Left, 1, {500, 40});
    const float y = list->LocalPosition().y;
    view->UpdatePosition();
    // The cell is 500 wide and the region 200, so with its right edge at 100 it reaches left to
    // -400. With the right pivot below it spans -100 to 400 instead.
    EXPECT_FLOAT_EQ(Shown(*view).xMax, 100);
    EXPECT_FLOAT_EQ(list->LocalPosition().y, y);

    view->SetContentPivot(Pivot::Right);
    view->UpdatePosition();
    EXPECT_FLOAT_EQ(Shown(*view).xMin, -100) << "a right pivot shows the left end";

    // A log that grows upwards from a bottom pivot shows its top.
    view->SetMovement(ScrollMovement::Vertical);
    view->SetContentPivot(Pivot::Bottom);
    // Three rows of 40 make 120 units, more than the region's 100, so the top and the bottom
    // cannot both be in view and the pivot decides which end shows.
    AddRow({500, 40});
    AddRow({500, 40});
    view->UpdatePosition();
    EXPECT_FLOAT_EQ(Shown(*view).yMax, 50);
}

class SpriteClamp : public engine::EngineFixture
{
};

TEST_F(SpriteClamp, ClampKeepsTheShapeAndFreesTheAspectRule)
{
    using engine::ui::AspectRatioSource;
    struct Case
    {
        engine::Vector2 size, min, max;
        int width, height;
    };
    // In the first case the width drops from 300 to 200 and the height follows as 100 * 200 / 300
    // = 66.7, rounded to 67. In the third the same step leaves 66.7, still over 50, so the height
    // becomes 50 and the width 150. In the fourth, 20 x 10 has to double its height's share: a
    // least height of 50 needs a width of 100, which is more than the least width.
    const Case cases[] = {
        {{300, 100}, {50, 50}, {200, 200}, 200, 67},    // too wide: width limited, height follows
        {{100, 300}, {50, 50}, {200, 200}, 67, 200},    // too tall: height limited, width follows
        {{300, 100}, {50, 50}, {200, 50}, 150, 50},     // both: the width first, then the height
        {{20, 10}, {50, 50}, {200, 200}, 100, 50},      // too small: grown to the least width
        {{120, 80}, {50, 50}, {200, 200}, 120, 80},     // within both: left alone
        {{300, 100}, {50, 50}, {200.4f, 200}, 200, 67}, // limits are rounded with the size
    };
    for (const Case& c : cases)
    {
        SceneObject* object = SceneObject::Create("Icon");
        auto* sprite = object->AddComponent<engine::ui::UISprite>();
        sprite->SetDimensions(static_cast<int>(c.size.x), static_cast<int>(c.size.y));
        UIBasicSpriteExtend::Clamp(*sprite, c.min, c.max);
        EXPECT_EQ(sprite->Width(), c.width) << c.size.x << " x " << c.size.y;
        EXPECT_EQ(sprite->Height(), c.height) << c.size.x << " x " << c.size.y;
        // The clamp works out both sides itself and leaves the rule off, even for a sprite that
        // needed no change.
        EXPECT_EQ(sprite->KeepAspectRatio(), AspectRatioSource::Free);
    }

    // A texture is clamped the same way, and stays free to take any size afterwards.
    auto* texture = SceneObject::Create("Picture")->AddComponent<engine::ui::UITexture>();
    texture->SetDimensions(300, 100);
    UIBasicSpriteExtend::Clamp(*texture, {50, 50}, {200, 200});
    texture->SetWidth(120);
    EXPECT_EQ(texture->Width(), 120);
    // Had the 3:1 shape still been enforced, a width of 120 would have pulled the height to 40;
    // staying at 67 shows that the sides are independent.
    EXPECT_EQ(texture->Height(), 67);
}

} // namespace
