'use strict';
// The first-visit content a new account is given (lib/first-visit-content.js), through the lobby
// routes that serve it: under --signin --content first-visit for a signed-in account, and as a
// test's state timed from a fixed instant, alone or with the lobby content.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { launchServer, call } = require('../testing/server');

const HOUR = 60 * 60 * 1000;

// What the opening chain and the banner and offer lists read, against the content's instant.
async function checkContent(base, now, session) {
  const get = async (url) => {
    const { status, json } = await call(base, 'GET', `/api${url}`, { session });
    assert.equal(status, 200, url);
    assert.equal(json.cod, 200, `${url}: ${json.msg}`);
    return json.rst;
  };
  const t0 = now ?? Date.now();
  const slack = now === undefined ? 60 * 1000 : 0;
  const summary = await get('/lobby');
  assert.equal(summary.isExistExpiredReward, true, 'rewards were sent on');
  assert.equal(summary.dormantAccount, false);
  assert.ok(summary.dormantAccountDays >= 26 && summary.dormantAccountDays <= 29, 'a dormancy warning is due');

  const events = summary.pickUpEvents;
  assert.equal(events.length, 2);
  for (const event of events) {
    assert.ok(event.bdtm <= t0 + slack && event.edtm > t0 + HOUR, 'each pick-up event runs now');
    assert.match(event.baihs, /^[0-9a-f]{40}$/, 'the picture comes with its hash');
  }
  assert.ok(events[1].edtm < events[0].edtm, 'the second ends first');

  const { promotions } = await get('/characters');
  const byProduct = new Map(promotions.map((p) => [p.pid, p]));
  for (const pid of ['league_up_horse', 'daily_pack_a', 'daily_pack_b', 'daily_pack_c']) {
    const promotion = byProduct.get(pid);
    assert.ok(promotion, pid);
    assert.ok(promotion.bgd < t0 + slack && promotion.edt > t0 + HOUR, `${pid} runs with an end`);
  }
  assert.equal(byProduct.get('league_up_fox').edt, undefined, 'one promotion without an end');
  return summary;
}

test('a new account signed in under --content first-visit gets the first-visit content', async () => {
  const { child, base } = await launchServer(['--signin', '--content', 'first-visit']);
  try {
    const made = await call(base, 'POST', '/__control/game/signin/account/new', {
      body: { provider: 1, identity: 'first-visit-1', nickname: 'Wren' },
    });
    assert.equal(made.status, 200);
    const { encryptedUserNum } = made.json.account;
    const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: 'first-visit-1' } });
    assert.equal(login.json.cod, 200, login.json.msg);
    await checkContent(base, undefined, login.json.rst.session);
  } finally {
    child.kill();
  }
});

test('a test state with the first-visit set is timed from its instant and joins the lobby content', async () => {
  const { child, base } = await launchServer([]);
  try {
    const now = Date.UTC(2026, 0, 5, 12, 0, 0);
    const set = await call(base, 'POST', '/__control/game/lobby', { body: { content: ['first-visit'], userNum: 4242, now } });
    assert.equal(set.status, 200);
    const alone = await checkContent(base, now);
    assert.deepEqual(alone.bonusRewardEvents ?? [], [], 'no lobby content without its name');

    await call(base, 'POST', '/__control/game/lobby', {
      body: { content: ['first-visit', 'lobby'], userNum: 4242, now },
    });
    const both = await checkContent(base, now);
    assert.equal(both.bonusRewardEvents.length, 3, 'both contents');

    const bad = await call(base, 'POST', '/__control/game/lobby', { body: { content: ['first-visit'], now } });
    assert.equal(bad.status, 400, 'an account number is needed');
  } finally {
    child.kill();
  }
});

test('an account of the first visit buys its promoted league-up pack with the gems it was given', async () => {
  const { child, base } = await launchServer(['--signin', '--content', 'first-visit', '--game-content',
    path.join(__dirname, '..', '..', '..', 'content', 'server')]);
  try {
    const made = await call(base, 'POST', '/__control/game/signin/account/new', {
      body: { provider: 1, identity: 'first-visit-2', nickname: 'Tamsin' },
    });
    const { encryptedUserNum, userNum } = made.json.account;
    const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: 'first-visit-2' } });
    const { session } = login.json.rst;
    const headers = { 'X-Vh-Session': Buffer.from(JSON.stringify(session)).toString('base64') };
    const send = async (method, url) => {
      const res = await fetch(`${base}/api${url}`, { method, headers });
      return { gem: res.headers.get('x-vh-gem'), json: JSON.parse(await res.text()) };
    };
    const user = await call(base, 'POST', `/api/users/${userNum}`, { body: {}, session });
    assert.equal(user.json.rst.user.gem, 500, 'the first visit gives gems');

    const { promotions } = (await send('GET', '/characters')).json.rst;
    const horse = promotions.find((p) => p.pid === 'league_up_horse');
    const bought = await send('POST', `/products/purchase/promotion/league_up_horse/${horse.pt}/${horse.pmd}`);
    assert.equal(bought.json.cod, 200, bought.json.msg);
    assert.equal(bought.gem, '290', '30 % off 300 gems');
    assert.deepEqual(bought.json.rst.provideResult, { gs: { c: '14-PACK_LEAGUE_UP_HORSE', a: 1 } });
    const all = (await send('GET', '/products/all')).json.rst;
    assert.deepEqual(all.purchaseHistories.map((h) => h.pid), ['league_up_horse']);
    assert.equal(all.purchaseHistories[0].usn, userNum);
    assert.ok(all.promotions.some((p) => p.pid === 'league_up_horse'), 'the catalogue keeps its promotions');

    // Refused purchases take nothing and record nothing.
    const fox = promotions.find((p) => p.pid === 'league_up_fox');
    for (const [route, cod] of [
      [`/products/purchase/promotion/league_up_fox/${fox.pt}/${fox.pmd}`, 9302], // 720 gems of 290
      [`/products/purchase/promotion/league_up_horse/${horse.pt}/${horse.pmd + 1000}`, 9303],
      ['/products/purchase/normal/no_such_pack', 9301],
    ]) {
      const refused = await send(route.includes('promotion') ? 'POST' : 'GET', route);
      assert.equal(refused.json.cod, cod, route);
      assert.equal(refused.gem, null, route);
    }
    const normal = await send('GET', '/products/purchase/normal/daily_pack_a');
    assert.equal(normal.gem, '240', 'the full price without a promotion');
    const after = (await send('GET', '/products/all')).json.rst;
    assert.deepEqual(after.purchaseHistories.map((h) => h.pid), ['league_up_horse', 'daily_pack_a']);
    assert.equal((await call(base, 'POST', `/api/users/${userNum}`, { body: {}, session })).json.rst.user.gem, 240);
  } finally {
    child.kill();
  }
});
