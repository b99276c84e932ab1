/*
 * Runs the opponent's picture through a fight, together with the voices, the info card and the
 * battle word. _Awake finds the children and hides the stage; EncounterEnemy stores the opponent
 * and starts the slide-in, PlayAttack hands a strike to the picture, and EndBattle slides it out
 * and reports through a callback. PlayAttack relies on the encounter: without a stored opponent or
 * a visible stage it plays nothing. The flag, tween and callback of a pending slide-out are shared
 * state, which EncounterEnemy, PlayAttack, EndBattle and Reset settle through FinishSlideOut
 * before their own work.
 */
#include "match/presentation/BattleCharacter.h"

#include "core/QeLogger.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_EnemyInfo.h"
#include "match/presentation/AttackResultAttributes.h"
#include "match/presentation/BattleCharacterEffect.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/IngameSkinRenderer.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "resources/sound/QeSoundManager.h"

#include <utility>

namespace
{
// Gives null both for a missing child and for a child without the component, so _Awake can test
// the refs alike. The root itself must not be null.
template <class T> T* ComponentAt(engine::SceneObject* root, const char* path)
{
    engine::SceneObject* object = root->Find(path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}
} // namespace

void BattleCharacter::_Awake()
{
    engine::SceneObject* root = Owner();
    _stage = root->Find(kStagePath);
    skinRenderer = ComponentAt<IngameSkinRenderer>(root, kCharacterPath);
    teamBuffEffect = ComponentAt<BattleCharacterEffect>(root, kTeamBuffPath);
    watchWordLabelTransform = root->Find(kWatchWordPath);
    watchWordLabel = ComponentAt<engine::ui::UILabel>(root, kWatchWordLabelPath);
    if (!_stage || !skinRenderer || !teamBuffEffect || !watchWordLabelTransform || !watchWordLabel)
        QeLogger::LogError("[BattleCharacter] the stage's layout is incomplete under " + root->Name());
    // Runs after the lookups, as Reset works through the refs just filled. A missing child is only
    // logged above; the methods below test each ref before using it.
    Reset();
    if (engine::SceneObject* stage = _stage.Get())
        stage->SetActive(false);
}

bool BattleCharacter::IsStageShown() const
{
    const engine::SceneObject* stage = _stage.Get();
    // Also false when a parent of the stage is inactive, in which case PlayAttack and EndBattle
    // leave early.
    return stage != nullptr && stage->ActiveInHierarchy();
}

void BattleCharacter::Reset()
{
    // A slide-out under way is completed, callback included, rather than dropped. Without one,
    // Reset leaves the stage's visibility as it is.
    FinishSlideOut();
    StopAllRoutines();
    if (IngameSkinRenderer* renderer = skinRenderer.Get())
        renderer->StopAllTweens();
    ShowEnemyInfoPanel(false);
    ShowBattleWord(false);
}

void BattleCharacter::ShowEnemyInfoPanel(bool isVisible)
{
    Ingame_EnemyInfo* card = Ingame_EnemyInfo::Instance();
    if (card == nullptr)
    {
        QeLogger::LogWarning("[BattleCharacter.ShowEnemyInfoPanel] Ingame_EnemyInfo is null");
        return;
    }
    if (isVisible)
        card->AppearUI();
    else
        card->DisappearUI();
}

void BattleCharacter::ShowBattleWord(bool isVisible)
{
    if (engine::SceneObject* box = watchWordLabelTransform.Get())
        box->SetActive(isVisible);
}

float BattleCharacter::EnemyHealthStatus(float health, float maxHealth)
{
    // Written as a negated comparison so that a NaN maximum also ends here and does not reach the
    // division.
    if (!(maxHealth > 0.0f))
        return 1.0f;
    const float ratio = health / maxHealth;
    // The first bucket not below the ratio wins, so a bound belongs to the lower bucket: 40 of 100
    // gives 0.4, 45 of 100 gives 0.6 and 85 of 100 falls through to 1. Zero or negative health
    // gives 0.2.
    for (float bucket : {0.2f, 0.4f, 0.6f, 0.8f})
        if (ratio <= bucket)
            return bucket;
    return 1.0f;
}

void BattleCharacter::SetupCharacterTexture(const BattleUserInfo& enemy)
{
    IngameSkinRenderer* renderer = skinRenderer.Get();
    if (renderer == nullptr)
        return;
    // Monsters leave here, so no health status is set for them. A player without enemyInfo still
    // gets a skin, but no model and no status.
    if (enemy.isMonster)
    {
        renderer->SetMonsterSkin(enemy.monsterClass);
        return;
    }
    const bool model = enemy.enemyInfo && enemy.enemyInfo->activeLive2D;
    renderer->SetSkin(enemy.skinType, model, enemy.transformMode, true);
    if (enemy.enemyInfo)
        renderer->UpdateHealthStatus(EnemyHealthStatus(enemy.enemyInfo->health, enemy.enemyInfo->maxHealth));
}

void BattleCharacter::EnemySound(QeE_CHARACTER_SITUATION situation) const
{
    // Reads the stored opponent, so nothing plays before the first encounter.
    if (enemyInfo)
        IngameSkinRenderer::EnemySound(*enemyInfo, situation);
}

void BattleCharacter::MySound(QeE_CHARACTER_SITUATION situation)
{
    IngameSkinRenderer::MySound(situation);
}

void BattleCharacter::EncounterEnemy(const BattleUserInfo& enemy, BattleMode mode, float scale)
{
    // Must come before the stage is shown: finishing an old slide-out hides the stage and would
    // hide the new opponent with it.
    FinishSlideOut();
    StopAllRoutines();
    if (BattleCharacterEffect* marks = teamBuffEffect.Get())
        marks->Clear();
    ShowBattleWord(false);
    if (engine::SceneObject* stage = _stage.Get())
        stage->SetActive(true);
    timeScale = scale;
    // Stored before the voice and the slide-in, because EnemySound and the completion of Appear's
    // first move read this member.
    enemyInfo = enemy;

    if (Ingame_EnemyInfo* card = Ingame_EnemyInfo::Instance())
    {
        if (enemy.isMonster && enemy.monsterInfo)
            card->SetupMonster(*enemy.monsterInfo);
        else if (!enemy.isMonster && enemy.enemyInfo)
            card->SetupEnemy(*enemy.enemyInfo);
    }
    if (engine::ui::UILabel* label = watchWordLabel.Get())
        label->SetText(enemy.watchWord);

    // Classes 8 and 4 rest at x = -9, so their slide-in goes to -29 first and then to -9; other
    // opponents go to -20 and then to 0.
    const bool restsAside = enemy.isMonster && (enemy.monsterClass == 8 || enemy.monsterClass == 4);
    const float appearX = restsAside ? REDEDODOD_POSITION.x : 0.0f;

    // A surprise attack has no meet voice. Otherwise classes 8 and 9 use their own and the
    // player's voice meets the rest; this pair is not the one that rests aside.
    if (mode != BattleMode::SurpriseAttack)
    {
        if (enemy.isMonster && (enemy.monsterClass == 8 || enemy.monsterClass == 9))
            EnemySound(QeE_CHARACTER_SITUATION::MEET);
        else
            MySound(QeE_CHARACTER_SITUATION::MEET);
    }

    if (IngameSkinRenderer* renderer = skinRenderer.Get())
    {
        renderer->ResetCharacterPosition(false);
        SetupCharacterTexture(enemy);
    }
    ShowEnemyInfoPanel(true);
    Appear(appearX);
}

void BattleCharacter::Appear(float appearX)
{
    IngameSkinRenderer* renderer = skinRenderer.Get();
    if (renderer == nullptr)
        return;
    // The completion may run after this object is gone, so it looks the object up through a Ref
    // instead of capturing this.
    engine::Ref<BattleCharacter> self(this);
    // The moves are tweens of the picture: ResetCharacterPosition kills them with the first strike.
    engine::Tweens::LocalMoveAxis(renderer->Owner(), engine::Axis::X, appearX - kAppearApproach, APPEAR_TIME, true)
        .SetDelay(kAppearDelay)
        .OnComplete(
            [self, appearX]
            {
                BattleCharacter* stage = self.Get();
                if (stage == nullptr)
                    return;
                // The opponent is read when the move completes, not when it starts. Marks need a
                // player opponent with a team buff; the battle word is shown either way.
                if (stage->enemyInfo && !stage->enemyInfo->isMonster && stage->enemyInfo->enemyInfo &&
                    stage->enemyInfo->enemyInfo->IsHaveTeamBuff())
                    if (BattleCharacterEffect* marks = stage->teamBuffEffect.Get())
                        marks->ActiveTeamBuff(*stage->enemyInfo->enemyInfo->teamBuffList);
                stage->ShowBattleWord(true);
                if (IngameSkinRenderer* picture = stage->skinRenderer.Get())
                    engine::Tweens::LocalMoveAxis(picture->Owner(), engine::Axis::X, appearX, kAppearSettleSeconds);
            });
}

engine::Routine BattleCharacter::PlayAttack(const AttackResultAttributes& attributes, BattleMode /*mode*/)
{
    FinishSlideOut();
    StopAllRoutines();
    IngameSkinRenderer* renderer = skinRenderer.Get();
    // Tested after FinishSlideOut, which hides the stage: a strike arriving during a slide-out can
    // so end in the empty routine, which BattleManager takes as nothing to wait for.
    if (renderer == nullptr || !IsStageShown() || !enemyInfo)
        return {};
    renderer->ResetCharacterPosition(true);
    // Without a match instance the events and the skill voice are skipped, but the motion still
    // plays.
    IngameEventManager* bus = Ingame::inst != nullptr ? &Ingame::inst->eventManager() : nullptr;
    // The event names take the player's side: "attack" goes with the opponent's picture being hit,
    // "damage" with the opponent striking.
    if (attributes.isMyAttack)
    {
        if (attributes.useSkill)
        {
            if (Ingame::inst != nullptr)
                QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, Ingame::inst->player().SkinType(),
                                                     QeE_CHARACTER_SITUATION::SKILL_COMBAT, "", false);
        }
        else
            MySound(QeE_CHARACTER_SITUATION::ATTACK);
        if (bus != nullptr)
            bus->AnimationUpdate("attack");
        return renderer->Hit(*enemyInfo, attributes);
    }
    if (bus != nullptr)
        bus->AnimationUpdate("damage");
    return renderer->EnemyAttack(*enemyInfo, attributes, false);
}

