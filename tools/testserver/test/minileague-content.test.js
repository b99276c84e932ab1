'use strict';
// The "community" content set's ranking and mini league: the season's 150 players with ties and
// the own row, the honour lists, the records route's user number, and a mini league joined, ended
// on the server's clock and rewarded in gems, with its refusals and a scripted failure.

const test = require('node:test');
const assert = require('node:assert/strict');
const { launchServer, call } = require('../testing/server');

async function signIn(base, machine) {
  return (await call(base, 'POST', '/api/authenticate', {
    body: { authProvider: 0, machineNum: machine, authorizationCode: machine },
  })).json.rst;
}

const sleep = (ms) => new Promise((resolve) => { setTimeout(resolve, ms); });

test('the ranking lists 150 players with ties beside the own row of equal points', async (t) => {
  const { child, base } = await launchServer(['--signin', '--content', 'community']);
  t.after(() => child.kill());
  const player = await signIn(base, 'm-r1');
  const get = async (route) => (await call(base, 'GET', `/api${route}`, { session: player.session })).json;

  const top = (await get('/rankings/top')).rst;
  assert.equal(top.rankings.length, 150);
  const points = top.rankings.map((row) => row.rankPoint);
  assert.ok(points.every((p, i) => i === 0 || p <= points[i - 1]), 'falling points');
  assert.ok(points.some((p, i) => i > 0 && p === points[i - 1]), 'ties');
  assert.equal(top.myRanking.rankPoint, 3400);
  assert.equal(top.myRanking.league, 33);
  assert.equal(top.myRanking.rank, 151, 'the server does not place the own row by ties');
  assert.equal(points.indexOf(3400), 69, 'the first row of the own points is the 70th');

  assert.equal((await get('/rankings/honor/2')).rst.honor.length, 120);
  assert.equal((await get('/rankings/honor/25')).rst.honor.length, 120);
  assert.deepEqual((await get('/rankings/honor/0')).rst.honor, []);

  const own = player.user.unm;
  assert.equal((await get(`/battle/record/all/3/${own}/30`)).cod, 200);
  assert.equal((await get(`/battle/record/all/3/${own + 1}/30`)).cod, 9060, 'another player\'s number');

  await call(base, 'POST', '/__control/game/lobby/fail', { body: { route: '/rankings/top', cod: 500 } });
  assert.equal((await get('/rankings/top')).cod, 500, 'the scripted failure');
  assert.equal((await get('/rankings/top')).cod, 200, 'only once');
});

test('a mini league joined makes a group of ten that ends on time and rewards gems', async (t) => {
  const { child, base } = await launchServer(['--signin', '--content', 'community', '--mini-league-seconds', '1']);
  t.after(() => child.kill());
  const player = await signIn(base, 'm-r2');
  const get = async (route) => call(base, 'GET', `/api${route}`, { session: player.session });

  const free = (await get('/miniLeague/current')).json.rst.miniLeague;
  assert.equal(free.u.groupId, null, 'free to join');
  assert.equal(free.u.tier, 1);
  assert.equal((await get('/miniLeague/reward')).json.cod, 9402, 'no group to reward');

  const joined = (await get('/miniLeague/join')).json.rst.miniLeague;
  assert.notEqual(joined.u.groupId, null);
  assert.equal(joined.e.length, 10);
  assert.deepEqual(joined.e.map((entry) => entry.rank), [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]);
  assert.equal(joined.m.nickname, player.user.nnm);
  assert.equal(joined.m.rank, 3);
  assert.ok(joined.g.expireDtm > Date.now() && joined.g.expireDtm <= Date.now() + 1000);
  assert.equal((await get('/miniLeague/join')).json.cod, 9400, 'already in a group');
  assert.equal((await get('/miniLeague/reward')).json.cod, 9401, 'not ended yet');

  await sleep(1100);
  const before = Number(player.user.gem ?? 0);
  const rewarded = await get('/miniLeague/reward');
  assert.equal(rewarded.json.cod, 200);
  assert.deepEqual(rewarded.json.rst.reward, { c: '1-GEM', a: 50 });
  assert.equal(rewarded.headers['x-vh-gem'], String(before + 50));
  assert.equal(rewarded.json.rst.miniLeague.u.groupId, null, 'free to join again');
  assert.equal(rewarded.json.rst.miniLeague.u.tier, 2, 'third place is promoted');
});
