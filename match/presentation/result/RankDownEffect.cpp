/*
 * Plays the demotion sequence over the match result and gives control back to the result screen at
 * its end. ShowRankDownEffect resets the icons, fills in both leagues and starts a chain: the two
 * icons drop, the landing of the new one starts the shake, and the shake leads to a timed close.
 * The confirm button and that timer share one close method, whose flight ends in
 * SetBatnStatusAndClosePanel. A missing new icon or flight target shortens this chain instead of
 * breaking it.
 */
#include "match/presentation/result/RankDownEffect.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/LeagueDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Tween.h"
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

engine::SceneObject* ObjectOf(const engine::Ref<engine::ui::UISprite>& sprite)
{
    engine::ui::UISprite* shown = sprite.Get();
    return shown != nullptr ? shown->Owner() : nullptr;
}

// NONE stands in when no user is loaded, so callers need no null check of their own.
M::League AccountLeague()
{
    const std::shared_ptr<M::User>& user = QePlayerInfo::Instance().p_user();
    return user != nullptr ? user->league : M::League::NONE;
}

void ShowLeague(engine::ui::UISprite* icon, engine::ui::UISprite* level, M::League league)
{
    if (icon != nullptr)
        icon->SetSpriteName(M::LeagueExtension::GetIconName(league));
    if (level != nullptr)
        level->SetSpriteName(GameDB::league != nullptr ? GameDB::league->GetLevelMarkSprite(league) : std::string());
}

} // namespace

void RankDownEffect::_Awake()
{
    engine::SceneObject* root = Owner();
    _panel = engine::Ref<engine::ui::UIPanel>(root->GetComponent<engine::ui::UIPanel>());
    objConfirmBtn = engine::Ref<engine::SceneObject>(root->Find("Confirm"));
    objBackShade = engine::Ref<engine::SceneObject>(root->Find("Back"));
    sprRankIcon_Before = engine::Ref<engine::ui::UISprite>(ChildComponent<engine::ui::UISprite>(root, "Before"));
    sprRankLevelIcon_Before =
        engine::Ref<engine::ui::UISprite>(ChildComponent<engine::ui::UISprite>(root, "Before/Level"));
    sprRankIcon_After = engine::Ref<engine::ui::UISprite>(ChildComponent<engine::ui::UISprite>(root, "After"));
    sprRankLevelIcon_After = engine::Ref<engine::ui::UISprite>(ChildComponent<engine::ui::UISprite>(root, "After/Level"));
    lbRankDownDesc = engine::Ref<engine::ui::UILabel>(ChildComponent<engine::ui::UILabel>(root, "Desc"));
    transChangeIcon = engine::Ref<engine::SceneObject>(root->Find("Target"));
    // The handler captures a bare this, so its subscription is kept in _taps, a member of the same
    // effect.
    if (engine::SceneObject* confirm = objConfirmBtn.Get())
        _taps.push_back(engine::ui::UIEventTrigger::Get(confirm)->onClick.Add([this] { OnClickCloseRankDownEffect(); }));
}

float RankDownEffect::Alpha() const
{
    const engine::ui::UIPanel* panel = _panel.Get();
    return panel != nullptr ? panel->Alpha() : 0.0f;
}

void RankDownEffect::SetAlpha(float alpha)
{
    if (engine::ui::UIPanel* panel = _panel.Get())
        panel->SetAlpha(alpha);
}

// With the constants of the header, the icons start moving at 1.5 s, the new one lands at 1.8 s,
// and the old one falls from 1.7 s to 2.0 s. Untouched, the close begins at about 4.8 s and the
// flight ends at about 5.8 s.
void RankDownEffect::ShowRankDownEffect()
{
    InitBeforeRankDownEffect();
    ShowDownLeague();
    _dropping = StartRoutine(StarDownLeagueEffect());
}

void RankDownEffect::InitBeforeRankDownEffect()
{
    SetAlpha(1.0f);
    // A tween left on this icon from an earlier showing would go on moving it after the positions
    // below are set.
    if (engine::SceneObject* after = ObjectOf(sprRankIcon_After))
        engine::Tweens::Kill(after);
    if (engine::SceneObject* before = ObjectOf(sprRankIcon_Before))
    {
        before->SetActive(true);
        before->SetLocalPosition({0.0f, kRestY, 0.0f});
    }
    if (engine::SceneObject* after = ObjectOf(sprRankIcon_After))
    {
        after->SetActive(true);
        after->SetLocalPosition({0.0f, kAboveY, 0.0f});
        // The closing flight leaves the icon at kShrinkScale, so a repeated showing has to restore
        // full size.
        after->SetLocalScale(engine::Vector3::One());
    }
    if (engine::ui::UILabel* desc = lbRankDownDesc.Get())
        desc->Owner()->SetActive(true);
}

