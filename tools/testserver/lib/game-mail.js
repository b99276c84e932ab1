'use strict';
// The game server's mailbox: a store of mails for each account, answering the signed-in player of
// each request (lib/game-signin.js's session; none: cod 9061). Active from the start under --signin
// / --signin-state (a reset restores that), or after POST /__control/game/mail; then, under
// {prefix} ("/api"), as envelopes:
//
//   GET    /mails               {mails}: the account's mails in arrival order, by their short keys
//                               (mnm, typ, tit, ctt, sts, snm, snk, enm, cdt, rdt, attachement
//                               {man, mnm, gs {c, a}}, epd, lnk, sbt, wlnk); expired mails stay listed
//   PUT    /mails/{n}/read      the mail becomes read (sts 2, rdt now): {mails}. A mail that is no
//                               notice (typ 2 or 3) and has no attachment: cod 9240
//                               (NO_ATTACHMENT_EXISTS), nothing changes
//   DELETE /mails/{n}           the mail leaves the box: {mails}
//   PUT    /mails/{n}/received  the attachment is granted and the mail leaves the box:
//                               {provideResult}; a mail without attachment: cod 9240
//   A number that is no mail of the account: cod 9300.
//
// The grant of an attachment "T-SUB" (amount a): currencies (T 1) are added to the lobby's balance
// (lib/game-lobby.js) and answered {gs} with the new balance in the header "X-Vh-SUB"; a character
// (2) {cha}; a skin (4) {cs} owned; anything else {igs} (inventory goods). A mail added with
// "provide" (a provide result by its short keys: gs, cha, cs, igs, prt nested grants) answers that
// instead; its currency entries are added to the balance as well.
//
// Every coupon redeemed (lib/game-codes.js) sends one reward mail per goods of the coupon, titled
// with the coupon's title. context.hasUnreadMail(userNum) tells the lobby summary's newPostArrived
// (the mailbox red dot): true while the account holds an unread mail; undefined while inactive.
// seedFirstVisitMails(account, now) gives a new account the sample mails below (a reward of gold,
// a skin, a pack of two grants, an unread patch notice and a read notice), timed from `now`.
//
//   POST /__control/game/mail          {prefix = "/api"}: an empty store, active
//   POST /__control/game/mail/account  {userNum, mails: [mail], sample: false}: adds the mails (or
//                                      the sample mails) to the account's box; missing mnm, sts (1)
//                                      and cdt (now) are filled; answers {mails}
//   POST /__control/game/mail/fail     {route, status | cod, msg, eac | hold, times = 1 (0: always)}:
//                                      route "/mails", "/mails/{n}/read", "/mails/{n}" or
//                                      "/mails/{n}/received"
//   GET  /__control/game/mail          {boxes: {userNum: [mail]}, grants: [{userNum, mailNum,
//                                      provideResult}]}
// Requests show in the request log (`responder` "mail").

const clock = require('./run-clock');

const { sendJson, readJson, sendBody, envelopeBytes, findRoute, takeFailure, scriptFailure, answerFailure } =
  require('./http-io');

const NO_ATTACHMENT_EXISTS = 9240;
const NO_SUCH_MAIL = 9300;
const HOUR = 60 * 60 * 1000;
const DAY = 24 * HOUR;
const NOTICE_TYPES = [2, 3];
// The user record's key of each currency, by its goods subtype.
const CURRENCY_KEYS = {
  GOLD: 'gld', GEM: 'gem', GORRINPOINT: 'gpn', CREDIT: 'cd', MILEAGE: 'ma', EXPERIMENT_MEMORY: 'em',
  TOURNAMENT_POINT: 'tp', TOURNAMENT_TICKET: 'tt',
};
const ROUTES = [
  ['GET', '/mails'],
  ['PUT', '/mails/{n}/read'],
  ['DELETE', '/mails/{n}'],
  ['PUT', '/mails/{n}/received'],
];

