'use strict';
// The prologue's clear: "/tutorial/clear/{n}" marks the number cleared in the account's tutorial
// list, pays its row's goods on the first clear only, is recorded among the gameplay requests, and
// fails or holds as scripted; it asks nothing of a match socket.

const path = require('path');
const test = require('node:test');
const assert = require('node:assert/strict');
const { launchServer, call } = require('../testing/server');

const CONTENT = path.join(__dirname, '..', '..', '..', 'content', 'server');

async function signIn(base, identity) {
  const made = await call(base, 'POST', '/__control/game/signin/account/new', {
    body: { provider: 1, identity, nickname: '' },
  });
  const { encryptedUserNum, userNum } = made.json.account;
  const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: identity } });
  return { session: login.json.rst.session, userNum };
}
const cleared = async (base, session) =>
  new Map((await call(base, 'GET', '/api/tutorial/list', { session })).json.rst.userTutorialList.map((t) => [t.ttn, t.clr]));
const gold = async (base, { session, userNum }) =>
  (await call(base, 'POST', `/api/users/${userNum}`, { body: {}, session })).json.rst.user.gld ?? 0;

test('the first clear of a number marks it and pays its row; a clear again pays nothing', async (t) => {
  const { child, base } = await launchServer(['--signin', '--game-content', CONTENT]);
  t.after(() => child.kill());
  const player = await signIn(base, 'prologue-1');
  // Asked before the lobby has loaded anything, as the prologue asks it.
  const first = await call(base, 'GET', '/api/tutorial/clear/101', { session: player.session });
  assert.equal(first.json.cod, 200);
  assert.deepEqual(first.json.rst, { reward: true });
  assert.equal((await cleared(base, player.session)).get(101), true);
  const paid = await gold(base, player);

  const again = await call(base, 'GET', '/api/tutorial/clear/101', { session: player.session });
  assert.deepEqual(again.json.rst, { reward: false });
  assert.equal(await gold(base, player), paid);

  // Another account's list is its own; a request without a session marks nothing.
  const other = await signIn(base, 'prologue-2');
  assert.notEqual((await cleared(base, other.session)).get(101), true);
  assert.equal(paid, (await gold(base, other)) + 500, 'the row of 101 gives 500 gold');
  const anonymous = await call(base, 'GET', '/api/tutorial/clear/101');
  assert.deepEqual(anonymous.json.rst, { reward: false });

  const log = (await call(base, 'GET', '/__control/game/gameplay')).json.requests;
  assert.deepEqual(log.filter((r) => r.route === '/tutorial/clear/{tutorialNum}').map((r) => r.params.tutorialNum),
    ['101', '101', '101']);
});

test('a scripted failure answers its code or status, a hold answers nothing, and neither marks', async (t) => {
  const { child, base } = await launchServer(['--signin', '--game-content', CONTENT]);
  t.after(() => child.kill());
  const player = await signIn(base, 'prologue-3');
  const fail = (definition) => call(base, 'POST', '/__control/game/gameplay/fail',
    { body: { route: '/tutorial/clear/{tutorialNum}', ...definition } });
  const clear = () => call(base, 'GET', '/api/tutorial/clear/101', { session: player.session });

  await fail({ cod: 9999, msg: 'refused' });
  assert.equal((await clear()).json.cod, 9999);
  await fail({ status: 503 });
  assert.equal((await clear()).status, 503);
  assert.notEqual((await cleared(base, player.session)).get(101), true);

  await fail({ hold: true });
  const held = await Promise.race([clear().then(() => 'answered'),
    new Promise((resolve) => setTimeout(() => resolve('held'), 500))]);
  assert.equal(held, 'held');
  // The hold took one request; the next is answered again.
  assert.deepEqual((await clear()).json.rst, { reward: true });
});
