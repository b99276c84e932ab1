'use strict';
// A real WebSocket peer (the `ws` package) on the plain HTTP port, under /ws/:
//
//   /ws/echo      sends every message back as it came (text as text, binary as binary)
//   /ws/command   runs each text message as a JSON command (below)
//   /ws/nopong    like /ws/command, but never answers a ping
//
// Commands (one JSON object per text message):
//   {"text": "..."}                          send a text message
//   {"gzipJson": value}                      send a binary message: gzip of the value's JSON
//   {"fragments": ["a", "b"], "binary": b,   send one message in those fragments, with a ping
//    "pingBetween": true}                    between the first two when asked
//   {"large": n, "binary": b}                send one message of n bytes; byte i is i % 251 (as
//                                            text: "a" + i % 26)
//   {"flood": n, "size": s, "binary": b}     send n messages of s bytes as fast as the socket takes
//                                            them, then the text "flood-done"
//   {"ping": "payload"}                      send a ping; the pong is logged and reported back as
//                                            the text "pong:" + its payload
//   {"close": code, "reason": "..."}         close handshake with that code (none: empty payload)
//   {"terminate": true}                      drop the TCP connection without a close frame
//
// Every connection's events are logged for GET /__control/ws/log:
//   {"events": [{conn, type: "open"|"message"|"ping"|"pong"|"close", ...}]}
// "open" carries the request's path and headers ([[name, value], ...] as received), "message"
// the text or {binary: true, length, base64}, "ping"/"pong" the payload as text, "close" the
// code and reason the client sent.

const zlib = require('zlib');
const { WebSocketServer } = require('ws');
const { sendJson } = require('./http-io');

const PREFIX = '/ws/';

function patternBytes(n) {
  const bytes = Buffer.allocUnsafe(n);
  for (let i = 0; i < n; i++) bytes[i] = i % 251;
  return bytes;
}

// ASCII letters, as a buffer: ws sends it as a text frame without converting it again.
function patternText(n) {
  const bytes = Buffer.allocUnsafe(n);
  for (let i = 0; i < n; i++) bytes[i] = 97 + (i % 26);
  return bytes;
}

function install(context) {
  const events = [];
  let nextConnection = 1;
  context.onReset(() => {
    events.length = 0;
  });
  context.addControl('GET', 'ws/log', (req, res) => sendJson(res, 200, { events }));

  const answering = new WebSocketServer({ noServer: true, perMessageDeflate: false });
  const silent = new WebSocketServer({ noServer: true, perMessageDeflate: false, autoPong: false });

  const send = (ws, data, options) =>
    new Promise((resolve, reject) => ws.send(data, options, (e) => (e ? reject(e) : resolve())));

  async function runCommand(ws, command) {
    if (typeof command.text === 'string') return send(ws, command.text, { binary: false });
    if ('gzipJson' in command) {
      return send(ws, zlib.gzipSync(Buffer.from(JSON.stringify(command.gzipJson), 'utf8')), { binary: true });
    }
    if (Array.isArray(command.fragments)) {
      const binary = Boolean(command.binary);
      const parts = command.fragments;
      for (let i = 0; i < parts.length; i++) {
        await send(ws, Buffer.from(parts[i], 'utf8'), { binary, fin: i === parts.length - 1 });
        if (i === 0 && command.pingBetween) ws.ping(Buffer.from('between', 'utf8'));
      }
      return undefined;
    }
    if (typeof command.large === 'number') {
      const binary = Boolean(command.binary);
      return send(ws, binary ? patternBytes(command.large) : patternText(command.large), { binary });
    }
    if (typeof command.flood === 'number') {
      const binary = Boolean(command.binary);
      const payload = binary ? patternBytes(command.size) : patternText(command.size);
      for (let i = 0; i < command.flood; i++) {
        // Wait for the socket to drain now and then so memory stays bounded.
        if (ws._socket.writableLength > 4 * 1024 * 1024 || i === command.flood - 1) await send(ws, payload, { binary });
        else ws.send(payload, { binary });
      }
      return send(ws, 'flood-done', { binary: false });
    }
    if (typeof command.ping === 'string') return ws.ping(Buffer.from(command.ping, 'utf8'));
    if ('close' in command) {
      if (command.close === null) return ws.close();
      return ws.close(command.close, command.reason || '');
    }
    if (command.terminate) return ws.terminate();
    throw new Error(`unknown command ${JSON.stringify(command)}`);
  }

  function onConnection(ws, req, path) {
    const conn = nextConnection++;
    const headers = [];
    for (let i = 0; i + 1 < req.rawHeaders.length; i += 2) headers.push([req.rawHeaders[i], req.rawHeaders[i + 1]]);
    events.push({ conn, type: 'open', path, headers });
    let queue = Promise.resolve();
    ws.on('message', (data, isBinary) => {
      if (path === 'echo') {
        ws.send(data, { binary: isBinary });
        if (!isBinary || data.length <= 65536) {
          events.push(
            isBinary
              ? { conn, type: 'message', binary: true, length: data.length, base64: data.toString('base64') }
              : { conn, type: 'message', text: data.toString('utf8') },
          );
        } else {
          events.push({ conn, type: 'message', binary: true, length: data.length });
        }
        return;
      }
      const text = data.toString('utf8');
      events.push({ conn, type: 'message', text });
      let command;
      try {
        command = JSON.parse(text);
      } catch {
        return;
      }
      // One command at a time, so that the fragments of two messages never interleave.
      queue = queue
        .then(() => runCommand(ws, command))
        .catch((e) => process.stderr.write(`testserver ws: ${e.message}\n`));
    });
    ws.on('ping', (data) => events.push({ conn, type: 'ping', data: data.toString('utf8') }));
    ws.on('pong', (data) => {
      events.push({ conn, type: 'pong', data: data.toString('utf8') });
      if (ws.readyState === ws.OPEN) ws.send(`pong:${data.toString('utf8')}`);
    });
    ws.on('close', (code, reason) => events.push({ conn, type: 'close', code, reason: reason.toString('utf8') }));
    ws.on('error', () => {});
  }

  // Other modules' WebSocket paths: handler(req, socket, head) returns true when it took the
  // upgrade. Without a taker an unknown path is refused by dropping the connection.
  const takers = new Map(); // server -> [handler]
  context.addUpgrade = (server, handler) => {
    if (!takers.has(server)) takers.set(server, []);
    takers.get(server).push(handler);
  };

  for (const { server, tls } of context.servers) {
    if (tls) continue;
    server.on('upgrade', (req, socket, head) => {
      const path = req.url.startsWith(PREFIX) ? req.url.slice(PREFIX.length).split('?')[0] : '';
      const wss = path === 'nopong' ? silent : path === 'echo' || path === 'command' ? answering : null;
      if (!wss) {
        for (const taker of takers.get(server) || []) if (taker(req, socket, head)) return;
        socket.destroy();
        return;
      }
      wss.handleUpgrade(req, socket, head, (ws) => onConnection(ws, req, path));
    });
  }
}

module.exports = { name: 'websocket', install };
