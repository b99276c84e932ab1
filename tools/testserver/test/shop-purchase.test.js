'use strict';
// The shop's purchase routes: the price taken off the balance of the product's currency, the
// single-precision sale price of a promotion, the balance in the currency headers, the refusals and
// a scripted failure.

const test = require('node:test');
const assert = require('node:assert/strict');
const { launchServer } = require('../testing/server');


function startServer() {
  return launchServer([]);
}

test('purchases charge the currency, answer the grant and the balance headers', async (t) => {
  const { child, port } = await startServer();
  t.after(() => child.kill());
  const base = `http://127.0.0.1:${port}`;
  const control = (method, route, body) =>
    fetch(`${base}/__control/${route}`, { method, body: body ? JSON.stringify(body) : undefined }).then((r) => r.json());
  const api = async (method, route) => {
    const res = await fetch(`${base}/api${route}`, { method });
    return { gem: res.headers.get('x-vh-gem'), body: await res.json() };
  };

  const grant = { igs: { c: '21-SMILE', a: 1 } };
  await control('POST', 'game/shop', {
    prefix: '/api',
    balance: { GEM: 10000, GOLD: 5 },
    purchases: {
      league_elephant: { method: 'GEM', price: 9900, provideResult: grant },
      gold_pack: { method: 'GOLD', price: 1000 },
    },
    promotions: [{ pid: 'league_elephant', pt: 2, pmd: 7, dpc: 30 }],
  });

  const promoted = await api('POST', '/products/purchase/promotion/league_elephant/2/7');
  assert.equal(promoted.body.cod, 200);
  assert.deepEqual(promoted.body.rst.provideResult, grant);
  // 9900 at 30 % is 6930 in single precision (double precision would give 6929).
  assert.equal(promoted.gem, String(10000 - 6930));

  const normal = await api('GET', '/products/purchase/normal/league_elephant');
  assert.equal(normal.body.cod, 9302, 'the full price no longer fits the balance');
  assert.equal(normal.gem, null, 'a refusal carries no balance');

  assert.equal((await api('GET', '/products/purchase/normal/gold_pack')).body.cod, 9302);
  assert.equal((await api('GET', '/products/purchase/normal/nothing')).body.cod, 9301);
  assert.equal((await api('POST', '/products/purchase/promotion/league_elephant/2/8')).body.cod, 9303);

  await control('POST', 'game/shop/fail', { route: 'promotion', cod: 500 });
  assert.equal((await api('POST', '/products/purchase/promotion/league_elephant/2/7')).body.cod, 500);

  const state = await control('GET', 'game/shop');
  assert.deepEqual(state.balance, { GEM: 3070, GOLD: 5 });
  assert.deepEqual(state.bought, [
    { route: 'promotion', productId: 'league_elephant', promotionType: 2, promotionId: 7, price: 6930 },
  ]);
  const history = (await api('GET', '/products/purchase/history')).body.rst.purchaseHistories;
  assert.deepEqual(history, [{ pid: 'league_elephant' }]);
});
