/*
 * Drives SkinRenderer through its ways of showing a character: a flat picture with pieces and an
 * overlay, a deformable model and a skeletal model. The base fixture registers small templates and
 * pictures under names built from skin codes and makes one renderer while no match runs. SetSkin
 * then decides by the requested form, the user's option and the template found which of the three
 * becomes current, and motions, grey and the health blend act on that one. A second fixture starts
 * a match and makes renderers that follow the player's transformation from the event bus. Loaded
 * models are cached below the "Live2D" object, so several tests depend on the order in which skins
 * are shown.
 */
#include "match/presentation/SkinRenderer.h"

#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/SkillDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/model2d/ModelRuntimes.h"
#include "engine/platform/FakeServices.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UITexture.h"
#include "lobby/characters/CharacterComponents.h"
#include "match/Ingame.h"
#include "match/presentation/Live2DScripts.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/StatusEffectContext.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchStartRecords.h"
#include "support/JsonList.h"
#include "support/ResourceFixture.h"
#include "ui/kit/ButtonProperty.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using engine::model2d::DeformableMaskController;
using engine::model2d::DeformableRenderController;
using engine::model2d::MeshRenderer;
using engine::model2d::SkeletalAnimation;
using RenderType = SkinRenderer::SkinRenderType;

// Builds one object of a template as JSON, with the component and child lists optional so that
// trees can be written as nested calls.
nlohmann::json Node(const std::string& name, nlohmann::json components = nlohmann::json::array(),
                    nlohmann::json children = nlohmann::json::array())
{
    // A braced {} arrives as null: both lists are arrays in a template.
    if (components.is_null())
        components = nlohmann::json::array();
    if (children.is_null())
        children = nlohmann::json::array();
    return {{"name", name}, {"components", vhtest::List(std::move(components))}, {"children", vhtest::List(std::move(children))}};
}

// Gives SubTex_0 to SubTex_7, used below both the main picture and the overlay. A picture numbered
// 08 therefore has no object to appear on.
nlohmann::json Pieces()
{
    nlohmann::json pieces = nlohmann::json::array();
    for (int number = 0; number < 8; ++number)
        pieces.push_back(Node("SubTex_" + std::to_string(number), {{{"type", "UITexture"}}}));
    return pieces;
}

