'use strict';
// The profile's statistics routes: the signed-in account's play counts, season records and recent
// games from its lobby's records, another player's number refused, and each route's scripted
// failure.

const test = require('node:test');
const assert = require('node:assert/strict');
const { launchServer, call } = require('../testing/server');
const { profileRecords, seasonsOf } = require('../lib/profile-records');

async function signedIn(t) {
  const { child, base } = await launchServer(['--signin']);
  t.after(() => child.kill());
  const player = (await call(base, 'POST', '/api/authenticate', {
    body: { authProvider: 0, machineNum: 'm-profile', authorizationCode: 'profile' },
  })).json.rst;
  const get = async (route, session = player.session) => (await call(base, 'GET', `/api${route}`, { session })).json;
  const control = async (method, name, body) => (await call(base, method, `/__control/${name}`, { body })).json;
  return { base, player, userNum: player.user.unm, get, control };
}

test('the seasons a client version asks for', () => {
  const cases = [['12.0.3', 12, 11], ['1.0.0', 1, 1], ['0.0.0', 0, 1], ['', 0, 1]];
  for (const [version, current, previous] of cases) {
    assert.deepEqual(seasonsOf(version), { current, previous }, version);
  }
});

test('the routes answer the account its own records and refuse another player number', async (t) => {
  const { get, control, userNum } = await signedIn(t);
  // Before any records: zero counts and empty lists, not an error.
  assert.deepEqual((await get('/users/playCount')).rst.characterPlayCount, { t: 0, m: 0, c: 0, w: 0 });
  assert.deepEqual((await get(`/users/${userNum}/histories`)).rst.battleHistories, []);
  assert.deepEqual((await get(`/battle/record/detailAll/0/${userNum}`)).rst.recordDetailList, []);

  const lobby = profileRecords({}, { userNum }, Date.now());
  await control('POST', 'game/lobby/account', { userNum, profileRecords: lobby.profileRecords });

  assert.deepEqual((await get('/users/playCount')).rst.characterPlayCount, { t: 20, m: 12, c: 1, w: 4 });
  const current = (await get(`/battle/record/detailAll/0/${userNum}`)).rst;
  assert.deepEqual(current.recordDetailList.map((d) => [d.chc, d.bmd]), [[9, 30], [1, 30], [47, 20]]);
  assert.ok(current.userRadarInfoList.some((r) => r.leg === 33), 'the league of the best points has its average');
  assert.ok(current.myRadarInfoList.some((r) => r.leg === 0 && r.chc === 0), 'the overall own average');
  const previous = (await get(`/battle/record/detailAll/1/${userNum}`)).rst;
  assert.equal(previous.recordDetailList.reduce((sum, d) => sum + d.pcnt, 0), 8);
  assert.equal(previous.recordDetailList.reduce((sum, d) => sum + d.wcnt, 0), 3);
  assert.deepEqual((await get(`/battle/record/detailAll/7/${userNum}`)).rst.recordDetailList, [], 'a season without records');

  const games = (await get(`/users/${userNum}/histories`)).rst.battleHistories;
  assert.equal(games.length, 12);
  assert.deepEqual([...new Set(games.map((g) => g.gmd))].sort(), [20, 30, 40, 50]);
  assert.ok(games.some((g) => g.pts === 65 * 60 + 10), 'one game of 65 minutes');
  assert.ok(games.some((g) => g.gmd === 40 && g.rts === g.bts), 'a drawn team game');

  const other = userNum + 1;
  assert.equal((await get(`/users/${other}/histories`)).cod, 9060);
  assert.equal((await get(`/battle/record/detailAll/0/${other}`)).cod, 9060);
  assert.equal((await get('/users/playCount', null)).cod, 9061, 'no session');
});

test('each route fails on its control as often as asked', async (t) => {
  const { get, control, userNum } = await signedIn(t);
  const routes = [
    ['playCount', '/users/playCount'],
    ['records', `/battle/record/detailAll/0/${userNum}`],
    ['histories', `/users/${userNum}/histories`],
  ];
  for (const [route, path] of routes) {
    await control('POST', 'game/profile-records/fail', { route, cod: 9300, msg: 'refused', times: 2 });
    assert.equal((await get(path)).cod, 9300, route);
    assert.equal((await get(path)).cod, 9300, route);
    assert.equal((await get(path)).cod, 200, `${route} answers again after its two failures`);
  }
  const refused = await call((await signedIn(t)).base, 'POST', '/__control/game/profile-records/fail', {
    body: { route: 'nickname' },
  });
  assert.equal(refused.status, 400);
  assert.equal((await control('GET', 'game/profile-records')).requests.length, 9);
});

test('a "profile" account is answered its play counts, two seasons and twelve recent games', async (t) => {
  const { child, base } = await launchServer(['--signin', '--content', 'profile']);
  t.after(() => child.kill());
  const player = (await call(base, 'POST', '/api/authenticate', {
    body: { authProvider: 0, machineNum: 'm-profile-set', authorizationCode: 'profile-set' },
  })).json.rst;
  const get = async (route) => (await call(base, 'GET', `/api${route}`, { session: player.session })).json;
  const userNum = player.user.unm;
  assert.equal((await get('/users/playCount')).rst.characterPlayCount.m, 12);
  // A client of the default version 0.0.0 asks for seasons 0 (current) and 1 (previous).
  assert.equal((await get(`/battle/record/detailAll/0/${userNum}`)).rst.battleRecord.blp, 3300);
  assert.equal((await get(`/battle/record/detailAll/1/${userNum}`)).rst.recordDetailList.length, 3);
  assert.equal((await get(`/users/${userNum}/histories`)).rst.battleHistories.length, 12);
});
