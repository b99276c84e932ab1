'use strict';
// The match-making server: its WebSocket on the plain HTTP port under /matching (any path below
// it, any query) and the game server's entry routes that send a player there. It speaks the same
// envelope as the match socket: the client sends {"method", "id", "time", "param"}; a reply is
// {"id", "time": 0, "code", "msg"?, "result"?}, a notification {"method", "time": 0, "param"?}.
// Every frame received is recorded. One scenario serves every connection.
//
// POST /__control/matching/scenario  {"methods": {"<method>": answer | [answer, ...]}, "default": answer,
//                                     "schedule": [note, ...]}
//   Replaces the scenario and its counters. A method's answers are used in order, the last one
//   repeats; a method not named gets "default" ({"code": 200} unless given). "schedule" is pushed
//   on every new connection once it is open, in order, each note after its own delayMs.
//   answer fields (all optional): code (200), msg, result (left out unless given), delayMs,
//     binary (the reply as a gzip binary frame), noReply (record, never answer; e.g. for "Ping"),
//     replyId (answer under this id), text (send this text instead of the reply),
//     notifications: [note] (pushed after the reply), after: command (run after the answer)
//   note: {method, param, binary, delayMs, matchRoom}; "matchRoom" makes the param of a
//     MatchingComplete {"roomKey": matchRoom, "host": "ws://<the connection's Host>/match/<matchRoom>"},
//     a room of this server's match socket (lib/match-socket.js).
// POST /__control/matching/command   {"conn": n (default: the newest open connection), ...one of:}
//     "notify": note, "close": code with "reason", "reset": true (TCP reset), "drop": true (TCP
//     close without a close frame), "text": raw text frame, "binaryBase64": raw binary frame,
//     "gzipText": gzip of this text, "gzipBase64": gzip of these bytes, "reply": {id, code, msg,
//     result, binary} (a reply no request asked for)
//   or, for every connection: "stall": true (hold every request) / false (answer what was held,
//     in order); "holdHandshake": true (upgrades under /matching are taken and never answered,
//     so a connect never completes) / false.
//   Answers {"conn": n}; 400 when a per-connection command finds no open connection.
// GET /__control/matching/received     {"envelopes": [{seq, conn, text, envelope | null}]} in
//   arrival order (binary frames as {seq, conn, binaryBase64}).
// GET /__control/matching/connections  {"connections": [{conn, path, open, closeCode, closeReason}]}
//
// POST /__control/matching/play, GET /__control/matching/play: queues and team rooms that play on
//   their own (lib/matching-play.js), on from the start under --signin.
//
// Entry routes, inactive until POST /__control/game/matching {prefix ("/api"), isChatRestricted
// (false), roomKey ("TEAM-1"), answerRoomKey, address} (active from the start under --signin, with
// a fresh "TEAM-<n>" for each team room made); then, under {prefix}, each as an envelope
// {"cod", "msg", "eac", "rst"}:
//   POST /ingame/matching/normal | /ingame/matching/rank | /ingame/matching/team | /tournament/enter
//   POST /ingame/matchingInfo/{roomKey}
//        body: battle options (JSON); {isChatRestricted, ingameServerInfo: {a, t, rk}}: "a" is
//        `address` or "ws://<the request's Host>/matching/queue", "t" a fresh seat key
//        ("mseat-<n>"), "rk" `answerRoomKey` when given, else the joined room's key, `roomKey` for
//        the others
// POST /__control/game/matching/fail   {route, status | cod, msg, eac | hold, times (1; 0 = always)}
//        the route as written above (e.g. "/ingame/matchingInfo/{roomKey}")
// GET  /__control/game/matching        {granted: [{route, params, body, seatKey, owner}]} in arrival
//        order; owner: {userNum, nickname} of the signed-in player the seat was given to, or null
// POST /__control/reset clears all of it and numbers connections and frames from 1 again.

const { WebSocketServer } = require('ws');
const { sendJson, readJson, scriptFailure } = require('./http-io');
const { seatState, grantSeat, seatRecords, openRequest } = require('./seat-entry');
const { sendFrame, encode, scriptedConnections } = require('./socket-script');
const { matchingPlay } = require('./matching-play');
const clock = require('./run-clock');

