/*
 * Shows the opponent on the fight stage, as a flat picture with a second copy of it or as a Live2D
 * model, and plays the blows struck in both directions. The skin setters decide the render type,
 * and the strike routines branch on it: flat pictures are moved, scaled and tinted by tweens,
 * while models play animator motions. SetSkin also stores the model's state names, which later
 * pick its hit motion. Both strike routines wait between steps and finish through
 * ResetCharacterPosition, which stops the moves and scales before putting everything back at rest.
 */
#include "match/presentation/IngameSkinRenderer.h"

#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/MonsterDB.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/presentation/AttackResultAttributes.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/effects/DamageEffect.h"
#include "match/state/BattleUserInfo.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/FieldCharacter.h"
#include "resources/sound/QeSoundManager.h"

#include <algorithm>
#include <utility>

namespace
{
using engine::Tweens;
using engine::ui::UITexture;

void SetShown(engine::SceneObject* object, bool shown)
{
    // Objects being torn down are left alone, and SetActive is called only on a real change.
    if (object != nullptr && !object->IsTearingDown() && object->ActiveSelf() != shown)
        object->SetActive(shown);
}

bool IsShown(const UITexture* texture)
{
    // Looks at the object's own flag only, so a texture under a hidden parent still counts as
    // shown.
    return texture != nullptr && texture->Owner()->ActiveSelf();
}

void PlaceAtRest(engine::SceneObject* object)
{
    // ModelParent gives null when there is no model, so callers may pass its result straight in.
    if (object == nullptr)
        return;
    object->SetLocalPosition(engine::Vector3::Zero());
    object->SetLocalScale(IngameSkinRenderer::DEFAULT_CHARACTER_SCALE);
}
} // namespace

void IngameSkinRenderer::ReadProperties(const engine::PropertyReader& read)
{
    SkinRenderer::ReadProperties(read);
    (void)read.String("textureSubSkin", _textureSubSkinPath);
    // The mode changes only when the layout holds a "test" value; otherwise it keeps what it had.
    // In _Hit, any mode but REAL skips the player's equipment.
    bool test = false;
    if (read.Bool("test", test))
        mode = test ? Mode::TEST : Mode::REAL;
}

void IngameSkinRenderer::Awake()
{
    SkinRenderer::Awake();
    engine::SceneObject* root = Owner();
    GiveMaterial(TextureSkin());
    if (engine::SceneObject* sub = root->Find(_textureSubSkinPath))
        textureSubSkin = sub->GetComponent<UITexture>();
    // A missing copy is logged and not fatal: every later use of textureSubSkin checks for null
    // first.
    if (!textureSubSkin)
        QeLogger::LogError("[IngameSkinRenderer] no copy texture '" + _textureSubSkinPath + "' under " +
                           root->Name());
    // The list has its full length from the start, with empty entries, so a piece's number is also
    // its index. If SubTex_3 is missing, entry 3 stays empty and SubTex_4 still lands at 4.
    textureSubSkinPieces.assign(MAX_PIECE_COUNT, {});
    if (UITexture* sub = textureSubSkin.Get())
    {
        GiveMaterial(sub);
        for (int number = 0; number < MAX_PIECE_COUNT; ++number)
        {
            engine::SceneObject* object = sub->Owner()->Find("SubTex_" + std::to_string(number));
            UITexture* piece = object != nullptr ? object->GetComponent<UITexture>() : nullptr;
            if (piece == nullptr)
            {
                QeLogger::LogWarning("[IngameSkinRenderer] the copy has no piece SubTex_" +
                                     std::to_string(number));
                continue;
            }
            GiveMaterial(piece);
            textureSubSkinPieces[static_cast<size_t>(number)] = piece;
        }
    }
    // Makes the next OnEnable run the model preload again.
    initialized = false;
    // The stage takes no touches: the collider would swallow the fight buttons' taps.
    if (auto* collider = root->GetComponent<engine::ui::UIBoxCollider>())
        collider->SetEnabled(false);
}

void IngameSkinRenderer::OnEnable()
{
    SkinRenderer::OnEnable();
    if (!initialized)
        InitializeL2DSkinList();
}

