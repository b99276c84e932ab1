'use strict';
// The story screen's first nickname: a free name becomes the account's, a taken one and a body
// that is no text answer 9101, another player's number 9060, and the scripted failures (an error
// code, a bare status, no answer at all) stand in for a server that fails.

const test = require('node:test');
const assert = require('node:assert/strict');
const { launchServer, call } = require('../testing/server');

async function signIn(base, machine) {
  return (await call(base, 'POST', '/api/authenticate', {
    body: { authProvider: 0, machineNum: machine, authorizationCode: machine },
  })).json.rst;
}

test('the first nickname is stored on the account unless another holds it', async (t) => {
  const { child, base } = await launchServer(['--signin', '--signin-no-nickname']);
  t.after(() => child.kill());
  const first = await signIn(base, 'm-n1');
  const second = await signIn(base, 'm-n2');
  assert.equal(first.user.nnm, '', 'a new account has no nickname');
  const init = async (player, name, raw) =>
    (await call(base, 'POST', `/api/users/${player.user.unm}/initNickname`,
      { body: raw ?? name, session: player.session })).json;

  const cases = [
    ['a scripted player\'s name', 'Bram', 9101],
    ['an empty name', '', 9101],
    ['a free name', 'Fernwick', 200],
    ['the name another account took', 'Fernwick', 9101],
  ];
  for (const [what, name, cod] of cases) {
    const player = what.startsWith('the name another') ? second : first;
    assert.equal((await init(player, name)).cod, cod, what);
  }
  const again = await signIn(base, 'm-n1');
  assert.equal(again.user.nnm, 'Fernwick', 'kept for the next sign-in');

  const elsewhere = await call(base, 'POST', `/api/users/${second.user.unm}/initNickname`,
    { body: 'Quillon', session: again.session });
  assert.equal(elsewhere.json.cod, 9060);
  const log = (await call(base, 'GET', '/__control/game/initnickname')).json.requests;
  assert.deepEqual(log[2], { url: `/api/users/${first.user.unm}/initNickname`, body: '"Fernwick"' });
});

test('scripted failures answer an error code, a bare status, or nothing', async (t) => {
  const { child, base } = await launchServer(['--signin', '--signin-no-nickname']);
  t.after(() => child.kill());
  const player = await signIn(base, 'm-n3');
  const url = `/api/users/${player.user.unm}/initNickname`;
  const fail = (definition) =>
    call(base, 'POST', '/__control/game/initnickname/fail', { body: { route: '/users/{n}/initNickname', ...definition } });

  await fail({ cod: 9999, times: 2 });
  assert.equal((await call(base, 'POST', url, { body: 'Quillon', session: player.session })).json.cod, 9999);
  assert.equal((await call(base, 'POST', url, { body: 'Quillon', session: player.session })).json.cod, 9999);
  await fail({ status: 503 });
  assert.equal((await call(base, 'POST', url, { body: 'Quillon', session: player.session })).status, 503);

  await fail({ hold: true });
  const unanswered = await Promise.race([
    call(base, 'POST', url, { body: 'Quillon', session: player.session }).then(() => 'answered', () => 'cut'),
    new Promise((resolve) => setTimeout(() => resolve('no answer'), 300)),
  ]);
  assert.equal(unanswered, 'no answer');
  assert.equal((await call(base, 'POST', url, { body: 'Quillon', session: player.session })).json.cod, 200);
  const unknown = await call(base, 'POST', '/__control/game/initnickname/fail', { body: { route: '/nope' } });
  assert.equal(unknown.status, 400);
});

test('a rename makes the server store and answer another name than the one typed', async (t) => {
  const { child, base } = await launchServer(['--signin', '--signin-no-nickname']);
  t.after(() => child.kill());
  const player = await signIn(base, 'm-n4');
  const other = await signIn(base, 'm-n5');
  const url = (who) => `/api/users/${who.user.unm}/initNickname`;
  const rename = (definition) => call(base, 'POST', '/__control/game/initnickname/rename', { body: definition });

  assert.equal((await rename({ nickname: '' })).status, 400);
  assert.equal((await rename({ nickname: 'Ashcombe', times: -1 })).status, 400);
  assert.equal((await rename({ nickname: 'Ashcombe' })).status, 200);
  // A taken typed name is refused before any rename is used up.
  assert.equal((await call(base, 'POST', url(player), { body: 'Bram', session: player.session })).json.cod, 9101);
  const made = await call(base, 'POST', url(player), { body: 'Quillon', session: player.session });
  assert.equal(made.json.cod, 200);
  assert.deepEqual(made.json.rst, { nickname: 'Ashcombe' });
  assert.equal((await signIn(base, 'm-n4')).user.nnm, 'Ashcombe', 'the stored name is the server\'s');
  // Used once: the next creation keeps what was typed, and the renamed name counts as taken.
  assert.equal((await call(base, 'POST', url(other), { body: 'Ashcombe', session: other.session })).json.cod, 9101);
  const plain = await call(base, 'POST', url(other), { body: 'Quillon', session: other.session });
  assert.deepEqual(plain.json.rst, { nickname: 'Quillon' });
  const log = (await call(base, 'GET', '/__control/game/initnickname')).json.requests;
  assert.deepEqual(log.map((r) => r.body), ['"Bram"', '"Quillon"', '"Ashcombe"', '"Quillon"']);
});
