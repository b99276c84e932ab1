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
// Entry routes, inactive until POST /__control/game/matching {prefix ("/api"), isChatRestricted
// (false), roomKey ("TEAM-1"), answerRoomKey, address}; then, under {prefix}, each as an envelope
// {"cod", "msg", "eac", "rst"}:
//   POST /ingame/matching/normal | /ingame/matching/rank | /ingame/matching/team
//   POST /ingame/matchingInfo/{roomKey}
//        body: battle options (JSON); {isChatRestricted, ingameServerInfo: {a, t, rk}}: "a" is
//        `address` or "ws://<the request's Host>/matching/queue", "t" a fresh seat key
//        ("mseat-<n>"), "rk" `answerRoomKey` when given, else the joined room's key, `roomKey` for
//        the others
// POST /__control/game/matching/fail   {route, status | cod, msg, eac | hold, times (1; 0 = always)}
//        the route as written above (e.g. "/ingame/matchingInfo/{roomKey}")
// GET  /__control/game/matching        {granted: [{route, params, body, seatKey}]} in arrival order
// POST /__control/reset clears all of it and numbers connections and frames from 1 again.

const zlib = require('zlib');
const { WebSocketServer } = require('ws');
const { sendJson, readJson, routeParams } = require('./http-io');

const PREFIX = '/matching';
const ROUTES = [
  ['POST', '/ingame/matching/normal'],
  ['POST', '/ingame/matching/rank'],
  ['POST', '/ingame/matching/team'],
  ['POST', '/ingame/matchingInfo/{roomKey}'],
];

function envelopeBytes(rst, { cod = 200, msg = '', eac = 0 } = {}) {
  const body = { cod, msg, eac };
  if (rst !== undefined && rst !== null) body.rst = rst;
  return Buffer.from(JSON.stringify(body), 'utf8');
}

function sendBody(res, status, body) {
  res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': body.length });
  res.end(body);
}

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

  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const sendFrame = (ws, data, binary) =>
    new Promise((resolve) => {
      if (ws.readyState !== ws.OPEN) return resolve();
      ws.send(data, { binary }, () => resolve());
    });
  const encode = (object, binary) => {
    const text = JSON.stringify(object);
    return binary ? zlib.gzipSync(Buffer.from(text, 'utf8')) : text;
  };

  async function notify(c, note) {
    if (note.delayMs) await sleep(note.delayMs);
    const envelope = { method: note.method, time: 0 };
    if (typeof note.matchRoom === 'string') {
      envelope.param = { roomKey: note.matchRoom, host: `ws://${c.host}/match/${note.matchRoom}` };
    } else if ('param' in note) {
      envelope.param = note.param;
    }
    await sendFrame(c.ws, encode(envelope, Boolean(note.binary)), Boolean(note.binary));
  }

  async function reply(ws, answer) {
    const envelope = { id: answer.id, time: 0, code: typeof answer.code === 'number' ? answer.code : 200 };
    if ('msg' in answer) envelope.msg = answer.msg;
    if ('result' in answer) envelope.result = answer.result;
    await sendFrame(ws, encode(envelope, Boolean(answer.binary)), Boolean(answer.binary));
  }

  function connectionFor(conn) {
    if (typeof conn === 'number') return state.connections.find((c) => c.conn === conn && c.open);
    for (let i = state.connections.length - 1; i >= 0; i--) if (state.connections[i].open) return state.connections[i];
    return undefined;
  }

  async function runCommand(c, command) {
    const ws = c.ws;
    if (command.notify) return notify(c, command.notify);
    if ('close' in command) return ws.close(command.close, command.reason || '');
    if (command.reset) return ws._socket.resetAndDestroy();
    if (command.drop) return ws._socket.destroy();
    if (typeof command.text === 'string') return sendFrame(ws, command.text, false);
    if (typeof command.binaryBase64 === 'string') return sendFrame(ws, Buffer.from(command.binaryBase64, 'base64'), true);
    if (typeof command.gzipText === 'string') return sendFrame(ws, zlib.gzipSync(Buffer.from(command.gzipText, 'utf8')), true);
    if (typeof command.gzipBase64 === 'string') {
      return sendFrame(ws, zlib.gzipSync(Buffer.from(command.gzipBase64, 'base64')), true);
    }
    if (command.reply) return reply(ws, command.reply);
    throw new Error(`unknown matching command ${JSON.stringify(command)}`);
  }

  function takeAnswer(method) {
    const listed = state.scenario.methods[method];
    if (listed === undefined) return state.scenario.default;
    const answers = Array.isArray(listed) ? listed : [listed];
    if (answers.length === 0) return state.scenario.default;
    const taken = state.used.get(method) || 0;
    state.used.set(method, taken + 1);
    return answers[Math.min(taken, answers.length - 1)];
  }

  async function answer(c, envelope) {
    const taken = takeAnswer(envelope.method);
    if (taken.noReply) return;
    if (taken.delayMs) await sleep(taken.delayMs);
    if (typeof taken.text === 'string') await sendFrame(c.ws, taken.text, false);
    else await reply(c.ws, { ...taken, id: 'replyId' in taken ? taken.replyId : envelope.id });
    for (const note of taken.notifications || []) await notify(c, note);
    if (taken.after) await runCommand(c, taken.after);
  }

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
    state.connections.push(c);
    // One answer at a time per connection, so replies and their notifications keep their order.
    let queue = Promise.resolve();
    c.enqueue = (job) => {
      queue = queue.then(job).catch((e) => process.stderr.write(`testserver matching: ${e.message}\n`));
    };
    ws.on('message', (data, isBinary) => {
      const seq = state.nextSeq++;
      if (isBinary) {
        state.received.push({ seq, conn: c.conn, binaryBase64: data.toString('base64') });
        return;
      }
      const text = data.toString('utf8');
      let envelope = null;
      try {
        envelope = JSON.parse(text);
      } catch {
        envelope = null;
      }
      state.received.push({ seq, conn: c.conn, text, envelope });
      if (!envelope || typeof envelope !== 'object' || typeof envelope.method !== 'string') return;
      if (state.stalled) {
        state.held.push({ c, envelope });
        return;
      }
      c.enqueue(() => answer(c, envelope));
    });
    ws.on('close', (code, reason) => {
      c.open = false;
      c.closeCode = code;
      c.closeReason = reason.toString('utf8');
    });
    ws.on('error', () => {});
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
      state.stalled = Boolean(command.stall);
      if (!state.stalled) {
        for (const { c, envelope } of state.held.splice(0)) if (c.open) c.enqueue(() => answer(c, envelope));
      }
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

  context.addControl('GET', 'matching/received', (req, res) => sendJson(res, 200, { envelopes: state.received }));
  context.addControl('GET', 'matching/connections', (req, res) =>
    sendJson(res, 200, {
      connections: state.connections.map((c) => ({
        conn: c.conn,
        path: c.path,
        open: c.open,
        closeCode: c.closeCode,
        closeReason: c.closeReason,
      })),
    }),
  );
}