void IngameSkinRenderer::OnDestroy()
{
    SkinRenderer::OnDestroy();
    Clear(TextureSkin(), TextureSkinPieces(), true);
    Clear(TextureOverlay(), TextureOverlayPieces(), false);
}

// Loads the opponents' Live2D models ahead of the fight by setting each one as the skin in turn,
// then clears the stage so that none of them counts as the current picture.
void IngameSkinRenderer::InitializeL2DSkinList()
{
    // Set before the early return, so with Live2D switched off or no running game the preload is
    // not tried again on later enables.
    initialized = true;
    if (!QeUserConfig::Instance().GetLive2DOption() || Ingame::inst == nullptr)
        return;
    const std::string me = Ingame::inst->player().GetMyNickname();
    // A copy of the codes: loading a model files nothing, but the records are not ours to hold.
    std::vector<int> codes;
    // The player's own entry is left out, and so are opponents who do not use Live2D.
    for (const auto& [nickname, enemy] : Ingame::inst->game().allEnemyInfomation.enemyInfos())
        if (nickname != me && enemy.activeLive2D)
            codes.push_back(enemy.activeCharacterSkinType);
    for (int code : codes)
        SetLive2DSkin(code, true, false);
    Clear(TextureSkin(), TextureSkinPieces(), true);
    Clear(TextureOverlay(), TextureOverlayPieces(), false);
}

// Sets the skin through the base class, then deals with the overlay: a flat skin in transform mode
// plays it, any other case clears it. The last argument is ignored, and the base is always asked
// for the full texture.
void IngameSkinRenderer::SetSkin(int code, bool isLive2D, bool transformMode, bool /*fullTexture*/)
{
    SkinRenderer::SetSkin(code, isLive2D, transformMode, true);
    if (transformMode && GetSkinRenderType() != SkinRenderType::LIVE2D)
        PlayOverlay(0.0f, 1.0f);
    else
        Clear(TextureOverlay(), TextureOverlayPieces(), false);
    // Has to come after the skin change, because it reads the animator and render type that the
    // change leaves behind.
    StoreAnimatorController();
}

// Collects the state names of every layer of the current animator; PlayEnemyHitMotion searches
// them. The old names are dropped first, so a flat skin or a model without a controller ends with
// an empty list.
void IngameSkinRenderer::StoreAnimatorController()
{
    hasAnimatorController = false;
    animationClips.clear();
    const engine::Animator* motion = CurrentAnimator();
    if (GetSkinRenderType() == SkinRenderType::TEXTURE || motion == nullptr ||
        motion->Controller() == nullptr)
        return;
    hasAnimatorController = true;
    for (const engine::AnimatorLayer& layer : motion->Controller()->layers)
        for (const engine::AnimatorState& state : layer.states)
            animationClips.push_back(state.name);
}

void IngameSkinRenderer::SetLive2DSkin(int code, bool fullTexture, bool transformMode)
{
    SkinRenderer::SetLive2DSkin(code, fullTexture, transformMode);
    engine::Animator* motion = CurrentAnimator();
    // The type is checked after the base call, so the motions start only if a model is really in
    // use. A negative index means the animator lacks the special layer, and such a model gets
    // neither motion from here.
    if (GetSkinRenderType() != SkinRenderType::LIVE2D || motion == nullptr ||
        motion->GetLayerIndex(LIVE2D_SPECIAL_LAYER) < 0)
        return;
    PlayMotion(kNormalState, kMotionBlend);
    // The layer's name is also the name of the motion played here, on top of the normal state
    // started just before.
    if (transformMode)
        PlayMotion(LIVE2D_SPECIAL_LAYER, kMotionBlend);
}

