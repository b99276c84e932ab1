#pragma once

#include "engine/runtime/Component.h"
#include "lobby/settings/QeUIL_SettingPopup.h"

// One page of the settings popup. A page finds and wires its controls the first time it becomes
// active (Awake, before the popup's first Show) and fills them from the stored settings just
// before its first frame (Start); both run once per popup object.
class QeUIL_SettingBase : public engine::Component
{
public:
    [[nodiscard]] virtual QeUIL_SettingPopup::QeE_SettingType GetSettingType() const = 0;
    // The page was made visible and refreshes itself.
    virtual void Show() = 0;
    // The shown page is being hidden, or the popup closes while it is shown.
    virtual void Close() = 0;
    // True when the page used the back key.
    [[nodiscard]] bool OnBack() { return _OnBack(); }

protected:
    [[nodiscard]] virtual bool _OnBack() { return false; }
};
