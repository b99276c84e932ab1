/*
 * Drives the character-model, title-screen and popup scripts in small scenes built by hand, with
 * fake preferences and a fake device in place of real ones. The first fixture hands out its model
 * inactive, so a test can store a choice, shut the eyes or attach an animator before enabling it;
 * enabling is what makes the effect script read the stored parts choice. Clip events are then
 * fired by name through the animator, and their results are read from colours, drawables and
 * particle systems. The popup has a fixture of its own, which also restores the static click block
 * that an open popup sets.
 */
#include "match/presentation/Live2DScripts.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/model2d/ModelRuntimes.h"
#include "engine/platform/FakePreferences.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIWidget.h"
#include "match/presentation/SkinRenderer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <optional>

namespace
{
namespace model2d = engine::model2d;

// A character model as the renderers hold it: "<renderer>/Live2D/<skin>/AnimationCharacter",
// with an animator, an eye-blink controller, the optional part "Ribbon" among its drawables and
// two particle systems below it.
class Live2DScriptsTest : public engine::EngineFixture
{
protected:
    // Returns the model node, not the renderer at the top, and leaves it inactive. The fixture's
    // pointers follow the latest model, so a second call makes them point away from the first.
    engine::SceneObject* MakeModel(const std::string& rendererName,
                                   std::vector<std::string> parts = {"Ribbon"})
    {
        engine::SceneObject* renderer = engine::SceneObject::Create(rendererName);
        engine::SceneObject* node = engine::SceneObject::Create("Live2D", renderer);
        // The skin node's name supplies the preference key: "902" becomes "902_Switch".
        engine::SceneObject* skin = engine::SceneObject::Create("902", node);
        engine::SceneObject* model = engine::SceneObject::Create("AnimationCharacter", skin);
        // Switched off before the components are added. Otherwise the effect would be enabled at
        // once, before its parts list is assigned below and before the test has stored a choice.
        model->SetActive(false);
        model->AddComponent<model2d::DeformableRenderController>();
        blink = model->AddComponent<model2d::EyeBlinkController>();
        animator = model->AddComponent<engine::Animator>();
        engine::SceneObject* drawables = engine::SceneObject::Create("Drawables", model);
        // Body is never named as an optional part, so it serves as the control: it must stay
        // visible whatever happens to Ribbon.
        for (const char* name : {"Body", "Ribbon"})
            engine::SceneObject::Create(name, drawables)->AddComponent<model2d::DeformableDrawable>();
        // The order matters: "fxstart" plays the first system below the model, and the events test
        // expects that to be Sparkle.
        engine::SceneObject::Create("Sparkle", model)->AddComponent<engine::ParticleSystem>();
        engine::SceneObject::Create("Tears", model)->AddComponent<engine::ParticleSystem>();
        effect = model->AddComponent<Live2D_Effect>();
        effect->parts_name = std::move(parts);
        return model;
    }
    bool RibbonShown(engine::SceneObject* model) const
    {
        return model2d::FindDrawable(*model, "Drawables/Ribbon")->Visible();
    }