void IngameSkinRenderer::SetTextureSkin(int code, bool /*fullTexture*/, bool /*isOverlay*/)
{
    // Clearing comes first because it hides the copy and empties its pieces; the lines below turn
    // back on only what this skin uses.
    Clear(TextureSkin(), TextureSkinPieces(), true);
    UITexture* main = TextureSkin();
    UITexture* sub = textureSubSkin.Get();
    SetRenderType(SkinRenderType::TEXTURE);
    if (main != nullptr)
    {
        // An enemy attack fades the main picture to 0, so a new skin must restore its alpha or it
        // could stay invisible.
        main->SetAlpha(1.0f);
        SetShown(main->Owner(), true);
    }
    if (sub != nullptr)
        SetShown(sub->Owner(), true);
    const auto picture = CharacterDB::GetSkinTexture(code, false);
    if (const auto pieces = CharacterDB::GetSkinTexturePieces(code, false))
        for (const auto& [number, piecePicture] : *pieces)
        {
            // The number is used as an index below, so one outside 0 to MAX_PIECE_COUNT - 1 is
            // skipped.
            if (number < 0 || number >= MAX_PIECE_COUNT)
                continue;
            // The same piece picture goes to the main texture and to the copy. Both lists are
            // indexed without a size check, so each must hold MAX_PIECE_COUNT entries; Awake
            // ensures this for the copy. The as_const makes both addresses the same pointer type.
            for (const std::vector<engine::Ref<UITexture>>* list :
                 {&TextureSkinPieces(), &std::as_const(textureSubSkinPieces)})
                if (UITexture* piece = (*list)[static_cast<size_t>(number)].Get())
                {
                    SetShown(piece->Owner(), true);
                    piece->SetMainTexture(piecePicture);
                }
        }
    if (main != nullptr)
        main->SetMainTexture(picture);
    if (sub != nullptr)
        sub->SetMainTexture(picture);
}

// Shows a monster as a flat picture taken from the monster table by its class, without going
// through SetSkin.
void IngameSkinRenderer::SetMonsterSkin(int monsterClass)
{
    Clear(TextureSkin(), TextureSkinPieces(), true);
    Clear(TextureOverlay(), TextureOverlayPieces(), false);
    SetRenderType(SkinRenderType::TEXTURE);
    // SetSkin is not involved here, so the names stored for an earlier model are dropped by hand.
    hasAnimatorController = false;
    animationClips.clear();
    const auto picture = GameDB::TableOf(GameDB::monster).GetFullTexture(monsterClass);
    // The picture must come back on: the clear above hid it, and an animal has no other.
    if (UITexture* main = TextureSkin())
    {
        main->SetMainTexture(picture);
        main->SetAlpha(1.0f);
        SetShown(main->Owner(), true);
    }
    if (UITexture* sub = textureSubSkin.Get())
        sub->SetMainTexture(picture);
    GrayScale(false);
}

// Adds the copy to the base class's clearing. The copy and its pieces are hidden whichever main
// texture is passed, the overlay included.
void IngameSkinRenderer::Clear(UITexture* mainTexture, const std::vector<engine::Ref<UITexture>>& pieces,
                               bool isHalfClear)
{
    SkinRenderer::Clear(mainTexture, pieces, isHalfClear);
    UITexture* sub = textureSubSkin.Get();
    // With the copy already hidden, its pieces are not touched and keep their pictures.
    if (!IsShown(sub))
        return;
    SetShown(sub->Owner(), false);
    for (const auto& entry : textureSubSkinPieces)
        if (UITexture* piece = entry.Get())
        {
            piece->SetMainTexture(nullptr);
            SetShown(piece->Owner(), false);
        }
}

int IngameSkinRenderer::TestSetSkin()
{
    const int code = SkinRenderer::TestSetSkin();
    // The base picks the skin here, so the state names are refreshed just as SetSkin does.
    StoreAnimatorController();
    return code;
}

void IngameSkinRenderer::TestLive2DSkin(int code)
{
    SetSkin(code, true, false, true);
}

// Puts back the step lengths of _EnemyAttack. Added up, they end the steps at 0.15, 0.2, 0.25,
// 0.55 and 0.75 s.
void IngameSkinRenderer::ResetDefaultSeconds()
{
    firstStepSeconds = 0.15f;
    secondStepSeconds = 0.05f;
    thirdStepSeconds = 0.05f;
    fourthStepSeconds = 0.3f;
    fifthStepSeconds = 0.2f;
}

// Model moves and scales are applied to the model's parent object, not to the model itself. Null
// when there is no model.
engine::SceneObject* IngameSkinRenderer::ModelParent() const
{
    engine::SceneObject* model = GetLive2dTransform();
    return model != nullptr ? model->Parent() : nullptr;
}

