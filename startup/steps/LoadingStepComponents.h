#pragma once

// Registers the component kinds of the start-up's loading steps and of the plug-in objects the
// plug-in step makes (the word filter, the reachability verifier, the push service's object), and
// the kinds their templates carry.
// Safe to call more than once.
void RegisterLoadingStepComponents();
