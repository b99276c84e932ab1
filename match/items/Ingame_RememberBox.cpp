#include "match/items/Ingame_RememberBox.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/Ingame_Basic.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"

#include <algorithm>

void Ingame_RememberBox::SetRememberBox(const std::vector<Varnholt::Model::FieldItem>& items)
{
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->SetRememberButton(!items.empty(), static_cast<int32_t>(items.size()));
    _count = items.size();
    _items.assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(std::min(kShown, items.size())));
}

void Ingame_RememberBox::ClearRememberBox()
{
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->SetRememberButton(false, 0);
    _items.clear();
    _count = 0;
}

void Ingame_RememberBox::RememberSearch(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(kShown))
        return;
    if (Ingame::inst != nullptr && Ingame::inst->player().currentFieldType == kPowCampField)
    {
        Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG, LocalizationDB::Dynamic("빨리 이곳을 빠져나가자"), "");
        return;
    }
    if (static_cast<size_t>(index) >= _items.size())
        return;
    // A copy: the search may refresh this list before it returns.
    const Varnholt::Model::FieldItem item = _items[static_cast<size_t>(index)];
    if (SearchManager* search = SearchManager::Instance())
        search->SearchFieldItem(item);
}

void Ingame_RememberBox::OnClickRememberItem(int32_t index)
{
    QeLogger::Log("[OnClickRemmeberItem]");
    if (const CastingUI* casting = CastingUI::Instance(); casting != nullptr && casting->GetRestStatus(false))
    {
        if (Ingame_Socket* facade = Ingame_Socket::Instance())
            facade->EndRest();
    }
    RememberSearch(index);
    close();
}
