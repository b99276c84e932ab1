'use strict';
// The game server's sign-in API: accounts keyed by sign-in provider and identity, the sessions it
// issues, and the routes that need a signed-in player. Silent until a test sets it up (or the
// server was started with --signin / --signin-state FILE); then, under {prefix}:
//
//   POST /authenticate            {"authProvider": n, "userNum": 0 | own number, "machineNum": id,
//                                 ...token attributes}. The identity is "authorizationCode"; provider
//                                 18 also carries "authorizationParam"."access_token", checked against
//                                 the first one seen for the account (another: cod 9062). A new
//                                 identity makes an account (with a nickname unless the option says
//                                 none); "userNum" of an account binds the identity to that account
//                                 (9020 when the identity is bound elsewhere). Missing members: 9011.
//   POST /login                   {"encryptedUserNum", "machineNum"}: the key of an earlier sign-in;
//                                 an unknown key answers 9064, another device's identifier 9022.
//   GET  /users/{n}/checkUserNum  the account of that number as {userIdentity} (null when none).
//   GET  /battle/running/request  needs a session: the match the account plays on this server's
//                                 match socket (lib/queued-match.js), else the account's running
//                                 match, or cod 10006.
//
// Started with --operator, every new account is an operator (its "operator" member); another module
// forgets an account with context.forgetAccount(userNum) (the operator's POST /users/{n}/leave).
//
// Another module moves a sign-in identity to another account with context.bindIdentity(req,
// userNum) (the device transfer of lib/game-codes.js): the identity the request's session was
// signed in with (all of the account's identities for a session of /login, which names none) is
// taken from its account and bound to account userNum, partner token and all, so the next sign-in
// with it finds that account; the former account stays, unreachable from that identity.
//
// Each sign-in answers the LoginResult {user, userIdentity, encryptedUserNum, session, serverCheck,
// serverCheckBegin, serverCheckEnd, userStatus, userRestrictionEndDtm} and issues a new session
// (the account's earlier one goes stale). A route that needs a session answers cod 9061 when the
// "X-Vh-Session" header is missing, unreadable or carries no session key this server issued.
//
//   POST /__control/game/signin            {prefix = "/api", nickname = true, stateFile}: replaces
//                                          the state (read from stateFile when it exists; every
//                                          change is written back to it) and makes the routes answer
//   GET  /__control/game/signin            {accounts: [...], sessions: n}
//   POST /__control/game/signin/account    {userNum, nickname, userStatus, userRestrictionEndDtm,
//                                           runningBattle, operator}: changes those members of an
//                                           account (operator: it may use the operator routes)
//   POST /__control/game/signin/account/new {provider = 0, identity, machineNum = identity,
//                                           nickname, userStatus, userRestrictionEndDtm, operator}: makes an
//                                           account before any sign-in and answers {account} (its
//                                           userNum and encryptedUserNum among it)
//   POST /__control/game/signin/maintenance {begin, end} (epoch ms): sign-ins report the window;
//                                          {} ends it
//   POST /__control/game/signin/fail       {route: "login" | "authenticate" | "checkUserNum" |
//                                          "running", status | cod (with msg, eac) | destroy,
//                                          times = 1 (0: always)}
// Requests show in the request log (`responder` "signin").

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { sendJson, sendEnvelope: envelope, parseObject, readJson } = require('./http-io');

const PARTNER_PROVIDER = 18;

function emptyState() {
  return { nextUserNum: 100001, accounts: [] };
}

function sendBody(res, status, bytes) {
  res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': bytes.length });
  res.end(bytes);
}


function decodeSession(value) {
  if (typeof value !== 'string') return null;
  try {
    const session = JSON.parse(Buffer.from(value, 'base64').toString('utf8'));
    return session !== null && typeof session === 'object' ? session : null;
  } catch {
    return null;
  }
}


