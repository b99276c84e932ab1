'use strict';
// The content server: GET (or HEAD) /cdn/<path> answers the file <dir>/<path> of a content
// folder, the bundle tool's content-server output ("{version}/Android/Android.txt",
// "BundleList.txt", the bundles, "ver.txt", notice pictures: whatever the folder holds). The folder
// comes from the command line (--cdn DIR) or the control API; without one the module answers
// nothing and "/cdn/" is left to the route table.
//
//   POST /__control/cdn          {dir}   serve this folder instead (null: none); answers {dir}
//   POST /__control/cdn/script   {file, fault, times = 1, stallSeconds, afterBytes}
//        the next `times` requests of <file> (a path below /cdn/, e.g. "1.0.0/Android/a.bundle";
//        times 0 = every request until the next reset) fail by `fault`:
//          "missing"  404, as if the file were not there;
//          "stall"    no answer at all, or after the status line and `afterBytes` body bytes, for
//                     `stallSeconds` (absent: until the connection goes or the next reset);
//          "cut"      the status line with the file's full length, `afterBytes` bytes (default
//                     half the file), then the connection is cut;
//          "corrupt"  the file with the same length and every byte from `afterBytes` (default
//                     half the file) inverted, so its hash changes.
//        Answers {"scripted": <number of scripts waiting>}.
//   POST /__control/cdn/ver      {file = "ver.txt", folder, text | versions, minVersions, settings}
//        a version text file served at <folder>/<file> (folder: a client version such as "2.3.9",
//        the folder the client's download queue reads), ahead of the content folder and with or
//        without one; the fault scripts apply to it as to any file. `text` is served as it
//        stands; otherwise the file is written from `settings` ({key: value} -> "key=value"),
//        `minVersions` ([{platform = "Android", version}] -> "min_version=Android,2.3.9") and
//        `versions` ([{platform = "Android", version, file}] -> "version=Android,2.3.10[,file]"),
//        in that order, one per line with "\r\n" line ends. Answers {"path", "text"}.
//   GET  /__control/cdn          {dir, scripts: [...], served: [{path, status, fault}], verFiles}
// A reset drops the scripts, the version text files and the served list and goes back to the
// command-line folder.
// Requests show in the request log with `responder` "content". A path whose decoded segment is
// empty, "." or "..", or holds "\" or NUL, gets 400: the server never reads outside its folder.

const fs = require('fs');
const path = require('path');
const { sendJson } = require('./http-io');

const PREFIX = '/cdn/';
const FAULTS = new Set(['missing', 'stall', 'cut', 'corrupt']);

function contentTypeOf(name) {
  const extension = path.extname(name).toLowerCase();
  if (extension === '.txt') return 'text/plain; charset=utf-8';
  if (extension === '.png') return 'image/png';
  if (extension === '.jpg' || extension === '.jpeg') return 'image/jpeg';
  return 'application/octet-stream';
}

function badSegment(segment) {
  return segment === '' || segment === '.' || segment === '..' || segment.includes('\\') || segment.includes('\0');
}

// The relative path of a request target below the prefix, or null when it is not one the folder
// may answer.
function relativePath(target) {
  const raw = target.slice(PREFIX.length).split('/');
  try {
    const segments = raw.map((s) => decodeURIComponent(s));
    if (segments.some(badSegment) || segments.some((s) => s.includes('/'))) return null;
    return segments.join('/');
  } catch {
    return null;
  }
}

function checkScript(definition) {
  if (definition === null || typeof definition !== 'object') throw new Error('script: JSON object expected');
  if (typeof definition.file !== 'string' || relativePath(PREFIX + definition.file) === null) {
    throw new Error('script: file must be a path below /cdn/');
  }
  if (!FAULTS.has(definition.fault)) throw new Error(`script: fault must be one of ${[...FAULTS].join(', ')}`);
  const number = (key, fallback) => {
    const value = definition[key];
    if (value === undefined || value === null) return fallback;
    if (typeof value !== 'number' || !Number.isFinite(value) || value < 0) {
      throw new Error(`script: ${key} must be a number of at least 0`);
    }
    return value;
  };
  const times = number('times', 1);
  return {
    file: relativePath(PREFIX + definition.file),
    fault: definition.fault,
    remaining: times === 0 ? Infinity : times,
    stallSeconds: number('stallSeconds', undefined),
    afterBytes: number('afterBytes', undefined),
  };
}

// The text of a version text file from its parts (see POST /__control/cdn/ver).
function composeVerText(definition) {
  if (typeof definition.text === 'string') return definition.text;
  const lines = [];
  const settings = definition.settings ?? {};
  if (settings === null || typeof settings !== 'object' || Array.isArray(settings)) {
    throw new Error('ver: settings must be an object of texts');
  }
  for (const [key, value] of Object.entries(settings)) {
    if (typeof value !== 'string') throw new Error(`ver: setting ${key} must be a text`);
    lines.push(`${key}=${value}`);
  }
  const entries = (name, key, withFile) => {
    const list = definition[name] ?? [];
    if (!Array.isArray(list)) throw new Error(`ver: ${name} must be a list`);
    for (const entry of list) {
      if (entry === null || typeof entry !== 'object' || typeof entry.version !== 'string') {
        throw new Error(`ver: each of ${name} needs a version text`);
      }
      const fields = [entry.platform ?? 'Android', entry.version];
      if (withFile && typeof entry.file === 'string') fields.push(entry.file);
      lines.push(`${key}=${fields.join(',')}`);
    }
  };
  entries('minVersions', 'min_version', false);
  entries('versions', 'version', true);
  return lines.map((line) => `${line}\r\n`).join('');
}

