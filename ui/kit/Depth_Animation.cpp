#include "ui/kit/Depth_Animation.h"

#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIWidget.h"

void Depth_Animation::Awake()
{
    widget = GetComponent<engine::ui::UIWidget>();
}

void Depth_Animation::LateUpdate()
{
    if (engine::ui::UIWidget* target = widget.Get())
        target->SetDepth(depth);
}

void Depth_Animation::ReadProperties(const engine::PropertyReader& read)
{
    read.Int("depth", depth);
}

void Depth_Animation::RemapReferences(const engine::CloneMap& map)
{
    widget = map.Map(widget);
}