const PREFIX = '/matching';
// The team-room member of scripts/run's match-making: joins every room its owner creates and
// greets it.
const SCRIPTED_MEMBERS = [{ nickname: 'Brisk', userNum: 900001, rankPoint: 1000, chat: 'Hi! Ready when you are.' }];
const ROUTES = [
  ['POST', '/ingame/matching/normal'],
  ['POST', '/ingame/matching/rank'],
  ['POST', '/ingame/matching/team'],
  ['POST', '/ingame/matchingInfo/{roomKey}'],
  // The lobby module's route (lib/game-lobby.js) while this entry is inactive.
  ['POST', '/tournament/enter'],
];

function installSocket(context) {
  const wss = new WebSocketServer({ noServer: true, perMessageDeflate: false });
  const state = {
    scenario: { methods: {}, default: { code: 200 }, schedule: [] },
    used: new Map(),
    received: [],
    connections: [],
    stalled: false,
    held: [],
    holdHandshake: false,
    heldSockets: [],
    nextConnection: 1,
    nextSeq: 1,
  };

  context.onReset(() => {
    for (const c of state.connections) if (c.open) c.ws.terminate();
    for (const socket of state.heldSockets) socket.destroy();
    state.scenario = { methods: {}, default: { code: 200 }, schedule: [] };
    state.used.clear();
    state.received.length = 0;
    state.connections.length = 0;
    state.stalled = false;
    state.held.length = 0;
    state.holdHandshake = false;
    state.heldSockets.length = 0;
    state.nextConnection = 1;
    state.nextSeq = 1;
  });

  async function notify(c, note) {
    if (note.delayMs) await clock.sleep(note.delayMs);
    const envelope = { method: note.method, time: 0 };
    if (typeof note.matchRoom === 'string') {
      envelope.param = { roomKey: note.matchRoom, host: `ws://${c.host}/match/${note.matchRoom}` };
    } else if ('param' in note) {
      envelope.param = note.param;
    }
    await sendFrame(c.ws, encode(envelope, Boolean(note.binary)), Boolean(note.binary));
  }

  // The members of each team room's match, for the match socket that plays it (lib/queued-match.js,
  // lib/room-play.js): match room key -> [{userNum, nickname, scripted}].
  context.teamMatches = new Map();
  context.onReset(() => context.teamMatches.clear());
  const play = matchingPlay({
    notify,
    connections: () => state.connections,
    onTeamMatch: (matchRoom, members) => context.teamMatches.set(matchRoom, members),
  });
  // What the command line starts with (--signin: the match-making of scripts/run), and again
  // after a reset.
  const startup = context.args ?? {};
  const playFromCommandLine = () => play.configure(startup.signin || startup.signinState ? {
    afterMs: typeof startup.matchingSeconds === 'number' ? startup.matchingSeconds * 1000 : undefined,
    members: SCRIPTED_MEMBERS,
  } : null);
  playFromCommandLine();
  context.onReset(playFromCommandLine);
  // For the community routes: an accepted invitation opens its room as POST
  // /__control/matching/room does ({roomKey, members}); false while play is off or the key is taken.
  context.openMatchingRoom = (definition) => play.openRoom(definition);

  const { connectionFor, runCommand, accept, stall, connectionList } = scriptedConnections(state, {
    name: 'matching',
    faults: context.faultPlan,
    stamp: () => 0,
    notify,
    record: (entry) => state.received.push(entry),
    refuse: play.refuse,
    after: play.after,
  });

  function onConnection(ws, req) {
    const c = {
      conn: state.nextConnection++,
      path: req.url,
      host: req.headers.host,
      ws,
      open: true,
      closeCode: null,
      closeReason: null,
    };
    accept(c);
    ws.on('close', () => play.closed(c));
    for (const note of state.scenario.schedule) c.enqueue(() => notify(c, note));
  }

  for (const { server, tls } of context.servers) {
    if (tls) continue;
    context.addUpgrade(server, (req, socket, head) => {
      const path = req.url.split('?')[0];
      if (path !== PREFIX && !path.startsWith(`${PREFIX}/`)) return false;
      if (state.holdHandshake) {
        state.heldSockets.push(socket);
        socket.on('error', () => {});
        return true;
      }
      wss.handleUpgrade(req, socket, head, (ws) => onConnection(ws, req));
      return true;
    });
  }

  context.addControl('POST', 'matching/scenario', (req, res, body) => {
    const scenario = readJson(body);
    state.scenario = {
      methods: scenario.methods && typeof scenario.methods === 'object' ? scenario.methods : {},
      default: scenario.default && typeof scenario.default === 'object' ? scenario.default : { code: 200 },
      schedule: Array.isArray(scenario.schedule) ? scenario.schedule : [],
    };
    state.used.clear();
    sendJson(res, 200, {});
  });

  context.addControl('POST', 'matching/command', (req, res, body) => {
    const command = readJson(body);
    if ('stall' in command) {
      stall(command.stall);
      return sendJson(res, 200, {});
    }
    if ('holdHandshake' in command) {
      state.holdHandshake = Boolean(command.holdHandshake);
      return sendJson(res, 200, {});
    }
    const c = connectionFor(command.conn);
    if (!c) return sendJson(res, 400, { error: 'no open matching connection' });
    c.enqueue(() => runCommand(c, command));
    return sendJson(res, 200, { conn: c.conn });
  });

  context.addControl('POST', 'matching/play', (req, res, body) => {
    play.configure(readJson(body));
    sendJson(res, 200, play.describe());
  });
  context.addControl('GET', 'matching/play', (req, res) => sendJson(res, 200, play.describe()));
  context.addControl('POST', 'matching/room', (req, res, body) => {
    if (!play.openRoom(readJson(body))) {
      return sendJson(res, 409, { error: 'play is off, or the room key is missing, taken or has no members' });
    }
    return sendJson(res, 200, play.describe());
  });

  context.addControl('GET', 'matching/received', (req, res) => sendJson(res, 200, { envelopes: state.received }));
  context.addControl('GET', 'matching/connections', (req, res) => sendJson(res, 200, connectionList()));
}

