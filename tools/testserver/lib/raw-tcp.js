'use strict';
// A raw TCP peer for hand-made WebSocket bytes, on a port of its own announced as RAWTCP.
//
// A test registers a script (POST /__control/raw/script, body {"steps": [...]}, answer {"id": n})
// and connects to ws://127.0.0.1:<RAWTCP>/raw/<n>. The peer reads the request head up to its
// blank line, then runs the steps in order:
//
//   {"op": "handshake",                 a 101 response with the right Sec-WebSocket-Accept, unless
//    "statusLine": "...",               another status line,
//    "accept": "wrong"|"none"|"upper",  a wrong, missing or upper-cased accept value,
//    "headers": [[name, value], ...],   headers instead of Upgrade and Connection,
//    "padBytes": n,                     an extra header that makes the block n bytes longer,
//    "noBlankLine": true,               no blank line at the end (the header never ends),
//    "append": "<base64>",              bytes sent in the same write, right behind the response
//    "chunkBytes": n, "intervalMs": m}  sent in pieces of n bytes, m ms apart
//   {"op": "send", "data": "<base64>", "chunkBytes": n, "intervalMs": m}
//   {"op": "wait", "ms": n}
//   {"op": "waitFrames", "count": n, "timeoutMs": m}   until the client has sent n frames
//   {"op": "end"}                       close the TCP connection (FIN) without a close frame
//   {"op": "destroy"}                   reset it
// After the last step the peer stays connected and silent until the client closes.
//
// GET /__control/raw/log?id=n gives {"request": head text, "frames": [{opcode, fin, masked,
// payloadBase64}], "clientEnded": bool} for the script's connection.

const crypto = require('crypto');
const net = require('net');
const { sendJson } = require('./http-io');

const GUID = '258EAFA5-E914-47DA-95CA-C5AB0DC85B11';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Splits the client's frames (always masked) off the front of the buffer.
function takeFrames(state) {
  for (;;) {
    const b = state.pending;
    if (b.length < 2) return;
    const fin = (b[0] & 0x80) !== 0;
    const opcode = b[0] & 0x0f;
    const masked = (b[1] & 0x80) !== 0;
    let length = b[1] & 0x7f;
    let at = 2;
    if (length === 126) {
      if (b.length < 4) return;
      length = b.readUInt16BE(2);
      at = 4;
    } else if (length === 127) {
      if (b.length < 10) return;
      length = Number(b.readBigUInt64BE(2));
      at = 10;
    }
    const maskAt = at;
    if (masked) at += 4;
    if (b.length < at + length) return;
    const payload = Buffer.from(b.subarray(at, at + length));
    if (masked) for (let i = 0; i < payload.length; i++) payload[i] ^= b[maskAt + (i % 4)];
    state.frames.push({ opcode, fin, masked, payloadBase64: payload.toString('base64') });
    state.pending = b.subarray(at + length);
    for (const waiter of state.waiters.splice(0)) waiter();
  }
}

async function write(socket, bytes, step) {
  const chunk = step.chunkBytes || bytes.length || 1;
  for (let at = 0; at < bytes.length; at += chunk) {
    if (socket.destroyed) return;
    socket.write(bytes.subarray(at, at + chunk));
    if (step.intervalMs && at + chunk < bytes.length) await sleep(step.intervalMs);
  }
}

function handshakeBytes(step, key) {
  const lines = [step.statusLine || 'HTTP/1.1 101 Switching Protocols'];
  const headers = step.headers || [
    ['Upgrade', 'websocket'],
    ['Connection', 'Upgrade'],
  ];
  for (const [name, value] of headers) lines.push(`${name}: ${value}`);
  let accept = crypto.createHash('sha1').update(key + GUID).digest('base64');
  if (step.accept === 'wrong') accept = crypto.createHash('sha1').update(`${key}x${GUID}`).digest('base64');
  if (step.accept === 'upper') accept = accept.toUpperCase();
  if (step.accept !== 'none') lines.push(`Sec-WebSocket-Accept: ${accept}`);
  if (step.padBytes) lines.push(`X-Padding: ${'p'.repeat(Math.max(0, step.padBytes - 13))}`);
  let text = lines.join('\r\n') + '\r\n';
  if (!step.noBlankLine) text += '\r\n';
  const head = Buffer.from(text, 'latin1');
  return step.append ? Buffer.concat([head, Buffer.from(step.append, 'base64')]) : head;
}

