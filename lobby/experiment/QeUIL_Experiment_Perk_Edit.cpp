/*
 * Edits one perk set on a working copy, _perk, which every draw method reads. SetData stores the
 * copy and redraws the main, special and two normal perk areas, and the draws of the main and
 * normal areas also record whether each perk is really chosen. SelectPerk changes the copy and
 * goes back through SetData, while a rename rewrites the copy and its label only. Nothing is sent
 * until _OnBack finds the main and both normal perks chosen; SavePerk then takes over the stored
 * record, fills the perk part and changes the scene.
 */
#include "lobby/experiment/QeUIL_Experiment_Perk_Edit.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/PerkPresetTables.h"
#include "data/tables/PerkDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Pivot.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "lobby/experiment/ExperimentWidgets.h"
#include "lobby/experiment/QeUIL_Experiment.h"
#include "lobby/experiment/QeUIL_ExperimentPart_Perk.h"
#include "lobby/experiment/QeUIL_Experiment_Perk_Edit_Select_Popup.h"
#include "lobby/experiment/ResearchMark.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/IApiErrorPresenter.h"
#include "ui/screens/QeUIG_MessageBox_Input.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <cstdlib>

namespace ew = experiment_widgets;
using PerkType = PerkDB::QeE_PERK_TYPE;

namespace
{

// Takes a localisation key, not finished text, because the lookup happens here.
void ShowBox(const std::string& key, ApiBoxKind kind)
{
    ApiBox box;
    box.message = LocalizationDB::Dynamic(key);
    box.kind = kind;
    IApiErrorPresenter::Current().ShowBox(std::move(box));
}

// Called after new text is set, so that a long description does not open at the place where the
// previous one was scrolled to. An unbound view is skipped.
void ResetScroll(const engine::Ref<engine::ui::UIScrollView>& scroll)
{
    if (engine::ui::UIScrollView* view = scroll.Get())
        view->ResetPosition();
}

} // namespace

void QeUIL_Experiment_Perk_Edit::Register()
{
    QeUIManager::Instance().RegisterSceneUI<QeUIL_Experiment_Perk_Edit>(QeE_UI_SCENE::L_Experiment_Perk_Edit,
                                                                        "UIL_Experiment_Perk_Edit");
}

