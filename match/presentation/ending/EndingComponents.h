#pragma once

// Registers the parts of the end panels' templates (the broadcast, its lines and counter, the TV
// filters, the equipment slot marker). Idempotent.
void RegisterEndingComponents();