async function run(socket, state, script) {
  for (const step of script.steps) {
    if (socket.destroyed) return;
    switch (step.op) {
      case 'handshake':
        await write(socket, handshakeBytes(step, state.key), step);
        break;
      case 'send':
        await write(socket, Buffer.from(step.data || '', 'base64'), step);
        break;
      case 'wait':
        await sleep(step.ms || 0);
        break;
      case 'waitFrames': {
        const until = Date.now() + (step.timeoutMs || 10000);
        while (state.frames.length < step.count && Date.now() < until && !state.clientEnded) {
          await Promise.race([new Promise((resolve) => state.waiters.push(resolve)), sleep(50)]);
        }
        break;
      }
      case 'end':
        socket.end();
        return;
      case 'destroy':
        socket.destroy();
        return;
      default:
        throw new Error(`unknown step ${step.op}`);
    }
  }
}

async function install(context) {
  const scripts = new Map(); // id -> { steps, state }
  let nextId = 1;
  context.onReset(() => scripts.clear());

  context.addControl('POST', 'raw/script', (req, res, body) => {
    const script = JSON.parse(body.toString('utf8'));
    if (!Array.isArray(script.steps)) throw new SyntaxError('steps must be an array');
    const id = nextId++;
    scripts.set(id, { steps: script.steps, state: null });
    sendJson(res, 200, { id });
  });
  context.addControl('GET', 'raw/log', (req, res) => {
    const id = Number(new URL(req.url, 'http://x').searchParams.get('id'));
    const script = scripts.get(id);
    if (!script) return sendJson(res, 404, { error: `no script ${id}` });
    const s = script.state;
    return sendJson(res, 200, {
      request: s ? s.request : null,
      frames: s ? s.frames : [],
      clientEnded: s ? s.clientEnded : false,
    });
  });

  const server = net.createServer((socket) => {
    socket.setNoDelay(true);
    let head = Buffer.alloc(0);
    let state = null;
    socket.on('error', () => {});
    socket.on('end', () => {
      if (state) state.clientEnded = true;
      socket.end();
    });
    socket.on('close', () => {
      if (state) {
        state.clientEnded = true;
        for (const waiter of state.waiters.splice(0)) waiter();
      }
    });
    socket.on('data', (data) => {
      if (state) {
        state.pending = Buffer.concat([state.pending, data]);
        takeFrames(state);
        return;
      }
      head = Buffer.concat([head, data]);
      const end = head.indexOf('\r\n\r\n');
      if (end < 0) return;
      const request = head.subarray(0, end).toString('latin1');
      const match = /^GET \/raw\/(\d+)[ ?]/.exec(request);
      const script = match ? scripts.get(Number(match[1])) : undefined;
      if (!script) {
        socket.destroy();
        return;
      }
      const keyLine = /\r\nSec-WebSocket-Key: *([^\r]*)/i.exec(request);
      state = {
        request,
        key: keyLine ? keyLine[1].trim() : '',
        frames: [],
        waiters: [],
        pending: head.subarray(end + 4),
        clientEnded: false,
      };
      script.state = state;
      takeFrames(state);
      run(socket, state, script).catch((e) => {
        process.stderr.write(`testserver raw: ${e.message}\n`);
        socket.destroy();
      });
    });
  });
  context.announce('RAWTCP', await context.listen(server));
}

module.exports = { name: 'raw-tcp', install };
