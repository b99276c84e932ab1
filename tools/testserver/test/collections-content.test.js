'use strict';
// The collections content set (lib/collections-content.js) over the characters set: the list
// computed from the account's skins and characters, the claim that grants the reward once and
// refuses an incomplete, rewarded, unknown or another player's collection, and the scripted
// failures of both routes.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { launchServer, call } = require('../testing/server');

test('an account under --content characters,collections counts its collections and claims once', async () => {
  const { child, base } = await launchServer(['--signin', '--content', 'characters,collections', '--game-content',
    path.join(__dirname, '..', '..', '..', 'content', 'server')]);
  try {
    const made = await call(base, 'POST', '/__control/game/signin/account/new', {
      body: { provider: 1, identity: 'collections-1', nickname: 'Wren' },
    });
    const { encryptedUserNum } = made.json.account;
    const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: 'collections-1' } });
    const { session } = login.json.rst;
    const get = async (url, expected = 200) => {
      const answer = await call(base, 'GET', `/api${url}`, { session });
      assert.equal(answer.json.cod, expected, `${url}: ${answer.json.msg}`);
      return { rst: answer.json.rst, headers: answer.headers };
    };
    const list = async () => (await get('/colletions/list')).rst.userCollectionList;

    const first = await list();
    const unm = first[0].unm;
    // 4: 101 owned (class 1 is free), 102 not; 9: 901 owned (class 9 bought), 902 a trial run out;
    // 11: both; 12: rewarded by the content set.
    assert.deepEqual(first.map((c) => [c.scd, c.vl, c.rwd]), [[4, 1, false], [9, 1, false], [11, 2, false], [12, 1, true]]);

    // Refusals, each with its code; nothing is granted by them.
    await get(`/colletions/reward/${unm}/4`, 9064);
    await get(`/colletions/reward/${unm}/12`, 9065);
    await get(`/colletions/reward/${unm}/99`, 9063);
    await get(`/colletions/reward/${unm + 1}/11`, 9062);
    await get('/colletions/reward/x/11', 400);

    // A scripted failure of each route, then the claim: 100 gems on the 1,000, once.
    await call(base, 'POST', '/__control/game/pass/fail', { body: { route: 'claim', cod: 500 } });
    await get(`/colletions/reward/${unm}/11`, 500);
    await call(base, 'POST', '/__control/game/pass/fail', { body: { route: 'collections', cod: 9300 } });
    await get('/colletions/list', 9300);
    const claimed = await get(`/colletions/reward/${unm}/11`);
    assert.deepEqual(claimed.rst, { goods: { c: '1-GEM', a: 100 }, userCollectionCode: 11 });
    assert.equal(claimed.headers['x-vh-gem'], '1100');
    await get(`/colletions/reward/${unm}/11`, 9065);
    assert.deepEqual((await list()).filter((c) => c.rwd).map((c) => c.scd), [11, 12]);

    // A skin bought since counts at once: collection 4 becomes complete.
    await get('/products/purchase/normal/skin_102');
    assert.equal((await list()).find((c) => c.scd === 4).vl, 2);
  } finally {
    child.kill();
  }
});
