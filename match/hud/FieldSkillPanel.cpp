/*
 * Runs the frame around a skill's choice. On opening it finds the player's context for the bound
 * skill, gets a sub-panel for it, connects two handlers and shows it; on closing it disconnects
 * and hides it. SetSkillId has to come before the opening, since OnOpened closes the frame again
 * while the skill is NONE. The options sit in static containers, so they can be read without a
 * panel instance and outlive one.
 */
#include "match/hud/FieldSkillPanel.h"

#include "core/QeAttributeManager.h"
#include "core/QeEnum.h"
#include "core/QeLogger.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/SkillDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "match/Ingame.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/MatchEnumExtensions.h"
#include "ui/kit/TessTooltip.h"
#include "ui/screens/QeUIManager.h"

void FieldSkillPanel::_Awake()
{
    SetOption(PanelOptions::Closable);
    _rootObject = Owner()->Find("Anchor");
    if (engine::SceneObject* title = Owner()->Find("TitleLabel"))
        _titleLabel = title->GetComponent<engine::ui::UILabel>();
    if (engine::SceneObject* tooltip = Owner()->Find("Spr_Tooltip"))
        _spriteToolTip = tooltip->GetComponent<TessTooltip>();
}

int32_t FieldSkillPanel::OptionKey(int32_t skill)
{
    // Codes that name no skill share slot 0, so a value stored under one of them is read back
    // under any other.
    return QeEnum::IsDefinedInt<Skill>(skill) ? skill : 0;
}

void FieldSkillPanel::AddOptionParam(int32_t skill, int32_t option)
{
    s_intOptions[OptionKey(skill)] = option;
}

int32_t FieldSkillPanel::GetOptionInt(int32_t skill)
{
    // A lookup with find leaves the map as it is, where operator[] would insert an entry for each
    // skill merely asked about.
    const auto found = s_intOptions.find(OptionKey(skill));
    return found != s_intOptions.end() ? found->second : 0;
}

void FieldSkillPanel::AddOptionParam(int32_t skill, bool option)
{
    s_boolOptions[OptionKey(skill)] = option;
}

bool FieldSkillPanel::GetOptionBool(int32_t skill)
{
    const auto found = s_boolOptions.find(OptionKey(skill));
    return found != s_boolOptions.end() && found->second;
}

void FieldSkillPanel::SetSkillId(int32_t skillId)
{
    if (QeEnum::IsDefinedInt<Skill>(skillId))
        _bindSkill = static_cast<Skill>(skillId);
}

void FieldSkillPanel::SetLabel(const FieldSkillSubPanel::LabelSet& labelSet)
{
    if (_titleLabel)
        _titleLabel->SetText(labelSet.first);
    if (_spriteToolTip)
        _spriteToolTip->Text(labelSet.second);
}

std::string FieldSkillPanel::p_title() const
{
    return _titleLabel ? _titleLabel->Text() : std::string();
}

std::string FieldSkillPanel::p_tooltipText() const
{
    return _spriteToolTip ? _spriteToolTip->Text() : std::string();
}

bool FieldSkillPanel::p_tooltipShown() const
{
    return _spriteToolTip && _spriteToolTip->Owner()->ActiveSelf();
}

FieldSkillSubPanel* FieldSkillPanel::PrepareSubPanel()
{
    FieldSkillSubPanel* current = _currentOpenSubPanel.Get();
    // Reuse depends on the skill alone. A sub-panel accepts only its first context, so another
    // skill needs a new object.
    if (current != nullptr && current->GetBindSkill() == _bindSkill)
        return current;
    // OnClose has already hidden a sub-panel from an earlier opening, so Destroy finds it inactive
    // and does not close the frame that is now opening.
    if (current != nullptr)
        current->Destroy();
    _currentOpenSubPanel = nullptr;

    const QeFieldSkillSubPanelInfo info = QeAttributeManager::Instance().GetFieldSkillSubPanelAttributeInfo(_bindSkill);
    if (info.prefabs.empty())
    {
        QeLogger::LogError("[FieldSkillPanel.OnOpen] no sub-panel serves skill {0}", static_cast<int32_t>(_bindSkill));
        return nullptr;
    }
    // The tooltip's visibility is set only when a sub-panel is made; a reused one keeps the
    // setting from its creation.
    if (_spriteToolTip)
        _spriteToolTip->Owner()->SetActive(!info.isHideTooltip);
    FieldSkillSubPanel* made =
        QeUIManager::Instance().CreateUI<FieldSkillSubPanel>(_rootObject.Get(), info.prefabs);
    // It stays hidden until it is bound: only a bound sub-panel opens when shown.
    if (made != nullptr)
        made->Owner()->SetActive(false);
    _currentOpenSubPanel = made;
    return made;
}

void FieldSkillPanel::OnOpened()
{
    // Cleared before anything else, because the sub-panel's close() does nothing while this is
    // set.
    _isClosing = false;
    if (_bindSkill == Skill::NONE)
    {
        QeLogger::LogError("[FieldSkillPanel.OnOpen] bindSkillId is default");
        close();
        return;
    }
    const SkillData* row = SkillExtension::data(_bindSkill);
    // The context is looked up by the table row's id; the enum's own number serves when the skill
    // has no row.
    const int32_t skillId = row != nullptr ? row->skillId : static_cast<int32_t>(_bindSkill);
    CharacterSkillContext* context =
        Ingame::inst != nullptr ? Ingame::inst->player().FindSkillContext(skillId) : nullptr;
    if (context == nullptr)
    {
        QeLogger::LogError("skillContext is Null");
        close();
        return;
    }
    FieldSkillSubPanel* subPanel = PrepareSubPanel();
    if (subPanel == nullptr)
    {
        QeLogger::LogError("currentOpenSubPanel is Null");
        close();
        return;
    }
    // Must precede the showing below: activating the object runs the sub-panel's OnOpen at once,
    // and options added there would be lost by a later clear.
    ClearChoiceOptions();
    subPanel->SetBindSkillContext(context);
    // Both handlers are set before the object is shown, since SetData raises the labels during
    // activation. The Ref is checked on each call, so a label raised after the panel is gone is
    // dropped.
    subPanel->OnSetLabel = [self = engine::Ref<FieldSkillPanel>(this)](const FieldSkillSubPanel::LabelSet& labels)
    {
        if (FieldSkillPanel* panel = self.Get())
            panel->SetLabel(labels);
    };
    subPanel->OnAddOption = [](const std::string& option) { AddOptionParam(option); };
    subPanel->Owner()->SetActive(true);
}

void FieldSkillPanel::OnClose()
{
    // Set before the sub-panel is hidden: hiding runs its Reset, and a close() made from there
    // would otherwise close the frame again.
    _isClosing = true;
    FieldSkillSubPanel* subPanel = _currentOpenSubPanel.Get();
    if (subPanel == nullptr)
        return;
    subPanel->OnSetLabel = nullptr;
    subPanel->OnAddOption = nullptr;
    subPanel->Owner()->SetActive(false);
}