// Must run before SetData, since the draw methods use only the references gathered here. They test
// each widget before use, so one that the layout lacks is simply not drawn.
void QeUIL_Experiment_Perk_Edit::_Awake()
{
    engine::SceneObject* root = Owner();
    engine::Ref<QeUIL_Experiment_Perk_Edit> self(this);
    // Turns a member function into a click callback. The inner lambda copies both self and handler
    // because it outlives this call, and it checks the reference on each click, so a click that
    // arrives after the editor is gone does nothing.
    auto bind = [self](void (QeUIL_Experiment_Perk_Edit::*handler)())
    {
        return [self, handler]
        {
            if (QeUIL_Experiment_Perk_Edit* editor = self.Get())
                (editor->*handler)();
        };
    };
    _customName = ew::Label(root, "Label_CustomName");
    QeUIButton::EventClick(root, "Button_Edit", bind(&QeUIL_Experiment_Perk_Edit::OnClick_Btn_EditCustomName));
    engine::SceneObject* mainButton =
        QeUIButton::EventClick(root, "Button_PerkIcon", bind(&QeUIL_Experiment_Perk_Edit::OnClick_Btn_PerkIcon));
    // "Empty" and "Fill" occur under the main button, the special perk and both normal slots, so
    // each search starts from its own parent. Searching from the root could bind the wrong pair.
    _mainEmpty = ew::Find(mainButton, "Empty");
    _mainFill = ew::Find(mainButton, "Fill");
    if (_mainFill)
    {
        // The mark is created under the fill object, so it is hidden and shown together with it. A
        // failed creation is logged and leaves the reference empty, which SetPerkMain and SavePerk
        // both check.
        _researchMark = QeUIManager::Instance().CreateUI<ResearchMark>(_mainFill.Get(), "researchmark");
        if (!_researchMark)
            QeLogger::LogError("[QeUIL_Experiment_Perk_Edit] no template researchmark");
    }
    _mainName = ew::Label(root, "Label_PerkName");
    engine::SceneObject* mainScroll = ew::Find(root, "ScrollView_Desc");
    if (mainScroll != nullptr)
        _mainScroll = mainScroll->GetComponent<engine::ui::UIScrollView>();
    _mainDesc = ew::Label(mainScroll, "Label_Desc");

    engine::SceneObject* right = ew::Find(root, "RightInfo");
    if (right != nullptr)
        _rightInfo = right->GetComponent<engine::ui::UIRect>();
    engine::SceneObject* special = ew::Find(right, "Perk_Special");
    // Shares the main icon's handler: the special perk has no id of its own in the set and is
    // drawn from the main perk's row, so changing it means picking another main perk.
    QeUIButton::EventClick(special, "Button_PerkIcon_Special", bind(&QeUIL_Experiment_Perk_Edit::OnClick_Btn_PerkIcon));
    _specialEmpty = ew::Find(special, "Empty");
    _specialFill = ew::Find(special, "Fill");
    engine::SceneObject* specialFill = _specialFill.Get();
    _specialIcon = ew::Sprite(specialFill, "Sprite_Icon");
    _specialTag = ew::Sprite(specialFill, "Sprite_Tag");
    _specialName = ew::Label(specialFill, "Label_Name");
    _specialDesc = ew::Label(specialFill, "Label_Desc");
    _specialDescAdd = ew::Label(specialFill, "Label_Desc_Add");

    const char* slotNames[2] = {"Perk_Normal_1", "Perk_Normal_2"};
    // Runs parallel to slotNames and _normals: entry 0 belongs to baseFirst and Normal_1, entry 1
    // to baseSecond and Normal_2. Keep the three in the same order.
    void (QeUIL_Experiment_Perk_Edit::*slotHandlers[2])() = {&QeUIL_Experiment_Perk_Edit::OnClick_Btn_PerkIconNormal1,
                                                             &QeUIL_Experiment_Perk_Edit::OnClick_Btn_PerkIconNormal2};
    for (int index = 0; index < 2; ++index)
    {
        engine::SceneObject* slot = ew::Find(right, slotNames[index]);
        QeUIButton::EventClick(slot, "Button_Icon", bind(slotHandlers[index]));
        NormalSlot& normal = _normals[index];
        normal.empty = ew::Find(slot, "Empty");
        normal.fill = ew::Find(slot, "Fill");
        normal.icon = ew::Sprite(normal.fill.Get(), "Sprite_Icon");
        normal.name = ew::Label(normal.fill.Get(), "Label_Name");
        engine::SceneObject* scroll = ew::Find(normal.fill.Get(), "ScrollView");
        if (scroll != nullptr)
            normal.scroll = scroll->GetComponent<engine::ui::UIScrollView>();
        normal.desc = ew::Label(scroll, "Label");
    }
}

// With is_new the areas draw as empty whatever ids the set carries, and the chosen flags become
// false, so _OnBack will not save it yet. The ids themselves stay in _perk.
void QeUIL_Experiment_Perk_Edit::SetData(bool is_new, const PerkApi::PerkPreset& perk)
{
    // Stored first, because the three draw methods below read _perk and not the parameter.
    _perk = perk;
    ew::SetText(_customName.Get(), _perk.GetName());
    SetPerkMain(is_new);
    SetPerkSpecial(is_new);
    SetPerkNormal(is_new, 0);
    SetPerkNormal(is_new, 1);
    if (engine::ui::UIRect* right = _rightInfo.Get())
        right->SetAlpha(is_new ? 0.5f : 1.0f);
}

