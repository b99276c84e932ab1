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
//                                             of the skin's class (its first two digits) active,
//                                             in that skin ("ast"): {activeCharacterNum}; an
//                                             unknown class: cod 9300
//   GET  /characters/activeCharacter         {newRequestArrived, activeCharacter, tournamentStartDtm}
//   GET  /characters/banList                 {characterBanList, gameStatusBanList}: the state's
//                                             lists as given (a ban by its short keys: a character
//                                             {bml: [modes], cls, bdtm, edtm}, a mode {bmd, gst,
//                                             bdtm, edtm}), null when unset
//   GET  /characters/recover/{class}         {character} revived (alive, no death time); outside a
//                                             herbivore league (below 26) and without the REVIVE
//                                             membership it costs the revive product's price
//                                             ("13-CHARACTER_RECOVER"), its balance in the currency
//                                             header; too little: cod 9302; unknown: cod 9300
//   GET  /users/{n}/freeRevival/{class}      an advert revival: {user, character}, the user's "rvn"
//                                             one lower and "let" now; none left: cod 9304
//   GET  /characters/purchaseExp/{class}/{amount}    {character, invenGoods}: `amount` boosts of 25
//                                             adaptation ("ehx") each, the owned boosts (goods
//                                             "12-CHARACTER_EXP_25") spent first, the rest bought
//                                             for the gold price of product "13-CHARACTER_EXP_25"
//                                             (its balance in the currency header); invenGoods is
//                                             the boosts' entry after it; too little gold: cod
//                                             9302; no boost product: cod 9301; an amount below 1
//                                             or not a number: cod 400; unknown class: cod 9300
//   GET  /characters/enhance/{class}         {character, invenGoods: null}: one grade up ("crd"),
//                                             adaptation back to 0, once the adaptation has reached
//                                             the grade's MaxExp (the content's
//                                             CharacterGradeData.xml); short of it, or at grade 5:
//                                             cod 9310; unknown class: cod 9300
//   GET  /characters/{class}/characterEdit/{grade}   {character} with its "crd" set to {grade}
//   GET  /users/{n}/selectDairyCharacter/{class}     {character}: the record with its diary flags
//                                             ("ptn", "wks", "lik", "itr") and counts ("ptt",
//                                             "wkn", "crl", "itv") as the state holds them;
//                                             unknown class: cod 9300
//   GET  /users/{n}/deadCharacter            the text `deadCharacterText` (operators only)
//
// The operator routes, with characterEdit, deadCharacter and /tournament/reset: an operator only
// (an account made under --operator or marked so, a test's state with `operator: true`); anyone
// else gets cod 10000 (NO_SUCH_ADMIN). {n} must be the player's own number (else cod 404):
//   GET  /users/{n}/edit/{points}            {user, battleRecord: {cbt}}: the user's "lrp" set to
//                                             the points and "leg" to the league whose band holds
//                                             them (metaData/league.json, or the state's `leagues`)
//   GET  /users/{n}/edit/0                   {user}: every currency raised (gold by 100000, gems
//                                             by 10000, the others by 1000)
//   GET  /users/{n}/edit/hideLeague          {battleRecord}: back into placement (the summary's
//                                             carnivorousTenPlay 0)
//   GET  /users/{n}/edit/cancelUpgradeLeague {user}: the summary's upgradeLeagueInfo cleared
//   DELETE /users/assets                     {user, battleRecord}: every currency 0
//   POST /users/{n}/leave                    {user}: an account and its sign-in identities are
//                                             forgotten (the next sign-in is a new account); kept
//                                             in GET /__control/game/lobby's leaves
// The lobby summary's isAdmin says whether the player is an operator.
//   GET  /rankings/top                       {myRanking, rankings}; an account of the "community"
//                                             content set: 150 players with ties and its own row
//                                             (lib/ranking-content.js)
//   GET  /rankings/honor/{season}            {honor}: `honor[season]` of the state; for that
//                                             account 120 players of any season from 1
//   GET  /battle/record/all/{season}/{n}/{mode}   `battleRecords[season]` of the state; for that
//                                             account its season records of the mode; another
//                                             {n} than the signed-in player's: cod 9060
//   GET  /miniLeague/current | /join | /reward       {miniLeague[, reward]}; for that account the
//                                             live mini league of lib/minileague-content.js
//   GET  /broadcast/getAllRoom               {broadcastRoomList}: the registered rooms
//   GET  /broadcast/getInfo/{n}              {broadcastRoom: n's room or null, broadcastInfo}
//   POST /broadcast/addRoomInfo/{n}          body: a room; a "wbad" that is not an http(s) address
//                                             answers cod 9351; else the room is n's: {broadcastRoom}
//   GET  /broadcast/removeRoomInfo/{n}       n's room removed: {}; without one cod 9350
//   GET  /broadcast/openRoomList             {openRoomList}: the scripted `openRooms` (ready rooms
//                                             in their wire keys), then the ready rooms that a match
//                                             socket's "createOpenRoom" made and that have not
//                                             started (lib/room-play.js), newest last
//   GET  /tournament/summary | /reset        `tournament.summary` (/reset: operators only)
//   POST /tournament/lastUpdate | /enter     body: an entry request; `tournament.entry` /
//                                             `tournament.enter` (the enter body is kept)
//   GET  /tournament/rank/summary[/accrue]   `tournament.rank` / `tournament.accrueRank`
//   GET  /tournament/rank[/accrue]/{league}/{offset}/{limit}
//                                            {rankEntryList}: rows offset .. offset+limit-1 of
//                                             `tournament.rankEntries[league]` (or accrueRankEntries)
//                                            An account of the "tournament" content set answers
//                                             these from its live schedule (lib/tournament-content.js;
//                                             POST /__control/tournament/live moves it on)
//   GET  /tournament/shop                    `tournament.shop`; in a live tournament (`--content
//                                             tournament`) the table's tournament-point products
//   GET  /tournament/shop/purchase/{id}      `tournament.purchases[id]` when given; else buys the
//                                             product (of `tournament.shop`'s list when it has one,
//                                             of the product table, sold for TOURNAMENT_POINT) for
//                                             the user's "tp": {userAsset, provideResult,
//                                             attendanceEventRecord, titleCode}, the balance in
//                                             "X-Vh-TOURNAMENT_POINT"; a skin is owned, other goods
//                                             join invenGoodsList, a title becomes the user's "rtc";
//                                             not on sale: 9300; too few points: 9139
//
//   POST /__control/game/lobby        {prefix, characters, skins, newProduct, promotions,
//                                      userPromotions, purchaseHistories, ownCharacters, ownSkins,
//                                      productIds, tournamentStartDtm, activeCharacterNum,
//                                      characterBanList, gameStatusBanList, deadCharacterText,
//                                      myRanking, rankings, miniLeague, reward, broadcastRooms:
//                                      {n: room}, broadcastInfo, tournament: {...}, lobby, user,
//                                      invenGoodsList, potentialSkills, perkPresets,
//                                      userTutorialList} replaces the state; {fromAccounts: true,
//                                      defaults} answers from the accounts instead (see above)
//                                      {content: [name, ...], userNum, now, defaults, ...members}
//                                      makes the state of account `userNum` from the defaults (else
//                                      the game content's lobby.json) with the named content sets of
//                                      lib/content-sets.js ("lobby", "first-visit", "all") timed from
//                                      `now` (epoch ms, default the server's clock), then the given
//                                      members over it
//   POST /__control/game/lobby/fail   {route, status | cod, msg, eac | hold | destroy, times}: the next `times`
//                                      (default 1, 0 = always) requests of the route (its path as
//                                      written above, e.g. "/characters/skins",
//                                      "/broadcast/getInfo/{n}") fail with the HTTP status, the
//                                      envelope code, or get no answer until the next reset
//   POST /__control/game/lobby/delay  {route, ms, times (1; 0 = always)}: the route's next answers
//                                      are sent `ms` milliseconds late (a reply overtaken by a
//                                      later one)
//   POST /__control/game/lobby/account/rooms  {userNum, rooms}: the account's labs become its theme lab
//                                      and `rooms` avatar rooms (1 to 9: the default rooms, then copies
//                                      of the last, each numbered unm * 10 + its place)
//   GET  /__control/game/lobby        {broadcastRooms, enterBodies, activeSkin, perkUpdates, labSaves,
//                                      labPurchases}: perkUpdates
//                                      are the bodies of /perk/set in arrival order
//
// The lobby start's own routes, answered from the same state's members (in a test's state only
// when it holds that member; otherwise the request goes on to the other modules):
//
//   GET  /lobby                              `lobby` (the lobby summary) with activeCharacter,
//                                            ownSkins, invenGoodsList and rankPoint filled in, and
//                                            existBanCharacter / existBanMode, unless `lobby` names
//                                            them, from the ban lists: any character ban; a mode
//                                            status 11 whose period holds now
//   POST /users/{n}                          body: the user's settings by their long names; they
//                                            are applied to `user`: {user}; another n: cod 404; a
//                                            boolean setting that is no boolean, or a text one
//                                            that is neither text nor null: cod 400. An account's
//                                            settings join its sign-in record (and its state file)
//   GET  /inven                              {invenGoodsList, tournamentStartDtm}
//   POST /lab/set/{n}                        body: a lab record; replaces the lab of that number in
//                                            the lobby summary's labList: {labList}; recorded in
//                                            GET /__control/game/lobby's labSaves; an unknown lab,
//                                            or a body of another lab number: cod 9300
//   GET  /lab/new/{n}                        one more avatar room, bought for the price of product
//                                            "ALE001" (`products`, else the game content's product
//                                            table) in its currency: {labInfo}, a new AVATAR lab with
//                                            the next lab number, background BG_LAB_01 and no
//                                            components, appended to the lobby summary's labList, the
//                                            balance in the currency header ("X-Vh-GEM"); too few
//                                            gems: cod 9131; no such product: cod 9300. Each attempt
//                                            is recorded in GET /__control/game/lobby's labPurchases
//                                            ({userNum, bought, lnm, balance})
//   POST /inven/updateActive                 body: owned goods; sets "ia" of each held entry of
//                                            that "n" (0 never is); answers as GET /inven
//   GET  /inven/use/EXPERIENCE_TICKET/{sub}  takes one ticket, adds the trial skin "28-{sub}" for
//   GET  /inven/sell/EXPERIENCE_TICKET/{sub} three days (sell: takes one); 9304 for none held
//   GET  /membership                         {ersAvailableGem: availableGem}
//   GET  /users/{n}/potentialSkillList       {list: potentialSkills, perkList: perkPresets}; a skill's
//                                            "rt" (milliseconds, 1 or more) counts down from the
//                                            first time the route answers it, down to 0
//   GET  /perk/new/{n}                       the next perk set, an empty one ("DEFAULT", no perks),
//                                            bought for the gold price of product "PPE" + the number of
//                                            sets in three digits (`products`, else the game content's
//                                            product table; rounded half to even): {perkList}, with the
//                                            new balance in the currency header "X-Vh-GOLD"; an unknown
//                                            product: cod 9300; too little gold: cod 9132
//   POST /perk/set/{n}                       body: a perk set by its short keys; the set of that "pnm"
//                                            takes its name and perks: {perkList}; no such set: cod 9300
//   GET  /tutorial/list                      {userTutorialList}
//   GET  /users/remainFreeGrpRouletteTime    {remainTime}: the whole seconds left on the free point
//                                            card's timer, which `remainFreeGrpRouletteTime` starts
//                                            (0 when unset; lib/draw-content.js)
//   GET  /users/freeGrpRoulette              {ProvideResult: {prt: [the card]}, lastFreeGrpRouletteDtm}:
//                                            the free card drawn (or the next of
//                                            `freeGrpRouletteResults`), the timer restarted; while it
//                                            runs cod 9305, without a table cod 9300
//   GET  /event/pickup/{eventId}             one pull of the confirmed pick-up event of the lobby
//                                            summary's pickUpEvents (lib/pickup-draw.js): the next
//                                            slot in slot order, the main prize last, the price off
//                                            the balance, a duplicate refunded in credit
//
// An account's shop (from the accounts only; a test's state leaves these to lib/game-shop.js, which
// answers first whenever a test has set its store):
//
//   GET  /products/all                       {newProduct, promotions, userPromotions,
//                                            purchaseHistories, ownCharacters, ownSkins, productIds,
//                                            tournamentStartDtm}: the lists /characters carries
//   GET  /products/purchase/normal/{id}      buys the product of the game content's product table
//                                            at its price cut to a whole number
//   POST /products/purchase/promotion/{id}/{type}/{promo}  buys it at the sale price of the
//                                            account's promotion of that id, type and number
//                                            (its own promotions, then the general ones)
//
// A purchase takes the price off the balance of the product's method ("pm": gold 2, gem 3, ...;
// none and real money take nothing), appends {usn, pid, ldt} to the account's purchase history,
// makes a bought character ("2-{class}") PURCHASED and a bought skin ("4-{skin}", "5-{skin}") owned,
// puts goods the bag keeps (a ticket, a booster, a cosmetic: anything but a currency, an instant
// goods, a pack, a draw or a service) into the inventory, and answers {userAsset: {}, provideResult:
// {gs: the product's goods, cha: the character | cs: the skin | igs: the bag's entry after it},
// attendanceEventRecord: null}
// with the balance after it in the currency header ("X-Vh-GEM: 290"). Refusals (envelope codes):
// 9301 no such product, 9302 not enough of the currency, 9303 no such promotion. A season or pass
// draw product answers {gs, prt: the goods drawn} as its provideResult (lib/draw-content.js) and
// adds them to the account.
//
// From the accounts: started with --signin (or --signin-state), or after POST /__control/game/lobby
// {fromAccounts: true[, defaults]}, the routes answer every signed-in player (game-signin.js's
// session of the request; none: cod 9061) from a lobby of their own, made at the first request
// from `defaults` (else the game content's lobby.json, --game-content DIR; with --content NAME,...,
// or {fromAccounts: true, content: [NAME, ...]}, the named content sets of lib/content-sets.js are
// added, timed from that first request): the account's user
// over the default currencies, characters and skins numbered for the account, the first character
// active. POST /__control/game/lobby/account {userNum, ...members} sets members of that account's
// lobby (before or after its first request). POST /__control/game/lobby/account/balance
// {userNum, gem, gld, ...} sets balances of a signed-in account, which its next answer from these
// routes carries in the currency headers ("X-Vh-GEM: 10"). A reset goes back to what the command
// line set up.
// Requests show in the ordinary request log (`responder` is "lobby").

