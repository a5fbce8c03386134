// What the browser tests stand on: a static server for the built page, the local catalogue
// server, headless Chromium from the system (never a downloaded one), and a page opened with
// its trace on, whose trace lines are collected from the console.
//   ZUNO_WEB_SITE    the built page (default build-web/www)
//   ZUNO_BUILD_DIR   the native build with catalog-server and catalog-sample (default build)
//   ZUNO_WEB_SHOTS   where screenshots go (default build-web/test-shots)
//   CHROMIUM         the browser (default: chromium on PATH)
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { spawn } = require('node:child_process');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '..', '..');
const site = path.resolve(root, process.env.ZUNO_WEB_SITE || 'build-web/www');
const nativeBuild = path.resolve(root, process.env.ZUNO_BUILD_DIR || 'build');
const shots = path.resolve(root, process.env.ZUNO_WEB_SHOTS || 'build-web/test-shots');

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css',
                '.wasm': 'application/wasm', '.svg': 'image/svg+xml', '.png': 'image/png', '.json': 'application/json',
                '.webmanifest': 'application/manifest+json', '.pack': 'application/octet-stream' };

// Serves `dir` on 127.0.0.1 at a free port, only files inside it, as a production host does
// (docs/web.md): a file's precompressed .br or .gz when the browser accepts it, with its
// Content-Encoding and Vary; content packs (named by their contents) cached for good, the
// rest revalidated on every load. `server.requests` counts the requests by path.
function serveStatic(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.resolve(dir, '.' + (name.endsWith('/') ? name + 'index.html' : name));
    server.requests[name] = (server.requests[name] || 0) + 1;
    if (req.method !== 'GET' || !file.startsWith(dir + path.sep)) {
      res.writeHead(404).end();
      return;
    }
    const accepts = String(req.headers['accept-encoding'] || '');
    const variant = [['br', '.br'], ['gzip', '.gz']].find(([enc, ext]) =>
      new RegExp(`\\b${enc}\\b`).test(accepts) && fs.existsSync(file + ext));
    fs.readFile(variant ? file + variant[1] : file, (err, body) => {
      if (err) return res.writeHead(404).end();
      const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': name.startsWith('/packs/') && name.endsWith('.pack')
                          ? 'public, max-age=31536000, immutable' : 'no-cache',
                        'Vary': 'Accept-Encoding' };
      if (variant) headers['Content-Encoding'] = variant[0];
      res.writeHead(200, headers);
      res.end(body);
    });
  });
  server.requests = {};
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Starts the catalogue server on a free port; resolves with { process, address }.
function startCatalog(extraArgs = []) {
  const exe = path.join(nativeBuild, 'catalog-server');
  const child = spawn(exe, ['--dir', path.join(nativeBuild, 'catalog-sample'), '--port', '0', ...extraArgs],
                      { stdio: ['ignore', 'pipe', 'ignore'] });
  return new Promise((resolve, reject) => {
    let out = '';
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error(`catalog-server ended (${code}) before listening`)));
    child.stdout.on('data', (d) => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)/.exec(out);
      if (m) {
        child.removeAllListeners('exit');
        resolve({ process: child, address: `http://127.0.0.1:${m[1]}` });
      }
    });
  });
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error('no chromium on PATH: install it (scripts/setup.sh) or set CHROMIUM');
}

function launchBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    args: ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
           '--disable-sync', '--no-first-run'],
  });
}

// Resolves once `test()` is true, checking every 50 ms; fails after `ms` with `what`.
async function until(test, what, ms = 15000) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await test();
    if (v) return v;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Opens the page with ?trace=1 and `query`; collects trace lines and page errors.
