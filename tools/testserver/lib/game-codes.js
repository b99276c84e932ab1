'use strict';
// The game server's coupons and the codes that move an account to another device, for the
// signed-in player of each request (lib/game-signin.js's session; none: cod 9061). Active from the
// start under --signin / --signin-state (a reset restores that), or after POST /__control/game/codes;
// then, under {prefix} ("/api"), as envelopes:
//
//   GET /products/coupon/{code}                   redeems a coupon of the content (the segment
//                                                 percent-decoded): {coupon: {code, title, goods}};
//                                                 an unknown code cod 9120, a code the account has
//                                                 redeemed before 9122. Each redemption is recorded
//                                                 for the mail store, which sends the goods
//                                                 (context.onCouponRedeemed(hook) hears of each one).
//   GET /users/{n}/sendValidationCode             the account's live code {validationCode,
//                                                 validTimeLeft} (seconds left, fractional), a new one
//                                                 valid for `codeSeconds` (600) when it has none
//   GET /users/{n}/receiveValidationCode/{code}   {success}: true for a live code another account
//                                                 issued; the code is then used up and the sign-in
//                                                 identity behind the request is bound to the
//                                                 issuing account (context.bindIdentity of the
//                                                 sign-in module), whose next sign-in from that
//                                                 device finds it. A wrong, expired, used or own code
//                                                 is false, and changes nothing.
//
// Both code routes answer cod 9060 when {n} is not the signed-in account. The coupons are the
// game content's coupons.json ({"coupons": [{code, title, goods: [{c, a}]}]}, --game-content DIR).
//
//   POST /__control/game/codes          {prefix = "/api", coupons, dir, codeSeconds = 600}: replaces
//                                       the state (coupons given, else those of dir or of the game
//                                       content) and forgets codes and redemptions
//   POST /__control/game/codes/fail     {route: "coupon" | "send" | "receive", status | cod (msg,
//                                       eac) | destroy, times = 1 (0: always)}
//   POST /__control/game/codes/code     {userNum, code, seconds = codeSeconds}: a code issued for that
//                                       account as if it had asked; answers {code}
//   POST /__control/game/codes/expire   {code}: that code expires now (every code without one)
//   GET  /__control/game/codes          {coupons, redemptions: [{seq, userNum, code, title, goods,
//                                       at}], codes: [{code, userNum, expiresAt, usedBy}],
//                                       transfers: [{code, from, to, identities}]}
// Requests show in the request log (`responder` "codes").

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { sendJson, sendEnvelope: envelope, readJson, sendFailure } = require('./http-io');
const clock = require('./run-clock');

const CODE_ALPHABET = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';
const CODE_LENGTH = 8;
const DEFAULT_SECONDS = 600;

function newCode(taken) {
  for (;;) {
    let code = '';
    for (const byte of crypto.randomBytes(CODE_LENGTH)) code += CODE_ALPHABET[byte % CODE_ALPHABET.length];
    if (!taken(code)) return code;
  }
}

// A decoded path segment, or null when it does not decode.
function segment(text) {
  try {
    return decodeURIComponent(text);
  } catch {
    return null;
  }
}

// The coupons of a content folder's coupons.json; none without one. A file that does not read is
// an error: the server does not start on a broken content folder.
function couponsOf(dir) {
  const file = dir ? path.join(dir, 'coupons.json') : null;
  if (!file || !fs.existsSync(file)) return [];
  return checkedCoupons(JSON.parse(fs.readFileSync(file, 'utf8')).coupons, file);
}

function checkedCoupons(coupons, where) {
  if (!Array.isArray(coupons)) throw new Error(`${where}: a list of coupons expected`);
  for (const coupon of coupons) {
    if (coupon === null || typeof coupon !== 'object' || typeof coupon.code !== 'string' || coupon.code === ''
      || !Array.isArray(coupon.goods ?? [])) {
      throw new Error(`${where}: every coupon needs a code and a list of goods`);
    }
  }
  return coupons.map((c) => ({ code: c.code, title: String(c.title ?? ''), goods: c.goods ?? [] }));
}

