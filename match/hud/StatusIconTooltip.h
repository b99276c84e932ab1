#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <string>

namespace engine
{
class TweenAlpha;
}
namespace engine::ui
{
class UILabel;
class UITable;
} // namespace engine::ui

// The one tooltip of the status strip, filled by whichever icon is tapped: the name in orange
// with the condition in grey on the first line, then the description and the extra description,
// each hidden when empty. Its alpha tween (length and curve from the layout) shows it; nothing
// else shows or hides it. Binds "Table" (a table) and below it "Label_Name", "Label_Desc" and
// "Label_DescAdd"; the tween sits on its own object. Main thread only.
class StatusIconTooltip : public engine::Component
{
public:
    void Show(const std::string& name, const std::string& condition, const std::string& desc,
              const std::string& descAffect);

    // The labels' texts as shown; empty for a hidden or missing label.
    [[nodiscard]] std::string p_nameCondition() const;
    [[nodiscard]] std::string p_desc() const;
    [[nodiscard]] std::string p_descAdd() const;
    [[nodiscard]] int32_t p_shows() const { return _shows; }

protected:
    void Awake() override;

private:
    void Bind();

    engine::Ref<engine::ui::UILabel> name_condition;
    engine::Ref<engine::ui::UILabel> desc;
    engine::Ref<engine::ui::UILabel> desc_add;
    engine::Ref<engine::ui::UITable> table;
    engine::Ref<engine::TweenAlpha> tween;
    bool _bound = false;
    int32_t _shows = 0;
};