// The renderer as the character screens lay it out, the deformable and skeletal model templates
// of a few skins, their pictures, and the character tables the repository ships.
class SkinRendererTest : public ResourceFixture
{
protected:
    // Component types are registered before the templates that name them, and Register() runs
    // after the last template and picture have been added. The renderer comes at the end, when its
    // template, the tables and the user's settings are ready.
    void SetUp() override
    {
        ResourceFixture::SetUp();
        QeUserConfig::ResetInstanceForTests();
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterCharacterComponents();
        // The sorting layer "Character" and order 7 are values the model test expects to find
        // again on the loaded model. The overlay starts inactive and carries a TweenAlpha for its
        // fades.
        AddTemplate("Renderer.prefab",
                    Node("Renderer",
                         {{{"type", "SortingGroup"}, {"sortingLayer", "Character"}, {"sortingOrder", 7}},
                          {{"type", "SkinRenderer"}, {"enabledOverlayTexture", true}}},
                         {Node("TextureSkin", {{{"type", "UITexture"}}}, Pieces()),
                          {{"name", "TextureOverlay"},
                           {"active", false},
                           {"components", {{{"type", "UITexture"}}, {{"type", "TweenAlpha"}}}},
                           {"children", Pieces()}},
                          Node("Live2D")}));
        // Skin 102 has both a deformable template and flat pictures, so the arguments of SetSkin
        // decide which form is shown.
        for (int skin : {102, 902, 1202})
            AddTemplate("L2D_" + Five(skin) + ".prefab", Deformable());
        // The skeletal model puts "AnimationCharacter" one level deeper than the other templates
        // do, so finding it takes a search through the whole instance. Its Animator has no states.
        AddTemplate(
            "L2D_00402.prefab",
            Node("Root", {},
                 {Node("Body", {},
                       {Node("AnimationCharacter",
                             {{{"type", "SkeletalAnimation"}},
                              {{"type", "MeshRenderer"}, {"shaders", {"Skeleton/Gray", "Skeleton/Plain"}}},
                              {{"type", "Animator"}}})})}));
        // Here "AnimationCharacter" has neither a deformable nor a skeletal component: the
        // template loads, but no model can be made current from it.
        AddTemplate("L2D_01602.prefab", Node("Root", {}, {Node("AnimationCharacter")}));
        // A deformable model whose state machine has the motions and the health blend.
        AddTemplate("L2D_00702.prefab",
                    Node("Root", {},
                         {Node("AnimationCharacter",
                               {{{"type", "DeformableRenderController"}},
                                {{"type", "Animator"},
                                 {"parameters", {{{"name", "healthStatus"}, {"type", "Float"}}}},
                                 {"default", "Normal"},
                                 {"states", {{"Normal", 1.0}, {"damage", 0.5}, {"dead", 1.0}}}}})}));
        // Twelve more skins of one deformable layout, each under its own name.
        for (int index = 0; index < 12; ++index)
            AddTemplate("L2D_" + Five(kManyFirst + index) + ".prefab", Deformable());
        // For skin 102 the main picture has pieces 00, 03 and 08 and the overlay has piece 01. The
        // differing numbers show which of the two sets a piece came from.
        for (const char* picture : {"CharFull_00102.png", "CharFull_00102_00.png", "CharFull_00102_03.png",
                                    "CharFull_00102_08.png", "CharFullOverlay_00102.png", "MobFull_004.png",
                                    "CharFullOverlay_00102_01.png", "CharFull_01602.png", "rainbow.png"})
            AddTexture(picture);
        Register();
        // The shipped tables supply the rows that place a model, such as the offset and scale
        // expected of skin 902.
        Resources().AddBundle(std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) +
                                                                             "/content/tables/Tables"));
        GameDB::Clear();
        GameDB::character = std::make_shared<CharacterDB>(CharacterDB::Model{});
        renderer = engine::TemplateRegistry::Instantiate("Renderer")->GetComponent<SkinRenderer>();
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override
    {
        GameDB::Clear();
        QeUserConfig::ResetInstanceForTests();
        ResourceFixture::TearDown();
    }

    // First of twelve consecutive codes, 5000 to 5011, one more than the cache keeps.
    static constexpr int kManyFirst = 5000;

    // Resource names carry the code padded to five digits, so 902 gives "00902" and the template
    // name "L2D_00902.prefab".
    static std::string Five(int code)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%05d", code);
        return text;
    }
    // A deformable model: controller and state machine on "AnimationCharacter", drawables
    // with a shared material of another shader, and a mask.
    static nlohmann::json Deformable()
    {
        // The drawables start with the "Standard" shader, so a test can see that the renderer
        // replaced it after loading. The mask lets the cache test check that render textures are
        // released.
        return Node(
            "Root", {},
            {Node("AnimationCharacter", {{{"type", "DeformableRenderController"}}, {{"type", "Animator"}}},
                  {Node("Drawables", {},
                        {Node("Hair", {{{"type", "MeshRenderer"}, {"shaders", {"Standard"}}}}),
                         Node("Face", {{{"type", "MeshRenderer"}, {"shaders", {"Standard"}}}})}),
                   Node("Mask", {{{"type", "DeformableMaskController"}}})})});
    }
    // Finds a loaded model by its instance name, which is the skin code without padding: "902",
    // not "00902".
    engine::SceneObject* Model(int code) const { return renderer->Live2DSkin()->Find(std::to_string(code)); }
    // Returns the numbers of the pieces that can be seen. It asks for activity in the whole
    // hierarchy, so a piece below a hidden picture does not count even if its own flag is on;
    // empty references are skipped.
    std::vector<int> ShownPieces(const std::vector<engine::Ref<engine::ui::UITexture>>& pieces) const
    {
        std::vector<int> shown;
        for (size_t number = 0; number < pieces.size(); ++number)
            if (pieces[number] && pieces[number]->Owner()->ActiveInHierarchy())
                shown.push_back(static_cast<int>(number));
        return shown;
    }

    engine::ScopedFakeServices services;
    SkinRenderer* renderer = nullptr;
};

TEST_F(SkinRendererTest, FlatPictureWithItsPiecesAndTheOverlayOfTheTransformedForm)
{
    // As the calls in these tests use them, the flags after the code ask for the animated model,
    // the transformed form and the full set of pieces, in that order.
    renderer->SetSkin(102, false, false, true);
    EXPECT_EQ(renderer->GetSkinRenderType(), RenderType::TEXTURE);
    EXPECT_EQ(renderer->SkinCode(), 102);
    engine::ui::UITexture* main = renderer->TextureSkin();
    EXPECT_TRUE(main->Owner()->ActiveSelf());
    EXPECT_EQ(main->MainTexture()->Texture().name, "CharFull_00102.png");
    EXPECT_EQ(main->GetMaterial()->ShaderName(), SkinRenderer::kGrayShader);
    EXPECT_EQ(ShownPieces(renderer->TextureSkinPieces()), (std::vector<int>{0, 3})) << "piece 8 never shows";
    EXPECT_EQ(renderer->TextureSkinPieces()[3]->MainTexture()->Texture().name, "CharFull_00102_03.png");
    EXPECT_FALSE(renderer->TextureOverlay()->Owner()->ActiveSelf());
    EXPECT_EQ(renderer->GetLive2dTransform(), nullptr);

    // Without the pieces, those of the previous call must go as well: they are hidden, and piece 0
    // also gives up its texture.
    renderer->SetTextureSkin(102, false, false);
    EXPECT_TRUE(ShownPieces(renderer->TextureSkinPieces()).empty())
        << "without fullTexture the main picture only";
    EXPECT_EQ(renderer->TextureSkinPieces()[0]->MainTexture(), nullptr);

    renderer->SetSkin(102, false, true, true);
    engine::ui::UITexture* overlay = renderer->TextureOverlay();
    EXPECT_TRUE(overlay->Owner()->ActiveSelf());
    EXPECT_EQ(overlay->MainTexture()->Texture().name, "CharFullOverlay_00102.png");
    // The overlay object is active but fully transparent; it is PlayOverlay that brings it into
    // view.
    EXPECT_EQ(overlay->Alpha(), 0.0f);
    EXPECT_EQ(ShownPieces(renderer->TextureOverlayPieces()), (std::vector<int>{1}));
    EXPECT_EQ(renderer->TextureOverlayPieces()[1]->Alpha(), 0.0f)
        << "a lobby renderer's overlay pieces start invisible";
}

