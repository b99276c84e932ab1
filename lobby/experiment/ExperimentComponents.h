#pragma once

// Makes the experiment screen's component kinds nameable in templates (the screen and its perk
// and potential tabs with their cells, the perk-set editor with its research mark and selection
// popup, and the simple purchase popup the perk-set tab opens) and registers the two screens.
// Once per run is enough.
void RegisterExperimentComponents();
