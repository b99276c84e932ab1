/*
 * Tests the button that shrinks and darkens under a press and fires either on the toolkit's click
 * or on a release over itself, depending on its settings and the list it sits in. A firing marks
 * the button in a static slot and sets its state to CLICKED, runs its handlers, tells a shared
 * observer and plays a sound; both marks are cleared afterwards, even when a handler throws. While
 * one button fires, the click and release events of another are dropped, so a mark left behind
 * would silence them all. The remaining tests cover grey and blocked looks, rest colours, layout
 * settings and copying.
 */
#include "ui/kit/TessTweenButton.h"

#include "KitFixture.h"
#include "core/QeUserConfig.h"
#include "engine/anim/TweenPlayer.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITexture.h"
#include "ui/kit/KitComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::Color;
using engine::SceneObject;
using engine::Vector3;
using engine::ui::UILabel;
using engine::ui::UISprite;

namespace
{

// Results such as 0.8 - 0.25 are not exact in floats, so the channels are compared with a
// tolerance and printed when they differ.
void ExpectColor(const Color& actual, const Color& expected)
{
    EXPECT_TRUE(actual.ApproxEquals(expected))
        << "(" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << ")";
}

// A child widget without a collider (hits go to the button itself).
template <class W> W* ChildWidget(SceneObject* parent, const std::string& name, const Color& color)
{
    SceneObject* object = SceneObject::Create(name, parent);
    auto* widget = object->AddComponent<W>();
    // Set before the button is attached, so the button takes this as the colour to darken from and
    // to return to.
    widget->SetColor(color);
    return widget;
}

} // namespace

class TessTweenButtonTest : public KitFixture
{
};

// Uses a scale and colours other than 1, so that a press which set fixed values, or a release
// which put back plain white, would be noticed.
TEST_F(TessTweenButtonTest, PressShrinksAndDarkensTheWidgetsAndReleaseRestoresThem)
{
    const Color own{0.8f, 0.6f, 0.4f, 1.0f};
    SceneObject* object = MakeSpriteObject("Btn", {0, 0}, own);
    object->SetLocalScale({2, 2, 1});
    auto* icon = ChildWidget<UISprite>(object, "Icon", {1, 1, 1, 0.5f});
    auto* text = ChildWidget<UILabel>(object, "Text", {0.5f, 0.5f, 0.5f, 1});
    auto* listed = ChildWidget<UISprite>(object, "Frame", Color::White());
    // Names holding "new" in any mix of cases keep their colour; near misses do not.
    std::vector<UISprite*> kept;
    for (const char* name : {"New", "icon_NEW", "reNeWal"})
        kept.push_back(ChildWidget<UISprite>(object, name, Color::White()));
    // The letters are all there but not in a row, so this name does not count.
    auto* nearMiss = ChildWidget<UISprite>(object, "Ne_w", Color::White());
    // The list is filled in the callback, before the button prepares its press tweens. Frame would
    // be darkened by its name, so only the list can keep it white.
    Attach<TessTweenButton>(object, [&](TessTweenButton& b) { b.disableTweenList.emplace_back(listed); });
    Step();

    Press({0, 0});
    Step();
    // The press takes 0.98 of the resting scale: 2 becomes 1.96 and 1 becomes 0.98.
    EXPECT_EQ(object->LocalScale(), (Vector3{1.96f, 1.96f, 0.98f}));
    // Every colour channel loses 0.25 and alpha stays: 0.8, 0.6, 0.4 becomes 0.55, 0.35, 0.15,
    // while the icon keeps its alpha of 0.5.
    ExpectColor(object->GetComponent<UISprite>()->GetColor(), {0.55f, 0.35f, 0.15f, 1});
    ExpectColor(icon->GetColor(), {0.75f, 0.75f, 0.75f, 0.5f});
    ExpectColor(text->GetColor(), {0.25f, 0.25f, 0.25f, 1});
    ExpectColor(nearMiss->GetColor(), {0.75f, 0.75f, 0.75f, 1});
    ExpectColor(listed->GetColor(), Color::White());
    for (UISprite* sprite : kept)
        ExpectColor(sprite->GetColor(), Color::White());

    Release({0, 0});
    Step();
    EXPECT_EQ(object->LocalScale(), (Vector3{2, 2, 1}));
    ExpectColor(object->GetComponent<UISprite>()->GetColor(), own);
    ExpectColor(icon->GetColor(), {1, 1, 1, 0.5f});
    ExpectColor(text->GetColor(), {0.5f, 0.5f, 0.5f, 1});
    ExpectColor(nearMiss->GetColor(), Color::White());
}