// Leaving a screen destroys the renderer with its picture shown: its own clean-up must not try to
// hide objects that are going away with it.
TEST_F(SkinRendererTest, DestroyingARendererWithAPictureShownLogsNoError)
{
    renderer->SetSkin(102, false, true, true);
    // Without a visible picture there would be nothing for the clean-up to hide, and the test
    // would prove nothing.
    ASSERT_TRUE(renderer->TextureSkin()->Owner()->ActiveSelf());
    engine::Destroy(renderer->Owner());
    // The destruction is carried out by the step, and a length of zero keeps animations and tweens
    // from moving on.
    Step(0.0);
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Error, "being destroyed")) << logs->Text();
}

TEST_F(SkinRendererTest, AnimatedModelIsLoadedOncePlacedSortedAndLinkedToTheRuntimeShader)
{
    renderer->SetSkin(902, true, false, true);
    ASSERT_EQ(renderer->GetSkinRenderType(), RenderType::LIVE2D);
    engine::SceneObject* model = Model(902);
    ASSERT_NE(model, nullptr) << "named with the skin code";
    EXPECT_FALSE(renderer->TextureSkin()->Owner()->ActiveSelf());
    DeformableRenderController* controller = renderer->CurrentLive2DController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Owner()->Name(), "AnimationCharacter");
    EXPECT_EQ(renderer->GetLive2dTransform(), controller->Owner());
    EXPECT_EQ(renderer->CurrentAnimator(), controller->Owner()->GetComponent<engine::Animator>());
    // The layer and the order are those of the SortingGroup in the "Renderer" template, passed on
    // to the model's controller.
    EXPECT_EQ(controller->Calls(), (std::vector<std::string>{"SetSortingLayer Character", "SetSortingOrder 7",
                                                             "SetSortingMode BackToFrontOrder"}));
    // Placed by the skin's row: (-0.5, -1.5) and a scale of 0.85.
    EXPECT_EQ(renderer->Live2DSkin()->LocalPosition().x, -0.5f);
    EXPECT_EQ(renderer->Live2DSkin()->LocalPosition().y, -1.5f);
    EXPECT_EQ(controller->Owner()->LocalScale().x, 0.85f);
    EXPECT_EQ(controller->Owner()->LocalScale().y, 0.85f);
    // Both drawables came with "Standard"; after loading, their shared materials must use the
    // runtime's own shader.
    for (auto* mesh : model->Find("AnimationCharacter/Drawables")->GetComponentsInChildren<MeshRenderer>())
        EXPECT_EQ(mesh->SharedMaterials()[0]->ShaderName(), engine::model2d::kDeformableUnlitShader);

    // Away to the flat picture and back: nothing is loaded again, and the model's own
    // controller is current again.
    renderer->SetSkin(102, false, false, true);
    EXPECT_FALSE(model->ActiveSelf()) << "cached models hide behind the flat picture";
    EXPECT_EQ(renderer->GetSkinRenderType(), RenderType::TEXTURE);
    // Showing 1202 in between makes another controller current, so coming back to 902 has to
    // restore the first one from the cache. Two children and two cache entries then mean that 902
    // was not loaded twice.
    renderer->SetSkin(1202, true, false, true);
    renderer->SetSkin(902, true, false, true);
    EXPECT_EQ(renderer->Live2DSkin()->Children().size(), 2u);
    EXPECT_EQ(renderer->CachedModelCount(), 2u);
    EXPECT_EQ(renderer->CurrentLive2DController(), controller);
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_FALSE(Model(1202)->ActiveSelf());
}

TEST_F(SkinRendererTest, SkeletalModelBecomesCurrentWithItsMeshRenderer)
{
    renderer->SetSkin(402, true, false, true);
    EXPECT_EQ(renderer->GetSkinRenderType(), RenderType::SPINE);
    SkeletalAnimation* skeleton = renderer->CurrentSpineController();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(renderer->CurrentLive2DController(), nullptr);
    EXPECT_EQ(renderer->GetLive2dTransform(), skeleton->Owner());
    EXPECT_EQ(skeleton->Owner()->Name(), "AnimationCharacter") << "found deeper in the instance";
    EXPECT_NE(renderer->CurrentAnimator(), nullptr);
    // The template lists "Skeleton/Gray" first, and that material must keep its shader, unlike the
    // drawables of a deformable model.
    EXPECT_EQ(skeleton->GetMeshRenderer()->SharedMaterials()[0]->ShaderName(), "Skeleton/Gray")
        << "no shader linking for skeletal models";
}

