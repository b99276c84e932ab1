#pragma once

// Registers the component kinds of the item detail widgets that templates name (tag badges,
// property rows, the skill tooltip, the mastery warning, found-item frames, the item tooltip).
void RegisterItemWidgetComponents();
