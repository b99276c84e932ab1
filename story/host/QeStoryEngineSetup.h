#pragma once

// Registers what the story engine is made with: the game's actor implementations (sprite
// characters and the picture background), its commands, and the hooks and seams through which
// the lower floors reach the story host. Called once at start-up; calling it again is harmless.
void RegisterStoryEngine();