const fs = require('fs');
const path = require('path');
const { sendJson, readJson, sendBody, findRoute, takeFailure, scriptFailure, answerFailure } = require('./http-io');
const { contentNames, applyContent } = require('./content-sets');
const { salePrice } = require('./game-shop');
const { drawResults, isPointDraw, pointDrawResults, freeDrawRemain, freeDraw } = require('./draw-content');
const { tournamentLive } = require('./tournament-content');
const { pickUpPull } = require('./pickup-draw');
const { miniLeagueLive, Refusal: MiniLeagueRefusal } = require('./minileague-content');
const { rankingLive } = require('./ranking-content');
const { creditTutorialGoods } = require('./tutorial-rewards');
const clock = require('./run-clock');

// Unlike the other route modules' envelope, a null "rst" is sent as null.
function envelope(rst, { cod = 200, msg = '', eac = 0 } = {}) {
  const body = { cod, msg, eac };
  if (rst !== undefined) body.rst = rst;
  return Buffer.from(JSON.stringify(body), 'utf8');
}

// An answer that carries reply headers beside its envelope (the currency balances of a purchase).
class WithHeaders {
  constructor(rst, headers) {
    this.rst = rst;
    this.headers = headers;
  }
}

// Half to the even neighbour, as the client shows and the shop charges a price.
function roundHalfToEven(value) {
  const floor = Math.floor(value);
  const diff = value - floor;
  if (diff < 0.5) return floor;
  if (diff > 0.5) return floor + 1;
  return floor % 2 === 0 ? floor : floor + 1;
}

// The game content's product table, read once.
let contentProducts = null;
// The code of the researcher title of that type in the client's title table beside the game
// content (its tables bundle), 0 when there is none.
function researcherTitleCode(dir, type) {
  const file = dir ? path.join(dir, '..', 'tables', 'Tables', 'ResearcherTitleTypeData.xml') : null;
  if (!file || !fs.existsSync(file)) return 0;
  for (const match of fs.readFileSync(file, 'utf8').matchAll(/Code="(\d+)" Type="([A-Za-z_0-9]+)"/g)) {
    if (match[2] === type) return Number(match[1]);
  }
  return 0;
}

function productsOf(dir) {
  if (contentProducts === null) {
    const file = dir ? path.join(dir, 'metaData', 'product.json') : null;
    contentProducts = file && fs.existsSync(file) ? (JSON.parse(fs.readFileSync(file, 'utf8')).products ?? []) : [];
  }
  return contentProducts;
}

// The adaptation each grade needs before promotion, {grade: MaxExp}, from the content's grade
// table beside the server's content (content/tables/Tables/CharacterGradeData.xml), read once; the
// shipped figures when it is not there.
let contentGrades = null;
function gradeMaxExp(dir) {
  if (contentGrades === null) {
    const file = dir ? path.join(dir, '..', 'tables', 'Tables', 'CharacterGradeData.xml') : null;
    if (file && fs.existsSync(file)) {
      contentGrades = {};
      const text = fs.readFileSync(file, 'utf8');
      for (const row of text.matchAll(/Code="(\d+)"\s+MaxExp="(\d+)"/g)) contentGrades[Number(row[1])] = Number(row[2]);
    } else {
      contentGrades = { 1: 100, 2: 300, 3: 700, 4: 1500, 5: 0 };
    }
  }
  return contentGrades;
}

// A refusal the route answers with an envelope code.
class Refusal {
  constructor(cod, msg) {
    this.cod = cod;
    this.msg = msg;
  }
}

// The user settings the modify route takes, long body name -> short key of the user record.
const USER_SETTINGS = {
  receivePushMsg: 'rpm', termsAgree: 'tag', bgm: 'bgm', soundEffect: 'sef',
  lastword: 'lwd', watchword: 'wwd', appLanguageCode: 'alc', voiceLanguageCode: 'vlc',
};
const BOOLEAN_SETTINGS = ['receivePushMsg', 'termsAgree', 'bgm', 'soundEffect'];

