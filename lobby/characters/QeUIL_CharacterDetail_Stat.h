#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

class CharacterClassData;

namespace engine::ui
{
class UIGrid;
class UILabel;
} // namespace engine::ui

// The stat part of the character detail screen (its object "Stat"), in its first form: it keeps
// the selected class row, names the skin selected in the skin strip ("Label_Name"), shows the
// grade stars ("Grid_Star", one child per grade) and hides the promotion row ("Promotion") until
// the promotion screens fill it. Main thread only.
class QeUIL_CharacterDetail_Stat : public engine::Component
{
public:
    // Keeps the row of the class shown (null for none).
    void SetData(const CharacterClassData* classData);
    // The strip's selected skin's localised name.
    void UpdateSkinName();
    // The grade stars of the detail screen's record of the class.
    void UpdateData_FreeTrial();
    // The promotion row: hidden in this form.
    void UpdateData_Promotion();

    int p_characterClass() const { return _characterClass; }

protected:
    void Awake() override;

private:
    int _characterClass = 0;
    engine::Ref<engine::ui::UILabel> _name;
    engine::Ref<engine::ui::UIGrid> _stars;
    engine::Ref<engine::SceneObject> _promotion;
};
