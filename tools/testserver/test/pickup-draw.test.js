'use strict';
// The confirmed pick-up draw through its route: a new account under --content pickup pulls its
// event slot by slot, in slot order with the main prize last, each pull at its own price, the last
// pull's answer without a progress record and the event gone; a goods already owned is refunded
// in credit; a pull short of gems, of an ended event or of an unknown one is refused; the route
// fails and holds on the lobby's control.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { launchServer, call } = require('../testing/server');

const CONTENT = path.join(__dirname, '..', '..', '..', 'content', 'server');

async function signIn(base, identity) {
  const made = await call(base, 'POST', '/__control/game/signin/account/new', {
    body: { provider: 1, identity, nickname: 'Wren' },
  });
  const { encryptedUserNum } = made.json.account;
  const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: identity } });
  const { session } = login.json.rst;
  return async (url, expected = 200) => {
    const answer = await call(base, 'GET', `/api${url}`, { session });
    assert.equal(answer.json.cod, expected, `${url}: ${answer.json.msg}`);
    return { rst: answer.json.rst, headers: answer.headers };
  };
}

test('a new account under --content pickup wins every slot once, the main prize last', async () => {
  const { child, base } = await launchServer(['--signin', '--content', 'pickup', '--game-content', CONTENT]);
  try {
    const get = await signIn(base, 'pickup-1');
    const { rst: lobby } = await get('/lobby');
    assert.equal(lobby.pickUpEvents.length, 1);
    const event = lobby.pickUpEvents[0];
    assert.equal(event.eid, 11);
    assert.equal(event.gl.length, 10);
    assert.ok(Math.abs(event.gl.reduce((sum, g) => sum + g.prb, 0) - 1) < 1e-9, 'the chances add up to 1');
    assert.equal(event.pri.length, 10);
    assert.deepEqual(lobby.userPickUpEvents, []);

    const won = [];
    let gems = 5000;
    for (let pull = 0; pull < 10; ++pull) {
      const { rst, headers } = await get('/event/pickup/11');
      gems -= event.pri[pull];
      assert.equal(headers['x-vh-gem'], String(pull === 3 ? gems + 50 : gems), `pull ${pull + 1}'s price`);
      if (pull === 3) gems += 50; // slot 4 gives 50 gems
      won.push(rst.userPickUpLastIndex);
      const [result] = rst.provideResult.prt;
      assert.equal(result.rgs.c, event.gl[rst.userPickUpLastIndex - 1].rwd.c);
      if (pull < 9) assert.deepEqual(rst.userPickUpEvent, { eid: 11, rlst: won });
      else assert.equal(rst.userPickUpEvent, undefined, 'the last pull ends the event');
      if (pull === 0) assert.equal(result.igs.c, '19-LANTERN_MOON_01', 'a lantern goes to the inventory');
    }
    assert.deepEqual(won, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]);
    const after = (await get('/lobby')).rst;
    assert.deepEqual(after.pickUpEvents, []);
    assert.deepEqual(after.userPickUpEvents, []);
    assert.ok(after.invenGoodsList.some((g) => g.c === '19-LANTERN_STAR_01'));
    await get('/event/pickup/11', 9300);
  } finally {
    child.kill();
  }
});

test('a duplicate pays its grade\'s credit, and short balances, ended events and the control refuse', async () => {
  const { child, base } = await launchServer(['--game-content', CONTENT]);
  const control = (route, body) => call(base, 'POST', `/__control/${route}`, { body });
  const get = async (url, expected = 200) => {
    const answer = await call(base, 'GET', `/api${url}`);
    assert.equal(answer.json?.cod, expected, `${url}: ${JSON.stringify(answer.json)}`);
    return { rst: answer.json.rst, headers: answer.headers };
  };
  try {
    // The content's event, then a player of 1,000 gems with eight slots won and the skin of slot 9
    // owned already.
    assert.equal((await control('game/lobby', { content: ['pickup'], userNum: 7 })).status, 200);
    const lobby = (await get('/lobby')).rst;
    lobby.userPickUpEvents = [{ eid: 11, rlst: [1, 2, 3, 4, 5, 6, 7, 8] }];
    const state = (extra) => control('game/lobby', {
      skins: [{ unm: 7, cls: 1, ckt: 103, own: true }], invenGoodsList: [], user: { unm: 7, gem: 1000, cd: 10 }, ...extra,
    });
    await state({ lobby });
    const { rst, headers } = await get('/event/pickup/11');
    assert.equal(rst.userPickUpLastIndex, 9);
    assert.equal(rst.provideResult.prt[0].rdp, true);
    assert.equal(headers['x-vh-credit'], '60', 'the S grade refunds 50 credit');
    assert.equal(headers['x-vh-gem'], '500');

    // 500 gems left, the last pull costs 600.
    await get('/event/pickup/11', 9302);

    // An event that has ended, and one that is not there.
    lobby.pickUpEvents[0].edtm = Date.now() - 1000;
    await state({ lobby });
    await get('/event/pickup/11', 9305);
    await get('/event/pickup/12', 9300);

    // The control: a failure code once, then an answer held back.
    lobby.pickUpEvents[0].edtm = Date.now() + 60000;
    await state({ lobby });
    await control('game/lobby/fail', { route: '/event/pickup/{id}', cod: 9999 });
    await get('/event/pickup/11', 9999);
    await get('/event/pickup/11');
  } finally {
    child.kill();
  }
});
