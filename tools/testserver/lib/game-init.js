'use strict';
// The game server's start-up settings and the account transfer between editions. Silent until a
// test sets it up (or the server was started with --signin / --signin-state / --init, which a
// reset restores); then, under {prefix} (and every path of `prefixes`):
//
//   GET  /init                          the start-up settings: the content-server bases (this
//                                       server's own plain address + "/cdn" unless set), no update
//                                       offer, no transfer, hideContents and hideUnpack set, as
//                                       {assetDownloadUrlChn, assetDownloadUrlBase, assetDownloadUrlAws,
//                                       latestAssetBundles: [], updateRecommended, serverCheck: false,
//                                       serverCheckMessage: "", fallbackUri, hideContents, hideUnpack,
//                                       showTransferContents, exceptionAreaList}
//   POST /oldAuthCheck/login            {"encryptedUserNum", "machineNum"} (texts, else cod 9011)
//   POST /oldAuthCheck                  {"authProvider" (number), "userNum", "machineNum", ...token}
//                                       (else cod 9011); both answer the scripted old account
//                                       {userIdentity, wholeNicknameList, halvaneDetail, halvaneDownloadIos,
//                                       halvaneDownloadAndroid, halvaneCs}, userIdentity.authProvider 0
//                                       (none to move) unless `oldAccount` is set
//   POST /transferAccount/create/{n}    issues a code for account n: {validationCode, validTimeLeft}
//   GET  /transferAccount/enter/{n}/{code}   {success}: the code (one decoded path segment) is
//                                       known, unused and not expired; it is then used up
//   GET  /transferAccount/confirm/{chosen}/{n}  {transferSuccess}: chosen is listed in the old
//                                       account's wholeNicknameList
//
//   POST /__control/game/init           {prefix = "/api", prefixes, updateRecommended, showTransferContents,
//                                       hideContents, hideUnpack, exceptionAreaList, fallbackUri,
//                                       contentBase, awsBase, chinaBase, oldAccount, codeSeconds = 600}:
//                                       replaces the settings (left out: the defaults above)
//   POST /__control/game/init/fail      {route: "init" | "oldAuthLogin" | "oldAuth" | "create" | "enter" |
//                                       "confirm", status | cod | destroy, times = 1 (0: always)}
//   POST /__control/game/transfer/code  {userNum, code, seconds}: adds a code as if issued elsewhere
//   POST /__control/game/transfer/expire {code}: expires that code, or every code without one
//   GET  /__control/game/transfer       {codes: [{code, userNum, expiresAt, used}], transfers: [...]}
// Requests show in the request log (`responder` "init").

const crypto = require('crypto');
const { sendJson, sendEnvelope: envelope, parseObject, readJson } = require('./http-io');
const clock = require('./run-clock');

const CODE_ALPHABET = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';



function newCode() {
  const bytes = crypto.randomBytes(8);
  let code = '';
  for (const byte of bytes) code += CODE_ALPHABET[byte % CODE_ALPHABET.length];
  return code;
}

// A decoded path segment, or null when it cannot be decoded.
function segment(text) {
  try {
    return decodeURIComponent(text);
  } catch {
    return null;
  }
}

