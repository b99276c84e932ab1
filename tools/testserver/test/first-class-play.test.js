'use strict';
// The first class tutorial's match (201) played from what the client sends: the move out of the
// starting area, the potential skill's cooldown, the finds, equipment and crafts, the called AI
// players killed one by one and the win after the last; a player who does not move still gets
// the timed fall of the AI players.

const path = require('path');
const test = require('node:test');
const assert = require('node:assert/strict');
const { launchServer, call } = require('../testing/server');
const { connect, send, waitFor, reply } = require('../testing/match-socket');
const { firstClassPlay } = require('../lib/first-class-play');

const CONTENT = path.join(__dirname, '..', '..', '..', 'content', 'server');

const ask = (ws, method, param) => reply(ws, send(ws, method, param));
// Worn items by slot, as the client reads them (8 the weapon, 2 the chest).
const held = (me) => Object.entries(me.eqp?.eqp ?? {}).map(([slot, e]) => `${slot}:${e.itm}`).sort();

async function intoTheMatch(base, identity) {
  const made = await call(base, 'POST', '/__control/game/signin/account/new', {
    body: { provider: 1, identity, nickname: 'Wren' },
  });
  const { encryptedUserNum, userNum } = made.json.account;
  const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: identity } });
  const session = login.json.rst.session;
  const seat = (await call(base, 'POST', '/api/tutorial/startBattle/201', { body: {}, session })).json.rst.ingameServerInfo;
  const match = await connect(seat.a);
  const created = await ask(match, 'createTutorialRoom', { battleSeatKey: seat.t, battleMode: 60 });
  await ask(match, 'startRoom', { roomKey: created.result.roomKey });
  const started = (await waitFor(() => match.envelopes.find((e) => e.method === 'startGame'))).param;
  return { match, session, userNum, started };
}

