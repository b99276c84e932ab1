'use strict';
// The game server's inventory and shop catalogue, kept as state so that a save changes what the
// next inventory read answers. Inactive until a test sets the store; then, under {prefix}:
//
//   GET  /inven                      {newRequestArrived, invenGoodsList, tournamentStartDtm}
//   POST /inven/updateActive         body: a JSON array of owned goods; each entry whose "n" the
//                                    store holds sets that entry's "ia" (entries it lacks are
//                                    ignored, as client-made goods never reach the server); answers
//                                    as GET /inven
//   GET  /inven/use/{type}/{sub}     uses one experience ticket, adding its trial skin; answers as
//   GET  /inven/sell/{type}/{sub}    GET /inven (sell: takes one); 9304 for a goods not held
//   GET  /membership                 {ersAvailableGem: availableGem}
//   GET  /products/all               {newProduct, promotions, userPromotions, purchaseHistories,
//                                     ownCharacters, ownSkins, productIds, tournamentStartDtm}
//   GET  /products/new               {newProduct}
//   GET  /products/promotions        {promotions, userPromotions}
//   GET  /products/purchase/history  {purchaseHistories}
//   GET  /products/purchase/normal/{id}                    buys `purchases[id]` at its price
//   POST /products/purchase/promotion/{id}/{type}/{promo}  buys it at the sale price of the store's
//                                    promotion of that id, type and number (general or personal)
//
// each as an API envelope {"cod": 200, "msg": "", "eac": 0, "rst": ...}. A purchase answers
// {userAsset, provideResult, attendanceEventRecord} with `purchases[id].provideResult` (null when
// the entry has none) and carries the balance after it in the currency headers ("X-Vh-GEM: 120",
// one per currency of `balance`); it takes the price off the balance of the entry's `method` (a
// PurchaseMethod member name; NONE and IAP take nothing), appends {productId} to the purchase
// history and records the purchase. Refusals (envelope codes): 9301 no such product, 9302 not
// enough of the currency, 9303 no such promotion. The sale price is floor(price * (1 -
// discount / 100)) in single precision, the price cut to a whole number below 1 %.
//
//   POST /__control/game/shop        {prefix, inven, tournamentStartDtm, newProduct, promotions,
//                                     userPromotions, purchaseHistories, ownCharacters, ownSkins,
//                                     productIds, availableGem, trialDays, now (ms),
//                                     balance: {GEM: 500, ...},
//                                     purchases: {id: {method, price, provideResult}}}  replaces the
//                                     store (lists left out are empty, the date left out is null)
//                                     and makes the routes answer
//   POST /__control/game/shop/fail   {route: "inven" | "updateActive" | "all" | "new" |
//                                     "promotions" | "history" | "purchase" | "promotion", status,
//                                     cod, msg, eac, times}
//                                     the next `times` (default 1, 0 = always) requests of the
//                                     route fail: with the HTTP status, or with the envelope code
//   GET  /__control/game/shop        {inven, saved: [body, ...], balance, bought: [{route, productId,
//                                     promotionType, promotionId, price}, ...]}: the inventory now,
//                                     every updateActive body received, parsed, in arrival order,
//                                     the balance now and every purchase made, in order, and
//                                     spent: [{use, code}, ...], every ticket used or sold
// Requests show in the ordinary request log (`responder` is "shop").

const { sendJson, readJson } = require('./http-io');
const clock = require('./run-clock');

const LISTS = ['inven', 'newProduct', 'promotions', 'userPromotions', 'purchaseHistories', 'ownCharacters',
  'ownSkins', 'productIds'];

function emptyStore() {
  const store = { active: false, prefix: '', tournamentStartDtm: null, failures: [], saved: [], balance: {},
    purchases: {}, bought: [] };
  for (const key of LISTS) store[key] = [];
  return store;
}

function envelope(rst, { cod = 200, msg = '', eac = 0 } = {}) {
  const body = { cod, msg, eac };
  if (rst !== undefined) body.rst = rst;
  return Buffer.from(JSON.stringify(body), 'utf8');
}

function sendBody(res, status, body, headers = {}) {
  res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': body.length, ...headers });
  res.end(body);
}

// A refusal of a purchase, answered as an envelope code.
class Refusal {
  constructor(cod, msg) {
    this.cod = cod;
    this.msg = msg;
  }
}

// What the server charges for a promoted product: computed in single precision, as the client
// shows it.
function salePrice(price, discountPercent) {
  const f = Math.fround;
  if (discountPercent < 1) return Math.trunc(price);
  return Math.floor(f(f(price) * f(f(f(discountPercent) / f(-100)) + f(1))));
}