void IngameSkinRenderer::StopAllTweens()
{
    // Moves and scales only: the colour and alpha fades are tweens of the widgets and run out.
    Tweens::Kill(Owner());
    if (UITexture* main = TextureSkin())
        Tweens::Kill(main->Owner());
    if (UITexture* sub = textureSubSkin.Get())
        Tweens::Kill(sub->Owner());
    Tweens::Kill(ModelParent());
}

void IngameSkinRenderer::ResetCharacterPosition(bool isShow)
{
    // The tweens must die first: one still running would write over the rest position on its next
    // update.
    StopAllTweens();
    Owner()->SetLocalPosition(isShow ? CHARACTER_POSITION : CHARACTER_POSITION_HIDE);
    if (UITexture* main = TextureSkin())
        PlaceAtRest(main->Owner());
    if (UITexture* sub = textureSubSkin.Get())
        PlaceAtRest(sub->Owner());
    PlaceAtRest(ModelParent());
}

// Prefers the model's own "enemy_damage" state and falls back to "damage" when the stored names
// lack it. The zero blend time makes the reaction start at once.
void IngameSkinRenderer::PlayEnemyHitMotion()
{
    const bool hasOwn =
        std::find(animationClips.begin(), animationClips.end(), "enemy_damage") != animationClips.end();
    PlayMotion(hasOwn ? "enemy_damage" : "damage", 0.0f);
}

// Monsters are voiced by their class, opposing players by the skin they wear.
void IngameSkinRenderer::EnemySound(const BattleUserInfo& enemyInfo, QeE_CHARACTER_SITUATION situation)
{
    if (enemyInfo.isMonster)
        QeSoundManager::Instance().PlayMonsterSound(enemyInfo.monsterClass, situation, false);
    else
        QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, enemyInfo.skinType, situation, "",
                                             false);
}

void IngameSkinRenderer::MySound(QeE_CHARACTER_SITUATION situation)
{
    if (Ingame::inst == nullptr)
        return;
    const PlayerContext& player = Ingame::inst->player();
    QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, player.SkinType(), situation,
                                         player.voiceName(), false);
}

// A miss is checked before a critical, so a blow flagged as both sounds like a miss. The voice
// callback runs only for a plain hit.
void IngameSkinRenderer::StrikeSound(const AttackResultAttributes& attributes,
                                     const std::function<void()>& hitVoice)
{
    if (attributes.isMissed)
        QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::HIT_MISS);
    else if (attributes.isCritical)
        QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::HIT_CRITICAL);
    else
        hitVoice();
}

engine::Routine IngameSkinRenderer::Hit(const BattleUserInfo& enemyInfo,
                                        const AttackResultAttributes& attributes)
{
    // On an inactive stage no routine starts and the caller gets an empty one, so neither the
    // effects nor the sounds of the strike happen.
    if (!Owner()->ActiveInHierarchy())
        return {};
    return StartRoutine(_Hit(enemyInfo, attributes));
}

engine::Routine IngameSkinRenderer::EnemyAttack(const BattleUserInfo& enemyInfo,
                                                const AttackResultAttributes& attributes, bool test)
{
    if (!Owner()->ActiveInHierarchy())
        return {};
    return StartRoutine(_EnemyAttack(enemyInfo, attributes, test));
}

