#pragma once

// The scenario layer's kinds (the whole-screen widgets, the skip button and the layer's door),
// so that its template and others may name them.
void RegisterScenarioLayerComponents();