function installEntry(context) {
  let state = null;
  let failures = [];
  let held = [];
  let granted = [];
  let nextSeat = 1;

  context.onReset(() => {
    state = null;
    failures = [];
    for (const res of held) res.destroy();
    held = [];
    granted = [];
    nextSeat = 1;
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
        sendBody(res, 200, envelopeBytes(null, { cod: 400, msg: 'the body is not JSON' }));
        return 'matching';
      }
    }
    if (failure && failure.hold) {
      held.push(res);
    } else if (failure && failure.status !== undefined) {
      sendBody(res, failure.status, Buffer.from('failed', 'utf8'));
    } else if (failure) {
      sendBody(res, 200, envelopeBytes(null, { cod: failure.cod ?? 500, msg: failure.msg ?? 'failed', eac: failure.eac ?? 0 }));
    } else {
      const seatKey = `mseat-${nextSeat++}`;
      granted.push({ route: found.pattern, params: found.params, body: options, seatKey });
      const address = state.address ?? `ws://${req.headers.host}${PREFIX}/queue`;
      sendBody(res, 200, envelopeBytes({
        isChatRestricted: state.isChatRestricted,
        ingameServerInfo: { a: address, t: seatKey, rk: state.answerRoomKey ?? found.params.roomKey ?? state.roomKey },
      }));
    }
    return 'matching';
  });

  context.addControl('POST', 'game/matching', (req, res, body) => {
    const definition = readJson(body);
    state = {
      prefix: definition.prefix ?? '/api',
      isChatRestricted: definition.isChatRestricted ?? false,
      address: definition.address,
      roomKey: definition.roomKey ?? 'TEAM-1',
      answerRoomKey: definition.answerRoomKey,
    };
    granted = [];
    sendJson(res, 200, {});
  });
  context.addControl('POST', 'game/matching/fail', (req, res, body) => {
    const definition = readJson(body);
    if (!ROUTES.some(([, pattern]) => pattern === definition.route)) {
      return sendJson(res, 400, { error: 'matching/fail: unknown route' });
    }
    const times = definition.times ?? 1;
    failures.push({ ...definition, remaining: times === 0 ? -1 : times });
    return sendJson(res, 200, {});
  });
  context.addControl('GET', 'game/matching', (req, res) => sendJson(res, 200, { granted }));
}

function install(context) {
  installSocket(context);
  installEntry(context);
}

module.exports = { name: 'matching-socket', install };
