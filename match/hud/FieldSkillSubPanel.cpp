/*
 * Carries a sub-panel from binding through showing and hiding to its destruction. Binding must
 * come before showing, because OnEnable ignores a sub-panel without a context. Labels and options
 * reach the frame through the two handlers, while close() goes straight to the panel's instance.
 */
#include "match/hud/FieldSkillSubPanel.h"

#include "core/QeEnum.h"
#include "engine/runtime/SceneObject.h"
#include "match/hud/FieldSkillPanel.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/CharacterSkillContextVariants.h"

void FieldSkillSubPanel::SetBindSkillContext(CharacterSkillContext* ctx)
{
    if (_contextBound || ctx == nullptr)
        return;
    // A flag of its own, so the binding stays final even after the weakly held context has
    // expired.
    _contextBound = true;
    bindSkillContext = ctx->weak_from_this();
    SetBindSkillId(ctx->GetSkillId());
}

void FieldSkillSubPanel::SetBindSkillId(int32_t skillId)
{
    if (QeEnum::IsDefinedInt<Skill>(skillId))
        _bindSkill = static_cast<Skill>(skillId);
}

void FieldSkillSubPanel::close()
{
    FieldSkillPanel* panel = FieldSkillPanel::Instance();
    if (panel != nullptr && !panel->p_isClosing())
        panel->close();
}

void FieldSkillSubPanel::AddOptionParam(const std::string& option)
{
    if (OnAddOption)
        OnAddOption(option);
}

void FieldSkillSubPanel::Destroy()
{
    if (Owner() == nullptr)
        return;
    if (Owner()->ActiveSelf())
        close();
    engine::Destroy(Owner());
}

void FieldSkillSubPanel::OnOpen()
{
    if (!_isInit)
    {
        _isInit = true;
        OnInit();
    }
    SetData();
}

void FieldSkillSubPanel::SetData()
{
    if (OnSetLabel)
        OnSetLabel(GetLabelSet(GetBindSkillContext()));
}

FieldSkillSubPanel::LabelSet FieldSkillSubPanel::GetLabelSet(const CharacterSkillContext* ctx) const
{
    // A null context, such as one that has expired, fails this cast as well and yields empty
    // texts.
    if (const auto* useItem = dynamic_cast<const CharacterSkillContext_UseItem*>(ctx))
        return {useItem->GetPanelTitle(), useItem->GetPanelTooltip()};
    return {};
}

void FieldSkillSubPanel::OnEnable()
{
    // The template comes up shown; only a showing for a bound skill opens the sub-panel.
    if (!_contextBound)
        return;
    _shown = true;
    OnOpen();
}

void FieldSkillSubPanel::OnDisable()
{
    // Hiding a sub-panel that never opened, as the frame does right after creating it, must not
    // run Reset.
    if (!_shown)
        return;
    _shown = false;
    Reset();
}
