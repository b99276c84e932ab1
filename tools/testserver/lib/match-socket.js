'use strict';
// The match server's socket, on the plain HTTP port under /match (any path below it, any query):
// it speaks the game's envelope, answers each request from a scenario and records every frame it
// receives. One scenario serves every connection, so a client that reconnects goes on with it.
//
// Envelopes: the client sends {"method", "id", "time", "param"}; a reply is
// {"id", "time", "code", "msg"?, "result"?}, a notification {"method", "time", "param"}; "time" is
// the server clock in milliseconds since 1970 (the game's clock, lib/run-clock.js, unless the
// scenario gives one).
//
// POST /__control/match/scenario   {"methods": {"<method>": answer | [answer, ...]}, "default": answer}
//   (or {"file": path} naming a JSON file that holds it)
//   Replaces the scenario and its counters. A method's answers are used in order; the last one
//   repeats. A method the scenario does not name gets "default" ({"code": 200} unless given).
//   answer fields (all optional):
//     code (200), msg, result (left out unless given; null is sent as null),
//     delayMs (0)            wait this long before answering (real time: a late answer)
//     binary (false)         send the reply as a gzip binary frame instead of text
//     noReply (false)        record the request and never answer it
//     replyId                answer with this id instead of the request's
//     time / timeOffsetMs    the reply's "time": this value, or the game's clock + offset
//     text                   send this text instead of the reply envelope
//     notifications: [note]  pushed after the reply, in order; note = {method, param, binary,
//                            delayMs, time, timeOffsetMs}; a note's delayMs is the game's
//                            time (lib/run-clock.js): what the match does next
//     after: command         a command (below) run on this connection after the answer
// POST /__control/match/command    {"conn": n (default: the newest open connection), ...one of:}
//     "notify": note         push a notification
//     "close": code, "reason": text     close handshake with that code
//     "reset": true          reset the TCP connection (RST), no close frame
//     "drop": true           end the TCP connection (FIN) without a close frame
//     "stall": true | false  stop answering (every connection) / answer what was held, in order
//     "text": "..."          send this text frame as it is (e.g. malformed JSON)
//     "binaryBase64": "..."  send these bytes as a binary frame (e.g. not gzip)
//     "gzipText": "..."      send the gzip of this UTF-8 text as a binary frame
//     "gzipBase64": "..."    send the gzip of these bytes as a binary frame (e.g. not UTF-8)
//     "gzipZeros": n         send the gzip of n zero bytes as a binary frame (inflates past a bound)
//     "reply": {id, code, msg, result, binary}   a reply the scenario did not make (unknown ids)
//   A note (in a scenario or "notify") may name a catalogue payload instead: {"fixture": name}.
//   Answers {"conn": n}; 400 when no connection is open.
// GET /__control/match/received    {"envelopes": [{seq, conn, text, envelope | null}]} in arrival
//   order; "envelope" is the parsed text, null when it was not JSON. Binary frames are recorded
//   as {seq, conn, binaryBase64}.
// GET /__control/match/connections {"connections": [{conn, path, open, closeCode, closeReason}]}
// POST /__control/reset also clears the scenario and the records, ends open connections and counts
// connections and frames from 1 again.

const fs = require('fs');
const zlib = require('zlib');
const { WebSocketServer } = require('ws');
const { sendJson } = require('./http-io');
const { sendFrame, encode, scriptedConnections } = require('./socket-script');
const clock = require('./run-clock');

const PREFIX = '/match';

