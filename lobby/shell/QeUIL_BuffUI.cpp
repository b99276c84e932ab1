/*
 * Shows the account's buffs in the cells that the layout provides under the strip's table. SetData
 * hides all cells and fills them again in order of start time, and Update then looks for expired
 * ones about once a second. _isShowBuff links the two: SetData sets it after filling the cells,
 * and CheckExpired drops it when none is left running, which stops the checks until the next
 * SetData.
 */
#include "lobby/shell/QeUIL_BuffUI.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UITable.h"
#include "lobby/shell/QeUIL_BuffUI_Item.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "model/state/QePlayerInfo.h"
#include "ui/screens/QeUIManager.h"

#include <algorithm>
#include <chrono>

namespace
{
engine::json::Instant Now()
{
    return engine::Services::WallClock()->UtcNow();
}
} // namespace

// Any step down from the overlay may find nothing, and the result is then null, so callers must
// check it.
QeUIL_BuffUI* QeUIL_BuffUI::FindInOverlay()
{
    auto* overlay = QeUIManager::Instance().p_lobbyGlobalUI<QeUIL_LobbyGlobalUI>();
    QeUIL_LobbyGlobalUI_NaviBar* bar = overlay != nullptr ? overlay->p_lobbyNaviBar() : nullptr;
    engine::SceneObject* strip = bar != nullptr ? QeObjectFinder::FindChild(bar->Owner(), "BuffUI") : nullptr;
    return strip != nullptr ? strip->GetComponent<QeUIL_BuffUI>() : nullptr;
}

void QeUIL_BuffUI::Awake()
{
    FindChildren();
}

// SetData may come while the strip is hidden (the bar shows it on the lobby screen only), before
// the strip ever woke.
void QeUIL_BuffUI::FindChildren()
{
    if (_isFound)
        return;
    // Set before the search, so a missing table is logged once and not looked for again.
    _isFound = true;
    engine::SceneObject* table = QeObjectFinder::FindChild(Owner(), "Table_Buff");
    if (table == nullptr)
    {
        QeLogger::LogError("Not found child in " + Owner()->Name() + " : Table_Buff");
        return;
    }
    _tb = table->GetComponent<engine::ui::UITable>();
    for (QeUIL_BuffUI_Item* cell : table->GetComponentsInChildren<QeUIL_BuffUI_Item>(true))
        _listBuff.emplace_back(cell);
}

void QeUIL_BuffUI::SetData()
{
    FindChildren();
    for (const auto& cell : _listBuff)
        if (cell)
            cell->SetActive(false);
    _isShowBuff = false;

    auto& buffs = QePlayerInfo::Instance().p_buffs;
    if (!buffs || buffs->empty())
        return;
    // This sorts the account state's own list, so its other readers see the new order too. Buffs
    // with the same start keep their relative order.
    std::stable_sort(buffs->begin(), buffs->end(),
                     [](const auto& a, const auto& b) { return a.beginDtm < b.beginDtm; });
    // With too few cells nothing is shown, not even a part: for 5 buffs and 4 cells, all cells
    // stay hidden and the expiry checks stay off.
    if (_listBuff.size() < buffs->size())
    {
        QeLogger::LogError("[QeUIL_BuffUI] Count error");
        return;
    }
    for (size_t i = 0; i < buffs->size(); ++i)
        if (QeUIL_BuffUI_Item* cell = _listBuff[i].Get())
        {
            cell->SetData((*buffs)[i]);
            cell->SetActive(true);
        }
    _isShowBuff = true;
    _nowData = Now();
    if (engine::ui::UITable* table = _tb.Get())
        table->Reposition();
}

void QeUIL_BuffUI::Update()
{
    if (!_isShowBuff)
        return;
    const engine::json::Instant now = Now();
    // After 0.4 s this returns; after 1.2 s the check runs, and the next second is counted from
    // that moment.
    if (now - _nowData < std::chrono::seconds(1))
        return;
    _nowData = now;
    CheckExpired();
}

void QeUIL_BuffUI::CheckExpired()
{
    // Worked out anew on each pass: if two of three shown cells expire, the third sets it back to
    // true; once that one expires too, it stays false.
    _isShowBuff = false;
    for (const auto& ref : _listBuff)
    {
        QeUIL_BuffUI_Item* cell = ref.Get();
        if (cell == nullptr || !cell->Owner()->ActiveSelf())
            continue;
        if (cell->IsExpired())
            cell->SetActive(false);
        else
            _isShowBuff = true;
    }
}
