#pragma once

// Registers the kit's effect components with the engine's component factory, so that layouts may
// name them: "DelegateQueueControl", "AlphaMask", "LabelEffector", "LabelEffectorEntry",
// "Label_Animation", "FillAmount_Animation" and "Depth_Animation". Registering twice changes
// nothing.
void RegisterEffectComponents();
