'use strict';
// The web-resource server's notice and promotion pictures: GET {base}/Promotion/{language}/{name}
// answers the picture of that language folder. Each path segment is percent-decoded on its own,
// so a name the client encodes as one segment is found by its plain text.
//
//   POST /__control/game/pictures   {base, dir, recordArtDir, files: {"Language/name": {bodyBase64,
//                                    file, status, contentType, hold}}}
//        replaces the set: every "<dir>/<Language>/<name>" file, every "<recordArtDir>/<name>" file
//        (as "ExperimentRecord/RecordArt/<name>"), then the `files` entries (which
//        add pictures or change how one answers: another body, a status, a content type, or
//        `hold`: no answer until the next reset). Answers {"pictures": [{path, sha1, bytes}]}
//        with the SHA-1 (lower-case hex) of every body served, so tests know the hashes.
//   GET  /__control/game/pictures/held   {"held": ["Language/name", ...]}
// Requests show in the ordinary request log with `responder` "pictures". A request below the
// base whose picture is unknown gets 404 "no picture"; a decoded segment that is empty, "." or
// "..", or holds a "/" or NUL, gets 400: the server never reads outside its folder.
//
// The characters' interview pictures: GET {base}/ExperimentRecord/RecordArt/{name} answers the
// picture "ExperimentRecord/RecordArt/{name}" of the set (a `files` key of that form, or a file of
// the folder `recordArtDir` of the control), with the same rules for its one segment.
//
// Started with --game-content DIR, the set starts (and a reset restores it) as the folders
// DIR/Promotion and DIR/ExperimentRecord/RecordArt under the base "/web".

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { sendJson } = require('./http-io');

function emptySet() {
  return { base: null, pictures: new Map(), held: [] };
}

function contentTypeOf(name) {
  const extension = path.extname(name).toLowerCase();
  if (extension === '.png') return 'image/png';
  if (extension === '.jpg' || extension === '.jpeg') return 'image/jpeg';
  return 'application/octet-stream';
}

function readFolder(dir, pictures) {
  for (const language of fs.readdirSync(dir)) {
    const folder = path.join(dir, language);
    if (!fs.statSync(folder).isDirectory()) continue;
    for (const name of fs.readdirSync(folder)) {
      const file = path.join(folder, name);
      if (!fs.statSync(file).isFile()) continue;
      pictures.set(`${language}/${name}`, { body: fs.readFileSync(file), status: 200, contentType: contentTypeOf(name) });
    }
  }
}

const RECORD_ART = 'ExperimentRecord/RecordArt';

// The pictures of one flat folder, under `prefix`/name.
function readFlatFolder(dir, prefix, pictures) {
  for (const name of fs.readdirSync(dir)) {
    const file = path.join(dir, name);
    if (!fs.statSync(file).isFile()) continue;
    pictures.set(`${prefix}/${name}`, { body: fs.readFileSync(file), status: 200, contentType: contentTypeOf(name) });
  }
}

function badSegment(segment) {
  return segment === '' || segment === '.' || segment === '..' || segment.includes('/') || segment.includes('\0');
}

function install(context) {
  const startup = context.args || {};
  const fromCommandLine = () => {
    const start = emptySet();
    const dir = startup.gameContent ? path.join(startup.gameContent, 'Promotion') : null;
    if (dir && fs.existsSync(dir)) {
      start.base = '/web';
      readFolder(dir, start.pictures);
    }
    const art = startup.gameContent ? path.join(startup.gameContent, ...RECORD_ART.split('/')) : null;
    if (art && fs.existsSync(art)) {
      start.base = '/web';
      readFlatFolder(art, RECORD_ART, start.pictures);
    }
    return start;
  };
  let set = fromCommandLine();
  const dropHeld = () => {
    for (const held of set.held) held.res.destroy();
  };
  context.onReset(() => {
    dropHeld();
    set = fromCommandLine();
  });

  context.addResponder((req, res) => {
    if (set.base === null || req.method !== 'GET') return false;
    const target = req.url.split('?')[0];
    // A notice picture names its language folder and itself; an interview picture only itself.
    const kinds = [[`${set.base}/Promotion/`, 2, ''], [`${set.base}/${RECORD_ART}/`, 1, `${RECORD_ART}/`]];
    const kind = kinds.find(([prefix]) => target.startsWith(prefix));
    if (kind === undefined) return false;
    const [prefix, count, keyPrefix] = kind;
    const raw = target.slice(prefix.length).split('/');
    let segments;
    try {
      segments = raw.map((s) => decodeURIComponent(s));
    } catch {
      segments = null;
    }
    if (segments === null || segments.length !== count || segments.some(badSegment)) {
      res.writeHead(400, { 'Content-Type': 'text/plain', 'Content-Length': 11 });
      res.end('bad picture');
      return 'pictures';
    }
    const key = keyPrefix + segments.join('/');
    const picture = set.pictures.get(key);
    if (!picture) {
      res.writeHead(404, { 'Content-Type': 'text/plain', 'Content-Length': 10 });
      res.end('no picture');
    } else if (picture.hold) {
      set.held.push({ key, res });
    } else {
      res.writeHead(picture.status, { 'Content-Type': picture.contentType, 'Content-Length': picture.body.length });
      res.end(picture.body);
    }
    return 'pictures';
  });

  context.addControl('POST', 'game/pictures', (req, res, body) => {
    const definition = JSON.parse(body.toString('utf8') || '{}');
    if (typeof definition.base !== 'string') return sendJson(res, 400, { error: 'pictures: base expected' });
    dropHeld();
    set = emptySet();
    set.base = definition.base.replace(/\/+$/, '');
    if (definition.dir) readFolder(definition.dir, set.pictures);
    if (definition.recordArtDir) readFlatFolder(definition.recordArtDir, RECORD_ART, set.pictures);
    for (const [key, entry] of Object.entries(definition.files ?? {})) {
      const old = set.pictures.get(key);
      let pictureBody = old ? old.body : Buffer.alloc(0);
      if (entry.bodyBase64 !== undefined) pictureBody = Buffer.from(String(entry.bodyBase64), 'base64');
      else if (entry.file !== undefined) pictureBody = fs.readFileSync(String(entry.file));
      set.pictures.set(key, {
        body: pictureBody,
        status: entry.status ?? 200,
        contentType: entry.contentType ?? (old ? old.contentType : contentTypeOf(key)),
        hold: Boolean(entry.hold),
      });
    }
    const pictures = [...set.pictures.entries()].map(([key, picture]) => ({
      path: key,
      sha1: crypto.createHash('sha1').update(picture.body).digest('hex'),
      bytes: picture.body.length,
    }));
    sendJson(res, 200, { pictures });
  });
  context.addControl('GET', 'game/pictures/held', (req, res) => {
    sendJson(res, 200, { held: set.held.map(({ key }) => key) });
  });
}

module.exports = { name: 'web-pictures', install };
