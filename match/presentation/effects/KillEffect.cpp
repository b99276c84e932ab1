/*
 * Shows the kill banner by setting its digit sprites and then playing the animator's kill state.
 * Both Play overloads activate the object, pass through ShowKillCount and end in PlayKill; the
 * static ShowKillCount works on sprites handed to it, so other banners can use it. Missing sprites
 * or a missing animator are skipped one by one, and the rest still runs.
 */
#include "match/presentation/effects/KillEffect.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "match/GuideSeams.h"
#include "resources/sound/QeSoundManager.h"

#include <string>

namespace
{

engine::Ref<engine::ui::UISprite> Digit(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* child = root->Find(name);
    return engine::Ref<engine::ui::UISprite>(child != nullptr ? child->GetComponent<engine::ui::UISprite>() : nullptr);
}

std::string NumberSprite(int32_t digit)
{
    return "Number_" + std::to_string(digit);
}

} // namespace

void KillEffect::Awake()
{
    engine::SceneObject* root = Owner();
    killAnimator = engine::Ref<engine::Animator>(root->GetComponent<engine::Animator>());
    iconKillCount1 = Digit(root, "Icon_KillCount1");
    iconKillCount10 = Digit(root, "Icon_KillCount10");
}

void KillEffect::ShowKillCount(engine::ui::UISprite* ones, engine::ui::UISprite* tens, int32_t killCount,
                               bool hideDigits)
{
    // Returns before the announcement, so hidden digits also mean no voice.
    if (hideDigits)
    {
        if (ones != nullptr)
            ones->SetAlpha(0.0f);
        if (tens != nullptr)
            tens->SetAlpha(0.0f);
        return;
    }
    if (ones != nullptr)
        ones->SetAlpha(1.0f);
    // For 27 kills the tens sprite becomes "Number_2" and the ones sprite "Number_7". For 7 the
    // tens sprite is made transparent and the ones sprite becomes "Number_7".
    if (killCount > 9)
    {
        if (tens != nullptr)
        {
            tens->SetAlpha(1.0f);
            tens->SetSpriteName(NumberSprite(killCount / 10));
        }
        if (ones != nullptr)
            ones->SetSpriteName(NumberSprite(killCount % 10));
    }
    else
    {
        if (tens != nullptr)
            tens->SetAlpha(0.0f);
        if (ones != nullptr)
            ones->SetSpriteName(NumberSprite(killCount));
    }
    // Announcement keys start at zero: the first kill gives key 0, the third key 2. A key that
    // QeE_KILL_KEY doesn't define stays silent.
    const int32_t key = killCount - 1;
    if (engine::Enum<QeE_KILL_KEY>::FromNumber(key).has_value())
        QeSoundManager::Instance().PlayIngameAnnounce(QeE_ANNOUNCE_VOICE_TYPE::alarm_kill, key);
}

void KillEffect::Play()
{
    Owner()->SetActive(true);
    // The count of 0 is never drawn or announced, because the digits are hidden.
    ShowKillCount(iconKillCount1.Get(), iconKillCount10.Get(), 0, true);
    PlayKill();
}

void KillEffect::Play(int32_t killCount, bool isMonster)
{
    Owner()->SetActive(true);
    ShowKillCount(iconKillCount1.Get(), iconKillCount10.Get(), killCount, isMonster || GuidedMatch::isScripted);
    PlayKill();
}

void KillEffect::PlayKill()
{
    if (engine::Animator* animator = killAnimator.Get())
        animator->Play(kKillState);
}

void KillEffect::Reset()
{
    if (engine::Animator* animator = killAnimator.Get())
        animator->Play(kResetState);
}
