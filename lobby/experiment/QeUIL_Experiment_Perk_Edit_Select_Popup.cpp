/*
 * Fills the perk selection popup and the cells it offers. Opening it with a slot kind shows one of
 * two areas: the main perks, handed to a scroll view as a shared list, or the normal perks, drawn
 * in grid cells that the popup makes itself and reuses. A cell keeps its own copy of the perk, and
 * a tap passes that copy to the editor before closing the popup. The editor also supplies the
 * category that selects the normal perks, so its main perk has to be set before a normal slot is
 * opened.
 */
#include "lobby/experiment/QeUIL_Experiment_Perk_Edit_Select_Popup.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/experiment/ExperimentWidgets.h"
#include "lobby/experiment/QeUIL_Experiment_Perk_Edit.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

#include <cstdio>

namespace ew = experiment_widgets;
using PerkType = PerkDB::QeE_PERK_TYPE;

namespace
{

const engine::Color kLockedText = ew::HexColor("6F6F6FFF");

void Tint(const engine::Ref<engine::ui::UISprite>& sprite, const engine::Color& color)
{
    if (engine::ui::UISprite* target = sprite.Get())
        target->SetColor(color);
}

void Tint(const engine::Ref<engine::ui::UILabel>& label, const engine::Color& color)
{
    if (engine::ui::UILabel* target = label.Get())
        target->SetColor(color);
}

} // namespace

// ---- Cell ----

void QeUIL_Experiment_Perk_Edit_Select_Item::_Init()
{
    // The click handler holds a Ref and resolves it on each click, so it does nothing once the
    // cell can no longer be resolved.
    engine::SceneObject* root = Owner();
    engine::Ref<QeUIL_Experiment_Perk_Edit_Select_Item> self(this);
    QeUIButton::EventClick(root,
                           [self]
                           {
                               if (QeUIL_Experiment_Perk_Edit_Select_Item* cell = self.Get())
                                   cell->OnClick_Btn();
                           });
    _lockIcon = ew::Find(root, "Sprite_LockIcon");
    // Each part is looked up below its own look and not from the root, because the main and normal
    // looks both contain a Sprite_Icon, a Label_Title and a Label_Desc. A search from the root
    // could bind one look's field to the other look's part.
    engine::SceneObject* pattern = ew::Find(root, "Pattern");
    _mainLook = ew::Find(pattern, "Perk_Main");
    engine::SceneObject* main = _mainLook.Get();
    _mainShadow = ew::Sprite(main, "Sprite_Shadow");
    _mainIcon = ew::Sprite(main, "Sprite_Icon");
    engine::SceneObject* special = ew::Find(main, "Perk_Special");
    // The main look's own title and description are its direct children; its special part has
    // labels of the same names.
    auto direct = [main](std::string_view name) -> engine::ui::UILabel*
    {
        engine::SceneObject* object = main != nullptr ? main->Find(name) : nullptr;
        return object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
    };
    _mainTitle = direct("Label_Title");
    _mainDesc = direct("Label_Desc");
    _specialBg = ew::Sprite(special, "Sprite_Bg");
    _specialTitle = ew::Label(special, "Label_Title");
    _specialDesc = ew::Label(special, "Label_Desc");
    _normalLook = ew::Find(pattern, "Perk_Normal");
    engine::SceneObject* normal = _normalLook.Get();
    _normalIcon = ew::Sprite(normal, "Sprite_Icon");
    _normalTitle = ew::Label(normal, "Label_Title");
    _normalDesc = ew::Label(normal, "Label_Desc");
    _normalInfo = ew::Label(normal, "Label_Info");
}

void QeUIL_Experiment_Perk_Edit_Select_Item::SetData(const std::any& data)
{
    // Data of another type is ignored, and the cell keeps the perk it showed before.
    if (const PerkDataInfo* info = DataAs<PerkDataInfo>(data))
        SetData(*info);
}