void QeUIL_Experiment_Perk_Edit::SetPerkMain(bool is_new)
{
    const PerkData* main = is_new ? nullptr : PerkPresetTables::GetPerkData(_perk);
    // A set whose main perk the table lacks draws as empty, so it cannot be saved half-known.
    const bool chosen = main != nullptr;
    _isSetPerkMain = chosen;
    ew::SetActive(_mainEmpty.Get(), !chosen);
    ew::SetActive(_mainFill.Get(), chosen);
    if (ResearchMark* mark = _researchMark.Get())
    {
        ResearchMark::AnimationName animation = ResearchMark::AnimationName::stay;
        if (chosen)
        {
            // The category number comes as text. "3" gives 3 and plays the animation with that
            // value, while text without leading digits gives 0 and keeps stay. The range check
            // keeps the cast from producing a value outside 1 to 4.
            const int group = std::atoi(main->GetCategoryNum("").c_str());
            if (group >= 1 && group <= 4)
                animation = static_cast<ResearchMark::AnimationName>(group);
        }
        mark->PlayAnimation(animation);
    }
    // The label is reused between states, so the empty branch must undo the colour and outline
    // that an earlier perk left behind. The same holds for the font size and pivot of the
    // description below.
    if (engine::ui::UILabel* name = _mainName.Get())
    {
        if (chosen)
        {
            name->SetText(main->GetPerkTitle_Main());
            name->SetColor(ew::HexColor(main->GetPerkTitleColor()));
            name->SetEffect(engine::ui::LabelEffect::Outline8);
            name->SetEffectColor(ew::HexColor(main->GetPerkTilteOutLine8Color()));
        }
        else
        {
            name->SetText(LocalizationDB::Dynamic("HV_PERK_01"));
            name->SetColor(engine::Color::White());
            name->SetEffect(engine::ui::LabelEffect::None);
        }
    }
    if (engine::ui::UILabel* desc = _mainDesc.Get())
    {
        desc->SetText(chosen ? main->GetPerkFlavorText_Main() : std::string("-"));
        desc->SetFontSize(chosen ? 16 : 30);
        desc->SetPivot(chosen ? engine::ui::Pivot::TopLeft : engine::ui::Pivot::Center);
    }
    ResetScroll(_mainScroll);
}

// Looks up the same row as SetPerkMain, so both areas fill and empty together. It sets no flag of
// its own; _OnBack relies on the main one.
void QeUIL_Experiment_Perk_Edit::SetPerkSpecial(bool is_new)
{
    const PerkData* main = is_new ? nullptr : PerkPresetTables::GetPerkData(_perk);
    const bool chosen = main != nullptr;
    ew::SetActive(_specialEmpty.Get(), !chosen);
    ew::SetActive(_specialFill.Get(), chosen);
    if (engine::ui::UISprite* icon = _specialIcon.Get())
    {
        icon->Owner()->SetActive(chosen);
        if (chosen)
            icon->SetSpriteName(main->GetPerkIconName_Speical());
    }
    const engine::Color titleColor = chosen ? ew::HexColor(main->GetPerkTitleColor()) : engine::Color::White();
    if (engine::ui::UISprite* tag = _specialTag.Get())
        tag->SetColor(titleColor);
    ew::SetText(_specialName.Get(), chosen ? main->GetPerkTitle_Special() : LocalizationDB::Dynamic("HV_PERK_15"));
    if (engine::ui::UILabel* desc = _specialDesc.Get())
    {
        desc->SetText(chosen ? main->GetPerkDesc_Special() : LocalizationDB::Dynamic("HV_PERK_05"));
        desc->SetColor(titleColor);
    }
    ew::SetText(_specialDescAdd.Get(), chosen ? main->GetPerkFlavorText_Special() : std::string());
}