const FREE_METHODS = ['NONE', 'IAP'];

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
    // Using an experience ticket takes one from its amount (the entry leaves at 0) and adds the
    // trial skin of the same number, expiring in `trialDays` (default 3); selling takes one. An
    // unknown ticket is refused with 9304.
    use: ['GET', '/inven/use/{type}/{sub}', (body, { type, sub }) => spend(type, sub, true)],
    sell: ['GET', '/inven/sell/{type}/{sub}', (body, { type, sub }) => spend(type, sub, false)],
    membership: ['GET', '/membership', () => ({ ersAvailableGem: store.availableGem ?? 0 })],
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
    purchase: ['GET', '/products/purchase/normal/{id}', (body, { id }) => buy('purchase', id)],
    promotion: ['POST', '/products/purchase/promotion/{id}/{type}/{promo}', (body, { id, type, promo }) =>
      buy('promotion', id, Number(type), Number(promo))],
  };

  const TYPE_NUMBERS = { EXPERIENCE_TICKET: 27 };
  function spend(type, sub, use) {
    const number = TYPE_NUMBERS[type];
    const code = number + '-' + sub;
    const held = (store.inven ?? []).find((goods) => goods.c === code && (goods.a ?? 0) > 0);
    if (number === undefined || held === undefined) throw new Refusal(9304, 'no such goods');
    held.a -= 1;
    if (held.a === 0) store.inven = store.inven.filter((goods) => goods !== held);
    store.spent = [...(store.spent ?? []), { use, code }];
    if (use) {
      const days = store.trialDays ?? 3;
      const expire = (store.now ?? clock.now()) + days * 86400000;
      const n = Math.max(0, ...store.inven.map((goods) => goods.n ?? 0)) + 1;
      store.inven.push({ c: '28-' + sub, a: days, n, un: held.un ?? 0, ia: false, ed: expire });
    }
    return inventory();
  }

  function buy(route, productId, promotionType, promotionId) {
    const entry = store.purchases[productId];
    if (entry === undefined) throw new Refusal(9301, 'no such product');
    let price = Math.trunc(entry.price ?? 0);
    if (route === 'promotion') {
      const promotion = [...store.userPromotions, ...store.promotions].find((p) =>
        p.pid === productId && p.pt === promotionType && p.pmd === promotionId);
      if (promotion === undefined) throw new Refusal(9303, 'no such promotion');
      price = salePrice(entry.price ?? 0, promotion.dpc ?? 0);
    }
    const method = entry.method ?? 'NONE';
    if (!FREE_METHODS.includes(method)) {
      const held = store.balance[method] ?? 0;
      if (held < price) throw new Refusal(9302, 'not enough ' + method);
      store.balance[method] = held - price;
    }
    store.purchaseHistories.push({ pid: productId });
    store.bought.push({ route, productId, promotionType, promotionId, price });
    return {
      userAsset: {},
      provideResult: entry.provideResult ?? null,
      attendanceEventRecord: null,
    };
  }

  function balanceHeaders() {
    const headers = {};
    for (const [name, amount] of Object.entries(store.balance)) headers['X-Vh-' + name] = String(amount);
    return headers;
  }

  // The path's parameters when the request's path matches the pattern ("{name}" takes one segment).
  function matchPath(pattern, url) {
    const names = [];
    const source = pattern.replace(/[.*+?^$()|[\]\\]/g, '\\$&').replace(/\{(\w+)\}/g, (m, name) => {
      names.push(name);
      return '([^/]+)';
    });
    const found = new RegExp('^' + source + '$').exec(url);
    if (!found) return undefined;
    const params = {};
    names.forEach((name, i) => { params[name] = decodeURIComponent(found[i + 1]); });
    return params;
  }

  function routeOf(req) {
    if (!store.active) return undefined;
    const url = req.url.split('?')[0];
    for (const [name, [method, path]] of Object.entries(routes)) {
      if (req.method !== method) continue;
      const params = matchPath(store.prefix + path, url);
      if (params !== undefined) return { name, params };
    }
    return undefined;
  }

  function takeFailure(route) {
    const failure = store.failures.find((f) => f.route === route && f.remaining !== 0);
    if (failure && failure.remaining > 0) failure.remaining -= 1;
    return failure;
  }

  context.addResponder((req, res, body) => {
    const found = routeOf(req);
    if (found === undefined) return false;
    const route = found.name;
    const purchasing = route === 'purchase' || route === 'promotion';
    const failure = takeFailure(route);
    if (failure && failure.status !== undefined) {
      sendBody(res, failure.status, Buffer.from('failed', 'utf8'));
    } else if (failure) {
      sendBody(res, 200, envelope(null, { cod: failure.cod ?? 500, msg: failure.msg ?? 'failed', eac: failure.eac ?? 0 }));
    } else {
      try {
        const answer = routes[route][2](body, found.params);
        sendBody(res, 200, envelope(answer), purchasing ? balanceHeaders() : {});
      } catch (error) {
        if (error instanceof Refusal) sendBody(res, 200, envelope(null, { cod: error.cod, msg: error.msg }));
        else sendBody(res, 400, Buffer.from(String(error), 'utf8'));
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
    store.balance = { ...(definition.balance ?? {}) };
    store.purchases = definition.purchases ?? {};
    store.availableGem = definition.availableGem ?? 0;
    store.trialDays = definition.trialDays ?? 3;
    store.now = definition.now ?? null;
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
    sendJson(res, 200, { inven: store.inven, saved: store.saved, balance: store.balance, bought: store.bought,
      spent: store.spent ?? [] });
  });
}

module.exports = { name: 'game-shop', install, salePrice };
