'use strict';
// What the match client's watchdog and reconnect ask of the web: the running-match look-up, the
// API's "/status" and a public probe page. Silent until a test sets it up (under --signin only the
// probe page and "/status" answer from the start, under "/api"); then, under {prefix}:
//
//   GET  {prefix}/battle/running/request  the next scripted answer (below); with none left it does
//                                         not answer, so the sign-in module's account record does
//   GET  {prefix}/status                  {cod: 200} unless a failure is scripted
//   GET  {prefix}/checkRunningBattle      {cod: 200} (no running battle) unless a failure is scripted
//   GET  /watch/probe                     the probe page: "reachable" unless a failure is scripted
//
//   POST /__control/game/watch            {prefix = "/api"}: starts afresh and makes the routes answer
//   GET  /__control/game/watch            {requests: {running, status, probe, checkRunningBattle}}:
//                                         requests seen per route
//   POST /__control/game/watch/running    {answers: [{result: {battleHost, isChatRestricted,
//                                         isStarted, battleSeatKey, roomKey}} | {cod, msg} |
//                                         {status} | {destroy: true}, each with times = 1 (0: always)
//                                         and delayMs = 0]}: appended in order
//   POST /__control/game/watch/fail       {route: "status" | "probe" | "checkRunningBattle", status | destroy | delayMs,
//                                         times = 1 (0: always)}
// Requests show in the request log (`responder` "watch").

const { sendJson, sendEnvelope: envelope, readJson } = require('./http-io');

const PROBE_PATH = '/watch/probe';

function install(context) {
  let config = null;
  let answers = [];
  let failures = [];
  let seen = { running: 0, status: 0, probe: 0, checkRunningBattle: 0 };

  // Started with --signin (as scripts/run starts it) the probe page and "/status" answer from the
  // start, and again after a reset, so that a client's watchdog probes this server and nothing
  // beyond it; the running-match look-ups stay with the sign-in and match-entry modules.
  const startup = context.args ?? {};
  const fromCommandLine = () => (startup.signin || startup.signinState ? { prefix: '/api', probesOnly: true } : null);
  function reset() {
    config = fromCommandLine();
    answers = [];
    failures = [];
    seen = { running: 0, status: 0, probe: 0, checkRunningBattle: 0 };
  }
  reset();
  context.onReset(reset);

  function routeOf(req) {
    if (!config || req.method !== 'GET') return undefined;
    const url = req.url.split('?')[0];
    if (url === PROBE_PATH) return 'probe';
    if (url === `${config.prefix}/status`) return 'status';
    if (config.probesOnly) return undefined;
    if (url === `${config.prefix}/checkRunningBattle`) return 'checkRunningBattle';
    if (url === `${config.prefix}/battle/running/request`) return 'running';
    return undefined;
  }

  // The first entry with uses left, its count taken down; none when the list is used up.
  function take(list, match) {
    const entry = list.find((e) => e.remaining !== 0 && match(e));
    if (entry && entry.remaining > 0) entry.remaining -= 1;
    return entry;
  }

  function answer(req, res, entry, ok) {
    if (entry && entry.destroy) return req.socket.destroy();
    if (entry && entry.status !== undefined) {
      res.writeHead(entry.status, { 'Content-Type': 'text/plain' });
      return res.end('failed');
    }
    if (entry && entry.cod !== undefined) return envelope(res, entry.cod, null, entry.msg ?? 'failed', entry.eac ?? 0);
    if (entry && entry.result !== undefined) return envelope(res, 200, entry.result);
    return ok();
  }

  context.addResponder((req, res) => {
    const route = routeOf(req);
    if (route === undefined) return false;
    let entry;
    if (route === 'running') {
      entry = take(answers, () => true);
      // Nothing scripted: the sign-in module answers from the account.
      if (!entry) return false;
    } else {
      entry = take(failures, (f) => f.route === route);
    }
    seen[route] += 1;
    const ok = route === 'probe'
      ? () => {
          res.writeHead(200, { 'Content-Type': 'text/plain' });
          res.end('reachable');
        }
      : () => envelope(res, 200, {});
    const delay = entry && entry.delayMs ? entry.delayMs : 0;
    if (delay > 0) {
      // A stalled answer: only the delay, or the delay and then the scripted outcome.
      setTimeout(() => {
        if (!res.destroyed) answer(req, res, entry.stallOnly ? null : entry, ok);
      }, delay);
    } else {
      answer(req, res, entry, ok);
    }
    return 'watch';
  });

  const withTimes = (entry) => {
    const times = entry.times ?? 1;
    return { ...entry, remaining: times === 0 ? -1 : times };
  };

  context.addControl('POST', 'game/watch', (req, res, body) => {
    const options = readJson(body);
    reset();
    config = { prefix: options.prefix ?? '/api', probesOnly: false };
    sendJson(res, 200, { prefix: config.prefix });
  });
  context.addControl('GET', 'game/watch', (req, res) => {
    sendJson(res, 200, { active: config !== null, requests: seen });
  });
  context.addControl('POST', 'game/watch/running', (req, res, body) => {
    const request = readJson(body);
    if (!Array.isArray(request.answers)) return sendJson(res, 400, { error: 'answers: a list expected' });
    for (const entry of request.answers) answers.push(withTimes(entry));
    return sendJson(res, 200, { answers: answers.length });
  });
  context.addControl('POST', 'game/watch/fail', (req, res, body) => {
    const failure = readJson(body);
    if (failure.route !== 'status' && failure.route !== 'probe') {
      return sendJson(res, 400, { error: 'route: "status" or "probe" expected' });
    }
    // A delay alone stalls the answer, which then succeeds.
    const stallOnly = failure.delayMs !== undefined && failure.status === undefined && !failure.destroy;
    failures.push(withTimes({ ...failure, stallOnly }));
    return sendJson(res, 200, {});
  });
}

module.exports = { name: 'game-watch', install, PROBE_PATH };