void RankDownEffect::ShowDownLeague()
{
    // The account already holds the lower league at this point. The old one is therefore derived
    // as the next league up, not read from anywhere.
    leagueDown_After = AccountLeague();
    leagueDown_Before = M::LeagueExtension::NextLeague(leagueDown_After);
    ShowLeague(sprRankIcon_Before.Get(), sprRankLevelIcon_Before.Get(), leagueDown_Before);
    ShowLeague(sprRankIcon_After.Get(), sprRankLevelIcon_After.Get(), leagueDown_After);
    const LeagueData* row = GameDB::league != nullptr ? GameDB::league->Find(leagueDown_After) : nullptr;
    if (engine::ui::UILabel* desc = lbRankDownDesc.Get())
        desc->SetText(LocalizationDB::StringFormat("{0}리그로 강등되었습니다!", row != nullptr ? row->name() : std::string()));
}

engine::Routine RankDownEffect::StarDownLeagueEffect()
{
    const engine::WaitForSeconds pause{kDropDelay};
    co_await pause;
    if (engine::SceneObject* before = ObjectOf(sprRankIcon_Before))
        engine::Tweens::LocalMoveAxis(before, engine::Axis::Y, kBelowY, kDropSeconds).SetDelay(kOldDropDelay);
    // Looked up after the wait, not carried across it, because the object may have gone in the
    // meantime.
    engine::SceneObject* after = ObjectOf(sprRankIcon_After);
    if (after == nullptr)
    {
        // With no icon to land, the next step is called directly; otherwise the confirm button and
        // the timed close would never come.
        SlowMovementChangeLeague();
        co_return;
    }
    engine::Ref<RankDownEffect> self(this);
    engine::Tweens::LocalMoveAxis(after, engine::Axis::Y, kRestY, kDropSeconds)
        .OnComplete(
            [self]
            {
                // The tween can finish after this component is gone, so the callback goes through
                // a Ref and does nothing once it is empty.
                if (RankDownEffect* effect = self.Get())
                    effect->SlowMovementChangeLeague();
            });
}

void RankDownEffect::SlowMovementChangeLeague()
{
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UPGRADE_FAIL);
    SetShown(objConfirmBtn.Get(), true);
    // The routine is kept so that an early press of the button can stop the timed close.
    _lastMovement = StartRoutine(LastMovementChangedLeague());
}

engine::Routine RankDownEffect::LastMovementChangedLeague()
{
    if (engine::SceneObject* after = ObjectOf(sprRankIcon_After))
        engine::Tweens::PunchPosition(after, {-10.0f, 10.0f, 0.0f}, kShakeSeconds, 4, 1.0f);
    const engine::WaitForSeconds shake{kShakeSeconds};
    co_await shake;
    // Alpha is set to exactly 1 or 0 in this class, which makes the equality test sound. Without a
    // panel Alpha() returns 0, and only the button can close the overlay.
    if (Alpha() == 1.0f)
        OnClickCloseRankDownEffect();
}

// Parts are switched off one by one because the panel has to stay at alpha 1 while the new icon
// flies. Hiding the confirm button also keeps it from being pressed again during the flight.
void RankDownEffect::SetActiveFalseObjExceptLeagueMark()
{
    SetShown(ObjectOf(sprRankIcon_Before), false);
    if (engine::ui::UILabel* desc = lbRankDownDesc.Get())
        desc->Owner()->SetActive(false);
    SetShown(objConfirmBtn.Get(), false);
    SetShown(objBackShade.Get(), false);
}

void RankDownEffect::OnClickCloseRankDownEffect()
{
    ++_closeCount;
    if (_lastMovement.IsRunning())
        _lastMovement.Stop();
    engine::SceneObject* after = ObjectOf(sprRankIcon_After);
    // Ends a shake still in progress, which would otherwise pull at the same position as the
    // flight.
    if (after != nullptr)
        engine::Tweens::Kill(after);
    SetActiveFalseObjExceptLeagueMark();
    engine::SceneObject* target = transChangeIcon.Get();
    if (after == nullptr || target == nullptr)
    {
        SetBatnStatusAndClosePanel();
        return;
    }
    // The shrink takes 0.85 s and the flight 1.0 s, so the icon has its final size before it
    // arrives.
    engine::Tweens::Scale(after, kShrinkScale, kShrinkSeconds).SetEase(engine::Ease::OutExpo);
    engine::Ref<RankDownEffect> self(this);
    engine::Tweens::Move(after, target->Position(), kFlightSeconds)
        .SetEase(engine::Ease::OutExpo)
        .OnComplete(
            [self]
            {
                if (RankDownEffect* effect = self.Get())
                    effect->SetBatnStatusAndClosePanel();
            });
}

void RankDownEffect::SetBatnStatusAndClosePanel()
{
    ++_flightEndCount;
    // Comes before the screen check, so the overlay disappears even when there is no result screen
    // to update.
    SetAlpha(0.0f);
    Ingame_Result* screen = Ingame_Result::Instance();
    if (screen == nullptr)
        return;
    // The result screen gets the new league only now, as the flying icon reaches its place.
    screen->SetLeague(AccountLeague(), QePlayerInfo::Instance().IsAssigningLeague());
    screen->SetEnableButtons();
    screen->IsRankDown(false);
}
