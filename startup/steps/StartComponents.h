#pragma once

// Registers the component kinds of the start scene (its script, the start screen, its dialogs)
// and of the match socket object. Registering twice changes nothing.
void RegisterStartComponents();

// The start scene's content: its script, then the scene's "UI_Root" with the start screen from
// the built-in template "UI/StartScene". A missing template is logged; the scene then has no
// start screen.
void BuildStartScene();