// index must be 0 or 1, as it also selects the entry in _normals and _isSetPerkNormals.
void QeUIL_Experiment_Perk_Edit::SetPerkNormal(bool is_new, int index)
{
    const int32_t id = index == 0 ? _perk.baseFirst : _perk.baseSecond;
    // An id of 0 means nothing picked and skips the lookup. An id whose row is not found also
    // draws as empty and clears the flag, so it blocks saving just as an unpicked slot does.
    const PerkData* row = is_new || id == 0
                              ? nullptr
                              : (index == 0 ? PerkPresetTables::GetPerkData_NormalFirst(_perk)
                                            : PerkPresetTables::GetPerkData_NormalSecond(_perk));
    const bool chosen = row != nullptr;
    _isSetPerkNormals[index] = chosen;
    NormalSlot& slot = _normals[index];
    ew::SetActive(slot.empty.Get(), !chosen);
    ew::SetActive(slot.fill.Get(), chosen);
    if (engine::ui::UISprite* icon = slot.icon.Get())
    {
        icon->Owner()->SetActive(chosen);
        if (chosen)
            icon->SetSpriteName(row->GetPerkIconName_Normal());
    }
    ew::SetText(slot.name.Get(), chosen ? row->GetPerkTitle_Normal()
                                        : LocalizationDB::Dynamic(index == 0 ? "HV_PERK_16" : "HV_PERK_17"));
    if (engine::ui::UILabel* desc = slot.desc.Get())
    {
        desc->SetText(chosen ? row->GetPerkDesc_Normal()
                             : LocalizationDB::Dynamic(index == 0 ? "HV_PERK_03" : "HV_PERK_04"));
        desc->SetColor(ew::HexColor(chosen ? "F6CA6CFF" : "E8E8E8FF"));
    }
    ResetScroll(slot.scroll);
}

void QeUIL_Experiment_Perk_Edit::OnClick_Btn_PerkIcon()
{
    if (auto* popup = QeUIPopupManager::Instance().p_perkSelect())
        popup->SetData(PerkType::Main);
    else
        QeLogger::LogError("[QeUIL_Experiment_Perk_Edit] no perk selection popup");
}

// A normal perk can be picked only after a main one, because picking a main perk resets both
// normal ids. The number passed in is converted by the same GetPerkType that SelectPerk applies to
// a row's level.
void QeUIL_Experiment_Perk_Edit::OnClick_Btn_PerkIconNormal(int32_t type)
{
    if (!_isSetPerkMain)
    {
        ShowBox("HV_PERK_21", ApiBoxKind::ERROR_OK);
        return;
    }
    if (auto* popup = QeUIPopupManager::Instance().p_perkSelect())
        popup->SetData(PerkDB::GetPerkType(type));
    else
        QeLogger::LogError("[QeUIL_Experiment_Perk_Edit] no perk selection popup");
}

void QeUIL_Experiment_Perk_Edit::OnClick_Btn_PerkIconNormal1()
{
    OnClick_Btn_PerkIconNormal(static_cast<int32_t>(PerkType::Normal_1));
}

void QeUIL_Experiment_Perk_Edit::OnClick_Btn_PerkIconNormal2()
{
    OnClick_Btn_PerkIconNormal(static_cast<int32_t>(PerkType::Normal_2));
}

// The box reports the new name later through the callback, which checks that the editor still
// exists.
void QeUIL_Experiment_Perk_Edit::OnClick_Btn_EditCustomName()
{
    auto* box = QeUIManager::Instance().p_messageBox_input<QeUIG_MessageBox_Input>();
    if (box == nullptr)
    {
        QeLogger::LogError("[QeUIL_Experiment_Perk_Edit] no input box");
        return;
    }
    auto info = std::make_shared<QeMessageBoxInfo_Input>();
    info->message = LocalizationDB::Dynamic("HV_PERK_09");
    // The input box looks its button text up itself.
    info->textOK = "HV_PERK_11";
    info->type = QeE_MESSAGE_BOX_TYPE::OK;
    info->keyboardType = engine::ui::KeyboardType::Default;
    engine::Ref<QeUIL_Experiment_Perk_Edit> self(this);
    info->onChangeCallback = [self](const std::string& text)
    {
        if (QeUIL_Experiment_Perk_Edit* editor = self.Get())
            editor->ChangedCustomName(text);
    };
    box->ShowMessage(std::move(info));
}

