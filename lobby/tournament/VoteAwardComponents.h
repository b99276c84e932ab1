#pragma once

// Registers the component kinds of the vote award ceremony and the vote reveal. Safe to call more
// than once.
void RegisterVoteAwardComponents();
