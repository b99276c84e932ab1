'use strict';
// The promotion notices of a first visit, and the partner's registration-key route.
//
// seedFirstVisitNotices(account, now) gives a sign-in account (lib/game-signin.js) two promotion
// notices of its own, kept on the account as `promotionNotices` ({Korean: [...], English: [...]}),
// created an hour and a minute before `now` (epoch ms). The notices route of lib/game-startup.js
// answers the account's own PROMOTION notices in place of the content's: the language's list, the
// English one for any other language. Their pictures are the content's (content/server/Promotion):
//   - "첫 방문 보급" / "First-visit supplies": two buttons, an https link holding {0} (the key) and
//     {1} (the nickname), and the action "GoToShop";
//   - "항구 개방" / "The Harbor opens": one button, the action "GoToIlvennePass".
//
//   GET {prefix}/kelvo/registration/issue   {key}: a fresh key for each request. Served under
//        --signin (prefix "/api"; a request without a signed-in session answers cod 9061) or after
//        POST /__control/game/notice {prefix = "/api"} (any request).
//   POST /__control/game/notice/seed   {now = the server's clock}, with the X-Vh-Session header of a
//                                      signed-in account: seedFirstVisitNotices for that account
//                                      (400 without one); answers {userNum}
//   GET  /__control/game/notice        {issued: [{userNum, key}, ...]} in issue order (userNum null
//                                      without a signed-in session)
//   POST /__control/game/notice/fail   {route: "/kelvo/registration/issue", status | cod, msg, eac |
//                                      hold, times (1; 0 = always)}
// A reset ends what the control call started and forgets the keys and failures. Requests show in
// the request log (`responder` "notice").

const crypto = require('crypto');
const { sendJson, sendBody, envelopeBytes, readJson, findRoute, takeFailure, scriptFailure, answerFailure } = require('./http-io');
const clock = require('./run-clock');

const MINUTE = 60 * 1000;
const HOUR = 60 * MINUTE;
const PROMOTION = 3;

// The content's pictures and their SHA-1 (content/server/Promotion/<Language>/<name>).
const SUPPLY = { bsi: 'supply_week.png', ihs: '0a89184efb6c0e9cca0fd75bf4a9737d083da7f3' };
const HARBOR = { bsi: 'new_area.png', ihs: '617711b5485787cc71e7d1725942a8b040c0781e' };
const REGISTER_LINK = 'https://partner.example.invalid/register?key={0}&name={1}';

function notice(id, loc, title, content, picture, buttons, createDtm) {
  const [first, second] = buttons;
  return {
    id, typ: PROMOTION, loc, tit: title, ctt: content, bsi: picture.bsi, ihs: picture.ihs,
    bvl: buttons.length,
    lif: first?.link ?? '', fbt: first?.text ?? '', pxp: first?.x ?? 0, pyf: first?.y ?? 0,
    lis: second?.link ?? '', sbt: second?.text ?? '', pxs: second?.x ?? 0, pys: second?.y ?? 0,
    wfp: 260, hfp: 64, wsp: 260, hwp: 64, styp: 'firstVisit', cdt: createDtm,
  };
}

function seedFirstVisitNotices(account, now) {
  const supplies = now - HOUR;
  const harbor = now - MINUTE;
  account.promotionNotices = {
    Korean: [
      notice(900, 'ko', '첫 방문 보급', '처음 오신 분께 보급 상자를 드립니다.', SUPPLY,
        [{ link: REGISTER_LINK, text: '계정 연동', x: -120, y: -230 }, { link: 'GoToShop', text: '상점으로', x: 160, y: -230 }],
        supplies),
      notice(901, 'ko', '항구 개방', '항구 지역이 열렸습니다. 패스 보상을 확인하세요.', HARBOR,
        [{ link: 'GoToIlvennePass', text: '패스 보기', x: 0, y: -230 }], harbor),
    ],
    English: [
      notice(900, 'en', 'First-visit supplies', 'A supply crate for every newcomer.', SUPPLY,
        [{ link: REGISTER_LINK, text: 'Link account', x: -120, y: -230 }, { link: 'GoToShop', text: 'To the shop', x: 160, y: -230 }],
        supplies),
      notice(901, 'en', 'The Harbor opens', 'The Harbor is open. See what the pass gives for it.', HARBOR,
        [{ link: 'GoToIlvennePass', text: 'See the pass', x: 0, y: -230 }], harbor),
    ],
  };
  return account;
}

// The account's own notices of a type for a language, or undefined when it has none of its own.
function accountNotices(account, language, type) {
  const own = account?.promotionNotices;
  if (own === null || typeof own !== 'object' || type !== PROMOTION) return undefined;
  const list = Object.prototype.hasOwnProperty.call(own, language) ? own[language] : own.English;
  return Array.isArray(list) ? list : undefined;
}

const ROUTES = [['GET', '/kelvo/registration/issue']];

function install(context) {
  const startup = context.args || {};
  let prefix = null;
  let issued = [];
  let failures = [];
  let held = [];

  function startFromCommandLine() {
    prefix = startup.signin || startup.signinState ? '/api' : null;
    issued = [];
    failures = [];
    for (const res of held) res.destroy();
    held = [];
  }
  startFromCommandLine();
  context.onReset(startFromCommandLine);

  context.addResponder((req, res) => {
    if (prefix === null) return false;
    const found = findRoute(req, prefix, ROUTES);
    if (found === undefined) return false;
    const failure = takeFailure(failures, found.pattern);
    if (failure) {
      if (failure.destroy) req.socket.destroy();
      else answerFailure(res, failure, held);
      return 'notice';
    }
    const signinActive = Boolean(startup.signin || startup.signinState);
    const account = context.signedInAccount ? context.signedInAccount(req) : undefined;
    if (signinActive && account === undefined) {
      sendBody(res, 200, envelopeBytes(null, { cod: 9061, msg: 'session expired' }));
      return 'notice';
    }
    const key = crypto.randomBytes(16).toString('hex');
    issued.push({ userNum: account?.userNum ?? null, key });
    sendBody(res, 200, envelopeBytes({ key }));
    return 'notice';
  });

  context.addControl('POST', 'game/notice', (req, res, body) => {
    const definition = readJson(body);
    prefix = String(definition.prefix ?? '/api');
    sendJson(res, 200, {});
  });
  context.addControl('POST', 'game/notice/seed', (req, res, body) => {
    const { now } = readJson(body);
    const account = context.signedInAccount ? context.signedInAccount(req) : undefined;
    if (account === undefined) return sendJson(res, 400, { error: 'notice/seed: a signed-in session expected' });
    if (now !== undefined && !Number.isFinite(now)) return sendJson(res, 400, { error: 'notice/seed: now in epoch ms' });
    seedFirstVisitNotices(account, now ?? clock.now());
    if (context.saveAccounts) context.saveAccounts();
    return sendJson(res, 200, { userNum: account.userNum });
  });
  context.addControl('GET', 'game/notice', (req, res) => sendJson(res, 200, { issued }));
  context.addControl('POST', 'game/notice/fail', (req, res, body) => scriptFailure(res, body, failures, ROUTES, 'notice/fail'));
}

module.exports = { name: 'notice-content', install, seedFirstVisitNotices, accountNotices };