TEST_F(SkinRendererTest, TheModelOptionAndMissingModelsFallBackToTheFlatPicture)
{
    // With the option off, a request for the animated form ends in the flat picture before a model
    // is cached, although skin 902 has a template.
    QeUserConfig::Instance().SetLive2DOption(false);
    renderer->SetSkin(902, true, false, true);
    EXPECT_EQ(renderer->GetSkinRenderType(), RenderType::TEXTURE) << "the option stored false";
    EXPECT_EQ(renderer->CachedModelCount(), 0u);
    QeUserConfig::Instance().SetLive2DOption(true);

    // No template for the skin: its flat picture with the pieces.
    renderer->SetSkin(103, true, false, true);
    EXPECT_EQ(renderer->GetSkinRenderType(), RenderType::TEXTURE);
    EXPECT_TRUE(renderer->TextureSkin()->Owner()->ActiveSelf());

    // A template whose "AnimationCharacter" carries neither runtime is not cached.
    renderer->SetSkin(1602, true, false, true);
    EXPECT_EQ(renderer->GetSkinRenderType(), RenderType::TEXTURE);
    EXPECT_FALSE(renderer->IsCached(1602));
    EXPECT_EQ(renderer->TextureSkin()->MainTexture()->Texture().name, "CharFull_01602.png");
    // The rejected copy is removed with the next step, so the child list is read after it and not
    // directly after SetSkin.
    Step();
    EXPECT_TRUE(renderer->Live2DSkin()->Children().empty()) << "its copy is dropped";
}

TEST_F(SkinRendererTest, ElevenModelsStayCachedTheTwelfthDropsThemAll)
{
    std::vector<int> codes;
    for (int index = 0; index < 12; ++index)
        codes.push_back(kManyFirst + index);
    // Eleven models fill the cache without dropping one. The twelfth empties it first and is then
    // stored alone, so the count goes from 11 to 1 and not to 12.
    for (int index = 0; index < 11; ++index)
        renderer->SetSkin(codes[static_cast<size_t>(index)], true, false, true);
    EXPECT_EQ(renderer->CachedModelCount(), 11u);
    engine::SceneObject* first = Model(codes[0]);
    // The mask is kept from the first model in order to look at it after the cache is emptied. The
    // dropped objects live on until the next step, so the pointer may be read before Step() below
    // but not after it.
    auto* mask = first->GetComponentInChildren<DeformableMaskController>(true);
    ASSERT_NE(mask, nullptr);
    ASSERT_GT(Resources().PreloadCount(QeE_PRELOAD_TYPE::Live2D), 0u);

    renderer->SetSkin(codes[11], true, false, true);
    EXPECT_EQ(renderer->CachedModelCount(), 1u);
    EXPECT_TRUE(renderer->IsCached(codes[11]));
    EXPECT_FALSE(mask->HoldsRenderTexture()) << "masks give their render textures back";
    // The preloaded templates are released together with the models, which leaves the one that the
    // twelfth skin has just loaded.
    EXPECT_EQ(Resources().PreloadCount(QeE_PRELOAD_TYPE::Live2D), 1u) << "only the new model's template";
    Step();
    EXPECT_EQ(renderer->Live2DSkin()->Children().size(), 1u);
}

} // namespace

// ---- Motions, overlay, health blend and grey ----

TEST_F(SkinRendererTest, ACachedSkinShownAgainGreysItsOwnModelAndTouchesWaitWhileBlocked)
{
    // Shows 702, then 902, then 702 again. If the cached path forgot to restore the controller,
    // GrayScale would act on the hidden model 902.
    renderer->SetSkin(702, true, false, true);
    auto* first = renderer->CurrentLive2DController();
    renderer->SetSkin(902, true, false, true);
    renderer->SetSkin(702, true, false, true);
    EXPECT_EQ(renderer->CachedModelCount(), 2u) << "shown again from the cache";
    EXPECT_EQ(renderer->CurrentLive2DController(), first);
    renderer->GrayScale(true);
    EXPECT_TRUE(first->IsGrayScale()) << "the visible model greys, not the one switched away from";
    EXPECT_TRUE(first->Owner()->ActiveInHierarchy());
    renderer->GrayScale(false);

    engine::Animator* animator = renderer->CurrentAnimator();
    // The block is a static member shared by every renderer, so the test has to switch it off
    // again before it ends.
    SkinRenderer::clickCallbackBlock = true;
    renderer->PlayMotion_Touch();
    ButtonProperty& damage = *engine::SceneObject::Create("Button_Damage")->AddComponent<ButtonProperty>();
    // The button's option text is the name of the state that OnClickPlay starts.
    damage.optionText = "damage";
    renderer->OnClickPlay(damage);
    EXPECT_EQ(animator->CurrentState(), "Normal") << "a model viewer blocks touches and motion buttons";
    SkinRenderer::clickCallbackBlock = false;
    renderer->OnClickPlay(damage);
    RunFor(0.1);
    // After 0.1 s the state machine may still be blending, in which case "damage" is the next
    // state and not yet the current one.
    EXPECT_TRUE(animator->CurrentState() == "damage" || animator->NextState() == "damage");
}

