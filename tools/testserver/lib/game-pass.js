'use strict';
// The game server's season-pass progress, pass notices and skin-collection routes, answered from
// the signed-in account (the session's account of the sign-in module, else `userNum` of the
// state) and the project's data. Each answer is an envelope {"cod", "msg", "eac", "rst"} under
// {prefix}:
//
//   GET /ilvenne/pass/progress/all/{n}   {ilvennePassProgressList}: player n's records (`users[n]
//                                        .progress`, else the default `progress` with "userNum" n);
//                                        n not a number: cod 400. The running episode of the
//                                        answering lobby's summary (`activeIlvennePass`, which a
//                                        content set such as "pass" gives) takes the place of the
//                                        record of its episode, so both answers agree
//   GET /ilvenne/pass/progress/{n}/{episode}
//                                        {ilvennePassProgress, ilvennePassRewardList}: that record
//                                        of player n (null when none) and the rewards received in
//                                        it (`users[n].rewards`, else none); a number that does not
//                                        read: cod 400
//   GET /notices/ILVENNE_PASS/locale/{language}/{platform}
//                                        {notices}: the pass notices of that language (an unknown
//                                        language: an empty list); a platform that is not a number:
//                                        cod 400
//   GET  /ilvenne/pass/progress/add/{n}/{episode}   opens the episode: a new record of 0 points,
//                                        running for two weeks (an episode already held: that one)
//   POST /ilvenne/pass/progress/paid/progress/{True|False}   buys VHPass+ / VHPass for the body's
//                                        episode: the record becomes paid. With --game-content the
//                                        price of the episode's ticket product (pm 8) is taken from
//                                        the answering lobby's Experiment Memory ("em", the balance
//                                        left in the header "X-Vh-EXPERIMENT_MEMORY"); short: cod
//                                        9302, nothing changed; a record paid already: cod 9304
//   POST /ilvenne/pass/progress/paid/{point}/{True|False}    buys points: {point}, or the package's
//                                        1,500 (True), at most 6000; paid the same way, one
//                                        Experiment Memory a point (cod 9302 when short)
//   POST /ilvenne/pass/progress/status/{status}   the body's episode stopped (0) or running (1)
//   GET  /ilvenne/pass/reward/add/{episode}/{step}/{True|False}   the slot's reward received:
//                                        {ilvennePassReward}, one record a slot (asked again: that
//                                        record). With the game content's table: a slot the table
//                                        lacks is cod 9306, one the points do not reach 9307, a paid
//                                        one of an unpaid record 9308
//   POST /ilvenne/pass/reward/add/Available/{episode}   every slot the points reach and the record
//                                        may take (paid slots only for a paid record):
//                                        {ilvennePassProgress, ilvennePassRewardList}
//                                        Each answers {ilvennePassProgress} unless said; the record is
//                                        the account's one of that episode, the lobby summary's
//                                        running episode (activeIlvennePass) when it is that one, so
//                                        that every route and the summary agree; no record: cod 9300
//   GET /colletions/list                 {userCollectionList}: the signed-in player's collections
//                                        (`users[n].collections`; else, for an account whose lobby
//                                        names its rewarded collections (`collectionRewarded`, the
//                                        content set "collections"), one record per row of the game
//                                        content's metaData/collection.json, counted from the
//                                        account: "vl" the row's skins the account owns (a default
//                                        skin with a FREE or PURCHASED character of its class, any
//                                        other skin owned and neither a trial nor an experience),
//                                        "rwd" whether it was rewarded; else the default
//                                        `collections`, each with "unm" n); nobody signed in: cod
//                                        9061
//   GET /colletions/reward/{n}/{code}    {goods, userCollectionCode}: claims the computed
//                                        collection's reward for the signed-in account n: the goods
//                                        of the row are granted (a currency credited, its balance
//                                        in the currency header "X-Vh-GEM"), the collection is
//                                        rewarded from then on. Refusals: cod 400 (a segment that is
//                                        not a number), 9062 (n is not the signed-in player), 9063
//                                        (no such collection), 9064 (not complete), 9065 (already
//                                        rewarded); nobody signed in, or an account without
//                                        computed collections: cod 9061
//
// An account's records start as the default `progress` with its number, beside the records its
// lobby carries of its own (`passProgress`, which the content set "quests" gives: a finished
// episode 2).
//
// Silent until POST /__control/game/pass {prefix = "/api", dir, userNum, progress, notices,
// collections, users: {n: {progress, collections}}, collectionTable, defaultSkins} sets the state
// (collectionTable and defaultSkins: the collection rows and default skins the computed lists
// count by, in place of the game content's metaData files) (or the server was started
// with --game-content DIR, whose "pass.json" {progress, notices: {language: [...]}, collections}
// gives the defaults; a reset restores that). Values given in the call replace the file's.
//   POST /__control/game/pass/fail  {route: "progress" | "notices" | "collections" | "claim" | "open" |
//                                    "paid" | "point" | "status" | "reward" | "rewards", status | cod
//                                    (with msg, eac) | hold, times = 1 (0: always)}: the route's next
//                                    requests answer that HTTP status or envelope code, or get no
//                                    answer until the next reset
//   GET  /__control/game/pass       {active, users}
// Requests show in the request log (`responder` "pass").

