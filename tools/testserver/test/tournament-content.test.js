'use strict';
// The "tournament" content set: the live schedule the tournament routes answer, the entry whose
// match plays in mode 50 and whose result is a won stage, the scripted ranks, the control call
// and a scripted failure of a route.

const test = require('node:test');
const assert = require('node:assert/strict');
const { launchServer, call, connect } = require('../testing/server');

async function waitFor(predicate, ms = 3000) {
  const deadline = Date.now() + ms;
  while (Date.now() < deadline) {
    const found = predicate();
    if (found) return found;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error('nothing came in time');
}

test('a tournament account plays a live two-stage schedule, wins its stage-1 match and ranks first', async (t) => {
  const { child, base } = await launchServer(['--signin', '--content', 'tournament', '--matching-seconds', '0.1']);
  t.after(() => child.kill());
  const player = (await call(base, 'POST', '/api/authenticate', { body: { authProvider: 0, machineNum: 'm-t', authorizationCode: 't' } })).json.rst;
  const session = player.session;
  const get = async (route) => (await call(base, 'GET', `/api${route}`, { session })).json;

  const before = Date.now();
  const summary = (await get('/tournament/summary')).rst;
  assert.equal(summary.stage, 1);
  assert.equal(summary.leagueBorder, 2, 'a WOLF-border player');
  assert.deepEqual(summary.modeSetting, { md: 10, sd: 20, ms: 2 });
  const began = before - summary.tournament.sd;
  assert.ok(began >= 59000 && began <= 61000, `stage 1 began ${began} ms before the first request`);
  assert.equal(summary.stateList.length, 5);
  assert.deepEqual(summary.userEntryList, []);

  const check = (await call(base, 'POST', '/api/tournament/lastUpdate', { body: { t: 2, lb: 2, s: 1 }, session })).json.rst;
  assert.deepEqual(check, { stg: 1, rk: 0, lb: 2, tm: 2 });

  const seat = (await call(base, 'POST', '/api/tournament/enter', { body: { t: 2, lb: 2, s: 1 }, session })).json.rst.ingameServerInfo;
  const queue = await connect(seat.a);
  queue.send(JSON.stringify({ method: 'EnterMatching', id: 1, time: 0, param: { matchingParam: { un: player.user.unm, bm: 50, bk: seat.t } } }));
  const found = await waitFor(() => queue.envelopes.find((e) => e.method === 'MatchingComplete'));
  queue.close();
  assert.match(found.param.roomKey, /^TN-/);
  const match = await connect(found.param.host);
  match.send(JSON.stringify({ method: 'joinMatchedRoom', id: 1, time: 0, param: { roomKey: found.param.roomKey, battleSeatKey: seat.t } }));
  const start = await waitFor(() => match.envelopes.find((e) => e.method === 'startGame'));
  match.close();
  assert.equal(start.param.mode, 50, 'a tournament match');

  const result = (await call(base, 'POST', '/api/battle/result', { body: {}, session })).json.rst.battleResult;
  assert.equal(result.rnk, 1);
  assert.equal(result.ts, 1, 'the first stage');
  assert.equal(result.tmfs, false, 'a preliminary');
  assert.equal(result.tlb, 2);
  const after = (await get('/tournament/summary')).rst;
  assert.deepEqual(after.userEntryList, [{ stg: 1, rk: 1, lb: 2, tm: 2 }]);
  assert.equal(after.rank, 1);
  const next = (await call(base, 'POST', '/api/battle/result', { body: {}, session })).json.rst.battleResult;
  assert.notEqual(next.ts, 1, 'a later result is no tournament stage');

  const rank = (await get('/tournament/rank/summary')).rst;
  assert.equal(rank.rankEntry.rk, 1);
  assert.equal(rank.rankEntryCount[2], 26, '25 scripted players and the account');
  assert.equal(rank.rankEntryCount[1], 25);
  const page = (await get('/tournament/rank/accrue/1/20/10')).rst.rankEntryList;
  assert.deepEqual(page.map((row) => row.rk), [21, 22, 23, 24, 25]);

  const advanced = (await call(base, 'POST', '/__control/tournament/live', { body: { advance: true } })).json.summary;
  assert.equal(advanced.stage, 2);
  const ended = (await call(base, 'POST', '/__control/tournament/live', { body: { end: true } })).json.summary;
  assert.equal(ended.stage, 0);
  assert.equal(ended.tournament, null);

  await call(base, 'POST', '/__control/game/lobby/fail', { body: { route: '/tournament/summary', cod: 9500, msg: 'down' } });
  assert.equal((await get('/tournament/summary')).cod, 9500, 'the route fails once');
  assert.equal((await get('/tournament/summary')).cod, 200);
});
