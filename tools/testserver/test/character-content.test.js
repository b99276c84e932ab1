'use strict';
// The characters content set (lib/character-content.js) through the routes that serve it, and the
// character routes that change it: a purchase grants the character or skin, or puts goods into the
// bag, recover revives for
// the revive product's gold, the advert revival counts down, and a scripted failure fails them.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { launchServer, call } = require('../testing/server');

const MINUTE = 60 * 1000;

test('a new account under --content characters gets every character state and can buy and revive', async () => {
  const { child, base } = await launchServer(['--signin', '--content', 'characters', '--game-content',
    path.join(__dirname, '..', '..', '..', 'content', 'server')]);
  try {
    const made = await call(base, 'POST', '/__control/game/signin/account/new', {
      body: { provider: 1, identity: 'characters-1', nickname: 'Wren' },
    });
    const { encryptedUserNum } = made.json.account;
    const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: 'characters-1' } });
    const { session } = login.json.rst;
    const get = async (url, expected = 200) => {
      const answer = await call(base, 'GET', `/api${url}`, { session });
      assert.equal(answer.json.cod, expected, `${url}: ${answer.json.msg}`);
      return { rst: answer.json.rst, headers: answer.headers };
    };

    const { characters, promotions } = (await get('/characters')).rst;
    const byClass = new Map(characters.map((c) => [c.cls, c]));
    assert.deepEqual([...byClass.keys()], [1, 9, 47, 31]);
    assert.deepEqual(characters.map((c) => c.cpt), [2, 3, 1, 0]);
    assert.equal(byClass.get(9).ctt, 3, 'class 9 is dead');
    assert.ok(Math.abs(Date.now() - 10 * MINUTE - byClass.get(9).ddm) < MINUTE, 'for ten minutes');
    assert.deepEqual(promotions.map((p) => [p.pid, p.dpc]), [['char_31_gem', 20]]);
    const skins = (await get('/characters/1/skins')).rst.skins;
    assert.deepEqual(skins.map((s) => [s.ckt, s.own]), [[101, true], [102, false], [103, false], [104, false]]);
    const trial = (await get('/characters/47/skins')).rst.skins.find((s) => s.ckt === 4702);
    assert.equal(trial.setp, 2);
    assert.ok(trial.edtm > Date.now(), 'the trial skin runs');

    // The character for gold: 2,000 of the 3,000; granted as PURCHASED.
    const bought = await get('/products/purchase/normal/char_31_gold');
    assert.equal(bought.rst.provideResult.cha.cls, 31);
    assert.equal(bought.rst.provideResult.cha.cpt, 3);
    assert.equal(bought.headers['x-vh-gold'], '1000');
    assert.equal((await get('/characters')).rst.characters.find((c) => c.cls === 31).cpt, 3);
    // A gem skin: owned afterwards.
    const skin = await get('/products/purchase/normal/skin_102');
    assert.equal(skin.rst.provideResult.cs.ckt, 102);
    assert.equal(skin.rst.provideResult.cs.own, true);
    assert.equal(skin.headers['x-vh-gem'], '800');
    assert.equal((await get('/characters/1/skins')).rst.skins.find((s) => s.ckt === 102).own, true);
    // A nickname change ticket goes into the bag, twice bought, one entry of two.
    for (const held of [1, 2]) {
      const ticket = await get('/products/purchase/normal/nickname_ticket');
      assert.equal(ticket.rst.provideResult.igs.c, '33-NICKNAME_CHANGE_TICKET');
      assert.equal(ticket.rst.provideResult.igs.a, held);
    }
    const tickets = (await get('/inven')).rst.invenGoodsList.filter((g) => g.c === '33-NICKNAME_CHANGE_TICKET');
    assert.deepEqual(tickets.map((g) => g.a), [2]);

    // A revival in a carnivore league costs the revive product's 200 gold.
    await call(base, 'POST', '/__control/game/lobby/fail', { body: { route: '/characters/recover/{cls}', cod: 500 } });
    await get('/characters/recover/9', 500);
    const revived = await get('/characters/recover/9');
    assert.equal(revived.rst.character.ctt, 1);
    assert.equal(revived.rst.character.ddm, null);
    assert.equal(revived.headers['x-vh-gold'], '800');
    for (const left of ['600', '400', '200', '0']) {
      assert.equal((await get('/characters/recover/9')).headers['x-vh-gold'], left);
    }
    await get('/characters/recover/9', 9302);

    // Advert revivals: three left, each lowers the count and sets the last revival.
    const users = (await get('/characters')).rst.characters[0].unm;
    for (const left of [2, 1, 0]) {
      const ad = await get(`/users/${users}/freeRevival/9`);
      assert.equal(ad.rst.user.rvn, left);
      assert.ok(Math.abs(ad.rst.user.let - Date.now()) < MINUTE);
      assert.equal(ad.rst.character.ctt, 1);
    }
    await get(`/users/${users}/freeRevival/9`, 9304);
  } finally {
    child.kill();
  }
});
