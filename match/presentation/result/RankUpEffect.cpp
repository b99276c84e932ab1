/*
 * Plays the promotion sequence over the match result and, apart from it, shows two promotion
 * notices as popups. ShowRankUpEffect prepares the overlay, then two chained routines run: the
 * first plays the fanfare, grows the icon and sets the text, the second plays the league's own
 * sound, reveals the confirm button and finally closes by itself. Button and timer share one close
 * method, which flies the icon to its target and then updates the result screen. The screen's tier
 * state decides throughout whether this is an ordinary promotion or the entry into placement, so
 * it is reset only at the very end.
 */
#include "match/presentation/result/RankUpEffect.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/LeagueDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Tween.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/ChildLookup.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "match/presentation/result/Ingame_Result.h"
#include "model/records/LeagueExtension.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/popup/PopUpControl.h"

#include <string>

namespace M = Varnholt::Model;

namespace
{

using engine::ChildComponent;

void SetShown(engine::SceneObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

M::League AccountLeague()
{
    const std::shared_ptr<M::User>& user = QePlayerInfo::Instance().p_user();
    return user != nullptr ? user->league : M::League::NONE;
}

// Without a result screen the answer is false, and the effect runs as an ordinary promotion.
bool EntersPlacement()
{
    const Ingame_Result* screen = Ingame_Result::Instance();
    return screen != nullptr && screen->ResultTierState() == Ingame_Result::Result_TierState::ENTERASSIGN;
}

// Both strings are text keys. The points are passed as the format argument of the body, and the
// single button has no callback, so pressing it triggers nothing further here. With no popup
// control the notice is logged and dropped.
void PromotionNotice(const char* title, const char* text, int32_t points)
{
    PopUpControl* popup = PopUpControl::inst();
    if (popup == nullptr)
    {
        QeLogger::LogError("[RankUpEffect] no popup for the notice {0}", title);
        return;
    }
    popup->CustomSimplePopup(ButtonCountType::ONE, PopupTitleType::DEFAULT, LocalizationDB::Dynamic(title),
                             LocalizationDB::StringFormat(text, points), "확인", "", nullptr, nullptr);
}

} // namespace

void RankUpEffect::_Awake()
{
    engine::SceneObject* root = Owner();
    _panel = engine::Ref<engine::ui::UIPanel>(root->GetComponent<engine::ui::UIPanel>());
    objConfirmBtn = engine::Ref<engine::SceneObject>(root->Find("Confirm"));
    objBackShade = engine::Ref<engine::SceneObject>(root->Find("Back"));
    lbRankUpDesc = engine::Ref<engine::ui::UILabel>(ChildComponent<engine::ui::UILabel>(root, "Desc"));
    sprRankIcon = engine::Ref<engine::ui::UISprite>(ChildComponent<engine::ui::UISprite>(root, "Icon"));
    sprRankLevelIcon = engine::Ref<engine::ui::UISprite>(ChildComponent<engine::ui::UISprite>(root, "Icon/Level"));
    wing = engine::Ref<engine::SceneObject>(root->Find("Wing"));
    transChangeIcon = engine::Ref<engine::SceneObject>(root->Find("Target"));
    // The resting place is taken from the layout once, before any flight has moved the icon.
    // Reading it at the start of a showing would pick up the spot where the previous flight ended.
    if (engine::ui::UISprite* icon = sprRankIcon.Get())
        resetPos = icon->Owner()->LocalPosition();
    if (engine::SceneObject* confirm = objConfirmBtn.Get())
        _taps.push_back(engine::ui::UIEventTrigger::Get(confirm)->onClick.Add([this] { OnClickCloseRankUpEffect(); }));
}

float RankUpEffect::Alpha() const
{
    const engine::ui::UIPanel* panel = _panel.Get();
    return panel != nullptr ? panel->Alpha() : 0.0f;
}

void RankUpEffect::SetAlpha(float alpha)
{
    if (engine::ui::UIPanel* panel = _panel.Get())
        panel->SetAlpha(alpha);
}

void RankUpEffect::ShowRankUpEffect()
{
    InitBeforeRankUpEffect();
    StartRankUpEffectStep();
}

void RankUpEffect::StartRankUpEffectStep()
{
    StartRoutine(EffectStep1());
}

// Undoes what the last close left behind: hidden parts, a moved and shrunken icon, and a panel at
// alpha 0. It must run before EffectStep1, which takes the league's name from the leagueData row
// found here.
void RankUpEffect::InitBeforeRankUpEffect()
{
    if (engine::ui::UILabel* desc = lbRankUpDesc.Get())
    {
        // Cleared so that the text of an earlier showing does not remain until EffectStep1 writes
        // the new one.
        desc->SetText({});
        desc->Owner()->SetActive(true);
    }
    // Stays hidden until EffectStep2 reveals it, so the player cannot close the overlay before the
    // league's sound has been started.
    SetShown(objConfirmBtn.Get(), false);
    SetShown(objBackShade.Get(), true);
    const M::League league = AccountLeague();
    leagueData = GameDB::league != nullptr ? GameDB::league->Find(league) : nullptr;
    engine::ui::UISprite* icon = sprRankIcon.Get();
    if (icon != nullptr)
    {
        icon->Owner()->SetLocalPosition(resetPos);
        icon->Owner()->SetLocalScale(engine::Vector3::One());
    }
    engine::ui::UISprite* level = sprRankLevelIcon.Get();
    if (EntersPlacement())
    {
        // Entering placement shows the icon of NONE, whatever league the account holds, and that
        // has no tier mark beside it.
        if (icon != nullptr)
            icon->SetSpriteName(M::LeagueExtension::GetIconName(M::League::NONE));
        SetShown(level != nullptr ? level->Owner() : nullptr, false);
    }
    else
    {
        if (icon != nullptr)
            icon->SetSpriteName(M::LeagueExtension::GetIconName(league));
        if (level != nullptr)
        {
            level->Owner()->SetActive(true);
            level->SetSpriteName(leagueData != nullptr ? leagueData->GetLevelMarkSprite() : std::string());
        }
    }
    // Exactly 1 is also the value EffectStep2 tests before it closes the overlay by itself.
    SetAlpha(1.0f);
    SetShown(wing.Get(), true);
}

engine::Routine RankUpEffect::EffectStep1()
{
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::RESULT_LEAGUE_UP);
    if (engine::ui::UISprite* icon = sprRankIcon.Get())
        engine::Tweens::Scale(icon->Owner(), kGrowScale, kGrowSeconds);
    if (engine::ui::UILabel* desc = lbRankUpDesc.Get())
    {
        if (EntersPlacement())
            desc->SetText(LocalizationDB::Dynamic("Promotion_Carnovire_league"));
        else
            desc->SetText(LocalizationDB::StringFormat("{0}리그로 승급하셨습니다!",
                                                       leagueData != nullptr ? leagueData->name() : std::string()));
    }
    const engine::WaitForSeconds pause{kStep2Delay};
    co_await pause;
    StartRoutine(EffectStep2());
}