// Compares a button with no press look at all to one that only shrinks.
TEST_F(TessTweenButtonTest, WithoutTweensOrColourTweensThePressLooksLessOrNothing)
{
    SceneObject* plain = MakeSpriteObject("Plain", {-200, 0}, Color::White());
    Attach<TessTweenButton>(plain, [](TessTweenButton& b) { b.enableTween = false; });
    SceneObject* scaleOnly = MakeSpriteObject("ScaleOnly", {200, 0}, Color::White());
    Attach<TessTweenButton>(scaleOnly, [](TessTweenButton& b) { b.disableColorTween = true; });
    Step();

    Press({-200, 0});
    Press({200, 0}, 0);
    Step();
    EXPECT_EQ(plain->LocalScale(), Vector3::One());
    // With enableTween off the player is not even added; a player that was merely idle would fail
    // here.
    EXPECT_EQ(plain->GetComponent<engine::TweenPlayer>(), nullptr);
    EXPECT_EQ(scaleOnly->LocalScale(), (Vector3{0.98f, 0.98f, 0.98f}));
    EXPECT_EQ(scaleOnly->GetComponent<engine::TweenColor>(), nullptr);
    ExpectColor(scaleOnly->GetComponent<UISprite>()->GetColor(), Color::White());
}

namespace
{
// Where the button sits or how it is set, which decides between firing on the toolkit's click and
// firing on release.
enum class Place
{
    Plain,       // no scroll view
    Strict,      // isStrictButton
    MovableList, // forwards drags to a vertical scroll view
    FixedList,   // forwards drags to a scroll view that cannot move
};

// What the pointer does, always starting with a press on the button.
enum class Gesture
{
    Tap,            // press and release on the button
    DragInside,     // press, release 30 units away, still on the button
    ReleaseOutside, // press on it, release off it
    PressOnly,      // press and hold
};

// One row of the firing table: the surroundings, the settings and the gesture, with the number of
// firings expected from them.
struct FiringCase
{
    const char* name;
    Place place;
    // Only together with triggerPreference does this make the button fire on the press down as
    // well.
    bool optionActive;
    // The user's setting, held by the config instance and not by the button.
    bool triggerPreference;
    Gesture gesture;
    // Also the number of observer calls and of sounds, since each firing gives one of both.
    int fires;
};
} // namespace