// `refresh`: count the display's refreshes, delivering each frame of the browser that many
// times (countRefreshes). `before(page, context)` runs before the page is opened.
// `context`: open it in this browser context rather than a new one.
async function openPage(browser, pageAddress, query, { viewport = { width: 1280, height: 720 }, scale = 1,
                                                         touch = false, refresh = 0, before = null,
                                                         context: given = null } = {}) {
  const context = given || await browser.newContext({ viewport, deviceScaleFactor: scale, hasTouch: touch, isMobile: touch });
  const page = await context.newPage();
  if (before) await before(page, context);
  if (refresh) await page.addInitScript(countRefreshes, refresh);
  const trace = [], errors = [];
  page.on('console', (m) => {
    const text = m.text();
    if (!text.startsWith('{')) return;
    try {
      const line = JSON.parse(text);
      if (line.ev) trace.push(line);
    } catch (e) { /* not a trace line */ }
  });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(`${pageAddress}/?trace=1${query}`);
  await until(() => page.evaluate(() => window.zuno && window.zuno.firstFrameMs), 'the first frame');
  const game = {
    context, page, trace, errors,
    has: (ev, fields = {}) => trace.find((l) => l.ev === ev && Object.entries(fields).every(([k, v]) =>
      v instanceof RegExp ? v.test(String(l[k])) : l[k] === v)),
    waitFor: (ev, fields, ms) => until(() => game.has(ev, fields), `${ev} ${JSON.stringify(fields || {})}`, ms),
    where: (target) => page.evaluate((t) => window.zuno.where(t), target),
    stats: () => page.evaluate(() => window.zuno.stats()),
    // The page point (CSS pixels) of a logical point, through the letterbox.
    toPage: ({ x, y }) => {
      const s = Math.min(viewport.width / 1920, viewport.height / 1080);
      return { x: (viewport.width - 1920 * s) / 2 + x * s, y: (viewport.height - 1080 * s) / 2 + (1080 - y) * s };
    },
    // Waits until a runner target is on screen, then touches it (or clicks it with the mouse).
    tap: async (target) => {
      const at = await until(async () => { const w = await game.where(target); return w.visible && w; },
                             `${target} on screen`);
      const p = game.toPage(at);
      if (touch) await page.touchscreen.tap(p.x, p.y);
      else await page.mouse.click(p.x, p.y);
      return p;
    },
    // Waits until a runner target is on screen, then drags it to another target with a finger
    // (or the mouse), in small steps a frame or so apart, and lets go there.
    drag: async (from, to) => {
      const a = game.toPage(await until(async () => { const w = await game.where(from); return w.visible && w; },
                                        `${from} on screen`));
      const b = game.toPage(await game.where(to));
      const at = (t) => ({ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t });
      const pause = (ms) => new Promise((r) => setTimeout(r, ms));
      const cdp = touch && (game.cdp = game.cdp || await context.newCDPSession(page));
      const send = (type, t) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: t === null ? [] : [{ ...at(t), id: 1 }] });
      if (touch) {
        await send('touchStart', 0);
      } else {
        await page.mouse.move(a.x, a.y);
        await page.mouse.down();
      }
      for (let k = 1; k <= 8; ++k) {
        await pause(30);
        if (touch) await send('touchMove', k / 8);
        else await page.mouse.move(at(k / 8).x, at(k / 8).y);
      }
      await pause(30);
      if (touch) await send('touchEnd', null);
      else await page.mouse.up();
    },
    // Answers the parental gate's next question (the first "gate" ask in the trace not yet
    // answered) on its pad: `right` the product, else a wrong answer (nought nought never is).
    answered: 0,
    answerGate: async (right = true) => {
      const asks = () => trace.filter((l) => l.ev === 'gate' && l.action === 'ask');
      await until(() => asks().length > game.answered, 'the gate to ask');
      const ask = asks()[game.answered++];
      // The card pops in over 0.3 s of game time: its keys are where a finger finds them after that.
      await until(async () => (await game.stats()).unscaledTime > ask.t + 0.35, 'the gate\'s card to pop in');
      const [a, b] = ask.question.split('x').map(Number);
      const digits = right ? String(a * b).split('') : ['0', '0', '0'];   // every answer has three digits
      for (const d of digits) await game.tap(`#ParentalGate.OnDigit(${d})`);
      return ask;
    },
    shot: (name) => {
      fs.mkdirSync(shots, { recursive: true });
      return page.screenshot({ path: path.join(shots, name) });
    },
  };
  return game;
}

// Runs in the page before its scripts: counts the display's refreshes that reach the page
// (window.refreshes), delivering each frame of the browser `times` times, 1/(60 * times) s
// apart, as a display of 60 * times Hz would.
function countRefreshes(times) {
  const frame = window.requestAnimationFrame.bind(window);
  let waiting = [], scheduled = false;
  window.refreshes = 0;
  window.requestAnimationFrame = (cb) => {
    waiting.push(cb);
    if (!scheduled) {
      scheduled = true;
      frame((t) => {
        scheduled = false;
        for (let k = times - 1; k >= 0 && waiting.length; --k) {
          const list = waiting;
          waiting = [];   // what is asked for now comes at the next refresh
          window.refreshes += 1;
          list.forEach((f) => f(t - k * 1000 / (60 * times)));
        }
      });
    }
    return 1;
  };
}