// The waits add up: the button appears kAnimalSoundDelay + kConfirmDelay after this step starts,
// and the automatic close follows kAutoCloseDelay later.
engine::Routine RankUpEffect::EffectStep2()
{
    const engine::WaitForSeconds call{kAnimalSoundDelay};
    co_await call;
    PlayRankUpSoundByLeagueAnimal();
    const engine::WaitForSeconds confirm{kConfirmDelay};
    co_await confirm;
    SetShown(objConfirmBtn.Get(), true);
    const engine::WaitForSeconds close{kAutoCloseDelay};
    co_await close;
    // The confirm button does not cancel this: a close within the last second of the flight
    // runs the close again.
    if (Alpha() == 1.0f)
        OnClickCloseRankUpEffect();
}

// Builds the sound's enum name from the league's, so renaming an entry in either enum silences the
// call with only a warning in the log.
void RankUpEffect::PlayRankUpSoundByLeagueAnimal()
{
    std::string name(engine::Enum<M::League>::Name(AccountLeague()));
    // The last character is dropped, so leagues whose names differ only there share one sound.
    // With no user, NONE becomes NON and the lookup is for WAITROOM_READY_NON.
    if (name.size() > 1)
        name.pop_back();
    const std::optional<QeE_SOUND_FX_TYPE> sound = engine::Enum<QeE_SOUND_FX_TYPE>::FromName("WAITROOM_READY_" + name);
    if (!sound)
    {
        QeLogger::LogWarning("[RankUpEffect] no league call WAITROOM_READY_{0}", name);
        return;
    }
    QeSoundManager::Instance().PlayFx(*sound);
}

