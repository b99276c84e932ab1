/*
 * Checks reading typed properties from a JSON object into variables that already hold their
 * defaults. A read returns true and overwrites the variable when the value fits; otherwise it
 * returns false and leaves the variable alone, with a warning if the key was present but wrong.
 * The reader also remembers which keys were asked for, across the nested readers it hands out, so
 * that misspelt keys can be listed at the end. Template references go through a static registry
 * and an optional resolver, which is why the fixture clears that registry after each test.
 */
#include "engine/runtime/PropertyReader.h"

#include "engine/anim/Ease.h"
#include "engine/log/Log.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/Color.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using ::testing::ElementsAre;

namespace
{

enum class Fill
{
    Simple,
    Sliced,
    // The gap in the numbering makes sure that reading by number compares enum values and not
    // positions in a list.
    Tiled = 7,
};

// The reader can look up the names of an enum declared this way by itself, so reads into a Sound
// pass no list of names, unlike those into a Fill.
VH_ENUM(Sound, int32_t, NONE = 0, UI_BTN = 1, UI_POPUP_OPEN = 12)

class PropertyReaderTest : public ::testing::Test
{
protected:
    // The registry is static and outlives a test. A resolver left behind would keep references to
    // local variables of a test that has ended.
    void TearDown() override { TemplateRegistry::Clear(); }

    static nlohmann::json Entry(const char* text) { return nlohmann::json::parse(text); }
    std::vector<std::string> Warnings() const
    {
        // Only warnings are collected, so a test can count them without errors or other levels
        // getting in the way.
        std::vector<std::string> lines;
        for (const LogRecord& record : logs->Records())
        {
            if (record.level == LogLevel::Warning)
                lines.push_back(record.text);
        }
        return lines;
    }

    ScopedLogCapture logs;
};

TEST_F(PropertyReaderTest, GoodValuesOfEveryKindAreRead)
{
    const nlohmann::json entry = Entry(R"({
        "flag": true, "count": -3, "ratio": 0.25, "seconds": 2, "title": "Hi", "names": ["a", "b"],
        "at": [1, 2], "to": [1, 2], "scale": [1, 2, 3], "clip": [0, 1, 2, 3], "uv": [0.5, 0, 0.5, 1],
        "tint": "#FF000080", "shade": [0, 0.5, 1], "ease": "OutBack", "mask": [0, 5],
        "fill": "Sliced", "fillByNumber": 7, "sound": "UI_POPUP_OPEN", "soundByNumber": 1 })");
    PropertyReader read(entry, "Widget");

    bool flag = false;
    int count = 0;
    float ratio = 0;
    double seconds = 0;
    std::string title;
    std::vector<std::string> names;
    Vector2 at;
    // Starts at 9 so that a z of 1 afterwards can only come from the default passed to the read,
    // not from the variable being left alone.
    Vector3 to{9, 9, 9};
    Vector3 scale;
    float clip[4] = {};
    Rect uv;
    Color tint;
    Color shade;
    AnimationCurve ease;
    uint32_t mask = 0;
    Fill fill = Fill::Simple;
    Fill fillByNumber = Fill::Simple;
    Sound sound = Sound::NONE;
    Sound soundByNumber = Sound::NONE;