const fs = require('fs');
const path = require('path');
const { sendJson, sendEnvelope, readJson } = require('./http-io');
const { RouteError } = require('./routes');
const clock = require('./run-clock');

// "claim" is the collection reward's claim; "reward" and "rewards" are the pass slots'.
const ROUTES = ['progress', 'notices', 'collections', 'claim', 'open', 'paid', 'point', 'status', 'reward', 'rewards'];
const WRITE_ROUTES = new Set(['open', 'paid', 'point', 'status', 'reward', 'rewards']);
const MAX_POINT = 6000;
const DAY = 24 * 60 * 60 * 1000;

function readPassFile(dir) {
  if (!dir) return {};
  const file = path.join(dir, 'pass.json');
  if (!fs.existsSync(file)) return {};
  return JSON.parse(fs.readFileSync(file, 'utf8'));
}

// The game content's collection rows and the characters' default skins, read once.
let contentRows = null;
function collectionRows(dir) {
  if (contentRows === null) {
    const read = (name) => {
      const file = dir ? path.join(dir, 'metaData', name) : null;
      return file && fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')) : {};
    };
    const defaults = new Set((read('character.json').characters ?? []).map((c) => Number(c.dcs)));
    contentRows = { collections: read('collection.json').skinCollectionList ?? [], defaults };
  }
  return contentRows;
}

const OWNED_CHARACTER = [2, 3];
const NOT_OWNED_SKIN = [2, 3];

// The count of a collection row's skins the account's lobby owns.
function ownedCount(row, lobby, defaults) {
  const characters = lobby.characters ?? [];
  const skins = lobby.skins ?? [];
  return (row.csts ?? []).filter((ckt) => {
    const code = Number(ckt);
    if (defaults.has(code)) {
      const cls = Math.trunc(code / 100);
      return characters.some((c) => Number(c.cls) === cls && OWNED_CHARACTER.includes(Number(c.cpt)));
    }
    return skins.some((skin) => Number(skin.ckt) === code && skin.own === true &&
      !NOT_OWNED_SKIN.includes(Number(skin.setp ?? 1)));
  }).length;
}

// The player's collections computed from the account's lobby, or undefined when it has none.
function computedCollections(lobby, userNum, table) {
  if (!lobby || !Array.isArray(lobby.collectionRewarded)) return undefined;
  const { collections, defaults } = table;
  return collections.map((row) => ({
    unm: userNum, scd: Number(row.cod), vl: ownedCount(row, lobby, defaults),
    rwd: lobby.collectionRewarded.includes(Number(row.cod)),
  }));
}