// The sample box of a new account, timed from `now` (epoch ms).
function sampleMails(now) {
  return [
    { typ: 1, tit: 'Supplies from the station', ctt: 'Gold for your next expedition.', sts: 1, cdt: now - 2 * HOUR,
      epd: now + 7 * DAY, attachement: { gs: { c: '1-GOLD', a: 100 } } },
    { typ: 1, tit: 'A new look', ctt: 'A skin for your first character.', sts: 1, cdt: now - 3 * DAY,
      epd: now + 4 * DAY, attachement: { gs: { c: '4-1002', a: 1 } } },
    { typ: 1, tit: 'Field pack', ctt: 'Two boxes for the road.', sts: 2, cdt: now - 5 * DAY, epd: now + 2 * DAY,
      attachement: { gs: { c: '10-ICE_BOX', a: 2 } },
      provide: { prt: [{ igs: { c: '10-ICE_BOX', a: 1 } }, { igs: { c: '10-LIGHT_LUNCH_BOX', a: 1 } }] } },
    { typ: 2, tit: 'Season update', ctt: 'The new season brings new areas.', sbt: 'Patch notes', lnk: '12', sts: 1,
      cdt: now - 10 * 60 * 1000, epd: now + 30 * DAY, wlnk: 'https://example.com/notes' },
    { typ: 3, tit: 'Maintenance finished', ctt: 'Thank you for waiting.', sts: 2, cdt: now - 2 * DAY,
      epd: now + 5 * DAY },
  ];
}

// The store the installed module keeps; the seeder below reaches it.
let current = null;

function seedFirstVisitMails(account, now = clock.now()) {
  if (current === null || !account || !Number.isInteger(account.userNum)) return [];
  return current.add(account.userNum, sampleMails(now), now);
}

