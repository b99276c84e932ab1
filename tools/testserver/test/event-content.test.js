'use strict';
// The event routes against a test's events: the attendance list, the first-purchase claim, the two
// event-quest lists and the quest clear with its refusals, each scriptable to fail; and the events
// a new account is given on its first visit.

const test = require('node:test');
const assert = require('node:assert/strict');
const { launchServer } = require('../testing/server');
const { install, seedFirstVisitEvents } = require('../lib/event-content');


function startServer() {
  return launchServer([]);
}

async function serve(t) {
  const { child, port } = await startServer();
  t.after(() => child.kill());
  const base = `http://127.0.0.1:${port}`;
  const api = async (route) => (await fetch(`${base}/api${route}`)).json();
  const control = async (method, name, body) => {
    const res = await fetch(`${base}/__control/${name}`, { method, body: body ? JSON.stringify(body) : undefined });
    return { status: res.status, body: await res.json() };
  };
  return { api, control };
}

const NOW = Date.UTC(2026, 0, 5, 12);

test('a new account gets three attendance records, one counted now, and three gem quests', () => {
  const account = { userNum: 7, user: {} };
  const events = seedFirstVisitEvents(account, NOW);
  assert.equal(account.events, events);
  assert.deepEqual(events.attendanceEventRecords.map((r) => [r.eid, r.cnt, r.atv, r.rwd]),
    [[1, 3, true, false], [3, 1, false, false], [5, 4, false, false]]);
  assert.ok(events.attendanceEventRecords.every((r) => r.ed > NOW));
  assert.deepEqual(events.quests.map((q) => [q.qpid, q.qd, q.c, q.r, q.rt]),
    [[701, 3001, true, false, 10], [702, 3002, false, false, 10], [703, 3003, true, true, 10]]);
});

test('an attendance counted at this visit is told by the lobby entry that counted it, and never again', () => {
  const responders = [];
  let saved = 0;
  const context = {
    onReset() {}, addResponder: (r) => responders.push(r), addControl() {}, saveAccounts: () => { saved += 1; },
  };
  install(context);
  const account = { userNum: 7, user: {} };
  seedFirstVisitEvents(account, NOW);
  const counted = (answer) => answer.attendanceEventRecords.map((r) => r.atv);

  assert.deepEqual(counted(context.lobbyEventsOf(account)), [true, false, false], 'the entry that counted it');
  assert.deepEqual(counted(account.events), [false, false, false], 'what the event list answers from then on');
  assert.deepEqual(counted(context.lobbyEventsOf(account)), [false, false, false], 'a later entry of the lobby');
  assert.equal(saved, 1, 'the account is kept once the count is told');
  assert.deepEqual(account.events.attendanceEventRecords.map((r) => r.cnt), [3, 1, 4], 'the days stay counted');
  assert.equal(context.lobbyEventsOf({ userNum: 8 }), null, 'an account without events has none');
});

test('the routes answer the test events, claim once and refuse what cannot be claimed', async (t) => {
  const { api, control } = await serve(t);
  const account = { userNum: 7 };
  const seeded = seedFirstVisitEvents(account, NOW);
  await control('POST', 'game/events', { ...seeded, quests: [...seeded.quests, { qpid: 9, qd: 4000, c: true, r: false, rt: 12 }] });

  const list = await api('/event/list');
  assert.equal(list.cod, 200);
  assert.deepEqual(list.rst.attendanceEventRecords.map((r) => r.eid), [1, 3, 5]);
  assert.deepEqual((await api('/quest/gemEvent')).rst.progressList.map((q) => q.qpid), [701, 702, 703]);
  assert.deepEqual((await api('/quest/voteEvent')).rst.progressList.map((q) => q.qpid), [9]);

  const claim = await api('/users/firstInAppEvent/33');
  assert.equal(claim.cod, 200);
  assert.equal(claim.rst.attendanceEventRecord.rwd, true);
  assert.deepEqual(claim.rst.provideResult.gs, { c: '2-33', a: 1 });
  assert.equal((await api('/users/firstInAppEvent/31')).cod, 9113);

  const cleared = await api('/quest/clear/701');
  assert.deepEqual([cleared.cod, cleared.rst.progress.r, cleared.rst.reward], [200, true, { c: '1-GEM', a: 50 }]);
  const refusals = [['/quest/clear/701', 9113], ['/quest/clear/702', 9112], ['/quest/clear/5', 9111]];
  for (const [route, cod] of refusals) assert.equal((await api(route)).cod, cod, route);
});

test('each route fails as scripted, and a route it does not hold is refused', async (t) => {
  const { api, control } = await serve(t);
  await control('POST', 'game/events', { attendanceEventRecords: [{ eid: 3, cnt: 0, rwd: false }] });
  assert.equal((await api('/users/firstInAppEvent/31')).cod, 9112, 'no purchase counted yet');
  assert.equal((await control('POST', 'game/events/fail', { route: '/event/list', cod: 500 })).status, 200);
  assert.equal((await control('POST', 'game/events/fail', { route: '/quest/clear/{qpid}', cod: 9113, times: 0 })).status, 200);
  assert.equal((await api('/event/list')).cod, 500);
  assert.equal((await api('/event/list')).cod, 200, 'one failure only');
  assert.equal((await api('/quest/clear/1')).cod, 9113);
  assert.equal((await api('/quest/clear/1')).cod, 9113, 'times 0 fails every request');
  assert.equal((await control('POST', 'game/events/fail', { route: '/nothing' })).status, 400);
  assert.deepEqual((await control('GET', 'game/events')).body.requests.slice(0, 2),
    ['/api/users/firstInAppEvent/31', '/api/event/list']);
});
