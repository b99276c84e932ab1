/*
 * Remembers the label's colour on waking and writes it back with the current alpha in each
 * LateUpdate, so a colour set by other code lasts just until the next one.
 */
#include "ui/kit/Label_Animation.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"

void Label_Animation::Awake()
{
    _label = GetComponent<engine::ui::UILabel>();
    if (engine::ui::UILabel* label = _label.Get())
        _color = label->GetColor();
}

void Label_Animation::LateUpdate()
{
    if (engine::ui::UILabel* label = _label.Get())
        label->SetColor(_color.WithAlpha(value));
}

void Label_Animation::ReadProperties(const engine::PropertyReader& read)
{
    read.Float("value", value);
}

void Label_Animation::RemapReferences(const engine::CloneMap& map)
{
    _label = map.Map(_label);
}
