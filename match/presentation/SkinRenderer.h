#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine
{
class Animator;
class SceneObject;
class TweenAlpha;
namespace model2d
{
class DeformableRenderController;
class MeshRenderer;
class SkeletalAnimation;
class SortingGroup;
} // namespace model2d
namespace ui
{
class UITexture;
} // namespace ui
} // namespace engine

// Shows one character skin in full size: a flat picture with up to eight numbered pieces over
// it (and an overlay picture for a transformed form), or an animated model made from the skin's
// template "L2D_{0:00000}" under the model node. Models are cached per renderer by skin code
// and only hidden and shown again; the cache is dropped whole when a new model must be loaded
// while 11 are cached. A model is shown only when the caller says the player shows this skin
// animated and the player's model option is on.
//
// Layout (read from the component's entry, each a child path of the renderer's object):
// "textureSkin" (default "TextureSkin", with pieces "SubTex_0" … "SubTex_7"), "textureOverlay"
// ("TextureOverlay", the same pieces), "live2DSkin" ("Live2D"), "sortingGroup" (the object
// whose SortingGroup deformable models take, default the renderer's own), "overlayAnimator"
// (optional), and the switches "enabledOverlayTexture" and "enabledOverlayAnimation".
// Main thread only.
class ButtonProperty;
class StatusEffectContext;

class SkinRenderer : public engine::Component
{
public:
    VH_NESTED_ENUM(SkinRenderType, int32_t, TEXTURE = 0, LIVE2D = 1, SPINE = 2)

    static constexpr int MAX_LIVE2DSKIN_COUNT = 10;
    static constexpr int MAX_PIECE_COUNT = 8;
    static constexpr float FADE_IN_TIME = 1.5f;
    static constexpr float FADE_OUT_TIME = 0.7f;
    static constexpr const char* kGrayShader = "Unlit/Transparent Colored (Gray)";

    // Set while a model viewer is open: touches and button motions are ignored.
    static inline bool clickCallbackBlock = false;

    bool enabledOverlayTexture = false;
    bool enabledOverlayAnimation = false;

    // Keeps the code; an animated model when isLive2D and the model option is on, else the flat
    // picture (plus the overlay when transformMode and the overlay is enabled).
    virtual void SetSkin(int skinCode, bool isLive2D, bool transformMode, bool fullTexture);
    virtual void SetTextureSkin(int skinCode, bool fullTexture, bool isOverlay);
    virtual void SetTextureOverlaySkin(int skinCode, bool fullTexture);
    // Loads (or reuses) the model; without a template the flat picture is shown instead.
    virtual void SetLive2DSkin(int skinCode, bool fullTexture, bool transformMode);
    // An animal's full picture as a flat texture, without pieces.
    virtual void SetMonsterSkin(int monsterClass);
    // Test scenes place their models under the model node by hand: each child whose name ends in
    // its skin code (the text after the last "_") is taken into the cache, placed by its
    // Live2DPositionForTest when it has one, and the last one found is shown and returned (0,
    // showing nothing, when no child holds a model).
    virtual int TestSetSkin();
    // Hides the main picture (it keeps its picture), empties and hides the pieces; with
    // isHalfClear every cached model is hidden too.
    virtual void Clear(engine::ui::UITexture* mainTexture,
                       const std::vector<engine::Ref<engine::ui::UITexture>>& pieces, bool isHalfClear);
    void ClearSkin();
    void DeleteTexture();
    // Destroys every model under the model node (their masks give their render textures back),
    // empties the cache and clears the model preloads of the resource manager.
    void DeleteLive2D();
    void CheckLive2DCount();
    void SetSortingLayer();

