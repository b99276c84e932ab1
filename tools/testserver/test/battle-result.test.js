'use strict';
// The match result a signed-in account gets under --signin (lib/game-result.js): the win it
// played, in its own league, credited to the account, so that the lobby after the match shows the
// gold and rank points the result promised; the league table moves it up past its point limit.

const path = require('path');
const test = require('node:test');
const assert = require('node:assert/strict');
const { launchServer, call } = require('../testing/server');

const CONTENT = path.join(__dirname, '..', '..', '..', 'content', 'server');

test('each result of an account is credited to it and moves it up its league past the limit', async () => {
  const { child, base } = await launchServer(['--signin', '--game-content', CONTENT]);
  try {
    const made = await call(base, 'POST', '/__control/game/signin/account/new', {
      body: { provider: 1, identity: 'result-1', nickname: 'Wren' },
    });
    const { encryptedUserNum, userNum } = made.json.account;
    const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: 'result-1' } });
    const { session } = login.json.rst;
    const user = async () => (await call(base, 'POST', `/api/users/${userNum}`, { body: {}, session })).json.rst.user;
    const before = await user();
    assert.equal(before.gld, 3000);
    assert.equal(before.leg, 1, 'a new account starts in the first league');

    const first = (await call(base, 'POST', '/api/battle/result', { body: {}, session })).json.rst.battleResult;
    assert.equal(first.rnk, 1);
    assert.equal(first.pkc, 1, 'the one other player');
    assert.equal(first.pct, 2);
    assert.equal(first.blg, 1);
    assert.equal(first.alg, 1, 'below the first league\'s limit of 49');
    assert.equal(first.uli, undefined, 'no promotion series');
    const afterFirst = await user();
    assert.equal(afterFirst.gld, 3000 + first.ggd);
    assert.equal(afterFirst.gpn, before.gpn + first.bp);
    assert.equal(afterFirst.lrp, first.grp);
    assert.equal(afterFirst.re, first.re);
    const summary = await call(base, 'GET', '/api/lobby', { session });
    assert.equal(summary.json.rst.rankPoint, first.grp, 'the lobby summary counts the same points');

    const second = (await call(base, 'POST', '/api/battle/result', { body: {}, session })).json.rst.battleResult;
    assert.equal(second.blg, 1);
    assert.equal(second.alg, 2, 'past the limit');
    assert.equal(second.bre, first.re);
    const afterSecond = await user();
    assert.equal(afterSecond.leg, 2);
    assert.equal(afterSecond.gld, 3000 + first.ggd + second.ggd);
  } finally {
    child.kill();
  }
});

test('a result request of no account gets the won preset and changes nobody', async () => {
  const { child, base } = await launchServer(['--signin', '--game-content', CONTENT]);
  try {
    const answer = await call(base, 'POST', '/api/battle/result', { body: {} });
    assert.equal(answer.json.cod, 200);
    assert.equal(answer.json.rst.battleResult.rnk, 1);
    assert.equal(answer.json.rst.battleResult.ggd, 1234);
  } finally {
    child.kill();
  }
});