void QeUIL_Experiment_Perk_Edit_Select_Item::SetData(const PerkDataInfo& info)
{
    _perk = info.perkData;
    // The perk's level decides which look is used. The flag is stored because Lock and OnClick_Btn
    // depend on it later.
    _isMain = PerkDB::GetPerkType(_perk.level) == PerkType::Main;
    ew::SetActive(_mainLook.Get(), _isMain);
    ew::SetActive(_normalLook.Get(), !_isMain);
    if (_isMain)
    {
        if (engine::ui::UISprite* icon = _mainIcon.Get())
            icon->SetSpriteName(_perk.GetPerkIconName_Main());
        Tint(_mainShadow, ew::HexColor(_perk.GetSelectViewPerkItemEffectColor()));
        ew::SetText(_mainTitle.Get(), _perk.GetPerkTitle_Main());
        ew::SetText(_mainDesc.Get(), _perk.GetPerkFeaturedText_Main());
        ew::SetText(_specialTitle.Get(), LocalizationDB::Dynamic("HV_PERK_18"));
        ew::SetText(_specialDesc.Get(), _perk.GetPerkDesc_Special());
    }
    else
    {
        if (engine::ui::UISprite* icon = _normalIcon.Get())
            icon->SetSpriteName(_perk.GetPerkIconName_Normal());
        ew::SetText(_normalTitle.Get(), _perk.GetPerkTitle_Normal());
        ew::SetText(_normalDesc.Get(), _perk.GetPerkDesc_Normal());
        ew::SetText(_normalInfo.Get(), _perk.GetPerkFlavorText_Normal());
    }
    // Has to come last: Lock reads _isMain and _perk, both set above. It also runs for an unlocked
    // perk, so that a cell reused after a locked one gets its colours back.
    Lock(info.isLock);
}

void QeUIL_Experiment_Perk_Edit_Select_Item::Lock(bool is_lock)
{
    _isLock = is_lock;
    ew::SetActive(_lockIcon.Get(), is_lock);
    // A normal cell shows its lock through the icon alone; the tinting below concerns parts of the
    // main look.
    if (!_isMain)
        return;
    // Grey stands in for the toolkit's grey-scale shader on the effect, icon and background.
    const engine::Color grey = engine::Color::Grey();
    Tint(_mainShadow, is_lock ? grey : ew::HexColor(_perk.GetSelectViewPerkItemEffectColor()));
    Tint(_mainIcon, is_lock ? grey : engine::Color::White());
    Tint(_specialBg, is_lock ? grey : engine::Color::White());
    Tint(_mainTitle, is_lock ? kLockedText : ew::HexColor(_perk.GetPerkTitleColor()));
    const engine::Color text = is_lock ? kLockedText : engine::Color::White();
    Tint(_mainDesc, text);
    Tint(_specialTitle, text);
    Tint(_specialDesc, text);
}

void QeUIL_Experiment_Perk_Edit_Select_Item::OnClick_Btn()
{
    // A locked main perk swallows the tap and leaves the popup open. For a normal perk the lock
    // flag does not stop the choice.
    if (_isMain && _isLock)
        return;
    QeUIManager& ui = QeUIManager::Instance();
    if (QeUIL_Experiment_Perk_Edit* editor = ui.p_experimentPerkEditUI())
        editor->SelectPerk(_perk);
    if (auto* popup = Owner()->GetComponentInParent<QeUIL_Experiment_Perk_Edit_Select_Popup>(true))
        popup->Close();
}

// ---- Popup ----

void QeUIL_Experiment_Perk_Edit_Select_Popup::_Awake()
{
    engine::SceneObject* root = Owner();
    _title = ew::Label(root, "Label_Title");
    _mainArea = ew::Find(root, "Perk_Main");
    if (engine::SceneObject* scroll = ew::Find(_mainArea.Get(), "ScrollView"))
        _mainScroll = scroll->GetComponent<QeUIScrollView>();
    // Without the scroll view the popup still opens: _SetData skips the filling of the main list
    // and MainItems returns an empty vector.
    if (!_mainScroll)
        QeLogger::LogError("[QeUIL_Experiment_Perk_Edit_Select_Popup] the main list has no scroll view");
    _normalArea = ew::Find(root, "Perk_Normal");
    if (engine::SceneObject* grid = ew::Find(_normalArea.Get(), "Grid"))
        _normalGrid = grid->GetComponent<engine::ui::UIGrid>();
}

bool QeUIL_Experiment_Perk_Edit_Select_Popup::IsOpen() const
{
    // Goes by the whole hierarchy, so a popup that is active itself under an inactive parent
    // counts as closed.
    return Owner() != nullptr && Owner()->ActiveInHierarchy();
}

