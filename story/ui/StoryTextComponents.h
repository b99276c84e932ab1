#pragma once

// Registers the story's dialogue and backlog components with ComponentFactory under their class
// names ("RevealableUIText", "QuilCustomDialogue", "QuilCustomFrameLessDialogue",
// "QuilCustomInputIndicator", "QuilCustomBacklog", "QuilCustomBacklogMessage"), so that their
// templates can list them. Safe to call more than once; main thread.
void RegisterStoryTextComponents();
