'use strict';
// Faults on a seeded plan: the match socket, the match-making socket and the HTTP API drop, reset,
// stall or close a connection when the plan says so, as a phone network or a failing server does.
//
// POST /__control/faults  {seed (1), faults: [entry, ...]}   replaces the plan; answers as GET
//   entry: {socket: "match" | "matching" | "http", kind, when, ms, code, reason, under}
//     kind, on a socket: "drop" (TCP close, no close frame), "reset" (TCP reset), "stall" (the
//       connection answers nothing for `ms` milliseconds, then goes on in order), "close" (a close
//       handshake with `code`, 1000 by default, and `reason`);
//     kind, on "http": "drop" (the connection closed before the answer), "reset", "stall" (the
//       answer held `ms` milliseconds), "status" (an answer with the HTTP status `code`, 503 by
//       default, and a plain body);
//     when: {frames: n} the n-th frame (request) received on that socket since the plan was set
//       (1 = the first), over all its connections; {method: name, nth (1)} right after the nth
//       frame of that method ("attackFieldCharacter"; on "http" a path such as "/battle/result",
//       matched at the end of the request's path); {random: {min (1), max}} a frame count drawn
//       from the seed when the plan is set (GET shows it as `frames`);
//     under ("/api/"): on "http", only requests whose path starts with it are counted or struck.
//   Each entry strikes once. A frame (request) that a drop, reset or close strikes is recorded
//   and never answered; a stall answers it late.
// GET /__control/faults   {seed, faults: [{index, socket, kind, when, ms, code, struck: null |
//   {at, seq, conn, method}}], counts: {match, matching, http}}
// POST /__control/faults/clear   forgets the plan (so does POST /__control/reset)
//
// Every fault struck is also put in the struck socket's received records, beside the frames
// (GET /__control/match/received, GET /__control/matching/received: {seq, conn, fault}), and in
// the request log on the struck request's own entry (GET /__control/requests: `fault`).

const { sendJson, readJson } = require('./http-io');
const { sleep } = require('./socket-script');

const SOCKETS = ['match', 'matching', 'http'];
const SOCKET_KINDS = ['drop', 'reset', 'stall', 'close'];
const HTTP_KINDS = ['drop', 'reset', 'stall', 'status'];