TEST_F(SkinRendererTest, MotionsAndTheHealthBlendPlayOnTheModelOnly)
{
    // A flat picture has no state machine. The calls must return without the warning for a missing
    // animator, so that callers need not ask which form is shown.
    renderer->SetSkin(102, false, false, true);
    renderer->PlayMotion("damage", 0.0f);
    renderer->UpdateHealthStatus(0.4f);
    renderer->SetTri(SkinRenderer::ANIMATION_TRIGGER_REST);
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Warning, "Live2D Skin Animator is NULL!!"))
        << "a flat picture ignores motions, triggers and the blend silently";

    renderer->SetSkin(702, true, false, true);
    engine::Animator* animator = renderer->CurrentAnimator();
    ASSERT_NE(animator, nullptr);
    // The second argument is the blend time in seconds: 0 makes "damage" current at once, while
    // 0.25 leaves "Normal" as the next state until the blend is over, which the 0.3 s run covers.
    renderer->PlayMotion("damage", 0.0f);
    EXPECT_EQ(animator->CurrentState(), "damage") << "a blend of 0 jumps";
    renderer->PlayMotion("Normal", 0.25f);
    EXPECT_EQ(animator->NextState(), "Normal") << "a blend cross-fades";
    RunFor(0.3);
    EXPECT_EQ(animator->CurrentState(), "Normal");
    renderer->UpdateHealthStatus(0.4f);
    EXPECT_FLOAT_EQ(animator->GetFloat("healthStatus"), 0.4f);

    // An empty state name is refused with a warning and leaves the running state alone.
    renderer->PlayMotion("", 0.0f);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "stateName is Null or Empty"));
    EXPECT_EQ(animator->CurrentState(), "Normal");
    // PlayMotion and SetTri log the same text, so the log is emptied to make sure that the second
    // warning comes from SetTri.
    logs->Clear();
    renderer->SetTri("");
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "stateName is Null or Empty"));
    renderer->SetTri(SkinRenderer::ANIMATION_TRIGGER_IDLE);
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Warning, "Live2D Skin Animator is NULL!!"));

    // A model without a state machine of its own: the warning, nothing else.
    renderer->SetSkin(402, true, false, true);
    renderer->UpdateHealthStatus(0.2f);
    renderer->PlayMotion("damage", 0.0f);
    EXPECT_NE(renderer->CurrentAnimator()->CurrentState(), "damage");
}

TEST_F(SkinRendererTest, GreyScaleReachesThePictureTheModelAndTheSkeletonLate)
{
    renderer->SetSkin(102, false, false, true);
    renderer->GrayScale(true);
    EXPECT_TRUE(renderer->TextureSkin()->IsGrey());
    // Grey has to reach the pieces too, or they would stand out in colour on the grey picture.
    EXPECT_TRUE(renderer->TextureSkinPieces()[3]->IsGrey());
    renderer->GrayScale(false);
    EXPECT_FALSE(renderer->TextureSkin()->IsGrey());

    // The last call switched grey off, so this confirms the reported state before a model is
    // shown.
    EXPECT_FALSE(renderer->IsGrayScale());

    // A deformable model: its controller greys and its state machine stops; a touch plays nothing.
    renderer->SetSkin(702, true, false, true);
    renderer->GrayScale(true);
    EXPECT_TRUE(renderer->CurrentLive2DController()->IsGrayScale());
    EXPECT_TRUE(renderer->IsGrayScale());
    EXPECT_FALSE(renderer->CurrentAnimator()->Enabled()) << "the model freezes while grey";
    // The state machine is stopped while the model is grey, and a touch must neither wake it nor
    // change its state.
    renderer->PlayMotion_Touch();
    EXPECT_NE(renderer->CurrentAnimator()->CurrentState(), SkinRenderer::ANIMATION_STATE_TOUCH);
    renderer->GrayScale(false);
    EXPECT_FALSE(renderer->CurrentLive2DController()->IsGrayScale());
    EXPECT_TRUE(renderer->CurrentAnimator()->Enabled());

    // A skeletal model: its state machine stops at once, its materials change at the end of the
    // frame, and it reports no grey.
    renderer->SetSkin(402, true, false, true);
    renderer->GrayScale(true);
    EXPECT_FALSE(renderer->CurrentAnimator()->Enabled());
    EXPECT_FALSE(renderer->IsGrayScale());
    MeshRenderer* mesh = renderer->CurrentSpineController()->GetMeshRenderer();
    // Read before and after one step: the alpha is still 1 directly after the call and 0 once the
    // frame has ended.
    EXPECT_FLOAT_EQ(mesh->Materials()[0]->GetColor(SkinRenderer::kSpineColorProperty).a, 1.0f) << "not yet";
    Step();
    EXPECT_FLOAT_EQ(mesh->Materials()[0]->GetColor(SkinRenderer::kSpineColorProperty).a, 0.0f)
        << "a material without the grey phase turns transparent white";
    renderer->GrayScale(false);
    Step();
    EXPECT_FLOAT_EQ(mesh->Materials()[0]->GetColor(SkinRenderer::kSpineColorProperty).a, 1.0f);
    // Setting the value gives this material the grey property it lacked. The same GrayScale call
    // now takes the other path, raising that property to 1 instead of turning the colour
    // transparent.
    mesh->Materials()[0]->SetFloat(SkinRenderer::kSpineGrayProperty, 0.0f);
    renderer->GrayScale(true);
    Step();
    EXPECT_FLOAT_EQ(mesh->Materials()[0]->GetFloat(SkinRenderer::kSpineGrayProperty), 1.0f)
        << "a material with the grey phase takes it";
}

