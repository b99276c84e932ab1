'use strict';
// The game server's character, broadcast, ranking, tournament and mini-league routes, answered
// from one player's lobby state that a test sets. Inactive until POST /__control/game/lobby; then,
// under {prefix}, each as an envelope {"cod", "msg", "eac", "rst"}:
//
//   GET  /characters, /characters/mode/{m}   {newRequestArrived, characters, newProduct, promotions,
//                                             userPromotions, purchaseHistories, ownCharacters,
//                                             ownSkins, productIds}
//   GET  /characters/skins                   the same with skins (in place of characters) and
//                                             tournamentStartDtm
//   GET  /characters/{class}/skins           the same, only the skins whose "cls" is {class}
//   PUT  /characters/activeSkin/{type}       no body (a body answers cod 400); makes the character
//                                             of the skin's class (its first two digits) active:
//                                             {activeCharacterNum}; an unknown class: cod 9300
//   GET  /characters/activeCharacter         {newRequestArrived, activeCharacter, tournamentStartDtm}
//   GET  /characters/banList                 {characterBanList, gameStatusBanList}
//   GET  /characters/recover/{class}, /characters/enhance/{class},
//        /characters/purchaseExp/{class}/{amount}    {character[, invenGoods]}; unknown: cod 9300
//   GET  /characters/{class}/characterEdit/{grade}   {character} with its "crd" set to {grade}
//   GET  /users/{n}/selectDairyCharacter/{class}     {character}
//   GET  /users/{n}/deadCharacter            the text `deadCharacterText`
//   GET  /rankings/top                       {myRanking, rankings}
//   GET  /miniLeague/current | /join | /reward       {miniLeague[, reward]}
//   GET  /broadcast/getAllRoom               {broadcastRoomList}: the registered rooms
//   GET  /broadcast/getInfo/{n}              {broadcastRoom: n's room or null, broadcastInfo}
//   POST /broadcast/addRoomInfo/{n}          body: a room; a "wbad" that is not an http(s) address
//                                             answers cod 9351; else the room is n's: {broadcastRoom}
//   GET  /broadcast/removeRoomInfo/{n}       n's room removed: {}; without one cod 9350
//   GET  /tournament/summary | /reset        `tournament.summary`
//   POST /tournament/lastUpdate | /enter     body: an entry request; `tournament.entry` /
//                                             `tournament.enter` (the enter body is kept)
//   GET  /tournament/rank/summary[/accrue]   `tournament.rank` / `tournament.accrueRank`
//   GET  /tournament/rank[/accrue]/{league}/{offset}/{limit}
//                                            {rankEntryList}: rows offset .. offset+limit-1 of
//                                             `tournament.rankEntries[league]` (or accrueRankEntries)
//   GET  /tournament/shop                    `tournament.shop`
//   GET  /tournament/shop/purchase/{id}      {titleCode} of `tournament.purchases[id]`; unknown: 9300
//
//   POST /__control/game/lobby        {prefix, characters, skins, newProduct, promotions,
//                                      userPromotions, purchaseHistories, ownCharacters, ownSkins,
//                                      productIds, tournamentStartDtm, activeCharacterNum,
//                                      characterBanList, gameStatusBanList, deadCharacterText,
//                                      myRanking, rankings, miniLeague, reward, broadcastRooms:
//                                      {n: room}, broadcastInfo, tournament: {...}} replaces the state
//   POST /__control/game/lobby/fail   {route, status | cod, msg, eac | hold, times}: the next `times`
//                                      (default 1, 0 = always) requests of the route (its path as
//                                      written above, e.g. "/characters/skins",
//                                      "/broadcast/getInfo/{n}") fail with the HTTP status, the
//                                      envelope code, or get no answer until the next reset
//   GET  /__control/game/lobby        {broadcastRooms, enterBodies, activeSkin}
// Requests show in the ordinary request log (`responder` is "lobby").

const { sendJson } = require('./http-io');

function envelope(rst, { cod = 200, msg = '', eac = 0 } = {}) {
  const body = { cod, msg, eac };
  if (rst !== undefined) body.rst = rst;
  return Buffer.from(JSON.stringify(body), 'utf8');
}

function sendBody(res, status, body) {
  res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': body.length });
  res.end(body);
}

// A refusal the route answers with an envelope code.
class Refusal {
  constructor(cod, msg) {
    this.cod = cod;
    this.msg = msg;
  }
}