function installEntry(context) {
  const startup = context.args ?? {};
  // Started with --signin (as scripts/run starts it) the routes answer from the start, and again
  // after a reset; there every team room made gets a key of its own ("TEAM-<n>"), as the server
  // gives them.
  const fromCommandLine = () => (startup.signin || startup.signinState
    ? { ...seatState({}, 'TEAM-1'), freshRooms: true } : null);
  let state = fromCommandLine();
  const records = seatRecords(context);
  let nextSeat = 1;
  let nextRoom = 1;

  context.onReset(() => {
    state = fromCommandLine();
    nextSeat = 1;
    nextRoom = 1;
  });

  context.addResponder((req, res, body) => {
    const request = openRequest(req, res, body, state, ROUTES, records);
    if (request === undefined) return false;
    if (request !== null) {
      if (request.found.pattern === '/tournament/enter' && context.tournamentEnter) {
        context.tournamentEnter(req, request.options);
      }
      grantSeat(req, res, request.found, request.options, {
        state,
        granted: records.granted,
        seatKey: `mseat-${nextSeat++}`,
        path: `${PREFIX}/queue`,
        roomKey: state.freshRooms && request.found.pattern === '/ingame/matching/team'
          ? `TEAM-${nextRoom++}` : state.answerRoomKey,
        context,
      });
    }
    return 'matching';
  });

  context.addControl('POST', 'game/matching', (req, res, body) => {
    const definition = readJson(body);
    state = { ...seatState(definition, 'TEAM-1'), answerRoomKey: definition.answerRoomKey };
    records.granted = [];
    nextRoom = 1;
    sendJson(res, 200, {});
  });
  context.addControl('POST', 'game/matching/fail', (req, res, body) =>
    scriptFailure(res, body, records.failures, ROUTES, 'matching/fail'),
  );
  context.addControl('GET', 'game/matching', (req, res) => sendJson(res, 200, { granted: records.granted }));
}

function install(context) {
  installSocket(context);
  installEntry(context);
}

module.exports = { name: 'matching-socket', install };
