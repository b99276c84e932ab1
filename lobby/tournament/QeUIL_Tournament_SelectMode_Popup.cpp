/*
 * Builds the entries of the mode popup and places the marker over the chosen one. _Awake numbers
 * the children of "Modes", gives each an item component and fills it; _SetData then compares those
 * items with the manager's selected mode, so it depends on _Awake having run. A click on an item
 * passes its mode to the tournament screen and closes the popup that contains it.
 */
#include "lobby/tournament/QeUIL_Tournament_SelectMode_Popup.h"

#include "core/QeObjectFinder.h"
#include "data/lookups/QeTournamentModeLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "lobby/tournament/QeUIL_Tournament.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

namespace
{
using Mode = Varnholt::Model::QeTournamentMode;

// A null parent is accepted, so that _Awake can pass on the result of a search that found nothing.
void SetLabel(engine::SceneObject* parent, std::string_view name, const std::string& text)
{
    if (parent == nullptr)
        return;
    if (auto* label = QeObjectFinder::FindComponent<engine::ui::UILabel>(parent, name, false))
        label->SetText(text);
}
} // namespace

void QeUIL_Tournament_SelectMode_Item::Init()
{
    const engine::Ref<QeUIL_Tournament_SelectMode_Item> self(this);
    (void)QeUIButton::EventClick(Owner(),
                                 [self]
                                 {
                                     if (QeUIL_Tournament_SelectMode_Item* item = self.Get())
                                         item->OnClick_Btn();
                                 });
    _titleLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(Owner(), "Label_Title", false);
    _descLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(Owner(), "Label_Desc", false);
    _eventObj = QeObjectFinder::FindChild(Owner(), "Sprite_Event");
}

void QeUIL_Tournament_SelectMode_Item::SetData(QeE_TOURNAMENT_MODE mode)
{
    _mode = mode;
    UpdateTitle();
    UpdateDesc();
    // The weekend is asked only here, so the badge keeps its state until SetData runs again.
    if (engine::SceneObject* badge = _eventObj.Get())
        badge->SetActive(QeTournamentManager::Instance().IsWeekend());
}

void QeUIL_Tournament_SelectMode_Item::UpdateTitle()
{
    if (engine::ui::UILabel* label = _titleLabel.Get())
        label->SetText(Mode::GetModeTitle(static_cast<int32_t>(_mode)));
}

void QeUIL_Tournament_SelectMode_Item::UpdateDesc()
{
    const int32_t mode = static_cast<int32_t>(_mode);
    if (engine::ui::UILabel* label = _descLabel.Get())
        label->SetText(Mode::GetModeReward(mode) + "\n" + Mode::GetModePrize(mode));
}

void QeUIL_Tournament_SelectMode_Item::OnClick_Btn()
{
    if (QeUIL_Tournament* screen = QeUIManager::Instance().p_tournament())
        screen->SetMode(_mode);
    // The item holds no reference to its popup and finds it by climbing the parents, stopping at
    // the first match. The popup closes even when there is no tournament screen to take the mode.
    if (engine::SceneObject* root = Owner())
        for (engine::SceneObject* up = root->Parent(); up != nullptr; up = up->Parent())
            if (auto* popup = up->GetComponent<QeUIL_Tournament_SelectMode_Popup>())
            {
                popup->Close();
                return;
            }
}

void QeUIL_Tournament_SelectMode_Popup::_Awake()
{
    engine::SceneObject* root = Owner();
    SetLabel(root, "Label_Title", LocalizationDB::Dynamic("TOURNAMENT_14"));
    _selectTr = QeObjectFinder::FindChild(root, "Select");
    SetLabel(_selectTr.Get(), "Label", LocalizationDB::Dynamic("적용중"));
    engine::SceneObject* modes = QeObjectFinder::FindChild(root, "Modes");
    if (modes == nullptr)
        return;
    // The position under "Modes" decides the mode: the first child gets 1, the fourth gets 4.
    // Reordering the children in the template therefore changes which mode each entry selects.
    int32_t mode = 1;
    for (engine::SceneObject* child : modes->Children())
    {
        auto* item = child->GetComponent<QeUIL_Tournament_SelectMode_Item>();
        if (item == nullptr)
            item = child->AddComponent<QeUIL_Tournament_SelectMode_Item>();
        // Init has to come first, because SetData writes through the references it finds.
        item->Init();
        item->SetData(static_cast<QeE_TOURNAMENT_MODE>(mode++));
        _modeItems.emplace_back(item);
    }
}

void QeUIL_Tournament_SelectMode_Popup::_SetData(const std::any&)
{
    engine::SceneObject* marker = _selectTr.Get();
    if (marker == nullptr)
        return;
    const QeE_TOURNAMENT_MODE chosen = QeTournamentManager::Instance().p_selectedMode();
    for (const auto& ref : _modeItems)
        if (QeUIL_Tournament_SelectMode_Item* item = ref.Get(); item != nullptr && item->p_mode() == chosen)
        {
            // Only x is taken from the item. A marker at (0, 40, 0) and an item at x 220 give
            // (220, 40, 0). Both are local positions, so they line up only while the two parents
            // share the same horizontal origin and scale. If no item matches, the marker stays
            // where it was.
            engine::Vector3 at = marker->LocalPosition();
            at.x = item->Owner()->LocalPosition().x;
            marker->SetLocalPosition(at);
            return;
        }
}
