'use strict';
// The tournament shop's purchase: points taken off the user's balance (reported in the currency
// header), the goods granted (a skin owned, other goods in the inventory, a title worn), and the
// refusals: a product not on sale there, too few points, a scripted failure, and the fixed
// answers a test may still give.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { launchServer } = require('../testing/server');

const GAME_CONTENT = path.join(__dirname, '..', '..', '..', 'content', 'server');

test('a tournament purchase spends points and grants the goods', async (t) => {
  const { child, port } = await launchServer(['--game-content', GAME_CONTENT]);
  t.after(() => child.kill());
  const base = `http://127.0.0.1:${port}`;
  const control = (method, route, body) =>
    fetch(`${base}/__control/${route}`, { method, body: body ? JSON.stringify(body) : undefined }).then((r) => r.json());
  const api = async (route) => {
    const res = await fetch(`${base}/api${route}`);
    return { points: res.headers.get('x-vh-tournament_point'), body: await res.json() };
  };

  const sold = ['tp_skin_104', 'tp_artbook_01', 'tp_title_field'].map((pid) => ({ pid }));
  await control('POST', 'game/lobby', {
    user: { unm: 7, tp: 600 },
    tournament: { shop: { productList: sold, showList: [] }, purchases: { fixed: { titleCode: 4 } } },
  });

  const skin = await api('/tournament/shop/purchase/tp_skin_104');
  assert.equal(skin.body.cod, 200);
  assert.equal(skin.points, '400');
  assert.equal(skin.body.rst.provideResult.cs.ckt, 104);
  assert.equal(skin.body.rst.provideResult.cs.own, true);

  const title = await api('/tournament/shop/purchase/tp_title_field');
  assert.equal(title.body.cod, 200);
  assert.equal(title.points, '150');
  assert.equal(title.body.rst.provideResult.igs.c, '31-TITLE_FIELD');
  assert.equal(title.body.rst.titleCode, 2, 'the title table names TITLE_FIELD 2');

  const book = await api('/tournament/shop/purchase/tp_artbook_01');
  assert.equal(book.body.cod, 9139, 'too few points');
  assert.equal(book.points, null);
  assert.equal((await api('/tournament/shop/purchase/tp_skin_4702')).body.cod, 9300, 'not in the shop list');
  assert.equal((await api('/tournament/shop/purchase/skin_102')).body.cod, 9300, 'not in the shop list');
  assert.equal((await api('/tournament/shop/purchase/fixed')).body.rst.titleCode, 4, 'a fixed answer as given');

  await control('POST', 'game/lobby/fail', { route: '/tournament/shop/purchase/{id}', cod: 500 });
  assert.equal((await api('/tournament/shop/purchase/tp_skin_104')).body.cod, 500);

  const inven = (await api('/inven')).body.rst.invenGoodsList;
  assert.deepEqual(inven.map((goods) => goods.c), ['31-TITLE_FIELD']);
});
