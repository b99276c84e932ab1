'use strict';
// The game server's inventory and shop catalogue, kept as state so that a save changes what the
// next inventory read answers. Inactive until a test sets the store; then, under {prefix}:
//
//   GET  /inven                      {newRequestArrived, invenGoodsList, tournamentStartDtm}
//   POST /inven/updateActive         body: a JSON array of owned goods; each entry whose "n" the
//                                    store holds sets that entry's "ia" (entries it lacks are
//                                    ignored, as client-made goods never reach the server); answers
//                                    as GET /inven
//   GET  /products/all               {newProduct, promotions, userPromotions, purchaseHistories,
//                                     ownCharacters, ownSkins, productIds, tournamentStartDtm}
//   GET  /products/new               {newProduct}
//   GET  /products/promotions        {promotions, userPromotions}
//   GET  /products/purchase/history  {purchaseHistories}
//
// each as an API envelope {"cod": 200, "msg": "", "eac": 0, "rst": ...}.
//
//   POST /__control/game/shop        {prefix, inven, tournamentStartDtm, newProduct, promotions,
//                                     userPromotions, purchaseHistories, ownCharacters, ownSkins,
//                                     productIds}  replaces the store (lists left out are empty,
//                                     the date left out is null) and makes the routes answer
//   POST /__control/game/shop/fail   {route: "inven" | "updateActive" | "all" | "new" |
//                                     "promotions" | "history", status, cod, msg, eac, times}
//                                     the next `times` (default 1, 0 = always) requests of the
//                                     route fail: with the HTTP status, or with the envelope code
//   GET  /__control/game/shop        {inven, saved: [body, ...]}: the inventory now and every
//                                     updateActive body received, parsed, in arrival order
// Requests show in the ordinary request log (`responder` is "shop").

const { sendJson, readJson } = require('./http-io');

const LISTS = ['inven', 'newProduct', 'promotions', 'userPromotions', 'purchaseHistories', 'ownCharacters',
  'ownSkins', 'productIds'];

function emptyStore() {
  const store = { active: false, prefix: '', tournamentStartDtm: null, failures: [], saved: [] };
  for (const key of LISTS) store[key] = [];
  return store;
}

function envelope(rst, { cod = 200, msg = '', eac = 0 } = {}) {
  const body = { cod, msg, eac };
  if (rst !== undefined) body.rst = rst;
  return Buffer.from(JSON.stringify(body), 'utf8');
}

function sendBody(res, status, body) {
  res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': body.length });
  res.end(body);
}

function install(context) {
  let store = emptyStore();
  context.onReset(() => {
    store = emptyStore();
  });

  const inventory = () => ({
    newRequestArrived: false,
    invenGoodsList: store.inven,
    tournamentStartDtm: store.tournamentStartDtm,
  });

  // Route name -> [method, path, answer(body)]; the answer throws a string for a bad request.
  const routes = {
    inven: ['GET', '/inven', () => inventory()],
    updateActive: ['POST', '/inven/updateActive', (body) => {
      let posted;
      try {
        posted = JSON.parse(body.toString('utf8'));
      } catch {
        throw 'updateActive: JSON array expected';
      }
      if (!Array.isArray(posted)) throw 'updateActive: JSON array expected';
      store.saved.push(posted);
      for (const entry of posted) {
        const held = (store.inven ?? []).find((goods) => goods.n === entry.n);
        if (held && entry.ia !== undefined) held.ia = entry.ia;
      }
      return inventory();
    }],
    all: ['GET', '/products/all', () => ({
      newProduct: store.newProduct,
      promotions: store.promotions,
      userPromotions: store.userPromotions,
      purchaseHistories: store.purchaseHistories,
      ownCharacters: store.ownCharacters,
      ownSkins: store.ownSkins,
      productIds: store.productIds,
      tournamentStartDtm: store.tournamentStartDtm,
    })],
    new: ['GET', '/products/new', () => ({ newProduct: store.newProduct })],
    promotions: ['GET', '/products/promotions', () => ({
      promotions: store.promotions,
      userPromotions: store.userPromotions,
    })],
    history: ['GET', '/products/purchase/history', () => ({ purchaseHistories: store.purchaseHistories })],
  };

  function routeOf(req) {
    if (!store.active) return undefined;
    const url = req.url.split('?')[0];
    for (const [name, [method, path]] of Object.entries(routes)) {
      if (req.method === method && url === store.prefix + path) return name;
    }
    return undefined;
  }

  function takeFailure(route) {
    const failure = store.failures.find((f) => f.route === route && f.remaining !== 0);
    if (failure && failure.remaining > 0) failure.remaining -= 1;
    return failure;
  }

  context.addResponder((req, res, body) => {
    const route = routeOf(req);
    if (route === undefined) return false;
    const failure = takeFailure(route);
    if (failure && failure.status !== undefined) {
      sendBody(res, failure.status, Buffer.from('failed', 'utf8'));
    } else if (failure) {
      sendBody(res, 200, envelope(null, { cod: failure.cod ?? 500, msg: failure.msg ?? 'failed', eac: failure.eac ?? 0 }));
    } else {
      try {
        sendBody(res, 200, envelope(routes[route][2](body)));
      } catch (error) {
        sendBody(res, 400, Buffer.from(String(error), 'utf8'));
      }
    }
    return 'shop';
  });


  context.addControl('POST', 'game/shop', (req, res, body) => {
    const definition = readJson(body);
    store = emptyStore();
    store.active = true;
    store.prefix = definition.prefix ?? '';
    store.tournamentStartDtm = definition.tournamentStartDtm ?? null;
    for (const key of LISTS) store[key] = definition[key] ?? [];
    // An inventory given as null is answered as null, as a server with no list for the player does.
    if (definition.inven === null) store.inven = null;
    sendJson(res, 200, {});
  });
  context.addControl('POST', 'game/shop/fail', (req, res, body) => {
    const definition = readJson(body);
    if (!(definition.route in routes)) return sendJson(res, 400, { error: 'shop/fail: unknown route' });
    const times = definition.times ?? 1;
    store.failures.push({ ...definition, remaining: times === 0 ? -1 : times });
    sendJson(res, 200, {});
  });
  context.addControl('GET', 'game/shop', (req, res) => {
    sendJson(res, 200, { inven: store.inven, saved: store.saved });
  });
}

module.exports = { name: 'game-shop', install };
