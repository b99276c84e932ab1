#pragma once

#include "engine/runtime/ObjectTemplate.h"

#include <string_view>

// The text assets (the localisation list, the word filter) are object templates that carry their
// data as the entry of one component somewhere in the tree: the first component of that type,
// depth first, as the asset was laid out. Null when the template has none.
inline const engine::TemplateComponent* FindTemplateEntry(const engine::TemplateNode& node, std::string_view type)
{
    for (const engine::TemplateComponent& component : node.components)
    {
        if (component.type == type)
            return &component;
    }
    for (const engine::TemplateNode& child : node.children)
    {
        if (const engine::TemplateComponent* found = FindTemplateEntry(child, type))
            return found;
    }
    return nullptr;
}