function install(context) {
  let state = null;
  let failures = [];
  let held = [];
  let recorded = { enterBodies: [], activeSkin: null };

  context.onReset(() => {
    state = null;
    failures = [];
    for (const res of held) res.destroy();
    held = [];
    recorded = { enterBodies: [], activeSkin: null };
  });

  const list = (key) => state[key] ?? [];
  const catalogue = () => ({
    newProduct: list('newProduct'),
    promotions: list('promotions'),
    userPromotions: list('userPromotions'),
    purchaseHistories: list('purchaseHistories'),
    ownCharacters: list('ownCharacters'),
    ownSkins: list('ownSkins'),
    productIds: state.productIds ?? null,
  });
  const characterOf = (cls) => {
    const found = list('characters').find((character) => String(character.cls) === String(cls));
    if (found === undefined) throw new Refusal(9300, `no character of class ${cls}`);
    return found;
  };
  const json = (body) => {
    try {
      return JSON.parse(body.toString('utf8'));
    } catch {
      throw new Refusal(400, 'the body is not JSON');
    }
  };
  const tournament = () => state.tournament ?? {};
  const rankPage = (rows, league, offset, limit) => ({
    rankEntryList: (rows ?? {})[league]?.slice(Number(offset), Number(offset) + Number(limit)) ?? [],
  });

  // [method, path pattern, answer(params, body)]; "{x}" matches one path segment.
  const routes = [
    ['GET', '/characters', () => ({ newRequestArrived: false, characters: list('characters'), ...catalogue() })],
    ['GET', '/characters/mode/{m}', () => ({ newRequestArrived: false, characters: list('characters'), ...catalogue() })],
    ['GET', '/characters/skins', () => ({
      newRequestArrived: false, skins: list('skins'), ...catalogue(),
      tournamentStartDtm: state.tournamentStartDtm ?? null,
    })],
    ['GET', '/characters/activeCharacter', () => ({
      newRequestArrived: false,
      activeCharacter: list('characters').find((c) => c.cnm === state.activeCharacterNum) ?? null,
      tournamentStartDtm: state.tournamentStartDtm ?? null,
    })],
    ['GET', '/characters/banList', () => ({
      characterBanList: state.characterBanList ?? null, gameStatusBanList: state.gameStatusBanList ?? null,
    })],
    ['PUT', '/characters/activeSkin/{type}', ({ type }, body) => {
      if (body.length !== 0) throw new Refusal(400, 'activeSkin takes no body');
      const character = characterOf(Number(String(type).padStart(4, '0').slice(0, 2)));
      state.activeCharacterNum = character.cnm;
      recorded.activeSkin = Number(type);
      return { activeCharacterNum: character.cnm };
    }],
    ['GET', '/characters/recover/{cls}', ({ cls }) => ({ character: characterOf(cls) })],
    ['GET', '/characters/enhance/{cls}', ({ cls }) => ({ character: characterOf(cls), invenGoods: state.invenGoods ?? null })],
    ['GET', '/characters/purchaseExp/{cls}/{amount}', ({ cls }) => ({
      character: characterOf(cls), invenGoods: state.invenGoods ?? null,
    })],
    ['GET', '/characters/{cls}/characterEdit/{grade}', ({ cls, grade }) => {
      const character = characterOf(cls);
      character.crd = Number(grade);
      return { character };
    }],
    ['GET', '/characters/{cls}/skins', ({ cls }) => ({
      newRequestArrived: false, skins: list('skins').filter((skin) => String(skin.cls) === String(cls)), ...catalogue(),
      tournamentStartDtm: state.tournamentStartDtm ?? null,
    })],
    ['GET', '/users/{n}/selectDairyCharacter/{cls}', ({ cls }) => ({ character: characterOf(cls) })],
    ['GET', '/users/{n}/deadCharacter', () => state.deadCharacterText ?? ''],
    ['GET', '/rankings/top', () => ({ myRanking: state.myRanking ?? null, rankings: list('rankings') })],
    ['GET', '/miniLeague/current', () => ({ miniLeague: state.miniLeague ?? null })],
    ['GET', '/miniLeague/join', () => ({ miniLeague: state.miniLeague ?? null })],
    ['GET', '/miniLeague/reward', () => ({ miniLeague: state.miniLeague ?? null, reward: state.reward ?? null })],
    ['GET', '/broadcast/getAllRoom', () => ({ broadcastRoomList: Object.values(state.broadcastRooms) })],
    ['GET', '/broadcast/getInfo/{n}', ({ n }) => ({
      broadcastRoom: state.broadcastRooms[n] ?? null, broadcastInfo: state.broadcastInfo ?? null,
    })],
    ['POST', '/broadcast/addRoomInfo/{n}', ({ n }, body) => {
      const room = json(body);
      if (typeof room.wbad !== 'string' || !/^https?:\/\/[^\s/]+/.test(room.wbad)) {
        throw new Refusal(9351, 'the address is not allowed');
      }
      state.broadcastRooms[n] = room;
      return { broadcastRoom: room };
    }],
    ['GET', '/broadcast/removeRoomInfo/{n}', ({ n }) => {
      if (!(n in state.broadcastRooms)) throw new Refusal(9350, 'no room');
      delete state.broadcastRooms[n];
      return {};
    }],
    ['GET', '/tournament/summary', () => tournament().summary ?? {}],
    ['GET', '/tournament/reset', () => tournament().summary ?? {}],
    ['POST', '/tournament/lastUpdate', (params, body) => {
      json(body);
      return tournament().entry ?? {};
    }],
    ['POST', '/tournament/enter', (params, body) => {
      recorded.enterBodies.push(json(body));
      return tournament().enter ?? {};
    }],
    ['GET', '/tournament/rank/summary', () => tournament().rank ?? {}],
    ['GET', '/tournament/rank/summary/accrue', () => tournament().accrueRank ?? {}],
    ['GET', '/tournament/rank/accrue/{league}/{offset}/{limit}', ({ league, offset, limit }) =>
      rankPage(tournament().accrueRankEntries, league, offset, limit)],
    ['GET', '/tournament/rank/{league}/{offset}/{limit}', ({ league, offset, limit }) =>
      rankPage(tournament().rankEntries, league, offset, limit)],
    ['GET', '/tournament/shop', () => tournament().shop ?? {}],
    ['GET', '/tournament/shop/purchase/{id}', ({ id }) => {
      const bought = (tournament().purchases ?? {})[id];
      if (bought === undefined) throw new Refusal(9300, 'no such product');
      return bought;
    }],
  ];

  function match(req) {
    if (state === null) return undefined;
    const url = req.url.split('?')[0];
    if (!url.startsWith(state.prefix + '/')) return undefined;
    const segments = url.slice(state.prefix.length).split('/');
    for (const [method, pattern, answer] of routes) {
      if (method !== req.method) continue;
      const parts = pattern.split('/');
      if (parts.length !== segments.length) continue;
      const params = {};
      let fits = true;
      for (let i = 0; i < parts.length && fits; i += 1) {
        if (parts[i].startsWith('{')) {
          if (segments[i] === '') fits = false;
          else params[parts[i].slice(1, -1)] = decodeURIComponent(segments[i]);
        } else if (parts[i] !== segments[i]) {
          fits = false;
        }
      }
      if (fits) return { pattern, params, answer };
    }
    return undefined;
  }

  function takeFailure(pattern) {
    const failure = failures.find((f) => f.route === pattern && f.remaining !== 0);
    if (failure && failure.remaining > 0) failure.remaining -= 1;
    return failure;
  }

  context.addResponder((req, res, body) => {
    const found = match(req);
    if (found === undefined) return false;
    const failure = takeFailure(found.pattern);
    if (failure && failure.hold) {
      held.push(res);
    } else if (failure && failure.status !== undefined) {
      sendBody(res, failure.status, Buffer.from('failed', 'utf8'));
    } else if (failure) {
      sendBody(res, 200, envelope(null, { cod: failure.cod ?? 500, msg: failure.msg ?? 'failed', eac: failure.eac ?? 0 }));
    } else {
      try {
        sendBody(res, 200, envelope(found.answer(found.params, body)));
      } catch (error) {
        if (!(error instanceof Refusal)) throw error;
        sendBody(res, 200, envelope(null, { cod: error.cod, msg: error.msg }));
      }
    }
    return 'lobby';
  });

  const readJson = (body) => JSON.parse(body.toString('utf8') || '{}');

  context.addControl('POST', 'game/lobby', (req, res, body) => {
    const definition = readJson(body);
    state = { ...definition, prefix: definition.prefix ?? '/api', broadcastRooms: definition.broadcastRooms ?? {} };
    sendJson(res, 200, {});
  });
  context.addControl('POST', 'game/lobby/fail', (req, res, body) => {
    const definition = readJson(body);
    if (!routes.some(([, pattern]) => pattern === definition.route)) {
      return sendJson(res, 400, { error: 'lobby/fail: unknown route' });
    }
    const times = definition.times ?? 1;
    failures.push({ ...definition, remaining: times === 0 ? -1 : times });
    return sendJson(res, 200, {});
  });
  context.addControl('GET', 'game/lobby', (req, res) => {
    sendJson(res, 200, {
      broadcastRooms: state?.broadcastRooms ?? {},
      enterBodies: recorded.enterBodies,
      activeSkin: recorded.activeSkin,
    });
  });
}

module.exports = { name: 'game-lobby', install };
