'use strict';
// Coupons and the device-transfer codes against the server as scripts/run starts it (--signin with
// the project's game content): redemptions once per account, codes that count down and expire, and
// the transfer that binds the receiving device's sign-in identity to the issuing account.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launchServer } = require('../testing/server');

const CONTENT = path.join(__dirname, '..', '..', '..', 'content', 'server');

function startServer(extra = []) {
  return launchServer(['--signin', '--game-content', CONTENT, ...extra]);
}

async function serve(t, extra) {
  const { child, port } = await startServer(extra);
  t.after(() => child.kill());
  const base = `http://127.0.0.1:${port}`;
  const api = async (method, route, body, session) => {
    const headers = session ? { 'X-Vh-Session': Buffer.from(JSON.stringify(session)).toString('base64') } : {};
    const res = await fetch(`${base}/api${route}`, { method, headers, body: body ? JSON.stringify(body) : undefined });
    return res.json();
  };
  const control = async (method, name, body) => {
    const res = await fetch(`${base}/__control/${name}`, { method, body: body ? JSON.stringify(body) : undefined });
    return { status: res.status, body: await res.json() };
  };
  // A device's sign-in: the partner provider with its own token, as the client signs in.
  const signIn = async (device) => (await api('POST', '/authenticate', {
    authProvider: 18, userNum: 0, machineNum: `m-${device}`, authorizationCode: `id-${device}`,
    authorizationParam: { access_token: `token-${device}` },
  })).rst;
  return { api, control, signIn };
}

test('a coupon of the content is redeemed once per account and recorded for the mail', async (t) => {
  const { api, control, signIn } = await serve(t);
  const first = await signIn('one');
  const second = await signIn('two');

  const redeemed = await api('GET', '/products/coupon/HELLOVARNHOLT', null, first.session);
  assert.equal(redeemed.cod, 200);
  assert.equal(redeemed.rst.coupon.code, 'HELLOVARNHOLT');
  assert.deepEqual(redeemed.rst.coupon.goods, [{ c: '1-GOLD', a: 500 }, { c: '1-GEM', a: 20 }]);
  assert.equal((await api('GET', '/products/coupon/HELLOVARNHOLT', null, first.session)).cod, 9122);
  assert.equal((await api('GET', '/products/coupon/HELLOVARNHOLT', null, second.session)).cod, 200,
    'another account redeems the same code');

  const cases = [
    ['/products/coupon/NOSUCHCODE', 9120],
    ['/products/coupon/hellovarnholt', 9120], // codes are compared as written
    ['/products/coupon/%E0%A4%A', 9120], // a segment that does not decode
    ['/products/coupon/HELLO%2FVARNHOLT', 9120],
  ];
  for (const [route, cod] of cases) assert.equal((await api('GET', route, null, first.session)).cod, cod, route);
  assert.equal((await api('GET', '/products/coupon/NORTHWIND')).cod, 9061, 'no session');
  // A typed code arrives as one encoded segment.
  assert.equal((await api('GET', '/products/coupon/FIELD%4BIT2025', null, first.session)).cod, 200);

  const record = (await control('GET', 'game/codes')).body;
  assert.deepEqual(record.redemptions.map((r) => [r.userNum, r.code]), [
    [first.user.unm, 'HELLOVARNHOLT'], [second.user.unm, 'HELLOVARNHOLT'], [first.user.unm, 'FIELDKIT2025'],
  ]);
  assert.equal(record.redemptions[0].title, 'A welcome from the research station');
});

test('a validation code is the account\'s until it expires, with its time left', async (t) => {
  const { api, control, signIn } = await serve(t);
  await control('POST', 'game/codes', { codeSeconds: 2 });
  const me = await signIn('issuer');
  const route = `/users/${me.user.unm}/sendValidationCode`;

  const issued = (await api('GET', route, null, me.session)).rst;
  assert.match(issued.validationCode, /^[A-HJ-NP-Z2-9]{8}$/);
  assert.ok(issued.validTimeLeft > 1.5 && issued.validTimeLeft <= 2, `${issued.validTimeLeft}`);
  await new Promise((resolve) => setTimeout(resolve, 300));
  const again = (await api('GET', route, null, me.session)).rst;
  assert.equal(again.validationCode, issued.validationCode, 'a live code is answered again');
  assert.ok(again.validTimeLeft < issued.validTimeLeft, 'with the time it has left');

  await control('POST', 'game/codes/expire', { code: issued.validationCode });
  const fresh = (await api('GET', route, null, me.session)).rst;
  assert.notEqual(fresh.validationCode, issued.validationCode, 'an expired code is replaced');

  assert.equal((await api('GET', `/users/${me.user.unm + 1}/sendValidationCode`, null, me.session)).cod, 9060);
  assert.equal((await api('GET', route)).cod, 9061);
  // The default validity is ten minutes.
  await control('POST', 'game/codes', {});
  assert.equal((await api('GET', route, null, me.session)).rst.validTimeLeft > 599, true);
});

