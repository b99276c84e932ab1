'use strict';
// What the match socket (lib/match-socket.js) and the match-making socket (lib/matching-socket.js)
// share: a scenario's answers taken in order, replies in the game's envelope, the frame commands
// of their control APIs and the frames a connection receives. Each socket keeps its own time stamp
// and notifications.

const zlib = require('zlib');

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

// state: {scenario: {methods, default}, used, connections, stalled, held}. options:
//   name           the socket's name in messages ("match")
//   stamp(answer)  a reply's "time"
//   notify(c, note)    pushes a notification on connection c
//   ownCommand(ws, command)   a frame command only this socket knows; undefined when it is none
//   record(entry)  keeps a frame the socket received
//   scriptFor(c, envelope)    a connection's own scenario ({scenario, used}) for the requests from
//                  this one on, or undefined to go on with the shared one; asked until one is given
//   refuse(c, envelope, taken) an answer in place of the scripted one (a socket's own play refusing
//                  what it cannot do), or undefined
//   after(c, envelope, taken) runs once a request's scripted answer is out (a socket's own play);
//                  not for a request left unanswered
//   faults         the fault plan (lib/fault-plan.js: context.faultPlan), asked at every frame
//                  received; `name` is the socket's name in its plan ("match", "matching")
function scriptedConnections(state, {
  name, stamp, notify, ownCommand = () => undefined, record, scriptFor = () => undefined,
  refuse = () => undefined, after = () => undefined, faults,
}) {
  async function reply(ws, answer) {
    const envelope = { id: answer.id, time: stamp(answer), code: typeof answer.code === 'number' ? answer.code : 200 };
    if ('msg' in answer) envelope.msg = answer.msg;
    if ('result' in answer) envelope.result = answer.result;
    await sendFrame(ws, encode(envelope, Boolean(answer.binary)), Boolean(answer.binary));
  }

  // The open connection numbered `conn`, or the newest open one when no number is given.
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
    const own = ownCommand(ws, command);
    if (own !== undefined) return own;
    if (command.reply) return reply(ws, command.reply);
    throw new Error(`unknown ${name} command ${JSON.stringify(command)}`);
  }

  // The answer to `method` from a script ({scenario: {methods, default}, used}).
  function takeAnswer(script, method) {
    const { scenario, used } = script;
    const listed = scenario.methods[method];
    if (listed === undefined) return scenario.default;
    const answers = Array.isArray(listed) ? listed : [listed];
    if (answers.length === 0) return scenario.default;
    const taken = used.get(method) || 0;
    used.set(method, taken + 1);
    return answers[Math.min(taken, answers.length - 1)];
  }

  async function answer(c, envelope) {
    if (c.script === undefined) c.script = scriptFor(c, envelope);
    const scripted = takeAnswer(c.script ?? state, envelope.method);
    const taken = refuse(c, envelope, scripted) ?? scripted;
    if (taken.noReply) return;
    if (taken.delayMs) await sleep(taken.delayMs);
    if (typeof taken.text === 'string') await sendFrame(c.ws, taken.text, false);
    else await reply(c.ws, { ...taken, id: 'replyId' in taken ? taken.replyId : envelope.id });
    for (const note of taken.notifications || []) await notify(c, note);
    if (taken.after) await runCommand(c, taken.after);
    await after(c, envelope, taken);
  }

  // Takes a new connection c ({conn, path, ws, open, closeCode, closeReason}): records every frame
  // it sends and answers its requests one at a time, so replies and their notifications keep their
  // order. c.enqueue(job) runs a job after the connection's earlier answers.
  function accept(c) {
    state.connections.push(c);
    let queue = Promise.resolve();
    c.enqueue = (job) => {
      queue = queue.then(job).catch((e) => process.stderr.write(`testserver ${name}: ${e.message}\n`));
    };
    const ws = c.ws;
    ws.on('message', (data, isBinary) => {
      const seq = state.nextSeq++;
      if (isBinary) {
        record({ seq, conn: c.conn, binaryBase64: data.toString('base64') });
        if (faults) faults.frame(name, c, null, record, () => state.nextSeq++);
        return;
      }
      const text = data.toString('utf8');
      let envelope = null;
      try {
        envelope = JSON.parse(text);
      } catch {
        envelope = null;
      }
      record({ seq, conn: c.conn, text, envelope });
      // The fault plan (lib/fault-plan.js) may strike at this frame: the request is then left
      // unanswered on a connection that goes, or answered late.
      const struck = faults ? faults.frame(name, c, envelope, record, () => state.nextSeq++) : undefined;
      if (struck && struck.answer === false) return;
      if (!envelope || typeof envelope !== 'object' || typeof envelope.method !== 'string') return;
      if (state.stalled) {
        state.held.push({ c, envelope });
        return;
      }
      if (struck && struck.delayMs) c.enqueue(() => sleep(struck.delayMs));
      c.enqueue(() => answer(c, envelope));
    });
    ws.on('close', (code, reason) => {
      c.open = false;
      c.closeCode = code;
      c.closeReason = reason.toString('utf8');
    });
    ws.on('error', () => {});
  }

  // The control command "stall": true holds every request; false answers what was held, in order.
  function stall(on) {
    state.stalled = Boolean(on);
    if (!state.stalled) {
      for (const { c, envelope } of state.held.splice(0)) if (c.open) c.enqueue(() => answer(c, envelope));
    }
  }

  const connectionList = () => ({
    connections: state.connections.map((c) => ({
      conn: c.conn,
      path: c.path,
      open: c.open,
      closeCode: c.closeCode,
      closeReason: c.closeReason,
    })),
  });

  return { reply, connectionFor, runCommand, answer, accept, stall, connectionList };
}

module.exports = { sleep, sendFrame, encode, scriptedConnections };