TEST_F(TessTweenButtonTest, FiresOnClickInMovableListsOrWhenStrictElseOnReleaseOverItself)
{
    // A drag of 30 units is no click any more, so strict buttons and those in a movable list stay
    // silent, while plain ones fire because the release is still over them. With option and
    // trigger both set, pressing down fires once and a release over the button once more: a tap
    // gives 2, holding gives 1, letting go outside gives 1.
    const FiringCase cases[] = {
        {"plain tap", Place::Plain, false, false, Gesture::Tap, 1},
        {"plain drag inside", Place::Plain, false, false, Gesture::DragInside, 1},
        {"plain release outside", Place::Plain, false, false, Gesture::ReleaseOutside, 0},
        {"plain press only", Place::Plain, false, false, Gesture::PressOnly, 0},
        {"strict tap", Place::Strict, false, false, Gesture::Tap, 1},
        {"strict drag inside", Place::Strict, false, false, Gesture::DragInside, 0},
        {"strict release outside", Place::Strict, false, false, Gesture::ReleaseOutside, 0},
        {"movable list tap", Place::MovableList, false, false, Gesture::Tap, 1},
        {"movable list drag", Place::MovableList, false, false, Gesture::DragInside, 0},
        {"fixed list drag", Place::FixedList, false, false, Gesture::DragInside, 1},
        {"fixed list release outside", Place::FixedList, false, false, Gesture::ReleaseOutside, 0},
        {"trigger + option: tap fires twice", Place::Plain, true, true, Gesture::Tap, 2},
        {"trigger + option: press-down fires", Place::Plain, true, true, Gesture::PressOnly, 1},
        {"trigger + option: down, not up outside", Place::Plain, true, true, Gesture::ReleaseOutside, 1},
        {"option without trigger", Place::Plain, true, false, Gesture::Tap, 1},
        {"trigger without option", Place::Plain, false, true, Gesture::PressOnly, 0},
        {"strict ignores the trigger", Place::Strict, true, true, Gesture::PressOnly, 0},
    };
    for (const FiringCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set in every round, on or off, because the config instance would otherwise carry the
        // last row's value into the next.
        QeUserConfig::Instance().SetIngameButtonTrigger(c.triggerPreference);
        SceneObject* holder = SceneObject::Create("Holder", root->Root());
        SceneObject* parent = holder;
        if (c.place == Place::MovableList || c.place == Place::FixedList)
        {
            holder->AddComponent<engine::ui::UIPanel>();
            auto* view = holder->AddComponent<engine::ui::UIScrollView>();
            view->SetMovement(c.place == Place::MovableList ? engine::ui::ScrollMovement::Vertical
                                                            : engine::ui::ScrollMovement::Custom);
            // Zero on both axes is what leaves the Custom view unable to move, so its button
            // counts as standing outside a list.
            view->SetCustomMovement({0, 0});
        }
        SceneObject* object = MakeSpriteObject("Btn", {0, 0}, Color::White(), parent);
        if (c.place == Place::MovableList || c.place == Place::FixedList)
            object->AddComponent<engine::ui::UIDragScrollView>();
        int fires = 0;
        auto* button = Attach<TessTweenButton>(object,
                                               [&](TessTweenButton& b)
                                               {
                                                   b.isStrictButton = c.place == Place::Strict;
                                                   b.optionActive = c.optionActive;
                                                   b.SetClickCallback([&] { ++fires; });
                                               });
        std::vector<TessTweenButton*> observed;
        engine::Subscription token =
            TessTweenButton::handler->Add([&](TessTweenButton* b) { observed.push_back(b); });
        sound->ClearLog();

        Press({0, 0});
        switch (c.gesture)
        {
        case Gesture::Tap:
            Release({0, 0});
            break;
        case Gesture::DragInside:
            // The move comes before the release, so the toolkit sees a drag and not two separate
            // points.
            engine::ui::UICamera::InjectMove(At({30, 0}));
            Release({30, 0});
            break;
        case Gesture::ReleaseOutside:
            Release({400, 0});
            break;
        case Gesture::PressOnly:
            break;
        }
        Step();

        EXPECT_EQ(fires, c.fires);
        // Builds a list of as many copies of the button as firings are expected: 2 gives the
        // button twice, 0 an empty list. The sounds below are compared in the same way.
        EXPECT_EQ(observed, std::vector<TessTweenButton*>(static_cast<size_t>(c.fires), button));
        EXPECT_EQ(Played(), std::vector<QeE_SOUND_FX_TYPE>(static_cast<size_t>(c.fires),
                                                           QeE_SOUND_FX_TYPE::UI_POPUP_OPEN));
        // Holds for a press that is still down too: the state belongs to the firing and not to the
        // pointer.
        EXPECT_EQ(button->state, BtnState::NONE);
        EXPECT_FALSE(TessTweenButton::current);
        // Let go only after the checks, so that this release cannot add a firing to them, and
        // before the next row, which has to start with no pointer down.
        if (c.gesture == Gesture::PressOnly)
            Release({0, 0});
        // The next row puts its button at the same place, and the callback refers to this round's
        // counter, so the button has to go before the round ends.
        engine::Destroy(holder);
        Step();
    }
}