// The icon is left out because it still has to fly. The panel's alpha cannot be used for this, as
// it would hide the icon as well.
void RankUpEffect::SetActiveFalseObjExceptLeagueMark()
{
    SetShown(objConfirmBtn.Get(), false);
    SetShown(objBackShade.Get(), false);
    if (engine::ui::UILabel* desc = lbRankUpDesc.Get())
        desc->Owner()->SetActive(false);
    SetShown(wing.Get(), false);
}

void RankUpEffect::OnClickCloseRankUpEffect()
{
    ++_closeCount;
    SetActiveFalseObjExceptLeagueMark();
    engine::ui::UISprite* icon = sprRankIcon.Get();
    engine::SceneObject* target = transChangeIcon.Get();
    if (icon == nullptr || target == nullptr)
    {
        // With nothing to fly or nowhere to fly to, the end step runs at once, so the result
        // screen still gets its buttons enabled.
        SetBatnStatusAndClosePanel();
        return;
    }
    engine::SceneObject* mark = icon->Owner();
    engine::Tweens::Scale(mark, kShrinkScale, kShrinkSeconds).SetEase(engine::Ease::OutExpo);
    engine::Ref<RankUpEffect> self(this);
    engine::Tweens::Move(mark, target->Position(), kFlightSeconds)
        .SetEase(engine::Ease::OutExpo)
        .OnComplete(
            [self]
            {
                // The Ref is checked because the effect may be gone by the time the flight
                // completes.
                if (RankUpEffect* effect = self.Get())
                    effect->SetBatnStatusAndClosePanel();
            });
}

void RankUpEffect::SetBatnStatusAndClosePanel()
{
    ++_flightEndCount;
    SetAlpha(0.0f);
    Ingame_Result* screen = Ingame_Result::Instance();
    if (screen == nullptr)
        return;
    QePlayerInfo& account = QePlayerInfo::Instance();
    // Placement has no league to show yet, so NONE is passed with the assigning flag set, instead
    // of the account's own values.
    if (screen->ResultTierState() == Ingame_Result::Result_TierState::ENTERASSIGN)
        screen->SetLeague(M::League::NONE, true);
    else
        screen->SetLeague(AccountLeague(), account.IsAssigningLeague());
    screen->SetEnableButtons();
    screen->IsRankUp(false);
    // Has to follow the branch above: with the state already NORMAL, a player entering placement
    // would be shown the account's league.
    screen->ResultTierState(Ingame_Result::Result_TierState::NORMAL);
}

// Needs nothing from the overlay: neither the panel nor the running effect is touched, and the
// same holds for ShowTireUpFail.
void RankUpEffect::ShowTireUpStart(int32_t upgradepoint)
{
    PromotionNotice("Promotion_System_Start_Title", "Promotion_System_Start_Txt", upgradepoint);
}

void RankUpEffect::ShowTireUpFail(int32_t resultpoint)
{
    PromotionNotice("Promotion_System_Fail_Title", "Promotion_System_Fail_Txt", resultpoint);
}