function install(context) {
  const startup = context.args ?? {};
  let config = null; // {prefix, nickname, stateFile} while active
  let state = emptyState();
  let sessions = new Map(); // session key -> {userNum, binding}: the identity it was signed in with (null for /login)
  let maintenance = null;
  let failures = [];

  // A state file that cannot be read is an error and is left as it is: nothing overwrites it.
  function readState(stateFile) {
    if (!stateFile || !fs.existsSync(stateFile)) return emptyState();
    let saved;
    try {
      saved = JSON.parse(fs.readFileSync(stateFile, 'utf8'));
    } catch (error) {
      throw new Error(`signin state ${stateFile}: not readable JSON (${error.message})`);
    }
    if (saved === null || typeof saved !== 'object' || !Array.isArray(saved.accounts ?? [])
      || !Number.isInteger(saved.nextUserNum ?? 100001)) {
      throw new Error(`signin state ${stateFile}: {nextUserNum, accounts: [...]} expected`);
    }
    return { nextUserNum: saved.nextUserNum ?? 100001, accounts: saved.accounts ?? [] };
  }

  function load(definition) {
    const stateFile = definition.stateFile ? String(definition.stateFile) : null;
    const loaded = readState(stateFile);
    config = {
      prefix: String(definition.prefix ?? '/api'),
      nickname: definition.nickname !== false,
      stateFile,
    };
    state = loaded;
    sessions = new Map();
    maintenance = null;
    failures = [];
  }

  function save() {
    if (!config || !config.stateFile) return;
    const temporary = `${config.stateFile}.${process.pid}.tmp`;
    fs.mkdirSync(path.dirname(path.resolve(config.stateFile)), { recursive: true });
    fs.writeFileSync(temporary, JSON.stringify(state, null, 1));
    fs.renameSync(temporary, config.stateFile);
  }

  function startFromCommandLine() {
    if (startup.signin || startup.signinState) {
      load({ prefix: '/api', nickname: startup.signinNickname !== false, stateFile: startup.signinState });
    } else {
      config = null;
    }
  }
  startFromCommandLine();
  context.onReset(startFromCommandLine);

  const byNum = (userNum) => state.accounts.find((a) => a.userNum === userNum);
  const bindingOf = (account, provider, identity) =>
    account.bindings.find((b) => b.provider === provider && b.identity === identity);
  const byIdentity = (provider, identity) => state.accounts.find((a) => bindingOf(a, provider, identity));

  function newAccount(provider, identity, machineNum) {
    const userNum = state.nextUserNum++;
    const account = {
      userNum,
      provider,
      // A guest's identity is the device identifier, which the answers never echo.
      id: provider === 0 ? '' : identity,
      email: '',
      bindings: [{ provider, identity }],
      machineNum,
      partnerToken: null,
      encryptedUserNum: crypto.randomBytes(24).toString('base64'),
      user: { unm: userNum, nnm: config.nickname ? `Player${userNum}` : '', tpg: 0, acn: 0 },
      userStatus: 'NORMAL',
      userRestrictionEndDtm: null,
      runningBattle: null,
      // --operator: the account may use the operator requests (lib/game-lobby.js).
      operator: startup.operator === true,
    };
    state.accounts.push(account);
    return account;
  }

  // `binding` is the identity the session is signed in with (none for /login).
  function loginResult(account, withSession, binding = null) {
    let sessionKey = null;
    if (withSession) {
      for (const [key, owner] of sessions) if (owner.userNum === account.userNum) sessions.delete(key);
      sessionKey = crypto.randomBytes(18).toString('base64');
      sessions.set(sessionKey, { userNum: account.userNum, binding });
    }
    return {
      user: account.user,
      userIdentity: { userNum: account.userNum, authProvider: account.provider, id: account.id, email: account.email },
      encryptedUserNum: account.encryptedUserNum,
      session: { snm: 1, atp: account.provider, snk: sessionKey },
      serverCheck: maintenance !== null,
      serverCheckBegin: maintenance ? maintenance.begin : null,
      serverCheckEnd: maintenance ? maintenance.end : null,
      userStatus: account.userStatus,
      userRestrictionEndDtm: account.userRestrictionEndDtm,
    };
  }

  // The session of a request ({userNum, binding}), or undefined.
  function sessionOf(req) {
    const session = decodeSession(req.headers['x-vh-session']);
    if (!session || typeof session.snk !== 'string') return undefined;
    return sessions.get(session.snk);
  }
  // The signed-in account of a request, or undefined.
  function sessionAccount(req) {
    const session = sessionOf(req);
    return session === undefined ? undefined : byNum(session.userNum);
  }
  // For the other game modules: the signed-in account of a request, or undefined.
  context.signedInAccount = (req) => (config ? sessionAccount(req) : undefined);
  // For the other game modules that change an account's own records (its user's settings): keeps
  // the state, so that the next sign-in and the next server on the same state file answer them.
  context.saveAccounts = () => save();
  // The account of that number, or undefined (lib/queued-match.js keeps a guided match left on it).
  context.accountByNum = (userNum) => (config ? byNum(userNum) : undefined);
  // For the other game modules: whether an account other than `userNum` holds the nickname (the
  // nickname routes refuse a name taken).
  context.nicknameTakenByOther = (nickname, userNum) =>
    (config ? state.accounts.some((a) => a.userNum !== userNum && a.user?.nnm === nickname) : false);

  // For the other game modules: the account leaves (the operator's account reset): it and every
  // sign-in identity bound to it are forgotten and its sessions end, so that the next sign-in of
  // any of those identities makes a new account. False for an unknown account.
  context.forgetAccount = (userNum) => {
    if (!config) return false;
    const account = byNum(userNum);
    if (account === undefined) return false;
    state.accounts = state.accounts.filter((a) => a !== account);
    for (const [key, owner] of sessions) if (owner.userNum === userNum) sessions.delete(key);
    save();
    return true;
  };

  // For the other game modules: binds the sign-in identity behind the request's session to account
  // `userNum` (see the top of the file). Answers {from, to, identities: [{provider}]}, or {error}
  // when the request has no session, the account is unknown or is the session's own.
  context.bindIdentity = (req, userNum) => {
    const session = config ? sessionOf(req) : undefined;
    const from = session === undefined ? undefined : byNum(session.userNum);
    if (from === undefined) return { error: 'no session' };
    const to = byNum(userNum);
    if (to === undefined) return { error: `no account ${userNum}` };
    if (to === from) return { error: 'the account is the session\'s own' };
    const moving = session.binding === null
      ? [...from.bindings]
      : from.bindings.filter((b) => b === session.binding);
    if (moving.length === 0) return { error: 'the session\'s identity has moved to another account' };
    for (const binding of moving) {
      // A partner identity keeps its own token: the account's stays with the account.
      if (binding.provider === PARTNER_PROVIDER && binding.partnerToken === undefined) {
        binding.partnerToken = from.partnerToken;
      }
      from.bindings = from.bindings.filter((b) => b !== binding);
      to.bindings.push(binding);
    }
    save();
    return { from: from.userNum, to: to.userNum, identities: moving.map((b) => ({ provider: b.provider })) };
  };

  function authenticate(req, res, body) {
    const request = parseObject(body);
    const provider = request ? request.authProvider : undefined;
    const identity = request ? request.authorizationCode : undefined;
    if (!Number.isInteger(provider) || typeof request.machineNum !== 'string' || request.machineNum === ''
      || typeof identity !== 'string' || identity === '') {
      return envelope(res, 9011, null, 'authProvider, machineNum and authorizationCode are required');
    }
    const linkTo = Number.isInteger(request.userNum) ? request.userNum : 0;
    const partnerToken = provider === PARTNER_PROVIDER && request.authorizationParam
      ? request.authorizationParam.access_token : undefined;
    if (provider === PARTNER_PROVIDER && typeof partnerToken !== 'string') {
      return envelope(res, 9011, null, 'authorizationParam.access_token is required');
    }

    let account = byIdentity(provider, identity);
    if (linkTo !== 0) {
      const own = byNum(linkTo);
      if (!own) return envelope(res, 9063, null, 'no such user');
      if (account && account !== own) return envelope(res, 9020, null, 'the identity belongs to another account');
      if (!account) {
        own.bindings.push({ provider, identity });
        own.provider = provider;
        own.id = provider === 0 ? '' : identity;
        account = own;
      }
    }
    if (!account) account = newAccount(provider, identity, request.machineNum);
    const binding = bindingOf(account, provider, identity);
    if (provider === PARTNER_PROVIDER) {
      // An identity moved here from another account checks the token it came with.
      if (binding.partnerToken !== undefined) {
        if (binding.partnerToken !== partnerToken) return envelope(res, 9062, null, 'partner token mismatch');
      } else if (account.partnerToken === null) account.partnerToken = partnerToken;
      else if (account.partnerToken !== partnerToken) return envelope(res, 9062, null, 'partner token mismatch');
    }
    account.machineNum = request.machineNum;
    save();
    return envelope(res, 200, loginResult(account, true, binding));
  }

  function login(req, res, body) {
    const request = parseObject(body);
    if (!request || typeof request.encryptedUserNum !== 'string' || typeof request.machineNum !== 'string') {
      return envelope(res, 9011, null, 'encryptedUserNum and machineNum are required');
    }
    const account = state.accounts.find((a) => a.encryptedUserNum === request.encryptedUserNum);
    if (!account) return envelope(res, 9064, null, 'cannot read encryptedUserNum');
    if (account.machineNum !== request.machineNum) return envelope(res, 9022, null, 'machineNum does not match');
    return envelope(res, 200, loginResult(account, true));
  }

  function checkUserNum(req, res, userNum) {
    const account = byNum(userNum);
    if (!account) return envelope(res, 200, { userIdentity: null });
    const result = loginResult(account, false);
    return envelope(res, 200, { userIdentity: result.userIdentity });
  }

  // Matches under way on this server's match socket (lib/queued-match.js), by user number: what
  // the running-match look-up answers while one is played, ahead of the account's own record.
  // Kept apart from the state file: a match never outlives the server that plays it.
  const liveBattles = new Map();
  context.setLiveBattle = (userNum, battle) => {
    if (battle) liveBattles.set(userNum, battle);
    else liveBattles.delete(userNum);
  };
  context.onReset(() => liveBattles.clear());

  function running(req, res) {
    const account = sessionAccount(req);
    if (!account) return envelope(res, 9061, null, 'session expired');
    const live = liveBattles.get(account.userNum);
    if (live) return envelope(res, 200, live);
    if (!account.runningBattle) return envelope(res, 10006, null, 'no running battle');
    return envelope(res, 200, account.runningBattle);
  }

  function routeOf(req) {
    if (!config) return undefined;
    const url = req.url.split('?')[0];
    if (!url.startsWith(config.prefix + '/')) return undefined;
    const rest = url.slice(config.prefix.length);
    if (req.method === 'POST' && rest === '/authenticate') return { name: 'authenticate' };
    if (req.method === 'POST' && rest === '/login') return { name: 'login' };
    if (req.method === 'GET' && rest === '/battle/running/request') return { name: 'running' };
    const check = /^\/users\/(-?[0-9]+)\/checkUserNum$/.exec(rest);
    if (req.method === 'GET' && check) return { name: 'checkUserNum', userNum: Number(check[1]) };
    return undefined;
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
    else if (failure && failure.status !== undefined) sendBody(res, failure.status, Buffer.from('failed', 'utf8'));
    else if (failure) envelope(res, failure.cod ?? 9000, null, failure.msg ?? 'failed', failure.eac ?? 0);
    else if (route.name === 'authenticate') authenticate(req, res, body);
    else if (route.name === 'login') login(req, res, body);
    else if (route.name === 'checkUserNum') checkUserNum(req, res, route.userNum);
    else running(req, res);
    return 'signin';
  });


  context.addControl('POST', 'game/signin', (req, res, body) => {
    load(readJson(body));
    sendJson(res, 200, { accounts: state.accounts.length });
  });
  context.addControl('GET', 'game/signin', (req, res) => {
    sendJson(res, 200, { active: config !== null, accounts: state.accounts, sessions: sessions.size });
  });
  context.addControl('POST', 'game/signin/account', (req, res, body) => {
    const change = readJson(body);
    const account = byNum(change.userNum);
    if (!account) return sendJson(res, 404, { error: `no account ${change.userNum}` });
    if (change.nickname !== undefined) account.user.nnm = String(change.nickname);
    for (const key of ['userStatus', 'userRestrictionEndDtm', 'runningBattle']) {
      if (change[key] !== undefined) account[key] = change[key];
    }
    if (change.operator !== undefined) account.operator = change.operator === true;
    save();
    return sendJson(res, 200, { account });
  });
  context.addControl('POST', 'game/signin/account/new', (req, res, body) => {
    const definition = readJson(body);
    if (!config) return sendJson(res, 409, { error: 'the sign-in API is not set up' });
    const provider = definition.provider ?? 0;
    const identity = definition.identity;
    if (!Number.isInteger(provider) || typeof identity !== 'string' || identity === '') {
      return sendJson(res, 400, { error: 'an integer provider and a non-empty identity are required' });
    }
    if (byIdentity(provider, identity)) {
      return sendJson(res, 409, { error: `identity ${identity} of provider ${provider} has an account` });
    }
    const account = newAccount(provider, identity, String(definition.machineNum ?? identity));
    if (definition.nickname !== undefined) account.user.nnm = String(definition.nickname);
    for (const key of ['userStatus', 'userRestrictionEndDtm']) {
      if (definition[key] !== undefined) account[key] = definition[key];
    }
    if (definition.operator !== undefined) account.operator = definition.operator === true;
    save();
    return sendJson(res, 200, { account });
  });
  context.addControl('POST', 'game/signin/maintenance', (req, res, body) => {
    const window = readJson(body);
    maintenance = window.begin === undefined ? null : { begin: window.begin, end: window.end ?? null };
    sendJson(res, 200, { maintenance });
  });
  context.addControl('POST', 'game/signin/fail', (req, res, body) => {
    const failure = readJson(body);
    const times = failure.times ?? 1;
    failures.push({ ...failure, remaining: times === 0 ? -1 : times });
    sendJson(res, 200, {});
  });
}

module.exports = { name: 'game-signin', install };