function install(context) {
  const startup = context.args ?? {};
  let config = null; // {prefix, coupons, codeSeconds} while active
  let codes = [];
  let redemptions = [];
  let transfers = [];
  let failures = [];
  const redeemedHooks = [];

  function load(definition) {
    const coupons = definition.coupons !== undefined
      ? checkedCoupons(definition.coupons, 'coupons')
      : couponsOf(definition.dir ?? startup.gameContent);
    const seconds = definition.codeSeconds;
    config = {
      prefix: String(definition.prefix ?? '/api'),
      coupons,
      codeSeconds: Number.isFinite(seconds) && seconds >= 0 ? seconds : DEFAULT_SECONDS,
    };
    codes = [];
    redemptions = [];
    transfers = [];
    failures = [];
  }
  function startFromCommandLine() {
    if (startup.signin || startup.signinState) load({});
    else config = null;
    codes = [];
    redemptions = [];
    transfers = [];
    failures = [];
  }
  startFromCommandLine();
  context.onReset(startFromCommandLine);

  // For the mail store: hook(redemption) runs after each redemption.
  context.onCouponRedeemed = (hook) => redeemedHooks.push(hook);

  const now = () => clock.now();
  const isLive = (code) => code.usedBy === null && code.expiresAt > now();

  function routeOf(req) {
    if (!config || req.method !== 'GET') return undefined;
    const url = req.url.split('?')[0];
    if (!url.startsWith(config.prefix + '/')) return undefined;
    const rest = url.slice(config.prefix.length);
    let match = /^\/products\/coupon\/([^/]+)$/.exec(rest);
    if (match) return { name: 'coupon', code: segment(match[1]) };
    match = /^\/users\/(-?[0-9]+)\/sendValidationCode$/.exec(rest);
    if (match) return { name: 'send', userNum: Number(match[1]) };
    match = /^\/users\/(-?[0-9]+)\/receiveValidationCode\/([^/]+)$/.exec(rest);
    if (match) return { name: 'receive', userNum: Number(match[1]), code: segment(match[2]) };
    return undefined;
  }

  function redeem(res, account, text) {
    const coupon = text === null ? undefined : config.coupons.find((c) => c.code === text);
    if (coupon === undefined) return envelope(res, 9120, null, 'no such coupon');
    if (redemptions.some((r) => r.userNum === account.userNum && r.code === coupon.code)) {
      return envelope(res, 9122, null, 'the coupon was used before');
    }
    const redemption = {
      seq: redemptions.length + 1, userNum: account.userNum, code: coupon.code, title: coupon.title,
      goods: coupon.goods, at: now(),
    };
    redemptions.push(redemption);
    for (const hook of redeemedHooks) hook(redemption);
    return envelope(res, 200, { coupon: { code: coupon.code, title: coupon.title, goods: coupon.goods } });
  }

  function send(res, account) {
    let code = codes.find((c) => c.userNum === account.userNum && isLive(c));
    if (code === undefined) {
      code = {
        code: newCode((text) => codes.some((c) => c.code === text)), userNum: account.userNum,
        expiresAt: now() + config.codeSeconds * 1000, usedBy: null,
      };
      codes.push(code);
    }
    return envelope(res, 200, { validationCode: code.code, validTimeLeft: (code.expiresAt - now()) / 1000 });
  }

  function receive(req, res, account, text) {
    const code = text === null ? undefined : codes.find((c) => c.code === text && isLive(c));
    if (code === undefined || code.userNum === account.userNum) return envelope(res, 200, { success: false });
    const bound = context.bindIdentity ? context.bindIdentity(req, code.userNum) : { error: 'no sign-in API' };
    if (bound.error !== undefined) return envelope(res, 200, { success: false });
    code.usedBy = account.userNum;
    transfers.push({ code: code.code, from: bound.from, to: bound.to, identities: bound.identities });
    return envelope(res, 200, { success: true });
  }

  function takeFailure(name) {
    const failure = failures.find((f) => f.route === name && f.remaining !== 0);
    if (failure && failure.remaining > 0) failure.remaining -= 1;
    return failure;
  }

  context.addResponder((req, res) => {
    const route = routeOf(req);
    if (route === undefined) return false;
    const failure = takeFailure(route.name);
    if (failure) {
      sendFailure(failure, req, res);
      return 'codes';
    }
    const account = context.signedInAccount ? context.signedInAccount(req) : undefined;
    if (account === undefined) envelope(res, 9061, null, 'session expired');
    else if (route.name === 'coupon') redeem(res, account, route.code);
    else if (route.userNum !== account.userNum) envelope(res, 9060, null, 'not the signed-in player');
    else if (route.name === 'send') send(res, account);
    else receive(req, res, account, route.code);
    return 'codes';
  });

  context.addControl('POST', 'game/codes', (req, res, body) => {
    try {
      load(readJson(body));
    } catch (error) {
      return sendJson(res, 400, { error: error.message });
    }
    return sendJson(res, 200, { coupons: config.coupons.length, codeSeconds: config.codeSeconds });
  });
  context.addControl('POST', 'game/codes/fail', (req, res, body) => {
    const failure = readJson(body);
    if (!['coupon', 'send', 'receive'].includes(failure.route)) {
      return sendJson(res, 400, { error: 'game/codes/fail: route "coupon", "send" or "receive" expected' });
    }
    const times = failure.times ?? 1;
    failures.push({ ...failure, remaining: times === 0 ? -1 : times });
    return sendJson(res, 200, {});
  });
  context.addControl('POST', 'game/codes/code', (req, res, body) => {
    const definition = readJson(body);
    if (!config) return sendJson(res, 409, { error: 'the codes are not set up' });
    if (!Number.isInteger(definition.userNum)) return sendJson(res, 400, { error: 'a userNum is required' });
    const seconds = Number.isFinite(definition.seconds) ? definition.seconds : config.codeSeconds;
    const text = definition.code === undefined ? newCode((t) => codes.some((c) => c.code === t)) : String(definition.code);
    codes.push({ code: text, userNum: definition.userNum, expiresAt: now() + seconds * 1000, usedBy: null });
    return sendJson(res, 200, { code: text });
  });
  context.addControl('POST', 'game/codes/expire', (req, res, body) => {
    const definition = readJson(body);
    for (const code of codes) if (definition.code === undefined || code.code === definition.code) code.expiresAt = 0;
    sendJson(res, 200, {});
  });
  context.addControl('GET', 'game/codes', (req, res) => sendJson(res, 200, {
    active: config !== null, coupons: config ? config.coupons : [], redemptions, codes, transfers,
  }));
}

module.exports = { name: 'game-codes', install };