function install(context) {
  const wss = new WebSocketServer({ noServer: true, perMessageDeflate: false });
  const state = {
    scenario: { methods: {}, default: { code: 200 } },
    used: new Map(), // method -> answers taken
    received: [],
    connections: [], // {conn, path, ws, open, closeCode, closeReason}
    stalled: false,
    held: [], // [{entry, envelope}] requests that came while stalled
    nextConnection: 1,
    nextSeq: 1,
  };

  // Other modules hear of every frame recorded (lib/match-road.js keeps them in a file).
  const receivedHooks = [];
  const record = (entry) => {
    state.received.push(entry);
    for (const hook of receivedHooks) hook(entry);
  };
  context.onMatchReceived = (hook) => receivedHooks.push(hook);

  function reset() {
    for (const c of state.connections) if (c.open) c.ws.terminate();
    state.scenario = { methods: {}, default: { code: 200 } };
    state.used.clear();
    state.received.length = 0;
    state.connections.length = 0;
    state.stalled = false;
    state.held.length = 0;
    state.nextConnection = 1;
    state.nextSeq = 1;
  }
  context.onReset(reset);

  const stamp = (answer) => {
    if (typeof answer.time === 'number') return answer.time;
    return clock.now() + (typeof answer.timeOffsetMs === 'number' ? answer.timeOffsetMs : 0);
  };

  async function notify(c, note) {
    // {"fixture": name}: the catalogue's payload of that notification (lib/match-catalogue.js).
    if (typeof note.fixture === 'string' && context.matchFixture) note = context.matchFixture(note);
    if (note.delayMs) await clock.sleep(note.delayMs);
    const envelope = { method: note.method, time: stamp(note) };
    if ('param' in note) envelope.param = note.param;
    await sendFrame(c.ws, encode(envelope, Boolean(note.binary)), Boolean(note.binary));
  }

  const { connectionFor, runCommand, accept, stall, connectionList } = scriptedConnections(state, {
    name: 'match',
    faults: context.faultPlan,
    stamp,
    notify,
    ownCommand: (ws, command) => {
      if (typeof command.gzipZeros === 'number') return sendFrame(ws, zlib.gzipSync(Buffer.alloc(command.gzipZeros)), true);
      return undefined;
    },
    record,
    // A connection of its own: the match a queue found, for the account that joins it
    // (lib/queued-match.js).
    scriptFor: (c, envelope) => (context.matchScriptFor ? context.matchScriptFor(c, envelope) : undefined),
    // The rooms that play on their own (lib/room-play.js) answer their requests ahead of the script.
    // A guided match that plays on its own (lib/queued-match.js) answers first.
    refuse: (c, envelope, scripted) => (context.guidedAnswer ? context.guidedAnswer(c, envelope, scripted) : undefined)
      ?? (context.matchPlay ? context.matchPlay.answer(c, envelope, scripted) : undefined),
    // The match a queue found hears of every answer that is out (it ends with the win).
    after: (c, envelope, taken) => (context.matchAnswered ? context.matchAnswered(c, envelope, taken) : undefined),
  });

  function onConnection(ws, req) {
    const c = {
      conn: state.nextConnection++, path: req.url, host: req.headers.host, ws, open: true, closeCode: null, closeReason: null,
    };
    accept(c);
    ws.on('close', () => {
      if (context.matchPlay) context.matchPlay.closed(c);
    });
  }

  for (const { server, tls } of context.servers) {
    if (tls) continue;
    context.addUpgrade(server, (req, socket, head) => {
      const path = req.url.split('?')[0];
      if (path !== PREFIX && !path.startsWith(`${PREFIX}/`)) return false;
      wss.handleUpgrade(req, socket, head, (ws) => onConnection(ws, req));
      return true;
    });
  }

  // For other modules: sends frames on a connection in its order, as POST match/command does.
  // job(ws, helpers) runs when the connection's earlier answers are out; undefined: none is open.
  context.matchSend = (conn, job) => {
    const c = connectionFor(conn);
    if (!c) return undefined;
    c.enqueue(() => job(c.ws, { sendFrame, encode, stamp }));
    return c.conn;
  };

  // For other modules: pushes a notification on connection c after its earlier answers.
  context.matchPush = (c, note) => {
    if (c.open) c.enqueue(() => notify(c, note));
  };

  function useScenario(scenario) {
    state.scenario = {
      methods: scenario.methods && typeof scenario.methods === 'object' ? scenario.methods : {},
      default: scenario.default && typeof scenario.default === 'object' ? scenario.default : { code: 200 },
    };
    state.used.clear();
  }
  // For other modules: replaces the scenario and its counters, as POST match/scenario does.
  context.setMatchScenario = useScenario;

  context.addControl('POST', 'match/scenario', (req, res, body) => {
    let scenario = JSON.parse(body.toString('utf8') || '{}');
    // A scenario kept in a file: {"file": path}.
    if (typeof scenario.file === 'string') scenario = JSON.parse(fs.readFileSync(scenario.file, 'utf8'));
    useScenario(scenario);
    sendJson(res, 200, {});
  });

  context.addControl('POST', 'match/command', async (req, res, body) => {
    const command = JSON.parse(body.toString('utf8') || '{}');
    if ('stall' in command) {
      stall(command.stall);
      return sendJson(res, 200, {});
    }
    const c = connectionFor(command.conn);
    if (!c) return sendJson(res, 400, { error: 'no open match connection' });
    c.enqueue(() => runCommand(c, command));
    return sendJson(res, 200, { conn: c.conn });
  });

  context.addControl('GET', 'match/received', (req, res) => sendJson(res, 200, { envelopes: state.received }));
  context.addControl('GET', 'match/connections', (req, res) => sendJson(res, 200, connectionList()));
}

module.exports = { name: 'match-socket', install };
