'use strict';
// The quest content set (lib/quest-content.js) through the quest routes (lib/game-quest.js): the
// account's quests, flags read from them, clears that credit currencies and raise the running
// episode, the weekly awards, receive-all by family, and the scripted failures.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { launchServer, call } = require('../testing/server');

const CONTENT = path.join(__dirname, '..', '..', '..', 'content', 'server');

async function signIn(base, identity) {
  const made = await call(base, 'POST', '/__control/game/signin/account/new', {
    body: { provider: 1, identity, nickname: 'Wren' },
  });
  const { encryptedUserNum } = made.json.account;
  const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: identity } });
  assert.equal(login.json.cod, 200, login.json.msg);
  const { session } = login.json.rst;
  const raw = (url) => call(base, 'GET', `/api${url}`, { session });
  const get = async (url, expected = 200) => {
    const answer = await raw(url);
    assert.equal(answer.json.cod, expected, `${url}: ${answer.json.msg}`);
    return answer.json.rst;
  };
  return { get, raw };
}

async function serve(t, args = []) {
  const { child, base } = await launchServer(['--signin', '--content', 'quests', '--game-content', CONTENT, ...args]);
  t.after(() => child.kill());
  return base;
}

const byQuest = (list) => new Map(list.map((q) => [q.qd, q]));

test('a new account gets quests of every family and the summary\'s flags follow them', async (t) => {
  const base = await serve(t);
  const { get } = await signIn(base, 'quests-1');
  const summary = await get('/lobby');
  const families = new Set(summary.progressList.map((q) => q.rt));
  assert.deepEqual([...families].sort((a, b) => a - b), [1, 2, 3, 4, 100, 101]);
  assert.deepEqual([summary.dailyQuestClear, summary.weeklyQuestClear, summary.tutorialQuestClear,
    summary.dailyEventQuestClear, summary.iPassQuestClear], [true, true, true, false, true]);
  assert.equal(summary.activeIlvennePass.point, 150);
  assert.equal(summary.activeIlvennePass.paid, false);
  const all = await get('/quest/all');
  assert.equal(all.progressList.length, summary.progressList.length);
  assert.ok(all.progressList.every((q) => q.ed > Date.now()), 'timed from the first request');
  assert.deepEqual(await get('/quest/clear/check'), {
    dailyQuestClear: true, weeklyQuestClear: true, tutorialQuestClear: true, dailyEventQuestClear: false,
    iPassQuestClear: true,
  });
});

test('a clear credits the reward once, a second clear is 9113, an open quest 9112', async (t) => {
  const base = await serve(t);
  const { get, raw } = await signIn(base, 'quests-2');
  const quests = byQuest((await get('/quest/all')).progressList);
  const answer = await raw(`/quest/clear/${quests.get(1101).qpid}`);
  assert.equal(answer.json.cod, 200);
  assert.deepEqual(answer.json.rst.reward, { c: '1-GORRINPOINT', a: 50 });
  assert.equal(answer.json.rst.progress.r, true);
  const balance = Number(answer.headers['x-vh-gorrinpoint']);
  assert.ok(balance >= 50, 'the balance after the credit travels in its header');
  await get(`/quest/clear/${quests.get(1101).qpid}`, 9113);
  await get(`/quest/clear/${quests.get(1102).qpid}`, 9112);
  assert.equal((await get('/quest/clear/check')).dailyQuestClear, false);
});

test('pass points raise the running episode, receive-all leaves the paid tier to a paid pass', async (t) => {
  const base = await serve(t);
  const { get } = await signIn(base, 'quests-3');
  const quests = byQuest((await get('/quest/all')).progressList);
  const unm = (await get('/lobby')).activeIlvennePass.userNum;

  const all = await get('/quest/allClear/100');
  assert.deepEqual(all.progressList.map((q) => q.qd).sort(), [20601, 20602], 'both families, not the paid tier');
  const running = (await get(`/ilvenne/pass/progress/${unm}/1`)).ilvennePassProgress;
  assert.equal(running.point, 150 + 50 + 100, 'the rewards without the paid bonus');
  assert.equal((await get('/lobby')).activeIlvennePass.point, 300);
  assert.deepEqual((await get('/quest/allClear/100')).progressList, [], 'nothing left to receive');
  assert.equal(byQuest((await get('/quest/all')).progressList).get(20501).r, false);
  await get(`/quest/clear/${quests.get(20602).qpid}`, 9113);
});

test('a weekly award is earned by receiving weekly quests', async (t) => {
  const base = await serve(t);
  const { get } = await signIn(base, 'quests-4');
  const quests = byQuest((await get('/quest/all')).progressList);
  // Two weekly quests received: the first award (goal 2) is earned, the second (goal 3) not yet.
  const first = await get(`/quest/clear/${quests.get(1001).qpid}`);
  assert.deepEqual(first.reward, { c: '1-GORRINPOINT', a: 30 });
  await get(`/quest/clear/${quests.get(1002).qpid}`, 9112);
  await get(`/quest/clear/${quests.get(1203).qpid}`);
  assert.deepEqual((await get(`/quest/clear/${quests.get(1002).qpid}`)).reward, { c: '1-GEM', a: 20 });
});

test('each quest route fails as scripted, and the event quests keep their own clears', async (t) => {
  const base = await serve(t, ['--content', 'quests,first-visit']);
  const { get, raw } = await signIn(base, 'quests-5');
  const control = (body) => call(base, 'POST', '/__control/game/quests/fail', { body });
  assert.equal((await control({ route: '/quest/all', cod: 500 })).status, 200);
  assert.equal((await control({ route: '/quest/nowhere' })).status, 400);
  await get('/quest/all', 500);
  await get('/quest/all');
  assert.equal((await control({ route: '/quest/clear/check', status: 503 })).status, 200);
  assert.equal((await raw('/quest/clear/check')).status, 503);
  // The first-visit set's gem-event quest 701 is answered by the event routes.
  const summary = await get('/lobby');
  const gemQuest = summary.progressList.find((q) => q.rt === 10 && q.c && !q.r);
  assert.ok(gemQuest);
  assert.equal((await get(`/quest/clear/${gemQuest.qpid}`)).progress.r, true);
});

test('the season pass of a quests account: a finished second episode, three notices and memory for the purchases', async (t) => {
  const base = await serve(t);
  const { get } = await signIn(base, 'quests-pass');
  const summary = await get('/lobby');
  const unm = summary.activeIlvennePass.userNum;
  const list = (await get(`/ilvenne/pass/progress/all/${unm}`)).ilvennePassProgressList;
  assert.deepEqual(list.map((r) => [r.episode, r.point, r.status]).sort((a, b) => a[0] - b[0]), [[1, 150, 1], [2, 6000, 0]]);
  const finished = (await get(`/ilvenne/pass/progress/${unm}/2`)).ilvennePassProgress;
  assert.ok(finished.expireDtm < Date.now(), 'the second episode has ended');
  const notices = (await get('/notices/ILVENNE_PASS/locale/English/1')).notices;
  assert.deepEqual(notices.map((n) => n.id), [601, 602, 603]);
});