// Events are sent to the buttons directly here, which passes by the hit test and shows what the
// button itself refuses.
TEST_F(TessTweenButtonTest, OneButtonFiresAtATimeAndOnlyWithItsColliderOn)
{
    SceneObject* first = MakeSpriteObject("First", {-200, 0});
    SceneObject* second = MakeSpriteObject("Second", {200, 0});
    auto* a = Attach<TessTweenButton>(first, [](TessTweenButton& b) { b.isStrictButton = true; });
    auto* b = Attach<TessTweenButton>(second, [](TessTweenButton& b) { b.isStrictButton = true; });
    int secondFires = 0;
    b->SetClickCallback([&] { ++secondFires; });
    std::vector<std::string> seen;
    a->SetClickCallback(
        [&]
        {
            seen.push_back(TessTweenButton::current == a ? "current" : "other");
            seen.push_back(a->state == BtnState::CLICKED ? "clicked" : "rest");
            // What a handler's own work could bring about: the other button's events.
            b->OnClick();
            b->OnPress(false);
            a->OnClick();
        });
    int firstFires = 0;
    a->AddClickCallback([&] { ++firstFires; });

    Tap({-200, 0});
    // Just one pair: the handler's own a->OnClick did not start the handlers a second time, which
    // would have recursed without end.
    EXPECT_EQ(seen, (std::vector<std::string>{"current", "clicked"}));
    EXPECT_EQ(firstFires, 1);
    EXPECT_EQ(secondFires, 0);
    Tap({200, 0});
    EXPECT_EQ(secondFires, 1) << "the firing is over, so the other button fires again";

    b->IsBlock(true);
    EXPECT_FALSE(b->isColliderEnabled());
    // A blocked button could not be hit by a tap anyway. The direct call shows that the button
    // checks its collider itself before firing.
    b->OnClick();
    EXPECT_EQ(secondFires, 1);
    b->IsBlock(false);
    b->OnClick();
    EXPECT_EQ(secondFires, 2);

    // Without a collider a button never fires.
    SceneObject* bare = SceneObject::Create("Bare", root->Root());
    auto* loose = bare->AddComponent<TessTweenButton>();
    int looseFires = 0;
    // Strict, so that the direct OnClick would fire if there were a collider.
    loose->isStrictButton = true;
    loose->SetClickCallback([&] { ++looseFires; });
    EXPECT_FALSE(loose->isColliderEnabled());
    loose->OnClick();
    EXPECT_EQ(looseFires, 0);
}

TEST_F(TessTweenButtonTest, AHandlerThatThrowsLeavesEveryButtonUsable)
{
    // Clicks and releases reach the firing by different ways, and each has to clean up after an
    // exception.
    for (bool strict : {true, false})
    {
        SCOPED_TRACE(strict ? "fires on click" : "fires on release");
        SceneObject* holder = SceneObject::Create("Holder", root->Root());
        auto* failing =
            Attach<TessTweenButton>(MakeSpriteObject("Failing", {-200, 0}, Color::White(), holder),
                                    [&](TessTweenButton& b) { b.isStrictButton = strict; });
        auto* other = Attach<TessTweenButton>(MakeSpriteObject("Other", {200, 0}, Color::White(), holder),
                                              [&](TessTweenButton& b) { b.isStrictButton = strict; });
        failing->SetClickCallback([] { throw std::runtime_error("handler failed"); });
        int fires = 0;
        other->SetClickCallback([&] { ++fires; });

        Tap({-200, 0});
        // The exception is caught on the way and its text logged; it does not reach the test.
        EXPECT_TRUE(logs->Contains("handler failed"));
        EXPECT_EQ(failing->state, BtnState::NONE);
        // If the slot were still taken, the tap on the other button below would be dropped.
        EXPECT_FALSE(TessTweenButton::current);
        Tap({200, 0});
        EXPECT_EQ(fires, 1);
        engine::Destroy(holder);
        Step();
    }
}

