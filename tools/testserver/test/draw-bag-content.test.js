'use strict';
// The bag's goods of the draws content set (lib/draw-content.js): a new account holds one goods of
// each kind the bag applies, uses or explains, numbered after its own goods, none applied, the
// membership with its end; none of them is numbered 0, the number of the client's own goods.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { launchServer, call } = require('../testing/server');

test('a new account under --content draws holds the bag\'s goods', async () => {
  const { child, base } = await launchServer(['--signin', '--content', 'draws', '--game-content',
    path.join(__dirname, '..', '..', '..', 'content', 'server')]);
  try {
    const made = await call(base, 'POST', '/__control/game/signin/account/new', {
      body: { provider: 1, identity: 'bag-1', nickname: 'Wren' },
    });
    const { encryptedUserNum } = made.json.account;
    const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: 'bag-1' } });
    const { session } = login.json.rst;
    const inven = (await call(base, 'GET', '/api/inven', { session })).json.rst.invenGoodsList;
    const codes = inven.map((g) => g.c);
    for (const code of ['19-LANTERN_STAR_01', '20-VOICE_ARDEN_02', '29-MONO_ARDEN_01', '31-TITLE_NOVICE', '27-102',
      '33-NICKNAME_CHANGE_TICKET', '11-EXPERT_RESEARCH_SUPPORT']) {
      assert.ok(codes.includes(code), code);
    }
    const numbers = inven.map((g) => g.n);
    assert.equal(new Set(numbers).size, numbers.length, 'every goods its own number');
    assert.ok(numbers.every((n) => n > 0));
    assert.ok(inven.every((g) => g.ia === false || g.c === '10-ICE_BOX'));
    const membership = inven.find((g) => g.c === '11-EXPERT_RESEARCH_SUPPORT');
    assert.ok(membership.ed > Date.now() + 29 * 24 * 3600 * 1000);
  } finally {
    child.kill();
  }
});
