'use strict';
// The scripted answers. A route is a plain record the control API receives as JSON; the
// first registered route that matches a request and still has answers left answers it, so a
// test can queue "fail once, then succeed" by registering a `times: 1` route before a lasting one.

const zlib = require('zlib');

class RouteError extends Error {}

function normaliseHeaders(headers) {
  // Headers come as an object {name: value | [values]} or as a list of [name, value] pairs
  // (the list keeps order and repeated names). The result is a flat list for writeHead.
  const flat = [];
  if (headers === undefined || headers === null) return flat;
  if (Array.isArray(headers)) {
    for (const pair of headers) {
      if (!Array.isArray(pair) || pair.length !== 2) throw new RouteError('headers: each entry must be [name, value]');
      flat.push(String(pair[0]), String(pair[1]));
    }
    return flat;
  }
  if (typeof headers !== 'object') throw new RouteError('headers: object or list of pairs expected');
  for (const [name, value] of Object.entries(headers)) {
    for (const v of Array.isArray(value) ? value : [value]) flat.push(name, String(v));
  }
  return flat;
}

function optionalNumber(definition, key, { min = 0 } = {}) {
  const value = definition[key];
  if (value === undefined || value === null) return undefined;
  if (typeof value !== 'number' || !Number.isFinite(value) || value < min) {
    throw new RouteError(`${key}: a number of at least ${min} expected`);
  }
  return value;
}

// The body bytes of a large body: byte i is i % 251, so a reader can check every byte
// without the test shipping megabytes through the control API.
function patternBody(length) {
  const body = Buffer.allocUnsafe(length);
  for (let i = 0; i < length; i++) body[i] = i % 251;
  return body;
}

function compileRoute(definition) {
  if (definition === null || typeof definition !== 'object') throw new RouteError('route: JSON object expected');
  const route = {};
  route.method = definition.method === undefined ? '*' : String(definition.method).toUpperCase();
  if (definition.path === undefined && definition.pathPrefix === undefined) throw new RouteError('path or pathPrefix required');
  route.path = definition.path === undefined ? undefined : String(definition.path);
  route.pathPrefix = definition.pathPrefix === undefined ? undefined : String(definition.pathPrefix);
  route.status = optionalNumber(definition, 'status', { min: 100 }) ?? 200;
  route.statusMessage = definition.statusMessage === undefined ? undefined : String(definition.statusMessage);
  route.headers = normaliseHeaders(definition.headers);

  let body;
  if (definition.largeBodyBytes !== undefined) body = patternBody(optionalNumber(definition, 'largeBodyBytes'));
  else if (definition.bodyBase64 !== undefined) body = Buffer.from(String(definition.bodyBase64), 'base64');
  else if (definition.body !== undefined) body = Buffer.from(String(definition.body), 'utf8');
  else body = Buffer.alloc(0);
  if (definition.gzip) body = zlib.gzipSync(body);
  route.body = body;

  route.chunked = Boolean(definition.chunked);
  route.chunkBytes = optionalNumber(definition, 'chunkBytes', { min: 1 }) ?? 65536;
  route.chunkIntervalMs = optionalNumber(definition, 'chunkIntervalMs') ?? 0;
  route.stallSeconds = optionalNumber(definition, 'stallSeconds') ?? 0;
  route.stallAfterBodyBytes = optionalNumber(definition, 'stallAfterBodyBytes');
  route.closeAfterBodyBytes = optionalNumber(definition, 'closeAfterBodyBytes');
  if (definition.closeMidBody && route.closeAfterBodyBytes === undefined) {
    route.closeAfterBodyBytes = Math.floor(route.body.length / 2);
  }
  route.destroyConnection = Boolean(definition.destroyConnection);
  route.closeConnection = Boolean(definition.closeConnection);
  if (definition.once) route.remaining = 1;
  else if (definition.times !== undefined) route.remaining = optionalNumber(definition, 'times', { min: 1 });
  else route.remaining = Infinity;
  return route;
}

// The routes of a content-server folder as the client's download queue reads it:
//   {base: "/cdn", version: "1.2.3", platform: "Android",
//    files: {"Android.txt": "text" | {bodyBase64}},
//    failures: [{file, status = 404, body, times = 1, destroyConnection, stallSeconds}]}
// The folder is "{base}/{version}/{platform}/" (base is a path, "" for the root); a file is served
// with status 200 at the folder followed by its name, which may carry a folder of its own. A
// failure answers its file's next `times` requests first, with its status and the body the server
// sends with it (an error page), or by a cut connection; `stallSeconds` delays a file or a failure.
function contentFolderRoutes(definition) {
  if (definition === null || typeof definition !== 'object') throw new RouteError('content: JSON object expected');
  if (definition.version === undefined) throw new RouteError('content: version required');
  const base = definition.base === undefined ? '' : String(definition.base).replace(/\/+$/, '');
  const platform = definition.platform === undefined ? 'Android' : String(definition.platform);
  const folder = `${base}/${definition.version}/${platform}/`;
  const stall = (entry) => (entry.stallSeconds === undefined ? {} : { stallSeconds: entry.stallSeconds });
  const routes = [];
  for (const failure of definition.failures ?? []) {
    if (failure === null || typeof failure !== 'object' || typeof failure.file !== 'string') {
      throw new RouteError('content: each failure needs a file');
    }
    routes.push({
      method: 'GET',
      path: folder + failure.file,
      status: failure.status ?? 404,
      headers: { 'Content-Type': 'text/plain; charset=utf-8' },
      body: failure.body ?? '',
      destroyConnection: Boolean(failure.destroyConnection),
      times: failure.times ?? 1,
      ...stall(failure),
    });
  }
  for (const [name, content] of Object.entries(definition.files ?? {})) {
    const file = content !== null && typeof content === 'object' ? content : { body: content };
    const route = { method: 'GET', path: folder + name, headers: { 'Content-Type': 'text/plain; charset=utf-8' } };
    if (file.bodyBase64 !== undefined) route.bodyBase64 = file.bodyBase64;
    else route.body = file.body === undefined ? '' : String(file.body);
    routes.push({ ...route, ...stall(file) });
  }
  return routes;
}

class RouteTable {
  constructor() {
    this.routes = [];
    this.nextId = 1;
  }

  add(definition) {
    const route = compileRoute(definition);
    route.id = this.nextId++;
    this.routes.push(route);
    return route.id;
  }

  reset() {
    this.routes = [];
  }

  // A content-server folder "{base}/{version}/{platform}/" (see contentFolderRoutes): registers
  // its failures first and then its files, so each failure answers its `times` requests before
  // the file is served. Answers the ids in that order.
  addContentFolder(definition) {
    return contentFolderRoutes(definition).map((route) => this.add(route));
  }

  // Takes one answer from the first matching route with answers left, or undefined.
  take(method, rawUrl) {
    const queryAt = rawUrl.indexOf('?');
    const pathOnly = queryAt < 0 ? rawUrl : rawUrl.slice(0, queryAt);
    for (const route of this.routes) {
      if (route.remaining <= 0) continue;
      if (route.method !== '*' && route.method !== method) continue;
      if (route.path !== undefined) {
        // A route path with a query matches the whole raw target; one without, the path part.
        const target = route.path.includes('?') ? rawUrl : pathOnly;
        if (target !== route.path) continue;
      } else if (!pathOnly.startsWith(route.pathPrefix)) {
        continue;
      }
      route.remaining -= 1;
      return route;
    }
    return undefined;
  }
}

module.exports = { RouteTable, RouteError, patternBody, contentFolderRoutes };