TEST_F(SkinRendererTest, TheOverlayFadesToItsAlpha)
{
    renderer->SetSkin(102, false, true, true);
    engine::ui::UITexture* overlay = renderer->TextureOverlay();
    // The arguments are the duration and the target alpha. A duration of 0 sets the overlay and
    // its pieces at once, with no step needed.
    renderer->PlayOverlay(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(overlay->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(renderer->TextureOverlayPieces()[1]->Alpha(), 1.0f);
    renderer->PlayOverlay(0.5f, 0.0f);
    // Halfway through the 0.5 s fade the alpha must lie strictly between its ends; after 0.25 +
    // 0.3 = 0.55 s it has arrived at 0.
    RunFor(0.25);
    EXPECT_GT(overlay->Alpha(), 0.0f);
    EXPECT_LT(overlay->Alpha(), 1.0f);
    RunFor(0.3);
    EXPECT_FLOAT_EQ(overlay->Alpha(), 0.0f);
}

TEST_F(SkinRendererTest, AnAnimalShowsItsFullPictureAlone)
{
    // The table gets one row of class 4, and the picture's name holds that class padded to three
    // digits: "MobFull_004.png".
    GameDB::monster = []
    {
        MonsterDB::Model monsters;
        MonsterData row;
        row.mapType = MapType::TARSK;
        row.monsterClass = 4;
        monsters.monsters.push_back(row);
        return std::make_shared<const MonsterDB>(std::move(monsters));
    }();
    // The transformed character is shown first, so that pieces and an overlay are on screen for
    // SetMonsterSkin to clear away.
    renderer->SetSkin(102, false, true, true);
    renderer->SetMonsterSkin(4);
    EXPECT_EQ(renderer->GetSkinRenderType(), RenderType::TEXTURE);
    ASSERT_NE(renderer->TextureSkin()->MainTexture(), nullptr);
    EXPECT_EQ(renderer->TextureSkin()->MainTexture()->Texture().name, "MobFull_004.png");
    EXPECT_TRUE(renderer->TextureSkin()->Owner()->ActiveSelf());
    EXPECT_TRUE(ShownPieces(renderer->TextureSkinPieces()).empty());
    EXPECT_FALSE(renderer->TextureOverlay()->Owner()->ActiveSelf());
}

TEST_F(SkinRendererTest, TestScenesRegisterTheModelsPlacedByHand)
{
    auto placed = Resources().LoadPrefab("L2D_00902", QeE_PRELOAD_TYPE::None);
    ASSERT_NE(placed, nullptr);
    // The instance is named by its code, as the renderer names the models it loads itself. "Notes"
    // has no code in its name, so it is skipped with a warning and does not count as cached.
    placed->Instantiate(renderer->Live2DSkin(), {.name = "902"});
    engine::SceneObject::Create("Notes", renderer->Live2DSkin());
    EXPECT_EQ(renderer->TestSetSkin(), 902);
    EXPECT_TRUE(renderer->IsCached(902));
    EXPECT_EQ(renderer->CachedModelCount(), 1u);
    EXPECT_EQ(renderer->GetSkinRenderType(), RenderType::LIVE2D);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "is not named by a skin code"));
}

