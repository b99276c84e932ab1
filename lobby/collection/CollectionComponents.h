#pragma once

// Makes the component kinds of the skin collection screen (the screen, its three parts with their
// cells and the wallpaper) and of the bag nameable in templates, and registers both screens with
// the screen manager; safe to call again.
void RegisterCollectionComponents();
