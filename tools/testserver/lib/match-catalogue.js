'use strict';
// The match notifications' payloads: one fixture per notification of the client's catalogue, in
// the records' wire keys (scenarios/notifications/catalogue.json; null = sent without "param").
//
// POST /__control/match/fixture   {"name": n | "names": [n, ...], "conn"?, "binary"?, "param"?, "merge"?}
//   Pushes the named notifications on the connection (default: the newest open one), in order and
//   back to back as one burst, so they all arrive before the client's next step.
//     binary: true | false (default) | "alternate"   gzip binary frames: all, none, every second one
//     param:  the payload to send instead of the fixture (one name only; null sends none)
//     merge:  {name: {key: value}} keys replaced in that fixture's payload (top level)
//   Answers {"conn": n, "sent": [names]}; 400 for a name without fixture or no open connection.
// GET /__control/match/fixtures    {"fixtures": {name: payload}}
// In a scenario: a notification {"fixture": name} (with binary/delayMs as usual) sends its payload.

const fs = require('fs');
const path = require('path');
const { sendJson } = require('./http-io');

const FILE = path.join(__dirname, '..', 'scenarios', 'notifications', 'catalogue.json');

function install(context) {
  const fixtures = JSON.parse(fs.readFileSync(FILE, 'utf8')).fixtures;
  const has = (name) => Object.prototype.hasOwnProperty.call(fixtures, name);

  // The note with its payload: the fixture's, unless the note gives its own.
  const resolve = (note, merge) => {
    if (!has(note.fixture)) throw new Error(`no notification fixture ${note.fixture}`);
    const resolved = { ...note, method: note.method || note.fixture };
    delete resolved.fixture;
    if (!('param' in note)) {
      const payload = fixtures[note.fixture];
      if (payload !== null) resolved.param = merge ? { ...payload, ...merge } : payload;
    }
    return resolved;
  };
  context.matchFixture = (note) => resolve(note);

  context.addControl('GET', 'match/fixtures', (req, res) => sendJson(res, 200, { fixtures }));

  context.addControl('POST', 'match/fixture', (req, res, body) => {
    const command = JSON.parse(body.toString('utf8') || '{}');
    const names = Array.isArray(command.names) ? command.names : [command.name];
    const missing = names.filter((name) => typeof name !== 'string' || !has(name));
    if (missing.length > 0) return sendJson(res, 400, { error: `no fixture for ${JSON.stringify(missing)}` });
    const merges = command.merge && typeof command.merge === 'object' ? command.merge : {};
    const notes = names.map((name, index) => {
      const note = { fixture: name };
      if (names.length === 1 && 'param' in command) note.param = command.param;
      const binary = command.binary === 'alternate' ? index % 2 === 1 : Boolean(command.binary);
      return { ...resolve(note, merges[name]), binary };
    });
    const conn = context.matchSend(command.conn, async (ws, { sendFrame, encode, stamp }) => {
      // Every frame is handed to the socket before any is awaited: one burst.
      const sent = notes.map((note) => {
        const envelope = { method: note.method, time: stamp(note) };
        if ('param' in note) envelope.param = note.param;
        return sendFrame(ws, encode(envelope, note.binary), note.binary);
      });
      await Promise.all(sent);
    });
    if (conn === undefined) return sendJson(res, 400, { error: 'no open match connection' });
    return sendJson(res, 200, { conn, sent: names });
  });
}

module.exports = { name: 'match-catalogue', install };
