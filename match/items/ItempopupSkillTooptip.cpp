/*
 * Writes the four texts of a skill tooltip and then ties the widgets' bottoms to whichever text is
 * lowest. UpdateLabel first sets and hides the labels, then chooses the anchor targets, then
 * updates the anchors, since each step depends on the one before. Widgets are bound on waking or
 * at the first update.
 */
#include "match/items/ItempopupSkillTooptip.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/items/ItemWidgetParts.h"

namespace
{

constexpr const char* kOwner = "ItempopupSkillTooptip";

// Points the bottom of `rect` at the bottom of `target`, keeping the offset the layout gave.
void FollowBottom(engine::ui::UIRect* rect, engine::ui::UIWidget* target)
{
    if (rect == nullptr || target == nullptr)
        return;
    // Only the target changes; the relative and absolute values already on the anchor are passed
    // on, so repeated updates do not shift the offset.
    const engine::ui::AnchorPoint& bottom = rect->Anchor(engine::ui::Side::Bottom);
    rect->SetAnchorSide(engine::ui::Side::Bottom, target->Owner(), bottom.relative, bottom.absolute);
}

void ShowText(engine::ui::UILabel* label, const std::string& text, bool alwaysShown)
{
    if (label == nullptr)
        return;
    label->SetText(text);
    // The name is passed as always shown and stays active even when empty; the other three labels
    // hide when their text is empty.
    label->Owner()->SetActive(alwaysShown || !text.empty());
}

void Reanchor(engine::ui::UIRect* rect)
{
    if (rect != nullptr)
        rect->UpdateAnchors();
}

} // namespace

void ItempopupSkillTooptip::Awake()
{
    Bind();
}

void ItempopupSkillTooptip::Bind()
{
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* root = Owner();
    _background = item_widgets::Part<engine::ui::UISprite>(root, "Background", kOwner);
    _dummy = item_widgets::Part<engine::ui::UISprite>(root, "Dummy", kOwner);
    _area = item_widgets::Part<engine::ui::UIWidget>(root, "Area_12", kOwner);
    _name = item_widgets::Part<engine::ui::UILabel>(root, "Area_12/Name", kOwner);
    _condition = item_widgets::Part<engine::ui::UILabel>(root, "Area_12/Condition", kOwner);
    _desc = item_widgets::Part<engine::ui::UILabel>(root, "Desc", kOwner);
    _descAffecting = item_widgets::Part<engine::ui::UILabel>(root, "Desc_Affecting", kOwner);
}

void ItempopupSkillTooptip::UpdateLabel(const std::string& name, const std::string& condition,
                                        const std::string& desc, const std::string& descAffect)
{
    Bind();
    ShowText(_name.Get(), name, true);
    ShowText(_condition.Get(), condition, false);
    ShowText(_desc.Get(), desc, false);
    ShowText(_descAffecting.Get(), descAffect, false);

    engine::ui::UIWidget* spacer = _dummy.Get();
    // With both descriptions the area follows Desc and Desc follows Desc_Affecting. With only the
    // first, Desc follows the spacer; with only the second, the area follows Desc_Affecting
    // directly.
    engine::ui::UIWidget* affecting = !descAffect.empty() ? _descAffecting.Get() : spacer;
    // With neither description the area ends at the spacer rather than at a hidden label.
    FollowBottom(_area.Get(), !desc.empty() ? _desc.Get() : affecting);
    FollowBottom(_desc.Get(), affecting);

    // Texts first, then what follows them, outermost last.
    Reanchor(_desc.Get());
    Reanchor(_descAffecting.Get());
    Reanchor(_area.Get());
    Reanchor(_background.Get());
}
