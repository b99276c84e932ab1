'use strict';
// The pass content set (lib/pass-content.js) through the routes that serve it: the lobby summary's
// running episode is also what the pass routes answer for that episode, in the progress list and
// as the episode's own record with its rewards.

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
  const get = async (url, expected = 200) => {
    const answer = await call(base, 'GET', `/api${url}`, { session });
    assert.equal(answer.json.cod, expected, `${url}: ${answer.json.msg}`);
    return answer.json.rst;
  };
  return { get };
}

test('a new account under --content pass runs episode 1 at 1,250 points on every pass route', async () => {
  const { child, base } = await launchServer(['--signin', '--content', 'pass', '--game-content', CONTENT]);
  try {
    const { get } = await signIn(base, 'pass-1');
    const running = (await get('/lobby')).activeIlvennePass;
    assert.equal(running.episode, 1);
    assert.equal(running.point, 1250);
    assert.ok(running.expireDtm > Date.now());
    const unm = running.userNum;

    const list = (await get(`/ilvenne/pass/progress/all/${unm}`)).ilvennePassProgressList;
    assert.deepEqual(list.map((r) => [r.episode, r.point]), [[1, 1250]], 'the file\'s record of episode 1 gives way');

    const one = await get(`/ilvenne/pass/progress/${unm}/1`);
    assert.equal(one.ilvennePassProgress.point, 1250);
    assert.deepEqual(one.ilvennePassRewardList, []);
    const none = await get(`/ilvenne/pass/progress/${unm}/7`);
    assert.equal(none.ilvennePassProgress, null, 'an episode never opened');
    await get(`/ilvenne/pass/progress/${unm}/seven`, 400);
  } finally {
    child.kill();
  }
});

test('without the set the pass routes answer the file\'s records', async () => {
  const { child, base } = await launchServer(['--signin', '--game-content', CONTENT]);
  try {
    const { get } = await signIn(base, 'pass-2');
    assert.equal((await get('/lobby')).activeIlvennePass, null);
    const answer = await call(base, 'GET', '/__control/game/pass');
    assert.equal(answer.status, 200);
    const list = (await get('/ilvenne/pass/progress/all/5')).ilvennePassProgressList;
    assert.deepEqual(list.map((r) => [r.episode, r.point, r.userNum]), [[1, 350, 5]]);
  } finally {
    child.kill();
  }
});

test('the pass routes that change the record change the one the summary carries', async () => {
  const { child, base } = await launchServer(['--signin', '--content', 'pass', '--game-content', CONTENT]);
  try {
    const made = await call(base, 'POST', '/__control/game/signin/account/new', {
      body: { provider: 1, identity: 'pass-3', nickname: 'Wren' },
    });
    const login = await call(base, 'POST', '/api/login', {
      body: { encryptedUserNum: made.json.account.encryptedUserNum, machineNum: 'pass-3' },
    });
    const { session } = login.json.rst;
    const send = async (method, url, body, expected = 200) => {
      const answer = await call(base, method, `/api${url}`, { session, body });
      assert.equal(answer.json.cod, expected, `${url}: ${answer.json.msg}`);
      return answer.json.rst;
    };
    const running = (await send('GET', '/lobby')).activeIlvennePass;
    const unm = running.userNum;

    // The paid pass and its points are paid in Experiment Memory: refused while short.
    await send('POST', '/ilvenne/pass/progress/paid/progress/False', running, 9302);
    await call(base, 'POST', '/__control/game/lobby/account/balance', { body: { userNum: unm, em: 2300 } });
    assert.equal((await send('POST', '/ilvenne/pass/progress/paid/progress/False', running)).ilvennePassProgress.paid, true);
    await send('POST', '/ilvenne/pass/progress/paid/progress/True', running, 9304);
    assert.equal((await send('POST', '/ilvenne/pass/progress/paid/500/False', running)).ilvennePassProgress.point, 1750);
    assert.equal((await send('GET', '/lobby')).activeIlvennePass.point, 1750, 'the summary\'s record moved too');
    const all = await send('POST', '/ilvenne/pass/reward/add/Available/1', running);
    assert.equal(all.ilvennePassRewardList.length, 34, 'both rows of steps 1 to 17');
    assert.deepEqual(all.ilvennePassRewardList.slice(0, 3).map((r) => [r.step, r.paid]), [[1, false], [1, true], [2, false]]);
    assert.deepEqual((await send('POST', '/ilvenne/pass/reward/add/Available/1', running)).ilvennePassRewardList, []);
    assert.equal((await send('GET', `/ilvenne/pass/progress/${unm}/1`)).ilvennePassRewardList.length, 34);
    // One record a slot, and only a slot the points reach.
    assert.equal((await send('GET', '/ilvenne/pass/reward/add/1/10/False')).ilvennePassReward.step, 10);
    await send('GET', '/ilvenne/pass/reward/add/1/30/False', undefined, 9307);
    await send('GET', '/ilvenne/pass/reward/add/1/61/False', undefined, 9306);
    assert.equal((await send('POST', '/ilvenne/pass/progress/paid/0/True', running)).ilvennePassProgress.point, 3250);
    await send('POST', '/ilvenne/pass/progress/paid/0/True', running, 9302);
    assert.equal((await send('GET', '/ilvenne/pass/reward/add/1/30/False')).ilvennePassReward.step, 30);
    assert.equal((await send('POST', '/ilvenne/pass/progress/status/0', running)).ilvennePassProgress.status, 0);

    const opened = (await send('GET', `/ilvenne/pass/progress/add/${unm}/2`)).ilvennePassProgress;
    assert.deepEqual([opened.episode, opened.point, opened.status], [2, 0, 1]);
    assert.equal((await send('GET', `/ilvenne/pass/progress/all/${unm}`)).ilvennePassProgressList.length, 2);
    await send('POST', '/ilvenne/pass/progress/status/1', { episode: 7 }, 9300);

    assert.equal((await call(base, 'POST', '/__control/game/pass/fail', { body: { route: 'paid', hold: true } })).status, 200);
    assert.equal((await call(base, 'POST', '/__control/game/pass/fail', { body: { route: 'reward', cod: 9113 } })).status, 200);
    await send('GET', '/ilvenne/pass/reward/add/1/30/False', undefined, 9113);
    assert.equal((await call(base, 'POST', '/__control/game/pass/fail', { body: { route: 'nowhere' } })).status, 400);
  } finally {
    child.kill();
  }
});