function install(context) {
  const startDir = context.args.cdn ?? null;
  let dir = startDir;
  let scripts = [];
  let served = [];
  let verFiles = new Map(); // relative path -> text of a version text file set up by control
  const held = new Set(); // responses stalled until the connection goes or a reset

  context.onReset(() => {
    for (const res of held) res.destroy();
    held.clear();
    dir = startDir;
    scripts = [];
    served = [];
    verFiles = new Map();
  });

  const takeScript = (file) => {
    const script = scripts.find((s) => s.file === file && s.remaining > 0);
    if (!script) return null;
    script.remaining -= 1;
    scripts = scripts.filter((s) => s.remaining > 0);
    return script;
  };

  const hold = (res, seconds, then) => {
    held.add(res);
    const release = () => held.delete(res);
    res.once('close', release);
    if (seconds === undefined) return;
    const timer = setTimeout(() => {
      release();
      if (!res.destroyed) then();
    }, seconds * 1000);
    res.once('close', () => clearTimeout(timer));
  };

  context.addResponder((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') return false;
    const target = req.url.split('?')[0];
    if (!target.startsWith(PREFIX)) return false;
    const file = relativePath(target);
    if (dir === null && (file === null || !verFiles.has(file))) return false;
    if (file === null) {
      res.writeHead(400, { 'Content-Type': 'text/plain', 'Content-Length': 8 });
      res.end('bad path');
      served.push({ path: target, status: 400, fault: null });
      return 'content';
    }
    const script = takeScript(file);
    const fault = script ? script.fault : null;
    let body = null;
    if (fault !== 'missing' && verFiles.has(file)) {
      body = Buffer.from(verFiles.get(file), 'utf8');
    } else if (fault !== 'missing') {
      try {
        const full = path.join(dir, ...file.split('/'));
        if (fs.statSync(full).isFile()) body = fs.readFileSync(full);
      } catch {
        body = null;
      }
    }
    if (body === null) {
      res.writeHead(404, { 'Content-Type': 'text/plain', 'Content-Length': 7 });
      res.end('no file');
      served.push({ path: file, status: 404, fault });
      return 'content';
    }
    served.push({ path: file, status: 200, fault });
    const headers = { 'Content-Type': contentTypeOf(file), 'Content-Length': body.length };
    const half = Math.floor(body.length / 2);
    const head = () => {
      res.writeHead(200, headers);
      if (typeof res.flushHeaders === 'function') res.flushHeaders();
    };
    if (req.method === 'HEAD') {
      head();
      res.end();
    } else if (fault === 'stall') {
      const after = script.afterBytes;
      if (after === undefined) {
        hold(res, script.stallSeconds, () => {
          head();
          res.end(body);
        });
      } else {
        head();
        res.write(body.subarray(0, Math.min(after, body.length)));
        hold(res, script.stallSeconds, () => res.end(body.subarray(Math.min(after, body.length))));
      }
    } else if (fault === 'cut') {
      head();
      const after = Math.min(script.afterBytes ?? half, body.length);
      res.write(body.subarray(0, after), () => {
        // Let the bytes reach the client, then cut without a proper end.
        setTimeout(() => req.socket.destroy(), 50);
      });
    } else if (fault === 'corrupt') {
      const bad = Buffer.from(body);
      for (let i = Math.min(script.afterBytes ?? half, bad.length); i < bad.length; i++) bad[i] ^= 0xff;
      head();
      res.end(bad);
    } else {
      head();
      res.end(body);
    }
    return 'content';
  });

  context.addControl('POST', 'cdn', (req, res, body) => {
    const definition = JSON.parse(body.toString('utf8') || '{}');
    if (definition.dir !== null && typeof definition.dir !== 'string') {
      return sendJson(res, 400, { error: 'cdn: dir must be a folder or null' });
    }
    if (definition.dir !== null && !fs.existsSync(definition.dir)) {
      return sendJson(res, 400, { error: `cdn: no folder ${definition.dir}` });
    }
    dir = definition.dir;
    sendJson(res, 200, { dir });
  });
  context.addControl('POST', 'cdn/script', (req, res, body) => {
    let script;
    try {
      script = checkScript(JSON.parse(body.toString('utf8') || '{}'));
    } catch (e) {
      return sendJson(res, 400, { error: String(e.message || e) });
    }
    scripts.push(script);
    sendJson(res, 200, { scripted: scripts.length });
  });
  context.addControl('POST', 'cdn/ver', (req, res, body) => {
    let definition;
    let text;
    try {
      definition = JSON.parse(body.toString('utf8') || '{}');
      if (definition === null || typeof definition !== 'object') throw new Error('ver: JSON object expected');
      text = composeVerText(definition);
    } catch (e) {
      return sendJson(res, 400, { error: String(e.message || e) });
    }
    const file = definition.file ?? 'ver.txt';
    const folder = definition.folder ?? '';
    if (typeof file !== 'string' || typeof folder !== 'string') {
      return sendJson(res, 400, { error: 'ver: file and folder must be texts' });
    }
    const where = relativePath(PREFIX + (folder === '' ? file : `${folder}/${file}`));
    if (where === null) return sendJson(res, 400, { error: 'ver: file and folder must name a path below /cdn/' });
    verFiles.set(where, text);
    sendJson(res, 200, { path: where, text });
  });
  context.addControl('GET', 'cdn', (req, res) => {
    sendJson(res, 200, {
      dir,
      verFiles: Object.fromEntries(verFiles),
      scripts: scripts.map((s) => ({ ...s, remaining: s.remaining === Infinity ? 0 : s.remaining })),
      served,
    });
  });
}

module.exports = { name: 'content-server', install };
