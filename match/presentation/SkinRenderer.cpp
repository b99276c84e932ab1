/*
 * Shows a character either as a flat picture with numbered pieces and an overlay, or as an
 * animated model of one of two runtimes. SetSkin chooses the path; a model that can't be loaded or
 * registered falls back to the flat picture. renderType records what is on show, and the motion,
 * grey and lookup methods branch on it first, because references to a hidden model can outlive a
 * switch to a picture. Loaded models stay hidden in currentSkinList until DeleteLive2D drops them
 * all. During a match, transformation events drive the overlay or a model motion.
 */
#include "match/presentation/SkinRenderer.h"

#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "core/StringUtil.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/MonsterDB.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/model2d/ModelRuntimes.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Material.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/presentation/Live2DScripts.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/StatusEffectContext.h"
#include "resources/QeResourceManager.h"
#include "ui/kit/ButtonProperty.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace
{
using engine::model2d::DeformableMaskController;
using engine::model2d::DeformableRenderController;
using engine::model2d::MeshRenderer;
using engine::model2d::SkeletalAnimation;

// Pads the code to five digits: 123 gives "L2D_00123", while a longer code keeps all its digits.
// The buffer holds the prefix and the longest 32-bit number.
std::string ModelTemplateName(int skinCode)
{
    char name[32];
    std::snprintf(name, sizeof name, "L2D_%05d", skinCode);
    return name;
}

engine::SceneObject* AtPath(engine::SceneObject* root, const std::string& path)
{
    return root != nullptr ? root->Find(path) : nullptr;
}

template <class T> T* ComponentAt(engine::SceneObject* root, const std::string& path)
{
    engine::SceneObject* object = AtPath(root, path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// An object on its way out shows nothing any more: the renderer's own teardown leaves it alone.
void SetShown(engine::SceneObject* object, bool shown)
{
    // The comparison is with the object's own flag, not its parents', so a child of a hidden
    // parent can still be switched on or off for later.
    if (object != nullptr && !object->IsTearingDown() && object->ActiveSelf() != shown)
        object->SetActive(shown);
}

// The first object named "AnimationCharacter" at or below `root` that carries a T.
template <class T> T* FindOnAnimationCharacter(engine::SceneObject& root)
{
    // Several objects may bear the name, so the search goes on past those without the wanted
    // component.
    for (engine::SceneObject* node : root.FindDescendants("AnimationCharacter"))
        if (T* component = node->GetComponent<T>())
            return component;
    return nullptr;
}
} // namespace

// Only paths are stored here; Awake resolves them below the owner, so the properties must be read
// before it runs.
void SkinRenderer::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    (void)read.String("textureSkin", _textureSkinPath);
    (void)read.String("textureOverlay", _textureOverlayPath);
    (void)read.String("live2DSkin", _live2DSkinPath);
    (void)read.String("sortingGroup", _sortingGroupPath);
    (void)read.String("overlayAnimator", _overlayAnimatorPath);
    (void)read.Bool("enabledOverlayTexture", enabledOverlayTexture);
    (void)read.Bool("enabledOverlayAnimation", enabledOverlayAnimation);
}

void SkinRenderer::Awake()
{
    engine::SceneObject* root = Owner();
    textureSkin = ComponentAt<engine::ui::UITexture>(root, _textureSkinPath);
    textureOverlay = ComponentAt<engine::ui::UITexture>(root, _textureOverlayPath);
    live2DSkin = AtPath(root, _live2DSkinPath);
    sortingGroup = ComponentAt<engine::model2d::SortingGroup>(root, _sortingGroupPath);
    // The overlay animator is optional: an empty path skips the lookup, and PlayOverlay then fades
    // by alpha.
    if (!_overlayAnimatorPath.empty())
        overlayAnimator = ComponentAt<engine::Animator>(root, _overlayAnimatorPath);
    if (!textureSkin)
        QeLogger::LogError("[SkinRenderer] no texture '" + _textureSkinPath + "' under " + root->Name());
    // Awake carries on without a model node. SetLive2DSkin then falls back to the flat picture,
    // since it has nowhere to put a copy.
    if (!live2DSkin)
        QeLogger::LogError("[SkinRenderer] no model node '" + _live2DSkinPath + "' under " + root->Name());

    skinCode = 0;
    _live2DController = nullptr;
    // Must be set before any material is made below, since both the shared material and
    // GiveMaterial build from it.
    shader = kGrayShader;
    if (engine::ui::UITexture* overlay = textureOverlay.Get())
        overlayTween = overlay->Owner()->GetComponent<engine::TweenAlpha>();

    // A material already set in the layout is kept, and then the overlay keeps its own as well.
    if (engine::ui::UITexture* main = textureSkin.Get(); main != nullptr && main->GetMaterial() == nullptr)
    {
        // One material shared by the picture and its overlay.
        auto material = std::make_shared<engine::Material>("SkinRenderer", shader);
        main->SetMaterial(material);
        if (engine::ui::UITexture* overlay = textureOverlay.Get())
            overlay->SetMaterial(material);
    }
    FindPieces(textureSkin.Get(), textureSkinPieces);
    FindPieces(textureOverlay.Get(), textureOverlayPieces);

    if (engine::Animator* overlayAnimation = overlayAnimator.Get())
        overlayAnimation->SetEnabled(enabledOverlayAnimation);

    // A renderer of the player's own character during a match follows its transformations.
    if (Ingame::inst != nullptr && !IsIngameSkinRenderer() && enabledOverlayTexture)
    {
        IngameEventManager& bus = Ingame::inst->eventManager();
        // The handlers hold a checked reference instead of a bare this, so an event that reaches
        // them after the renderer is gone does nothing.
        const engine::Ref<SkinRenderer> self(this);
        _busSubscriptions.push_back(bus.OnStatusEffectTransform.Subscribe(
            [self](StatusEffectContext* ctx)
            {
                if (SkinRenderer* renderer = self.Get())
                    renderer->TransformSkin(ctx);
            }));
        _busSubscriptions.push_back(bus.OnStatusEffectDeactivated.Subscribe(
            [self](int32_t skillCode)
            {
                if (SkinRenderer* renderer = self.Get())
                    renderer->ReturnFormSkin(skillCode);
            }));
    }
}

// A deformable model has its own motion for the change, played at once because the blend is 0. A
// flat picture is set again together with its overlay, which then comes up over FADE_IN_TIME. A
// skeletal model does not react.
void SkinRenderer::TransformSkin(StatusEffectContext* ctx)
{
    QeLogger::Debug("[IngameSkinRender.TransformSkin] SkillCode : " +
                    std::to_string(ctx != nullptr ? ctx->GetSkillId() : 0));
    if (!enabledOverlayTexture || renderType == SkinRenderType::SPINE)
        return;
    if (renderType == SkinRenderType::LIVE2D)
    {
        PlayMotion(ANIMATION_STATE_NORMAL_SPECIAL, 0.0f);
        return;
    }
    if (Ingame::inst == nullptr)
        return;
    if (engine::Animator* overlayAnimation = overlayAnimator.Get();
        overlayAnimation != nullptr && enabledOverlayAnimation)
        overlayAnimation->SetEnabled(true);
    // Passing false for isLive2D keeps SetSkin on the flat path whatever the user option says.
    // This has to precede PlayOverlay, because setting the overlay picture resets its alpha to 0.
    SetSkin(Ingame::inst->player().SkinType(), false, true, true);
    PlayOverlay(FADE_IN_TIME, 1.0f);
}

void SkinRenderer::ReturnFormSkin(int skillCode)
{
    if (Ingame::inst == nullptr)
        return;
    // The deactivation clears the effect's active mark before it announces its end, so the
    // transformation's own end never reads as an active transformation here: what counts is that
    // the ended effect is a transformation.
    const StatusEffectContext* effect = Ingame::inst->player().FindStatusEffect(skillCode);
    // The cast also yields null when the player has no effect with this code, so both cases end
    // here.
    if (dynamic_cast<const StatusEffectContext_Transform*>(effect) == nullptr)
        return;
    if (renderType == SkinRenderType::SPINE)
        return;
    if (renderType == SkinRenderType::LIVE2D)
    {
        PlayMotion(ANIMATION_STATE_SPECIAL_NORMAL, 0.03f);
        return;
    }
    engine::ui::UITexture* overlay = textureOverlay.Get();
    // An overlay that is not visible has nothing to bring back, so no tween is started for it.
    if (overlay == nullptr || !overlay->Owner()->ActiveInHierarchy())
        return;
    if (engine::Animator* overlayAnimation = overlayAnimator.Get();
        overlayAnimation != nullptr && enabledOverlayAnimation)
    {
        overlayAnimation->SetEnabled(false);
        // An animated overlay has no alpha tween to wait for: the return clears it at once.
        Clear(overlay, textureOverlayPieces, true);
        return;
    }
    PlayOverlay(FADE_OUT_TIME, 1.0f);
    if (engine::TweenAlpha* tween = overlayTween.Get())
    {
        const engine::Ref<SkinRenderer> self(this);
        tween->SetOnFinished({engine::TweenFinish::Call(
            [self]
            {
                if (SkinRenderer* renderer = self.Get())
                    renderer->Clear(renderer->textureOverlay.Get(), renderer->textureOverlayPieces, true);
            })});
    }
    else
        Clear(overlay, textureOverlayPieces, true);
}

// Slot i belongs to "SubTex_i", the same number that CharacterDB gives a piece. Missing children
// leave an empty slot instead of closing the gap: with only SubTex_0 and SubTex_2 present, slot 1
// stays empty and a picture numbered 1 is skipped.
void SkinRenderer::FindPieces(engine::ui::UITexture* main,
                              std::vector<engine::Ref<engine::ui::UITexture>>& pieces)
{
    // The list gets its full length even without a main texture, so the number checks against
    // MAX_PIECE_COUNT are enough to index it.
    pieces.assign(MAX_PIECE_COUNT, {});
    if (main == nullptr)
        return;
    for (int number = 0; number < MAX_PIECE_COUNT; ++number)
    {
        auto* piece = ComponentAt<engine::ui::UITexture>(main->Owner(), "SubTex_" + std::to_string(number));
        if (piece == nullptr)
            continue;
        GiveMaterial(piece);
        pieces[static_cast<size_t>(number)] = piece;
    }
}

// Each piece without a material gets one of its own, unlike the picture and overlay, which can
// share one.
void SkinRenderer::GiveMaterial(engine::ui::UITexture* texture) const
{
    if (texture != nullptr && texture->GetMaterial() == nullptr)
        texture->SetMaterial(std::make_shared<engine::Material>("SkinRendererPiece", shader));
}

void SkinRenderer::OnDestroy()
{
    // Unsubscribing comes first, so that no transformation event can set a skin again while the
    // rest is taken down.
    _busSubscriptions.clear();
    Clear(textureSkin.Get(), textureSkinPieces, true);
    DeleteLive2D();
}

// A model is shown only when the caller asks for one and the user option allows it; otherwise the
// same code is shown flat. The overlay picture is prepared on the flat path alone, and only for
// transformMode with enabledOverlayTexture.
void SkinRenderer::SetSkin(int code, bool isLive2D, bool transformMode, bool fullTexture)
{
    skinCode = code;
    if (isLive2D && QeUserConfig::Instance().GetLive2DOption())
    {
        SetLive2DSkin(code, fullTexture, transformMode);
        return;
    }
    SetTextureSkin(code, fullTexture, false);
    if (transformMode && enabledOverlayTexture)
        SetTextureOverlaySkin(code, fullTexture);
}

void SkinRenderer::SetTextureSkin(int code, bool fullTexture, bool isOverlay)
{
    // Passing true also hides the cached models, so a model and a flat picture don't show
    // together. The pieces of the former skin go too, which matters when the new one has fewer.
    Clear(textureSkin.Get(), textureSkinPieces, true);
    // Set before the check for a missing texture, so that motion calls are already ignored as for
    // any flat picture.
    renderType = SkinRenderType::TEXTURE;
    engine::ui::UITexture* main = textureSkin.Get();
    if (main == nullptr)
        return;
    SetShown(main->Owner(), true);
    main->SetMainTexture(CharacterDB::GetSkinTexture(code, isOverlay));
    const auto pieces = CharacterDB::GetSkinTexturePieces(code, isOverlay);
    if (!pieces || !fullTexture)
        return;
    for (const auto& [number, picture] : *pieces)
    {
        // The numbers come from data, so one outside the slots is skipped rather than used as an
        // index.
        if (number < 0 || number >= MAX_PIECE_COUNT)
            continue;
        if (engine::ui::UITexture* piece = textureSkinPieces[static_cast<size_t>(number)].Get())
        {
            SetShown(piece->Owner(), true);
            piece->SetMainTexture(picture);
        }
    }
}

void SkinRenderer::SetTextureOverlaySkin(int code, bool fullTexture)
{
    // Passing false leaves the cached models as they are; only the overlay and its pieces are
    // emptied.
    Clear(textureOverlay.Get(), textureOverlayPieces, false);
    renderType = SkinRenderType::TEXTURE;
    engine::ui::UITexture* overlay = textureOverlay.Get();
    if (overlay == nullptr)
        return;
    overlay->SetMainTexture(CharacterDB::GetSkinTexture(code, true));
    // The alpha goes to 0 before the object is switched on, so the new overlay does not appear at
    // full strength before PlayOverlay raises it.
    overlay->SetAlpha(0.0f);
    SetShown(overlay->Owner(), true);
    // An in-match renderer shows the overlay pieces at full alpha from the start; elsewhere they
    // start clear and PlayOverlay fades them in with the overlay.
    const float pieceAlpha = IsIngameSkinRenderer() ? 1.0f : 0.0f;
    const auto pieces = CharacterDB::GetSkinTexturePieces(code, true);
    if (!pieces || !fullTexture)
        return;
    for (const auto& [number, picture] : *pieces)
    {
        if (number < 0 || number >= MAX_PIECE_COUNT)
            continue;
        if (engine::ui::UITexture* piece = textureOverlayPieces[static_cast<size_t>(number)].Get())
        {
            piece->SetAlpha(pieceAlpha);
            SetShown(piece->Owner(), true);
            piece->SetMainTexture(picture);
        }
    }
}

// Works out which runtime drives the copy and caches its "AnimationCharacter" node, not the copy
// itself. The deformable controller is looked for on the first object of that name, the skeletal
// one on any of them. On false the cache is unchanged, and the caller decides what happens to the
// copy.
bool SkinRenderer::RegisterModel(int code, engine::SceneObject& instance)
{
    engine::SceneObject* character = instance.FindDescendant("AnimationCharacter");
    if (character != nullptr)
        if (character->GetComponent<DeformableRenderController>() != nullptr)
        {
            // The check for an existing ShaderLinker keeps a model that already has one, or is
            // registered again, from getting a second.
            if (engine::SceneObject* drawables = character->FindDescendant("Drawables");
                drawables != nullptr && drawables->GetComponent<ShaderLinker>() == nullptr)
                drawables->AddComponent<ShaderLinker>();
            currentSkinList[code] = {engine::Ref<engine::SceneObject>(character), SkinRenderType::LIVE2D};
            return true;
        }
    if (auto* skeleton = FindOnAnimationCharacter<SkeletalAnimation>(instance))
    {
        currentSkinList[code] = {engine::Ref<engine::SceneObject>(skeleton->Owner()), SkinRenderType::SPINE};
        return true;
    }
    return false;
}

// Brings up the model for a code, loading it only when it is not cached. Both flat layers and the
// other models are hidden first, so a cached model only needs switching on. After a failed load or
// registration SetTextureSkin takes over and sets renderType itself.
void SkinRenderer::SetLive2DSkin(int code, bool fullTexture, bool transformMode)
{
    (void)transformMode; // the match's renderer reads it after this step
    Clear(textureSkin.Get(), textureSkinPieces, true);
    Clear(textureOverlay.Get(), textureOverlayPieces, false);
    engine::SceneObject* modelNode = live2DSkin.Get();
    if (!currentSkinList.contains(code))
    {
        // Has to run before the load: it may empty the cache, destroy the children of the model
        // node and clear the preloaded templates, which would take the new model with them.
        CheckLive2DCount();
        const std::string name = ModelTemplateName(code);
        auto objectTemplate = QeResourceManager::Instance().LoadPrefab(name, QeE_PRELOAD_TYPE::Live2D);
        if (objectTemplate == nullptr || modelNode == nullptr)
        {
            QeLogger::LogWarning("[SkinRenderer.SetLive2DSkin] no model " + name +
                                 ": the flat picture shows");
            SetTextureSkin(code, fullTexture, false);
            return;
        }
        engine::SceneObject* instance =
            objectTemplate->Instantiate(modelNode, {.name = std::to_string(code)});
        instance->SetLayerRecursively(modelNode->Layer());
        if (!RegisterModel(code, *instance))
        {
            // Nothing the renderer can drive: show the flat picture and drop the copy.
            QeLogger::LogWarning("[SkinRenderer] " + name + " has no model on \"AnimationCharacter\"");
            engine::Destroy(instance);
            SetTextureSkin(code, fullTexture, false);
            return;
        }
    }

    const CacheEntry& entry = currentSkinList[code];
    engine::SceneObject* node = entry.node.Get();
    // The erase ends the life of entry, so nothing may read it afterwards. The repeated call finds
    // no cached code and takes the loading path, which either registers a fresh copy or shows the
    // flat picture.
    if (node == nullptr)
    {
        // The model went with its object (destroyed from outside): forget it and load anew.
        currentSkinList.erase(code);
        SetLive2DSkin(code, fullTexture, transformMode);
        return;
    }
    // Clear hides the parent of the cached node, or the node itself if it has none, so the same
    // choice must be made here or the model would stay hidden.
    SetShown(node->Parent() != nullptr ? node->Parent() : node, true);
    animator = node->GetComponent<engine::Animator>();
    renderType = entry.type;
    // Just one runtime's references are kept. Clearing the other's stops GetLive2dTransform and
    // IsGrayScale from answering for the model shown before.
    if (entry.type == SkinRenderType::LIVE2D)
    {
        _live2DController = node->GetComponent<DeformableRenderController>();
        _spineController = nullptr;
        _spineMeshRenderer = nullptr;
    }
    else
    {
        _live2DController = nullptr;
        _spineController = node->GetComponent<SkeletalAnimation>();
        _spineMeshRenderer = _spineController ? _spineController->GetMeshRenderer() : nullptr;
    }

    // Without a table row the model is shown with the placement it already has.
    const CharacterSkinData* row = GameDB::TableOf(GameDB::character).FindSkinData(code);
    if (row == nullptr)
        return;
    // The offset goes on the node shared by all models, so it is written again at each change of
    // skin; z is kept.
    if (modelNode != nullptr)
        modelNode->SetLocalPosition({row->p_live2DX(), row->p_live2DY(), modelNode->LocalPosition().z});
    // The sign of the scale means mirroring: -1.2 gives a size of 1.2 and a turn of 180 degrees
    // about y, while 1.2 gives the same size unturned.
    const float scale = std::fabs(row->p_live2DScale());
    const engine::Vector3 current = node->LocalScale();
    node->SetLocalScale({scale, scale, current.z});
    node->SetLocalEulerAngles({0.0f, row->p_live2DScale() < 0.0f ? 180.0f : 0.0f, 0.0f});
    // Comes after the model is switched on, because SetSortingLayer does nothing for an inactive
    // one.
    SetSortingLayer();
}

// Hides a picture and empties its pieces. The main texture keeps its picture and is only switched
// off, while the pieces lose theirs. With isHalfClear true the cached models are hidden too; they
// stay loaded. Null textures and empty slots are skipped.
void SkinRenderer::Clear(engine::ui::UITexture* mainTexture,
                         const std::vector<engine::Ref<engine::ui::UITexture>>& pieces, bool isHalfClear)
{
    if (mainTexture != nullptr)
        SetShown(mainTexture->Owner(), false);
    for (const auto& entry : pieces)
        if (engine::ui::UITexture* piece = entry.Get())
        {
            piece->SetMainTexture(nullptr);
            SetShown(piece->Owner(), false);
        }
    if (!isHalfClear)
        return;
    for (const auto& [code, cached] : currentSkinList)
        if (engine::SceneObject* node = cached.node.Get())
            SetShown(node->Parent() != nullptr ? node->Parent() : node, false);
}

// Hides the picture and the models but keeps the models cached, so the next SetSkin can reuse
// them; DeleteTexture destroys them as well.
void SkinRenderer::ClearSkin()
{
    Clear(textureSkin.Get(), textureSkinPieces, true);
}

void SkinRenderer::DeleteTexture()
{
    Clear(textureSkin.Get(), textureSkinPieces, true);
    DeleteLive2D();
}

// Destroys every child of the model node, registered or not, and forgets the cache with all
// references into it. A later SetSkin has to load its model again, and since the preloaded
// templates go too, other renderers must also fetch theirs anew.
void SkinRenderer::DeleteLive2D()
{
    if (engine::SceneObject* modelNode = live2DSkin.Get())
        for (engine::SceneObject* instance : modelNode->Children())
        {
            // The masks give up their render textures while their objects still exist, before the
            // destroy below.
            for (auto* mask : instance->GetComponentsInChildren<DeformableMaskController>(true))
                mask->ReleaseRenderTexture();
            engine::Destroy(instance);
        }
    currentSkinList.clear();
    _live2DController = nullptr;
    _spineController = nullptr;
    _spineMeshRenderer = nullptr;
    animator = nullptr;
    // The model templates go from the resource manager's cache (for every renderer); the assets
    // they held are freed once nothing else holds them.
    QeResourceManager::Instance().ClearPreload(QeE_PRELOAD_TYPE::Live2D);
}

// The cache is emptied as a whole, not by its oldest entry. The test is strict and runs before an
// insertion, so the cache can reach MAX_LIVE2DSKIN_COUNT + 1 models before the next load empties
// it.
void SkinRenderer::CheckLive2DCount()
{
    if (static_cast<int>(currentSkinList.size()) > MAX_LIVE2DSKIN_COUNT)
        DeleteLive2D();
}

// Applies only to a visible deformable model, since the controller is null for a skeletal one.
// Without a sorting group the layer and order stay as they are, but the back-to-front mode is
// still set.
void SkinRenderer::SetSortingLayer()
{
    DeformableRenderController* controller = _live2DController.Get();
    if (controller == nullptr || !controller->Owner()->ActiveInHierarchy())
        return;
    if (const engine::model2d::SortingGroup* group = sortingGroup.Get())
    {
        controller->SetSortingLayer(group->sortingLayerName);
        controller->SetSortingOrder(group->sortingOrder);
    }
    controller->SetSortingMode(engine::model2d::SortingMode::BackToFrontOrder);
}

// Shows a monster in the character's main texture, without pieces or overlay. skinCode is not
// changed and still holds the last character's code.
void SkinRenderer::SetMonsterSkin(int monsterClass)
{
    Clear(textureSkin.Get(), textureSkinPieces, true);
    Clear(textureOverlay.Get(), textureOverlayPieces, false);
    renderType = SkinRenderType::TEXTURE;
    engine::ui::UITexture* main = textureSkin.Get();
    if (main == nullptr)
        return;
    main->SetMainTexture(GameDB::TableOf(GameDB::monster).GetFullTexture(monsterClass));
    // The texture is shared with the character pictures, so its alpha is set to full here instead
    // of relying on what was left.
    main->SetAlpha(1.0f);
    SetShown(main->Owner(), true);
}

// Registers the models already placed below the model node and shows the last usable one. Returns
// that model's code, or 0 when there is no model node or no usable child.
int SkinRenderer::TestSetSkin()
{
    CheckLive2DCount();
    engine::SceneObject* modelNode = live2DSkin.Get();
    if (modelNode == nullptr)
        return 0;
    int last = 0;
    bool found = false;
    for (engine::SceneObject* child : modelNode->Children())
    {
        // A hand-placed model is named "<anything>_<skin code>" (or just the code).
        const std::string codeText = StringUtil::GetLastIndexString(child->Name());
        int code = 0;
        const auto [end, error] = std::from_chars(codeText.data(), codeText.data() + codeText.size(), code);
        // The whole text must be a number: "Hero_10101" gives 10101, but a name ending in "_101a"
        // stops at the letter and is skipped.
        if (error != std::errc() || end != codeText.data() + codeText.size())
        {
            QeLogger::LogWarning("[SkinRenderer.TestSetSkin] model \"" + child->Name() +
                                 "\" is not named by a skin code");
            continue;
        }
        if (!currentSkinList.contains(code) && !RegisterModel(code, *child))
            continue;
        const CacheEntry& entry = currentSkinList[code];
        engine::SceneObject* model = entry.node.Get();
        if (model == nullptr)
            continue;
        // The sign of the scale mirrors the model here as in SetLive2DSkin. The position goes to
        // the shared node, so the last placed child decides it at this point.
        if (const auto* placed = child->GetComponent<Live2DPositionForTest>())
        {
            modelNode->SetLocalPosition({placed->x, placed->y, modelNode->LocalPosition().z});
            const float scale = std::fabs(placed->scale);
            model->SetLocalScale({scale, scale, model->LocalScale().z});
            model->SetLocalEulerAngles({0.0f, placed->scale < 0.0f ? 180.0f : 0.0f, 0.0f});
        }
        renderType = entry.type;
        last = code;
        found = true;
    }
    // SetSkin finds the code in the cache, so nothing is loaded: it hides the registered models
    // and switches this one on. With the user option off it shows the flat picture instead.
    if (found)
        SetSkin(last, true, false, true);
    return last;
}

void SkinRenderer::PlayMotion_Touch()
{
    if (clickCallbackBlock || IsGrayScale())
        return;
    PlayMotion(ANIMATION_STATE_TOUCH, 0.03f);
}

// The button's optionText is the name of the state to play; an empty one ends in a warning from
// MotionTarget.
void SkinRenderer::OnClickPlay(const ButtonProperty& property)
{
    if (clickCallbackBlock || IsGrayScale())
        return;
    PlayMotion(property.optionText, 0.03f);
}

void SkinRenderer::SetSkinForSeasonReview(int skinCode, bool isLive2D, bool transformMode, bool fullTexture)
{
    SetSkin(skinCode, isLive2D, transformMode, fullTexture);
    // Placed after SetSkin, so the width read here is that of the texture with the new picture in
    // it.
    if (engine::ui::UITexture* main = textureSkin.Get())
        main->Owner()->SetLocalPosition(CharacterDB::GetLocalPosSeasonReview(skinCode, main->Width()));
}

namespace
{

// The state machine a motion may reach: none (silently) for a flat picture; otherwise the model's,
// with a warning when it has none or the name is empty.
engine::Animator* MotionTarget(SkinRenderer::SkinRenderType type, engine::Animator* motion,
                               const std::string& name)
{
    if (type == SkinRenderer::SkinRenderType::TEXTURE)
        return nullptr;
    if (motion == nullptr)
    {
        QeLogger::LogWarning("Live2D Skin Animator is NULL!!");
        return nullptr;
    }
    if (name.empty())
    {
        QeLogger::LogWarning("stateName is Null or Empty");
        return nullptr;
    }
    return motion;
}

} // namespace

// blend is in seconds, but CrossFade takes a share of the current state's length: 0.03 s out of a
// state of 1.5 s becomes 0.02. A blend or length of 0 or less switches directly, which also avoids
// dividing by zero.
void SkinRenderer::PlayMotion(const std::string& stateName, float blend)
{
    engine::Animator* motion = MotionTarget(renderType, animator.Get(), stateName);
    if (motion == nullptr)
        return;
    // The animator's fades are measured in lengths of the state left.
    const float length = motion->StateLength(motion->CurrentState());
    if (blend <= 0.0f || length <= 0.0f)
        motion->Play(stateName);
    else
        motion->CrossFade(stateName, blend / length);
}

// Sets a trigger and leaves the transition to the state machine, where PlayMotion names the target
// state itself. The same cases are turned away by MotionTarget.
void SkinRenderer::SetTri(const std::string& statsname)
{
    if (engine::Animator* motion = MotionTarget(renderType, animator.Get(), statsname))
        motion->SetTrigger(statsname);
}

// The flag is inverted: true stops the animator, false lets it run again. A missing animator is
// ignored without a warning.
void SkinRenderer::DeadMotion(bool enabled)
{
    if (engine::Animator* motion = animator.Get())
        motion->SetEnabled(!enabled);
}

// Takes the overlay and its pieces to targetAlpha over fadeinTime seconds, or at once when the
// time is 0 or less. With an enabled overlay animation the twinkle state plays instead and both
// arguments are ignored.
void SkinRenderer::PlayOverlay(float fadeinTime, float targetAlpha)
{
    if (engine::Animator* overlayAnimation = overlayAnimator.Get();
        overlayAnimation != nullptr && enabledOverlayAnimation)
    {
        overlayAnimation->Play(kOverlayTwinkleState);
        return;
    }
    engine::ui::UITexture* overlay = textureOverlay.Get();
    if (overlay == nullptr)
        return;
    // The overlay's own alpha tween drives it, so that nothing else writes its alpha meanwhile;
    // the pieces have none of their own.
    if (fadeinTime <= 0.0f)
    {
        // A tween still running would write over the alpha set below, so it is switched off first.
        if (engine::TweenAlpha* tween = overlayTween.Get())
            tween->SetEnabled(false);
        overlay->SetAlpha(targetAlpha);
    }
    else
        overlayTween = engine::TweenAlpha::Begin(*overlay->Owner(), fadeinTime, targetAlpha);
    for (const auto& entry : textureOverlayPieces)
        if (engine::ui::UITexture* piece = entry.Get())
        {
            // Ends an earlier fade of this piece first, or two fades would write the same alpha
            // with different targets.
            engine::Tweens::Kill(piece);
            if (fadeinTime <= 0.0f)
                piece->SetAlpha(targetAlpha);
            else
                engine::Tweens::Fade(piece, targetAlpha, fadeinTime);
        }
}

void SkinRenderer::UpdateHealthStatus(float low_hp)
{
    if (renderType == SkinRenderType::TEXTURE)
        return;
    engine::Animator* motion = animator.Get();
    if (motion == nullptr)
    {
        QeLogger::LogWarning("Live2D Skin Animator is NULL!!");
        return;
    }
    // The parameter is looked up first, so a model whose state machine lacks it is left alone.
    if (motion->HasParameter(kHealthStatusParameter))
        motion->SetFloat(kHealthStatusParameter, low_hp);
}

// The flat case must be decided first: after a switch to a picture _live2DController can still
// point to the hidden model and would answer for it.
bool SkinRenderer::IsGrayScale() const
{
    if (renderType == SkinRenderType::TEXTURE)
    {
        const engine::ui::UITexture* main = textureSkin.Get();
        return main != nullptr && main->IsGrey();
    }
    const DeformableRenderController* controller = _live2DController.Get();
    return controller != nullptr && controller->IsGrayScale();
}

namespace
{

// The skeletal model's materials take their grey at the end of the frame, after its runtime has
// applied them.
engine::Routine GreySkeleton(engine::Ref<MeshRenderer> renderer, bool isActive)
{
    co_await engine::WaitForEndOfFrame{};
    MeshRenderer* mesh = renderer.Get();
    if (mesh == nullptr)
        co_return;
    for (const auto& material : mesh->Materials())
    {
        if (material == nullptr)
            continue;
        // A material with the grey property gets 1 or 0 there. For others the colour is set: it
        // stays white, and its alpha carries the switch, 0 for grey and 1 for normal.
        if (material->HasProperty(SkinRenderer::kSpineGrayProperty) ||
            material->ShaderHasProperty(SkinRenderer::kSpineGrayProperty))
            material->SetFloat(SkinRenderer::kSpineGrayProperty, isActive ? 1.0f : 0.0f);
        else
            material->SetColor(SkinRenderer::kSpineColorProperty,
                               isActive ? engine::Color(1, 1, 1, 0) : engine::Color(1, 1, 1, 1));
    }
}

} // namespace

// Greys whatever renderType says is on show, and for models also stops the animator; turning grey
// off starts it again. Hidden models and the overlay are not changed.
void SkinRenderer::GrayScale(bool isActive)
{
    switch (renderType)
    {
    case SkinRenderType::TEXTURE:
        if (engine::ui::UITexture* main = textureSkin.Get())
            main->SetGrey(isActive);
        // The pieces are separate textures, so each needs the flag or parts of the picture would
        // stay coloured.
        for (const auto& piece : textureSkinPieces)
            if (piece)
                piece->SetGrey(isActive);
        break;
    case SkinRenderType::LIVE2D:
        if (DeformableRenderController* controller = _live2DController.Get())
            controller->SetGrayScale(isActive);
        DeadMotion(isActive);
        break;
    case SkinRenderType::SPINE:
        // The animator stops at once, while the colour follows at the end of the frame in
        // GreySkeleton.
        DeadMotion(isActive);
        (void)StartRoutine(GreySkeleton(engine::Ref<MeshRenderer>(_spineMeshRenderer.Get()), isActive));
        break;
    }
}

// Returns the object that carries the model's runtime component, which lies inside the loaded
// copy. A flat picture gives null even if a hidden model is still cached.
engine::SceneObject* SkinRenderer::GetLive2dTransform() const
{
    if (renderType == SkinRenderType::TEXTURE)
        return nullptr;
    if (const DeformableRenderController* controller = _live2DController.Get())
        return controller->Owner();
    if (const SkeletalAnimation* skeleton = _spineController.Get())
        return skeleton->Owner();
    return nullptr;
}

// Puts the unlit deformable shader on the materials of the mesh renderers found from its owner.
// RegisterModel adds this component to a model's "Drawables" node, so a newly loaded model is
// switched over when it is registered.
void ShaderLinker::Awake()
{
    for (MeshRenderer* renderer : Owner()->GetComponentsInChildren<MeshRenderer>(true))
        for (const auto& material : renderer->SharedMaterials())
            if (material != nullptr)
                material->SetShaderName(engine::model2d::kDeformableUnlitShader);
}

// Writes the stencil reference to the materials of the same set of renderers: 2 while active, 0
// otherwise. Empty material slots are skipped.
void ShaderLinker::Stencil(bool active)
{
    for (MeshRenderer* renderer : Owner()->GetComponentsInChildren<MeshRenderer>(true))
        for (const auto& material : renderer->Materials())
            if (material != nullptr)
                material->SetInt("_StencilRef", active ? 2 : 0);
}
