'use strict';
// The test server as the tests start it (its own process, on a free port, ready once it says so)
// and the requests they send it.

const path = require('path');
const { spawn } = require('child_process');
const WebSocket = require('ws');

const SERVER = path.join(__dirname, '..', 'server.js');

// Starts server.js with the arguments; resolves {child, port, base} once it prints its port and
// READY, and rejects when it exits first.
function launchServer(args) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [SERVER, ...args], { stdio: ['pipe', 'pipe', 'inherit'] });
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk.toString();
      const port = /PORT (\d+)/.exec(out);
      if (port && out.includes('READY')) {
        resolve({ child, port: Number(port[1]), base: `http://127.0.0.1:${port[1]}` });
      }
    });
    child.on('exit', (code) => reject(new Error(`server exited ${code}`)));
  });
}

// A request of the game API or the control API at `base`, with the signed-in session when given;
// {status, json, headers}, where json is the parsed answer, its text when it is no JSON, or null when
// empty, and headers the answer's headers by lower-case name.
async function call(base, method, url, { body, session } = {}) {
  const headers = { 'Content-Type': 'application/json' };
  if (session) headers['X-Vh-Session'] = Buffer.from(JSON.stringify(session)).toString('base64');
  const res = await fetch(base + url, { method, headers, body: body === undefined ? undefined : JSON.stringify(body) });
  const text = await res.text();
  let json = null;
  try {
    json = text ? JSON.parse(text) : null;
  } catch {
    json = text;
  }
  return { status: res.status, json, headers: Object.fromEntries(res.headers) };
}

// A WebSocket to the server, open; the envelopes it receives gather in `ws.envelopes`, parsed.
function connect(url) {
  return new Promise((resolve, reject) => {
    const ws = new WebSocket(url);
    ws.envelopes = [];
    ws.on('message', (data) => ws.envelopes.push(JSON.parse(data.toString())));
    ws.on('open', () => resolve(ws));
    ws.on('error', reject);
  });
}

module.exports = { launchServer, call, connect };