    // In these checks the read stands left of && so that it has filled the variable before the
    // comparison looks at it.
    EXPECT_TRUE(read.Bool("flag", flag) && flag);
    EXPECT_TRUE(read.Int("count", count) && count == -3);
    EXPECT_TRUE(read.Float("ratio", ratio) && ratio == 0.25f);
    EXPECT_TRUE(read.Double("seconds", seconds) && seconds == 2.0);
    EXPECT_TRUE(read.String("title", title) && title == "Hi");
    EXPECT_TRUE(read.Strings("names", names));
    EXPECT_THAT(names, ElementsAre("a", "b"));
    EXPECT_TRUE(read.Vec2("at", at));
    EXPECT_EQ(at, (Vector2{1, 2}));
    EXPECT_TRUE(read.Vec3("to", to, 1.0f));
    EXPECT_EQ(to, (Vector3{1, 2, 1})) << "a missing z takes the default";
    EXPECT_TRUE(read.Vec3("scale", scale));
    EXPECT_EQ(scale, (Vector3{1, 2, 3}));
    EXPECT_TRUE(read.Four("clip", clip));
    EXPECT_EQ(clip[3], 3.0f);
    EXPECT_TRUE(read.RectValue("uv", uv));
    // The last two numbers are sizes that are added to the first two: x runs from 0.5 to 0.5 + 0.5
    // = 1.0, y from 0 to 0 + 1 = 1.
    EXPECT_EQ(uv, (Rect{0.5f, 0, 1.0f, 1}));
    EXPECT_TRUE(read.ColorValue("tint", tint));
    // The last hex pair is alpha: 0x80 is 128, giving 128 / 255, about 0.502.
    EXPECT_TRUE(tint.ApproxEquals({1, 0, 0, 128 / 255.0f}));
    EXPECT_TRUE(read.ColorValue("shade", shade));
    // With three numbers the alpha is filled in as 1.
    EXPECT_TRUE(shade.ApproxEquals({0, 0.5f, 1, 1}));
    EXPECT_TRUE(read.Curve("ease", ease));
    EXPECT_EQ(ease.GetEase(), Ease::OutBack);
    // Each listed layer sets its own bit: layers 0 and 5 give 1 + 32 = 33.
    EXPECT_TRUE(read.LayerMask("mask", mask) && mask == 0b100001u);
    const auto fills = {std::pair{std::string_view("Simple"), Fill::Simple},
                        std::pair{std::string_view("Sliced"), Fill::Sliced},
                        std::pair{std::string_view("Tiled"), Fill::Tiled}};
    EXPECT_TRUE(read.Enum("fill", fill, fills) && fill == Fill::Sliced);
    EXPECT_TRUE(read.Enum("fillByNumber", fillByNumber, fills) && fillByNumber == Fill::Tiled);
    EXPECT_TRUE(read.Enum("sound", sound) && sound == Sound::UI_POPUP_OPEN);
    EXPECT_TRUE(read.Enum("soundByNumber", soundByNumber) && soundByNumber == Sound::UI_BTN);

