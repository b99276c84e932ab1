'use strict';
// The content sets by name (lib/content-sets.js): "all" gives a new account every set at once, a
// list gives the sets it names, and an unknown name is refused on the command line and by the
// control.

const test = require('node:test');
const assert = require('node:assert/strict');
const { launchServer, call } = require('../testing/server');
const { contentNames, CONTENT_SETS } = require('../lib/content-sets');

test('names read in table order, without repeats, with all standing for every set', () => {
  const cases = [
    ['lobby', ['lobby']],
    ['first-visit,lobby', ['lobby', 'first-visit']],
    [' lobby , lobby ', ['lobby']],
    ['all', CONTENT_SETS],
    ['lobby,all', CONTENT_SETS],
    [['first-visit'], ['first-visit']],
    [[], []],
  ];
  for (const [given, expected] of cases) assert.deepEqual(contentNames(given), expected, JSON.stringify(given));
  for (const bad of ['arena', '', 'lobby,', 'Lobby']) assert.throws(() => contentNames(bad), /no set/, bad);
});

async function lobbyOfNewAccount(base, identity) {
  const made = await call(base, 'POST', '/__control/game/signin/account/new', {
    body: { provider: 1, identity, nickname: 'Wren' },
  });
  assert.equal(made.status, 200);
  const { encryptedUserNum } = made.json.account;
  const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: identity } });
  assert.equal(login.json.cod, 200, login.json.msg);
  const summary = await call(base, 'GET', '/api/lobby', { session: login.json.rst.session });
  assert.equal(summary.json.cod, 200);
  return summary.json.rst;
}

test('--content all gives a new account the lobby and the first-visit sets at once', async () => {
  const { child, base } = await launchServer(['--signin', '--content', 'all']);
  try {
    const lobby = await lobbyOfNewAccount(base, 'all-1');
    assert.equal(lobby.bonusRewardEvents.length, 3, 'the lobby set');
    assert.equal(lobby.isExistExpiredReward, true, 'the first-visit set');
  } finally {
    child.kill();
  }
});

test('--content with one name gives only that set', async () => {
  const { child, base } = await launchServer(['--signin', '--content', 'first-visit']);
  try {
    const lobby = await lobbyOfNewAccount(base, 'one-1');
    assert.deepEqual(lobby.bonusRewardEvents ?? [], []);
    assert.equal(lobby.isExistExpiredReward, true);
  } finally {
    child.kill();
  }
});

test('an unknown set name stops the server at its start and is refused by the control', async () => {
  await assert.rejects(launchServer(['--signin', '--content', 'lobby,arena']), /server exited/);

  const { child, base } = await launchServer([]);
  try {
    const bad = await call(base, 'POST', '/__control/game/lobby', { body: { content: ['arena'], userNum: 1 } });
    assert.equal(bad.status, 400);
    assert.match(bad.json.error, /no set "arena"/);
    const accounts = await call(base, 'POST', '/__control/game/lobby', { body: { fromAccounts: true, content: 'all' } });
    assert.equal(accounts.status, 200);
  } finally {
    child.kill();
  }
});

// What scripts/run builds on: the server's command line refuses a bad argument in one line that
// names the valid sets (no stack), checks good arguments without listening, and lists the sets.
test('the command line refuses a bad argument in one line, checks good ones and lists every set', () => {
  const { spawnSync } = require('child_process');
  const server = require('path').join(__dirname, '..', 'server.js');
  const run = (...args) => spawnSync(process.execPath, [server, ...args], { encoding: 'utf8', timeout: 20000 });
  for (const args of [['--content', 'lobby,arena'], ['--league', 'x'], ['--bogus'], ['--matching-seconds']]) {
    const refused = run(...args, '--check-arguments');
    assert.equal(refused.status, 2, args.join(' '));
    const lines = refused.stderr.trim().split('\n');
    assert.equal(lines.length, 1, refused.stderr);
    assert.match(lines[0], /^testserver: /);
    assert.doesNotMatch(refused.stderr, /\n\s+at /, 'no stack');
  }
  assert.match(run('--content', 'lobby,arena', '--check-arguments').stderr, /characters, lobby, .*community, or all/);
  const checked = run('--signin', '--content', 'all', '--mini-league-seconds', '2', '--check-arguments');
  assert.equal(checked.status, 0, checked.stderr);
  assert.equal(checked.stdout, '', 'nothing listens');
  const listed = run('--list-content').stdout.trim().split('\n').map((line) => line.split(/\s+/)[0]);
  assert.deepEqual(listed, [...CONTENT_SETS, 'all']);
});
