'use strict';
// A match socket as the tests drive it: every envelope the server sends is kept in order on the
// socket, requests are numbered from 1, and the waits poll what has come.

const WebSocket = require('ws');

// Opens the socket at url; resolves it once open, with `envelopes` (all received, in order).
function connect(url) {
  return new Promise((resolve, reject) => {
    const ws = new WebSocket(url);
    ws.envelopes = [];
    ws.nextId = 1;
    ws.on('message', (data) => ws.envelopes.push(JSON.parse(data.toString())));
    ws.on('open', () => resolve(ws));
    ws.on('error', reject);
  });
}

// Sends one request envelope; returns its id.
function send(ws, method, param = {}) {
  const id = ws.nextId++;
  ws.send(JSON.stringify({ method, id, time: 0, param }));
  return id;
}

// Resolves the predicate's first truthy value, polled every 20 ms; rejects after ms.
async function waitFor(predicate, ms = 8000) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    const found = predicate();
    if (found) return found;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error('nothing came in time');
}

const reply = (ws, id) => waitFor(() => ws.envelopes.find((e) => e.id === id));
const notice = (ws, method) => waitFor(() => ws.envelopes.find((e) => e.method === method));

module.exports = { connect, send, waitFor, reply, notice };