// Colour statistics of a screenshot, decoded by the page itself: distinct colours (to 4 bits
// a channel), the share of pixels that are neither black nor the bars' colour, the first and
// last such pixel of the middle row (where bars at the sides would end) and of the middle
// column (`top`, `bottom`: where bars above and below would end).
async function pictureStats(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    // The drawn extent is read along three rows and three columns, so that an outline of the
    // art (the bars' colour) that happens to lie on the edge of one of them is no bar.
    let drawn = 0, left = -1, right = -1, top = -1, bottom = -1;
    const rows = [0.25, 0.5, 0.75].map((f) => Math.floor(c.height * f));
    const columns = [0.25, 0.5, 0.75].map((f) => Math.floor(c.width * f));
    for (let i = 0; i < d.length; i += 4) {
      const r = d[i], gr = d[i + 1], b = d[i + 2];
      colours.add(((r >> 4) << 8) | ((gr >> 4) << 4) | (b >> 4));
      const black = r < 8 && gr < 8 && b < 8;
      const bars = Math.abs(r - 0x2b) < 4 && Math.abs(gr - 0x2d) < 4 && Math.abs(b - 0x42) < 4;
      if (black || bars) continue;
      ++drawn;
      const p = i / 4, x = p % c.width, y = Math.floor(p / c.width);
      if (rows.includes(y)) {
        if (left < 0 || x < left) left = x;
        if (x > right) right = x;
      }
      if (columns.includes(x)) {
        if (top < 0 || y < top) top = y;
        if (y > bottom) bottom = y;
      }
    }
    return { colours: colours.size, drawnShare: drawn / (d.length / 4), left, right, top, bottom, width: c.width,
             height: c.height };
  }, png.toString('base64'));
}

// The page served and one browser for a whole test file: registers the file's before and
// after hooks; the returned object has `browser` and `pageAddress` once the before hook ran.
function servedPage() {
  const { before, after } = require('node:test');
  const assert = require('node:assert/strict');
  const served = {};
  before(async () => {
    assert.ok(fs.existsSync(path.join(site, 'zuno.js')), `no web build in ${site}: run scripts/web.sh`);
    served.server = await serveStatic(site);
    served.pageAddress = `http://127.0.0.1:${served.server.address().port}`;
    served.browser = await launchBrowser();
  });
  after(async () => {
    if (served.browser) await served.browser.close();
    if (served.server) served.server.close();
  });
  return served;
}

// The rooms of the house's list (the `rooms` of MainMenu in content/scenes/Main Menu.json), by
// door index: { scene, folder, door, half }, `folder` the rooms/<folder> that holds the scene.
// Tests find their room here, as the house does: roomScene('kitchen') is "Kitchen".
function houseRooms() {
  const find = (data) => {
    if (!data || typeof data !== 'object') return null;
    for (const c of data.components || [])
      if (c && c.type === 'MainMenu' && c.fields && c.fields.rooms) return c.fields.rooms;
    for (const n of [...(data.nodes || []), ...(data.children || [])]) {
      const rooms = find(n);
      if (rooms) return rooms;
    }
    return null;
  };
  const house = JSON.parse(fs.readFileSync(path.join(root, 'content', 'scenes', 'Main Menu.json'), 'utf8'));
  const folders = fs.readdirSync(path.join(root, 'rooms'));
  return (find(house) || []).map((r, door) => ({
    scene: r.scene, door, half: r.half,
    folder: folders.find((f) => fs.existsSync(path.join(root, 'rooms', f, 'scenes', `${r.scene}.json`))) || '',
  }));
}

function roomScene(folder) {
  const room = houseRooms().find((r) => r.folder === folder);
  if (!room) throw new Error(`the house's list of rooms has no room of rooms/${folder}`);
  return room.scene;
}

module.exports = { site, nativeBuild, shots, serveStatic, startCatalog, launchBrowser, openPage, pictureStats, until,
                   servedPage, houseRooms, roomScene };