function install(context) {
  const startup = context.args ?? {};
  let config = null;
  let failures = [];
  let codes = [];
  let transfers = [];

  const ownBase = () => `http://${context.host}:${context.servers[0].server.address().port}/cdn`;

  function load(definition) {
    const prefix = String(definition.prefix ?? '/api');
    const contentBase = definition.contentBase === undefined ? ownBase() : String(definition.contentBase);
    config = {
      prefixes: [prefix, ...(definition.prefixes ?? []).map(String)],
      updateRecommended: Boolean(definition.updateRecommended ?? startup.initUpdate ?? false),
      showTransferContents: Boolean(definition.showTransferContents ?? startup.initTransfer ?? false),
      hideContents: Boolean(definition.hideContents ?? !startup.initShowContents),
      hideUnpack: Boolean(definition.hideUnpack ?? !startup.initAskUnpack),
      exceptionAreaList: (definition.exceptionAreaList ?? []).map(String),
      fallbackUri: definition.fallbackUri === undefined ? '' : String(definition.fallbackUri),
      baseUrl: contentBase,
      awsUrl: definition.awsBase === undefined ? contentBase : String(definition.awsBase),
      chinaUrl: definition.chinaBase === undefined ? contentBase : String(definition.chinaBase),
      oldAccount: definition.oldAccount ?? null,
      codeSeconds: Number.isFinite(definition.codeSeconds) ? definition.codeSeconds : 600,
    };
    failures = [];
    codes = [];
    transfers = [];
  }

  function startFromCommandLine() {
    if (startup.signin || startup.signinState || startup.init) load({});
    else config = null;
    failures = [];
    codes = [];
    transfers = [];
  }
  startFromCommandLine();
  context.onReset(startFromCommandLine);

  function initResult() {
    return {
      assetDownloadUrlChn: config.chinaUrl,
      assetDownloadUrlBase: config.baseUrl,
      assetDownloadUrlAws: config.awsUrl,
      latestAssetBundles: [],
      updateRecommended: config.updateRecommended,
      serverCheck: false,
      serverCheckMessage: '',
      fallbackUri: config.fallbackUri,
      hideContents: config.hideContents,
      hideUnpack: config.hideUnpack,
      showTransferContents: config.showTransferContents,
      exceptionAreaList: config.exceptionAreaList,
    };
  }

  function oldAccountResult() {
    const old = config.oldAccount ?? {};
    return {
      userIdentity: old.userIdentity ?? { userNum: 0, authProvider: 0, id: '', email: '' },
      wholeNicknameList: old.wholeNicknameList ?? [],
      halvaneDetail: old.halvaneDetail ?? '',
      halvaneDownloadIos: old.halvaneDownloadIos ?? '',
      halvaneDownloadAndroid: old.halvaneDownloadAndroid ?? '',
      halvaneCs: old.halvaneCs ?? '',
    };
  }

  function liveCode(text) {
    return codes.find((c) => c.code === text && !c.used && c.expiresAt > clock.now());
  }

  function routeOf(req) {
    if (!config) return undefined;
    const url = req.url.split('?')[0];
    const prefix = config.prefixes.find((p) => url.startsWith(p + '/'));
    if (prefix === undefined) return undefined;
    const rest = url.slice(prefix.length);
    if (req.method === 'GET' && rest === '/init') return { name: 'init' };
    if (req.method === 'POST' && rest === '/oldAuthCheck/login') return { name: 'oldAuthLogin' };
    if (req.method === 'POST' && rest === '/oldAuthCheck') return { name: 'oldAuth' };
    let match = /^\/transferAccount\/create\/(-?[0-9]+)$/.exec(rest);
    if (req.method === 'POST' && match) return { name: 'create', userNum: Number(match[1]) };
    match = /^\/transferAccount\/enter\/(-?[0-9]+)\/([^/]*)$/.exec(rest);
    if (req.method === 'GET' && match) return { name: 'enter', userNum: Number(match[1]), code: segment(match[2]) };
    match = /^\/transferAccount\/confirm\/(-?[0-9]+)\/(-?[0-9]+)$/.exec(rest);
    if (req.method === 'GET' && match) return { name: 'confirm', chosen: Number(match[1]), userNum: Number(match[2]) };
    return undefined;
  }

  function answer(route, res, body) {
    switch (route.name) {
      case 'init':
        return envelope(res, 200, initResult());
      case 'oldAuthLogin': {
        const request = parseObject(body);
        if (!request || typeof request.encryptedUserNum !== 'string' || typeof request.machineNum !== 'string') {
          return envelope(res, 9011, null, 'encryptedUserNum and machineNum are required');
        }
        return envelope(res, 200, oldAccountResult());
      }
      case 'oldAuth': {
        const request = parseObject(body);
        if (!request || !Number.isInteger(request.authProvider) || typeof request.machineNum !== 'string'
          || !Number.isInteger(request.userNum)) {
          return envelope(res, 9011, null, 'authProvider, userNum and machineNum are required');
        }
        return envelope(res, 200, oldAccountResult());
      }
      case 'create': {
        const code = { code: newCode(), userNum: route.userNum, expiresAt: clock.now() + config.codeSeconds * 1000, used: false };
        codes.push(code);
        return envelope(res, 200, { validationCode: code.code, validTimeLeft: config.codeSeconds });
      }
      case 'enter': {
        const code = route.code === null ? undefined : liveCode(route.code);
        if (!code) return envelope(res, 200, { success: false });
        code.used = true;
        transfers.push({ kind: 'code', from: code.userNum, to: route.userNum });
        return envelope(res, 200, { success: true });
      }
      default: {
        const listed = (oldAccountResult().wholeNicknameList ?? []).some((entry) => entry.userNum === route.chosen);
        if (listed) transfers.push({ kind: 'account', from: route.chosen, to: route.userNum });
        return envelope(res, 200, { transferSuccess: listed });
      }
    }
  }

  function takeFailure(name) {
    const failure = failures.find((f) => f.route === name && f.remaining !== 0);
    if (failure && failure.remaining > 0) failure.remaining -= 1;
    return failure;
  }

  context.addResponder((req, res, body) => {
    const route = routeOf(req);
    if (route === undefined) return false;
    const failure = takeFailure(route.name);
    if (failure && failure.destroy) req.socket.destroy();
    else if (failure && failure.status !== undefined) {
      res.writeHead(failure.status, { 'Content-Type': 'text/plain', 'Content-Length': 6 });
      res.end('failed');
    } else if (failure) envelope(res, failure.cod ?? 9000, null, failure.msg ?? 'failed');
    else answer(route, res, body);
    return 'init';
  });


  context.addControl('POST', 'game/init', (req, res, body) => {
    load(readJson(body));
    sendJson(res, 200, { init: initResult() });
  });
  context.addControl('POST', 'game/init/fail', (req, res, body) => {
    const failure = readJson(body);
    const times = failure.times ?? 1;
    failures.push({ ...failure, remaining: times === 0 ? -1 : times });
    sendJson(res, 200, {});
  });
  context.addControl('POST', 'game/transfer/code', (req, res, body) => {
    const definition = readJson(body);
    const seconds = Number.isFinite(definition.seconds) ? definition.seconds : 600;
    const code = {
      code: definition.code === undefined ? newCode() : String(definition.code),
      userNum: Number(definition.userNum ?? 0),
      expiresAt: clock.now() + seconds * 1000,
      used: false,
    };
    codes.push(code);
    sendJson(res, 200, { code: code.code });
  });
  context.addControl('POST', 'game/transfer/expire', (req, res, body) => {
    const definition = readJson(body);
    for (const code of codes) if (definition.code === undefined || code.code === definition.code) code.expiresAt = 0;
    sendJson(res, 200, {});
  });
  context.addControl('GET', 'game/transfer', (req, res) => sendJson(res, 200, { codes, transfers }));
}

module.exports = { name: 'game-init', install };
