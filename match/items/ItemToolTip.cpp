/*
 * Shows an item's name and main figure beside an anchor and hides itself after a delay. Open
 * drives it all: it stops the running timer, moves the object, fills the labels through SetDesc
 * and starts WaitAutoClose again. The item code it stores is what OnClickRequestItem later sends
 * to the team.
 */
#include "match/items/ItemToolTip.h"

#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/ui/UILabel.h"
#include "match/items/ItemWidgetParts.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/TeamRecords.h"

#include <cmath>

namespace
{
constexpr const char* kOwner = "ItemToolTip";

std::string FirstStatFigure(const ItemData& row)
{
    // Rounds down, so 12.7 becomes 12; an item without properties gives 0.
    const float value = row.properties.empty() ? 0.0f : row.properties.front().value;
    return std::to_string(static_cast<int64_t>(std::floor(value)));
}

std::string TextOf(const engine::ui::UILabel* label)
{
    return label != nullptr ? label->Text() : std::string();
}
} // namespace

void ItemToolTip::Awake()
{
    Bind();
}

void ItemToolTip::Bind()
{
    if (_bound)
        return;
    _bound = true;
    _name = item_widgets::Part<engine::ui::UILabel>(Owner(), "Name", kOwner);
    _desc = item_widgets::Part<engine::ui::UILabel>(Owner(), "Desc", kOwner);
}

void ItemToolTip::Open(int32_t itemCode, const engine::SceneObject* transSelectedItem)
{
    Bind();
    // The previous opening's timer must end first, or it would cut the new one short: opened at 0
    // s and again at 2 s, the tooltip closes at 5 s, not at 3 s.
    StopRoutine(coWait);
    coWait = engine::Routine();
    SetPosition(transSelectedItem, adjustedPositionY);
    // Code 0 leaves before the stored item code is written, so the last item shown stays selected.
    if (itemCode == 0)
    {
        Owner()->SetActive(false);
        return;
    }
    selectedItemCode = itemCode;
    SetDesc(GameDB::TableOf(GameDB::item).Find(itemCode));
    Owner()->SetActive(true);
    // Being active itself is not enough: under a hidden parent no timer is started.
    if (Owner()->ActiveInHierarchy())
        coWait = StartRoutine(WaitAutoClose(static_cast<float>(AUTO_CLOSE_SECONDS)));
}

void ItemToolTip::SetPosition(const engine::SceneObject* transSelectedItem, float adjustedY)
{
    if (transSelectedItem == nullptr)
        return;
    engine::SceneObject* self = Owner();
    // The anchor's position is taken over first and the shift is then applied in the parent's
    // local units: a local y of 100 with the default -55 ends at 45.
    self->SetPosition(transSelectedItem->Position());
    engine::Vector3 local = self->LocalPosition();
    local.y += adjustedY;
    self->SetLocalPosition(local);
}

void ItemToolTip::SetDesc(const ItemData& itemData)
{
    Bind();
    if (engine::ui::UILabel* name = _name.Get())
        name->SetText(itemData.GetItemColorName());
    std::string desc;
    switch (itemData.itemTypeCode)
    {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        desc = LocalizationDB::StringFormat("방어력 +{0}", itemData.GetActivePoint());
        break;
    case 6:
        desc = LocalizationDB::Dynamic("체력 +") + FirstStatFigure(itemData);
        break;
    case 7:
        desc = LocalizationDB::Dynamic("스테미너 +") + FirstStatFigure(itemData);
        break;
    case 8:
        desc = LocalizationDB::StringFormat("공격력 +{0}", itemData.GetActivePoint());
        break;
    case 10:
        desc = LocalizationDB::Dynamic("장전용");
        break;
    default:
        desc = "???";
        break;
    }
    if (engine::ui::UILabel* label = _desc.Get())
        label->SetText(desc);
}

engine::Routine ItemToolTip::WaitAutoClose(float waitTime)
{
    co_await engine::WaitForSeconds{static_cast<double>(waitTime)};
    // The tooltip may have been hidden by another path during the wait.
    if (Owner()->ActiveSelf())
        Owner()->SetActive(false);
}

void ItemToolTip::OnClickRequestItem()
{
    QeLogger::Log("[ItemToolTip.OnClickRequestItem]");
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        QeLogger::LogWarning("[ItemToolTip.OnClickRequestItem] no match socket");
        return;
    }
    socket->SendTeamAlert(Varnholt::Model::TeamAlertType::RequestItem, selectedItemCode, std::string());
}

std::string ItemToolTip::p_name() const
{
    return TextOf(_name.Get());
}

std::string ItemToolTip::p_desc() const
{
    return TextOf(_desc.Get());
}
