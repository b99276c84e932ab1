#pragma once

// Registers the bag's components and its screen with the screen manager; safe to call again.
void RegisterCollectionComponents();
