'use strict';
// The content set "collections" a new account is given with --content collections (with
// "characters" for skins and characters to count): the skin collections the test server's
// "/colletions/list" then computes from the account (lib/game-pass.js) instead of answering the
// stored list. Over the characters set's account and the collection rows of
// content/server/metaData/collection.json this gives
//
//   - 11 (skins 101 and 901, both owned): complete and not yet claimed;
//   - 12 (skin 101): complete and already rewarded;
//   - 4 (101 and 102) and 9 (901 and the expired trial skin 902): unfinished.
//
// collectionsContent(lobby, account, now) changes the account's lobby in place and returns it.

function collectionsContent(lobby) {
  lobby.collectionRewarded = [12];
  return lobby;
}

module.exports = { collectionsContent };