    // Every key of the entry has been asked for by now, so none is left over.
    EXPECT_TRUE(read.UnknownKeys().empty());
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(PropertyReaderTest, BadValuesAreWarnedByKeyAndLeaveTheDefault)
{
    // One row holds the JSON text, the read to try on it and a part of the warning it must cause.
    struct Case
    {
        const char* entry;
        std::function<bool(const PropertyReader&)> read;
        const char* message;
    };
    // The variables start with recognisable values that the reads must not touch; they are checked
    // once after the loop, so a single bad row that wrote anything would show.
    int whole = 5;
    float number = 5;
    bool flag = true;
    std::string text = "kept";
    Vector2 two{5, 5};
    Vector3 three{5, 5, 5};
    Color colour = Color::White();
    AnimationCurve curve;
    uint32_t mask = 5;
    Fill fill = Fill::Tiled;
    Sound sound = Sound::UI_BTN;
    std::vector<std::string> list{"kept"};
    // Tiled is left out on purpose: the list passed in decides which names are known, so "Tiled"
    // is refused although the enum has it.
    const auto fills = {std::pair{std::string_view("Simple"), Fill::Simple}};
    // The numeric rows probe the limits of the target type: 3000000000 is above the int maximum of
    // 2147483647, 18446744073709551615 fits only an unsigned 64-bit integer, and 1e300 is a valid
    // double but far beyond a float's range of about 3.4e38. Layer 32 is one past the last bit of
    // a 32-bit mask.
    const Case cases[] = {
        {R"({"k": "big"})", [&](auto& r) { return r.Int("k", whole); }, "'k' must be a whole number"},
        {R"({"k": 1.5})", [&](auto& r) { return r.Int("k", whole); }, "'k' must be a whole number"},
        {R"({"k": 3000000000})", [&](auto& r) { return r.Int("k", whole); }, "'k' must be a whole number"},
        {R"({"k": 18446744073709551615})", [&](auto& r) { return r.Int("k", whole); },
         "'k' must be a whole number"},
        {R"({"k": 1e300})", [&](auto& r) { return r.Float("k", number); }, "'k' must be a number"},
        {R"({"k": "1"})", [&](auto& r) { return r.Float("k", number); }, "'k' must be a number"},
        {R"({"k": 1})", [&](auto& r) { return r.Bool("k", flag); }, "'k' must be true or false"},
        {R"({"k": 1})", [&](auto& r) { return r.String("k", text); }, "'k' must be a text"},
        {R"({"k": ["a", 1]})", [&](auto& r) { return r.Strings("k", list); }, "'k' must be a list of texts"},
        {R"({"k": [1]})", [&](auto& r) { return r.Vec2("k", two); }, "'k' must be an array of 2 numbers"},
        {R"({"k": [1, 2, 3, 4]})", [&](auto& r) { return r.Vec3("k", three); }, "2 or 3 numbers"},
        {R"({"k": "#12"})", [&](auto& r) { return r.ColorValue("k", colour); }, "hex colour"},
        {R"({"k": "Wobble"})", [&](auto& r) { return r.Curve("k", curve); }, "'k' is not a curve"},
        {R"({"k": [32]})", [&](auto& r) { return r.LayerMask("k", mask); }, "layers 0 to 31"},
        {R"({"k": "Tiled"})", [&](auto& r) { return r.Enum("k", fill, fills); }, "not a known name: 'Tiled'"},
        {R"({"k": 9})", [&](auto& r) { return r.Enum("k", fill, fills); }, "not a known number: 9"},
        {R"({"k": true})", [&](auto& r) { return r.Enum("k", sound); }, "must be a name or a number"},
        {R"({"k": "UI_BTNX"})", [&](auto& r) { return r.Enum("k", sound); }, "not a known name: 'UI_BTNX'"},
    };
    for (const Case& c : cases)
    {
        // The capture is shared by all rows, so without this the count of exactly one warning
        // would fail from the second row on.
        logs->Clear();
        const nlohmann::json entry = Entry(c.entry);
        PropertyReader read(entry, "Widget", "'Popup.prefab' Popup/Body");
        EXPECT_FALSE(c.read(read)) << c.entry;
        // Stops the test here on a wrong count, because the lines below index the first warning.
        ASSERT_EQ(Warnings().size(), 1u) << c.entry;
        EXPECT_THAT(Warnings()[0], ::testing::StartsWith("[Widget] 'Popup.prefab' Popup/Body: property "))
            << c.entry;
        EXPECT_THAT(Warnings()[0], ::testing::HasSubstr(c.message)) << c.entry;
        EXPECT_THAT(Warnings()[0], ::testing::EndsWith("; the default is kept")) << c.entry;
        EXPECT_TRUE(read.UnknownKeys().empty()) << "a bad value still names a known key: " << c.entry;
    }
    EXPECT_EQ(whole, 5);
    EXPECT_EQ(number, 5.0f);
    EXPECT_TRUE(flag);
    EXPECT_EQ(text, "kept");
    EXPECT_THAT(list, ElementsAre("kept"));
    EXPECT_EQ(two, (Vector2{5, 5}));
    EXPECT_EQ(three, (Vector3{5, 5, 5}));
    EXPECT_EQ(mask, 5u);
    EXPECT_EQ(fill, Fill::Tiled);
    EXPECT_EQ(sound, Sound::UI_BTN);
    EXPECT_FALSE(curve.IsKeyed());
}

TEST_F(PropertyReaderTest, MissingKeysAndNonObjectEntriesReadNothingSilently)
{
    // An array in place of an object: a lookup by key finds nothing and counts as a missing key,
    // so the default stays and no warning is written.
    const nlohmann::json list = nlohmann::json::array({1, 2});
    PropertyReader read(list, "Widget");
    int value = 7;
    EXPECT_FALSE(read.Int("k", value));
    EXPECT_FALSE(read.Has("k"));
    EXPECT_FALSE(read.Object("k").has_value());
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(read.UnknownKeys().empty());
    EXPECT_EQ(logs->Count(), 0u);
}

TEST_F(PropertyReaderTest, UnknownKeysAreThoseNobodyAskedForDownToTheNestedEntriesThatWereRead)
{
    // Holds four misspelt or unexpected keys at different depths (colour, absolut, bottm, targt)
    // and one list item, 3, that is not an object.
    const nlohmann::json entry = Entry(R"({
        "type": "Label", "text": "Hi", "colour": "red",
        "anchors": { "update": "OnStart", "left": { "target": "../Bg", "absolut": 4 }, "bottm": {} },
        "onFinished": [ { "method": "Done" }, { "method": "Again", "targt": "Body" }, 3 ],
        "table": { "whatever": 1 } })");
    PropertyReader read(entry, "Label");
    // Marks keys as known without reading them. "type" is in the entry and would be reported
    // otherwise; "enabled" is not in it, which does no harm.
    read.Accept({"type", "enabled"});
    std::string text;
    read.String("text", text);
    std::optional<PropertyReader> anchors = read.Object("anchors");
    ASSERT_TRUE(anchors);
    int update = 0;
    (void)anchors->Enum("update", update, {std::pair{std::string_view("OnStart"), 1}});
    // Taken from the nested reader, yet what is asked of it still counts for the root, whose
    // UnknownKeys call below covers the whole tree.
    std::optional<PropertyReader> left = anchors->Object("left");
    ASSERT_TRUE(left);
    std::string target;
    left->String("target", target);
    EXPECT_EQ(target, "../Bg");
    std::vector<PropertyReader> finishers;
    // Succeeds even though one item is unusable; that item is skipped with a warning that names
    // its index.
    ASSERT_TRUE(read.Objects("onFinished", finishers));
    EXPECT_EQ(finishers.size(), 2u) << "the entry that is not an object is left out";
    for (const PropertyReader& finisher : finishers)
    {
        std::string method;
        finisher.String("method", method);
    }
    // Read whole by another parser: what is inside is that parser's business.
    (void)read.Raw("table");

    // The names come out sorted rather than in the order written: "colour" precedes "anchors" in
    // the text but follows it here. A key nobody read is listed once by its path, and list items
    // carry their index, so the second finisher is onFinished[1].
    EXPECT_THAT(read.UnknownKeys(),
                ElementsAre("anchors.bottm", "anchors.left.absolut", "colour", "onFinished[1].targt"));
    EXPECT_TRUE(logs->Contains(LogLevel::Warning, "property 'onFinished[2]' must be an object"));
}

TEST_F(PropertyReaderTest, NestedReadersNameTheirKeyByItsPathAndShareQuietness)
{
    const nlohmann::json entry = Entry(R"({ "anchors": { "left": { "relative": "half" } } })");
    PropertyReader read(entry, "UILabel", "'A.prefab' A");
    float relative = 0;
    // Both optionals are dereferenced unchecked, which relies on the two keys being present as
    // objects in the entry above.
    read.Object("anchors")->Object("left")->Float("relative", relative);
    EXPECT_TRUE(logs->Contains(LogLevel::Warning,
                               "[UILabel] 'A.prefab' A: property 'anchors.left.relative' must be a number"));
    logs->Clear();
    // Set on the root only; the nested readers obtained after this inherit it, so the same bad
    // value no longer logs.
    read.SetQuiet(true);
    read.Object("anchors")->Object("left")->Float("relative", relative);
    EXPECT_EQ(logs->Count(), 0u);
}

TEST_F(PropertyReaderTest, TemplatePropertiesFindRegisteredOrResolvedTemplatesAndNameWhatIsMissing)
{
    // Registered under a name with the extension, while the entry below refers to it without.
    auto row = ObjectTemplateFromJson("UIL_Row.prefab", nlohmann::json::object());
    ASSERT_TRUE(TemplateRegistry::Register(row));
    auto resolved = ObjectTemplateFromJson("UIL_Far.prefab", nlohmann::json::object());
    std::vector<std::string> asked;
    // Records each name it is asked for, so the test can tell a registry hit from a resolver call.
    // It captures local variables by reference and may only be called while this test runs.
    TemplateRegistry::SetResolver(
        [&](std::string_view name) -> std::shared_ptr<ObjectTemplate>
        {
            asked.emplace_back(name);
            return name == "UIL_Far" ? resolved : nullptr;
        });

    const nlohmann::json entry =
        Entry(R"({ "row": "UIL_Row", "far": "UIL_Far", "gone": "UIL_Gone", "bad": 3 })");
    PropertyReader read(entry, "QeUIScrollView", "'UIL_List.prefab' UIL_List/Scroll");
    read.SetQuiet(true);
    std::shared_ptr<const ObjectTemplate> found;
    EXPECT_TRUE(read.Template("row", found));
    EXPECT_EQ(found, row) << "the registry answers with or without the extension";
    EXPECT_TRUE(read.Template("far", found));
    EXPECT_EQ(found, resolved);
    // A failed read leaves the pointer on the template found before it.
    EXPECT_FALSE(read.Template("gone", found));
    EXPECT_EQ(found, resolved);
    EXPECT_FALSE(read.Template("bad", found));
    // "UIL_Row" is absent because the registry answered it first, and the number 3 is refused
    // before any lookup. Only names the registry lacks reach the resolver.
    EXPECT_THAT(asked, ElementsAre("UIL_Far", "UIL_Gone"));
    // Even while quiet: what exists depends on what is loaded.
    EXPECT_TRUE(logs->Contains(LogLevel::Error,
                               "[QeUIScrollView] 'UIL_List.prefab' UIL_List/Scroll: property "
                               "'gone' names the template 'UIL_Gone', which does not exist"));
    TemplateRegistry::Clear();
    EXPECT_EQ(TemplateRegistry::Find("UIL_Far"), nullptr) << "Clear forgets the resolver too";
    // Still two: the Find after Clear did not call the old resolver, which would have recorded a
    // third name.
    EXPECT_EQ(asked.size(), 2u);
}

} // namespace
