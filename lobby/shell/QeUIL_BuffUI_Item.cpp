/*
 * Keeps one buff per cell and answers for it: SetData stores the record and picks the sprite by
 * its type and target, IsExpired asks the stored record, and a tap shows its description. Awake
 * and SetData both go through FindChildren, whichever runs first.
 */
#include "lobby/shell/QeUIL_BuffUI_Item.h"

#include "core/QeObjectFinder.h"
#include "data/lookups/BonusRewardEventLookups.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

void QeUIL_BuffUI_Item::Awake()
{
    FindChildren();
}

// The strip may fill a cell before the cell has ever been active.
void QeUIL_BuffUI_Item::FindChildren()
{
    if (_isFound)
        return;
    // Set before the lookup, so the click is bound once and a cell without "Sprite_Icon" is not
    // searched again.
    _isFound = true;
    if (engine::SceneObject* icon = QeObjectFinder::FindChild(Owner(), "Sprite_Icon"))
    {
        _sprIcon = icon->GetComponent<engine::ui::UISprite>();
        (void)QeUIButton::EventClick(icon, [this] { OnClickIcon(); });
    }
}

void QeUIL_BuffUI_Item::SetData(const Varnholt::Model::BonusRewardEvent& data)
{
    FindChildren();
    _data = data;
    if (engine::ui::UISprite* icon = _sprIcon.Get())
        icon->SetSpriteName(BounusRewardEventExtension::GetIconName(data.type, data.target));
}

void QeUIL_BuffUI_Item::SetActive(bool active)
{
    Owner()->SetActive(active);
}

bool QeUIL_BuffUI_Item::IsExpired() const
{
    // Testing _data first keeps an unfilled cell from reading a record.
    return !_data || _data->IsExpired();
}

void QeUIL_BuffUI_Item::OnClickIcon()
{
    if (!_data)
        return;
    if (QeUIG_ToolTipBox* box = QeUIManager::Instance().p_tooltipBox())
        box->ShowMessage(std::string(), Varnholt::Model::BonusRewardEventLookups::GetDesc(*_data), Owner(), E_DIRECTION::Bottom);
}
