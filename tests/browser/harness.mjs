// What every browser test shares: a static server for the built page on 127.0.0.1, Debian's Chromium through
// playwright-core (headless, WebGL 2 in software), and small helpers that wait on the game's own frames.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const contentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
};

/// Serves `folder` on a free port of 127.0.0.1; resolves to { url, close() }.
export async function serve(folder) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(folder, path.endsWith('/') ? path + 'index.html' : path);
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': contentTypes[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
}

/// Debian's Chromium, headless, with WebGL 2 on ANGLE over SwiftShader (the only WebGL 2 it has here), or
/// with no WebGL at all (`webgl: false`), as on a browser that lacks it.
export function launch({ webgl = true } = {}) {
  return chromium.launch({
    executablePath: process.env.SKYRAID_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: webgl ? ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'] : ['--disable-software-rasterizer'],
  });
}

/// A phone held upright: 360 x 640 CSS pixels at pixel ratio 1 keeps software drawing quick, in the
/// 9:16 the game is laid out for, so one canvas unit is a third of a pixel.
export const phone = { viewport: { width: 360, height: 640 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };

/// Opens the page in a fresh context (fresh storage unless `context` is given) and collects what the
/// console and the network report. Resolves once the game has drawn its first frame.
export async function openGame(browser, base, { query = '', context, device = phone } = {}) {
  const ownContext = context ?? (await browser.newContext(device));
  const page = await ownContext.newPage();
  const problems = watchProblems(page);
  await page.goto(base + (query ? '?' + query : ''));
  await waitReady(page);
  return { context: ownContext, page, problems };
}

/// Every console error, uncaught exception and failed request of the page, as text lines.
export function watchProblems(page) {
  const problems = [];
  page.on('console', (message) => {
    if (message.type() !== 'error') return;
    const where = message.location().url;
    problems.push('console.error: ' + message.text() + (where ? ` (${where})` : ''));
  });
  page.on('pageerror', (error) => problems.push('exception: ' + error.message));
  page.on('requestfailed', (request) => problems.push('request failed: ' + request.url()));
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  return problems;
}

export async function waitReady(page) {
  await page.waitForFunction(() => window.skyraid && window.skyraid.ready, null, { timeout: 60000 });
}

export const dump = (page) => page.evaluate(() => window.skyraid.dump());
export const platform = (page) => page.evaluate(() => window.skyraid.page());

/// Waits until the game has stepped `frames` more frames (its own clock, never the wall's) and returns the dump.
export async function afterFrames(page, frames) {
  const start = (await dump(page)).frame;
  await page.waitForFunction((until) => window.skyraid.dump().frame >= until, start + frames, {
    timeout: 120000,
    polling: 50,
  });
  return dump(page);
}

/// Waits until `predicate(dump)` holds, checking every few frames; returns that dump.
export async function until(page, predicate, description, maxFrames = 600) {
  const start = (await dump(page)).frame;
  for (;;) {
    const state = await dump(page);
    if (predicate(state)) return state;
    if (state.frame - start > maxFrames) throw new Error(`not within ${maxFrames} frames: ${description}`);
    await page.waitForTimeout(50);
  }
}

/// A point given in the game's canvas units (1080 x 1920, origin bottom-left) as CSS pixels of `page`'s
/// viewport (origin top-left), for a 9:16 viewport that the canvas fills.
export function cssPoint(page, [x, y]) {
  const { width, height } = page.viewportSize();
  return { x: (x * width) / 1080, y: height - (y * height) / 1920 };
}

/// Touches the screen through the browser's own touch input (trusted events, as a finger's): a list of
/// points in CSS pixels, the first pressed, the others moved through, the last lifted, one frame apart.
export async function touchPath(page, points) {
  const session = await page.context().newCDPSession(page);
  const send = (type, point) =>
    session.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: point ? [{ x: point.x, y: point.y, id: 1 }] : [],
    });
  await send('touchStart', points[0]);
  for (const point of points.slice(1)) {
    await afterFrames(page, 1);
    await send('touchMove', point);
  }
  await afterFrames(page, 1);
  await send('touchEnd');
  await session.detach();
}

/// Evaluates `expression` in the page without a user's gesture (Playwright's own evaluation carries one).
export async function evaluateWithoutGesture(page, expression) {
  const session = await page.context().newCDPSession(page);
  const { result, exceptionDetails } = await session.send('Runtime.evaluate', {
    expression,
    returnByValue: true,
    awaitPromise: true,
    userGesture: false,
  });
  await session.detach();
  if (exceptionDetails) throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
  return result.value;
}

/// The files that emscripten's IDBFS keeps in IndexedDB for the mounted `folder`, by path; with `put`
/// ({ path, text }), first stores that file (as newer than any copy in the page's memory). Run it on a page
/// of the game's origin where the game is not running, or the game's next write-back undoes it.
export function storedFiles(page, folder, put) {
  return page.evaluate(({ folder, put }) => new Promise((resolve, reject) => {
    const opening = indexedDB.open(folder);
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const database = opening.result;
      const store = database.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      if (put) {
        const regularFile = 0o100666;
        const file = { timestamp: new Date(Date.now() + 60000), mode: regularFile,
          contents: new TextEncoder().encode(put.text) };
        store.put(file, put.path).onerror = (event) => reject(event.target.error);
      }
      const listing = store.getAllKeys();
      listing.onsuccess = () => {
        database.close();
        resolve(listing.result);
      };
      listing.onerror = () => reject(listing.error);
    };
  }), { folder, put });
}

/// The RGB of the page's screenshot at CSS point `point`.
export async function pixelAt(page, point) {
  const png = decodePng(await page.screenshot({ type: 'png' }));
  const scale = png.width / page.viewportSize().width;
  const x = Math.round(point.x * scale);
  const y = Math.round(point.y * scale);
  const offset = (y * png.width + x) * png.channels;
  return [png.pixels[offset], png.pixels[offset + 1], png.pixels[offset + 2]];
}

// Chromium's screenshots are 8-bit RGB or RGBA, not interlaced: the rows, each after its filter byte.
function decodePng(buffer) {
  const width = buffer.readUInt32BE(16);
  const height = buffer.readUInt32BE(20);
  const channels = { 2: 3, 6: 4 }[buffer[25]];
  if (buffer[24] !== 8 || !channels || buffer[28] !== 0) throw new Error('unexpected PNG format');
  const chunks = [];
  for (let at = 8; at < buffer.length; ) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    if (type === 'IDAT') chunks.push(buffer.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let row = 0; row < height; ++row) {
    const filter = raw[row * (stride + 1)];
    const line = raw.subarray(row * (stride + 1) + 1, (row + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? pixels[row * stride + i - channels] : 0;
      const up = row > 0 ? pixels[(row - 1) * stride + i] : 0;
      const upLeft = row > 0 && i >= channels ? pixels[(row - 1) * stride + i - channels] : 0;
      pixels[row * stride + i] = (line[i] + unfilter(filter, left, up, upLeft)) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

function unfilter(filter, left, up, upLeft) {
  switch (filter) {
    case 1: return left;
    case 2: return up;
    case 3: return (left + up) >> 1;
    case 4: {
      const p = left + up - upLeft;
      const pa = Math.abs(p - left);
      const pb = Math.abs(p - up);
      const pc = Math.abs(p - upLeft);
      return pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
    }
    default: return 0;
  }
}