// The user record's key and the currency header's name of each purchase method ("pm" of the
// product table) that costs a currency.
const PURCHASE_CURRENCIES = {
  2: ['gld', 'GOLD'], 3: ['gem', 'GEM'], 4: ['gpn', 'GORRINPOINT'], 6: ['cd', 'CREDIT'], 7: ['ma', 'MILEAGE'],
  8: ['em', 'EXPERIMENT_MEMORY'], 9: ['tp', 'TOURNAMENT_POINT'],
};
// The member name of the routes that answer the accounts only: no test's state holds it.
const ACCOUNTS_ONLY = Symbol('accounts only');

// The lobby a new account starts with: the game content's lobby.json, or an empty one.
function contentDefaults(dir) {
  const file = dir ? path.join(dir, 'lobby.json') : null;
  if (!file || !fs.existsSync(file)) return {};
  return JSON.parse(fs.readFileSync(file, 'utf8'));
}

// One account's lobby, made from the defaults; the records carry the account's numbers.
function accountLobby(defaults, account) {
  const copy = JSON.parse(JSON.stringify(defaults));
  const unm = account.userNum;
  const characters = (copy.characters ?? []).map((c, i) => ({ ...c, cnm: unm * 100 + i + 1, unm }));
  return {
    ...copy,
    prefix: '/api',
    characters,
    skins: (copy.skins ?? []).map((skin) => ({ ...skin, unm })),
    invenGoodsList: (copy.invenGoodsList ?? []).map((g, i) => ({ ...g, n: unm * 100 + i + 1, un: unm })),
    perkPresets: (copy.perkPresets ?? []).map((p, i) => ({ ...p, pnm: unm * 10 + i + 1, unm })),
    userTutorialList: (copy.userTutorialList ?? []).map((t) => ({ ...t, unm })),
    activeCharacterNum: characters.length > 0 ? characters[0].cnm : null,
    lobby: accountLabs(copy.lobby ?? {}, unm),
    settings: {},
    broadcastRooms: {},
  };
}

// The rows of the game content's tutorial rewards (metaData/tutorial.json), or none.
function tutorialRows(dir) {
  if (!dir) return [];
  try {
    return JSON.parse(fs.readFileSync(path.join(dir, 'metaData', 'tutorial.json'), 'utf8')).tutorial ?? [];
  } catch {
    return [];
  }
}

// The rooms of an account: each lab (and each of its components) carries the account's number
// and a lab number of its own, unm * 10 + its place.
function accountLabs(lobby, unm) {
  if (!Array.isArray(lobby.labList)) return lobby;
  const labList = lobby.labList.map((lab, i) => {
    const lnm = unm * 10 + i + 1;
    const cpli = Array.isArray(lab.cpli) ? lab.cpli.map((c) => ({ ...c, lnm })) : lab.cpli;
    return { ...lab, unm, lnm, ...(cpli === undefined ? {} : { cpli }) };
  });
  return { ...lobby, labList };
}

