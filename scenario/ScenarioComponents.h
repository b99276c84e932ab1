#pragma once

// Registers the scenario layer's components for object templates: the manager, the picture pool
// and capture, the talking widgets and their typing effect, the debugger and the fragment runner.
// Safe to call more than once.
void RegisterScenarioComponents();
