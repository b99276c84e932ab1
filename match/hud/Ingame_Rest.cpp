/*
 * Fills the rest panel's labels with the current rates and turns a click on one of its three boxes
 * into a timed rest. Rates come in through SetRestInfo, from the socket's reply or, without a
 * socket, from the values already stored, and StartRest derives the gauge's duration from the same
 * fields. A click goes through OnClickStartRest, which maps the button's option to a casting type,
 * to StartRest, which refuses while a rest is running. Labels and buttons work only after
 * BindChildren, so both _Awake and OnOpen call it.
 */
#include "match/hud/Ingame_Rest.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/HudChildren.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/TeamRecords.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/TessTweenButton.h"

#include <cmath>
#include <string>

namespace
{

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* widget = label.Get())
        widget->SetText(text);
}

void ShowGauge(CastingType type, float duration)
{
    if (CastingUI* casting = CastingUI::Instance())
        casting->ShowUI(type, duration, nullptr);
    else
        QeLogger::LogError("[Ingame_Rest.StartRest] no casting gauge in the scene");
}

void CloseBackdrop()
{
    if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
        backdrop->Close();
}

} // namespace

void Ingame_Rest::_Awake()
{
    SetOption(PanelOptions::Closable);
    BindChildren();
}

void Ingame_Rest::BindChildren()
{
    // Without an owner it returns with the flag still unset, so a later call can try again; once
    // bound, the flag keeps the callbacks from being set twice.
    if (_bound || Owner() == nullptr)
        return;
    _bound = true;
    const hud_children::Binder bind(*this, "Ingame_Rest");
    lbTitle = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("TitleLabel"));
    lbStamina = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("Box_01/Label"));
    lbHealth = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("Box_02/Label"));
    lbInjury = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("Box_03/Label"));
    // The click callbacks hold this reference and look the panel up again when they run, so a
    // click after the panel is gone does nothing.
    engine::Ref<Ingame_Rest> self(this);
    for (const char* box : {"Box_01", "Box_02", "Box_03"})
    {
        engine::SceneObject* object = bind.Object(box, true);
        auto* button = object != nullptr ? object->GetComponent<TessTweenButton>() : nullptr;
        if (button == nullptr)
            continue;
        // A box without a ButtonProperty is still wired; its click then arrives as a null
        // property.
        engine::Ref<ButtonProperty> property(object->GetComponent<ButtonProperty>());
        button->SetClickCallback(
            [self, property]
            {
                if (Ingame_Rest* rest = self.Get())
                    rest->OnClickStartRest(property.Get());
            });
    }
}

void Ingame_Rest::OnOpen()
{
    BindChildren();
    SetText(lbTitle, LocalizationDB::Dynamic(kTitleKey));
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        // Passing the stored rates back in leaves them as they are and only rewrites the labels.
        SetRestInfo(healthTic, staminaTic, cureTime);
        return;
    }
    // The socket skips the request while a rest runs; the labels then keep what they showed.
    engine::Ref<Ingame_Rest> self(this);
    socket->GetRestInfomation(
        [self](const Varnholt::Model::RestResult& result)
        {
            if (Ingame_Rest* rest = self.Get())
                rest->SetRestInfo(result.healthTic, result.staminaTic, result.cureTime);
        });
}

void Ingame_Rest::SetRestInfo(float health, float stamina, float cure)
{
    healthTic = health;
    staminaTic = stamina;
    cureTime = cure;
    SetText(lbHealth, LocalizationDB::StringFormat(kHealthKey, healthTic));
    SetText(lbStamina, LocalizationDB::StringFormat(kStaminaKey, staminaTic));
    SetText(lbInjury, LocalizationDB::StringFormat(kInjuryKey, cureTime));
}

void Ingame_Rest::OnClickStartRest(const ButtonProperty* property)
{
    // A missing property counts as option 0 and so becomes NONE, for which StartRest logs a
    // warning and starts nothing.
    switch (property != nullptr ? property->optionNumber : 0)
    {
    case 1:
        StartRest(CastingType::ST_CURE);
        break;
    case 2:
        StartRest(CastingType::HP_CURE);
        break;
    case 3:
        StartRest(CastingType::BANDAGE);
        break;
    default:
        StartRest(CastingType::NONE);
        break;
    }
}

int32_t Ingame_Rest::GetRestRemainTime(CastingType type, float tick)
{
    // The finite test is needed beside the comparison: a NaN tick is not <= 0 and would otherwise
    // reach the division.
    if (Ingame::inst == nullptr || !std::isfinite(tick) || tick <= 0.0f)
        return 0;
    const PlayerContext& player = Ingame::inst->player();
    float missing = 0.0f;
    if (type == CastingType::ST_CURE)
        missing = player.GetMaxStamina() - player.GetStamina();
    else if (type == CastingType::HP_CURE)
        missing = player.GetMaxHealth() - player.GetHealth();
    else
        return 0;
    // Rounding up counts the last partial second: 50 missing at 4 per second is 12.5 and gives 13.
    // A full bar, or one above its maximum, gives 0.
    const float seconds = std::ceil(missing / tick);
    return std::isfinite(seconds) && seconds > 0.0f ? static_cast<int32_t>(seconds) : 0;
}

void Ingame_Rest::StartRest(CastingType type)
{
    QeLogger::Log("[START REST] = {0}", std::string(engine::Enum<CastingType>::Name(type, "?")));
    float duration = 0.0f;
    // Treating wounds takes the fixed cureTime, while the recoveries last as long as the missing
    // amount needs: 30 health missing at 2 per second makes 15 seconds.
    switch (type)
    {
    case CastingType::BANDAGE:
        duration = cureTime;
        break;
    case CastingType::HP_CURE:
        duration = static_cast<float>(GetRestRemainTime(CastingType::HP_CURE, healthTic));
        break;
    case CastingType::ST_CURE:
        duration = static_cast<float>(GetRestRemainTime(CastingType::ST_CURE, staminaTic));
        break;
    default:
        QeLogger::LogWarning("[Ingame_Rest.OnClickStartRest] catingType is not rest");
        return;
    }
    // Tested before anything is sent, so a second choice during a rest only writes a line to the
    // action log.
    if (const CastingUI* casting = CastingUI::Instance(); casting != nullptr && casting->GetRestStatus(false))
    {
        if (Ingame::inst != nullptr)
            Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG, LocalizationDB::Dynamic(kAlreadyRestingKey));
        return;
    }
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        // With no socket there is no reply to wait for, so the gauge starts at once.
        ShowGauge(type, duration);
        CloseBackdrop();
        return;
    }
    // Gauge and animation wait until the socket runs this callback. It captures only the type and
    // the duration, by value, so it does not depend on the panel still existing, and the duration
    // stays the one worked out at the click.
    socket->StartRest(type,
                      [type, duration]
                      {
                          CloseBackdrop();
                          ShowGauge(type, duration);
                          if (Ingame::inst != nullptr)
                              Ingame::inst->eventManager().AnimationSetTrigger("rest");
                      });
}
