#pragma once

// Registers the component kinds of the match connection that layouts name: the match client and
// the notification components of the socket object, and the match screen's team status sender;
// installs the match's answers to the input floor's questions (InstallMatchInputSeams).
void RegisterMatchComponents();
