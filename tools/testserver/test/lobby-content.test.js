'use strict';
// The lobby content a new account is given (lib/lobby-content.js), through the lobby routes that
// serve it: under --signin --content lobby for a signed-in account, and as a test's state timed
// from a fixed instant; and a lobby route of that state scripted to fail.

const test = require('node:test');
const assert = require('node:assert/strict');
const { launchServer, call } = require('../testing/server');

const MINUTE = 60 * 1000;
const HOUR = 60 * MINUTE;

// What every block of the lobby needs, checked against the instant the content is timed from.
async function checkContent(base, userNum, now, session) {
  const get = async (url) => {
    const { status, json } = await call(base, 'GET', `/api${url}`, { session });
    assert.equal(status, 200, url);
    assert.equal(json.cod, 200, `${url}: ${json.msg}`);
    return json.rst;
  };
  const near = (actual, expected, what) => {
    // The signed-in form is timed from the account's first request, not from the test's clock.
    assert.ok(Math.abs(actual - expected) <= (now === undefined ? 60 * 1000 : 0), `${what}: ${actual} vs ${expected}`);
  };
  const summary = await get('/lobby');
  const t0 = now ?? Date.now();

  const character = summary.activeCharacter;
  assert.equal(character.ctt, 3, 'the active character is dead');
  near(character.ddm + HOUR, t0 + MINUTE, 'it revives a minute later');
  const active = await get('/characters/activeCharacter');
  assert.equal(active.activeCharacter.cnm, character.cnm);
  assert.equal(active.activeCharacter.ctt, 3);
  near(active.tournamentStartDtm, t0 + 90 * MINUTE, 'the tournament starts in 90 minutes');

  const buffs = summary.bonusRewardEvents;
  assert.equal(buffs.length, 3);
  const begins = buffs.map((b) => b.bd);
  assert.notDeepEqual(begins, [...begins].sort((a, b) => a - b), 'listed out of their start order');
  for (const buff of buffs) assert.ok(buff.bd < t0 && buff.ed > t0 + HOUR, 'each runs now');

  assert.equal(summary.activeIlvennePass.point, 1250);
  assert.equal(summary.activeIlvennePass.userNum, userNum);
  assert.ok(summary.activeIlvennePass.expireDtm > t0);
  const gemEvents = summary.progressList.filter((q) => q.rt === 10);
  assert.equal(gemEvents.length, 1);
  assert.ok(gemEvents[0].ed > t0);

  const { miniLeague } = await get('/miniLeague/current');
  assert.equal(miniLeague.u.groupId, userNum);
  assert.ok(miniLeague.g.expireDtm > t0);

  const tournament = await get('/tournament/summary');
  near(tournament.tournament.sd, t0 + 90 * MINUTE, 'the summary names the same start');

  const info = await get(`/broadcast/getInfo/${userNum}`);
  assert.equal(info.broadcastInfo.userNum, userNum);
  assert.equal(info.broadcastRoom.unm, userNum);
  assert.match(info.broadcastRoom.wbad, /^https:\/\//);
  near(info.broadcastRoom.stdtm, t0 - 30 * MINUTE, 'the own room started half an hour ago');
}

test('a new account signed in under --content lobby gets the lobby content', async () => {
  const { child, base } = await launchServer(['--signin', '--content', 'lobby']);
  try {
    const made = await call(base, 'POST', '/__control/game/signin/account/new', {
      body: { provider: 1, identity: 'lobby-content-1', nickname: 'Wren' },
    });
    assert.equal(made.status, 200);
    const { userNum, encryptedUserNum } = made.json.account;
    const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: 'lobby-content-1' } });
    assert.equal(login.json.cod, 200, login.json.msg);
    await checkContent(base, userNum, undefined, login.json.rst.session);
  } finally {
    child.kill();
  }
});

test('without the option a new account keeps the plain lobby', async () => {
  const { child, base } = await launchServer(['--signin']);
  try {
    const made = await call(base, 'POST', '/__control/game/signin/account/new', {
      body: { provider: 1, identity: 'plain-1', nickname: 'Moss' },
    });
    const { encryptedUserNum } = made.json.account;
    const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: 'plain-1' } });
    const summary = await call(base, 'GET', '/api/lobby', { session: login.json.rst.session });
    assert.equal(summary.json.cod, 200);
    assert.deepEqual(summary.json.rst.bonusRewardEvents ?? [], []);
    assert.notEqual(summary.json.rst.activeCharacter?.ctt, 3);
  } finally {
    child.kill();
  }
});

test('a test state made from the lobby content is timed from its instant and fails as scripted', async () => {
  const { child, base } = await launchServer([]);
  try {
    const now = Date.UTC(2026, 0, 5, 12, 0, 0);
    const set = await call(base, 'POST', '/__control/game/lobby', { body: { content: ['lobby'], userNum: 4242, now } });
    assert.equal(set.status, 200);
    await checkContent(base, 4242, now);

    // A route of the state fails the given number of times, then answers again.
    await call(base, 'POST', '/__control/game/lobby/fail', { body: { route: '/lobby', cod: 9300, times: 1 } });
    const failed = await call(base, 'GET', '/api/lobby');
    assert.equal(failed.json.cod, 9300);
    const again = await call(base, 'GET', '/api/lobby');
    assert.equal(again.json.cod, 200);
    assert.equal(again.json.rst.bonusRewardEvents.length, 3);

    // Given members replace the made ones.
    await call(base, 'POST', '/__control/game/lobby', {
      body: { content: ['lobby'], userNum: 4242, now, remainFreeGrpRouletteTime: 0, miniLeague: null },
    });
    assert.equal((await call(base, 'GET', '/api/miniLeague/current')).json.rst.miniLeague, null);

    const bad = await call(base, 'POST', '/__control/game/lobby', { body: { content: ['lobby'], now } });
    assert.equal(bad.status, 400, 'an account number is needed');
  } finally {
    child.kill();
  }
});

test('--revival-seconds brings the dead character\'s revival that close', async () => {
  const { child, base } = await launchServer(['--signin', '--content', 'lobby', '--revival-seconds', '5']);
  try {
    const made = await call(base, 'POST', '/__control/game/signin/account/new', {
      body: { provider: 1, identity: 'revival-1', nickname: 'Wren' },
    });
    const { encryptedUserNum } = made.json.account;
    const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: 'revival-1' } });
    const asked = Date.now();
    const summary = await call(base, 'GET', '/api/lobby', { session: login.json.rst.session });
    const character = summary.json.rst.activeCharacter;
    assert.equal(character.ctt, 3);
    const revival = character.ddm + HOUR;
    assert.ok(revival > asked && revival <= asked + 5000 + 2000, `revives ${revival - asked} ms after the request`);
  } finally {
    child.kill();
  }
  await assert.rejects(launchServer(['--signin', '--revival-seconds', '-1']));
});