function install(context) {
  const startup = context.args ?? {};
  let config = null; // {prefix} while active
  let boxes = new Map(); // userNum -> [mail]
  let grants = [];
  let failures = [];
  let held = [];
  let nextMailNum = 1000001;
  let nextGoodsNum = 5000001;

  function reset() {
    config = startup.signin || startup.signinState ? { prefix: '/api' } : null;
    boxes = new Map();
    grants = [];
    failures = [];
    for (const res of held) res.destroy();
    held = [];
  }
  reset();
  context.onReset(reset);

  const boxOf = (userNum) => {
    if (!boxes.has(userNum)) boxes.set(userNum, []);
    return boxes.get(userNum);
  };
  // The mail as the client reads it: the store's own "provide" left out.
  const listed = (mail) => {
    const { provide, ...wire } = mail;
    return wire;
  };
  const list = (userNum) => ({ mails: boxOf(userNum).map(listed) });

  function add(userNum, mails, now = clock.now()) {
    const box = boxOf(userNum);
    for (const given of mails) {
      const mnm = Number.isInteger(given.mnm) ? given.mnm : nextMailNum++;
      const mail = { sts: 1, cdt: now, ...given, mnm };
      if (mail.attachement) mail.attachement = { man: mnm, mnm, ...mail.attachement };
      box.push(mail);
    }
    return box.map(listed);
  }
  current = { add };

  context.hasUnreadMail = (userNum) => (config === null ? undefined : boxOf(userNum).some((mail) => mail.sts === 1));

  // A coupon's goods arrive as reward mails, one per goods.
  if (context.onCouponRedeemed) {
    context.onCouponRedeemed((redemption) => {
      if (config === null) return;
      const now = clock.now();
      add(redemption.userNum, redemption.goods.map((goods) => ({
        typ: 1, tit: redemption.title || redemption.code, ctt: `Coupon ${redemption.code}`, sts: 1, cdt: now,
        epd: now + 30 * DAY, attachement: { gs: { c: String(goods.c), a: Number(goods.a ?? 1) } },
      })), now);
    });
  }

  // The provide result of a goods, and the currencies it adds.
  function grantOf(goods, userNum, credits) {
    const code = String(goods.c ?? '');
    const dash = code.indexOf('-');
    const type = Number(dash < 0 ? code : code.slice(0, dash));
    const sub = dash < 0 ? '' : code.slice(dash + 1);
    const amount = Number(goods.a ?? 0);
    if (type === 1) {
      credits.push({ sub, amount });
      return { gs: { c: code, a: amount } };
    }
    if (type === 2) return { cha: { cnm: userNum * 100 + Number(sub), unm: userNum, cls: Number(sub) } };
    if (type === 4) {
      const skin = Number(sub);
      return { cs: { unm: userNum, cls: Number(String(sub).padStart(4, '0').slice(0, 2)), ckt: skin, own: true } };
    }
    return { igs: { c: code, a: amount, n: nextGoodsNum++, un: userNum } };
  }
  // A given provide result with its currency entries collected, nested grants included.
  function collectCredits(result, credits) {
    if (result === null || typeof result !== 'object') return;
    const goods = result.gs;
    if (goods && String(goods.c ?? '').startsWith('1-')) credits.push({ sub: String(goods.c).slice(2), amount: Number(goods.a ?? 0) });
    for (const nested of result.prt ?? []) collectCredits(nested, credits);
  }

  function receive(req, res, userNum, mail) {
    const credits = [];
    let provideResult;
    if (mail.provide !== undefined) {
      provideResult = JSON.parse(JSON.stringify(mail.provide));
      collectCredits(provideResult, credits);
    } else {
      provideResult = grantOf(mail.attachement.gs ?? {}, userNum, credits);
    }
    const headers = {};
    for (const { sub, amount } of credits) {
      const key = CURRENCY_KEYS[sub];
      if (key === undefined || !context.spendCurrency) continue;
      const spent = context.spendCurrency(req, key, -amount);
      if (spent !== undefined) headers[`X-Vh-${sub}`] = String(spent.balance);
    }
    const box = boxOf(userNum);
    box.splice(box.indexOf(mail), 1);
    grants.push({ userNum, mailNum: mail.mnm, provideResult });
    const bytes = envelopeBytes({ provideResult });
    res.writeHead(200, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': bytes.length, ...headers });
    res.end(bytes);
  }

  function answer(req, res, pattern, params, userNum) {
    if (pattern === '/mails') return sendBody(res, 200, envelopeBytes(list(userNum)));
    const box = boxOf(userNum);
    const mail = box.find((m) => String(m.mnm) === params.n);
    if (mail === undefined) return sendBody(res, 200, envelopeBytes(null, { cod: NO_SUCH_MAIL, msg: 'no such mail' }));
    if (pattern === '/mails/{n}/read') {
      if (!mail.attachement && !NOTICE_TYPES.includes(mail.typ)) {
        return sendBody(res, 200, envelopeBytes(null, { cod: NO_ATTACHMENT_EXISTS, msg: 'the mail has no attachment' }));
      }
      mail.sts = 2;
      mail.rdt = clock.now();
      return sendBody(res, 200, envelopeBytes(list(userNum)));
    }
    if (pattern === '/mails/{n}') {
      box.splice(box.indexOf(mail), 1);
      return sendBody(res, 200, envelopeBytes(list(userNum)));
    }
    if (!mail.attachement) {
      return sendBody(res, 200, envelopeBytes(null, { cod: NO_ATTACHMENT_EXISTS, msg: 'the mail has no attachment' }));
    }
    return receive(req, res, userNum, mail);
  }

  context.addResponder((req, res) => {
    if (config === null) return false;
    const found = findRoute(req, config.prefix, ROUTES);
    if (found === undefined) return false;
    const failure = takeFailure(failures, found.pattern);
    if (failure) {
      answerFailure(res, failure, held);
      return 'mail';
    }
    const account = context.signedInAccount ? context.signedInAccount(req) : undefined;
    if (account === undefined) sendBody(res, 200, envelopeBytes(null, { cod: 9061, msg: 'session expired' }));
    else answer(req, res, found.pattern, found.params, account.userNum);
    return 'mail';
  });

  context.addControl('POST', 'game/mail', (req, res, body) => {
    const definition = readJson(body);
    reset();
    config = { prefix: String(definition.prefix ?? '/api') };
    return sendJson(res, 200, {});
  });
  context.addControl('POST', 'game/mail/account', (req, res, body) => {
    const definition = readJson(body);
    if (config === null) return sendJson(res, 409, { error: 'mail/account: the mail store is not set up' });
    if (!Number.isInteger(definition.userNum)) return sendJson(res, 400, { error: 'mail/account: {userNum} expected' });
    const mails = definition.sample === true ? sampleMails(clock.now()) : definition.mails ?? [];
    if (!Array.isArray(mails) || mails.some((m) => m === null || typeof m !== 'object' || Array.isArray(m))) {
      return sendJson(res, 400, { error: 'mail/account: mails must be a list of records' });
    }
    return sendJson(res, 200, { mails: add(definition.userNum, mails) });
  });
  context.addControl('POST', 'game/mail/fail', (req, res, body) => scriptFailure(res, body, failures, ROUTES, 'mail/fail'));
  context.addControl('GET', 'game/mail', (req, res) => sendJson(res, 200, {
    boxes: Object.fromEntries([...boxes].map(([userNum, box]) => [userNum, box.map(listed)])),
    grants,
  }));
}

module.exports = { name: 'game-mail', install, seedFirstVisitMails, sampleMails };