TEST_F(TessTweenButtonTest, ObserverSubscriptionsEndWithTheirToken)
{
    SceneObject* object = MakeSpriteObject("Btn", {0, 0});
    auto* button = Attach<TessTweenButton>(object, [](TessTweenButton& b) { b.isStrictButton = true; });
    // Stops the test here when there is no handler, since the lines below go through this pointer.
    ASSERT_TRUE(TessTweenButton::handler);
    int calls = 0;
    // The handler is shared by all buttons, so the callback adds 1 only for this one; the
    // comparison counts as 0 or 1.
    engine::Subscription token =
        TessTweenButton::handler->Add([&](TessTweenButton* b) { calls += b == button; });
    button->OnClick();
    TessTweenButton::handler->Remove(token);
    button->OnClick();
    EXPECT_EQ(calls, 1);
    // Zero also means that no earlier test has left a subscription behind in the static handler.
    EXPECT_EQ(TessTweenButton::handler->SubscriberCount(), 0u);
    TessTweenButton::handler->Excute(nullptr); // nobody listening: nothing happens
}

TEST_F(TessTweenButtonTest, GreyAndBlockedLooks)
{
    SceneObject* object = MakeSpriteObject("Btn", {0, 0});
    auto* icon = ChildWidget<UISprite>(object, "Icon", Color::White());
    const Color red{1, 0, 0, 1};
    auto* text = ChildWidget<UILabel>(object, "Text", red);
    text->SetEffect(engine::ui::LabelEffect::Outline);
    auto* button = Attach<TessTweenButton>(object);
    auto* sprite = object->GetComponent<UISprite>();
    auto* collider = object->GetComponent<engine::ui::UIBoxCollider>();

    // The first argument switches the collider, the second lets the look follow: sprites turn
    // grey, and labels take the grey label colour and lose their outline.
    button->isEnable(false, true);
    EXPECT_FALSE(collider->Enabled());
    EXPECT_TRUE(sprite->IsGrey());
    EXPECT_TRUE(icon->IsGrey());
    ExpectColor(text->GetColor(), TessTweenButton::ChildWidget::GRAY_LABEL_COLOR);
    EXPECT_EQ(text->Effect(), engine::ui::LabelEffect::None);

    // The label's red and its outline come back, so the button has to remember both from before it
    // went grey.
    button->isEnable(true, true);
    EXPECT_TRUE(collider->Enabled());
    EXPECT_FALSE(sprite->IsGrey());
    EXPECT_FALSE(icon->IsGrey());
    ExpectColor(text->GetColor(), red);
    EXPECT_EQ(text->Effect(), engine::ui::LabelEffect::Outline);

    // Blocking takes away the input but not the colours, unlike isEnable with its second argument
    // set.
    button->IsBlock(true);
    EXPECT_FALSE(collider->Enabled());
    EXPECT_FALSE(sprite->IsGrey());
    button->IsBlock(false);
    EXPECT_TRUE(collider->Enabled());

    // Greys the button's own sprite only; the children keep their look.
    button->spriteGrayScale(true);
    EXPECT_TRUE(sprite->IsGrey());
    EXPECT_FALSE(icon->IsGrey());
    button->spriteGrayScale(false);
    EXPECT_FALSE(sprite->IsGrey());
}

TEST_F(TessTweenButtonTest, ATextureButtonGetsTheGreyMaterialAndShowsGrey)
{
    SceneObject* object = MakeHittable("Tex", {0, 0});
    auto* texture = object->AddComponent<engine::ui::UITexture>();
    auto* button = Attach<TessTweenButton>(object);
    // The test gave the texture no material. The button supplies one, because a texture needs the
    // grey shader to be shown grey.
    ASSERT_NE(texture->GetMaterial(), nullptr);
    EXPECT_EQ(texture->ShaderName(), "Unlit/Transparent Colored (Gray)");

    button->GrayScale(true, false);
    EXPECT_TRUE(texture->IsGrey());
    // This flag is still set when the next call redraws the look as not grey, which shows that the
    // flag alone does not grey a texture.
    button->spriteGrayScale(true);
    button->GrayScale(false, false);
    EXPECT_FALSE(texture->IsGrey()) << "only the grey look greys a texture";
}