std::vector<QeUIL_Experiment_Perk_Edit_Select_Item*>
QeUIL_Experiment_Perk_Edit_Select_Popup::MainItems() const
{
    // Callers get an empty vector, never an error, both when there is no scroll view and when it
    // returns no list for this cell type.
    if (!_mainScroll)
        return {};
    return _mainScroll->GetItemList<QeUIL_Experiment_Perk_Edit_Select_Item>().value_or(
        std::vector<QeUIL_Experiment_Perk_Edit_Select_Item*>{});
}

void QeUIL_Experiment_Perk_Edit_Select_Popup::_SetData(const std::any& data)
{
    // The pointer form of any_cast gives null on a mismatch and does not throw. The type must
    // match exactly: a plain int holding the same value is ignored, and the popup stays as it was.
    const PerkType* kind = std::any_cast<PerkType>(&data);
    if (kind == nullptr)
        return;
    const bool isMain = *kind == PerkType::Main;
    ew::SetActive(_mainArea.Get(), isMain);
    ew::SetActive(_normalArea.Get(), !isMain);
    const PerkDB& table = GameDB::TableOf(GameDB::perk);
    if (isMain)
    {
        ew::SetText(_title.Get(), LocalizationDB::Dynamic("HV_PERK_05"));
        // A new vector is made for each opening, so a list handed to the scroll view earlier is
        // not changed under it. The rows are copies of the table's perks.
        _mainList = std::make_shared<std::vector<PerkDataInfo>>();
        for (const PerkData* row : table.GetPerkDatas())
            _mainList->push_back(PerkDataInfo{*row, false});
        if (QeUIScrollView* scroll = _mainScroll.Get())
            scroll->SetData(_mainList, true);
        return;
    }
    if (*kind != PerkType::Normal_1 && *kind != PerkType::Normal_2)
        return;
    ew::SetText(_title.Get(),
                LocalizationDB::Dynamic(*kind == PerkType::Normal_1 ? "HV_PERK_03" : "HV_PERK_04"));
    const QeUIL_Experiment_Perk_Edit* editor = QeUIManager::Instance().p_experimentPerkEditUI();
    // Read anew at each opening, since the main perk may have changed in between. With no editor
    // the lookup runs with category 0.
    const int32_t category = editor != nullptr ? editor->GetPerk().category : 0;
    const std::vector<const PerkData*> rows = table.GetPerkNormalDatas(category, *kind);
    engine::SceneObject* parent = _normalGrid ? _normalGrid->Owner() : _normalArea.Get();
    // The pool only grows. With 3 cells and 5 rows, two more are made, Item_03 and Item_04; a
    // later list of 2 rows makes none, and the loop further down hides cells 2 to 4.
    while (_normalItems.size() < rows.size())
    {
        auto* cell =
            CreateUI<QeUIL_Experiment_Perk_Edit_Select_Item>(parent, "UIL_Experiment_Perk_Edit_Select_Item");
        if (cell == nullptr)
        {
            QeLogger::LogError(
                "[QeUIL_Experiment_Perk_Edit_Select_Popup] no template UIL_Experiment_Perk_Edit_Select_Item");
            // Leaving the loop is essential: the pool did not grow, so its condition would stay
            // true forever. The cells that do exist still show the first rows.
            break;
        }
        // Named by position, so that each cell has a path of its own.
        char name[16];
        // The 16 bytes just hold the longest name: 5 characters, up to 10 digits of a non-negative
        // int, and the terminator.
        std::snprintf(name, sizeof(name), "Item_%02d", static_cast<int>(_normalItems.size()));
        cell->Owner()->SetName(name);
        // Init comes before the first SetData, which writes through the references that _Init
        // looks up.
        cell->Init();
        _normalItems.emplace_back(cell);
    }
    // Cells stay for the popup's life; those past a shorter list are hidden, not left showing
    // the perks of the other slot.
    for (size_t index = 0; index < _normalItems.size(); ++index)
    {
        QeUIL_Experiment_Perk_Edit_Select_Item* cell = _normalItems[index].Get();
        if (cell == nullptr)
            continue;
        const bool shown = index < rows.size();
        cell->Owner()->SetActive(shown);
        if (shown)
            cell->SetData(PerkDataInfo{*rows[index], false});
    }
    // Runs once, after every cell has been shown or hidden, so that the layout starts from the
    // final set.
    if (engine::ui::UIGrid* grid = _normalGrid.Get())
        grid->Reposition();
}
