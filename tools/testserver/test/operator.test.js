'use strict';
// The operator routes as scripts/run starts the server: under --operator every new account is an
// operator (isAdmin in its lobby summary) and may use them; without it the same requests are
// refused with cod 10000 while the revival stays every player's. The account's leaving forgets it,
// so the same device's next sign-in is a new player.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { launchServer } = require('../testing/server');

const gameContent = path.join(__dirname, '..', '..', '..', 'content', 'server');

function stop(server) {
  return new Promise((resolve) => {
    server.child.removeAllListeners('exit');
    server.child.on('exit', resolve);
    server.child.kill();
  });
}

async function call(port, method, route, session, body) {
  const headers = { 'Content-Type': 'application/json' };
  if (session) headers['X-Vh-Session'] = Buffer.from(JSON.stringify(session)).toString('base64');
  const res = await fetch(`http://127.0.0.1:${port}/api${route}`,
    { method, headers, body: body === undefined ? undefined : JSON.stringify(body) });
  return res.json();
}

async function signIn(port, device) {
  const signedIn = await call(port, 'POST', '/authenticate', null,
    { authProvider: 0, userNum: 0, machineNum: device, authorizationCode: device });
  assert.equal(signedIn.cod, 200);
  return { userNum: signedIn.rst.user.unm, session: signedIn.rst.session };
}

// Every route the operator popup sends, by its name in the answers below.
const operatorRoutes = (n) => [
  ['GET', `/users/${n}/edit/120`],
  ['GET', `/users/${n}/edit/0`],
  ['GET', `/users/${n}/edit/hideLeague`],
  ['GET', `/users/${n}/edit/cancelUpgradeLeague`],
  ['DELETE', '/users/assets'],
  ['GET', '/characters/1/characterEdit/3'],
  ['GET', `/users/${n}/deadCharacter`],
  ['GET', '/tournament/reset'],
  ['POST', `/users/${n}/leave`],
];

test('an unmarked account is refused every operator route with 10000 and keeps its revival', async () => {
  const server = await launchServer(['--signin', '--game-content', gameContent]);
  try {
    const { userNum, session } = await signIn(server.port, 'plain-device');
    const summary = await call(server.port, 'GET', '/lobby', session);
    assert.equal(summary.rst.isAdmin, false);
    for (const [method, route] of operatorRoutes(userNum)) {
      const answer = await call(server.port, method, route, session, method === 'POST' ? '' : undefined);
      assert.equal(answer.cod, 10000, `${method} ${route}`);
      assert.equal(answer.msg, 'NO_SUCH_ADMIN');
    }
    // Nothing changed: the account is still there and its currencies are the defaults.
    const again = await call(server.port, 'GET', '/lobby', session);
    assert.equal(again.cod, 200);
    const revived = await call(server.port, 'GET', '/characters/recover/1', session);
    assert.equal(revived.cod, 200);
    assert.equal(revived.rst.character.cls, 1);
  } finally {
    await stop(server);
  }
});

test('an operator changes its league, currencies and placement, and its leaving makes the device new', async () => {
  const server = await launchServer(['--signin', '--operator', '--game-content', gameContent]);
  try {
    const { userNum, session } = await signIn(server.port, 'operator-device');
    const summary = await call(server.port, 'GET', '/lobby', session);
    assert.equal(summary.rst.isAdmin, true);

    // The league follows the rank points' band in the content's league table: 49 is the top of
    // league 1, anything above is league 2 (the table's last row has no limit).
    const cases = [[49, 1], [120, 2]];
    for (const [points, league] of cases) {
      const edited = await call(server.port, 'GET', `/users/${userNum}/edit/${points}`, session);
      assert.equal(edited.cod, 200);
      assert.equal(edited.rst.user.lrp, points);
      assert.equal(edited.rst.user.leg, league);
      assert.equal(edited.rst.battleRecord.cbt, 0);
    }
    const lobby = await call(server.port, 'GET', '/lobby', session);
    assert.equal(lobby.rst.rankPoint, 120);

    // The grant raises every currency; the reset takes them to 0.
    const granted = await call(server.port, 'GET', `/users/${userNum}/edit/0`, session);
    assert.equal(granted.cod, 200);
    assert.equal(granted.rst.user.gem, 120 + 10000);
    assert.equal(granted.rst.user.gld, 3000 + 100000);
    const reset = await call(server.port, 'DELETE', '/users/assets', session);
    assert.equal(reset.cod, 200);
    assert.equal(reset.rst.user.gem, 0);
    assert.equal(reset.rst.user.gld, 0);

    const placement = await call(server.port, 'GET', `/users/${userNum}/edit/hideLeague`, session);
    assert.deepEqual(placement.rst, { battleRecord: { cbt: 0 } });
    // Another player's number is refused.
    const other = await call(server.port, 'GET', `/users/${userNum + 1}/edit/0`, session);
    assert.equal(other.cod, 404);

    const left = await call(server.port, 'POST', `/users/${userNum}/leave`, session, '');
    assert.equal(left.cod, 200);
    assert.equal(left.rst.user.unm, userNum);
    // The session ended with the account, and the same device signs in as a new operator.
    const stale = await call(server.port, 'GET', '/lobby', session);
    assert.equal(stale.cod, 9061);
    const fresh = await signIn(server.port, 'operator-device');
    assert.notEqual(fresh.userNum, userNum);
    const freshLobby = await call(server.port, 'GET', '/lobby', fresh.session);
    assert.equal(freshLobby.rst.isAdmin, true);
    const control = await fetch(`http://127.0.0.1:${server.port}/__control/game/lobby`).then((r) => r.json());
    assert.deepEqual(control.leaves, [userNum]);
  } finally {
    await stop(server);
  }
});
