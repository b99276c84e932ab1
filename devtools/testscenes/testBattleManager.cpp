/*
 * Drives a battle test scene with the player's character and an opponent, from buttons and keypad
 * keys. Start gives both their test skins and keeps the skin codes, which the attack and
 * skin-change handlers later pass on. Plain motions go straight to a renderer, while the two
 * attacks also run a routine of the opponent through WaitFor. Part switching works on the
 * opponent's model object found in Start.
 */
#include "devtools/testscenes/testBattleManager.h"

#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "devtools/testscenes/TestSceneParts.h"
#include "engine/anim/Tween.h"
#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Services.h"
#include "match/presentation/AttackResultAttributes.h"
#include "match/presentation/IngameSkinRenderer.h"
#include "match/presentation/Live2DScripts.h"
#include "match/presentation/SkinRenderer.h"
#include "match/state/BattleUserInfo.h"
#include "ui/kit/ButtonProperty.h"

namespace
{
// One blend value for all PlayMotion calls here, so the characters change motion alike.
constexpr float kBlend = 0.03f;

BattleUserInfo Opponent(int skinCode)
{
    // Only the skin is filled in; the other fields keep what default construction gives them.
    BattleUserInfo info;
    info.skinType = skinCode;
    return info;
}
} // namespace

void testBattleManager::Start()
{
    engine::SceneObject* root = Owner();
    myCharacter = test_scene::ComponentOf<SkinRenderer>(root, "MyCharacter");
    enemyCharacter = test_scene::ComponentOf<IngameSkinRenderer>(root, "EnemyCharacter");
    // Turned on before the TestSetSkin calls below, so both skins are set with the option already
    // enabled.
    QeUserConfig::Instance().SetLive2DOption(true);
    if (SkinRenderer* mine = myCharacter.Get())
        mySkinCode = mine->TestSetSkin();
    if (IngameSkinRenderer* enemy = enemyCharacter.Get())
    {
        enemySkinCode = enemy->TestSetSkin();
        // The model can be looked up only after TestSetSkin has run. If the container is missing
        // or has no child, _enemyModel stays empty and SetParts returns false.
        engine::SceneObject* container = enemy->Live2DSkin();
        if (container != nullptr && container->ChildCount() > 0)
            _enemyModel = container->Child(0)->FindDescendant("AnimationCharacter");
    }
    const engine::Ref<testBattleManager> self(this);
    using T = testBattleManager;
    // The table holds only handlers without parameters. MyAttack needs a weapon type and
    // ChangeSkin a property, so their buttons are bound separately below.
    const std::pair<const char*, void (T::*)()> buttons[] = {
        {"Btn_Encounter", &T::Encounter}, {"Btn_EnemyAttack", &T::EnemyAttack},
        {"Btn_Idle", &T::Idle},           {"Btn_Rest", &T::Rest},
        {"Btn_Success", &T::Success},     {"Btn_Failed", &T::Failed},
        {"Btn_Surprise", &T::Surprise},   {"Btn_Exhaustion", &T::Exhaustion},
        {"Btn_Touch", &T::Touch},         {"Btn_Victory", &T::Victory},
        {"Btn_Dead", &T::Dead},           {"Btn_PartsOn", &T::PartsOn},
        {"Btn_PartsOff", &T::PartsOff}};
    for (const auto& [name, click] : buttons)
        test_scene::Bind(root, name,
                         [self, click = click]
                         {
                             if (T* test = self.Get())
                                 (test->*click)();
                         });
    test_scene::Bind(root, "Btn_MyAttack",
                     [self]
                     {
                         if (T* test = self.Get())
                             test->MyAttack(QeE_WEAPON_TYPE::PUNCH);
                     });
    // These buttons are optional: looking for them first keeps Bind from logging an error when the
    // scene has none.
    for (const char* name : {"Btn_SkinTexture", "Btn_SkinModel"})
        if (engine::SceneObject* button = root->FindDescendant(name))
            test_scene::Bind(
                root, name,
                [self, property = engine::Ref<ButtonProperty>(button->GetComponent<ButtonProperty>())]
                {
                    // A button that carries no ButtonProperty is still bound, but its click does
                    // nothing.
                    T* test = self.Get();
                    if (test != nullptr && property)
                        test->ChangeSkin(*property.Get());
                });
}

void testBattleManager::Update()
{
    // The shared pointer keeps the input state alive for the whole update; without an input
    // service the keys are ignored.
    const std::shared_ptr<engine::InputState> input = engine::Services::Input();
    if (!input)
        return;
    if (input->GetKeyDown(engine::KeyCode::Keypad1))
    {
        Encounter();
        QeLogger::Debug("encounter");
    }
    if (input->GetKeyDown(engine::KeyCode::Keypad2))
    {
        Touch();
        QeLogger::Debug("touch");
    }
    // Keypad 3 and 4 drop the result, so unlike the part buttons they log nothing when no parts
    // are set up.
    if (input->GetKeyDown(engine::KeyCode::Keypad3))
        (void)SetParts(true);
    if (input->GetKeyDown(engine::KeyCode::Keypad4))
        (void)SetParts(false);
}

void testBattleManager::Encounter()
{
    IngameSkinRenderer* enemy = enemyCharacter.Get();
    if (enemy == nullptr)
        return;
    // The position is reset first, so that a repeated encounter starts from the same place. The
    // first move then waits 0.1 seconds and takes 0.25, and the second brings X to 0 in 0.3, about
    // 0.65 seconds in all.
    enemy->ResetCharacterPosition(false);
    // The completion callback runs later, when the opponent may already be destroyed, so it holds
    // a Ref instead of the raw pointer.
    const engine::Ref<engine::SceneObject> target(enemy->Owner());
    engine::Tweens::LocalMoveAxis(enemy->Owner(), engine::Axis::X, -20.0f, 0.25, true)
        .SetDelay(0.1)
        .OnComplete(
            [target]
            {
                if (engine::SceneObject* object = target.Get())
                    (void)engine::Tweens::LocalMoveAxis(object, engine::Axis::X, 0.0f, 0.3);
            });
}

