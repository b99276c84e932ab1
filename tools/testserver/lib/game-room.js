'use strict';
// The game server's room-seat routes: where a player may enter a custom room, answered with this
// server's own match socket as the address and a fresh seat key per request. Inactive until
// POST /__control/game/room; then, under {prefix}, each as an envelope {"cod", "msg", "eac", "rst"}:
//
//   POST /ingame/create/{mode}           body: battle options (JSON)
//   POST /ingame/join/{mode}/{roomKey}   body: battle options (JSON)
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
//   GET  /__control/game/room        {granted: [{route, params, body, seatKey}], clears: [{taskNum,
//                                     refused}]} in arrival order
// Requests show in the ordinary request log (`responder` is "room").

const { sendJson, readJson, routeParams } = require('./http-io');

function envelope(rst, { cod = 200, msg = '', eac = 0 } = {}) {
  const body = { cod, msg, eac };
  if (rst !== undefined && rst !== null) body.rst = rst;
  return Buffer.from(JSON.stringify(body), 'utf8');
}

function sendBody(res, status, body) {
  res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': body.length });
  res.end(body);
}

const ROUTES = [
  ['POST', '/ingame/create/{mode}'],
  ['POST', '/ingame/join/{mode}/{roomKey}'],
  ['GET', '/scenario/{taskNum}/start'],
  ['GET', '/scenario/{taskNum}/clear'],
];

function install(context) {
  let state = null;
  let failures = [];
  let held = [];
  let granted = [];
  let clears = [];

  context.onReset(() => {
    state = null;
    failures = [];
    for (const res of held) res.destroy();
    held = [];
    granted = [];
    clears = [];
  });

  function match(req) {
    if (state === null) return undefined;
    const url = req.url.split('?')[0];
    if (!url.startsWith(state.prefix + '/')) return undefined;
    const segments = url.slice(state.prefix.length).split('/');
    for (const [method, pattern] of ROUTES) {
      if (method !== req.method) continue;
      const params = routeParams(pattern, segments);
      if (params !== undefined) return { pattern, params };
    }
    return undefined;
  }

  function takeFailure(pattern) {
    const failure = failures.find((f) => f.route === pattern && f.remaining !== 0);
    if (failure && failure.remaining > 0) failure.remaining -= 1;
    return failure;
  }

  context.addResponder((req, res, body) => {
    const found = match(req);
    if (found === undefined) return false;
    const failure = takeFailure(found.pattern);
    let options = null;
    if (body.length > 0) {
      try {
        options = JSON.parse(body.toString('utf8'));
      } catch {
        sendBody(res, 200, envelope(null, { cod: 400, msg: 'the body is not JSON' }));
        return 'room';
      }
    }
    if (failure && failure.hold) {
      held.push(res);
    } else if (failure && failure.status !== undefined) {
      sendBody(res, failure.status, Buffer.from('failed', 'utf8'));
    } else if (failure) {
      sendBody(res, 200, envelope(null, { cod: failure.cod ?? 500, msg: failure.msg ?? 'failed', eac: failure.eac ?? 0 }));
    } else if (found.pattern === '/scenario/{taskNum}/clear') {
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
      const seatKey = `seat-${granted.length + 1}`;
      granted.push({ route: found.pattern, params: found.params, body: options, seatKey });
      const address = state.address ?? `ws://${req.headers.host}/match/room`;
      sendBody(res, 200, envelope({
        isChatRestricted: state.isChatRestricted,
        ingameServerInfo: { a: address, t: seatKey, rk: found.params.roomKey ?? state.roomKey },
      }));
    }
    return 'room';
  });


  context.addControl('POST', 'game/room', (req, res, body) => {
    const definition = readJson(body);
    state = {
      prefix: definition.prefix ?? '/api',
      isChatRestricted: definition.isChatRestricted ?? false,
      address: definition.address,
      roomKey: definition.roomKey ?? 'ROOM-1',
      clearRewards: definition.clearRewards ?? {},
      refuseClear: (definition.refuseClear ?? []).map(String),
    };
    granted = [];
    clears = [];
    sendJson(res, 200, {});
  });
  context.addControl('POST', 'game/room/fail', (req, res, body) => {
    const definition = readJson(body);
    if (!ROUTES.some(([, pattern]) => pattern === definition.route)) {
      return sendJson(res, 400, { error: 'room/fail: unknown route' });
    }
    const times = definition.times ?? 1;
    failures.push({ ...definition, remaining: times === 0 ? -1 : times });
    return sendJson(res, 200, {});
  });
  context.addControl('GET', 'game/room', (req, res) => {
    sendJson(res, 200, { granted, clears });
  });
}

module.exports = { name: 'game-room', install };