    engine::ScopedFakeServices services{7};
    model2d::EyeBlinkController* blink = nullptr;
    engine::Animator* animator = nullptr;
    Live2D_Effect* effect = nullptr;
};

TEST_F(Live2DScriptsTest, TheStoredPartsChoiceIsReadEachTimeTheModelIsEnabledInTheLobby)
{
    struct Case
    {
        // No value means that nothing is stored at all, which differs from storing an unknown
        // word.
        std::optional<std::string> stored;
        bool shown;
        bool partsSwitch;
    };
    // Just "Off" hides the parts. A missing entry, "On" and an unknown word such as "maybe" all
    // show them, so a damaged preference falls back to the full model.
    for (const Case& c : {Case{std::nullopt, true, true}, Case{"Off", false, false}, Case{"On", true, true},
                          Case{"maybe", true, true}})
    {
        SCOPED_TRACE(c.stored.value_or("(none)"));
        // The preferences last for the whole test, so they are emptied to keep one row's stored
        // value out of the next.
        services.Preferences().DeleteAll();
        if (c.stored)
            services.Preferences().SetString("902_Switch", *c.stored);
        engine::SceneObject* model = MakeModel("UIL_SkinRenderer");
        // Shut beforehand, so an opening of 1 afterwards must have been set by enabling the model.
        blink->SetEyeOpening(0.0f);
        model->SetActive(true);
        EXPECT_EQ(effect->cha_num, "902_Switch");
        EXPECT_TRUE(effect->parts_check);
        EXPECT_FLOAT_EQ(blink->EyeOpening(), 1.0f) << "the eyes open on every enable";
        EXPECT_EQ(RibbonShown(model), c.shown);
        EXPECT_EQ(effect->parts_switch, c.partsSwitch);
        // Three parents up from the model (skin, Live2D, renderer) is the root of the tree, so
        // nothing of this row remains for the next one.
        engine::DestroyImmediate(model->Parent()->Parent()->Parent());
    }
}

TEST_F(Live2DScriptsTest, TheSwitchTogglesThePartsAndStoresTheChoice)
{
    engine::SceneObject* model = MakeModel("UIL_SkinRenderer");
    model->SetActive(true);
    // With nothing stored the parts start shown, so the calls in this test go off, on, off, and
    // each one writes its result to the preferences.
    effect->Parts_Switch();
    EXPECT_FALSE(RibbonShown(model));
    EXPECT_TRUE(model2d::FindDrawable(*model, "Drawables/Body")->Visible()) << "only the optional parts";
    EXPECT_EQ(services.Preferences().GetString("902_Switch"), "Off");
    effect->Parts_Switch();
    EXPECT_TRUE(RibbonShown(model));
    EXPECT_EQ(services.Preferences().GetString("902_Switch"), "On");

    // The same model taken off and back in the lobby keeps the choice.
    effect->Parts_Switch();
    // The third call left "Off" stored. Enabling the model again reads it back, so the ribbon
    // stays hidden.
    model->SetActive(false);
    model->SetActive(true);
    EXPECT_FALSE(RibbonShown(model));
}

TEST_F(Live2DScriptsTest, TheMatchsOwnRendererShowsThePartsWhateverWasStored)
{
    // The scenes get empty builders: the test needs an active scene index, not any content.
    for (int index = 0; index <= 6; ++index)
        (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
    engine::SceneManager::LoadScene(2);
    // The models are made after this step, so the change of scene is complete and cannot take them
    // away with the old one.
    Step();
    services.Preferences().SetString("902_Switch", "Off");

    engine::SceneObject* inMatch = MakeModel("IngameSkinRenderer");
    // Hidden by hand first. A drawable that merely kept its default visibility would otherwise
    // pass the check without the script having done anything.
    model2d::FindDrawable(*inMatch, "Drawables/Ribbon")->SetVisible(false);
    inMatch->SetActive(true);
    EXPECT_TRUE(RibbonShown(inMatch));
    EXPECT_EQ(services.Preferences().GetString("902_Switch"), "Off") << "the lobby's choice stays";

    // Scene, skin and stored choice are the same as for the first model; only the renderer's name
    // differs, so that name decides whether the stored choice is passed over.
    engine::SceneObject* portrait = MakeModel("UIG_Portrait");
    portrait->SetActive(true);
    EXPECT_FALSE(RibbonShown(portrait)) << "another renderer in the match reads the choice";
}

TEST_F(Live2DScriptsTest, AModelWithoutOptionalPartsChangesNothing)
{
    services.Preferences().SetString("902_Switch", "Off");
    // An empty list makes parts_check false, and the stored "Off" then has nothing to hide.
    engine::SceneObject* model = MakeModel("UIL_SkinRenderer", {});
    model->SetActive(true);
    EXPECT_FALSE(effect->parts_check);
    // Even a direct call to hide goes through the list of names, so with no names both drawables
    // stay visible.
    effect->PartsOnOff(false);
    EXPECT_TRUE(RibbonShown(model));
    EXPECT_TRUE(model2d::FindDrawable(*model, "Drawables/Body")->Visible());
}

TEST_F(Live2DScriptsTest, TheClipsEventsBlinkFlashAndPlayParticlesByName)
{
    engine::SceneObject* model = MakeModel("UIL_SkinRenderer");
    // The smallest controller that will do: one state to be in and the float parameter into which
    // the blink event writes.
    auto table = std::make_shared<engine::AnimatorController>();
    table->parameters.push_back({"blinkdelay", engine::AnimatorParameterType::Float, 0.0f});
    engine::AnimatorLayer layer;
    layer.name = "Base Layer";
    engine::AnimatorState idle;
    idle.name = "Idle";
    layer.states.push_back(idle);
    table->layers.push_back(layer);
    animator->SetController(table);
    model->SetActive(true);
    auto* controller = model->GetComponent<model2d::DeformableRenderController>();

    // The speed is drawn anew at each event, so one draw would prove little; all twenty have to
    // lie between 0.05 and 0.3.
    for (int draw = 0; draw < 20; ++draw)
    {
        ASSERT_TRUE(animator->FireEvent("blinktime"));
        EXPECT_GE(effect->animspeed, 0.05f);
        EXPECT_LE(effect->animspeed, 0.3f);
    }
    // The value last drawn is also handed to the animator, where the clip can use it as its blink
    // delay.
    EXPECT_FLOAT_EQ(animator->GetFloat("blinkdelay"), effect->animspeed);

    ASSERT_TRUE(animator->FireEvent("colorchange"));
    EXPECT_EQ(controller->GetColor(), (engine::Color{0.9f, 0.4f, 0.1f, 1.0f}));
    EXPECT_FLOAT_EQ(effect->ResetTime(), Live2D_Effect::kFlashReset);
    // Two steps of 0.125 s bracket the reset: the colour still holds at 0.125 s and is white again
    // at 0.25 s. A change of kFlashReset beyond that span breaks one of the checks.
    RunFor(0.125);
    EXPECT_EQ(controller->GetColor(), (engine::Color{0.9f, 0.4f, 0.1f, 1.0f})) << "still flashing";
    RunFor(0.125);
    EXPECT_EQ(controller->GetColor(), engine::Color::White());

    auto* sparkle = model->Find("Sparkle")->GetComponent<engine::ParticleSystem>();
    auto* tears = model->Find("Tears")->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(animator->FireEvent("fxstart"));
    EXPECT_TRUE(sparkle->IsPlaying()) << "the first particle system below the model";
    // Starting a system by name also remembers it as the target, which the next event relies on.
    ASSERT_TRUE(animator->FireEvent("fxstart_target", std::string("Tears")));
    EXPECT_TRUE(tears->IsPlaying());
    EXPECT_EQ(effect->TargetFx(), tears);
    // A failed lookup warns and leaves the remembered target alone, so a misspelt name in a clip
    // does not clear it.
    ASSERT_TRUE(animator->FireEvent("fxstop_target", std::string("Nowhere")));
    EXPECT_EQ(effect->TargetFx(), tears) << "a name that finds nothing keeps the last target";
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "no particle system \"Nowhere\""));
    ASSERT_TRUE(animator->FireEvent("fx_allclear"));
    EXPECT_FALSE(sparkle->IsPlaying());
    EXPECT_FALSE(tears->IsPlaying());
    // Clearing stops the systems but keeps them in the list, so they can still be reached
    // afterwards.
    EXPECT_EQ(effect->AllFx().size(), 2u);
}

