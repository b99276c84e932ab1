'use strict';
// The mailbox store against the server as scripts/run starts it (--signin with the project's game
// content): each account's own box, reading, deleting and receiving with the grants and currency
// headers the client applies, the 9240 answers, the coupons' mails and the lobby's mail flag.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { launchServer } = require('../testing/server');

const CONTENT = path.join(__dirname, '..', '..', '..', 'content', 'server');

function startServer() {
  return launchServer(['--signin', '--game-content', CONTENT]);
}

async function serve(t) {
  const { child, port } = await startServer();
  t.after(() => child.kill());
  const base = `http://127.0.0.1:${port}`;
  const raw = async (method, route, session) => fetch(`${base}/api${route}`, {
    method, headers: session ? { 'X-Vh-Session': Buffer.from(JSON.stringify(session)).toString('base64') } : {},
  });
  const api = async (method, route, session) => (await raw(method, route, session)).json();
  const control = async (method, name, body) => {
    const res = await fetch(`${base}/__control/${name}`, { method, body: body ? JSON.stringify(body) : undefined });
    return { status: res.status, body: await res.json() };
  };
  // A device's sign-in: the partner provider with its own token, as the client signs in.
  const signIn = async (device) => (await (await fetch(`${base}/api/authenticate`, {
    method: 'POST',
    body: JSON.stringify({ authProvider: 18, userNum: 0, machineNum: `m-${device}`, authorizationCode: `id-${device}`,
      authorizationParam: { access_token: `token-${device}` } }),
  })).json()).rst;
  return { raw, api, control, signIn };
}

test('each account reads, deletes and receives its own mails; mails without goods answer 9240', async (t) => {
  const { raw, api, control, signIn } = await serve(t);
  const me = await signIn('one');
  const other = await signIn('two');
  const added = await control('POST', 'game/mail/account', {
    userNum: me.user.unm,
    mails: [
      { typ: 1, tit: 'Gold', attachement: { gs: { c: '1-GOLD', a: 100 } } },
      { typ: 2, tit: 'Patch', lnk: '7' },
      { typ: 1, tit: 'Letter only' },
      { typ: 1, tit: 'Pack', attachement: { gs: { c: '14-PACK', a: 1 } },
        provide: { prt: [{ igs: { c: '10-ICE_BOX', a: 1 } }, { cs: { ckt: 1002, cls: 10 } }] } },
    ],
  });
  assert.equal(added.status, 200);
  const [gold, patch, letter, pack] = added.body.mails;
  assert.equal(gold.sts, 1, 'unread by default');
  assert.equal(gold.attachement.mnm, gold.mnm);
  assert.equal(pack.provide, undefined, 'the store keeps its own grant to itself');

  assert.deepEqual((await api('GET', '/mails', other.session)).rst.mails, [], 'another account sees none of them');
  assert.equal((await api('GET', '/mails')).cod, 9061, 'no session');
  assert.equal((await api('GET', '/lobby', me.session)).rst.newPostArrived, true);

  const read = await api('PUT', `/mails/${patch.mnm}/read`, me.session);
  assert.equal(read.cod, 200);
  assert.equal(read.rst.mails.find((m) => m.mnm === patch.mnm).sts, 2);
  const cases = [
    ['PUT', `/mails/${letter.mnm}/read`, 9240],
    ['PUT', `/mails/${letter.mnm}/received`, 9240],
    ['PUT', `/mails/${patch.mnm}/received`, 9240],
    ['PUT', `/mails/${gold.mnm}/read`, 200],
    ['DELETE', `/mails/${gold.mnm}`, 9300, other.session],
    ['PUT', '/mails/424242/received', 9300],
  ];
  for (const [method, route, cod, session] of cases) {
    assert.equal((await api(method, route, session ?? me.session)).cod, cod, `${method} ${route}`);
  }

  const received = await raw('PUT', `/mails/${gold.mnm}/received`, me.session);
  // The lobby's balance starts at the content's default.
  const startGold = require(path.join(CONTENT, 'lobby.json')).user.gld;
  assert.equal(received.headers.get('x-vh-gold'), String(startGold + 100));
  assert.deepEqual((await received.json()).rst.provideResult, { gs: { c: '1-GOLD', a: 100 } });
  const nested = (await api('PUT', `/mails/${pack.mnm}/received`, me.session)).rst.provideResult;
  assert.equal(nested.prt.length, 2);
  assert.equal((await api('DELETE', `/mails/${letter.mnm}`, me.session)).cod, 200);
  assert.deepEqual((await api('GET', '/mails', me.session)).rst.mails.map((m) => m.tit), ['Patch']);
  assert.equal((await api('GET', '/lobby', me.session)).rst.newPostArrived, false, 'only a read notice is left');
  assert.equal((await control('GET', 'game/mail')).body.grants.length, 2);
});

test('a coupon sends its goods as mails and a scripted failure answers once', async (t) => {
  const { api, control, signIn } = await serve(t);
  const me = await signIn('one');
  assert.equal((await api('GET', '/products/coupon/HELLOVARNHOLT', me.session)).cod, 200);
  const mails = (await api('GET', '/mails', me.session)).rst.mails;
  assert.deepEqual(mails.map((m) => [m.typ, m.sts, m.tit, m.attachement.gs]), [
    [1, 1, 'A welcome from the research station', { c: '1-GOLD', a: 500 }],
    [1, 1, 'A welcome from the research station', { c: '1-GEM', a: 20 }],
  ]);

  assert.equal((await control('POST', 'game/mail/fail', { route: '/mails/{n}/received', cod: 9240 })).status, 200);
  assert.equal((await control('POST', 'game/mail/fail', { route: '/nothing' })).status, 400);
  assert.equal((await api('PUT', `/mails/${mails[0].mnm}/received`, me.session)).cod, 9240);
  assert.equal((await api('PUT', `/mails/${mails[0].mnm}/received`, me.session)).cod, 200, 'the failure was used up');

  const sample = await control('POST', 'game/mail/account', { userNum: me.user.unm, sample: true });
  assert.equal(sample.body.mails.length, 1 + 5);
  assert.equal((await control('POST', 'game/mail/account', { userNum: 'x' })).status, 400);
});
