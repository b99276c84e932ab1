#pragma once

// Registers the component kinds of the mailbox: its screen, its rows and its popup. Once at
// start-up; again is harmless.
void RegisterMailComponents();
