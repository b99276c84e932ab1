'use strict';
// The broadcast rooms of the content set "lobby" (lib/broadcast-content.js) and the ready rooms:
// the live list in several languages, the scripted ready rooms, a ready room made through
// "/ingame/createOpen" and the match socket's "createOpenRoom" joining the list, and the join's
// password segment checked against the listed room, against the server as scripts/run starts it.

const test = require('node:test');
const assert = require('node:assert/strict');
const { launchServer } = require('../testing/server');
const WebSocket = require('ws');

function connect(url) {
  return new Promise((resolve, reject) => {
    const ws = new WebSocket(url);
    ws.on('open', () => resolve(ws));
    ws.on('error', reject);
  });
}
function request(ws, method, param) {
  return new Promise((resolve) => {
    const id = 7;
    ws.on('message', (data) => {
      const envelope = JSON.parse(data.toString());
      if (envelope.id === id) resolve(envelope);
    });
    ws.send(JSON.stringify({ method, id, time: 0, param }));
  });
}

test('live rooms in several languages, ready rooms listed and joined by their passwords', async (t) => {
  const { child, port } = await launchServer(['--signin', '--content', 'lobby']);
  t.after(() => child.kill());
  const api = async (method, route, body, session) => {
    const headers = session ? { 'X-Vh-Session': Buffer.from(JSON.stringify(session)).toString('base64') } : {};
    const res = await fetch(`http://127.0.0.1:${port}/api${route}`, { method, headers, body: body ? JSON.stringify(body) : undefined });
    return res.json();
  };
  const control = async (route) => (await fetch(`http://127.0.0.1:${port}/__control/${route}`)).json();
  const signed = (await api('POST', '/authenticate', { authProvider: 0, machineNum: 'm-host', authorizationCode: 'host' })).rst;
  const { session } = signed;

  const live = (await api('GET', '/broadcast/getAllRoom', null, session)).rst.broadcastRoomList;
  assert.deepEqual([...new Set(live.map((room) => room.lanc))].sort(), ['en', 'etc', 'ja', 'ko', 'th', 'vi']);
  assert.deepEqual(live.filter((room) => room.lanc === 'th').map((room) => room.ttl), ['Thai dawn', 'Thai noon']);
  assert.ok(live.some((room) => room.conc === ',Team'));
  for (const room of live) assert.match(room.wbad, /^https:\/\//);

  const listed = (await api('GET', '/broadcast/openRoomList', null, session)).rst.openRoomList;
  assert.deepEqual(listed.map((room) => room.rky), ['200001', '200002', '200003']);

  // The password segment: "0" for an open room, the room's own for a private one.
  const join = (key, pass) => api('POST', `/ingame/joinOpen/10/${key}/${pass}`, {}, session);
  const cases = [['200001', '0', 200], ['200001', 'x', 9300], ['200003', '4321', 200], ['200003', '0', 9300],
    ['200003', '1234', 9300], ['999999', 'any', 200]];
  for (const [key, pass, cod] of cases) assert.equal((await join(key, pass)).cod, cod, `${key} ${pass}`);
  const granted = (await control('game/room')).granted.filter((g) => g.route.startsWith('/ingame/joinOpen'));
  assert.deepEqual(granted.map((g) => g.path), cases.map(([key, pass]) => `/api/ingame/joinOpen/10/${key}/${pass}`));
  assert.equal(granted[2].params.roomKey, '200003');

  // A made ready room joins the list once its socket has created it.
  const seat = (await api('POST', '/ingame/createOpen/41', { ht: true }, session)).rst.ingameServerInfo;
  const ws = await connect(seat.a);
  t.after(() => ws.close());
  const made = await request(ws, 'createOpenRoom', {
    battleSeatKey: seat.t, openRoomInfo: { rky: seat.rk, ttl: 'Made here', bmd: 41, hobs: false, pwd: 'pw', enpz: false, pzm: {} },
  });
  assert.ok(made.result.roomKey);
  const after = (await api('GET', '/broadcast/openRoomList', null, session)).rst.openRoomList;
  const mine = after.find((room) => room.ttl === 'Made here');
  assert.equal(mine.rky, made.result.roomKey);
  assert.equal(mine.hun, signed.user.unm);
  assert.equal(mine.mc, 6);
  assert.equal((await join(mine.rky, '0')).cod, 9300, 'the made room has a password');
  assert.equal((await join(mine.rky, 'pw')).cod, 200);
});
