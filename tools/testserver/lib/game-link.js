'use strict';
// Account linking's identity look-up, answered from the sign-in API's accounts (game-signin.js,
// read through its own control route, so both always agree). Silent until a test sets it up with
// POST /__control/game/link (or the server was started with --signin / --signin-state); then:
//
//   POST {prefix}/users/authProvider/token  {"authProvider": n, "userNum", "machineNum", ...token
//                                           attributes}: the account the identity ("authorizationCode")
//                                           of that provider is bound to, as {userIdentity}; an
//                                           identity bound to no account answers userNum 0 and
//                                           provider 0. Missing members: cod 9011.
//
//   POST /__control/game/link        {prefix = "/api"}: makes the route answer
//   POST /__control/game/link/fail   {status | cod (msg) | destroy | hold, times = 1 (0: always)}:
//                                    the next look-ups fail so (hold: never answered)
// Linking itself ("/authenticate" with the guest's user number) is the sign-in API's.
// Requests show in the request log (`responder` "link").

const http = require('http');
const { sendJson, sendEnvelope: envelope, parseObject, readJson } = require('./http-io');



function install(context) {
  const startup = context.args ?? {};
  let config = null; // {prefix} while active
  let failures = [];

  function startFromCommandLine() {
    config = startup.signin || startup.signinState ? { prefix: '/api' } : null;
    failures = [];
  }
  startFromCommandLine();
  context.onReset(startFromCommandLine);

  // The sign-in API's accounts, as its control route lists them.
  function accounts() {
    const port = context.servers[0].server.address().port;
    return new Promise((resolve, reject) => {
      const req = http.get({ host: context.host, port, path: '/__control/game/signin' }, (res) => {
        const chunks = [];
        res.on('data', (chunk) => chunks.push(chunk));
        res.on('end', () => {
          try {
            const state = JSON.parse(Buffer.concat(chunks).toString('utf8'));
            resolve(state.active ? state.accounts : []);
          } catch (error) {
            reject(error);
          }
        });
      });
      req.on('error', reject);
    });
  }

  async function lookUp(res, body) {
    const request = parseObject(body);
    const provider = request ? request.authProvider : undefined;
    const identity = request ? request.authorizationCode : undefined;
    if (!Number.isInteger(provider) || typeof request.machineNum !== 'string' || request.machineNum === ''
      || typeof identity !== 'string' || identity === '') {
      return envelope(res, 9011, null, 'authProvider, machineNum and authorizationCode are required');
    }
    let list;
    try {
      list = await accounts();
    } catch (error) {
      return envelope(res, 9000, null, `accounts not readable: ${error.message}`);
    }
    const account = list.find((a) => (a.bindings ?? []).some((b) => b.provider === provider && b.identity === identity));
    const userIdentity = account
      ? { userNum: account.userNum, authProvider: account.provider, id: account.id, email: account.email }
      : { userNum: 0, authProvider: 0, id: '', email: '' };
    return envelope(res, 200, { userIdentity });
  }

  function takeFailure() {
    const failure = failures.find((f) => f.remaining !== 0);
    if (failure && failure.remaining > 0) failure.remaining -= 1;
    return failure;
  }

  context.addResponder((req, res, body) => {
    if (!config || req.method !== 'POST') return false;
    if (req.url.split('?')[0] !== `${config.prefix}/users/authProvider/token`) return false;
    const failure = takeFailure();
    if (failure && failure.destroy) req.socket.destroy();
    else if (failure && failure.hold) { /* never answered */ }
    else if (failure && failure.status !== undefined) {
      res.writeHead(failure.status, { 'Content-Type': 'text/plain', 'Content-Length': 6 });
      res.end('failed');
    } else if (failure) envelope(res, failure.cod ?? 9000, null, failure.msg ?? 'failed');
    else lookUp(res, body).catch((error) => { if (!res.headersSent) envelope(res, 9000, null, String(error)); });
    return 'link';
  });

  context.addControl('POST', 'game/link', (req, res, body) => {
    const definition = readJson(body);
    config = { prefix: String(definition.prefix ?? '/api') };
    failures = [];
    sendJson(res, 200, {});
  });
  context.addControl('POST', 'game/link/fail', (req, res, body) => {
    const failure = readJson(body);
    const times = failure.times ?? 1;
    failures.push({ ...failure, remaining: times === 0 ? -1 : times });
    sendJson(res, 200, {});
  });
}

module.exports = { name: 'game-link', install };
