/*
 * Switches the restriction alert on and off: the banner control, found among the children on first
 * use, and the child "Siren" follow one flag, which is also kept in members.
 */
#include "match/presentation/EffectManager.h"

#include "engine/runtime/SceneObject.h"
#include "match/presentation/RestrictionAlertControl.h"

RestrictionAlertControl* EffectManager::restrictionAlert()
{
    if (_restrictionAlert.Get() == nullptr)
        _restrictionAlert = engine::Ref<RestrictionAlertControl>(GetComponentInChildren<RestrictionAlertControl>(true));
    return _restrictionAlert.Get();
}

void EffectManager::SetRestrictionAlert(bool isOn, bool forever)
{
    _restrictionAlertOn = isOn;
    _restrictionAlertForever = isOn && forever;
    ++_restrictionAlertCalls;
    if (RestrictionAlertControl* banner = restrictionAlert())
    {
        if (isOn)
            banner->begin(forever);
        else
            banner->end();
    }
    // The siren is switched only on a real change, whereas the banner gets begin or end at each
    // call.
    if (engine::SceneObject* siren = Owner()->Find("Siren"); siren != nullptr && siren->ActiveSelf() != isOn)
        siren->SetActive(isOn);
}
