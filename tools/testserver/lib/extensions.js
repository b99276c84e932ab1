'use strict';
// Optional parts of the server (a WebSocket endpoint, a raw-TCP mode, the game's own
// routes). Each is a module exporting { name, install(context) }; install may return a
// promise and runs before the server reports that it is ready. See server.js for context.
module.exports = [
  // First: both sockets and the HTTP server ask its plan at every frame and request.
  require('./fault-plan'),
  require('./websocket-endpoint'),
  require('./match-socket'),
  require('./matching-socket'),
  // After both sockets: the match a queue found, played for the account that joins it.
  require('./queued-match'),
  // Rooms on the match socket that play on their own (after the match socket, whose hooks it fills).
  require('./room-play'),
  require('./match-catalogue'),
  require('./raw-tcp'),
  require('./game-api'),
  require('./meta-data'),
  require('./web-pictures'),
  require('./game-shop'),
  require('./users'),
  // Before the sign-in and lobby modules (the running match and the one resume answer come
  // first), after the match socket (its scenario is played from the start).
  require('./match-road'),
  // Before the sign-in module: its scripted running-match answers come first.
  require('./game-watch'),
  // Before the sign-in module (whose running-match look-up it answers first for a guided match left,
  // with this run's address) and the lobby's: the way back into a guided match.
  require('./guided-rejoin'),
  require('./game-signin'),
  // After the sign-in module, whose sessions and identities it uses.
  require('./game-codes'),
  // The profile's statistics of the signed-in account (its sessions; the lobby's records).
  require('./profile-records'),
  // After the coupons, whose redemptions send their goods as mails.
  require('./game-mail'),
  require('./game-pass'),
  require('./game-startup'),
  // The first visit's notices (read by game-startup's notices route) and the registration key.
  require('./notice-content'),
  require('./game-lobby'),
  require('./game-room'),
  require('./game-gameplay'),
  require('./content-server'),
  require('./game-init'),
  require('./game-link'),
  require('./game-result'),
  require('./game-navpreset'),
  require('./game-community'),
  require('./game-quest'),
  // The profile's nickname routes (the duplication check and the change with a ticket).
  require('./profile-content'),
  // The story screen's first nickname of a new player.
  require('./story-nickname'),
  // The event routes: a test's events, or those a signed-in account was given.
  require('./event-content'),
  require('./match-start'),
];