TEST_F(Live2DScriptsTest, TheAuthoringHelperPreparesACharacterAndASmallAvatar)
{
    engine::SceneObject* root = engine::SceneObject::Create("L2D_Authoring");
    engine::SceneObject* character = engine::SceneObject::Create("Character", root);
    character->AddComponent<model2d::DeformableRenderController>();
    auto* helper = character->AddComponent<Live2DComponent>();
    engine::SceneObject* params = engine::SceneObject::Create("Parameters", character);
    // Just the right eye exists, so that the left one in the expected list can come only from the
    // character's fixed rule.
    engine::SceneObject::Create("ParamEyeROpen", params);
    engine::SceneObject::Create("Hair", character);

    helper->Live2DCharacter();
    EXPECT_EQ(character->GetComponent<model2d::DeformableRenderController>()->GetSortingMode(),
              model2d::SortingMode::BackToFrontOrder);
    ASSERT_NE(character->GetComponent<Live2D_Effect>(), nullptr);
    ASSERT_NE(character->GetComponent<engine::Animator>(), nullptr);
    auto* eyes = character->GetComponent<model2d::EyeBlinkController>();
    ASSERT_NE(eyes, nullptr);
    // The order of the list counts in this comparison: left first, then right.
    EXPECT_EQ(eyes->BlinkParameters(),
              (std::vector<std::string>{"Parameters/ParamEyeLOpen", "Parameters/ParamEyeROpen"}))
        << "a character's left eye is marked even where the model lacks it";
    // The layer is passed down to children. The check on root makes sure it does not also climb to
    // the parent, which would change unrelated siblings.
    EXPECT_EQ(character->Find("Hair")->Layer(), Live2DComponent::kUILayer);
    EXPECT_EQ(root->Layer(), 0) << "only the target and below";

    // A small avatar without its animation kind registered: logged, the rest prepared.
    engine::SceneObject* avatar = engine::SceneObject::Create("Avatar");
    auto* sd = avatar->AddComponent<Live2DComponent>();
    sd->SDCharacter();
    // Guards the premise of the warning below: if another test registered this kind, the branch
    // under test would not be taken.
    ASSERT_FALSE(engine::ComponentFactory::Contains("SDCharacterAnimation"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "SDCharacterAnimation is not registered"));
    // The position component is there although the animation kind was missing, so that gap does
    // not cut the preparation short.
    ASSERT_NE(avatar->GetComponent<Live2DPositionForTest>(), nullptr);
    EXPECT_FLOAT_EQ(avatar->GetComponent<Live2DPositionForTest>()->y, Live2DComponent::kSDCharacterY);
    // The avatar has no Parameters node. A character would still get its left eye marked, while
    // here the list stays empty.
    EXPECT_TRUE(avatar->GetComponent<model2d::EyeBlinkController>()->BlinkParameters().empty())
        << "a small avatar marks only the eyes it has";
}