TEST_F(TessTweenButtonTest, HandlersAndRestColours)
{
    SceneObject* object = MakeSpriteObject("Btn", {0, 0});
    auto* icon = ChildWidget<UISprite>(object, "Icon", Color::White());
    auto* button = Attach<TessTweenButton>(object, [](TessTweenButton& b) { b.isStrictButton = true; });
    std::vector<int> calls;
    button->AddClickCallback([&] { calls.push_back(1); });
    button->AddClickCallback([&] { calls.push_back(2); });
    button->OnClick();
    button->SetClickCallback([&] { calls.push_back(3); });
    button->OnClick();
    // The first click runs 1 and 2 in the order they were added. SetClickCallback replaces them
    // both, so the second click adds only 3.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));

    // The rest colour of the button applies at once; the press darkens from it.
    const Color blue{0.5f, 0.5f, 1, 1};
    button->color(blue);
    ExpectColor(object->GetComponent<UISprite>()->GetColor(), blue);
    Press({0, 0});
    Step();
    // Darkened from the new colour and not from the layout's white: 0.5 - 0.25 is 0.25 and 1 -
    // 0.25 is 0.75.
    ExpectColor(object->GetComponent<UISprite>()->GetColor(), {0.25f, 0.25f, 0.75f, 1});
    Release({0, 0});
    Step();
    ExpectColor(object->GetComponent<UISprite>()->GetColor(), blue);

    // A child's rest colour changes at the next reset of the look.
    const Color green{0, 1, 0, 1};
    button->ChangeOriginColor(icon->Owner(), green);
    ExpectColor(icon->GetColor(), Color::White());
    // Nothing was grey here; the call serves to reset the look, and that is when the new rest
    // colour is applied.
    button->GrayScale(false, false);
    ExpectColor(icon->GetColor(), green);
}

// Checks that a layout can name every kit component, that a button reads its settings from JSON,
// and what a copy takes along.
TEST_F(TessTweenButtonTest, LayoutSettingsAndFactoryNames)
{
    RegisterKitComponents();
    for (const char* name : {"TessTweenButton", "TessTabButton", "TessRewardTabButton", "TessToggleButton",
                             "TessBigPopupTabButton", "TessBroadcastTabButton", "TessLeagueTabButton",
                             "TessParalleoTabButton", "ButtonProperty", "FadeControl"})
        EXPECT_NE(engine::ComponentFactory::Create(name), nullptr) << name;

    SceneObject* object = MakeSpriteObject("Btn", {0, 0});
    auto* icon = ChildWidget<UISprite>(object, "Icon", Color::White());
    // The sound is given by its enum name and the excluded widgets by their path below the button;
    // "Missing" matches no child on purpose.
    const nlohmann::json entry = {{"enabledFx", false},      {"onclickFXType", "UI_BTN"},
                                  {"isStrictButton", true},  {"optionActive", true},
                                  {"spriteGrayScale", true}, {"disableTweenList", {"Icon", "Missing"}}};
    // The settings are read before the button wakes, as they would be from a layout, so Icon is
    // already on the list when the press tweens are made.
    auto* button =
        Attach<TessTweenButton>(object, [&](TessTweenButton& b)
                                { b.ReadProperties(engine::PropertyReader(entry, "TessTweenButton")); });
    EXPECT_FALSE(button->enabledFx);
    EXPECT_EQ(button->onclickFXType, QeE_SOUND_FX_TYPE::UI_BTN);
    EXPECT_TRUE(button->isStrictButton);
    EXPECT_TRUE(button->optionActive);
    EXPECT_TRUE(button->spriteGrayScale());
    // The path without a widget is logged and left out, so the list holds no empty entry for it.
    ASSERT_EQ(button->disableTweenList.size(), 1u);
    EXPECT_EQ(button->disableTweenList[0].Get(), icon);
    EXPECT_EQ(icon->Owner()->GetComponent<engine::TweenColor>(), nullptr);
    EXPECT_TRUE(logs->Contains("no widget at 'Missing'"));

    // A copy keeps the settings and starts unprepared.
    auto copy = button->Clone();
    // Clone hands back the component base type; the cast checks that the copy is still a tween
    // button.
    auto* copied = dynamic_cast<TessTweenButton*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->isStrictButton);
    // The copy still has to find its own widgets, so it must not believe that this has been done.
    EXPECT_FALSE(copied->initialized);
    EXPECT_TRUE(copied->onClick.empty());
}
