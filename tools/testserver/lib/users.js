'use strict';
// The game server's user-modify route: POST {prefix}/users/{userNum} with the eight settings of
// the player under their long names applies them to the stored user and answers the envelope
// {"cod": 200, "msg": "", "eac": 0, "rst": {"user": <user>}} with the user's short keys.
//
//   POST /__control/game/users   {prefix, users: {userNum: user}}   replaces the store; until it
//                                is set the route is not served (other routes may answer).
//
// A body that is not exactly the eight members, with booleans for "receivePushMsg",
// "termsAgree", "bgm", "soundEffect" and a text or null for "lastword", "watchword",
// "appLanguageCode", "voiceLanguageCode", answers cod 400 naming what is wrong; an unknown user
// answers cod 404. Requests show in the request log (`responder` "users").

const { sendJson } = require('./http-io');

// Long body name -> short key of the user record.
const SETTINGS = [
  ['receivePushMsg', 'rpm', 'boolean'],
  ['termsAgree', 'tag', 'boolean'],
  ['bgm', 'bgm', 'boolean'],
  ['soundEffect', 'sef', 'boolean'],
  ['lastword', 'lwd', 'text'],
  ['watchword', 'wwd', 'text'],
  ['appLanguageCode', 'alc', 'text'],
  ['voiceLanguageCode', 'vlc', 'text'],
];

function envelope(res, cod, msg, rst) {
  const body = { cod, msg, eac: 0 };
  if (rst !== undefined) body.rst = rst;
  const bytes = Buffer.from(JSON.stringify(body), 'utf8');
  res.writeHead(200, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': bytes.length });
  res.end(bytes);
}

// What is wrong with a modify body, or undefined when it is right.
function problemOf(settings) {
  if (settings === null || typeof settings !== 'object' || Array.isArray(settings)) return 'a JSON object expected';
  const names = SETTINGS.map(([name]) => name);
  const extra = Object.keys(settings).filter((key) => !names.includes(key));
  if (extra.length > 0) return `unexpected members: ${extra.join(', ')}`;
  for (const [name, , kind] of SETTINGS) {
    if (!(name in settings)) return `missing member: ${name}`;
    const value = settings[name];
    if (kind === 'boolean' && typeof value !== 'boolean') return `${name}: a boolean expected`;
    if (kind === 'text' && value !== null && typeof value !== 'string') return `${name}: a text or null expected`;
  }
  return undefined;
}

function install(context) {
  let store = null;
  context.onReset(() => {
    store = null;
  });

  context.addResponder((req, res, body) => {
    if (store === null || req.method !== 'POST') return false;
    const url = req.url.split('?')[0];
    const base = `${store.prefix}/users/`;
    if (!url.startsWith(base)) return false;
    const userNum = url.slice(base.length);
    if (!/^[0-9]+$/.test(userNum)) return false;

    let settings;
    try {
      settings = JSON.parse(body.toString('utf8'));
    } catch {
      envelope(res, 400, 'the body is not JSON');
      return 'users';
    }
    const problem = problemOf(settings);
    if (problem !== undefined) {
      envelope(res, 400, problem);
      return 'users';
    }
    const user = store.users[userNum];
    if (user === undefined) {
      envelope(res, 404, 'no user');
      return 'users';
    }
    for (const [name, key] of SETTINGS) user[key] = settings[name];
    envelope(res, 200, '', { user });
    return 'users';
  });

  context.addControl('POST', 'game/users', (req, res, body) => {
    const definition = JSON.parse(body.toString('utf8') || '{}');
    store = { prefix: String(definition.prefix ?? ''), users: definition.users ?? {} };
    sendJson(res, 200, { users: Object.keys(store.users) });
  });
}

module.exports = { name: 'users', install };