TEST_F(Live2DScriptsTest, TheTitleModelKeepsItsFrameAcrossAspects)
{
    struct Case
    {
        int width, height;
        float parentY;
        float offset, scale;
    };
    // The two wide screens, 16:9 and 20:9, keep offset 0 and scale 2.7, and the parent's height of
    // 30 is ignored. At 1000x800, ratio 1.25, the offset is (120 + parentY) * 0.59: 70.8 for a
    // parent at 0 and 76.7 for one at 10. A width of zero falls back to the wide values.
    for (const Case& c : {Case{1920, 1080, 0.0f, 0.0f, 2.7f}, Case{2400, 1080, 30.0f, 0.0f, 2.7f},
                          Case{1000, 800, 0.0f, 120.0f * 0.59f, 3.857f},
                          Case{1000, 800, 10.0f, 130.0f * 0.59f, 3.857f}, Case{0, 800, 0.0f, 0.0f, 2.7f}})
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const auto framing = Live2D_Title_Resize::FramingFor(c.width, c.height, c.parentY);
        EXPECT_NEAR(framing.offset, c.offset, 1e-3);
        EXPECT_NEAR(framing.scale, c.scale, 1e-3);
    }

    // The script sits on the middle node: it moves its own object up or down and scales the rigged
    // child, so the two results are read from different nodes.
    engine::SceneObject* title = engine::SceneObject::Create("Title");
    engine::SceneObject* frame = engine::SceneObject::Create("Frame", title);
    engine::SceneObject* rigged = engine::SceneObject::Create("Rigged", frame);
    auto* mask =
        engine::SceneObject::Create("Mask", rigged)->AddComponent<model2d::DeformableMaskController>();
    auto* resize = frame->AddComponent<Live2D_Title_Resize>();
    services.Device().SetScreenSize(1000, 800);
    Step();
    // Title is at height 0, so this is the table's third row: 120 * 0.59 = 70.8.
    EXPECT_NEAR(frame->LocalPosition().y, 70.8f, 1e-3);
    EXPECT_NEAR(rigged->LocalScale().x, 3.857f, 1e-3);
    EXPECT_FLOAT_EQ(rigged->LocalScale().z, 1.0f);
    // The size changes while the script is running, and one step is enough for it to go back to
    // the wide frame, so the screen is not measured just at the start.
    services.Device().SetScreenSize(1920, 1080);
    Step();
    EXPECT_FLOAT_EQ(frame->LocalPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(rigged->LocalScale().x, 2.7f);
    // Destroying the script must leave the mask without its render texture, even though the mask
    // itself lives on.
    engine::DestroyImmediate(resize);
    EXPECT_FALSE(mask->HoldsRenderTexture());
}