    // Motion and trigger names callers pass to PlayMotion and SetTri.
    static constexpr const char* ANIMATION_STATE_IDLE = "Idle";
    static constexpr const char* ANIMATION_STATE_TOUCH = "touch";
    static constexpr const char* ANIMATION_STATE_REST = "E_rest";
    static constexpr const char* ANIMATION_STATE_VICTORY = "victory";
    static constexpr const char* ANIMATION_STATE_FAILED = "E_failed";
    static constexpr const char* ANIMATION_STATE_SUCCESS = "E_success";
    static constexpr const char* ANIMATION_STATE_SURPRISE = "E_surprise";
    static constexpr const char* ANIMATION_STATE_ENEMY_ATTACK = "attack";
    static constexpr const char* ANIMATION_STATE_MY_ATTACK = "attack";
    static constexpr const char* ANIMATION_STATE_HIT = "damage";
    static constexpr const char* ANIMATION_STATE_ENEMY_HIT = "enemy_damage";
    static constexpr const char* ANIMATION_STATE_DEAD = "dead";
    static constexpr const char* ANIMATION_STATE_EXHAUSTION = "exhaustion";
    static constexpr const char* ANIMATION_STATE_NORMAL = "Normal";
    static constexpr const char* ANIMATION_STATE_NORMAL_SPECIAL = "Normal_Special";
    static constexpr const char* ANIMATION_STATE_SPECIAL_NORMAL = "Special_Normal";
    static constexpr const char* ANIMATION_STATE_SPECIAL = "Special";
    static constexpr const char* ANIMATION_TRIGGER_REST = "rest";
    static constexpr const char* ANIMATION_TRIGGER_IDLE = "idle";

    // Cross-fades the shown model's state machine to the state, `blend` being a fraction of the
    // target state's length (0 jumps). A flat picture ignores it silently; without a state machine
    // ("Live2D Skin Animator is NULL!!") or a name ("stateName is Null or Empty") it warns.
    void PlayMotion(const std::string& stateName, float blend);
    // Sets the trigger, with PlayMotion's guards and warnings.
    void SetTri(const std::string& statsname);
    // The state machine off while `enabled` (the model freezes while grey), on otherwise.
    void DeadMotion(bool enabled);
    // The player touched the picture: the "touch" motion, unless touches are blocked
    // (clickCallbackBlock) or the skin is grey.
    void PlayMotion_Touch();
    // A button whose property text names a state, with PlayMotion_Touch's guard.
    void OnClickPlay(const ButtonProperty& property);
    // The match bus's handlers of a renderer that shows the player's own character in a match
    // (not the match's renderer, and with enabledOverlayTexture): the transformed form on a
    // status effect's transformation, the return when that effect ends.
    void TransformSkin(StatusEffectContext* ctx);
    void ReturnFormSkin(int skillCode);
    // SetSkin, then the flat picture placed where the season review shows the skin.
    void SetSkinForSeasonReview(int skinCode, bool isLive2D, bool transformMode, bool fullTexture);
    // The overlay's twinkle state when the overlay animates, else the overlay picture (and its
    // pieces) fading to `targetAlpha` over `fadeinTime` seconds (at once for 0 or less).
    void PlayOverlay(float fadeinTime, float targetAlpha);
    // The model's low-health blend: the float "healthStatus" (models only; a model without a
    // state machine warns).
    void UpdateHealthStatus(float low_hp);
    // Grey or in colour, by render type: the flat picture and its pieces (the state machine left
    // running); the deformable model's controller, then DeadMotion; for a skeletal model
    // DeadMotion at once and, at the end of the frame, each material's "_GrayPhase" (1 or 0) or,
    // without one, its "_Color" (white, transparent when grey).
    void GrayScale(bool isActive);
    // The flat picture's grey flag, else the deformable controller's (false without one, so a
    // skeletal model reports false).
    bool IsGrayScale() const;

    static constexpr const char* kOverlayTwinkleState = "Twinkle";
    static constexpr const char* kHealthStatusParameter = "healthStatus";
    static constexpr const char* kDeadState = ANIMATION_STATE_DEAD;
    static constexpr const char* kNormalState = ANIMATION_STATE_NORMAL;
    static constexpr const char* kSpineGrayProperty = "_GrayPhase";
    static constexpr const char* kSpineColorProperty = "_Color";

