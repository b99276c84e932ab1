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