TEST_F(Live2DScriptsTest, TheEyeEffectFollowsItsVertexAndStaysForAVertexTheMeshLacks)
{
    engine::SceneObject* model = engine::SceneObject::Create("Model");
    engine::SceneObject* drawables = engine::SceneObject::Create("Drawables", model);
    auto* eye = engine::SceneObject::Create("eyefx", drawables)->AddComponent<model2d::DeformableDrawable>();
    // Three vertices, counted from 0, so vertex_num 2 is the last of them and 9 lies outside the
    // mesh.
    eye->SetVertexPositions({{0, 0, 0}, {1, 2, 0}, {3, 4, 0}});
    engine::SceneObject* fx = engine::SceneObject::Create("Eye_FX", model);
    auto* pin = model->AddComponent<Live2D_VertexPosition>();
    pin->vertex_num = 2;
    Step();
    EXPECT_FLOAT_EQ(fx->LocalPosition().x, 3.0f);
    // Only the followed vertex moves. The effect has to read the positions again at the next step
    // instead of keeping those it first saw.
    eye->SetVertexPositions({{0, 0, 0}, {1, 2, 0}, {5, 6, 0}});
    Step();
    EXPECT_FLOAT_EQ(fx->LocalPosition().y, 6.0f);
    // An index past the end leaves the effect at its last place, x = 5, and does not send it to
    // the origin.
    pin->vertex_num = 9;
    Step();
    EXPECT_FLOAT_EQ(fx->LocalPosition().x, 5.0f);
}

// The motion-preview popup: its frame, list content and reverse button.
class Live2DPopupTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        popupObject = engine::SceneObject::Create("Live2DPopup");
        engine::SceneObject* panel = engine::SceneObject::Create("PopupPanel", popupObject);
        frame = engine::SceneObject::Create("Frame", panel);
        engine::SceneObject* list = engine::SceneObject::Create("ScrollView", frame);
        content = engine::SceneObject::Create("WrapContent", list);
        reverse = engine::SceneObject::Create("Reverse", popupObject);
        popup = popupObject->AddComponent<Live2DPopup>();
        // The x values are not zero, so that mirroring shows as a change of sign; the frame's y of
        // 20 is there to show that height is left alone.
        frame->SetLocalPosition({400, 20, 0});
        content->SetLocalPosition({300, 0, 0});
        reverse->SetLocalPosition({-500, 0, 0});
    }
    void TearDown() override
    {
        // The flag is static. A test that stops while the popup is open would otherwise leave
        // clicks on the skin blocked for the tests after it.
        SkinRenderer::clickCallbackBlock = false;
        EngineFixture::TearDown();
    }

    engine::SceneObject* popupObject = nullptr;
    engine::SceneObject* frame = nullptr;
    engine::SceneObject* content = nullptr;
    engine::SceneObject* reverse = nullptr;
    Live2DPopup* popup = nullptr;
};

TEST_F(Live2DPopupTest, WithoutTheResearchRoomTheOpenPopupStaysWhereItIsAndReverseTwiceComesBack)
{
    popup->Open();
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(SkinRenderer::clickCallbackBlock) << "touching the skin plays nothing while open";
    // The popup finds these three by itself among its children, so their names and nesting in
    // SetUp are part of what it expects.
    EXPECT_EQ(popup->popupFrame(), frame);
    EXPECT_EQ(popup->contentWidget(), content);
    EXPECT_EQ(popup->reverseButton(), reverse);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "no research room panel"));
    // With no research room panel to line up with, Open logs a warning and keeps the frame at the
    // 400 it was given.
    EXPECT_FLOAT_EQ(frame->LocalPosition().x, 400.0f);

    // Mirrors the layout by negating x: the frame goes from 400 to -400, the content from 300 to
    // -300, the button from -500 to 500. Frame and button also get an x scale of -1.
    popup->Reverse();
    EXPECT_FLOAT_EQ(frame->LocalPosition().x, -400.0f);
    EXPECT_FLOAT_EQ(frame->LocalScale().x, -1.0f);
    EXPECT_FLOAT_EQ(content->LocalPosition().x, -300.0f);
    EXPECT_FLOAT_EQ(reverse->LocalPosition().x, 500.0f);
    EXPECT_FLOAT_EQ(reverse->LocalScale().x, -1.0f);
    // Negating twice gives the starting value, so the second call must restore the positions and
    // scales exactly, without drift from any stored offset.
    popup->Reverse();
    EXPECT_FLOAT_EQ(frame->LocalPosition().x, 400.0f);
    EXPECT_FLOAT_EQ(frame->LocalPosition().y, 20.0f);
    EXPECT_FLOAT_EQ(frame->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(content->LocalPosition().x, 300.0f);
    EXPECT_FLOAT_EQ(reverse->LocalPosition().x, -500.0f);
    EXPECT_FLOAT_EQ(reverse->LocalScale().x, 1.0f);

    // Closing undoes both effects of opening: it lifts the click block and deactivates the popup's
    // object.
    popup->Close();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(SkinRenderer::clickCallbackBlock);
    EXPECT_FALSE(popupObject->ActiveSelf());
}
} // namespace