    SkinRenderType GetSkinRenderType() const { return renderType; }
    // The node of the shown model's current controller; none for a flat picture.
    engine::SceneObject* GetLive2dTransform() const;

    // ---- For inspection ----
    int SkinCode() const { return skinCode; }
    size_t CachedModelCount() const { return currentSkinList.size(); }
    bool IsCached(int code) const { return currentSkinList.contains(code); }
    engine::ui::UITexture* TextureSkin() const { return textureSkin.Get(); }
    engine::ui::UITexture* TextureOverlay() const { return textureOverlay.Get(); }
    const std::vector<engine::Ref<engine::ui::UITexture>>& TextureSkinPieces() const
    {
        return textureSkinPieces;
    }
    const std::vector<engine::Ref<engine::ui::UITexture>>& TextureOverlayPieces() const
    {
        return textureOverlayPieces;
    }
    engine::SceneObject* Live2DSkin() const { return live2DSkin.Get(); }
    engine::model2d::DeformableRenderController* CurrentLive2DController() const
    {
        return _live2DController.Get();
    }
    engine::model2d::SkeletalAnimation* CurrentSpineController() const { return _spineController.Get(); }
    engine::Animator* CurrentAnimator() const { return animator.Get(); }

    // Reads the layout keys above.
    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    // The match's renderer answers true: its overlay pieces start visible.
    virtual bool IsIngameSkinRenderer() const { return false; }
    void SetRenderType(SkinRenderType type) { renderType = type; }
    const std::string& ShaderName() const { return shader; }
    // Gives the texture a material of the renderer's grey-scale shader when it has none.
    void GiveMaterial(engine::ui::UITexture* texture) const;

private:
    // The match bus's transformation events, while this renderer follows them.
    std::vector<engine::Subscription> _busSubscriptions;

    struct CacheEntry
    {
        engine::Ref<engine::SceneObject> node; // the model's "AnimationCharacter"
        SkinRenderType type = SkinRenderType::TEXTURE;
    };

    void FindPieces(engine::ui::UITexture* main, std::vector<engine::Ref<engine::ui::UITexture>>& pieces);
    bool RegisterModel(int code, engine::SceneObject& instance);

    std::string _textureSkinPath = "TextureSkin";
    std::string _textureOverlayPath = "TextureOverlay";
    std::string _live2DSkinPath = "Live2D";
    std::string _sortingGroupPath;
    std::string _overlayAnimatorPath;

    engine::Ref<engine::ui::UITexture> textureSkin;
    engine::Ref<engine::ui::UITexture> textureOverlay;
    engine::Ref<engine::Animator> overlayAnimator;
    engine::Ref<engine::SceneObject> live2DSkin;
    engine::Ref<engine::model2d::SortingGroup> sortingGroup;

    std::vector<engine::Ref<engine::ui::UITexture>> textureSkinPieces;
    std::vector<engine::Ref<engine::ui::UITexture>> textureOverlayPieces;
    engine::Ref<engine::model2d::DeformableRenderController> _live2DController;
    engine::Ref<engine::model2d::SkeletalAnimation> _spineController;
    engine::Ref<engine::model2d::MeshRenderer> _spineMeshRenderer;
    engine::Ref<engine::Animator> animator;
    SkinRenderType renderType = SkinRenderType::TEXTURE;
    std::string shader;
    std::map<int, CacheEntry> currentSkinList;
    int skinCode = 0;
    engine::Ref<engine::TweenAlpha> overlayTween;
};

// Put under a deformable model's drawables: their shared materials take the runtime's own unlit
// shader when it is created; Stencil sets the stencil reference of their own materials.
class ShaderLinker : public engine::Component
{
public:
    // "_StencilRef" 2 when active, else 0, on each renderer's own materials.
    void Stencil(bool active);

protected:
    void Awake() override;
};
