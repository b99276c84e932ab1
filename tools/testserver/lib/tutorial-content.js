'use strict';
// The content set "tutorial" a new account is given with --content tutorial (or the control's
// content list, see content-sets.js and game-lobby.js): what the game-ready screen's guided
// matches read:
//
//   - the basic training (101) cleared, so the first guided match (201) is the one offered.
//
// tutorialContent(lobby) changes the account's lobby in place and returns it.

function tutorialContent(lobby) {
  const cleared = new Set([1, 2, 101]);
  lobby.userTutorialList = (lobby.userTutorialList ?? []).map((t) => ({ ...t, clr: t.clr || cleared.has(t.ttn) }));
  return lobby;
}

module.exports = { tutorialContent };