test('a received code binds the receiving device to the issuing account, once', async (t) => {
  const { api, control, signIn } = await serve(t);
  const issuer = await signIn('first');
  const receiver = await signIn('second');
  assert.notEqual(issuer.user.unm, receiver.user.unm);
  const { validationCode } = (await api('GET', `/users/${issuer.user.unm}/sendValidationCode`, null,
    issuer.session)).rst;
  const receive = (code, who = receiver) =>
    api('GET', `/users/${who.user.unm}/receiveValidationCode/${encodeURIComponent(code)}`, null, who.session);

  // Refused codes change nothing.
  for (const code of ['WRONGONE', validationCode.toLowerCase(), 'A/B']) {
    assert.deepEqual((await receive(code)).rst, { success: false }, code);
  }
  assert.deepEqual((await receive(validationCode, issuer)).rst, { success: false }, 'the issuer\'s own code');
  assert.equal((await signIn('second')).user.unm, receiver.user.unm);

  const moved = await signIn('second');
  assert.deepEqual((await receive(validationCode, moved)).rst, { success: true });
  assert.deepEqual((await receive(validationCode, moved)).rst, { success: false }, 'the code is used up');

  // The receiving device now signs in to the issuer's account, and the issuer as before; the
  // former account stays, unreachable from that device.
  const after = await signIn('second');
  assert.equal(after.user.unm, issuer.user.unm);
  assert.equal(after.user.nnm, issuer.user.nnm);
  assert.equal((await signIn('first')).user.unm, issuer.user.unm);
  const accounts = (await control('GET', 'game/signin')).body.accounts;
  const former = accounts.find((a) => a.userNum === receiver.user.unm);
  assert.ok(former, 'the former account stays');
  assert.equal(former.bindings.length, 0);
  const record = (await control('GET', 'game/codes')).body;
  assert.deepEqual(record.transfers, [
    { code: validationCode, from: receiver.user.unm, to: issuer.user.unm, identities: [{ provider: 18 }] },
  ]);
  assert.equal(record.codes[0].usedBy, receiver.user.unm);
});

test('an expired code is refused, and a failure can be scripted per route', async (t) => {
  const { api, control, signIn } = await serve(t);
  const issuer = await signIn('a');
  const receiver = await signIn('b');
  const { validationCode } = (await api('GET', `/users/${issuer.user.unm}/sendValidationCode`, null,
    issuer.session)).rst;
  await control('POST', 'game/codes/expire', {});
  const answer = await api('GET', `/users/${receiver.user.unm}/receiveValidationCode/${validationCode}`, null,
    receiver.session);
  assert.deepEqual(answer.rst, { success: false });
  assert.equal((await signIn('b')).user.unm, receiver.user.unm);

  assert.equal((await control('POST', 'game/codes/fail', { route: 'nothing' })).status, 400);
  await control('POST', 'game/codes/fail', { route: 'coupon', cod: 9121 });
  assert.equal((await api('GET', '/products/coupon/NORTHWIND', null, issuer.session)).cod, 9121);
  assert.equal((await api('GET', '/products/coupon/NORTHWIND', null, issuer.session)).cod, 200, 'once');
  assert.equal((await control('POST', 'game/codes', { coupons: [{ title: 'no code' }] })).status, 400);

  // A code as if the issuer had asked: the receiver takes it.
  const added = (await control('POST', 'game/codes/code', { userNum: issuer.user.unm, code: 'GIVENCODE' })).body;
  assert.equal(added.code, 'GIVENCODE');
  const again = await signIn('b');
  assert.deepEqual((await api('GET', `/users/${again.user.unm}/receiveValidationCode/GIVENCODE`, null,
    again.session)).rst, { success: true });
});

test('a transfer is kept in the sign-in state file, so a later server finds it', async (t) => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'codes-'));
  t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
  const state = path.join(folder, 'server.json');
  const first = await serve(t, ['--signin-state', state]);
  const issuer = await first.signIn('x');
  const receiver = await first.signIn('y');
  const { validationCode } = (await first.api('GET', `/users/${issuer.user.unm}/sendValidationCode`, null,
    issuer.session)).rst;
  await first.api('GET', `/users/${receiver.user.unm}/receiveValidationCode/${validationCode}`, null,
    receiver.session);

  const later = await serve(t, ['--signin-state', state]);
  assert.equal((await later.signIn('y')).user.unm, issuer.user.unm);
  assert.equal((await later.signIn('x')).user.unm, issuer.user.unm);
});
