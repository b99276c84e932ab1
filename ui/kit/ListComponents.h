#pragma once

// Registers the list widgets of the kit with the engine's component factory, so that layouts may
// name them: "TessComboBox", "UIDragComboBox", "TessPoolTemplate", "TessPoolTemplateEntry",
// "TessUIRecyclePool", "TessUIRecycle", "TessUIRecycle_NewIcon" and "TessWrapContent".
// Registering twice changes nothing.
void RegisterListComponents();
