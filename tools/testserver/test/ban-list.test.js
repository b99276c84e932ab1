'use strict';
// The ban list as the lobby's ban popup reads it and the lobby summary's ban flags that show its
// button, against the server as scripts/run starts it (--signin): each account's bans are its own,
// set through POST /__control/game/lobby/account; a scripted failure answers once.

const test = require('node:test');
const assert = require('node:assert/strict');
const { launchServer } = require('../testing/server');


function client(port) {
  const api = async (method, route, body, session) => {
    const headers = session ? { 'X-Vh-Session': Buffer.from(JSON.stringify(session)).toString('base64') } : {};
    const res = await fetch(`http://127.0.0.1:${port}/api${route}`, { method, headers, body: body ? JSON.stringify(body) : undefined });
    return res.json();
  };
  const control = async (route, body) => {
    const res = await fetch(`http://127.0.0.1:${port}/__control/${route}`, { method: 'POST', body: JSON.stringify(body) });
    return { status: res.status, body: await res.json() };
  };
  const signIn = async (identity) =>
    (await api('POST', '/authenticate', { authProvider: 0, machineNum: `m-${identity}`, authorizationCode: identity })).rst;
  return { api, control, signIn };
}

const HOUR = 3600 * 1000;
const characterBan = (cls, modes) => ({ bml: modes, cls, bdtm: Date.now() - HOUR, edtm: Date.now() + HOUR });
const modeStatus = (mode, gst, fromHours, toHours) =>
  ({ bmd: mode, gst, bdtm: Date.now() + fromHours * HOUR, edtm: Date.now() + toHours * HOUR });

test('each account reads its own bans, and its lobby summary flags them', async (t) => {
  const { child, port } = await launchServer(['--signin']);
  t.after(() => child.kill());
  const { api, control, signIn } = client(port);
  const banned = await signIn('banned');
  const free = await signIn('free');

  const characterBanList = [characterBan(3, [20, 30])];
  const gameStatusBanList = [modeStatus(30, 11, -1, 1), modeStatus(20, 13, -1, 1)];
  const set = await control('game/lobby/account', { userNum: banned.user.unm, characterBanList, gameStatusBanList });
  assert.equal(set.status, 200);

  const bans = await api('GET', '/characters/banList', null, banned.session);
  assert.equal(bans.cod, 200);
  assert.deepEqual(bans.rst, { characterBanList, gameStatusBanList }, 'the short keys the client reads, as given');
  const lobby = (await api('GET', '/lobby', null, banned.session)).rst;
  assert.equal(lobby.existBanCharacter, true);
  assert.equal(lobby.existBanMode, true);

  const none = await api('GET', '/characters/banList', null, free.session);
  assert.deepEqual(none.rst, { characterBanList: null, gameStatusBanList: null });
  const freeLobby = (await api('GET', '/lobby', null, free.session)).rst;
  assert.equal(freeLobby.existBanCharacter, false);
  assert.equal(freeLobby.existBanMode, false);

  // Without a session the route answers the expired session, not somebody's bans.
  assert.equal((await api('GET', '/characters/banList')).cod, 9061);
});

test('a mode ban counts only while its period holds, and a named flag wins', async (t) => {
  const { child, port } = await launchServer(['--signin']);
  t.after(() => child.kill());
  const { api, control, signIn } = client(port);
  const player = await signIn('player');
  const flags = async () => {
    const lobby = (await api('GET', '/lobby', null, player.session)).rst;
    return [lobby.existBanCharacter, lobby.existBanMode];
  };
  const cases = [
    { name: 'not begun', list: [modeStatus(20, 11, 1, 2)], mode: false },
    { name: 'over', list: [modeStatus(20, 11, -2, -1)], mode: false },
    { name: 'released', list: [modeStatus(20, 13, -1, 1)], mode: false },
    { name: 'no end', list: [{ bmd: 20, gst: 11, bdtm: Date.now() - HOUR }], mode: false },
    { name: 'in force', list: [modeStatus(20, 11, -1, 1)], mode: true },
  ];
  for (const c of cases) {
    await control('game/lobby/account', { userNum: player.user.unm, gameStatusBanList: c.list, characterBanList: [] });
    assert.deepEqual(await flags(), [false, c.mode], c.name);
  }
  await control('game/lobby/account', { userNum: player.user.unm, lobby: { existBanMode: false, existBanCharacter: true } });
  assert.deepEqual(await flags(), [true, false], 'the summary\'s own flags');
});

test('a scripted failure of the ban list answers its next request only', async (t) => {
  const { child, port } = await launchServer([]);
  t.after(() => child.kill());
  const { api, control } = client(port);
  const characterBanList = [characterBan(17, [20])];
  await control('game/lobby', { characterBanList, gameStatusBanList: [] });
  assert.deepEqual((await api('GET', '/characters/banList')).rst, { characterBanList, gameStatusBanList: [] });

  assert.equal((await control('game/lobby/fail', { route: '/characters/banList', cod: 500 })).status, 200);
  const failed = await api('GET', '/characters/banList');
  assert.equal(failed.cod, 500);
  assert.equal((await api('GET', '/characters/banList')).cod, 200);
});