function install(context) {
  const startup = context.args ?? {};
  // The test's own state, when one is set: it answers every request.
  let testState = null;
  // The accounts' lobbies (fromAccounts): {defaults, lobbies: Map userNum -> state}, or null.
  let accounts = null;
  // The state the request being answered reads.
  let state = null;
  // The signed-in account whose lobby answers the request, or null for a test's state.
  let account = null;
  let failures = [];
  let held = [];
  let delays = [];
  let recorded = { enterBodies: [], activeSkin: null, perkUpdates: [], labSaves: [], leaves: [], labPurchases: [] };

  function startFromCommandLine() {
    testState = null;
    accounts = startup.signin || startup.signinState
      ? {
        defaults: contentDefaults(startup.gameContent), lobbies: new Map(), overrides: new Map(),
        contentSets: startup.contentSets ?? [],
      }
      : null;
  }
  startFromCommandLine();

  context.onReset(() => {
    startFromCommandLine();
    failures = [];
    delays = [];
    for (const res of held) res.destroy();
    held = [];
    recorded = { enterBodies: [], activeSkin: null, perkUpdates: [], labSaves: [], leaves: [], labPurchases: [] };
  });

  // The signed-in player's user record: the default currencies, the account's own user, then the
  // settings the player changed here.
  const userOf = (lobby, account) => ({
    ...(lobby.defaultUser ?? {}), ...account.user, acn: account.user.acn || lobby.activeCharacterNum || 0,
    ...lobby.settings, ...(lobby.balances ?? {}),
  });
  function stateFor(req) {
    account = null;
    if (testState !== null) return testState;
    if (accounts === null) return null;
    const signedIn = context.signedInAccount ? context.signedInAccount(req) : undefined;
    if (signedIn === undefined) return undefined;
    account = signedIn;
    let lobby = accounts.lobbies.get(account.userNum);
    if (lobby === undefined) {
      lobby = accountLobby(accounts.defaults, account);
      applyContent(accounts.contentSets, lobby, account, clock.now(), {
        revivalSeconds: startup.revivalSeconds, gameContent: startup.gameContent,
        miniLeagueSeconds: startup.miniLeagueSeconds,
      });
      // --cleared-tutorials LIST and --league N, as a content set is given. Tutorials are taken in
      // order, so a listed number clears the earlier ones too (101 the lobby's first two).
      if (startup.clearedTutorials && startup.clearedTutorials.length > 0) {
        const last = Math.max(...startup.clearedTutorials);
        lobby.userTutorialList = (lobby.userTutorialList ?? []).map((t) => ({ ...t, clr: t.clr || t.ttn <= last }));
      }
      if (startup.league !== undefined) account.user = { ...account.user, leg: startup.league };
      // After the contents, which may give the account a balance of their own.
      lobby.defaultUser = lobby.user ?? {};
      Object.assign(lobby, accounts.overrides.get(account.userNum) ?? {});
      accounts.lobbies.set(account.userNum, lobby);
    }
    lobby.user = userOf(lobby, account);
    return lobby;
  }

  // Every purchase, this module's and the other game modules', spends through here, so that they
  // all lower one balance: `amount` of the currency under the user record's key `key` ("gld",
  // "gem", ...): {ok, balance} (ok false, nothing spent, when the balance is short). A test's user
  // is changed in place; an account's balances are kept beside it, since its user is made over
  // from the account on each request.
  const spend = (lobby, key, amount) => {
    const balance = Number(lobby.user?.[key] ?? 0);
    if (balance < amount) return { ok: false, balance };
    lobby.user = lobby.user ?? {};
    lobby.user[key] = balance - amount;
    if (lobby !== testState) lobby.balances = { ...(lobby.balances ?? {}), [key]: balance - amount };
    return { ok: true, balance: balance - amount };
  };
  // For the other game modules: the lobby answering the request (a test's state or the signed-in
  // account's), or undefined when none does.
  context.lobbyOf = (req) => stateFor(req) ?? undefined;
  // For the other game modules: spends from the lobby answering the request, or undefined when no
  // lobby answers it.
  context.spendCurrency = (req, key, amount) => {
    const lobby = stateFor(req);
    if (lobby === null || lobby === undefined || !lobby.user) return undefined;
    return spend(lobby, key, amount);
  };
  // For the other game modules: the user record of the signed-in account's own lobby (a copy), or
  // undefined when the request is no signed-in account's.
  context.accountUser = (req) => {
    const lobby = stateFor(req);
    if (lobby === null || lobby === undefined || lobby === testState || !lobby.user) return undefined;
    return { ...lobby.user };
  };
  // For the other game modules: adds `gains` ({key: amount}, user record keys such as "gld") to the
  // signed-in account's balances and sets the user members of `set` ({key: value}, e.g. the
  // league "leg"); the lobby summary's rank point follows the account's "lrp". The account's own
  // user keeps them too, in the state file, so a later run is the same player. False when the
  // request is no signed-in account's.
  // For the match-making entry (lib/matching-socket.js answers "/tournament/enter" with a seat):
  // the live tournament of the signed-in account keeps the entry (lib/tournament-content.js).
  context.tournamentEnter = (req, body) => {
    const lobby = stateFor(req);
    const own = lobby?.tournament?.live;
    recorded.enterBodies.push(body);
    if (own) tournamentLive.enter(own, body, clock.now());
  };
  // For the match result (lib/game-result.js): the fields of the tournament match the account's
  // entry waited for, or undefined.
  context.tournamentResult = (req) => {
    const lobby = stateFor(req);
    const own = lobby?.tournament?.live;
    return own ? tournamentLive.win(own) : undefined;
  };
  // The tutorial of that number becomes cleared in the lobby's list and the goods of its row in the
  // game content's metaData/tutorial.json are credited (lib/tutorial-rewards.js: balances, and the
  // other goods into the bag); whether there were goods to credit.
  function clearTutorialOf(lobby, userNum, tutorialNum) {
    const list = lobby.userTutorialList ?? [];
    if (!list.some((t) => t.ttn === tutorialNum)) list.push({ unm: userNum, ttn: tutorialNum, clr: false });
    lobby.userTutorialList = list.map((t) => (t.ttn === tutorialNum ? { ...t, clr: true } : t));
    const row = tutorialRows(startup.gameContent).find((r) => r.ttn === tutorialNum);
    const goods = (row?.gds ?? []).filter((g) => Number(g?.a ?? 0) > 0);
    creditTutorialGoods(lobby, userNum, goods);
    return goods.length > 0;
  }
  // For the guided matches (lib/queued-match.js): their won tutorial is cleared and paid; false for
  // an account whose lobby was never asked for.
  context.clearTutorial = (userNum, tutorialNum) => {
    if (accounts === null) return false;
    const lobby = accounts.lobbies.get(userNum);
    if (lobby === undefined) return false;
    clearTutorialOf(lobby, userNum, tutorialNum);
    return true;
  };
  // For the tutorial clear of lib/game-gameplay.js, which the prologue asks for before the lobby
  // has loaded anything: the signed-in account's lobby is made if need be, so that the mark stays
  // for the lobby's own requests. Only the first clear pays; a clear again keeps the mark and
  // credits nothing. {reward}, or undefined without a signed-in account.
  context.clearTutorialFor = (req, tutorialNum) => {
    const lobby = stateFor(req);
    if (lobby === null || lobby === undefined || lobby === testState) return undefined;
    if ((lobby.userTutorialList ?? []).some((t) => t.ttn === tutorialNum && t.clr)) return { reward: false };
    return { reward: clearTutorialOf(lobby, account.userNum, tutorialNum) };
  };
  context.creditAccount = (req, gains, set = {}) => {
    const lobby = stateFor(req);
    if (lobby === null || lobby === undefined || lobby === testState || !lobby.user) return false;
    const changed = { ...set };
    for (const [key, amount] of Object.entries(gains)) changed[key] = Number(lobby.user[key] ?? 0) + amount;
    lobby.balances = { ...(lobby.balances ?? {}), ...changed };
    lobby.user = { ...lobby.user, ...changed };
    if (lobby.lobby && changed.lrp !== undefined) lobby.lobby.rankPoint = changed.lrp;
    if (account) {
      account.user = { ...account.user, ...changed };
      if (context.saveAccounts) context.saveAccounts();
    }
    return true;
  };

  const list = (key) => state[key] ?? [];
  const inventoryAnswer = () => ({
    newRequestArrived: false, invenGoodsList: list('invenGoodsList'), tournamentStartDtm: state.tournamentStartDtm ?? null,
  });
  function spendTicket(type, sub, use) {
    const code = '27-' + sub;
    const held = list('invenGoodsList').find((goods) => goods.c === code && (goods.a ?? 0) > 0);
    if (type !== 'EXPERIENCE_TICKET' || held === undefined) throw new Refusal(9304, 'no such goods');
    held.a -= 1;
    if (held.a === 0) state.invenGoodsList = list('invenGoodsList').filter((goods) => goods !== held);
    if (use) {
      const n = Math.max(0, ...list('invenGoodsList').map((goods) => goods.n ?? 0)) + 1;
      state.invenGoodsList = [...list('invenGoodsList'),
        { c: '28-' + sub, a: 3, n, un: held.un ?? 0, ia: false, ed: clock.now() + 3 * 86400000 }];
    }
    return inventoryAnswer();
  }
  const catalogue = () => ({
    newProduct: list('newProduct'),
    promotions: list('promotions'),
    userPromotions: list('userPromotions'),
    purchaseHistories: list('purchaseHistories'),
    // What the player owns, as the lobby summary gives it: the characters and the owned skins,
    // unless the state names its own lists.
    ownCharacters: state.ownCharacters ?? list('characters'),
    ownSkins: state.ownSkins ?? list('skins').filter((skin) => skin.own),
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
  // A mode status that bans its mode now: status BAN (11) within [bdtm, edtm), both given (epoch
  // milliseconds), as the client counts a mode ban.
  const modeBannedNow = (status) => {
    const now = clock.now();
    const begin = status?.bdtm == null ? NaN : new Date(status.bdtm).getTime();
    const end = status?.edtm == null ? NaN : new Date(status.edtm).getTime();
    return Number(status?.gst) === 11 && begin <= now && now < end;
  };
  const tournament = () => state.tournament ?? {};
  const live = () => tournament().live ?? null;
  const rankPage = (rows, league, offset, limit) => ({
    rankEntryList: (rows ?? {})[league]?.slice(Number(offset), Number(offset) + Number(limit)) ?? [],
  });

  // When each timed potential skill runs out, from the first time the list answered it.
  const potentialDeadlines = new WeakMap();
  const potentialsNow = () => list('potentialSkills').map((skill) => {
    if (!(Number(skill.rt) >= 1)) return skill;
    if (!potentialDeadlines.has(skill)) potentialDeadlines.set(skill, clock.now() + Number(skill.rt));
    return { ...skill, rt: Math.max(0, potentialDeadlines.get(skill) - clock.now()) };
  });
  const buyPerkSet = () => {
    const presets = state.perkPresets;
    const productId = `PPE${String(presets.length).padStart(3, '0')}`;
    const product = (state.products ?? productsOf(startup.gameContent)).find((row) => row.pid === productId);
    if (product === undefined) throw new Refusal(9300, `no product ${productId}`);
    const price = roundHalfToEven(Number(product.pri ?? 0));
    const spent = spend(state, 'gld', price);
    if (!spent.ok) throw new Refusal(9132, 'not enough gold');
    const unm = state.user?.unm ?? 0;
    const pnm = presets.reduce((top, preset) => Math.max(top, Number(preset.pnm ?? 0)), unm * 10) + 1;
    presets.push({ pnm, unm, pnn: 'DEFAULT', cat: 0, fst: 0, snd: 0, act: false });
    return new WithHeaders({ perkList: presets }, { 'X-Vh-GOLD': String(spent.balance) });
  };
  // One more avatar room for the price of "ALE001"; a short balance is the avatar room's own 9131.
  const buyLab = (n) => {
    const product = (state.products ?? productsOf(startup.gameContent)).find((row) => row.pid === 'ALE001');
    if (product === undefined) throw new Refusal(9300, 'no product ALE001');
    const [key, name] = PURCHASE_CURRENCIES[Number(product.pm)] ?? ['gem', 'GEM'];
    const spent = spend(state, key, Math.trunc(Number(product.pri ?? 0)));
    if (!spent.ok) {
      recorded.labPurchases.push({ userNum: Number(n), bought: false, balance: spent.balance });
      throw new Refusal(9131, `not enough ${name}`);
    }
    const labs = state.lobby.labList ?? [];
    const unm = Number(state.user?.unm ?? n);
    const lnm = labs.reduce((top, lab) => Math.max(top, Number(lab.lnm ?? 0)), unm * 10) + 1;
    const lab = { unm, lnm, ltp: 2, sbt: 'BG_LAB_01', acti: false };
    state.lobby.labList = [...labs, lab];
    recorded.labPurchases.push({ userNum: Number(n), bought: true, lnm, balance: spent.balance });
    return new WithHeaders({ labInfo: lab }, { [`X-Vh-${name}`]: String(spent.balance) });
  };
  const savePerkSet = (body) => {
    const saved = json(body);
    if (saved === null || typeof saved !== 'object' || Array.isArray(saved)) throw new Refusal(400, 'a JSON object expected');
    recorded.perkUpdates.push(saved);
    const preset = state.perkPresets.find((p) => String(p.pnm) === String(saved.pnm));
    if (preset === undefined) throw new Refusal(9300, `no perk set ${saved.pnm}`);
    for (const key of ['pnn', 'cat', 'fst', 'snd']) if (key in saved) preset[key] = saved[key];
    return { perkList: state.perkPresets };
  };

  // A purchase of the product `productId` of the game content's product table, at its promotion's
  // sale price when `promotion` names one ({type, id}).
  const buyProduct = (productId, promotion) => {
    const product = (state.products ?? productsOf(startup.gameContent)).find((row) => row.pid === productId);
    if (product === undefined) throw new Refusal(9301, `no product ${productId}`);
    let price = Math.trunc(Number(product.pri ?? 0));
    if (promotion !== undefined) {
      const found = [...list('userPromotions'), ...list('promotions')].find((p) =>
        p.pid === productId && Number(p.pt) === promotion.type && Number(p.pmd) === promotion.id);
      if (found === undefined) throw new Refusal(9303, `no promotion ${promotion.type}/${promotion.id} of ${productId}`);
      price = salePrice(Number(product.pri ?? 0), Number(found.dpc ?? 0));
    }
    const headers = {};
    const currency = PURCHASE_CURRENCIES[Number(product.pm)];
    if (currency !== undefined) {
      const [key, name] = currency;
      const spent = spend(state, key, price);
      if (!spent.ok) throw new Refusal(9302, `not enough ${name}`);
      headers[`X-Vh-${name}`] = String(spent.balance);
    }
    state.purchaseHistories = [...list('purchaseHistories'), { usn: state.user?.unm ?? 0, pid: productId, ldt: clock.now() }];
    // A point draw answers its cards, duplicates refunding points (lib/draw-content.js).
    if (isPointDraw(product)) {
      const cards = pointDrawResults(state, Number(product.gs.a ?? 1), startup.gameContent, grantPointGoods,
        (points) => { spend(state, 'gpn', -points); });
      if (cards !== null) {
        headers['X-Vh-GORRINPOINT'] = String(state.user?.gpn ?? 0);
        return new WithHeaders({ userAsset: {}, provideResult: { gs: product.gs, prt: cards }, attendanceEventRecord: null },
          headers);
      }
    }
    // A season or pass draw answers the goods drawn from its table (lib/draw-content.js).
    const drawn = drawResults(state, product, startup.gameContent, (goods) => {
      const [type] = String(goods.c ?? '').split('-');
      if (type === '1' && String(goods.c) === '1-GOLD') spend(state, 'gld', -Number(goods.a ?? 0));
      else grantGoods(goods);
    }, (amount) => {
      spend(state, 'cd', -amount);
    });
    if (drawn !== null) {
      return new WithHeaders({ userAsset: {}, provideResult: { gs: product.gs, prt: drawn }, attendanceEventRecord: null },
        headers);
    }
    const provideResult = product.gs ? { gs: product.gs, ...grantBought(product.gs) } : null;
    return new WithHeaders({ userAsset: {}, provideResult, attendanceEventRecord: null }, headers);
  };
  // A bought product's goods taken in: a character or skin owned (grantGoods), goods the bag keeps
  // into the bag ({igs}); currencies, instant goods, packs, draws and services of no kind are not
  // kept here.
  const grantBought = (goods) => {
    const [type] = String(goods.c ?? '').split('-');
    if (['0', '1', '13', '14', '15'].includes(type)) return {};
    if (type === '2' || type === '4' || type === '5') return grantGoods(goods);
    return takeIntoBag(goods);
  };

  // A character or skin bought becomes the player's: the character PURCHASED (made when the state
  // lacks it), the skin owned for good; the grant names what changed ({cha} or {cs}), nothing for
  // other goods.
  const grantGoods = (goods) => {
    const [type, subType] = String(goods.c ?? '').split('-');
    if (type === '2') {
      const cls = Number(subType);
      let bought = list('characters').find((c) => Number(c.cls) === cls);
      if (bought === undefined) {
        const unm = state.user?.unm ?? 0;
        bought = { cnm: unm * 100 + list('characters').length + 1, unm, cls, crd: 0, ast: cls * 100 + 1, ctt: 1 };
        state.characters = [...list('characters'), bought];
      }
      bought.cpt = 3;
      bought.crd = Math.max(1, Number(bought.crd ?? 0));
      if (state.ownCharacters && !state.ownCharacters.includes(bought)) {
        state.ownCharacters = [...state.ownCharacters.filter((c) => Number(c.cls) !== cls), bought];
      }
      return { cha: bought };
    }
    if (type === '4' || type === '5') {
      const ckt = Number(subType);
      let owned = list('skins').find((skin) => Number(skin.ckt) === ckt);
      if (owned === undefined) {
        owned = { unm: state.user?.unm ?? 0, cls: Math.trunc(ckt / 100), ckt };
        state.skins = [...list('skins'), owned];
      }
      Object.assign(owned, { own: true, setp: 1, edtm: null, live: owned.live || type === '5' });
      if (state.ownSkins && !state.ownSkins.includes(owned)) state.ownSkins = [...state.ownSkins, owned];
      return { cs: owned };
    }
    return {};
  };
  // The tournament shop's purchase: a fixed answer of `tournament.purchases[id]` as given, else the
  // product of the shop's list (when the state has one) and of the product table, sold for
  // tournament points only. The price leaves the player's points ("tp", its balance in the
  // currency header); a skin becomes owned, other goods go into the inventory, a title is worn.
  // Refusals: 9300 not on sale here, 9139 too few points.
  const buyTournamentProduct = (productId) => {
    const fixed = (tournament().purchases ?? {})[productId];
    if (fixed !== undefined) return fixed;
    const listed = tournament().shop?.productList;
    if (Array.isArray(listed) && !listed.some((row) => row.pid === productId)) {
      throw new Refusal(9300, 'no such product');
    }
    const product = (state.products ?? productsOf(startup.gameContent)).find((row) => row.pid === productId);
    if (product === undefined || Number(product.pm) !== 9) throw new Refusal(9300, 'no such product');
    const price = Math.trunc(Number(product.pri ?? 0));
    if (Number(state.user?.tp ?? 0) < price) throw new Refusal(9139, 'not enough tournament points');
    const spent = spend(state, 'tp', price);
    state.purchaseHistories = [...list('purchaseHistories'), { usn: state.user?.unm ?? 0, pid: productId, ldt: clock.now() }];
    const [type, subType] = String(product.gs?.c ?? '').split('-');
    let granted = grantGoods(product.gs ?? {});
    let titleCode = 0;
    if (type !== '4' && type !== '5') {
      const unm = state.user?.unm ?? 0;
      const n = Math.max(unm * 100, ...list('invenGoodsList').map((goods) => goods.n ?? 0)) + 1;
      const entry = { n, un: unm, c: product.gs.c, a: Number(product.gs.a ?? 1), ia: false };
      state.invenGoodsList = [...list('invenGoodsList'), entry];
      granted = { igs: entry };
      if (type === '31') {
        titleCode = researcherTitleCode(startup.gameContent, subType);
        if (state.user) state.user.rtc = titleCode;
      }
    }
    return new WithHeaders({ userAsset: {}, provideResult: { gs: product.gs, ...granted },
      attendanceEventRecord: null, titleCode }, { 'X-Vh-TOURNAMENT_POINT': String(spent.balance) });
  };
  // A point card's goods given: gold and points to the balance, a skin owned ({cs}), any other
  // goods into the bag, added to what is held ({igs}: the bag's entry after it).
  const grantPointGoods = (goods) => {
    const [type, subType] = String(goods.c ?? '').split('-');
    if (type === '1') {
      const key = { GOLD: 'gld', GEM: 'gem', GORRINPOINT: 'gpn', CREDIT: 'cd', MILEAGE: 'ma' }[subType];
      if (key !== undefined) spend(state, key, -Number(goods.a ?? 0));
      return {};
    }
    if (type === '4' || type === '5') return grantGoods(goods);
    return takeIntoBag(goods);
  };
  // Goods into the bag, added to a held entry of the same code; the grant names the entry after it.
  const takeIntoBag = (goods) => {
    const bag = list('invenGoodsList');
    let held = bag.find((entry) => entry.c === goods.c);
    if (held === undefined) {
      const unm = state.user?.unm ?? 0;
      const n = Math.max(unm * 100, ...bag.map((entry) => Number(entry.n ?? 0))) + 1;
      held = { n, un: unm, c: goods.c, a: 0, ia: false };
      state.invenGoodsList = [...bag, held];
    }
    held.a = Number(held.a ?? 0) + Number(goods.a ?? 1);
    return { igs: { ...held } };
  };
  // A revived character: alive, no death time.
  const revive = (character) => {
    character.ctt = 1;
    character.ddm = null;
    return character;
  };
  // GET recover: a dead character revives; unless the player is in a herbivore league (below 26)
  // or holds the REVIVE membership, it costs the revive product's price in its currency.
  const recoverCharacter = (cls) => {
    const character = characterOf(cls);
    const herbivore = Number(state.user?.leg ?? 0) < 26;
    const membership = list('invenGoodsList').some((goods) => goods.c === '11-REVIVE');
    const headers = {};
    if (!herbivore && !membership) {
      const product = (state.products ?? productsOf(startup.gameContent))
        .find((row) => row.gs?.c === '13-CHARACTER_RECOVER');
      const currency = product === undefined ? undefined : PURCHASE_CURRENCIES[Number(product.pm)];
      if (currency !== undefined) {
        const [key, name] = currency;
        const spent = spend(state, key, Math.trunc(Number(product.pri ?? 0)));
        if (!spent.ok) throw new Refusal(9302, `not enough ${name}`);
        headers[`X-Vh-${name}`] = String(spent.balance);
      }
    }
    return new WithHeaders({ character: revive(character) }, headers);
  };
  // GET freeRevival: an advert revival, one of the user's remaining count ("rvn"; none left: cod
  // 9304), which also sets the last revival time ("let").
  const freeRevival = (cls) => {
    const character = characterOf(cls);
    const remaining = Number(state.user?.rvn ?? 0);
    if (remaining < 1) throw new Refusal(9304, 'no advert revival left');
    const changed = { rvn: remaining - 1, let: clock.now() };
    state.user = { ...(state.user ?? {}), ...changed };
    if (state !== testState) state.balances = { ...(state.balances ?? {}), ...changed };
    return { user: state.user, character: revive(character) };
  };

  // GET purchaseExp: boosts of 25 adaptation each; owned boosts go first, the rest are bought
  // for gold at the boost product's price, all or nothing.
  const BOOST = '12-CHARACTER_EXP_25';
  const purchaseExp = (cls, amount) => {
    const character = characterOf(cls);
    const count = Number(amount);
    if (!Number.isInteger(count) || count < 1) throw new Refusal(400, `no boost count ${amount}`);
    const inventory = list('invenGoodsList');
    const owned = inventory.find((goods) => goods.c === BOOST);
    const fromOwned = Math.min(count, Number(owned?.a ?? 0));
    const toBuy = count - fromOwned;
    const headers = {};
    if (toBuy > 0) {
      const product = (state.products ?? productsOf(startup.gameContent))
        .find((row) => row.gs?.c === '13-CHARACTER_EXP_25');
      if (product === undefined) throw new Refusal(9301, 'no boost product');
      const spent = spend(state, 'gld', toBuy * Math.trunc(Number(product.pri ?? 0)));
      if (!spent.ok) throw new Refusal(9302, 'not enough GOLD');
      headers['X-Vh-GOLD'] = String(spent.balance);
    }
    let entry = owned;
    if (entry === undefined) {
      const unm = state.user?.unm ?? 0;
      entry = { n: unm * 100 + inventory.length + 1, un: unm, c: BOOST, a: 0, ia: false };
      state.invenGoodsList = [...inventory, entry];
    }
    entry.a = Number(entry.a ?? 0) - fromOwned;
    character.ehx = Number(character.ehx ?? 0) + 25 * count;
    return new WithHeaders({ character, invenGoods: entry }, headers);
  };
  // GET enhance: one grade up once the adaptation is full.
  const enhanceCharacter = (cls) => {
    const character = characterOf(cls);
    const grade = Number(character.crd ?? 0);
    const maxExp = gradeMaxExp(startup.gameContent)[grade];
    if (grade >= 5 || maxExp === undefined || Number(character.ehx ?? 0) < maxExp) {
      throw new Refusal(9310, `class ${cls} cannot be promoted yet`);
    }
    character.crd = grade + 1;
    character.ehx = 0;
    return { character, invenGoods: null };
  };

  // The mini league's refusals become this module's.
  const miniLeague = (answer) => {
    try {
      return answer();
    } catch (error) {
      if (error instanceof MiniLeagueRefusal) throw new Refusal(error.cod, error.msg);
      throw error;
    }
  };
  // The operator requests (the client's operator popup). Only an operator may use them: an
  // account made under --operator (or marked by POST /__control/game/signin/account {operator}),
  // or a test's state with `operator: true` (or a lobby summary with isAdmin); anyone else is refused with cod 10000
  // (NO_SUCH_ADMIN). The revival ("/characters/recover/{class}") stays every player's.
  const isOperator = () => (account !== null
    ? account.operator === true : state.operator === true || state.lobby?.isAdmin === true);
  const operatorOnly = (answer) => (params, body) => {
    if (!isOperator()) throw new Refusal(10000, 'NO_SUCH_ADMIN');
    return answer(params, body);
  };
  const ownUser = (n) => {
    if (String(state.user?.unm) !== String(n)) throw new Refusal(404, 'no user');
  };
  // Sets members of the user record; an account keeps them beside its lobby and, for the league
  // and its points, in its own user (the state file), as creditAccount does.
  const changeUser = (changed) => {
    state.user = { ...(state.user ?? {}), ...changed };
    if (state !== testState) state.balances = { ...(state.balances ?? {}), ...changed };
    if (state.lobby && changed.lrp !== undefined) state.lobby.rankPoint = changed.lrp;
    if (account !== null && (changed.leg !== undefined || changed.lrp !== undefined)) {
      account.user = { ...account.user, ...(changed.leg !== undefined ? { leg: changed.leg } : {}),
        ...(changed.lrp !== undefined ? { lrp: changed.lrp } : {}) };
      if (context.saveAccounts) context.saveAccounts();
    }
    return state.user;
  };
  const battleRecord = () => ({ cbt: Number(state.lobby?.carnivorousTenPlay ?? 0) });
  // The league whose rank-point band holds the points, from the game content's league table
  // (metaData/league.json: the first row, in code order, whose upper limit is not below them; a row
  // without a limit is the top), or the table's rows of a test's state (`leagues`).
  const leagueOfPoints = (points) => {
    let rows = state.leagues;
    if (!Array.isArray(rows)) {
      try {
        const file = startup.gameContent ? path.join(startup.gameContent, 'metaData', 'league.json') : null;
        rows = file && fs.existsSync(file) ? JSON.parse(fs.readFileSync(file, 'utf8')).leaguers ?? [] : [];
      } catch {
        rows = [];
      }
    }
    const sorted = [...rows].sort((a, b) => Number(a.Code) - Number(b.Code));
    const found = sorted.find((row) => row.RankPointUpperLimit === undefined || Number(row.RankPointUpperLimit) >= points);
    return found === undefined ? Number(state.user?.leg ?? 0) : Number(found.Code);
  };
  // What "edit/0" grants, and the currencies DELETE /users/assets sets to 0.
  const GRANT = { gld: 100000, gem: 10000, gpn: 1000, cd: 1000, ma: 1000, em: 1000, tp: 1000 };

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
      character.ast = Number(type);
      recorded.activeSkin = Number(type);
      return { activeCharacterNum: character.cnm };
    }],
    ['GET', '/characters/recover/{cls}', ({ cls }) => recoverCharacter(cls)],
    ['GET', '/characters/enhance/{cls}', ({ cls }) => enhanceCharacter(cls)],
    ['GET', '/characters/purchaseExp/{cls}/{amount}', ({ cls, amount }) => purchaseExp(cls, amount)],
    ['GET', '/characters/{cls}/characterEdit/{grade}', operatorOnly(({ cls, grade }) => {
      const character = characterOf(cls);
      character.crd = Number(grade);
      return { character };
    })],
    ['GET', '/characters/{cls}/skins', ({ cls }) => ({
      newRequestArrived: false, skins: list('skins').filter((skin) => String(skin.cls) === String(cls)), ...catalogue(),
      tournamentStartDtm: state.tournamentStartDtm ?? null,
    })],
    ['GET', '/users/{n}/freeRevival/{cls}', ({ cls }) => freeRevival(cls)],
    ['GET', '/users/{n}/selectDairyCharacter/{cls}', ({ cls }) => ({ character: characterOf(cls) })],
    // An account of the "community" content set answers its ranking and its live mini league
    // (lib/ranking-content.js, lib/minileague-content.js); others the fixed records.
    ['GET', '/rankings/top', () => (state.rankingLive
      ? rankingLive.top(state, state.user?.nnm ?? '')
      : { myRanking: state.myRanking ?? null, rankings: list('rankings') })],
    ['GET', '/rankings/honor/{season}', ({ season }) => (state.rankingLive
      ? rankingLive.honor(season)
      : { honor: state.honor?.[season] ?? [] })],
    ['GET', '/battle/record/all/{season}/{n}/{mode}', ({ season, n, mode }) => {
      if (account !== null && String(account.userNum) !== String(n)) throw new Refusal(9060, 'not the signed-in player');
      return state.rankingLive ? rankingLive.records(state, season, mode) : state.battleRecords?.[season] ?? {};
    }],
    ['GET', '/miniLeague/current', () => (state.miniLeagueLive
      ? miniLeagueLive.current(state.miniLeagueLive, state.user?.nnm ?? '')
      : { miniLeague: state.miniLeague ?? null })],
    ['GET', '/miniLeague/join', () => (state.miniLeagueLive
      ? miniLeague(() => miniLeagueLive.join(state.miniLeagueLive, state.user?.unm ?? 0, state.user?.nnm ?? '', clock.now()))
      : { miniLeague: state.miniLeague ?? null })],
    ['GET', '/miniLeague/reward', () => {
      if (!state.miniLeagueLive) return { miniLeague: state.miniLeague ?? null, reward: state.reward ?? null };
      const { rst, gems } = miniLeague(() =>
        miniLeagueLive.reward(state.miniLeagueLive, state.user?.nnm ?? '', clock.now(), startup.gameContent));
      if (gems <= 0) return rst;
      const spent = spend(state, 'gem', -gems);
      return new WithHeaders(rst, { 'X-Vh-GEM': String(spent.balance) });
    }],
    ['GET', '/users/{n}/deadCharacter', operatorOnly(() => state.deadCharacterText ?? '')],
    ['GET', '/users/{n}/edit/hideLeague', operatorOnly(({ n }) => {
      ownUser(n);
      // Back into placement: no placement match played yet.
      if (state.lobby) state.lobby.carnivorousTenPlay = 0;
      return { battleRecord: battleRecord() };
    })],
    ['GET', '/users/{n}/edit/cancelUpgradeLeague', operatorOnly(({ n }) => {
      ownUser(n);
      if (state.lobby) state.lobby.upgradeLeagueInfo = null;
      return { user: state.user };
    })],
    ['GET', '/users/{n}/edit/{points}', operatorOnly(({ n, points }) => {
      ownUser(n);
      const value = Number(points);
      if (!Number.isInteger(value) || value < 0) throw new Refusal(400, `no rank points ${points}`);
      if (value === 0) {
        const granted = {};
        for (const [key, amount] of Object.entries(GRANT)) granted[key] = Number(state.user?.[key] ?? 0) + amount;
        return { user: changeUser(granted) };
      }
      return { user: changeUser({ lrp: value, leg: leagueOfPoints(value) }), battleRecord: battleRecord() };
    })],
    ['DELETE', '/users/assets', operatorOnly(() => {
      const zero = Object.fromEntries(Object.keys(GRANT).map((key) => [key, 0]));
      return { user: changeUser(zero), battleRecord: battleRecord() };
    })],
    // The account and its sign-in identities are forgotten: the device's next sign-in is a new
    // player (lib/game-signin.js).
    ['POST', '/users/{n}/leave', operatorOnly(({ n }) => {
      ownUser(n);
      const user = state.user;
      if (account !== null) {
        accounts.lobbies.delete(account.userNum);
        accounts.overrides.delete(account.userNum);
        if (context.forgetAccount) context.forgetAccount(account.userNum);
      }
      recorded.leaves.push(Number(n));
      return { user };
    })],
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
    ['GET', '/broadcast/openRoomList', () => ({
      openRoomList: [...list('openRooms'), ...(context.openReadyRooms ? context.openReadyRooms() : [])],
    }), 'openRooms'],
    // An account of the "tournament" content set answers from its live schedule
    // (lib/tournament-content.js); others from the fixed records.
    ['GET', '/tournament/summary', () => (live() ? tournamentLive.summary(live(), clock.now()) : tournament().summary ?? {})],
    ['GET', '/tournament/reset', operatorOnly(() => (live() ? tournamentLive.summary(live(), clock.now()) : tournament().summary ?? {}))],
    ['POST', '/tournament/lastUpdate', (params, body) => {
      const entry = json(body);
      return live() ? tournamentLive.check(live(), entry, clock.now()) : tournament().entry ?? {};
    }],
    ['POST', '/tournament/enter', (params, body) => {
      const entry = json(body);
      recorded.enterBodies.push(entry);
      if (live()) tournamentLive.enter(live(), entry, clock.now());
      return tournament().enter ?? {};
    }],
    ['GET', '/tournament/rank/summary', () => (live() ? tournamentLive.rank(live(), false, clock.now()) : tournament().rank ?? {})],
    ['GET', '/tournament/rank/summary/accrue', () =>
      (live() ? tournamentLive.rank(live(), true, clock.now()) : tournament().accrueRank ?? {})],
    ['GET', '/tournament/rank/accrue/{league}/{offset}/{limit}', ({ league, offset, limit }) =>
      (live() ? tournamentLive.rankPage(live(), true, league, offset, limit)
        : rankPage(tournament().accrueRankEntries, league, offset, limit))],
    ['GET', '/tournament/rank/{league}/{offset}/{limit}', ({ league, offset, limit }) =>
      (live() ? tournamentLive.rankPage(live(), false, league, offset, limit)
        : rankPage(tournament().rankEntries, league, offset, limit))],
    ['GET', '/tournament/shop', () => tournament().shop
      ?? (live() ? tournamentLive.shop(state.products ?? productsOf(startup.gameContent)) : {})],
    ['GET', '/tournament/shop/purchase/{id}', ({ id }) => buyTournamentProduct(id)],
    ['GET', '/lobby', () => {
      const character = list('characters').find((c) => c.cnm === state.activeCharacterNum) ?? null;
      // An account given first-visit events (lib/event-content.js) sees its records and event quests.
      const events = account !== null && context.lobbyEventsOf ? context.lobbyEventsOf(account) : null;
      const eventSummary = events === null ? {} : {
        attendanceEventRecords: events.attendanceEventRecords,
        progressList: [...(state.lobby.progressList ?? []), ...events.quests],
      };
      return {
        ...state.lobby,
        ...eventSummary,
        existBanCharacter: state.lobby.existBanCharacter ?? list('characterBanList').length > 0,
        existBanMode: state.lobby.existBanMode ?? list('gameStatusBanList').some(modeBannedNow),
        activeCharacter: state.lobby.activeCharacter ?? character,
        ownSkins: state.lobby.ownSkins ?? list('skins').filter((skin) => skin.own),
        invenGoodsList: state.lobby.invenGoodsList ?? list('invenGoodsList'),
        rankPoint: state.lobby.rankPoint ?? state.user?.lrp ?? 0,
        // An account's mailbox (lib/game-mail.js) tells whether unread mail waits.
        newPostArrived: (account !== null && context.hasUnreadMail ? context.hasUnreadMail(account.userNum) : undefined)
          ?? state.lobby.newPostArrived ?? false,
        // The research tour is for a player who still holds only the default perk set.
        isDefaultPerk: state.lobby.isDefaultPerk ?? list('perkPresets').length <= 1,
        // The operator mark: the client offers its operator popup to such an account only.
        isAdmin: isOperator(),
      };
    }, 'lobby'],
    ['POST', '/users/{n}', ({ n }, body) => {
      const settings = json(body);
      if (settings === null || typeof settings !== 'object' || Array.isArray(settings)) {
        throw new Refusal(400, 'a JSON object expected');
      }
      if (String(state.user.unm) !== n) throw new Refusal(404, 'no user');
      const changed = {};
      for (const [name, key] of Object.entries(USER_SETTINGS)) {
        if (!(name in settings)) continue;
        const value = settings[name];
        const boolean = BOOLEAN_SETTINGS.includes(name);
        if (boolean ? typeof value !== 'boolean' : value !== null && typeof value !== 'string') {
          throw new Refusal(400, `${name}: ${boolean ? 'a boolean' : 'a text or null'} expected`);
        }
        changed[key] = value;
      }
      if (state.settings) Object.assign(state.settings, changed);
      Object.assign(state.user, changed);
      // An account's user is the sign-in's record: its next sign-in, and a server started again on
      // the same state file, answer the changed settings too.
      if (account !== null) {
        Object.assign(account.user, changed);
        if (context.saveAccounts) context.saveAccounts();
      }
      return { user: state.user };
    }, 'user'],
    ['GET', '/inven', () => ({
      newRequestArrived: false, invenGoodsList: list('invenGoodsList'), tournamentStartDtm: state.tournamentStartDtm ?? null,
    }), 'invenGoodsList'],
    // The bag: a save sets the flags of the held goods the body names by number (client-made
    // goods, number 0, are not held); an experience ticket used gives its trial skin for three
    // days, one sold is gone; the expert membership's claimable gems are `availableGem`.
    ['POST', '/inven/updateActive', (params, body) => {
      const posted = json(body);
      if (!Array.isArray(posted)) throw new Refusal(400, 'a JSON array expected');
      for (const entry of posted) {
        const held = list('invenGoodsList').find((goods) => goods.n === entry.n && entry.n > 0);
        if (held && typeof entry.ia === 'boolean') held.ia = entry.ia;
      }
      state.savedActive = [...(state.savedActive ?? []), posted];
      return inventoryAnswer();
    }, 'invenGoodsList'],
    ['GET', '/inven/use/{type}/{sub}', ({ type, sub }) => spendTicket(type, sub, true), 'invenGoodsList'],
    ['GET', '/inven/sell/{type}/{sub}', ({ type, sub }) => spendTicket(type, sub, false), 'invenGoodsList'],
    ['GET', '/membership', () => ({ ersAvailableGem: state.availableGem ?? 0 })],
    ['GET', '/users/{n}/potentialSkillList', () => ({ list: potentialsNow(), perkList: list('perkPresets') }),
      'perkPresets'],
    ['GET', '/perk/new/{n}', () => buyPerkSet(), 'perkPresets'],
    ['POST', '/perk/set/{n}', (params, body) => savePerkSet(body), 'perkPresets'],
    // A room saved: the body is the whole lab record; it replaces the account's lab of that
    // number, which the next lobby summary answers. Unknown labs and bodies of another lab: 9300.
    ['POST', '/lab/set/{n}', ({ n }, body) => {
      const lab = json(body);
      if (lab === null || typeof lab !== 'object' || Array.isArray(lab)) throw new Refusal(400, 'a JSON object expected');
      const labs = state.lobby.labList ?? [];
      const at = labs.findIndex((held) => String(held.lnm) === n);
      if (at < 0 || String(lab.lnm) !== n) throw new Refusal(9300, 'no such lab');
      recorded.labSaves.push(lab);
      const stored = { ...lab, unm: labs[at].unm };
      state.lobby.labList = labs.map((held, i) => (i === at ? stored : held));
      return { labList: state.lobby.labList };
    }, 'lobby'],
    ['GET', '/lab/new/{n}', ({ n }) => buyLab(n), 'lobby'],
    ['GET', '/tutorial/list', () => ({ userTutorialList: list('userTutorialList') }), 'userTutorialList'],
    ['GET', '/users/remainFreeGrpRouletteTime', () => ({ remainTime: freeDrawRemain(state, clock.now()) })],
    // The free point card (lib/draw-content.js): refused while the timer runs.
    ['GET', '/users/freeGrpRoulette', () => {
      const drawn = freeDraw(state, startup.gameContent, clock.now(), grantPointGoods, (points) => {
        spend(state, 'gpn', -points);
      });
      if (drawn === null) throw new Refusal(9305, 'the free draw is not ready');
      if (drawn === undefined) throw new Refusal(9300, 'no point draw table');
      return drawn;
    }],
    // The confirmed pick-up draw's pull (lib/pickup-draw.js), from the lobby summary's events.
    ['GET', '/event/pickup/{id}', ({ id }) => {
      const { rst, headers } = pickUpPull(state, id, clock.now(), {
        spend: (key, amount) => spend(state, key, amount),
        grantSkin: (goods) => grantGoods(goods),
        refuse: (cod, msg) => { throw new Refusal(cod, msg); },
      });
      return new WithHeaders(rst, headers);
    }, 'lobby'],
    ['GET', '/products/all', () => ({ ...catalogue(), tournamentStartDtm: state.tournamentStartDtm ?? null }),
      ACCOUNTS_ONLY],
    ['GET', '/products/purchase/normal/{id}', ({ id }) => buyProduct(id), ACCOUNTS_ONLY],
    ['POST', '/products/purchase/promotion/{id}/{type}/{promo}', ({ id, type, promo }) =>
      buyProduct(id, { type: Number(type), id: Number(promo) }), ACCOUNTS_ONLY],
  ];

  // The route the request names under the prefix; a route with a member name answers a test's state
  // only when the state holds that member.
  function match(req, prefix, current) {
    const found = findRoute(req, prefix, routes, ([, , , member]) =>
      member !== undefined && current === testState && current !== null && !(member in current));
    return found === undefined ? undefined : { ...found, answer: found.route[2] };
  }

  context.addResponder((req, res, body) => {
    const current = stateFor(req);
    if (current === null) return false;
    const found = match(req, current === undefined ? '/api' : current.prefix, current ?? null);
    if (found === undefined) return false;
    if (current === undefined) {
      sendBody(res, 200, envelope(null, { cod: 9061, msg: 'session expired' }));
      return 'lobby';
    }
    state = current;
    const failure = takeFailure(failures, found.pattern);
    if (failure) {
      answerFailure(res, failure, held, envelope);
      return 'lobby';
    }
    // The answer is made at once (from the state as it is now) and only its sending waits.
    const delay = takeFailure(delays, found.pattern);
    const send = (fn) => (delay ? setTimeout(fn, Number(delay.ms) || 0) : fn());
    try {
      const answer = found.answer(found.params, body);
      // A balance the control changed reaches the client with the next answer, as a real server's
      // currency header does.
      const pending = state.pendingBalanceHeaders ?? {};
      delete state.pendingBalanceHeaders;
      if (answer instanceof WithHeaders || Object.keys(pending).length > 0) {
        const rst = answer instanceof WithHeaders ? answer.rst : answer;
        const headers = { ...pending, ...(answer instanceof WithHeaders ? answer.headers : {}) };
        const sent = envelope(rst);
        send(() => {
          res.writeHead(200, {
            'Content-Type': 'application/json; charset=utf-8', 'Content-Length': sent.length, ...headers,
          });
          res.end(sent);
        });
      } else {
        const sent = envelope(answer);
        send(() => sendBody(res, 200, sent));
      }
    } catch (error) {
      if (!(error instanceof Refusal)) throw error;
      const sent = envelope(null, { cod: error.cod, msg: error.msg });
      send(() => sendBody(res, 200, sent));
    }
    return 'lobby';
  });


  context.addControl('POST', 'game/lobby', (req, res, body) => {
    const definition = readJson(body);
    let sets = [];
    if (definition.content !== undefined) {
      try {
        sets = contentNames(definition.content);
      } catch (error) {
        return sendJson(res, 400, { error: `lobby: ${error.message}` });
      }
    }
    if (definition.fromAccounts === true) {
      testState = null;
      accounts = {
        defaults: definition.defaults ?? contentDefaults(startup.gameContent), lobbies: new Map(), overrides: new Map(),
        contentSets: sets,
      };
      return sendJson(res, 200, {});
    }
    if (definition.content !== undefined) {
      const { content, now, defaults, userNum, ...members } = definition;
      if (!Number.isInteger(userNum) || (now !== undefined && !Number.isFinite(now))) {
        return sendJson(res, 400, { error: 'lobby: content needs {userNum} and an epoch-millisecond now' });
      }
      const account = { userNum, user: { unm: userNum, ...(members.user ?? {}) } };
      const made = accountLobby(defaults ?? contentDefaults(startup.gameContent), account);
      made.user = { ...(made.user ?? {}), ...account.user };
      applyContent(sets, made, account, now ?? clock.now(), { gameContent: startup.gameContent });
      delete members.user;
      testState = { ...made, ...members, prefix: members.prefix ?? '/api' };
      return sendJson(res, 200, {});
    }
    testState = { ...definition, prefix: definition.prefix ?? '/api', broadcastRooms: definition.broadcastRooms ?? {} };
    return sendJson(res, 200, {});
  });
  context.addControl('POST', 'game/lobby/account', (req, res, body) => {
    const { userNum, ...members } = readJson(body);
    if (accounts === null || !Number.isInteger(userNum)) {
      return sendJson(res, 400, { error: 'lobby/account: {userNum} while answering from the accounts' });
    }
    accounts.overrides.set(userNum, { ...(accounts.overrides.get(userNum) ?? {}), ...members });
    const lobby = accounts.lobbies.get(userNum);
    if (lobby !== undefined) Object.assign(lobby, members);
    return sendJson(res, 200, {});
  });
  // Gives an account its theme lab and `rooms` avatar rooms (the default rooms, then copies of the
  // last), numbered as a new account's are.
  context.addControl('POST', 'game/lobby/account/rooms', (req, res, body) => {
    const { userNum, rooms } = readJson(body);
    if (accounts === null || !Number.isInteger(userNum) || !Number.isInteger(rooms) || rooms < 1 || rooms > 9) {
      return sendJson(res, 400, { error: 'lobby/account/rooms: {userNum, rooms (1 to 9)} while answering from the accounts' });
    }
    const lobby = accounts.lobbies.get(userNum) ?? accountLobby(accounts.defaults, { userNum, user: { unm: userNum } });
    const labs = (lobby.lobby?.labList ?? accounts.defaults.lobby?.labList ?? []);
    const theme = labs.filter((lab) => lab.ltp === 1).slice(0, 1);
    const avatars = labs.filter((lab) => lab.ltp === 2);
    const made = [];
    for (let i = 0; i < rooms; i++) made.push(JSON.parse(JSON.stringify(avatars[Math.min(i, avatars.length - 1)] ?? { ltp: 2, sbt: 'BG_LAB_01', acti: false })));
    const numbered = accountLabs({ labList: [...theme, ...made] }, userNum).labList;
    const summary = { ...(lobby.lobby ?? {}), labList: numbered };
    accounts.overrides.set(userNum, { ...(accounts.overrides.get(userNum) ?? {}), lobby: summary });
    const held = accounts.lobbies.get(userNum);
    if (held !== undefined) held.lobby = summary;
    return sendJson(res, 200, { labList: numbered });
  });
  // Sets balances of a signed-in account's lobby ({userNum, gem, gld, ...}: the user's short keys of
  // the purchase currencies); the account's next lobby answer carries them in the currency headers.
  context.addControl('POST', 'game/lobby/account/balance', (req, res, body) => {
    const { userNum, ...balances } = readJson(body);
    const lobby = accounts === null ? undefined : accounts.lobbies.get(userNum);
    if (lobby === undefined) {
      return sendJson(res, 400, { error: 'lobby/account/balance: {userNum} of an account that has signed in' });
    }
    const names = Object.fromEntries(Object.values(PURCHASE_CURRENCIES));
    const headers = {};
    for (const [key, value] of Object.entries(balances)) {
      if (names[key] === undefined || !Number.isInteger(value)) {
        return sendJson(res, 400, { error: `lobby/account/balance: ${key} is no currency balance` });
      }
      lobby.user = { ...(lobby.user ?? {}), [key]: value };
      lobby.balances = { ...(lobby.balances ?? {}), [key]: value };
      headers[`X-Vh-${names[key]}`] = String(value);
    }
    lobby.pendingBalanceHeaders = { ...(lobby.pendingBalanceHeaders ?? {}), ...headers };
    return sendJson(res, 200, {});
  });
  // The live tournament of the newest account given the "tournament" set (lib/tournament-content.js).
  context.addControl('POST', 'tournament/live', (req, res, body) => {
    const definition = readJson(body);
    const lobbies = accounts === null ? [] : [...accounts.lobbies.values()];
    const own = lobbies.reverse().find((lobby) => lobby.tournament?.live)?.tournament.live;
    if (!own) return sendJson(res, 404, { error: 'tournament: no account has a live tournament' });
    sendJson(res, 200, { summary: tournamentLive.control(own, definition ?? {}, clock.now()) });
  });
  context.addControl('POST', 'game/lobby/fail', (req, res, body) => scriptFailure(res, body, failures, routes, 'lobby/fail'));
  context.addControl('POST', 'game/lobby/delay', (req, res, body) => scriptFailure(res, body, delays, routes, 'lobby/delay'));
  context.addControl('GET', 'game/lobby', (req, res) => {
    sendJson(res, 200, {
      broadcastRooms: testState?.broadcastRooms ?? {},
      enterBodies: recorded.enterBodies,
      activeSkin: recorded.activeSkin,
      perkUpdates: recorded.perkUpdates,
      labSaves: recorded.labSaves,
      leaves: recorded.leaves,
      labPurchases: recorded.labPurchases,
    });
  });
}

module.exports = { name: 'game-lobby', install };