test('the first class match answers the steps from what the client sends, up to the win', async (t) => {
  const { child, base } = await launchServer(['--signin', '--game-content', CONTENT]);
  t.after(() => child.kill());
  const { match, session, started } = await intoTheMatch(base, 'first-class-1');
  t.after(() => match.close());
  const potential = started.fieldCharacter.sbl.find((s) => s.ski === 14101);
  assert.ok(potential && potential.rco === 0, 'the start holds a ready potential skill');
  await ask(match, 'ready2Move');

  // The move out of area 23; moving to where one is is refused.
  assert.equal((await ask(match, 'shiftField', { typeCode: 23 })).code, 4040);
  const moved = await ask(match, 'shiftField', { typeCode: 5 });
  assert.equal(moved.result.me.cft, 5);
  assert.equal((await ask(match, 'everythingLocation', { varietyLocation: 10 })).result.meLocation, 5);

  // The potential skill cools down once used, and cannot be used again while it does.
  const used = await ask(match, 'useFieldSkill', { skillId: 14101 });
  assert.ok(used.result.skillStatus.rco > 0);
  assert.ok(used.result.me.sbl.find((s) => s.ski === 14101).rco > 0);
  assert.equal((await ask(match, 'useFieldSkill', { skillId: 14101 })).code, 4061);
  assert.equal((await ask(match, 'useFieldSkill', { skillId: 1102 })).code, 4060, 'only the potential is played');

  // Four finds, taken in the order found; equipment is worn, materials go to the bag.
  const finds = [];
  let me;
  for (let i = 0; i < 4; i++) {
    const found = (await ask(match, 'search')).result;
    assert.equal(found.searchResultType, 7);
    finds.push(found.itemList[0].itm);
    me = (await ask(match, 'takeFieldItem', { fieldItemCode: found.itemList[0].fin })).result.me;
  }
  assert.deepEqual(finds, [11001, 22007, 52003, 52002]);
  assert.deepEqual(held(me), ['2:22007', '8:11001']);
  assert.deepEqual(me.ivn.fos.map((e) => e.itm).sort(), [52002, 52003]);
  assert.equal((await ask(match, 'takeFieldItem', { fieldItemCode: 'tutorial-11001' })).code, 4050, 'taken once');
  assert.equal((await ask(match, 'search')).result.searchResultType, 0, 'then nothing until an AI is called');

  // The crafts: a wrong recipe is refused; each made item replaces its materials.
  assert.equal((await ask(match, 'makeNewItem', { materialItemCodeA: 11001, materialItemCodeB: 52003, targetItemCode: 22020 })).code, 4070);
  // A made item lands in the bag and is worn from there; a material cannot be worn.
  me = (await ask(match, 'makeNewItem', { materialItemCodeA: 52003, materialItemCodeB: 22007, targetItemCode: 22020 })).result.me;
  assert.deepEqual(held(me), ['8:11001']);
  const vest = me.ivn.fos.find((e) => e.itm === 22020);
  assert.ok(vest, 'the vest in the bag');
  assert.equal((await ask(match, 'useInventoryItem', { fieldItemCode: me.ivn.fos.find((e) => e.itm === 52002).fin })).code, 4100);
  me = (await ask(match, 'useInventoryItem', { fieldItemCode: vest.fin })).result.me;
  assert.deepEqual(held(me), ['2:22020', '8:11001']);
  me = (await ask(match, 'makeNewItem', { materialItemCodeA: 11001, materialItemCodeB: 52002, targetItemCode: 11019 })).result.me;
  const knuckle = me.ivn.fos.find((e) => e.itm === 11019);
  me = (await ask(match, 'useInventoryItem', { fieldItemCode: knuckle.fin })).result.me;
  assert.deepEqual(held(me), ['2:22020', '8:11019']);
  assert.deepEqual(me.ivn.fos, []);
  assert.equal((await ask(match, 'makeNewItem', { materialItemCodeA: 11001, materialItemCodeB: 52002, targetItemCode: 11019 })).code, 4070,
    'the materials went');

  // The class-8 AI: not attackable before it is met; called, met, killed with a corpse.
  assert.equal((await ask(match, 'attackFieldCharacter', { enemyUserNick: 'AI_HALVI' })).code, 4080);
  await ask(match, 'ready2Find', { userNum: 9001 });
  const met = (await ask(match, 'search')).result;
  assert.deepEqual([met.searchResultType, met.enemyNickname], [3, 'AI_HALVI']);
  const killed = await ask(match, 'attackFieldCharacter', { enemyUserNick: 'AI_HALVI' });
  assert.equal(killed.result.enemyInformation.hea, 0);
  assert.ok(killed.result.items.length > 0, 'the first opponent leaves a corpse');
  const corpseItem = killed.result.items[0];
  const looted = (await ask(match, 'takeEnemyItem', { fieldItemCode: corpseItem.fin })).result;
  assert.deepEqual(looted.inventory.fos.map((e) => e.itm), [corpseItem.itm], 'the corpse item in the bag');
  assert.equal((await ask(match, 'takeEnemyItem', { fieldItemCode: corpseItem.fin })).code, 4051, 'taken once');
  const dead = await waitFor(() => match.envelopes.find((e) => e.method === 'dead'));
  assert.equal(dead.param.deathInformations[0].nnm, 'AI_HALVI');
  const listed = (await ask(match, 'everythingLocation', { varietyLocation: 10 })).result.enemyInformations;
  assert.deepEqual(listed.map((e) => [e.unn, e.ded]), [['AI_HALVI', true], ['AI_EDRIC', false], ['AI_TAMSIN', false]]);
  assert.equal((await ask(match, 'ready2Find', { userNum: 9001 })).code, 4090, 'a dead AI is not called');

  // The last two, called together, met in turn; the win follows the last.
  await ask(match, 'ready2Find', { userNum: 9002 });
  await ask(match, 'ready2Find', { userNum: 9003 });
  for (const name of ['AI_EDRIC', 'AI_TAMSIN']) {
    assert.equal((await ask(match, 'search')).result.enemyNickname, name);
    const hit = await ask(match, 'attackFieldCharacter', { enemyUserNick: name });
    assert.deepEqual(hit.result.items, [], 'only the first opponent has a corpse to loot');
  }
  await waitFor(() => match.envelopes.find((e) => e.method === 'win'));
  const deaths = match.envelopes.filter((e) => e.method === 'dead').map((e) => e.param.deathInformations[0].nnm);
  assert.deepEqual(deaths, ['AI_HALVI', 'AI_EDRIC', 'AI_TAMSIN'], 'no timed deaths after the player moved');
  const list = (await call(base, 'GET', '/api/tutorial/list', { session })).json.rst.userTutorialList;
  assert.equal(list.find((x) => x.ttn === 201).clr, true);
});

test('the play keeps the equipment apart from a second match and refuses unknown areas', () => {
  const start = {
    fieldCharacter: { unn: 'Wren', cft: 23, sbl: [{ ski: 14101, rco: 0, ict: 60 }] },
    allInformations: [{ unn: 'Wren', unb: 1 }, { unn: 'AI_HALVI', unb: 9001, ast: 901 }],
  };
  const one = firstClassPlay(start, { potentialSkill: 14101, aiNumbers: [9001] });
  const two = firstClassPlay(start, { potentialSkill: 14101, aiNumbers: [9001] });
  assert.equal(one.answer({ method: 'shiftField', param: { typeCode: 99 } }).code, 4040);
  one.answer({ method: 'useFieldSkill', param: { skillId: 14101 } });
  assert.equal(two.answer({ method: 'useFieldSkill', param: { skillId: 14101 } }).result.skillStatus.rco, 60,
    'the start data is not shared between matches');
  assert.equal(start.fieldCharacter.sbl[0].rco, 0);
  assert.equal(one.answer({ method: 'chat', param: {} }), undefined, 'other requests go to the template');
  // The last AI's death brings the win.
  one.answer({ method: 'ready2Find', param: { userNum: 9001 } });
  for (let i = 0; i < 4; i++) one.answer({ method: 'search' });
  assert.equal(one.answer({ method: 'search' }).result.enemyNickname, 'AI_HALVI');
  const hit = one.answer({ method: 'attackFieldCharacter', param: { enemyUserNick: 'AI_HALVI' } });
  assert.deepEqual(hit.notifications.map((n) => n.method), ['dead', 'win']);
});
