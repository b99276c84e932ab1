#pragma once

// Makes the encyclopedia's component kinds nameable in templates (the screen, its five parts and
// their page views, the item, area and animal popups with their cells) and registers the screen
// with the screen manager. Once per run is enough.
void RegisterDictionaryComponents();
