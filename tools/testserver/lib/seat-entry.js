'use strict';
// What the game server's routes that hand out a seat on this server's sockets share (lib/game-room.js,
// lib/matching-socket.js): the state their control call sets and the seat answer.

const { envelopeBytes, sendBody, findRoute, takeFailure, answerFailure, readOptions } = require('./http-io');

// The state of POST /__control/game/<routes>: {prefix ("/api"), isChatRestricted (false), address,
// roomKey (`roomKey`)}; a module adds its own members.
function seatState(definition, roomKey) {
  return {
    prefix: definition.prefix ?? '/api',
    isChatRestricted: definition.isChatRestricted ?? false,
    address: definition.address,
    roomKey: definition.roomKey ?? roomKey,
  };
}

// Grants the request a seat: keeps it in `granted` and answers {isChatRestricted, ingameServerInfo:
// {a, t, rk}}: "a" the state's address or "ws://<the request's Host><path>", "t" `seatKey`, "rk"
// `roomKey` when given, else the route's room key, else the state's.
// With `context`, a signed-in player's seat is kept as theirs (seatOwner), so that the socket the
// seat opens can play for that account.
function grantSeat(req, res, found, options, { state, granted, seatKey, path, roomKey, context }) {
  const account = context?.signedInAccount ? context.signedInAccount(req) : undefined;
  const owner = account === undefined ? null : { userNum: account.userNum, nickname: account.user?.nnm ?? '' };
  if (context && owner) seatOwners(context).set(seatKey, owner);
  if (context) seatOptions(context).set(seatKey, options);
  granted.push({ route: found.pattern, params: found.params, body: options, seatKey, owner });
  const address = state.address ?? `ws://${req.headers.host}${path}`;
  sendBody(res, 200, envelopeBytes({
    isChatRestricted: state.isChatRestricted,
    ingameServerInfo: { a: address, t: seatKey, rk: roomKey ?? found.params.roomKey ?? state.roomKey },
  }));
}

// The accounts of the seats given to signed-in players: seat key -> {userNum, nickname}, shared
// by the modules that give seats and those whose sockets take them; emptied by a reset.
function seatOwners(context) {
  if (!context.seatOwners) {
    const owners = new Map();
    context.seatOwners = owners;
    context.onReset(() => owners.clear());
  }
  return context.seatOwners;
}

// The battle options each seat was asked with: seat key -> the request's JSON body (null without
// one), for the socket the seat opens (lib/room-play.js reads "uob", an observing host); emptied
// by a reset.
function seatOptions(context) {
  if (!context.seatOptions) {
    const options = new Map();
    context.seatOptions = options;
    context.onReset(() => options.clear());
  }
  return context.seatOptions;
}

// A module's records, emptied by POST /__control/reset: {failures: scripted (lib/http-io.js
// takeFailure), held: requests a failure keeps unanswered (dropped on reset), granted: the seats given}.
function seatRecords(context) {
  const records = { failures: [], held: [], granted: [] };
  context.onReset(() => {
    records.failures = [];
    for (const res of records.held) res.destroy();
    records.held = [];
    records.granted = [];
  });
  return records;
}

// A request to one of `routes` under the state's prefix (none while `state` is null): undefined when
// it names none of them; null when it is answered here, with its scripted failure or, for a body
// that is not JSON, the envelope code 400; else {found, options} for the module to answer.
function openRequest(req, res, body, state, routes, records) {
  const found = state === null ? undefined : findRoute(req, state.prefix, routes);
  if (found === undefined) return undefined;
  const failure = takeFailure(records.failures, found.pattern);
  const options = readOptions(res, body);
  if (options === undefined) return null;
  if (failure) {
    answerFailure(res, failure, records.held);
    return null;
  }
  return { found, options };
}

module.exports = { seatState, grantSeat, seatOwners, seatOptions, seatRecords, openRequest };
