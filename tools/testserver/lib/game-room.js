'use strict';
// The game server's room-seat routes: where a player may enter a custom room, answered with this
// server's own match socket as the address and a fresh seat key per request. Inactive until
// POST /__control/game/room (active from the start under --signin, as scripts/run starts the
// server); then, under {prefix}, each as an envelope {"cod", "msg", "eac", "rst"}:
//
//   POST /ingame/create/{mode}           body: battle options (JSON)
//   POST /ingame/join/{mode}/{roomKey}   body: battle options (JSON)
//   POST /ingame/createOpen/{mode}       body: battle options (JSON); a ready room's seat
//   POST /ingame/joinOpen/{mode}/{roomKey}/{pass}   body: battle options (JSON); the password
//        segment must be the listed room's "pwd", or "0" for a room without one (a room this server
//        does not list takes any segment); another is refused with cod 9300 "wrong password"
//   GET  /scenario/{taskNum}/start
//        {isChatRestricted, ingameServerInfo: {a, t, rk}}: "a" is `address` or
//        "ws://<the request's Host>/match/room", "t" a new seat key ("seat-<n>"), "rk" the joined
//        room's key, `roomKey` for the others
//   GET  /scenario/{taskNum}/clear
//        {taskReward: {tsn, gld, gem, rpt}, serverCheck: false}: the reward of `clearRewards[taskNum]`
//        ({gold, gem, rankPoint}, each 0 when not given); a task number in `refuseClear` is
//        answered with the envelope code 500 instead
//
//   POST /__control/game/room        {prefix ("/api"), isChatRestricted (false), address, roomKey
//                                     ("ROOM-1"), clearRewards ({}), refuseClear ([])} replaces the
//                                     state and forgets the seats it gave and the clears it answered
//   POST /__control/game/room/fail   {route, status | cod, msg, eac | hold, times}: the next `times`
//                                     (default 1, 0 = always) requests of the route (its path as
//                                     written above, e.g. "/ingame/create/{mode}") fail with the
//                                     HTTP status, the envelope code, or get no answer until reset
//   GET  /__control/game/room        {granted: [{route, params, body, seatKey, path}], clears: [{taskNum,
//                                     refused}]} in arrival order; "path" is the request's raw path
// Requests show in the ordinary request log (`responder` is "room").

const { sendJson, readJson, envelopeBytes: envelope, sendBody, scriptFailure } = require('./http-io');
const { seatState, grantSeat, seatRecords, openRequest } = require('./seat-entry');

const ROUTES = [
  ['POST', '/ingame/create/{mode}'],
  ['POST', '/ingame/join/{mode}/{roomKey}'],
  ['POST', '/ingame/createOpen/{mode}'],
  ['POST', '/ingame/joinOpen/{mode}/{roomKey}/{pass}'],
  ['GET', '/scenario/{taskNum}/start'],
  ['GET', '/scenario/{taskNum}/clear'],
];

function install(context) {
  const startup = context.args ?? {};
  // Started with --signin (as scripts/run starts it) the routes answer from the start, and again
  // after a reset.
  const fromCommandLine = () => (startup.signin || startup.signinState
    ? { ...seatState({}, 'ROOM-1'), clearRewards: {}, refuseClear: [] } : null);
  let state = fromCommandLine();
  const records = seatRecords(context);
  let clears = [];

  context.onReset(() => {
    state = fromCommandLine();
    clears = [];
  });

  context.addResponder((req, res, body) => {
    const request = openRequest(req, res, body, state, ROUTES, records);
    if (request === undefined) return false;
    if (request === null) return 'room';
    const { found, options } = request;
    if (found.pattern === '/scenario/{taskNum}/clear') {
      const taskNum = String(found.params.taskNum);
      const refused = state.refuseClear.includes(taskNum);
      clears.push({ taskNum, refused });
      if (refused) {
        sendBody(res, 200, envelope(null, { cod: 500, msg: 'the scenario cannot be cleared' }));
      } else {
        const reward = state.clearRewards[taskNum] ?? {};
        sendBody(res, 200, envelope({
          taskReward: { tsn: Number(taskNum), gld: reward.gold ?? 0, gem: reward.gem ?? 0, rpt: reward.rankPoint ?? 0 },
          serverCheck: false,
        }));
      }
    } else {
      const { granted } = records;
      if (found.pattern === '/ingame/joinOpen/{mode}/{roomKey}/{pass}') {
        const listed = [...(context.lobbyOf ? context.lobbyOf(req)?.openRooms ?? [] : []),
          ...(context.openReadyRooms ? context.openReadyRooms() : [])]
          .find((room) => room.rky === String(found.params.roomKey));
        const expected = listed === undefined ? undefined : (listed.pwd ? String(listed.pwd) : '0');
        if (expected !== undefined && String(found.params.pass) !== expected) {
          granted.push({ route: found.pattern, params: found.params, body: options, seatKey: null, path: req.url, refused: true });
          sendBody(res, 200, envelope(null, { cod: 9300, msg: 'wrong password' }));
          return 'room';
        }
      }
      grantSeat(req, res, found, options, {
        state, granted, seatKey: `seat-${granted.length + 1}`, path: '/match/room', context,
      });
      granted[granted.length - 1].path = req.url;
    }
    return 'room';
  });


  context.addControl('POST', 'game/room', (req, res, body) => {
    const definition = readJson(body);
    state = {
      ...seatState(definition, 'ROOM-1'),
      clearRewards: definition.clearRewards ?? {},
      refuseClear: (definition.refuseClear ?? []).map(String),
    };
    records.granted = [];
    clears = [];
    sendJson(res, 200, {});
  });
  context.addControl('POST', 'game/room/fail', (req, res, body) =>
    scriptFailure(res, body, records.failures, ROUTES, 'room/fail'),
  );
  context.addControl('GET', 'game/room', (req, res) => {
    sendJson(res, 200, { granted: records.granted, clears });
  });
}

module.exports = { name: 'game-room', install };
