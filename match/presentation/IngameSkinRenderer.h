#pragma once

#include "engine/anim/Tween.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Color.h"
#include "match/presentation/SkinRenderer.h"
#include "resources/sound/QeSoundEnums.h"

#include <functional>
#include <string>
#include <vector>

struct AttackResultAttributes;
class BattleUserInfo;

// The fight stage's picture of the opponent: the shared skin renderer plus a copy of the flat
// picture drawn over it ("textureSubSkin", default "TextureSubSkin", with pieces "SubTex_0" …
// "SubTex_7"), moved on its own by the strikes, and the two strike motions:
//
//   Hit (the player strikes, 0.73 s)       EnemyAttack (the opponent strikes, 1 s in all)
//   0     tint flash and recoil, hit       0     lunge, the opponent's attack sound
//         flash, the dealt number          0.15  back in place, the picture grows
//   0.73  miss, critical or hit sound,     0.2   the taken number, the attacked flash
//         picture back in place            0.25  background shake, the player's hit sound
//                                          0.55  settle;  0.75 death voice, back in place
//
// A model skin plays its animator's "enemy_damage" (else "damage") and "attack" states instead
// of the flat picture's moves. Every move is a tween on the renderer, the two pictures and the
// model's parent; ResetCharacterPosition kills them (colour and alpha fades run out). The
// strikes are routines of this component: hiding it ends them. Main thread only.
class IngameSkinRenderer : public SkinRenderer
{
public:
    enum class Mode
    {
        REAL = 0,
        TEST = 1,
    };

    static constexpr engine::Vector3 CHARACTER_POSITION{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 CHARACTER_POSITION_HIDE{-1400.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 REDEDODOD_POSITION{-9.0f, -30.0f, 0.0f};
    static constexpr engine::Vector3 HUNTING_DOG_POSITION{-9.0f, -18.0f, 0.0f};
    static constexpr float DEFAULT_SCALE_X = 1.0f;
    static constexpr float APPEAR_TIME = 0.25f;
    static constexpr engine::Vector3 DEFAULT_CHARACTER_SCALE{1.0f, 1.0f, 1.0f};
    static constexpr engine::Vector3 POSITION_PUNCH{-80.0f, 0.0f, 0.0f};
    static constexpr engine::Color CHARACTER_COLOR_1{1.0f, 0.3764f, 0.0f, 0.5882f};
    static constexpr engine::Color CHARACTER_COLOR_2{1.0f, 0.3764f, 0.0f, 1.0f};
    static constexpr const char* LIVE2D_SPECIAL_LAYER = "Special";
    static constexpr int SPECIAL_DISABLE_COUNT = -1;

    static constexpr float kHitSeconds = 0.73f;
    static constexpr float kEnemyAttackSeconds = 1.0f;
    static constexpr float kShortMoveSeconds = 0.1f;
    static constexpr float kPunchSeconds = 0.63f;
    static constexpr int kPunchVibrato = 23;
    static constexpr float kPunchElasticity = 5.0f;
    static constexpr float kMotionBlend = 0.03f;

    Mode mode = Mode::REAL;
    // The opponent's strike, step by step; ResetDefaultSeconds restores them.
    float firstStepSeconds = 0.15f;
    float secondStepSeconds = 0.05f;
    float thirdStepSeconds = 0.05f;
    float fourthStepSeconds = 0.3f;
    float fifthStepSeconds = 0.2f;

    void SetSkin(int skinCode, bool isLive2D, bool transformMode, bool fullTexture) override;
    void SetMonsterSkin(int monsterClass) override;
    // The skin's full picture and pieces on the picture and its copy; the full-texture and
    // overlay arguments are not read.
    void SetTextureSkin(int skinCode, bool fullTexture, bool isOverlay) override;
    int TestSetSkin() override;
    void SetLive2DSkin(int skinCode, bool fullTexture, bool transformMode) override;
    // Also hides the copy and empties its pieces.
    void Clear(engine::ui::UITexture* mainTexture,
               const std::vector<engine::Ref<engine::ui::UITexture>>& pieces, bool isHalfClear) override;

    // The player's strike on the opponent, started as a routine of this component; an empty
    // routine when the renderer is not shown in the scene.
    engine::Routine Hit(const BattleUserInfo& enemyInfo, const AttackResultAttributes& attributes);
    // The opponent's strike on the player; `test` plays no sound. Empty when not shown.
    engine::Routine EnemyAttack(const BattleUserInfo& enemyInfo, const AttackResultAttributes& attributes,
                                bool test);
    // Kills every move and puts the renderer on stage (or off it), the pictures and the model
    // back to their places and sizes.
    void ResetCharacterPosition(bool isShow);
    void StopAllTweens();
    // "enemy_damage" when the model's animator has it, else "damage".
    void PlayEnemyHitMotion();
    // The opponent's monster sound or character line for the situation.
    static void EnemySound(const BattleUserInfo& enemyInfo, QeE_CHARACTER_SITUATION situation);
    // The player's own line (skin and voice pack of the match's player); nothing outside a match.
    static void MySound(QeE_CHARACTER_SITUATION situation);
    // The spectator's motions on a model: "Attack" and "Damage" become the animator states the
    // spectator's views play; `callback` gets the state name to play (not for the spectated
    // player's own "Damage", which only plays the model's hit).
    void SpectatorMode_Play(bool target, const std::string& name,
                            const std::function<void(std::string)>& callback);
    SkinRenderType RenderType() const { return GetSkinRenderType(); }
    // Preloads the models of the match's opponents (once, when first enabled).
    void InitializeL2DSkinList();
    void TestLive2DSkin(int skinCode);
    void ResetDefaultSeconds();

    // ---- For inspection ----
    engine::ui::UITexture* TextureSubSkin() const { return textureSubSkin.Get(); }
    const std::vector<engine::Ref<engine::ui::UITexture>>& TextureSubSkinPieces() const
    {
        return textureSubSkinPieces;
    }
    bool Initialized() const { return initialized; }
    bool HasAnimatorController() const { return hasAnimatorController; }
    const std::vector<std::string>& AnimationClips() const { return animationClips; }

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool IsIngameSkinRenderer() const override { return true; }

private:
    engine::Routine _Hit(BattleUserInfo enemyInfo, AttackResultAttributes attributes);
    engine::Routine _EnemyAttack(BattleUserInfo enemyInfo, AttackResultAttributes attributes, bool test);
    // The shown model's parent, or null for a flat picture.
    engine::SceneObject* ModelParent() const;
    void StoreAnimatorController();
    static void StrikeSound(const AttackResultAttributes& attributes, const std::function<void()>& hitVoice);

    std::string _textureSubSkinPath = "TextureSubSkin";
    engine::Ref<engine::ui::UITexture> textureSubSkin;
    std::vector<engine::Ref<engine::ui::UITexture>> textureSubSkinPieces;
    // The model animator's state names after SetSkin; empty for a flat picture.
    bool hasAnimatorController = false;
    std::vector<std::string> animationClips;
    bool initialized = false;
    engine::Tween _mainFade;
};
