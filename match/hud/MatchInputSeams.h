#pragma once

// Installs the match's answers to what the input floor asks of it: the back key's questions of
// the match panels (BackKeyHandlers::InstallMatch) and the key hints' and cursor's questions
// (InputSeams::InstallMatch). The answers hold nothing: each question looks at the match's
// panels and contexts as they are then, and a panel not made answers as if no match ran. Called
// when the match's component kinds are registered; again changes nothing.
void InstallMatchInputSeams();
