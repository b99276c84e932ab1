/*
 * Shows the watched player's name, stance, level, combat figures, health, stamina and weapon
 * mastery on widgets found by child name. Awake binds the widgets; UpdateStat then pulls the
 * current player from the session context and pushes the figures out, handing health and stamina
 * to two SpectatePlayerLifeBar objects through UpdateBar. No figure is stored here between
 * updates, so the panel changes only when UpdateStat is called again. A widget that was not found
 * is skipped and the rest are still filled.
 */
#include "observer/screens/WatchedPlayerProfile.h"

#include "engine/runtime/ComponentAt.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "match/presentation/result/MasteryBox.h"
#include "match/presentation/result/PlayerInformation.h"
#include "model/records/MatchEnumExtensions.h"
#include "observer/session/Spectator.h"
#include "observer/session/WatchContext.h"

#include <cmath>

namespace
{
// Cuts toward zero, so 99.9 reads "99"; the integer cast keeps std::to_string from printing six
// decimals.
std::string Whole(float value)
{
    return std::to_string(static_cast<long long>(std::trunc(value)));
}
} // namespace

void SpectatePlayerLifeBar::Awake()
{
    bar = engine::Ref<engine::ui::UIProgressBar>(Owner()->GetComponent<engine::ui::UIProgressBar>());
    point = engine::ComponentAt<engine::ui::UILabel>(Owner(), "Label_Point");
}

// Label and bar differ in precision: 45.7 of 120 reads "45 / 120", while the bar gets 45.7 / 120,
// about 0.38. The ratio is not clamped here, so a current value above the maximum is passed on as
// more than 1.
void SpectatePlayerLifeBar::UpdateBar(float current, float max)
{
    if (engine::ui::UILabel* label = point.Get())
        label->SetText(Whole(current) + " / " + Whole(max));
    if (engine::ui::UIProgressBar* progress = bar.Get())
        progress->SetValue(max > 0.0f ? current / max : 0.0f);
}

float SpectatePlayerLifeBar::p_value() const
{
    const engine::ui::UIProgressBar* progress = bar.Get();
    return progress != nullptr ? progress->Value() : 0.0f;
}

std::string SpectatePlayerLifeBar::p_point() const
{
    const engine::ui::UILabel* label = point.Get();
    return label != nullptr ? label->Text() : std::string();
}

void SpectatePlayerProfile::Awake()
{
    engine::SceneObject* root = Owner();
    stanceMark = engine::ComponentAt<engine::ui::UISprite>(root, "Stance");
    nicknameLabel = engine::ComponentAt<engine::ui::UILabel>(root, "Nickname");
    expBar = engine::ComponentAt<engine::ui::UIProgressBar>(root, "Exp");
    levelLabel = engine::ComponentAt<engine::ui::UILabel>(root, "Level");
    offenceLabel = engine::ComponentAt<engine::ui::UILabel>(root, "Offence");
    defenceLabel = engine::ComponentAt<engine::ui::UILabel>(root, "Defence");
    hpBar = engine::ComponentAt<SpectatePlayerLifeBar>(root, "HP");
    stBar = engine::ComponentAt<SpectatePlayerLifeBar>(root, "ST");
    masteryBox = engine::ComponentAt<MasteryBox>(root, "MasteryBox");
}

void SpectatePlayerProfile::UpdateStat()
{
    SpectatorContext* context = Spectator::Context();
    const SpectatorPlayer* watched = context != nullptr ? context->current() : nullptr;
    // Returning here leaves the last player's figures on the widgets; they are not blanked.
    if (watched == nullptr)
        return;
    const PlayerInformation& info = watched->info;
    if (engine::ui::UILabel* label = nicknameLabel.Get())
        label->SetText(info.userNickname);
    if (engine::ui::UISprite* stance = stanceMark.Get())
        stance->SetSpriteName(CharacterStanceExtension::GetSpriteName(info.characterStance));
    // Held at empty: no experience value is read from the player's record.
    if (engine::ui::UIProgressBar* exp = expBar.Get())
        exp->SetValue(0.0f);
    if (engine::ui::UILabel* label = levelLabel.Get())
        label->SetText(std::to_string(ObserverPlayer::Level(info)));
    if (engine::ui::UILabel* label = offenceLabel.Get())
        label->SetText(std::to_string(static_cast<long long>(std::floor(info.CharacterOffence))));
    if (engine::ui::UILabel* label = defenceLabel.Get())
        label->SetText(std::to_string(static_cast<long long>(std::floor(info.CharacterDefence))));
    // Without ability data all four values fall to 0, which UpdateBar turns into "0 / 0" and an
    // empty bar.
    const float health = info.characterAbility ? info.characterAbility->health : 0.0f;
    const float maxHealth = info.characterAbility ? info.characterAbility->maxHealth : 0.0f;
    const float stamina = info.characterAbility ? info.characterAbility->stamina : 0.0f;
    const float maxStamina = info.characterAbility ? info.characterAbility->maxStamina : 0.0f;
    if (SpectatePlayerLifeBar* hp = hpBar.Get())
        hp->UpdateBar(health, maxHealth);
    if (SpectatePlayerLifeBar* st = stBar.Get())
        st->UpdateBar(stamina, maxStamina);
    // The familiarity passed is the one for the weapon type passed beside it, so both arguments
    // must come from the same info.weaponType.
    if (MasteryBox* mastery = masteryBox.Get())
        mastery->UpdateMastery(info.veteranGrade, info.weaponType,
                               ObserverPlayer::GetFamiliarity(info, info.weaponType), info.userNum);
}
