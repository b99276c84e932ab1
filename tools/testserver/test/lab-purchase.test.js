'use strict';
// Buying an avatar room: GET /lab/new/{n} spends "ALE001"'s 100 gems, answers the new AVATAR lab
// with the next lab number (kept in the account's next lobby summary) and the balance in the
// currency header, answers 9131 when the gems are short, and records every attempt; the rooms
// control gives an account 8 or 9 avatar rooms.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { launchServer, call } = require('../testing/server');

test('a room is bought for 100 gems until the gems run short, and the rooms control sets the rooms', async () => {
  const { child, base } = await launchServer(['--signin', '--game-content',
    path.join(__dirname, '..', '..', '..', 'content', 'server')]);
  try {
    const signIn = async (identity) => {
      const made = await call(base, 'POST', '/__control/game/signin/account/new', {
        body: { provider: 1, identity, nickname: 'Wren' },
      });
      const { encryptedUserNum } = made.json.account;
      const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: identity } });
      return { session: login.json.rst.session, unm: login.json.rst.user.unm };
    };
    const { session, unm } = await signIn('rooms-buy');
    const api = (method, url) => call(base, method, `/api${url}`, { session });

    const bought = await api('GET', `/lab/new/${unm}`);
    assert.equal(bought.json.cod, 200, bought.json.msg);
    assert.deepEqual(bought.json.rst.labInfo, { unm, lnm: unm * 10 + 4, ltp: 2, sbt: 'BG_LAB_01', acti: false });
    assert.equal(bought.headers['x-vh-gem'], '20', 'the default 120 gems less 100');
    const lobby = (await api('GET', '/lobby')).json.rst;
    assert.deepEqual(lobby.labList.map((lab) => lab.lnm), [1, 2, 3, 4].map((i) => unm * 10 + i));

    const short = await api('GET', `/lab/new/${unm}`);
    assert.equal(short.json.cod, 9131);
    assert.equal((await api('GET', '/lobby')).json.rst.labList.length, 4, 'a refused purchase adds no room');
    const record = await call(base, 'GET', '/__control/game/lobby');
    assert.deepEqual(record.json.labPurchases, [
      { userNum: unm, bought: true, lnm: unm * 10 + 4, balance: 20 },
      { userNum: unm, bought: false, balance: 20 },
    ]);

    for (const rooms of [8, 9]) {
      const other = await signIn(`rooms-${rooms}`);
      const set = await call(base, 'POST', '/__control/game/lobby/account/rooms', { body: { userNum: other.unm, rooms } });
      assert.equal(set.status, 200);
      const labs = (await call(base, 'GET', '/api/lobby', { session: other.session })).json.rst.labList;
      assert.deepEqual(labs.map((lab) => lab.ltp), [1, ...Array(rooms).fill(2)]);
      assert.deepEqual(labs.map((lab) => lab.lnm), labs.map((_, i) => other.unm * 10 + i + 1));
    }
    const refused = await call(base, 'POST', '/__control/game/lobby/account/rooms', { body: { userNum: unm, rooms: 10 } });
    assert.equal(refused.status, 400);
  } finally {
    child.removeAllListeners('exit');
    child.kill();
  }
});
