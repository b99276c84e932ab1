/*
 * Plays a skill's cut-in: a character portrait, the skill's name and a keyframe animation. Init
 * must run first, since the other methods work through the references it binds and skip what is
 * not there. The portrait stays until SetCharacter changes it or OnDestroy clears it.
 */
#include "match/hud/SkillEffectManager.h"

#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "engine/anim/KeyframeAnimation.h"
#include "engine/math/Rect.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "match/hud/HudChildren.h"

void SkillEffectManager::Init()
{
    const hud_children::Binder bind(*this, "SkillEffectManager");
    effect = bind.Get<engine::KeyframeAnimation>("");
    skillLabel = bind.Get<engine::ui::UILabel>("border/Label");
    charRenderer = bind.Get<engine::ui::UITexture>("cutscene/render");
}

void SkillEffectManager::SetCharacter(int32_t skinType)
{
    const CharacterSkinData* skin = GameDB::TableOf(GameDB::character).FindSkinData(skinType);
    engine::ui::UITexture* portrait = charRenderer.Get();
    // An unknown skin leaves the earlier portrait, crop and rotation in place.
    if (skin == nullptr || portrait == nullptr)
        return;
    portrait->SetMainTexture(CharacterDB::GetSkinTexture(skinType, false));
    const CharacterCropRect crop = CharacterDB::GetSkillEffectPosition(skinType);
    portrait->SetUVRect(engine::Rect::FromMinSize({crop.x, crop.y}, {crop.width, crop.height}));
    // A skin drawn mirrored in the match faces the other way in its cut-in too.
    portrait->Owner()->SetLocalEulerAngles({0.0f, skin->p_ingameScaleX() < 0 ? 180.0f : 0.0f, 0.0f});
}

// Changes the name only and replays with the portrait set last; the [b] tags are label markup for
// bold.
void SkillEffectManager::Play(const std::string& skillName)
{
    if (engine::ui::UILabel* label = skillLabel.Get())
        label->SetText(engine::Format("[b]{0}[/b]", skillName));
    PlayAnimation();
}

void SkillEffectManager::Play(int32_t skinType, const std::string& skillName)
{
    // The portrait is set before the animation starts, so the cut-in does not open with the
    // previous character.
    SetCharacter(skinType);
    Play(skillName);
}

void SkillEffectManager::PlayAnimation()
{
    engine::KeyframeAnimation* animation = effect.Get();
    if (animation == nullptr)
        return;
    // The object is made active before Play, and a running animation is stopped first, so a second
    // skill in quick succession restarts the cut-in.
    if (!animation->Owner()->ActiveSelf())
        animation->Owner()->SetActive(true);
    if (animation->IsPlaying())
        animation->Stop();
    (void)animation->Play();
}

void SkillEffectManager::OnDestroy()
{
    // Lets go of the portrait texture so that the widget no longer refers to it.
    if (engine::ui::UITexture* portrait = charRenderer.Get())
        portrait->SetMainTexture(nullptr);
}