// The player's blow against the opponent. Both arguments are taken by value because the routine
// goes on after its caller has returned, when references could be dangling.
engine::Routine IngameSkinRenderer::_Hit(BattleUserInfo enemyInfo, AttackResultAttributes attributes)
{
    if (GetSkinRenderType() == SkinRenderType::TEXTURE)
    {
        if (UITexture* main = TextureSkin())
        {
            // The colour jumps to the hit tint and fades back to white over a second.
            // ResetCharacterPosition does not stop this fade.
            main->SetColor(CHARACTER_COLOR_1);
            Tweens::Tint(main, engine::Color::White(), 1.0);
        }
        if (UITexture* sub = textureSubSkin.Get())
        {
            sub->SetColor(CHARACTER_COLOR_2);
            Tweens::Tint(sub, engine::Color::White(), 1.0);
        }
        Tweens::PunchPosition(Owner(), POSITION_PUNCH, kPunchSeconds, kPunchVibrato, kPunchElasticity, false);
    }
    else
        PlayEnemyHitMotion();

    if (EffectManager* effects = EffectManager::Instance())
    {
        effects->OnStartHitEffect(false);
        // Stays false outside a real fight or when the player has no equipment record.
        bool silencer = false;
        if (mode == Mode::REAL && Ingame::inst != nullptr)
            if (const Varnholt::Model::Equipments* equipments = Ingame::inst->player().GetEquipments())
                silencer = Varnholt::Model::EquipmentsLookups::IsAvailableSilencer(*equipments);
        effects->OnStartAttackEffect(attributes.weaponType, silencer);
    }
    if (DamageEffect* damage = DamageEffect::Instance())
        damage->SetAttackDamage(attributes.damage, attributes.isCritical, attributes.isHitSuccess);

    co_await engine::WaitForSeconds{kHitSeconds};

    // The lambda may hold a reference: enemyInfo lives in the routine's own frame and StrikeSound
    // calls it before returning.
    StrikeSound(attributes, [&enemyInfo] { EnemySound(enemyInfo, QeE_CHARACTER_SITUATION::HIT); });
    ResetCharacterPosition(true);
}

