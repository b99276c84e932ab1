#include "match/hud/PanelSkillCasting.h"

#include "data/GameDB.h"
#include "data/tables/SkillDB.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Time.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/BattleManager.h"
#include "match/state/GameContext.h"

#include <algorithm>

void PanelSkillCasting::StartProgress(int32_t skillId, float duration, std::string icon, std::string text,
                                      std::function<void()> endCallback, bool isActiveDelayCall)
{
    if (skillId != 0 && OnPlayEffectStart)
    {
        _skillId = skillId;
        const SkillData* skill = GameDB::TableOf(GameDB::skill).Find(skillId);
        if (skill != nullptr && skill->skillLogNotiType == SkillLogNotiType::Cast_Effect)
            OnPlayEffectStart(skillId);
    }
    // A restart while the previous cast's effect end still waits drops that wait.
    if (_endEffectWait.IsValid())
        StopRoutine(_endEffectWait);
    openPopup();
    _text = std::move(text);
    _icon = std::move(icon);
    _isEnable = true;
    _progressValue = 0.0f;
    _progress = 0.0f;
    _duration = duration;
    _endCallback = std::move(endCallback);
    _isActiveDelayEffect = isActiveDelayCall;
}

void PanelSkillCasting::Update()
{
    if (!IsOpened() || !_isEnable)
        return;
    _progressValue += static_cast<float>(engine::Time::DeltaTime());
    if (_progressValue <= _duration)
    {
        _progress = _duration > 0.0f ? std::clamp(_progressValue / _duration, 0.0f, 1.0f) : 1.0f;
        return;
    }
    Complete();
}

void PanelSkillCasting::Complete()
{
    _progressValue = _duration;
    _isEnable = false;
    _progress = 1.0f;
    close();
    // The callback may start the next cast; it then owns the panel's fields.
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
    _endEffectWait = StartRoutine(EndEffectAfterRelease());
}

engine::Routine PanelSkillCasting::EndEffectAfterRelease()
{
    engine::Ref<PanelSkillCasting> self(this);
    const double fadeEnd = engine::Time::GameTime() + kFadeOutSeconds;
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
        // The wait belongs to the panel's fade-out: once hidden, the effect end is dropped.
        if (engine::Time::GameTime() >= fadeEnd)
            co_return;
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
    _progress = 1.0f;
    close();
    if (_endEffectWait.IsValid())
        StopRoutine(_endEffectWait);
}
