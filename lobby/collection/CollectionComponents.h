#pragma once

// Makes the skin collection screen's component kinds nameable in templates (the screen, its three
// parts with their cells and the wallpaper) and registers the screen with the screen manager. Once
// per run is enough.
void RegisterCollectionComponents();
