/*
 * Fills the tooltip's labels from the strings it is given, lays them out again and replays the
 * fade. Show and Awake both go through Bind, which looks the parts up once, so Show also works if
 * it runs before Awake. The read accessors report what the labels hold at that moment rather than
 * a stored copy of the strings.
 */
#include "match/hud/StatusIconTooltip.h"

#include "core/QeLogger.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITable.h"

namespace
{

// Only a missing child is logged; a child without a T gives an empty Ref silently, so users of the
// parts test Get() for null.
template <class T> engine::Ref<T> Part(engine::SceneObject* root, std::string_view path)
{
    engine::SceneObject* found = root != nullptr ? root->Find(path) : nullptr;
    if (found == nullptr)
    {
        QeLogger::LogWarning("[StatusIconTooltip] no child " + std::string(path));
        return {};
    }
    return engine::Ref<T>(found->GetComponent<T>());
}

// A label that shows its text, or is hidden when there is none.
void ShowOrHide(engine::ui::UILabel* label, const std::string& text)
{
    if (label == nullptr)
        return;
    label->Owner()->SetActive(!text.empty());
    if (!text.empty())
        label->SetText(text);
}

// Tests the label's own active flag, not its parents', so the text is still reported while an
// object above it is inactive.
std::string ShownText(const engine::ui::UILabel* label)
{
    return label != nullptr && label->Owner()->ActiveSelf() ? label->Text() : std::string();
}

} // namespace

void StatusIconTooltip::Awake()
{
    Bind();
}

void StatusIconTooltip::Bind()
{
    if (_bound)
        return;
    // Set before the lookups, so a missing child is logged once and not again at each Show.
    _bound = true;
    engine::SceneObject* root = Owner();
    table = Part<engine::ui::UITable>(root, "Table");
    name_condition = Part<engine::ui::UILabel>(root, "Table/Label_Name");
    desc = Part<engine::ui::UILabel>(root, "Table/Label_Desc");
    desc_add = Part<engine::ui::UILabel>(root, "Table/Label_DescAdd");
    tween = engine::Ref<engine::TweenAlpha>(root->GetComponent<engine::TweenAlpha>());
}

void StatusIconTooltip::Show(const std::string& name, const std::string& condition, const std::string& descText,
                             const std::string& descAffect)
{
    Bind();
    ++_shows;
    if (engine::ui::UILabel* first = name_condition.Get())
        first->SetText("[E46820FF]" + name + "[-] " + "[88837BFF]" + condition + "[-] ");
    ShowOrHide(desc.Get(), descText);
    ShowOrHide(desc_add.Get(), descAffect);
    // Comes after the labels are switched on or off, because the rows depend on which of them are
    // visible.
    if (engine::ui::UITable* layout = table.Get())
        layout->Reposition();
    if (engine::TweenAlpha* fade = tween.Get())
    {
        // Rewound first, so a tap while the tooltip is still fading starts the fade again from its
        // beginning.
        fade->ResetToBeginning();
        fade->PlayForward();
    }
}

std::string StatusIconTooltip::p_nameCondition() const
{
    return ShownText(name_condition.Get());
}

std::string StatusIconTooltip::p_desc() const
{
    return ShownText(desc.Get());
}

std::string StatusIconTooltip::p_descAdd() const
{
    return ShownText(desc_add.Get());
}
