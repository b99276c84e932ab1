#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "model/records/MatchEnums.h"

#include <string>
#include <vector>

class ButtonProperty;
class IngameSkinRenderer;
class SkinRenderer;

// The fight preview: the character screen's renderer "MyCharacter" (the own side) and the match's
// renderer "EnemyCharacter" (the opponent), each showing the test model placed under it in the
// scene, play the fight sequence and the motions its buttons ask for. Keypad 1 plays the
// encounter, 2 the opponent's touch, 3 and 4 show and hide the opponent's optional parts.
class testBattleManager : public engine::Component
{
public:
    void Encounter();
    void MyAttack(QeE_WEAPON_TYPE weaponType);
    void EnemyAttack();
    void Idle();
    void Rest();
    void Success();
    void Failed();
    void Surprise();
    void Exhaustion();
    void Touch();
    void Victory();
    void Dead();
    void ChangeSkin(const ButtonProperty& property);
    void PartsOn();
    void PartsOff();
    void LoadUI() {}

    int p_mySkinCode() const { return mySkinCode; }
    int p_enemySkinCode() const { return enemySkinCode; }
    engine::SceneObject* p_enemyModel() const { return _enemyModel.Get(); }

protected:
    void Start() override;
    void Update() override;

private:
    // Shows or hides every optional part of the opponent's model; false (nothing done) when the
    // model has no part list.
    bool SetParts(bool shown);
    engine::Routine WaitFor(engine::Routine sequence);

    engine::Ref<SkinRenderer> myCharacter;
    engine::Ref<IngameSkinRenderer> enemyCharacter;
    engine::Ref<engine::SceneObject> _enemyModel;
    int mySkinCode = 0;
    int enemySkinCode = 0;
    std::vector<std::string> parts;
};