// An envelope of 200 with reply headers beside it (the currency balances of a grant).
function sendEnvelopeWithHeaders(res, rst, headers) {
  const bytes = Buffer.from(JSON.stringify({ cod: 200, msg: '', eac: 0, rst }), 'utf8');
  res.writeHead(200, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': bytes.length, ...headers });
  res.end(bytes);
}

// The user record's key and the currency header's name of an asset goods ("1-GEM").
const ASSETS = { GOLD: 'gld', GEM: 'gem', GORRINPOINT: 'gpn', CREDIT: 'cd', MILEAGE: 'ma' };

function install(context) {
  const startup = context.args || {};
  // The pass table of the game content (--game-content DIR: DIR/metaData/ilvennePass.json).
  let table = null;
  const passTable = () => {
    if (table === null) {
      const file = startup.gameContent ? path.join(startup.gameContent, 'metaData', 'ilvennePass.json') : null;
      table = file && fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')).ilvennePass ?? [] : [];
    }
    return table;
  };
  // The game content's products (DIR/metaData/product.json): the paid pass's prices.
  let products = null;
  const productRows = () => {
    if (products === null) {
      const file = startup.gameContent ? path.join(startup.gameContent, 'metaData', 'product.json') : null;
      products = file && fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')).products ?? [] : [];
    }
    return products;
  };
  // The Experiment Memory price of VHPass (amount 1) or VHPass+ (amount 3) of an episode, or
  // undefined when the content sells none for it.
  const passPrice = (episode, premium) => {
    const row = productRows().find((p) => Number(p.pm) === 8 && p.gs && String(p.gs.c) === `12-ILVENNE_PASS_${episode}` &&
      Number(p.gs.a) === (premium ? 3 : 1));
    return row === undefined ? undefined : Math.trunc(Number(row.pri ?? 0));
  };
  let state = null;
  let failures = [];
  let held = [];

  function load(definition) {
    const file = readPassFile(definition.dir ? String(definition.dir) : null);
    const pick = (key, fallback) => definition[key] ?? file[key] ?? fallback;
    const next = {
      prefix: String(definition.prefix ?? '/api'),
      userNum: definition.userNum ?? null,
      progress: pick('progress', []),
      notices: pick('notices', {}),
      collections: pick('collections', []),
      users: definition.users ?? {},
      // The collection rows and the characters' default skins the computed lists count by, in place
      // of the game content's (a test's own table).
      collectionTable: definition.collectionTable ?? null,
      defaultSkins: definition.defaultSkins ?? null,
    };
    if (!Array.isArray(next.progress)) throw new RouteError('pass: a progress list expected');
    if (!Array.isArray(next.collections)) throw new RouteError('pass: a collections list expected');
    if (typeof next.notices !== 'object' || next.notices === null || Array.isArray(next.notices)) {
      throw new RouteError('pass: notices by language expected');
    }
    state = next;
  }

  function startFromCommandLine() {
    state = null;
    failures = [];
    for (const res of held) res.destroy();
    held = [];
    if (startup.gameContent) load({ dir: startup.gameContent });
  }
  startFromCommandLine();
  context.onReset(startFromCommandLine);

  // The routes that change a pass record.
  function writeRouteOf(method, segments) {
    const path = segments.join('/');
    const at = (prefix) => path.startsWith(prefix) ? path.slice(prefix.length).split('/') : null;
    let rest;
    if (method === 'GET' && (rest = at('ilvenne/pass/progress/add/')) && rest.length === 2) {
      return { route: 'open', userNum: rest[0], episode: rest[1] };
    }
    if (method === 'POST' && (rest = at('ilvenne/pass/progress/paid/progress/')) && rest.length === 1) {
      return { route: 'paid', premium: rest[0] };
    }
    if (method === 'POST' && (rest = at('ilvenne/pass/progress/paid/')) && rest.length === 2) {
      return { route: 'point', point: rest[0], isPackage: rest[1] };
    }
    if (method === 'POST' && (rest = at('ilvenne/pass/progress/status/')) && rest.length === 1) {
      return { route: 'status', status: rest[0] };
    }
    if (method === 'GET' && (rest = at('ilvenne/pass/reward/add/')) && rest.length === 3 && rest[0] !== 'Available') {
      return { route: 'reward', episode: rest[0], step: rest[1], paid: rest[2] };
    }
    if (method === 'POST' && (rest = at('ilvenne/pass/reward/add/Available/')) && rest.length === 1) {
      return { route: 'rewards', episode: rest[0] };
    }
    return undefined;
  }

  function routeOf(req) {
    if (state === null) return undefined;
    const url = req.url.split('?')[0];
    if (!url.startsWith(`${state.prefix}/`)) return undefined;
    const segments = url.slice(state.prefix.length + 1).split('/').map((s) => decodeURIComponent(s));
    const write = writeRouteOf(req.method, segments);
    if (write !== undefined) return write;
    if (req.method !== 'GET') return undefined;
    if (segments.length === 5 && segments.slice(0, 4).join('/') === 'ilvenne/pass/progress/all') {
      return { route: 'progress', userNum: segments[4] };
    }
    if (segments.length === 5 && segments.slice(0, 3).join('/') === 'ilvenne/pass/progress' && segments[3] !== 'all') {
      return { route: 'progress', userNum: segments[3], episode: segments[4] };
    }
    if (segments.length === 5 && segments[0] === 'notices' && segments[1] === 'ILVENNE_PASS' && segments[2] === 'locale') {
      return { route: 'notices', language: segments[3], platform: segments[4] };
    }
    if (segments.length === 2 && segments[0] === 'colletions' && segments[1] === 'list') return { route: 'collections' };
    if (segments.length === 4 && segments[0] === 'colletions' && segments[1] === 'reward') {
      return { route: 'claim', userNum: segments[2], code: segments[3] };
    }
    return undefined;
  }

  function takeFailure(route) {
    const failure = failures.find((f) => f.route === route && f.remaining !== 0);
    if (failure && failure.remaining > 0) failure.remaining -= 1;
    return failure;
  }

  // The player a request is answered for: the session's account, else the state's player.
  function signedInUser(req) {
    const account = typeof context.signedInAccount === 'function' ? context.signedInAccount(req) : undefined;
    if (account) return account.userNum;
    return state.userNum;
  }

  const own = (userNum) => state.users[String(userNum)] ?? {};
  const collectionsTable = () => (state.collectionTable
    ? { collections: state.collectionTable, defaults: new Set((state.defaultSkins ?? []).map(Number)) }
    : collectionRows(startup.gameContent));
  const withUser = (records, key, userNum) => records.map((record) => ({ ...record, [key]: userNum }));
  // The records an account starts with: the defaults, and the records its lobby carries of its own
  // (`passProgress`, which a content set such as "quests" gives), in place of a default of the
  // same episode.
  const startRecords = (req, userNum) => {
    const lobby = typeof context.lobbyOf === 'function' ? context.lobbyOf(req) : undefined;
    const carried = Array.isArray(lobby?.passProgress) ? lobby.passProgress : [];
    const defaults = withUser(state.progress, 'userNum', userNum)
      .filter((record) => !carried.some((c) => c.episode === record.episode));
    return [...defaults, ...carried];
  };

  // The account's own records and rewards, made from the defaults on first use.
  function ownRecords(req, userNum) {
    const key = String(userNum);
    state.users[key] = state.users[key] ?? {};
    const own = state.users[key];
    if (own.progress === undefined) own.progress = startRecords(req, userNum);
    if (own.rewards === undefined) own.rewards = [];
    return own;
  }
  // The one record of the episode: the summary's running episode when it is that one.
  function recordOf(req, userNum, episode) {
    const lobby = typeof context.lobbyOf === 'function' ? context.lobbyOf(req) : undefined;
    const running = lobby?.lobby?.activeIlvennePass;
    if (running && running.userNum === userNum && running.episode === episode) return running;
    return ownRecords(req, userNum).progress.find((r) => r.episode === episode) ?? null;
  }
  const flag = (text) => String(text) === 'True';
  const stepsOf = (episode) => passTable().filter((row) => row.episode === episode);

  function answerWrite(request, req, res, body) {
    const userNum = signedInUser(req);
    if (userNum === null || userNum === undefined) return sendEnvelope(res, 9061, null, 'session expired');
    let sent = null;
    if (request.route !== 'open' && request.route !== 'reward') {
      try {
        sent = JSON.parse(body.toString('utf8'));
      } catch {
        return sendEnvelope(res, 400, null, 'the body is not a pass record');
      }
    }
    const episode = Number(request.episode ?? sent?.episode);
    if (!Number.isInteger(episode)) return sendEnvelope(res, 400, null, 'the episode is not a number');
    const now = clock.now();
    if (request.route === 'open') {
      const held = recordOf(req, userNum, episode);
      if (held) return sendEnvelope(res, 200, { ilvennePassProgress: held });
      const made = {
        userNum, episode, point: 0, status: 1, paid: false, createDtm: now, updateDtm: now, expireDtm: now + 14 * DAY,
      };
      ownRecords(req, userNum).progress.push(made);
      return sendEnvelope(res, 200, { ilvennePassProgress: made });
    }
    const record = recordOf(req, userNum, episode);
    if (record === null) return sendEnvelope(res, 9300, null, 'no record of the episode');
    // A purchase is paid in Experiment Memory from the answering lobby: refused, with nothing
    // changed, when the balance is short; the balance left goes in the currency header.
    const pay = (price) => {
      if (price === undefined || price <= 0 || typeof context.spendCurrency !== 'function') return { ok: true, headers: {} };
      const spent = context.spendCurrency(req, 'em', price);
      if (spent === undefined) return { ok: true, headers: {} };
      return { ok: spent.ok, headers: { 'X-Vh-EXPERIMENT_MEMORY': String(spent.balance) } };
    };
    if (request.route === 'paid') {
      if (record.paid) return sendEnvelope(res, 9304, null, 'the paid pass of the episode is held already');
      const paid = pay(passPrice(episode, flag(request.premium)));
      if (!paid.ok) return sendEnvelope(res, 9302, null, 'not enough EXPERIMENT_MEMORY');
      record.paid = true;
      record.updateDtm = now;
      return sendEnvelopeWithHeaders(res, { ilvennePassProgress: record }, paid.headers);
    }
    if (request.route === 'point') {
      const point = Number(request.point);
      if (!Number.isInteger(point) || point < 0) return sendEnvelope(res, 400, null, 'the point is not a number');
      // Steps cost one Experiment Memory a point; the package its 1,500.
      const paid = pay(flag(request.isPackage) ? 1500 : point);
      if (!paid.ok) return sendEnvelope(res, 9302, null, 'not enough EXPERIMENT_MEMORY');
      record.point = Math.min(MAX_POINT, Number(record.point ?? 0) + (flag(request.isPackage) ? 1500 : point));
      record.updateDtm = now;
      return sendEnvelopeWithHeaders(res, { ilvennePassProgress: record }, paid.headers);
    }
    if (request.route === 'status') {
      record.status = Number(request.status) === 0 ? 0 : 1;
      record.updateDtm = now;
      return sendEnvelope(res, 200, { ilvennePassProgress: record });
    }
    const rewards = ownRecords(req, userNum).rewards;
    const take = (step, paid) => {
      let reward = rewards.find((r) => r.episode === episode && r.step === step && r.paid === paid);
      if (!reward) {
        reward = { userNum, episode, step, paid, rewarded: true, createDtm: now };
        rewards.push(reward);
      }
      return reward;
    };
    if (request.route === 'reward') {
      const step = Number(request.step);
      if (!Number.isInteger(step)) return sendEnvelope(res, 400, null, 'the step is not a number');
      const paid = flag(request.paid);
      // Only a slot the points reach, and a paid one only with the paid pass; a slot received
      // before answers its one record again.
      // (Without the game content's table, every slot is taken as it is asked for.)
      const rows = stepsOf(episode);
      const row = rows.find((r) => r.step === step && Boolean(r.paid) === paid);
      if (rows.length > 0 && row === undefined) return sendEnvelope(res, 9306, null, 'no such reward slot');
      if (row !== undefined && Number(row.point) > Number(record.point ?? 0)) {
        return sendEnvelope(res, 9307, null, 'the step is not reached');
      }
      if (row !== undefined && paid && !record.paid) return sendEnvelope(res, 9308, null, 'the paid pass is not held');
      return sendEnvelope(res, 200, { ilvennePassReward: take(step, paid) });
    }
    const reached = stepsOf(episode).filter((row) => row.point <= Number(record.point ?? 0) && (!row.paid || record.paid));
    const taken = reached.filter((row) => !rewards.some((r) => r.episode === episode && r.step === row.step && r.paid === row.paid))
      .map((row) => take(row.step, row.paid));
    return sendEnvelope(res, 200, { ilvennePassProgress: record, ilvennePassRewardList: taken });
  }

  function answer(request, req, res, body) {
    if (WRITE_ROUTES.has(request.route)) return answerWrite(request, req, res, body);
    if (request.route === 'progress') {
      if (!/^-?[0-9]+$/.test(request.userNum)) return sendEnvelope(res, 400, null, 'the user number is not a number');
      const userNum = Number(request.userNum);
      let records = own(userNum).progress ?? startRecords(req, userNum);
      const lobby = typeof context.lobbyOf === 'function' ? context.lobbyOf(req) : undefined;
      const running = lobby?.lobby?.activeIlvennePass;
      if (running && running.userNum === userNum) {
        records = [...records.filter((record) => record.episode !== running.episode), running];
      }
      if (request.episode === undefined) return sendEnvelope(res, 200, { ilvennePassProgressList: records });
      if (!/^-?[0-9]+$/.test(request.episode)) return sendEnvelope(res, 400, null, 'the episode is not a number');
      const episode = Number(request.episode);
      const record = records.find((r) => r.episode === episode) ?? null;
      const rewards = (own(userNum).rewards ?? []).filter((r) => r.episode === episode);
      return sendEnvelope(res, 200, { ilvennePassProgress: record, ilvennePassRewardList: rewards });
    }
    if (request.route === 'notices') {
      if (!/^[0-9]+$/.test(request.platform)) return sendEnvelope(res, 400, null, 'the platform is not a number');
      const list = Object.prototype.hasOwnProperty.call(state.notices, request.language) ? state.notices[request.language] : [];
      return sendEnvelope(res, 200, { notices: list });
    }
    const userNum = signedInUser(req);
    if (userNum === null || userNum === undefined) return sendEnvelope(res, 9061, null, 'session expired');
    const lobby = typeof context.lobbyOf === 'function' ? context.lobbyOf(req) : undefined;
    if (request.route === 'claim') return claim(request, req, res, userNum, lobby);
    const records = own(userNum).collections ?? computedCollections(lobby, userNum, collectionsTable()) ??
      withUser(state.collections, 'unm', userNum);
    return sendEnvelope(res, 200, { userCollectionList: records });
  }

  function claim(request, req, res, userNum, lobby) {
    if (!/^[0-9]+$/.test(request.userNum) || !/^-?[0-9]+$/.test(request.code)) {
      return sendEnvelope(res, 400, null, 'the user number or the code is not a number');
    }
    const records = computedCollections(lobby, userNum, collectionsTable());
    if (records === undefined) return sendEnvelope(res, 9061, null, 'no collections for this account');
    if (String(request.userNum) !== String(userNum)) return sendEnvelope(res, 9062, null, 'not your collection');
    const code = Number(request.code);
    const record = records.find((r) => r.scd === code);
    const row = collectionsTable().collections.find((r) => Number(r.cod) === code);
    if (record === undefined || row === undefined) return sendEnvelope(res, 9063, null, `no collection ${code}`);
    if (record.rwd) return sendEnvelope(res, 9065, null, `collection ${code} was rewarded`);
    if (record.vl < (row.csts ?? []).length) return sendEnvelope(res, 9064, null, `collection ${code} is not complete`);
    lobby.collectionRewarded = [...lobby.collectionRewarded, code];
    const goods = row.gds ?? { c: '0-NONE', a: 0 };
    const [type, sub] = String(goods.c ?? '').split('-');
    const headers = {};
    const key = type === '1' ? ASSETS[sub] : undefined;
    if (key !== undefined && typeof context.creditAccount === 'function' &&
        context.creditAccount(req, { [key]: Number(goods.a ?? 0) })) {
      const user = typeof context.accountUser === 'function' ? context.accountUser(req) : undefined;
      if (user) headers[`X-Vh-${sub}`] = String(user[key] ?? 0);
    }
    return sendEnvelopeWithHeaders(res, { goods, userCollectionCode: code }, headers);
  }

  context.addResponder((req, res, body) => {
    const request = routeOf(req);
    if (request === undefined) return false;
    const failure = takeFailure(request.route);
    if (failure && failure.hold) held.push(res);
    else if (failure && failure.status !== undefined) {
      const bytes = Buffer.from('failed', 'utf8');
      res.writeHead(failure.status, { 'Content-Type': 'text/plain', 'Content-Length': bytes.length });
      res.end(bytes);
    } else if (failure) sendEnvelope(res, failure.cod ?? 500, null, failure.msg ?? 'failed', failure.eac ?? 0);
    else answer(request, req, res, body);
    return 'pass';
  });


  context.addControl('POST', 'game/pass', (req, res, body) => {
    load(readJson(body));
    sendJson(res, 200, {});
  });
  context.addControl('POST', 'game/pass/fail', (req, res, body) => {
    const definition = readJson(body);
    if (!ROUTES.includes(definition.route)) {
      return sendJson(res, 400, { error: `pass/fail: one of the routes ${ROUTES.join(', ')} expected` });
    }
    const times = definition.times ?? 1;
    failures.push({ ...definition, remaining: times === 0 ? -1 : times });
    return sendJson(res, 200, {});
  });
  context.addControl('GET', 'game/pass', (req, res) => {
    sendJson(res, 200, { active: state !== null, users: state ? Object.keys(state.users) : [] });
  });
}

module.exports = { name: 'game-pass', install };