// Wraps the opponent's routine so that this component can start it. The routine is taken by value,
// which keeps the handle in this coroutine's frame for as long as it waits.
engine::Routine testBattleManager::WaitFor(engine::Routine sequence)
{
    // An inactive opponent starts nothing: there is nothing to wait for then.
    if (sequence.IsValid())
        co_await sequence;
}

// Plays the attack on the player's side and the hit on the opponent's. Either character may be
// missing: without the player the opponent still reacts, and without the opponent only the attack
// motion plays.
void testBattleManager::MyAttack(QeE_WEAPON_TYPE weaponType)
{
    if (SkinRenderer* mine = myCharacter.Get())
        mine->PlayMotion("attack", kBlend);
    IngameSkinRenderer* enemy = enemyCharacter.Get();
    if (enemy == nullptr)
        return;
    enemy->PlayMotion("enemy_damage", kBlend);
    AttackResultAttributes attributes;
    attributes.isMyAttack = true;
    attributes.isShowAttack = true;
    attributes.weaponType = weaponType;
    (void)StartRoutine(WaitFor(enemy->Hit(Opponent(enemySkinCode), attributes)));
}

// The reverse of MyAttack, always with PUNCH. No motion is played on the opponent directly; its
// side is left to the routine started at the end.
void testBattleManager::EnemyAttack()
{
    if (SkinRenderer* mine = myCharacter.Get())
        mine->PlayMotion("damage", kBlend);
    IngameSkinRenderer* enemy = enemyCharacter.Get();
    if (enemy == nullptr)
        return;
    AttackResultAttributes attributes;
    attributes.isMyAttack = false;
    attributes.isShowAttack = true;
    attributes.weaponType = QeE_WEAPON_TYPE::PUNCH;
    (void)StartRoutine(WaitFor(enemy->EnemyAttack(Opponent(enemySkinCode), attributes, true)));
}

void testBattleManager::Idle()
{
    // Idle and rest go through SetTri, which takes no blend value, unlike the motions played by
    // name.
    if (SkinRenderer* mine = myCharacter.Get())
        mine->SetTri("idle");
}

void testBattleManager::Rest()
{
    if (SkinRenderer* mine = myCharacter.Get())
        mine->SetTri("rest");
}

void testBattleManager::Success()
{
    if (SkinRenderer* mine = myCharacter.Get())
        mine->PlayMotion("E_success", kBlend);
}

void testBattleManager::Failed()
{
    if (SkinRenderer* mine = myCharacter.Get())
        mine->PlayMotion("E_failed", kBlend);
}

void testBattleManager::Surprise()
{
    if (SkinRenderer* mine = myCharacter.Get())
        mine->PlayMotion("E_surprise", kBlend);
}

void testBattleManager::Exhaustion()
{
    if (SkinRenderer* mine = myCharacter.Get())
        mine->PlayMotion("exhaustion", kBlend);
}

// From here on the motion buttons act on the opponent; the ones above act on the player's
// character.
void testBattleManager::Touch()
{
    if (IngameSkinRenderer* enemy = enemyCharacter.Get())
        enemy->PlayMotion("touch", kBlend);
}

void testBattleManager::Victory()
{
    if (IngameSkinRenderer* enemy = enemyCharacter.Get())
        enemy->PlayMotion("victory", kBlend);
}

void testBattleManager::Dead()
{
    if (IngameSkinRenderer* enemy = enemyCharacter.Get())
        enemy->PlayMotion("dead", kBlend);
}

void testBattleManager::ChangeSkin(const ButtonProperty& property)
{
    IngameSkinRenderer* enemy = enemyCharacter.Get();
    if (enemy == nullptr)
        return;
    // Only the exact text "texture" selects the texture skin; any other text, an empty one
    // included, selects Live2D. Both use the skin code stored in Start.
    if (property.optionText == "texture")
        enemy->SetTextureSkin(enemySkinCode, true, false);
    else
        enemy->SetLive2DSkin(enemySkinCode, true, false);
}

// Shows or hides the parts named by the model's Live2D_Effect. True means that a non-empty list
// was found, not that an object exists for each name, since missing ones are skipped.
bool testBattleManager::SetParts(bool shown)
{
    engine::SceneObject* model = _enemyModel.Get();
    const Live2D_Effect* effect = nullptr;
    if (model != nullptr)
    {
        effect = model->GetComponent<Live2D_Effect>();
        // The effect may sit on the model or on an object above it; the nearest one wins, and the
        // climb ends at the root.
        for (engine::SceneObject* up = model->Parent(); effect == nullptr && up != nullptr; up = up->Parent())
            effect = up->GetComponent<Live2D_Effect>();
    }
    if (effect == nullptr || effect->parts_name.empty())
        return false;
    parts = effect->parts_name;
    // Parts are looked up below the model, even when the effect came from an ancestor: a part
    // named "arm" is sought at "Drawables/arm".
    for (const std::string& name : parts)
        if (engine::SceneObject* part = model->Find("Drawables/" + name))
            part->SetActive(shown);
    return true;
}

void testBattleManager::PartsOn()
{
    // The Korean message says that the parts are not set up; it covers a missing model, a missing
    // effect and an empty list alike.
    if (!SetParts(true))
        QeLogger::Log("파츠 설정이 되어있지 않습니다");
}

void testBattleManager::PartsOff()
{
    if (!SetParts(false))
        QeLogger::Log("파츠 설정이 되어있지 않습니다");
}
