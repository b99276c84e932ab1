'use strict';
// The game server's start-up data routes, as API envelopes {"cod": 200, "msg": "", "eac": 0, "rst": ...}:
//
//   GET {prefix}/notices/{type}/locale/{language}/{platform}
//        {"notices": [...]}: the notices of that language whose "typ" is the type; the type goes by
//        its name (NORMAL, PROMOTION, ...), the language by its name (Korean, English, ...), the
//        platform as a number. An unknown type name or a platform that is not a number answers
//        cod 400; a language without notices answers an empty list. A signed-in account with
//        first-visit notices of its own (lib/notice-content.js) gets those in place of the store's
//        PROMOTION notices, also while no store is set (prefix "/api").
//   GET {prefix}/scenario/clearedScenario
//        {"tasks": [...]}: the cleared-scenario summaries.
//
// Silent until POST /__control/game/startup {prefix = "/api", dir, notices, tasks} sets the store
// (or the server was started with --game-content DIR, which a reset restores). `dir` is a folder
// with "notices.json" ({"Korean": [notice, ...], ...}) and "clearedScenario.json" ([task, ...]),
// such as the project's content/server; `notices` and `tasks` given in the call replace what the
// folder gave.
//   POST /__control/game/startup/fail  {route: "notices" | "clearedScenario", status | cod | destroy,
//                                       msg, eac, times}   the route's next `times` requests (1 by
//                                       default, 0 for all) answer with that HTTP status, that
//                                       envelope code, or a cut connection.
// Requests show in the ordinary request log (`responder` "startup").

const fs = require('fs');
const path = require('path');
const { sendJson, readJson } = require('./http-io');
const { RouteError } = require('./routes');
const { accountNotices } = require('./notice-content');

const NOTICE_TYPES = { NONE: 0, NORMAL: 1, URGENT: 2, PROMOTION: 3, GACHA: 4, VOTE: 5, ILVENNE_PASS: 6 };

function readJsonFile(file, fallback) {
  if (!fs.existsSync(file)) return fallback;
  return JSON.parse(fs.readFileSync(file, 'utf8'));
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
  const startup = context.args || {};
  let store = null;
  let failures = [];

  function load(definition) {
    const prefix = String(definition.prefix ?? '/api');
    const dir = definition.dir ? String(definition.dir) : null;
    const notices = definition.notices ?? (dir ? readJsonFile(path.join(dir, 'notices.json'), {}) : {});
    const tasks = definition.tasks ?? (dir ? readJsonFile(path.join(dir, 'clearedScenario.json'), []) : []);
    if (typeof notices !== 'object' || notices === null || Array.isArray(notices)) {
      throw new RouteError('startup: notices by language expected');
    }
    for (const [language, list] of Object.entries(notices)) {
      if (!Array.isArray(list)) throw new RouteError(`startup: the notices of ${language} are not a list`);
    }
    if (!Array.isArray(tasks)) throw new RouteError('startup: tasks list expected');
    store = { prefix, notices, tasks };
    failures = [];
  }

  function startFromCommandLine() {
    store = null;
    failures = [];
    if (startup.gameContent) load({ dir: startup.gameContent });
  }
  startFromCommandLine();
  context.onReset(startFromCommandLine);

  // The signed-in account of the request when it has notices of its own, else undefined.
  function ownNoticesAccount(req) {
    const account = context.signedInAccount ? context.signedInAccount(req) : undefined;
    return account?.promotionNotices ? account : undefined;
  }

  // The route of a request with its path segments, or undefined when it is not ours.
  function routeOf(req) {
    if (req.method !== 'GET') return undefined;
    const account = ownNoticesAccount(req);
    if (store === null && account === undefined) return undefined;
    const prefix = store?.prefix ?? '/api';
    const url = req.url.split('?')[0];
    if (!url.startsWith(`${prefix}/`)) return undefined;
    const segments = url.slice(prefix.length + 1).split('/');
    if (store !== null && segments.length === 2 && segments[0] === 'scenario' && segments[1] === 'clearedScenario') {
      return { route: 'clearedScenario' };
    }
    if (segments.length === 5 && segments[0] === 'notices' && segments[2] === 'locale') {
      let decoded;
      try {
        decoded = segments.map((s) => decodeURIComponent(s));
      } catch {
        return { route: 'notices', bad: 'bad path' };
      }
      return { route: 'notices', type: decoded[1], language: decoded[3], platform: decoded[4], account };
    }
    return undefined;
  }

  function takeFailure(route) {
    const failure = failures.find((f) => f.route === route && f.remaining !== 0);
    if (failure && failure.remaining > 0) failure.remaining -= 1;
    return failure;
  }

  function answerNotices(request, res) {
    if (request.bad) return sendBody(res, 200, envelope(null, { cod: 400, msg: request.bad }));
    if (!Object.prototype.hasOwnProperty.call(NOTICE_TYPES, request.type)) {
      return sendBody(res, 200, envelope(null, { cod: 400, msg: `unknown notice type ${request.type}` }));
    }
    if (!/^[0-9]+$/.test(request.platform)) {
      return sendBody(res, 200, envelope(null, { cod: 400, msg: `bad platform ${request.platform}` }));
    }
    const type = NOTICE_TYPES[request.type];
    const own = accountNotices(request.account, request.language, type);
    if (own !== undefined) return sendBody(res, 200, envelope({ notices: own }));
    const notices = store?.notices ?? {};
    const ofLanguage = Object.prototype.hasOwnProperty.call(notices, request.language)
      ? notices[request.language]
      : [];
    return sendBody(res, 200, envelope({ notices: ofLanguage.filter((n) => n.typ === type) }));
  }

  context.addResponder((req, res) => {
    const request = routeOf(req);
    if (request === undefined) return false;
    const failure = takeFailure(request.route);
    if (failure) {
      if (failure.destroy) req.socket.destroy();
      else if (failure.status !== undefined) sendBody(res, failure.status, Buffer.from('failed', 'utf8'));
      else sendBody(res, 200, envelope(null, { cod: failure.cod ?? 500, msg: failure.msg ?? 'failed', eac: failure.eac ?? 0 }));
    } else if (request.route === 'clearedScenario') {
      sendBody(res, 200, envelope({ tasks: store.tasks }));
    } else {
      answerNotices(request, res);
    }
    return 'startup';
  });


  context.addControl('POST', 'game/startup', (req, res, body) => {
    load(readJson(body));
    sendJson(res, 200, { languages: Object.keys(store.notices), tasks: store.tasks.length });
  });
  context.addControl('POST', 'game/startup/fail', (req, res, body) => {
    const definition = readJson(body);
    if (definition.route !== 'notices' && definition.route !== 'clearedScenario') {
      return sendJson(res, 400, { error: 'startup/fail: route "notices" or "clearedScenario" expected' });
    }
    const times = definition.times ?? 1;
    failures.push({ ...definition, remaining: times === 0 ? -1 : times });
    sendJson(res, 200, {});
  });
}

module.exports = { name: 'game-startup', install };
