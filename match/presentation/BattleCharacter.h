#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/anim/Tween.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "match/state/BattleUserInfo.h"
#include "resources/sound/QeSoundEnums.h"

#include <functional>
#include <optional>

class BattleCharacterEffect;
class IngameSkinRenderer;
struct AttackResultAttributes;
namespace engine::ui
{
class UILabel;
}

// The fight stage: the opponent slides in, strikes or is struck, and slides out. Only the fight
// sequence drives it (EncounterEnemy, PlayAttack, EndBattle). Its object stays active; the stage
// itself is the child "Stage", hidden between fights, holding the picture "Stage/Character"
// (IngameSkinRenderer), the team-buff marks "Stage/TeamBuff" (BattleCharacterEffect) and the
// battle-word box "Stage/WatchWord" with its label "Stage/WatchWord/Label".
//
// The slide-in: the picture waits off stage for 0.1 s, moves to its rest x − 20 in 0.25 s, then
// shows the team-buff marks and the battle word and settles at its rest x in 0.3 s. The first
// strike cuts it short (the picture then stands at its place, without word or marks). A slide-out
// under way is finished (stage hidden, its callback run) before a new encounter, strike, end or
// reset touches the stage, so no fight's end is lost. Found in the scene; main thread only.
class BattleCharacter : public SceneObjectInstance<BattleCharacter>
{
public:
    static constexpr float APPEAR_TIME = 0.25f;
    static constexpr engine::Vector3 REDEDODOD_POSITION{-9.0f, -30.0f, 0.0f};
    static constexpr engine::Vector3 HUNTING_DOG_POSITION{-9.0f, -18.0f, 0.0f};
    static constexpr engine::Vector3 CHARACTER_POSITION_HIDE{-1400.0f, 0.0f, 0.0f};
    static constexpr float kAppearDelay = 0.1f;
    static constexpr float kAppearApproach = 20.0f;
    static constexpr float kAppearSettleSeconds = 0.3f;

    static constexpr const char* kStagePath = "Stage";
    static constexpr const char* kCharacterPath = "Stage/Character";
    static constexpr const char* kTeamBuffPath = "Stage/TeamBuff";
    static constexpr const char* kWatchWordPath = "Stage/WatchWord";
    static constexpr const char* kWatchWordLabelPath = "Stage/WatchWord/Label";

    engine::Ref<IngameSkinRenderer> skinRenderer;
    engine::Ref<BattleCharacterEffect> teamBuffEffect;
    engine::Ref<engine::SceneObject> watchWordLabelTransform;
    engine::Ref<engine::ui::UILabel> watchWordLabel;
    std::optional<BattleUserInfo> enemyInfo;
    // The play mode's attack time scale, kept from the encounter; no motion reads it.
    float timeScale = 1.0f;

    // Shows the opponent: card, battle word, meet voice, picture, and the slide-in.
    void EncounterEnemy(const BattleUserInfo& enemy, BattleMode mode, float timeScale);
    // Plays one strike and returns its motion, already started on the picture (0.73 s for the
    // player's, 1 s for the opponent's); an empty routine when the picture is not shown. The
    // mode is not read.
    engine::Routine PlayAttack(const AttackResultAttributes& attributes, BattleMode mode);
    // Hides the battle word and the card, stops the weapon effect, slides the picture out in
    // APPEAR_TIME, then hides the stage and calls `callback` (at once when the stage is hidden).
    void EndBattle(std::function<void()> callback);
    // Stops the stage's moves, hides the enemy card and the battle word.
    void Reset();
    void ShowEnemyInfoPanel(bool isVisible);
    void ShowBattleWord(bool isVisible);
    void SetupCharacterTexture(const BattleUserInfo& enemy);
    // The low-health bucket of a model: 0.2, 0.4, 0.6, 0.8 or 1 (1 when the maximum is 0 or less).
    static float EnemyHealthStatus(float health, float maxHealth);
    void EnemySound(QeE_CHARACTER_SITUATION situation) const;
    static void MySound(QeE_CHARACTER_SITUATION situation);

    [[nodiscard]] bool IsStageShown() const;
    [[nodiscard]] bool IsSlidingOut() const { return _slidingOut; }

protected:
    void _Awake() override;

private:
    void Appear(float appearX);
    void FinishSlideOut();

    engine::Ref<engine::SceneObject> _stage;
    engine::Tween _slideOut;
    std::function<void()> _endCallback;
    bool _slidingOut = false;
};
