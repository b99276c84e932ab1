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

test('the point draw: the free card waits on its timer, restarts it, and six paid cards refund duplicates', async () => {
  const { child, base } = await launchServer(['--signin', '--content', 'draws', '--game-content',
    path.join(__dirname, '..', '..', '..', 'content', 'server')]);
  try {
    const made = await call(base, 'POST', '/__control/game/signin/account/new', {
      body: { provider: 1, identity: 'points-1', nickname: 'Wren' },
    });
    const { encryptedUserNum, userNum } = made.json.account;
    const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: 'points-1' } });
    const { session } = login.json.rst;
    const get = async (url, expected = 200) => {
      const answer = await call(base, 'GET', `/api${url}`, { session });
      assert.equal(answer.json.cod, expected, `${url}: ${answer.json.msg}`);
      return { rst: answer.json.rst, headers: answer.headers };
    };

    // A new account's free card waits; drawn, it is the table's first line and the timer restarts.
    assert.equal((await get('/users/remainFreeGrpRouletteTime')).rst.remainTime, 0);
    const free = (await get('/users/freeGrpRoulette')).rst;
    assert.deepEqual(free.ProvideResult.prt.map((r) => [r.rgs.c, r.rdp]), [['4-102', false]]);
    assert.equal(free.ProvideResult.prt[0].cs.ckt, 102, 'the skin is owned, its record in the card');
    assert.ok(Number.isFinite(free.lastFreeGrpRouletteDtm));
    const left = (await get('/users/remainFreeGrpRouletteTime')).rst.remainTime;
    assert.ok(left > 86390 && left <= 86400, `a day left, not ${left}`);
    await get('/users/freeGrpRoulette', 9305);

    // A control sets the timer; it counts down from there.
    await call(base, 'POST', '/__control/game/lobby/account', { body: { userNum, remainFreeGrpRouletteTime: 90 } });
    const set = (await get('/users/remainFreeGrpRouletteTime')).rst.remainTime;
    assert.ok(set === 90 || set === 89, `90 s, not ${set}`);

    // Six paid cards walk on round the table: the skin again is a duplicate refunding its 30 points.
    const six = await get('/products/purchase/normal/roulette_grp_6');
    const cards = six.rst.provideResult.prt;
    assert.deepEqual(cards.map((r) => [r.rgs.c, r.rdp]), [['1-GOLD', false], ['4-102', true], ['1-GOLD', false],
      ['4-102', true], ['1-GOLD', false], ['4-102', true]]);
    assert.equal(six.headers['x-vh-gorrinpoint'], String(1200 - 550 + 3 * 30));

    // The free draw stalls and fails on its control.
    await call(base, 'POST', '/__control/game/lobby/account', { body: { userNum, remainFreeGrpRouletteTime: 0 } });
    await call(base, 'POST', '/__control/game/lobby/fail', { body: { route: '/users/freeGrpRoulette', cod: 9000 } });
    await get('/users/freeGrpRoulette', 9000);
    await get('/users/freeGrpRoulette');
  } finally {
    child.kill();
  }
});