// A small seeded generator (mulberry32): the same seed draws the same plan on every machine.
function seeded(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

class PlanError extends Error {}

function readEntry(raw, index, draw) {
  if (raw === null || typeof raw !== 'object') throw new PlanError(`fault ${index}: an object expected`);
  const socket = raw.socket;
  if (!SOCKETS.includes(socket)) throw new PlanError(`fault ${index}: socket must be one of ${SOCKETS.join(', ')}`);
  const kinds = socket === 'http' ? HTTP_KINDS : SOCKET_KINDS;
  if (!kinds.includes(raw.kind)) throw new PlanError(`fault ${index}: kind on ${socket} must be one of ${kinds.join(', ')}`);
  const when = raw.when ?? {};
  const entry = { index, socket, kind: raw.kind, struck: null };
  if (Number.isInteger(when.frames) && when.frames >= 1) {
    entry.when = { frames: when.frames };
  } else if (typeof when.method === 'string' && when.method !== '') {
    const nth = when.nth === undefined ? 1 : when.nth;
    if (!Number.isInteger(nth) || nth < 1) throw new PlanError(`fault ${index}: when.nth must be 1 or more`);
    entry.when = { method: when.method, nth };
    entry.seen = 0;
  } else if (when.random && typeof when.random === 'object') {
    const min = when.random.min === undefined ? 1 : when.random.min;
    const max = when.random.max;
    if (!Number.isInteger(min) || !Number.isInteger(max) || min < 1 || max < min) {
      throw new PlanError(`fault ${index}: when.random needs whole numbers 1 <= min <= max`);
    }
    entry.when = { random: { min, max }, frames: min + Math.floor(draw() * (max - min + 1)) };
  } else {
    throw new PlanError(`fault ${index}: when must be {frames}, {method} or {random}`);
  }
  if (raw.kind === 'stall') {
    if (!Number.isFinite(raw.ms) || raw.ms < 0) throw new PlanError(`fault ${index}: a stall needs ms, 0 or more`);
    entry.ms = raw.ms;
  }
  if (raw.kind === 'close') {
    const code = raw.code === undefined ? 1000 : raw.code;
    // What a server may send in a close frame (1005, 1006 and 1015 are never sent).
    const valid = Number.isInteger(code) && ((code >= 1000 && code <= 1014 && ![1004, 1005, 1006].includes(code)) ||
      (code >= 3000 && code <= 4999));
    if (!valid) throw new PlanError(`fault ${index}: ${code} is no close code a server may send`);
    entry.code = code;
    entry.reason = typeof raw.reason === 'string' ? raw.reason : '';
  }
  if (raw.kind === 'status') {
    const code = raw.code === undefined ? 503 : raw.code;
    if (!Number.isInteger(code) || code < 400 || code > 599) throw new PlanError(`fault ${index}: status needs a code 400-599`);
    entry.code = code;
  }
  if (socket === 'http') entry.under = typeof raw.under === 'string' ? raw.under : '/api/';
  return entry;
}

function install(context) {
  let plan = { seed: 1, faults: [] };
  let counts = { match: 0, matching: 0, http: 0 };

  const clear = () => {
    plan = { seed: 1, faults: [] };
    counts = { match: 0, matching: 0, http: 0 };
  };
  context.onReset(clear);

  // The entry that strikes at this frame (the count already taken), or undefined.
  function due(socket, count, name) {
    for (const entry of plan.faults) {
      if (entry.socket !== socket || entry.struck) continue;
      if (entry.when.frames !== undefined) {
        if (entry.when.frames === count) return entry;
      } else if (name !== undefined && matchesName(socket, entry.when.method, name)) {
        entry.seen += 1;
        if (entry.seen === entry.when.nth) return entry;
      }
    }
    return undefined;
  }
  const matchesName = (socket, wanted, name) => (socket === 'http' ? name.endsWith(wanted) : name === wanted);

  const describe = (entry) => {
    const out = { index: entry.index, socket: entry.socket, kind: entry.kind, when: entry.when, struck: entry.struck };
    if (entry.ms !== undefined) out.ms = entry.ms;
    if (entry.code !== undefined) out.code = entry.code;
    if (entry.reason !== undefined) out.reason = entry.reason;
    if (entry.under !== undefined) out.under = entry.under;
    return out;
  };
  const fault = (entry) => {
    const out = { index: entry.index, socket: entry.socket, kind: entry.kind };
    if (entry.ms !== undefined) out.ms = entry.ms;
    if (entry.code !== undefined) out.code = entry.code;
    return out;
  };

  // For the two sockets (lib/socket-script.js): a frame c received; `record(entry)` keeps a
  // record beside the frames. Returns {answer: false} when the frame goes unanswered (the
  // connection is gone), {delayMs} when it is answered late, or undefined.
  context.faultPlan = {
    frame(socket, c, envelope, record, nextSeq) {
      counts[socket] += 1;
      const method = envelope && typeof envelope.method === 'string' ? envelope.method : undefined;
      const entry = due(socket, counts[socket], method);
      if (!entry) return undefined;
      entry.struck = { at: new Date().toISOString(), seq: nextSeq(), conn: c.conn, frame: counts[socket], method: method ?? null };
      record({ seq: entry.struck.seq, conn: c.conn, fault: { ...fault(entry), frame: counts[socket], method: method ?? null } });
      process.stderr.write(`testserver faults: ${entry.socket} ${entry.kind} at frame ${counts[socket]} (${method ?? '-'})\n`);
      const ws = c.ws;
      if (entry.kind === 'stall') return { delayMs: entry.ms };
      // After the connection's earlier answers, as a real drop would cut them short or not.
      c.enqueue(async () => {
        if (entry.kind === 'drop') ws._socket.destroy();
        else if (entry.kind === 'reset') ws._socket.resetAndDestroy();
        else ws.close(entry.code, entry.reason);
      });
      return { answer: false };
    },

    // For the HTTP server (server.js): undefined when no fault strikes this request, else
    // {fault, answered, struck}: answered true when the request is done with (dropped, reset or
    // answered with the status), false when it goes on to its answer after a stall.
    async request(req, res) {
      const path = req.url.split('?')[0];
      const counted = plan.faults.some((e) => e.socket === 'http' && path.startsWith(e.under));
      if (!counted) return undefined;
      counts.http += 1;
      const entry = due('http', counts.http, path);
      if (!entry || !path.startsWith(entry.under)) return undefined;
      // The request's own log entry (server.js) gives the seq once it is recorded.
      entry.struck = { at: new Date().toISOString(), seq: null, conn: null, frame: counts.http, method: path };
      const record = { ...fault(entry), frame: counts.http, method: path };
      process.stderr.write(`testserver faults: http ${entry.kind} at request ${counts.http} (${req.method} ${path})\n`);
      if (entry.kind === 'stall') {
        await sleep(entry.ms);
        return { fault: record, answered: false, struck: entry.struck };
      }
      if (entry.kind === 'drop') req.socket.destroy();
      else if (entry.kind === 'reset') req.socket.resetAndDestroy();
      else {
        const body = Buffer.from(`fault ${entry.code}`, 'utf8');
        res.writeHead(entry.code, { 'Content-Type': 'text/plain', 'Content-Length': body.length, Connection: 'close' });
        res.end(body);
      }
      return { fault: record, answered: true, struck: entry.struck };
    },
  };

  const answerPlan = (res) => sendJson(res, 200, { seed: plan.seed, faults: plan.faults.map(describe), counts });

  context.addControl('POST', 'faults', (req, res, body) => {
    const definition = readJson(body);
    const seed = definition.seed === undefined ? 1 : definition.seed;
    if (!Number.isInteger(seed)) return sendJson(res, 400, { error: 'seed must be a whole number' });
    if (!Array.isArray(definition.faults)) return sendJson(res, 400, { error: 'faults must be a list' });
    const draw = seeded(seed);
    let faults;
    try {
      faults = definition.faults.map((raw, index) => readEntry(raw, index, draw));
    } catch (e) {
      if (e instanceof PlanError) return sendJson(res, 400, { error: e.message });
      throw e;
    }
    plan = { seed, faults };
    counts = { match: 0, matching: 0, http: 0 };
    return answerPlan(res);
  });
  context.addControl('GET', 'faults', (req, res) => answerPlan(res));
  context.addControl('POST', 'faults/clear', (req, res) => {
    clear();
    answerPlan(res);
  });
}

module.exports = { name: 'fault-plan', install, seeded };