// Builds the set anew with only the name replaced. The perks are unchanged, so no area is redrawn,
// and the name is sent with the next save.
void QeUIL_Experiment_Perk_Edit::ChangedCustomName(const std::string& changedName)
{
    _perk = PerkApi::PerkPreset(_perk.num, _perk.userNum, changedName, _perk.category, _perk.baseFirst,
                                _perk.baseSecond);
    ew::SetText(_customName.Get(), _perk.GetName());
    ShowBox("HV_PERK_23", ApiBoxKind::OK);
}

void QeUIL_Experiment_Perk_Edit::SelectPerk(const PerkData& picked)
{
    // Works on a copy, so that SetData can replace _perk and redraw in one step. With normal ids
    // 12 and 34, picking a Normal_1 perk with id 56 gives 56 and 34, while picking a main perk
    // gives 0 and 0, after which both slots must be filled again before saving.
    PerkApi::PerkPreset perk(_perk.num, _perk.userNum, _perk.name, _perk.category, _perk.baseFirst, _perk.baseSecond);
    switch (PerkDB::GetPerkType(picked.level))
    {
    case PerkType::Main:
        // A new main perk starts its normal slots afresh, even when it is the same one again.
        perk.category = picked.category;
        perk.baseFirst = 0;
        perk.baseSecond = 0;
        break;
    case PerkType::Normal_1:
        perk.category = picked.category;
        perk.baseFirst = picked.id;
        break;
    case PerkType::Normal_2:
        perk.category = picked.category;
        perk.baseSecond = picked.id;
        break;
    // Any other level leaves the set as it was; it is still redrawn below.
    default:
        break;
    }
    SetData(false, perk);
}

// Leaving happens in SavePerk once the reply arrives, not here. With a perk still missing, only a
// message is shown and the editor stays open.
bool QeUIL_Experiment_Perk_Edit::_OnBack()
{
    if (_isSetPerkMain && _isSetPerkNormals[0] && _isSetPerkNormals[1])
    {
        engine::Ref<QeUIL_Experiment_Perk_Edit> self(this);
        PerkApi::RequestPerkUpdate(_perk,
                                   [self](std::shared_ptr<PerkApi::PerkResult> res)
                                   {
                                       if (QeUIL_Experiment_Perk_Edit* editor = self.Get())
                                           editor->SavePerk(res);
                                   });
    }
    else
    {
        ShowBox("HV_PERK_12", ApiBoxKind::OK);
    }
    return true;
}

// The reply is not read; the saved set is looked up by num in the player state instead. If no
// entry matches, _perk keeps the edited values.
void QeUIL_Experiment_Perk_Edit::SavePerk(const std::shared_ptr<PerkApi::PerkResult>&)
{
    if (ResearchMark* mark = _researchMark.Get())
        mark->PlayAnimation(ResearchMark::AnimationName::stay);
    const auto& list = QePlayerInfo::Instance().p_perkPresetList;
    if (list)
    {
        for (const PerkApi::PerkPreset& saved : *list)
        {
            if (saved.num == _perk.num)
            {
                _perk = saved;
                break;
            }
        }
    }
    QeUIManager& ui = QeUIManager::Instance();
    // The perk part receives the list and the edited set before the scene changes, so it already
    // holds them when its screen opens.
    if (QeUIL_Experiment* experiment = ui.p_experimentUI())
        if (QeUIL_ExperimentPart_Perk* part = experiment->p_partPerk())
            part->SetData(list, _perk);
    ui.ChangeScene(QeE_UI_SCENE::L_Experiment, QeE_UI_PART::L_Experiment_Perk);
}