void BattleCharacter::EndBattle(std::function<void()> callback)
{
    // An earlier EndBattle still sliding gets its callback now, before _endCallback is overwritten
    // below.
    FinishSlideOut();
    ShowBattleWord(false);
    ShowEnemyInfoPanel(false);
    if (EffectManager* effects = EffectManager::Instance())
        effects->StopAttackEffect();
    IngameSkinRenderer* renderer = skinRenderer.Get();
    // With nothing to slide, the callback runs inside this call, before EndBattle returns.
    if (renderer == nullptr || !IsStageShown())
    {
        if (engine::SceneObject* stage = _stage.Get())
            stage->SetActive(false);
        if (callback)
            callback();
        return;
    }
    renderer->StopAllTweens();
    _endCallback = std::move(callback);
    // Set before the move starts, since FinishSlideOut does nothing without the flag.
    _slidingOut = true;
    engine::Ref<BattleCharacter> self(this);
    _slideOut = engine::Tweens::LocalMove(renderer->Owner(), CHARACTER_POSITION_HIDE, APPEAR_TIME)
                    .OnComplete(
                        [self]
                        {
                            if (BattleCharacter* stage = self.Get())
                                stage->FinishSlideOut();
                        });
}

void BattleCharacter::FinishSlideOut()
{
    // Reached both from the move's completion and from methods that cut it short; the flag lets
    // each slide-out finish once.
    if (!_slidingOut)
        return;
    // Cleared first, so a callback that calls EncounterEnemy or EndBattle finds no slide-out
    // pending and does not finish this one again.
    _slidingOut = false;
    // Killing the move first: its completion must not finish a later slide-out.
    engine::Tween move = std::exchange(_slideOut, {});
    move.Kill();
    // A slide-out cut short leaves the picture where a completed one would.
    if (IngameSkinRenderer* renderer = skinRenderer.Get())
        renderer->Owner()->SetLocalPosition(CHARACTER_POSITION_HIDE);
    // Hidden before the callback runs: a fight started from there shows the stage again, and
    // hiding it afterwards would undo that.
    if (engine::SceneObject* stage = _stage.Get())
        stage->SetActive(false);
    // Taken out before the call: the callback may start the next fight.
    if (std::function<void()> callback = std::exchange(_endCallback, {}))
        callback();
}
