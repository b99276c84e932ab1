'use strict';
// The promotion routes on an account of --content characters,shop: boosts bought for 25 adaptation
// each (owned ones first, gold for the rest), the promotion at full adaptation only, the diary
// record, and each failing on its control.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { launchServer, call } = require('../testing/server');

test('boosts fill the adaptation, owned ones first, and a full adaptation promotes', async () => {
  const { child, base } = await launchServer(['--signin', '--content', 'characters,shop', '--game-content',
    path.join(__dirname, '..', '..', '..', 'content', 'server')]);
  try {
    const made = await call(base, 'POST', '/__control/game/signin/account/new', {
      body: { provider: 1, identity: 'promotion-1', nickname: 'Wren' },
    });
    const { encryptedUserNum } = made.json.account;
    const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: 'promotion-1' } });
    const { session } = login.json.rst;
    const get = async (url, expected = 200) => {
      const answer = await call(base, 'GET', `/api${url}`, { session });
      assert.equal(answer.json.cod, expected, `${url}: ${answer.json.msg}`);
      return { rst: answer.json.rst, headers: answer.headers };
    };
    const arden = async () => (await get('/characters')).rst.characters.find((c) => c.cls === 1);
    const boosts = async () => (await get('/inven')).rst.invenGoodsList.find((g) => g.c === '12-CHARACTER_EXP_25');

    assert.deepEqual([(await arden()).cpt, (await arden()).crd, (await arden()).ehx], [3, 1, 50]);
    assert.equal((await boosts()).a, 2);
    // Short of the maximum: no promotion.
    await get('/characters/enhance/1', 9310);

    // Three boosts with two owned: one bought at 100 gold of the 3,000.
    const first = await get('/characters/purchaseExp/1/3');
    assert.equal(first.rst.character.ehx, 125);
    assert.equal(first.rst.invenGoods.a, 0);
    assert.equal(first.headers['x-vh-gold'], '2900');
    assert.equal((await boosts()).a, 0);

    // None owned now: every boost is paid; too little gold refuses and changes nothing.
    await call(base, 'POST', '/__control/game/lobby/account', {
      body: { userNum: first.rst.character.unm, balances: { gld: 150 } },
    });
    await get('/characters/purchaseExp/1/2', 9302);
    assert.equal((await arden()).ehx, 125);
    await get('/characters/purchaseExp/1/0', 400);
    await get('/characters/purchaseExp/1/x', 400);
    await get('/characters/purchaseExp/77/1', 9300);

    // A scripted failure fails the route once, then it answers.
    await call(base, 'POST', '/__control/game/lobby/fail', { body: { route: '/characters/enhance/{cls}', cod: 500 } });
    await get('/characters/enhance/1', 500);
    const promoted = await get('/characters/enhance/1');
    assert.deepEqual([promoted.rst.character.crd, promoted.rst.character.ehx], [2, 0]);
    await get('/characters/enhance/1', 9310);

    // The diary record carries the character's flags and counts.
    await call(base, 'POST', '/__control/game/lobby/fail', {
      body: { route: '/users/{n}/selectDairyCharacter/{cls}', cod: 500 },
    });
    const unm = promoted.rst.character.unm;
    await get(`/users/${unm}/selectDairyCharacter/1`, 500);
    const record = await get(`/users/${unm}/selectDairyCharacter/1`);
    assert.equal(record.rst.character.cls, 1);
    await get(`/users/${unm}/selectDairyCharacter/77`, 9300);
  } finally {
    child.kill();
  }
});
