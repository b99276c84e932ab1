'use strict';
// Scripted HTTP(S) server for the client's tests. It listens on loopback only, on a port the
// system picks, and prints what it listens on, one line each, before "READY":
//   PORT <n>        plain HTTP
//   TLSPORT <n>     HTTPS, when --tls-cert and --tls-key are given
// Tests script the answers and read what arrived through the control API under /__control/
// (see README.md). The process ends when its standard input closes, so a test that dies
// never leaves it running.

const fs = require('fs');
const http = require('http');
const https = require('https');

const { RouteTable, RouteError } = require('./lib/routes');
const { RequestLog } = require('./lib/request-log');
const { answer } = require('./lib/responder');
const { readBody, sendJson } = require('./lib/http-io');
const extensions = require('./lib/extensions');
const { contentNames, contentHelp } = require('./lib/content-sets');
const clock = require('./lib/run-clock');

const HOST = '127.0.0.1';
const CONTROL_PREFIX = '/__control/';

// A command-line argument the server cannot take: reported in one line, without a stack.
class ArgumentError extends Error {}

function parseArgs(argv) {
  const args = {};
  for (let i = 0; i < argv.length; i++) {
    const key = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new ArgumentError(`${key} needs a value`);
      return argv[++i];
    };
    if (key === '--tls-cert') args.tlsCert = value();
    else if (key === '--tls-key') args.tlsKey = value();
    // The game's sign-in API from the start (lib/game-signin.js), its accounts kept in a file,
    // new accounts without a nickname.
    else if (key === '--signin') args.signin = true;
    else if (key === '--signin-state') args.signinState = value();
    else if (key === '--signin-no-nickname') args.signinNickname = false;
    // Under --signin, each new account's lobby gets the named content sets (lib/content-sets.js):
    // "lobby", "first-visit", or "all" of them, separated by commas.
    else if (key === '--content') args.contentSets = contentNames(value());
    // Under --signin, each new account's tutorial list marks these numbers cleared ("101,201").
    else if (key === '--cleared-tutorials') {
      args.clearedTutorials = value().split(',').filter((n) => n !== '').map(Number);
      if (args.clearedTutorials.some((n) => !Number.isInteger(n))) {
        throw new Error('--cleared-tutorials needs tutorial numbers separated by commas, e.g. 101,201');
      }
    }
    // Under --signin, new accounts are operators: their lobby summary carries isAdmin, and the
    // operator routes of lib/game-lobby.js answer them (an unmarked account gets cod 10000).
    else if (key === '--operator') args.operator = true;
    // Under --signin, each new account's league (the user record's "leg").
    else if (key === '--league') {
      args.league = Number(value());
      if (!Number.isInteger(args.league) || args.league < 0) throw new Error('--league needs a league number, 0 or more');
    }
    // The game's start-up data from a content folder (the project's content/server): the notices
    // and cleared scenarios (lib/game-startup.js) and the static tables of its metaData/ folder
    // (lib/meta-data.js).
    else if (key === '--game-content') args.gameContent = value();
    // The content server's folder (lib/content-server.js), served under /cdn/.
    else if (key === '--cdn') args.cdn = value();
    // A running match to go back into (lib/match-road.js): the match socket's scenario file, and
    // the file that keeps every frame the match socket receives.
    else if (key === '--match') args.match = value();
    else if (key === '--match-log') args.matchLog = value();
    // The battle-action log an observing room host watches (lib/observer-play.js), instead of
    // scenarios/observer-log.json.
    else if (key === '--observer-log') args.observerLog = value();
    // How long the match-making's queues take to find a match under --signin (lib/matching-play.js).
    else if (key === '--matching-seconds') {
      args.matchingSeconds = Number(value());
      if (!Number.isFinite(args.matchingSeconds) || args.matchingSeconds < 0) {
        throw new Error('--matching-seconds needs a number of seconds, 0 or more');
      }
    }
    // How long after its making a new account's dead character of the "lobby" content set revives
    // (lib/lobby-content.js; a minute when unset).
    else if (key === '--revival-seconds') {
      args.revivalSeconds = Number(value());
      if (!Number.isFinite(args.revivalSeconds) || args.revivalSeconds < 0) {
        throw new Error('--revival-seconds needs a number of seconds, 0 or more');
      }
    }
    // How long a mini-league group of the "community" content set runs after its join
    // (lib/minileague-content.js; 10 seconds when unset).
    else if (key === '--mini-league-seconds') {
      args.miniLeagueSeconds = Number(value());
      if (!Number.isFinite(args.miniLeagueSeconds) || args.miniLeagueSeconds < 0) {
        throw new Error('--mini-league-seconds needs a number of seconds, 0 or more');
      }
    }
    // How long a queue's match counts down in its waiting room before it starts
    // (lib/queued-match.js); unset, the room counts down on its own.
    else if (key === '--countdown-seconds') {
      args.countdownSeconds = Number(value());
      if (!Number.isFinite(args.countdownSeconds) || args.countdownSeconds < 0) {
        throw new Error('--countdown-seconds needs a number of seconds, 0 or more');
      }
    }
    // The start-up settings of "/init" (lib/game-init.js) without the sign-in API; the other flags
    // turn on what "/init" leaves off by default.
    // The server's clock starts at that instant (an ISO 8601 time, "2027-01-04T09:00:00Z") and runs
    // on from there: the dates and deadlines it gives are the same in every run.
    else if (key === '--clock') {
      args.clock = Date.parse(value());
      if (!Number.isFinite(args.clock)) throw new Error('--clock needs an ISO 8601 time, e.g. 2027-01-04T09:00:00Z');
    }
    // The game's clock keeps to the client's, which it writes to this file at every frame
    // (lib/run-clock.js); the machine's clock when unset.
    else if (key === '--clock-file') args.clockFile = value();
    else if (key === '--init') args.init = true;
    else if (key === '--init-update') args.initUpdate = true;
    else if (key === '--init-transfer') args.initTransfer = true;
    else if (key === '--init-show-contents') args.initShowContents = true;
    else if (key === '--init-ask-unpack') args.initAskUnpack = true;
    // Prints the content sets, one line each, and exits (scripts/run --help).
    else if (key === '--list-content') args.listContent = true;
    // Reads the arguments and exits: 0 when they hold, else the one line of what is wrong
    // (scripts/run checks its server options so before it builds).
    else if (key === '--check-arguments') args.checkArguments = true;
    else throw new ArgumentError(`unknown argument ${key}`);
  }
  if (Boolean(args.tlsCert) !== Boolean(args.tlsKey)) throw new Error('--tls-cert and --tls-key go together');
  return args;
}