TEST_F(SkinRendererTest, TestScenesPlaceTheirModelsAndShowTheLastOne)
{
    // With no model below the "Live2D" object the method returns 0, the same value SkinCode() has
    // before a skin is set.
    EXPECT_EQ(renderer->TestSetSkin(), 0) << "no child, nothing shown";
    // Skin 5000 has no table row, whose placement would follow the hand-placed one.
    auto placed = Resources().LoadPrefab("L2D_" + Five(kManyFirst), QeE_PRELOAD_TYPE::None);
    auto other = Resources().LoadPrefab("L2D_00102", QeE_PRELOAD_TYPE::None);
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(other, nullptr);
    // The code may follow a prefix: "Preview_102" is read as 102 and "Preview_5000" as 5000. The
    // order of creation matters, because both models are cached but the last child is the one that
    // is shown and returned.
    other->Instantiate(renderer->Live2DSkin(), {.name = "Preview_102"});
    engine::SceneObject* last =
        placed->Instantiate(renderer->Live2DSkin(), {.name = "Preview_" + std::to_string(kManyFirst)});
    auto* position = last->AddComponent<Live2DPositionForTest>();
    position->x = 12.0f;
    position->y = -30.0f;
    // The sign and the size are used separately: -0.5 gives a scale of 0.5 on both axes and a turn
    // of 180 degrees about y.
    position->scale = -0.5f;

    EXPECT_EQ(renderer->TestSetSkin(), kManyFirst);
    EXPECT_EQ(renderer->CachedModelCount(), 2u);
    EXPECT_FLOAT_EQ(renderer->Live2DSkin()->LocalPosition().x, 12.0f);
    EXPECT_FLOAT_EQ(renderer->Live2DSkin()->LocalPosition().y, -30.0f);
    engine::SceneObject* model = last->FindDescendant("AnimationCharacter");
    EXPECT_FLOAT_EQ(model->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(model->LocalScale().y, 0.5f);
    EXPECT_NEAR(model->LocalEulerAngles().y, 180.0f, 1e-3) << "a negative scale mirrors the model";
    EXPECT_TRUE(last->ActiveSelf());
    EXPECT_FALSE(renderer->Live2DSkin()->Find("Preview_102")->ActiveSelf()) << "the last one shows alone";
}

namespace
{

// A renderer made while a match runs shows the player's own character and follows its
// transformations from the match bus; one made before (the lobby's) does not listen.
class SkinRendererMatchTest : public SkinRendererTest
{
protected:
    // The same id serves as the skill row's key and as the status effect's code, which ties the
    // effect to the transformation.
    static constexpr int32_t kTransform = 13517;

    // The base SetUp runs first and makes its renderer while there is no match, so that one plays
    // the lobby's part. Renderers from Make() come after the match below has started, and that
    // order decides who listens to the bus.
    void SetUp() override
    {
        SkinRendererTest::SetUp();
        // A variant whose overlay is driven by an Animator in place of a TweenAlpha.
        // "overlayAnimator" names the child that holds it, and "Twinkle" is the state expected
        // during the transformation.
        AddTemplate("AnimatedRenderer.prefab", Node("Renderer",
                                                    {{{"type", "SkinRenderer"},
                                                      {"enabledOverlayTexture", true},
                                                      {"enabledOverlayAnimation", true},
                                                      {"overlayAnimator", "TextureOverlay"}}},
                                                    {Node("TextureSkin", {{{"type", "UITexture"}}}, Pieces()),
                                                     {{"name", "TextureOverlay"},
                                                      {"active", false},
                                                      {"components",
                                                       {{{"type", "UITexture"}},
                                                        {{"type", "Animator"},
                                                         {"default", "Idle"},
                                                         {"states", {{"Idle", 1.0}, {"Twinkle", 1.0}}}}}},
                                                      {"children", Pieces()}},
                                                     Node("Live2D")}));
        // The base SetUp registered the templates before this one existed, so they are registered
        // again for Make() to find it.
        Register();
        // The row marks the skill as an effect. It has to be in GameDB before a test starts the
        // effect, which is then expected to report an active transformation.
        auto skills = std::make_shared<SkillDB>();
        SkillData row;
        row.id = row.skillId = kTransform;
        row.skillType = SkillType::EFFECT;
        skills->skillData.push_back(row);
        GameDB::skill = skills;
        Varnholt::Model::MyInfoData data;
        data.fieldCharacter = Varnholt::Model::FieldCharacter();
        data.fieldCharacter->activeCharacterSkinType = 102;
        // One bus is shared by the match and both of its contexts. An effect updated on the player
        // is therefore announced on the same bus that the renderer gets from the match.
        auto bus = std::make_shared<IngameEventManager>();
        Ingame::inst = std::make_shared<Ingame>(bus, std::make_unique<PlayerContext>(bus, data),
                                                std::make_unique<GameContext>(bus, &data), false);
    }
    // The match goes before the base fixture clears the tables, so its contexts do not outlive the
    // data they were set up with.
    void TearDown() override
    {
        Ingame::inst.reset();
        SkinRendererTest::TearDown();
    }
    // Call this from a test body, when Ingame::inst is set; a renderer made without a match would
    // not follow the player.
    static SkinRenderer* Make(const char* name)
    {
        return engine::TemplateRegistry::Instantiate(name)->GetComponent<SkinRenderer>();
    }
    static PlayerContext& Player() { return Ingame::inst->player(); }
    static IngameEventManager& Bus() { return Ingame::inst->eventManager(); }
};

TEST_F(SkinRendererMatchTest, TheTransformationFadesTheOverlayInAndItsEndFadesItOutAndClearsIt)
{
    SkinRenderer* match = Make("Renderer");
    ASSERT_NE(match, nullptr);
    // The effect's activation raises the transformation on the bus.
    Player().UpdateEffectContext(Varnholt::Model::StatusEffect(kTransform, 1, 1, 30.0f, true));
    ASSERT_TRUE(Player().FindStatusEffect(kTransform)->IsActiveTransform());
    EXPECT_EQ(match->SkinCode(), 102) << "the player's skin";
    engine::ui::UITexture* overlay = match->TextureOverlay();
    ASSERT_TRUE(overlay->Owner()->ActiveInHierarchy());
    EXPECT_EQ(overlay->MainTexture()->Texture().name, "CharFullOverlay_00102.png");
    // Half of the 1.5 s fade has passed, so the alpha lies between 0 and 1. Another 0.8 s brings
    // the time to 1.55 s, just past its end.
    RunFor(0.75);
    EXPECT_GT(overlay->Alpha(), 0.0f);
    EXPECT_LT(overlay->Alpha(), 1.0f) << "the fade-in takes 1.5 s";
    RunFor(0.8);
    EXPECT_FLOAT_EQ(overlay->Alpha(), 1.0f);
    EXPECT_FALSE(renderer->TextureOverlay()->Owner()->ActiveSelf()) << "the lobby's renderer does not listen";
    // The lobby's renderer was never given a skin, so a code other than 0 would mean that it had
    // picked up the player's.
    EXPECT_EQ(renderer->SkinCode(), 0);

    // An end of another effect, or of none the player holds, leaves the transformed form.
    for (int32_t other : {11503, 0})
    {
        Bus().StatusEffectDeactivated(other);
        RunFor(1.0);
        EXPECT_TRUE(overlay->Owner()->ActiveSelf()) << other;
    }

    // The end of the transformation announced while the player's effect still reports it active.
    Bus().StatusEffectDeactivated(kTransform);
    // At 0.35 s the fade-out is half done and the object must still be active. The total of 0.75 s
    // is past the 0.7 s, when the overlay and its pieces are switched off.
    RunFor(0.35);
    EXPECT_TRUE(overlay->Owner()->ActiveSelf()) << "cleared when its 0.7 s tween ends";
    RunFor(0.4);
    EXPECT_FALSE(overlay->Owner()->ActiveSelf());
    EXPECT_TRUE(ShownPieces(match->TextureOverlayPieces()).empty());
    EXPECT_TRUE(match->TextureSkin()->Owner()->ActiveSelf()) << "the flat picture stays";
}

// Differs from the previous test in the order of events: the effect is already inactive when the
// bus announces its end. A renderer that asked the player for an active transformation at that
// moment would find none and leave the overlay up.
TEST_F(SkinRendererMatchTest, TheEffectsOwnDeactivationReturnsTheForm)
{
    SkinRenderer* match = Make("Renderer");
    ASSERT_NE(match, nullptr);
    Player().UpdateEffectContext(Varnholt::Model::StatusEffect(kTransform, 1, 1, 30.0f, true));
    // 1.6 s lets the 1.5 s fade-in finish, so the fade-out starts from a fully visible overlay.
    RunFor(1.6);
    engine::ui::UITexture* overlay = match->TextureOverlay();
    ASSERT_TRUE(overlay->Owner()->ActiveSelf());

    // The server's deactivation: the effect is no longer active when its end reaches the bus.
    Player().FindStatusEffect(kTransform)->Deactivate();
    EXPECT_FALSE(Player().FindStatusEffect(kTransform)->IsActiveTransform());
    RunFor(0.75);
    EXPECT_FALSE(overlay->Owner()->ActiveSelf()) << "the overlay stayed over the ended transformation";
    EXPECT_TRUE(ShownPieces(match->TextureOverlayPieces()).empty());
}

TEST_F(SkinRendererMatchTest, AnAnimatedOverlayTwinklesAndTheReturnClearsItAtOnce)
{
    SkinRenderer* match = Make("AnimatedRenderer");
    ASSERT_NE(match, nullptr);
    engine::ui::UITexture* overlay = match->TextureOverlay();
    auto* animator = overlay->Owner()->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    Player().UpdateEffectContext(Varnholt::Model::StatusEffect(kTransform, 1, 1, 30.0f, true));
    EXPECT_TRUE(animator->Enabled());
    // A short run lets the state machine leave "Idle" for "Twinkle" before its state is read.
    RunFor(0.1);
    EXPECT_TRUE(animator->IsInState("Twinkle"));
    EXPECT_TRUE(overlay->Owner()->ActiveInHierarchy());

    Bus().StatusEffectDeactivated(kTransform);
    // Checked without a step after the event: on this path the animator stops and the overlay and
    // its pieces disappear within the call, whereas the tweened overlay needs 0.7 s.
    EXPECT_FALSE(animator->Enabled());
    EXPECT_FALSE(overlay->Owner()->ActiveSelf()) << "no tween to wait for";
    EXPECT_TRUE(ShownPieces(match->TextureOverlayPieces()).empty());
}

} // namespace
