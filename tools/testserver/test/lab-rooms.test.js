'use strict';
// The default lobby's rooms (content/server/lobby.json): a new account's theme lab and two avatar
// rooms carry its numbers, its goods own two of the three backgrounds, the furniture and the three
// avatars; POST /lab/set stores a room in the account (the next lobby summary answers it), is
// recorded, refuses unknown labs and fails on the lobby module's fail control.

const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const { launchServer, call } = require('../testing/server');

test('a new account has a theme lab and two avatar rooms, and a saved room is kept', async () => {
  const { child, base } = await launchServer(['--signin', '--game-content',
    path.join(__dirname, '..', '..', '..', 'content', 'server')]);
  try {
    const made = await call(base, 'POST', '/__control/game/signin/account/new', {
      body: { provider: 1, identity: 'rooms-1', nickname: 'Wren' },
    });
    const { encryptedUserNum } = made.json.account;
    const login = await call(base, 'POST', '/api/login', { body: { encryptedUserNum, machineNum: 'rooms-1' } });
    const { session } = login.json.rst;
    const unm = login.json.rst.user.unm;
    const api = async (method, url, body, expected = 200) => {
      const answer = await call(base, method, `/api${url}`, { session, body });
      assert.equal(answer.json.cod, expected, `${url}: ${answer.json.msg}`);
      return answer.json.rst;
    };

    const lobby = await api('GET', '/lobby');
    assert.deepEqual(lobby.labList.map((lab) => [lab.lnm, lab.ltp, lab.sbt]),
      [[unm * 10 + 1, 1, 'BG_LAB_01'], [unm * 10 + 2, 2, 'BG_GARDEN_01'], [unm * 10 + 3, 2, 'BG_GARDEN_01']]);
    const theme = lobby.labList[0];
    assert.ok(lobby.labList.every((lab) => lab.unm === unm && lab.cpli.every((c) => c.lnm === lab.lnm)));
    assert.deepEqual(theme.cpli.map((c) => c.sbt), ['FURNITURE_SOFA_01', 'FURNITURE_BED_01', 'FURNITURE_LAMP_01']);
    assert.equal(lobby.labList[1].cpli.filter((c) => c.gds === 22).length, 2, 'two avatars in the first room');
    assert.equal(lobby.labList[2].cpli.filter((c) => c.gds === 22).length, 1, 'one in the second');
    const owned = lobby.invenGoodsList.map((g) => g.c);
    assert.deepEqual(owned.filter((c) => c.startsWith('17-')), ['17-BG_LAB_01', '17-BG_GARDEN_01']);
    assert.equal(owned.filter((c) => c.startsWith('22-')).length, 3);

    // A saved background is the next summary's; the save is recorded.
    const saved = { ...theme, sbt: 'BG_GARDEN_01' };
    const answer = await api('POST', `/lab/set/${theme.lnm}`, saved);
    assert.equal(answer.labList[0].sbt, 'BG_GARDEN_01');
    assert.equal((await api('GET', '/lobby')).labList[0].sbt, 'BG_GARDEN_01');
    const record = await call(base, 'GET', '/__control/game/lobby');
    assert.deepEqual(record.json.labSaves.map((lab) => lab.sbt), ['BG_GARDEN_01']);

    // Unknown labs and a body of another lab are refused; the fail control fails the next save.
    await api('POST', '/lab/set/999', { ...theme, lnm: 999 }, 9300);
    await api('POST', `/lab/set/${theme.lnm}`, { ...theme, lnm: theme.lnm + 1 }, 9300);
    await call(base, 'POST', '/__control/game/lobby/fail', { body: { route: '/lab/set/{n}', cod: 9000 } });
    await api('POST', `/lab/set/${theme.lnm}`, theme, 9000);
    assert.equal((await api('GET', '/lobby')).labList[0].sbt, 'BG_GARDEN_01', 'a failed save stores nothing');
  } finally {
    child.removeAllListeners('exit');
    child.kill();
  }
});
