'use strict';
// The user-modify route as scripts/run starts the server (--signin with a state file): a signed-in
// player's battle lines are recorded, answered in the user record, carried by the next sign-in and
// kept in the state file for a server started again on it.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { launchServer } = require('../testing/server');


function startServer(stateFile) {
  return launchServer(['--signin', '--signin-state', stateFile]);
}

function stop(server) {
  return new Promise((resolve) => {
    server.child.removeAllListeners('exit');
    server.child.on('exit', resolve);
    server.child.kill();
  });
}

async function post(port, route, body, session) {
  const headers = { 'Content-Type': 'application/json' };
  if (session) headers['X-Vh-Session'] = Buffer.from(JSON.stringify(session)).toString('base64');
  const res = await fetch(`http://127.0.0.1:${port}/api${route}`, { method: 'POST', headers, body: JSON.stringify(body) });
  return res.json();
}

// The eight settings as the client sends them.
function settings(lines) {
  return {
    receivePushMsg: true, termsAgree: true, bgm: true, soundEffect: true,
    lastword: null, watchword: null, appLanguageCode: 'en', voiceLanguageCode: 'ko', ...lines,
  };
}

test('a signed-in player\'s battle lines are recorded, answered and kept for the next sign-in', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vh-user-settings-'));
  const stateFile = path.join(folder, 'player.server.json');
  let server = await startServer(stateFile);
  try {
    const signedIn = await post(server.port, '/authenticate',
      { authProvider: 0, userNum: 0, machineNum: 'device-1', authorizationCode: 'device-1' });
    assert.equal(signedIn.cod, 200);
    const userNum = signedIn.rst.user.unm;
    const session = signedIn.rst.session;

    // The battle line changes; the last words go with it unchanged (still none).
    const first = await post(server.port, `/users/${userNum}`, settings({ watchword: 'Onward!' }), session);
    assert.equal(first.cod, 200);
    assert.equal(first.rst.user.unm, userNum);
    assert.equal(first.rst.user.wwd, 'Onward!');
    assert.equal(first.rst.user.lwd, null);
    // Then the last words, with the battle line sent as it now is.
    const second = await post(server.port, `/users/${userNum}`,
      settings({ watchword: 'Onward!', lastword: '다음에 보자' }), session);
    assert.equal(second.cod, 200);
    assert.equal(second.rst.user.wwd, 'Onward!');
    assert.equal(second.rst.user.lwd, '다음에 보자');

    // A line of the wrong kind is refused and changes nothing.
    const refused = await post(server.port, `/users/${userNum}`, settings({ watchword: 7 }), session);
    assert.equal(refused.cod, 400);
    assert.match(refused.msg, /watchword/);
    // Another player's number is not this player's record.
    const other = await post(server.port, `/users/${userNum + 1}`, settings({ watchword: 'x' }), session);
    assert.equal(other.cod, 404);
    // Without a session the route answers as every lobby route does.
    const stale = await post(server.port, `/users/${userNum}`, settings({ watchword: 'x' }));
    assert.equal(stale.cod, 9061);

    // The next sign-in carries the lines.
    const again = await post(server.port, '/login',
      { encryptedUserNum: signedIn.rst.encryptedUserNum, machineNum: 'device-1' });
    assert.equal(again.cod, 200);
    assert.equal(again.rst.user.wwd, 'Onward!');
    assert.equal(again.rst.user.lwd, '다음에 보자');

    // So does a server started again on the same state file.
    await stop(server);
    const saved = JSON.parse(fs.readFileSync(stateFile, 'utf8'));
    assert.equal(saved.accounts[0].user.wwd, 'Onward!');
    server = await startServer(stateFile);
    const later = await post(server.port, '/login',
      { encryptedUserNum: signedIn.rst.encryptedUserNum, machineNum: 'device-1' });
    assert.equal(later.rst.user.wwd, 'Onward!');
    assert.equal(later.rst.user.lwd, '다음에 보자');
  } finally {
    await stop(server);
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
