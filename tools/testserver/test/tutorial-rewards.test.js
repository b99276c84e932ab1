'use strict';
// The goods of a won guided tutorial's row: balances for gold and gems, the bag for the rest, and
// the shipped row of 202, whose nickname change ticket the lobby's nickname guide shows.

const fs = require('fs');
const path = require('path');
const test = require('node:test');
const assert = require('node:assert/strict');
const { creditTutorialGoods } = require('../lib/tutorial-rewards');

const ROWS = path.join(__dirname, '..', '..', '..', 'content', 'server', 'metaData', 'tutorial.json');

test('currencies raise the balances and other goods enter the bag once per code', () => {
  const lobby = { user: { gld: 100, gem: 5 }, invenGoodsList: [{ c: '10-ICE_BOX', a: 1, n: 4201, un: 42 }] };
  const changed = creditTutorialGoods(lobby, 42, [
    { c: '1-GOLD', a: 800 }, { c: '1-GEM', a: 20 }, { c: '1-GEM', a: 5 },
    { c: '33-NICKNAME_CHANGE_TICKET', a: 1 }, { c: '10-ICE_BOX', a: 2 },
  ]);
  assert.deepEqual(changed, { gld: 900, gem: 30 });
  assert.deepEqual(lobby.balances, { gld: 900, gem: 30 }, 'kept beside the account for its next answers');
  assert.deepEqual(lobby.invenGoodsList, [
    { c: '10-ICE_BOX', a: 3, n: 4201, un: 42 },
    { c: '33-NICKNAME_CHANGE_TICKET', a: 1, n: 4202, un: 42, ia: false },
  ]);
});

test('rows without goods, with bad amounts or without a code change nothing', () => {
  for (const goods of [undefined, [], [{ c: '1-GOLD', a: 0 }], [{ c: '1-GEM', a: 'x' }], [{ a: 3 }], [null]]) {
    const lobby = { user: { gld: 7 } };
    assert.deepEqual(creditTutorialGoods(lobby, 1, goods), {}, JSON.stringify(goods));
    assert.deepEqual(lobby.invenGoodsList, []);
    assert.equal(lobby.user.gld, 7);
  }
});

test('the shipped row of 202 holds the nickname change ticket', () => {
  const rows = JSON.parse(fs.readFileSync(ROWS, 'utf8')).tutorial;
  const lobby = { user: {}, invenGoodsList: [] };
  creditTutorialGoods(lobby, 9, rows.find((r) => r.ttn === 202).gds);
  assert.deepEqual(lobby.invenGoodsList.map((g) => [g.c, g.a]), [['33-NICKNAME_CHANGE_TICKET', 1]]);
});
