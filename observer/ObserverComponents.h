#pragma once

// Registers the observer scene's component kinds with the component factory (again after a
// reset changes nothing), and installs the scene's answers to the back key (InstallObserverBackKey)
// and to the match (InstallWatchAnswers).
void RegisterObserverComponents();

// The Observer scene's entry: under its root the scene's script, which builds the observer's
// screen when the scene starts.
void BuildObserverScene();