engine::Routine IngameSkinRenderer::_EnemyAttack(BattleUserInfo enemyInfo, AttackResultAttributes attributes,
                                                 bool test)
{
    // Read once, so a skin change during the attack does not switch the remaining steps to the
    // other branch.
    const bool flat = GetSkinRenderType() == SkinRenderType::TEXTURE;
    UITexture* main = TextureSkin();
    UITexture* sub = textureSubSkin.Get();
    // The raw pointers are used only before the first wait. Later steps go through these
    // references and check them again, since an object may be destroyed while the routine sleeps.
    engine::Ref<UITexture> mainRef(main);
    engine::Ref<UITexture> subRef(sub);
    engine::Ref<engine::SceneObject> parentRef(ModelParent());

    // 0 s: the lunge.
    if (flat)
    {
        if (sub != nullptr)
        {
            // SetMonsterSkin gives the copy a picture without showing it, so it is turned on
            // before it moves.
            SetShown(sub->Owner(), true);
            Tweens::LocalMove(sub->Owner(), {0.0f, -15.0f, 0.0f}, kShortMoveSeconds);
            Tweens::Scale(sub->Owner(), 0.95f, kShortMoveSeconds);
        }
        if (main != nullptr)
        {
            // An earlier fade still running would fight the new one over the same alpha.
            _mainFade.Kill();
            main->SetAlpha(0.0f);
            _mainFade = Tweens::Fade(main, 0.65f, 0.5);
        }
    }
    else
    {
        PlayMotion("attack", kMotionBlend);
        if (engine::SceneObject* parent = parentRef.Get())
            Tweens::Scale(parent, 0.9f, kShortMoveSeconds);
    }
    if (!test)
        EnemySound(enemyInfo, QeE_CHARACTER_SITUATION::ATTACK);
    // Each step ends at its time from the start, so the frames' rounding does not add up.
    const double startedAt = engine::Time::GameTime();
    double stepEnd = 0.0;
    const float steps[5] = {firstStepSeconds, secondStepSeconds, thirdStepSeconds, fourthStepSeconds,
                            fifthStepSeconds};
    stepEnd += steps[0];
    // The wait is what remains until the step's planned end. If this one wakes at 0.16 s instead
    // of 0.15, the next lasts 0.04 s and still ends at 0.2.
    co_await engine::WaitForSeconds{startedAt + stepEnd - engine::Time::GameTime()};

    // 0.15 s: back in place, the picture grows.
    if (flat)
    {
        if (UITexture* picture = mainRef.Get())
        {
            // The growth lasts 0.2 s, past the next two steps, and the main picture stays enlarged
            // until ResetCharacterPosition; the settle step scales only the copy.
            Tweens::Scale(picture->Owner(), 1.6f, 0.2);
            Tweens::LocalMove(picture->Owner(), engine::Vector3::Zero(), kShortMoveSeconds);
        }
        if (UITexture* copy = subRef.Get())
        {
            Tweens::LocalMove(copy->Owner(), engine::Vector3::Zero(), kShortMoveSeconds);
            Tweens::Scale(copy->Owner(), 1.0f, kShortMoveSeconds);
        }
    }
    else if (engine::SceneObject* parent = parentRef.Get())
    {
        // The model's parent goes from 0.9 in the lunge to 1.15 here and returns to 1 in the
        // settle step.
        Tweens::Scale(parent, 1.15f, kShortMoveSeconds);
        Tweens::LocalMove(parent, engine::Vector3::Zero(), kShortMoveSeconds);
    }
    stepEnd += steps[1];
    co_await engine::WaitForSeconds{startedAt + stepEnd - engine::Time::GameTime()};

    // 0.2 s: the number and the flash.
    if (DamageEffect* damage = DamageEffect::Instance())
        damage->SetHitDamage(attributes.damage, attributes.isCritical, attributes.isHitSuccess);
    if (EffectManager* effects = EffectManager::Instance())
        effects->OnStartHitEffect(true);
    stepEnd += steps[2];
    co_await engine::WaitForSeconds{startedAt + stepEnd - engine::Time::GameTime()};

    // 0.25 s: the shake and the sound.
    if (flat)
        if (UITexture* picture = mainRef.Get())
        {
            // Cuts off the first fade, which with the default steps is only halfway through its
            // 0.5 s. The alpha is set to 0.65 and reaches 0 at about 0.75 s, when the picture is
            // put back.
            _mainFade.Kill();
            picture->SetAlpha(0.65f);
            _mainFade = Tweens::Fade(picture, 0.0f, 0.5);
        }
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->MoveLeftRight(true);
    // The player is the one struck here, so a plain hit plays the player's voice, unlike in _Hit.
    if (!test)
        StrikeSound(attributes, [] { MySound(QeE_CHARACTER_SITUATION::HIT); });
    stepEnd += steps[3];
    co_await engine::WaitForSeconds{startedAt + stepEnd - engine::Time::GameTime()};

    // 0.55 s: settle.
    if (flat)
    {
        if (UITexture* copy = subRef.Get())
            Tweens::Scale(copy->Owner(), 1.0f, kShortMoveSeconds);
    }
    else if (engine::SceneObject* parent = parentRef.Get())
        Tweens::Scale(parent, 1.0f, 0.2);
    stepEnd += steps[4];
    co_await engine::WaitForSeconds{startedAt + stepEnd - engine::Time::GameTime()};

    // 0.75 s: the player's death voice, the picture back in place.
    if (attributes.isDead)
        MySound(QeE_CHARACTER_SITUATION::DIE);
    ResetCharacterPosition(true);

    // The strike lasts its full second whatever the steps took.
    const double left = startedAt + kEnemyAttackSeconds - engine::Time::GameTime();
    // With the default steps about 0.25 s is left. If the step lengths were raised beyond the full
    // time, nothing is left and the routine ends at once.
    if (left > 0.0)
        co_await engine::WaitForSeconds{left};
}

// Plays a spectated action and passes the callback the state name to use. Flat pictures start no
// motion here and pass the name on unchanged; models turn "Attack" into "Live2D_Attack". Names
// other than "Attack" and "Damage" pass through unchanged for both.
void IngameSkinRenderer::SpectatorMode_Play(bool target, const std::string& name,
                                            const std::function<void(std::string)>& callback)
{
    std::string state = name;
    if (GetSkinRenderType() != SkinRenderType::TEXTURE)
    {
        if (name == "Attack")
        {
            PlayMotion("attack", kMotionBlend);
            state = "Live2D_Attack";
        }
        else if (name == "Damage")
        {
            PlayEnemyHitMotion();
            // For the target the damage motion is the whole reaction, so the callback is not
            // called; otherwise it receives "Live2D_Damage".
            if (target)
                return;
            state = "Live2D_Damage";
        }
    }
    if (callback)
        callback(state);
}