function listen(server) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, HOST, () => resolve(server.address().port));
  });
}

// Date.now() from here on counts from `instant`, as if the machine's clock had been set to it now.
function startClockAt(instant) {
  const realNow = Date.now;
  const offset = instant - realNow();
  Date.now = () => realNow() + offset;
}

function readArgs(argv) {
  try {
    return parseArgs(argv);
  } catch (e) {
    // Every refusal of parseArgs is about the command line, the content names' among them.
    process.stderr.write(`testserver: ${e.message}\n`);
    process.exit(2);
  }
}

async function main() {
  const args = readArgs(process.argv.slice(2));
  if (args.listContent) {
    process.stdout.write(`${contentHelp().join('\n')}\n`);
    return;
  }
  if (args.checkArguments) return;
  if (args.clock !== undefined) startClockAt(args.clock);
  if (args.clockFile) clock.follow(args.clockFile);
  const routes = new RouteTable();
  const log = new RequestLog();
  const controls = new Map(); // "METHOD /path" -> handler(req, res, body)
  const servers = [];
  const resetHooks = [];
  const responders = []; // (req, res, body) -> true when the request was answered

  const context = {
    host: HOST,
    args,
    routes,
    log,
    servers, // [{ server, tls }]
    addControl(method, path, handler) {
      controls.set(`${method} ${path}`, handler);
    },
    onReset(hook) {
      resetHooks.push(hook);
    },
    addResponder(responder) {
      responders.push(responder);
    },
    announce(label, port) {
      process.stdout.write(`${label} ${port}\n`);
    },
    listen,
  };

  context.addControl('POST', 'route', (req, res, body) => {
    const id = routes.add(JSON.parse(body.toString('utf8')));
    sendJson(res, 200, { id });
  });
  context.addControl('POST', 'content', (req, res, body) => {
    const ids = routes.addContentFolder(JSON.parse(body.toString('utf8')));
    sendJson(res, 200, { ids });
  });
  context.addControl('GET', 'requests', (req, res) => sendJson(res, 200, { requests: log.entries }));
  context.addControl('POST', 'reset', (req, res) => {
    routes.reset();
    log.reset();
    for (const hook of resetHooks) hook();
    sendJson(res, 200, {});
  });
  context.addControl('POST', 'stop', (req, res) => {
    sendJson(res, 200, {});
    res.once('finish', () => process.exit(0));
  });

  const handle = async (req, res) => {
    let body;
    try {
      body = await readBody(req);
    } catch {
      return;
    }
    if (req.url.startsWith(CONTROL_PREFIX)) {
      const handler = controls.get(`${req.method} ${req.url.slice(CONTROL_PREFIX.length).split('?')[0]}`);
      if (!handler) return sendJson(res, 404, { error: `no control ${req.method} ${req.url}` });
      try {
        await handler(req, res, body);
      } catch (e) {
        const status = e instanceof RouteError || e instanceof SyntaxError ? 400 : 500;
        if (!res.headersSent) sendJson(res, status, { error: String(e.message || e) });
      }
      return;
    }
    // The fault plan (lib/fault-plan.js) strikes before anything answers: a request it drops or
    // answers with an error status is logged with the fault; a stalled one goes on late.
    const struck = context.faultPlan ? await context.faultPlan.request(req, res) : undefined;
    const faultNote = struck ? { fault: struck.fault } : {};
    const logged = (extra) => {
      const entry = log.record(req, body, { ...extra, ...faultNote });
      if (struck) struck.struck.seq = entry.seq;
    };
    if (struck && struck.answered) {
      logged({ routeId: null });
      return;
    }
    // A module's own answers (scripted routes cannot make) come before the route table.
    for (const responder of responders) {
      const answered = responder(req, res, body);
      if (answered) {
        logged({ routeId: null, responder: answered });
        return;
      }
    }
    const route = routes.take(req.method, req.url);
    logged({ routeId: route ? route.id : null });
    if (!route) {
      res.writeHead(404, { 'Content-Type': 'text/plain', 'Content-Length': 8 });
      res.end('no route');
      return;
    }
    answer(route, req, res);
  };

  const plain = http.createServer(handle);
  servers.push({ server: plain, tls: false });
  if (args.tlsCert) {
    const secure = https.createServer(
      { cert: fs.readFileSync(args.tlsCert), key: fs.readFileSync(args.tlsKey) },
      handle,
    );
    servers.push({ server: secure, tls: true });
  }
  for (const { server } of servers) {
    // Keep idle connections long enough that a test's sequential requests can reuse one.
    server.keepAliveTimeout = 30000;
    server.headersTimeout = 60000;
    server.requestTimeout = 0;
  }

  context.announce('PORT', await listen(plain));
  if (args.tlsCert) context.announce('TLSPORT', await listen(servers[1].server));
  for (const extension of extensions) await extension.install(context);
  process.stdout.write('READY\n');

  process.stdin.on('end', () => process.exit(0));
  process.stdin.on('error', () => process.exit(0));
  process.stdin.resume();
}

main().catch((e) => {
  process.stderr.write(`testserver: ${e.stack || e}\n`);
  process.exit(1);
});
