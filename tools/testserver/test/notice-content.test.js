'use strict';
// The first visit's promotion notices (lib/notice-content.js) as the notices route serves them to
// the seeded account, in place of the content's, and the registration-key route with its failures.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { launchServer, call } = require('../testing/server');

const CONTENT = path.join(__dirname, '..', '..', '..', 'content', 'server');

async function signIn(base, identity) {
  const made = await call(base, 'POST', '/__control/game/signin/account/new', { body: { provider: 1, identity, nickname: identity } });
  const { userNum, encryptedUserNum } = made.json.account;
  const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: identity } });
  assert.equal(login.json.cod, 200, login.json.msg);
  return { userNum, session: login.json.rst.session };
}

const promotions = (base, language, session) => call(base, 'GET', `/api/notices/PROMOTION/locale/${language}/0`, { session });

test('a seeded account gets its own two notices, the others the content\'s', async () => {
  const { child, base } = await launchServer(['--signin', '--game-content', CONTENT]);
  try {
    const seeded = await signIn(base, 'seeded-1');
    const plain = await signIn(base, 'plain-1');
    const now = Date.UTC(2026, 11, 31, 3, 0, 0);
    const seed = await call(base, 'POST', '/__control/game/notice/seed', { body: { now }, session: seeded.session });
    assert.equal(seed.status, 200);
    assert.equal(seed.json.userNum, seeded.userNum);
    assert.equal((await call(base, 'POST', '/__control/game/notice/seed', { body: {} })).status, 400, 'no session');

    const korean = (await promotions(base, 'Korean', seeded.session)).json.rst.notices;
    assert.deepEqual(korean.map((n) => [n.id, n.typ, n.loc, n.bvl]), [[900, 3, 'ko', 2], [901, 3, 'ko', 1]]);
    assert.match(korean[0].lif, /^https:\/\/.*\{0\}.*\{1\}/);
    assert.equal(korean[0].lis, 'GoToShop');
    assert.equal(korean[1].lif, 'GoToIlvennePass');
    assert.notEqual(korean[0].ihs, korean[1].ihs, 'two pictures, two read marks');
    assert.ok(korean.every((n) => n.cdt < now));
    // Another language without a list of its own reads the English one.
    for (const language of ['English', 'Japanese']) {
      const list = (await promotions(base, language, seeded.session)).json.rst.notices;
      assert.deepEqual(list.map((n) => [n.id, n.loc]), [[900, 'en'], [901, 'en']], language);
    }
    // Other kinds still come from the content.
    assert.deepEqual((await call(base, 'GET', '/api/notices/NORMAL/locale/Korean/0', { session: seeded.session })).json.rst.notices, []);
    assert.deepEqual((await promotions(base, 'Korean', plain.session)).json.rst.notices.map((n) => n.id), [100, 101]);
    assert.deepEqual((await promotions(base, 'Korean')).json.rst.notices.map((n) => n.id), [100, 101], 'no session');

    // The notices route's scripted failures hold for the seeded account too.
    await call(base, 'POST', '/__control/game/startup/fail', { body: { route: 'notices', cod: 500 } });
    assert.equal((await promotions(base, 'Korean', seeded.session)).json.cod, 500);
    assert.equal((await promotions(base, 'Korean', seeded.session)).json.rst.notices.length, 2);
  } finally {
    child.kill();
  }
});

test('the registration key route issues a fresh key per signed-in request and fails as scripted', async () => {
  const { child, base } = await launchServer(['--signin']);
  try {
    const me = await signIn(base, 'key-1');
    const issue = () => call(base, 'GET', '/api/kelvo/registration/issue', { session: me.session });
    const first = await issue();
    const second = await issue();
    assert.equal(first.json.cod, 200);
    assert.match(first.json.rst.key, /^[0-9a-f]{32}$/);
    assert.notEqual(first.json.rst.key, second.json.rst.key);
    assert.equal((await call(base, 'GET', '/api/kelvo/registration/issue')).json.cod, 9061, 'no session');
    const issued = (await call(base, 'GET', '/__control/game/notice')).json.issued;
    assert.deepEqual(issued, [{ userNum: me.userNum, key: first.json.rst.key }, { userNum: me.userNum, key: second.json.rst.key }]);

    const cases = [
      [{ cod: 9300 }, (r) => assert.equal(r.json.cod, 9300)],
      [{ status: 503 }, (r) => assert.equal(r.status, 503)],
    ];
    for (const [failure, check] of cases) {
      const scripted = await call(base, 'POST', '/__control/game/notice/fail', { body: { route: '/kelvo/registration/issue', ...failure } });
      assert.equal(scripted.status, 200);
      check(await issue());
      assert.equal((await issue()).json.cod, 200, 'once, then answered again');
    }
    assert.equal((await call(base, 'POST', '/__control/game/notice/fail', { body: { route: '/nowhere' } })).status, 400);

    // A reset forgets the keys; without --signin the route waits for the control call.
    await call(base, 'POST', '/__control/reset');
    assert.deepEqual((await call(base, 'GET', '/__control/game/notice')).json.issued, []);
  } finally {
    child.kill();
  }
});

test('without the sign-in API the route answers once the control call sets it up', async () => {
  const { child, base } = await launchServer([]);
  try {
    assert.equal((await call(base, 'GET', '/api/kelvo/registration/issue')).status, 404);
    await call(base, 'POST', '/__control/game/notice', { body: {} });
    const answered = await call(base, 'GET', '/api/kelvo/registration/issue');
    assert.equal(answered.json.cod, 200);
    assert.deepEqual((await call(base, 'GET', '/__control/game/notice')).json.issued, [{ userNum: null, key: answered.json.rst.key }]);
  } finally {
    child.kill();
  }
});
