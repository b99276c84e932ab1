'use strict';
// The draws content set (lib/draw-content.js) through the routes that serve it: a new account has
// the draw and exchange products on sale and its balances, a season draw answers its goods from
// the table in a fixed order, an owned goods comes back as a duplicate paying credit, and a draw
// the account cannot pay is refused.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { launchServer, call } = require('../testing/server');

test('a new account under --content draws buys season draws answered from the table in turn', async () => {
  const { child, base } = await launchServer(['--signin', '--content', 'draws', '--game-content',
    path.join(__dirname, '..', '..', '..', 'content', 'server')]);
  try {
    const made = await call(base, 'POST', '/__control/game/signin/account/new', {
      body: { provider: 1, identity: 'draws-1', nickname: 'Wren' },
    });
    const { encryptedUserNum } = made.json.account;
    const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: 'draws-1' } });
    const { session } = login.json.rst;
    const get = async (url, expected = 200) => {
      const answer = await call(base, 'GET', `/api${url}`, { session });
      assert.equal(answer.json.cod, expected, `${url}: ${answer.json.msg}`);
      return { rst: answer.json.rst, headers: answer.headers };
    };

    const { productIds } = (await get('/products/all')).rst;
    for (const id of ['roulette_season_1', 'roulette_season_11', 'mileage_skin_103', 'credit_gold_2000']) {
      assert.ok(productIds.includes(id), id);
    }
    assert.ok(!productIds.includes('roulette_pass_1'), 'the pass draw is off schedule');

    // One draw: the table's first line, the legend skin, new to the account.
    const one = await get('/products/purchase/normal/roulette_season_1');
    assert.equal(one.headers['x-vh-gem'], '4700');
    assert.deepEqual(one.rst.provideResult.prt.map((r) => [r.rgs.c, r.rgs.rgg.grd, r.rdp]), [['4-102', 'SS', false]]);

    // Eleven more walk on from there, round the table: the skins come back as duplicates with credit.
    const eleven = await get('/products/purchase/normal/roulette_season_11');
    const results = eleven.rst.provideResult.prt;
    assert.equal(results.length, 11);
    assert.deepEqual(results.slice(0, 6).map((r) => r.rgs.c), ['4-103', '4-901', '1-GOLD', '1-GOLD', '1-GOLD', '4-102']);
    const again = results[5];
    assert.equal(again.rdp, true, 'the skin drawn first is owned now');
    assert.equal(again.cbr, 1.5);
    assert.equal(results.find((r) => r.rgs.c === '1-GOLD').rdp, false, 'gold is never a duplicate');
    assert.equal(eleven.headers['x-vh-gem'], '1700');

    // 1,700 gems left: another eleven-draw is refused.
    await get('/products/purchase/normal/roulette_season_11', 9302);
  } finally {
    child.kill();
  }
});
