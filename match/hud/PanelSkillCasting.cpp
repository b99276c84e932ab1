#include "match/hud/PanelSkillCasting.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/SkillDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/BattleManager.h"
#include "match/state/GameContext.h"
#include "match/state/IngameProgress.h"

#include <algorithm>
#include <cmath>

namespace
{

template <class T> engine::Ref<T> BindChild(engine::SceneObject* owner, const char* path)
{
    engine::SceneObject* child = owner != nullptr ? owner->Find(path) : nullptr;
    return engine::Ref<T>(child != nullptr ? child->GetComponent<T>() : nullptr);
}

} // namespace

void PanelSkillCasting::_Awake()
{
    SetOption(PanelOptions::Closable | PanelOptions::BlockBackEvent);
    progressBar = BindChild<engine::ui::UIProgressBar>(Owner(), "ProgressBar");
    label = BindChild<engine::ui::UILabel>(Owner(), "Label");
    icon = BindChild<engine::ui::UISprite>(Owner(), "Icon");
    // Hidden until the first cast opens it.
    if (engine::SceneObject* object = Owner())
        object->SetActive(false);
}

void PanelSkillCasting::OnOpen()
{
    _fadingOut = false;
    _tick = IngameProgress::SubscribeTick(
        [self = engine::Ref<PanelSkillCasting>(this)](float tick)
        {
            if (PanelSkillCasting* panel = self.Get())
                panel->Progress(tick);
        });
}

void PanelSkillCasting::OnClose()
{
    _fadingOut = true;
    _tick.Cancel();
    StopWaiting();
}

void PanelSkillCasting::OnClosed()
{
    _fadingOut = false;
}

void PanelSkillCasting::StopWaiting()
{
    if (_endEffectWait.IsValid())
        StopRoutine(_endEffectWait);
    _endEffectWait = engine::Routine();
}

void PanelSkillCasting::StartProgress(int32_t skillId, float duration, std::string iconName, std::string text,
                                      std::function<void()> endCallback, bool isActiveDelayCall)
{
    if (skillId != 0 && OnPlayEffectStart)
    {
        _skillId = skillId;
        const SkillData* skill = GameDB::TableOf(GameDB::skill).Find(skillId);
        if (skill != nullptr && skill->skillLogNotiType == SkillLogNotiType::Cast_Effect)
            OnPlayEffectStart(skillId);
    }
    if (!(duration >= 0.0f) || !std::isfinite(duration))
    {
        QeLogger::LogError("[PanelSkillCasting.StartProgress] casting time {0} counts as 0", duration);
        duration = 0.0f;
    }
    // The framework ignores an opening while the fade-out of the previous cast runs; end that
    // fade-out now (its held effect end is dropped with it) so this cast opens, ticks and calls back.
    if (IsOpened() && _fadingOut)
        onfinishedFadeOut();
    openPopup();
    _text = std::move(text);
    _icon = std::move(iconName);
    if (label)
        label->SetText(_text);
    if (icon)
        icon->SetSpriteName(_icon);
    _isEnable = true;
    _progressValue = 0.0f;
    SetFill(0.0f);
    _duration = duration;
    _endCallback = std::move(endCallback);
    _isActiveDelayEffect = isActiveDelayCall;
}

void PanelSkillCasting::SetFill(float fill)
{
    _progress = fill;
    if (progressBar)
        progressBar->SetValue(fill);
}

void PanelSkillCasting::Progress(float tick)
{
    if (!_isEnable)
        return;
    _progressValue += tick;
    if (_progressValue <= _duration)
    {
        // A cast of 0 seconds shows full until its first positive tick ends it.
        SetFill(_duration > 0.0f ? std::clamp(_progressValue / _duration, 0.0f, 1.0f) : 1.0f);
        return;
    }
    Complete();
}

void PanelSkillCasting::Complete()
{
    _progressValue = _duration;
    _isEnable = false;
    SetFill(1.0f);
    close();
    // The callback may start the next cast; that one then owns the panel's fields.
    std::function<void()> callback = std::move(_endCallback);
    _endCallback = nullptr;
    const bool delayed = _isActiveDelayEffect;
    if (callback)
        callback();
    if (_isEnable)
        return;
    if (delayed)
    {
        _isActiveDelayEffect = false;
        _endDelay = false;
    }
    else
    {
        _endDelay = true;
    }
    if (_endDelay)
    {
        if (OnPlayEffectEnd)
            OnPlayEffectEnd(_skillId);
        _endDelay = false;
        return;
    }
    // The wait runs during the fade-out and stops with it: the panel's object is hidden at its end,
    // and a new close drops it too. A panel already hidden (no fade) has no wait to run.
    if (Owner() != nullptr && Owner()->ActiveInHierarchy())
        _endEffectWait = StartRoutine(EndEffectAfterRelease());
}

engine::Routine PanelSkillCasting::EndEffectAfterRelease()
{
    engine::Ref<PanelSkillCasting> self(this);
    while (true)
    {
        PanelSkillCasting* panel = self.Get();
        if (panel == nullptr)
            co_return;
        if (panel->_endDelay)
        {
            if (panel->OnPlayEffectEnd)
                panel->OnPlayEffectEnd(panel->_skillId);
            panel->_endDelay = false;
            co_return;
        }
        co_await engine::WaitForSeconds{kEndDelayPoll};
    }
}

void PanelSkillCasting::Hide()
{
    if (_skillId != 0 && OnStopEffect)
        OnStopEffect(_skillId);
    if (Ingame::inst != nullptr)
    {
        IngameStatus& status = Ingame::inst->game().gameStatus;
        if (status == IngameStatus::Battle)
        {
            if (BattleManager* battle = BattleManager::Instance())
                battle->ForceEndBattle();
        }
        if (status == IngameStatus::FieldCasting)
            status = IngameStatus::Idle;
    }
    if (Ingame_Basic* basic = Ingame_Basic::Instance(); basic != nullptr && basic->p_actionsActive())
        basic->SetActiveAction(false);
    _isEnable = false;
    _isActiveDelayEffect = false;
    _endCallback = nullptr;
    SetFill(1.0f);
    close();
}
