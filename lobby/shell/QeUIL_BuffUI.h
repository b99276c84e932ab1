#pragma once

#include "engine/json/Instant.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <vector>

class QeUIL_BuffUI_Item;

namespace engine::ui
{
class UITable;
}

// The navigation bar's strip of running buffs (bonus-reward events of the lobby summary), one icon
// per buff in the cells below "Table_Buff", earliest start first. While a shown buff may still
// expire the strip checks once a second and hides each buff that has; the table is not laid out
// again. The strip shows only on the lobby screen (the bar decides). Main thread only.
class QeUIL_BuffUI : public engine::Component
{
public:
    // Fills the strip from the account state's buffs, sorting that list by start in place. More
    // buffs than cells is a layout fault: logged, and no buff shows.
    void SetData();

    [[nodiscard]] const std::vector<engine::Ref<QeUIL_BuffUI_Item>>& p_listBuff() const { return _listBuff; }
    [[nodiscard]] bool p_isShowBuff() const { return _isShowBuff; }

    // The strip of the lobby overlay's navigation bar, or null while there is none.
    [[nodiscard]] static QeUIL_BuffUI* FindInOverlay();

protected:
    void Awake() override;
    void Update() override;

private:
    void FindChildren();
    void CheckExpired();

    bool _isFound = false;
    engine::Ref<engine::ui::UITable> _tb;
    std::vector<engine::Ref<QeUIL_BuffUI_Item>> _listBuff;
    bool _isShowBuff = false;
    engine::json::Instant _nowData{};
};
