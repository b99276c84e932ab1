'use strict';
// The "profile" content set and the nickname routes: the account's league and ticket, the
// duplication check against another account and the scripted players, the change that uses the
// ticket, the other player's number and a scripted failure.

const test = require('node:test');
const assert = require('node:assert/strict');
const { launchServer, call } = require('../testing/server');

async function signIn(base, machine) {
  return (await call(base, 'POST', '/api/authenticate', {
    body: { authProvider: 0, machineNum: machine, authorizationCode: machine },
  })).json.rst;
}

test('a profile account is a placed WOLF3 carnivore holding one nickname change ticket', async (t) => {
  const { child, base } = await launchServer(['--signin', '--content', 'profile']);
  t.after(() => child.kill());
  const player = await signIn(base, 'm-p1');
  // The lobby's user request answers the account's record with the set's members over it.
  const user = (await call(base, 'POST', `/api/users/${player.user.unm}`, { body: {}, session: player.session })).json.rst.user;
  assert.equal(user.leg, 33);
  assert.equal(user.lrp, 3400);
  assert.equal(user.re, 50);
  const lobby = (await call(base, 'GET', '/api/lobby', { session: player.session })).json.rst;
  assert.equal(lobby.carnivorousTenPlay, 10, 'placed');
  const inven = (await call(base, 'GET', '/api/inven', { session: player.session })).json.rst;
  assert.deepEqual(inven.invenGoodsList.filter((g) => g.c === '33-NICKNAME_CHANGE_TICKET').map((g) => g.a), [1]);
});

test('the nickname routes check names, use the ticket once and refuse another player\'s number', async (t) => {
  const { child, base } = await launchServer(['--signin', '--content', 'profile']);
  t.after(() => child.kill());
  const first = await signIn(base, 'm-p2');
  const second = await signIn(base, 'm-p3');
  const own = first.user.unm;
  const post = async (player, route, name) =>
    (await call(base, 'POST', `/api/users/${player.user.unm}${route}`, { body: name, session: player.session })).json;

  const cases = [
    ['a free name', 'Fernwick', 200],
    ['a scripted player\'s name', 'Brisk', 9101],
    ['another account\'s name', second.user.nnm, 9101],
    ['no name at all', '', 9101],
  ];
  for (const [what, name, cod] of cases) {
    assert.equal((await post(first, '/nickname/duplicationCheck', name)).cod, cod, what);
  }
  const elsewhere = await call(base, 'POST', `/api/users/${second.user.unm}/nickname/duplicationCheck`,
    { body: 'Fernwick', session: first.session });
  assert.equal(elsewhere.json.cod, 9060, 'a number other than the signed-in player\'s');

  assert.equal((await post(first, '/nickname', 'Brisk')).cod, 9101, 'a taken name uses no ticket');
  const changed = await post(first, '/nickname', 'Fernwick');
  assert.equal(changed.cod, 200);
  assert.deepEqual(changed.rst, { nickname: 'Fernwick' });
  const inven = (await call(base, 'GET', '/api/inven', { session: first.session })).json.rst;
  assert.equal(inven.invenGoodsList.filter((g) => g.c === '33-NICKNAME_CHANGE_TICKET').length, 0);
  assert.equal((await post(first, '/nickname', 'Fernwood')).cod, 9304, 'no ticket left');
  // The name is the account's now: the other account may not take it.
  assert.equal((await post(second, '/nickname/duplicationCheck', 'Fernwick')).cod, 9101);
  const again = await signIn(base, 'm-p2');
  assert.equal(again.user.unm, own);
  assert.equal(again.user.nnm, 'Fernwick');

  await call(base, 'POST', '/__control/game/profile/fail', { body: { route: '/users/{n}/nickname/duplicationCheck', cod: 500 } });
  assert.equal((await post(second, '/nickname/duplicationCheck', 'Quillon')).cod, 500, 'the scripted failure');
  assert.equal((await post(second, '/nickname/duplicationCheck', 'Quillon')).cod, 200, 'only once');
  const unknown = await call(base, 'POST', '/__control/game/profile/fail', { body: { route: '/nope' } });
  assert.equal(unknown.status, 400);
  const log = (await call(base, 'GET', '/__control/game/profile')).json.requests;
  assert.ok(log.includes(`/api/users/${own}/nickname`));
});
