// The page played in headless chromium over the DevTools protocol, with real
// touch events: each activity by touch, its work kept across a reload, an offline
// start, a second finger that draws nothing, and every scene's screen compared
// with the native headless game at the same pixel size, density and seed.
//   node run_browser_tests.mjs --site DIR --native GAME --modules NODE_MODULES --out DIR
import { createRequire } from 'node:module';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const opt = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) opt[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const require = createRequire(path.resolve(opt.modules, 'x.js'));
const puppeteer = require('puppeteer-core');
const out = path.resolve(opt.out || 'build-web/test-output');
fs.rmSync(out, { recursive: true, force: true });
fs.mkdirSync(out, { recursive: true });

// The reference pictures' 24 a channel. They allow one pixel in 5000 off between
// runs of one renderer; WebGL and SDL's software renderer smooth the edges of
// scaled pictures differently (about one pixel in a thousand, always on an
// edge), so here one in 500 may be off: the smallest control, 44 dp, is some
// 1900 pixels, and a missing one still fails.
const kTolerance = 24;
const allowedPixels = (w, h) => Math.max(16, Math.floor((w * h) / 500));
const kSeed = 7;
const kFrames = 180;
const kConfigs = [
  { w: 1280, h: 720, dpr: 1 }, { w: 1280, h: 720, dpr: 2 },
  { w: 854, h: 480, dpr: 1 }, { w: 854, h: 480, dpr: 2 },
];
const kScenes = ['MenuScreen', 'TracingGameMenu', 'TracingGame', 'PaintingGameMenu', 'PaintingGame', 'MatchingGame'];

// ---- a static server of the site, on a port of its own --------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
const site = path.resolve(opt.site);
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(site, name.endsWith('/') ? name + 'index.html' : name);
  if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const base = `http://127.0.0.1:${server.address().port}/`;

const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: opt.chromium || '/usr/bin/chromium', headless: true, args });

const failures = [];
const results = [];
function check(ok, what) {
  results.push(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// ---- the page -------------------------------------------------------------------
async function open(context, cfg, query = '') {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  // The browser's own notes on touch handling (an "intervention") are no error of the page's.
  page.on('console', (m) => { if (m.type() === 'error' && !/^Ignored attempt to cancel/.test(m.text())) page.errors.push(m.text()); });
  await page.setViewport({ width: cfg.w / cfg.dpr, height: cfg.h / cfg.dpr, deviceScaleFactor: cfg.dpr, hasTouch: true });
  page.cfg = cfg;
  page.cdp = await page.createCDPSession();
  await page.goto(base + query, { waitUntil: 'load' });
  await started(page);
  return page;
}

async function started(page) {
  await page.waitForFunction(() => window.ccStarted && window._cc_frames && window._cc_frames() > 3, { timeout: 30000 });
}

const frames = (page) => page.evaluate(() => window._cc_frames());
async function waitFrames(page, n) {
  const target = (await frames(page)) + n;
  await page.waitForFunction((t) => window._cc_frames() >= t, { timeout: 30000 }, target);
}
const scene = (page) => page.evaluate(() => UTF8ToString(_cc_scene()));
async function waitScene(page, name) {
  await page.waitForFunction((n) => UTF8ToString(_cc_scene()) === n, { timeout: 20000 }, name).catch(() => {});
  return (await scene(page)) === name;
}

// A point inside the object named `name`, as fractions of its rectangle (from its
// left and its bottom, as the native scenarios take them), in CSS pixels.
async function pointIn(page, name, fx, fy) {
  const r = await page.evaluate((n) => {
    const p = ccall('cc_find', 'number', ['string'], [n]) >> 2;
    return [HEAPF32[p], HEAPF32[p + 1], HEAPF32[p + 2], HEAPF32[p + 3]];
  }, name);
  if (r[2] <= 0 || r[3] <= 0) throw new Error(`no object named ${name} in ${await scene(page)}`);
  const { h, dpr } = page.cfg;
  return { x: (r[0] + fx * r[2]) / dpr, y: (h - (r[1] + fy * r[3])) / dpr };
}

const exists = (page, name) => pointIn(page, name, 0.5, 0.5).then(() => true, () => false);
const touch = (page, type, points) => page.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
async function tapIn(page, name, fx = 0.5, fy = 0.5) {
  const p = await pointIn(page, name, fx, fy);
  await touch(page, 'touchStart', [{ ...p, id: 0 }]);
  await waitFrames(page, 2);
  await touch(page, 'touchEnd', []);
  await waitFrames(page, 2);
}
async function dragIn(page, name, fx0, fy0, fx1, fy1, steps = 12) {
  const a = await pointIn(page, name, fx0, fy0), b = await pointIn(page, name, fx1, fy1);
  await touch(page, 'touchStart', [{ ...a, id: 0 }]);
  await waitFrames(page, 1);
  for (let i = 1; i <= steps; ++i) {
    await touch(page, 'touchMove', [{ x: a.x + ((b.x - a.x) * i) / steps, y: a.y + ((b.y - a.y) * i) / steps, id: 0 }]);
    await waitFrames(page, 1);
  }
  await touch(page, 'touchEnd', []);
  await waitFrames(page, 3);
}

const dataFiles = (page) => page.evaluate(() => {
  const files = {};
  for (const n of FS.readdir('/data')) {
    if (n === '.' || n === '..') continue;
    const st = FS.stat('/data/' + n);
    if (FS.isFile(st.mode)) files[n] = st.size;
  }
  return files;
});

// ---- pictures ---------------------------------------------------------------------
let comparer;
async function compare(a, b, name) {
  comparer = comparer || (await browser.newPage());
  return comparer.evaluate(async (a, b, tolerance) => {
    const load = (src) => new Promise((ok, bad) => { const i = new Image(); i.onload = () => ok(i); i.onerror = bad; i.src = src; });
    const [ia, ib] = await Promise.all([load(a), load(b)]);
    if (ia.width !== ib.width || ia.height !== ib.height) return { size: `${ia.width}x${ia.height} vs ${ib.width}x${ib.height}` };
    const px = (img) => { const c = document.createElement('canvas'); c.width = img.width; c.height = img.height;
      const g = c.getContext('2d'); g.drawImage(img, 0, 0); return g.getImageData(0, 0, c.width, c.height).data; };
    const da = px(ia), db = px(ib), w = ia.width, h = ia.height;
    // The page draws with WebGL and the native game with SDL's software renderer:
    // their edges, and those of a scaled picture, may fall up to two pixels apart,
    // so a pixel matches its twin or one within two pixels. A missing shape is
    // still thousands of pixels.
    const near = (p, q, i, x, y) => {
      for (let dy = -2; dy <= 2; ++dy)
        for (let dx = -2; dx <= 2; ++dx) {
          const xx = x + dx, yy = y + dy;
          if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
          const j = (yy * w + xx) * 4;
          if (Math.abs(p[i] - q[j]) <= tolerance && Math.abs(p[i + 1] - q[j + 1]) <= tolerance && Math.abs(p[i + 2] - q[j + 2]) <= tolerance) return true;
        }
      return false;
    };
    let off = 0, x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (let y = 0; y < h; ++y)
      for (let x = 0; x < w; ++x) {
        const i = (y * w + x) * 4;
        if (near(da, db, i, x, y) && near(db, da, i, x, y)) continue;
        ++off;
        x0 = Math.min(x0, x), y0 = Math.min(y0, y), x1 = Math.max(x1, x), y1 = Math.max(y1, y);
      }
    if (off) return { off, w, h, where: `first off at (${x0}, ${y0}), all within ${x0},${y0} to ${x1},${y1}` };
    return { off, w: ia.width, h: ia.height };
  }, 'data:image/png;base64,' + a.toString('base64'), 'data:image/png;base64,' + b.toString('base64'), kTolerance);
}

function nativeShot(cfg, sceneName, frameCount) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'cc-native-'));
  const shot = path.join(dir, 'shot.png');
  fs.writeFileSync(path.join(dir, 'play.txt'), `frames ${frameCount}\nscreenshot ${shot}\n`);
  const r = spawnSync(opt.native, ['--headless', '--size', `${cfg.w}x${cfg.h}`, '--dpi', String(160 * cfg.dpr), '--seed', String(kSeed),
    '--scene', sceneName, '--data-dir', path.join(dir, 'data'), '--play', path.join(dir, 'play.txt')], { encoding: 'utf8' });
  if (r.status !== 0) throw new Error(`native game: ${r.stderr}`);
  const png = fs.readFileSync(shot);
  fs.rmSync(dir, { recursive: true, force: true });
  return png;
}

// ---- the checks -------------------------------------------------------------------
async function screensMatchTheNativeGame() {
  for (const cfg of kConfigs) {
    const context = await browser.createBrowserContext();
    for (const s of kScenes) {
      // Both run the same 1/60 s frames and show the last: past every entrance animation.
      const page = await open(context, cfg, `?seed=${kSeed}&scene=${s}&frames=${kFrames + 1}`);
      await page.waitForFunction((n) => window._cc_frames() >= n, { timeout: 30000 }, kFrames + 1);
      await new Promise((r) => setTimeout(r, 100));
      const web = await page.screenshot({ type: 'png' });
      const tag = `${s}-${cfg.w}x${cfg.h}-dpr${cfg.dpr}`;
      fs.writeFileSync(path.join(out, `web-${tag}.png`), web);
      const native = nativeShot(cfg, s, kFrames);
      fs.writeFileSync(path.join(out, `native-${tag}.png`), native);
      const d = await compare(web, native);
      check(!d.size && d.off <= allowedPixels(cfg.w, cfg.h),
        `${tag}: the page shows what the native game shows (${d.size || `${d.off} pixels off`}${d.where ? ', ' + d.where : ''})`);
      check(page.errors.length === 0, `${tag}: no error in the console ${page.errors.join(' | ')}`);
      await page.close();
    }
    await context.close();
  }
}

async function playEveryActivityAndFindItAgain() {
  const cfg = kConfigs[0];
  const context = await browser.createBrowserContext();
  let page = await open(context, cfg, `?seed=${kSeed}&scene=MenuScreen`);
  // Tracing: a stroke on the first letter.
  await tapIn(page, 'TracingButton');
  check(await waitScene(page, 'TracingGameMenu'), 'a tap on Trace opens the tracing menu');
  await waitFrames(page, 20);
  await tapIn(page, 'carousel_001');
  check(await waitScene(page, 'TracingGame'), 'a tap on a letter opens it');
  await waitFrames(page, 30);
  await dragIn(page, 'DrawArea', 0.3, 0.5, 0.7, 0.5);
  await waitFrames(page, 10);
  await page.evaluate(() => window.history.back());
  check(await waitScene(page, 'TracingGameMenu'), 'the browser\'s back button goes up one level');
  await page.keyboard.press('Escape');
  check(await waitScene(page, 'MenuScreen'), 'Escape goes up one level');
  await page.keyboard.press('Escape');
  await waitFrames(page, 20);
  check((await scene(page)) === 'MenuScreen', 'in the main menu the back key does nothing');
  // Painting: a fill and a stroke in the first picture.
  await tapIn(page, 'PaintingButton');
  check(await waitScene(page, 'PaintingGameMenu'), 'a tap on Paint opens the picture grid');
  await waitFrames(page, 20);
  await tapIn(page, 'picture_apple');
  check(await waitScene(page, 'PaintingGame'), 'a tap on a picture opens it');
  await waitFrames(page, 30);
  const region = (x0, y0, x1, y1) => clipOf(page, 'DrawArea', x0, y0, x1, y1);
  const shot = async (clip) => page.screenshot({ type: 'png', clip });
  // A stroke of the first finger.
  const strokeAt = await region(0.15, 0.1, 0.55, 0.4);
  const blank = await shot(strokeAt);
  await dragIn(page, 'DrawArea', 0.2, 0.2, 0.5, 0.3);
  await waitFrames(page, 5);
  check((await compare(blank, await shot(strokeAt))).off > 50, 'a finger dragged on the picture draws');
  // A second finger while the first draws: nothing of its own, and the stroke goes on.
  const secondAt = await region(0.6, 0.55, 0.95, 0.95);
  const a = await pointIn(page, 'DrawArea', 0.1, 0.8), b = await pointIn(page, 'DrawArea', 0.7, 0.7);
  const goesOnAt = { x: a.x + 44, y: a.y - 12, width: 40, height: 24 };
  const [secondBefore, goesOnBefore] = [await shot(secondAt), await shot(goesOnAt)];
  await touch(page, 'touchStart', [{ ...a, id: 0 }]);
  await waitFrames(page, 1);
  for (let i = 1; i <= 10; ++i) {
    const first = { x: a.x + i * 4, y: a.y, id: 0 };
    await touch(page, i === 1 ? 'touchStart' : 'touchMove', [first, { x: b.x + i * 6, y: b.y + i * 4, id: 1 }]);
    await waitFrames(page, 1);
  }
  await touch(page, 'touchEnd', [{ x: a.x + 40, y: a.y, id: 0 }]);  // the second finger lifts first
  for (let i = 11; i <= 20; ++i) {
    await touch(page, 'touchMove', [{ x: a.x + i * 4, y: a.y, id: 0 }]);
    await waitFrames(page, 1);
  }
  await touch(page, 'touchEnd', []);
  await waitFrames(page, 10);
  const d = await compare(secondBefore, await shot(secondAt));
  check(d.off === 0, `a second finger draws nothing (${d.off} pixels changed where it moved)`);
  const g = await compare(goesOnBefore, await shot(goesOnAt));
  check(g.off > 20, `the first finger's stroke goes on after the second lifts (${g.off} pixels drawn)`);
  // A fill.
  await tapIn(page, 'FillButton');
  await tapIn(page, 'Brush6');
  await tapIn(page, 'DrawArea', 0.5, 0.5);
  await waitFrames(page, 10);
  const kept = await dataFiles(page);
  fs.writeFileSync(path.join(out, 'painted.png'), await page.screenshot({ type: 'png' }));
  // Matching: two cards turned.
  await page.keyboard.press('Escape');
  await waitScene(page, 'PaintingGameMenu');
  await page.keyboard.press('Escape');
  await waitScene(page, 'MenuScreen');
  await tapIn(page, 'MatchingButton');
  await waitFrames(page, 30);
  if (await exists(page, 'DifficultyEasy')) await tapIn(page, 'DifficultyEasy');
  check(await waitScene(page, 'MatchingGame'), 'a tap on Match opens the memory game');
  await waitFrames(page, 90);
  for (const n of ['card_0_0', 'card_0_1']) {
    await tapIn(page, n).catch((e) => check(false, e.message));
    await waitFrames(page, 30);
  }
  await waitFrames(page, 20);
  fs.writeFileSync(path.join(out, 'matching-turned.png'), await page.screenshot({ type: 'png' }));
  check(page.errors.length === 0, `no error in the console while playing ${page.errors.join(' | ')}`);
  // A tab closed 100 ms after a stroke keeps the stroke.
  await page.keyboard.press('Escape');
  await waitScene(page, 'MenuScreen');
  await tapIn(page, 'PaintingButton');
  await waitScene(page, 'PaintingGameMenu');
  await waitFrames(page, 20);
  await tapIn(page, 'picture_airplane');
  await waitScene(page, 'PaintingGame');
  await waitFrames(page, 30);
  await dragIn(page, 'DrawArea', 0.3, 0.3, 0.6, 0.6);
  await new Promise((r) => setTimeout(r, 100));
  await page.close();
  page = await open(context, cfg, `?seed=${kSeed}&scene=MenuScreen`);
  const afterClose = await dataFiles(page);
  check(Object.keys(afterClose).some((n) => afterClose[n] !== kept[n] && n !== 'settings.txt'),
  `a tab closed 100 ms after a stroke keeps it (${Object.keys(afterClose).join(', ')})`);
  // Resized, the game follows at device pixels; held upright it pauses behind a picture.
  await page.setViewport({ width: 1000, height: 600, deviceScaleFactor: 1, hasTouch: true });
  await waitFrames(page, 5);
  check(await page.evaluate(() => document.getElementById('canvas').width === 1000 && document.getElementById('canvas').height === 600),
    'a resized page draws at its new size');
  await page.setViewport({ width: 600, height: 1000, deviceScaleFactor: 1, hasTouch: true });
  await new Promise((r) => setTimeout(r, 300));
  const held = await frames(page);
  await new Promise((r) => setTimeout(r, 500));
  check(await page.evaluate(() => document.getElementById('turn').classList.contains('shown')) && (await frames(page)) === held,
    'held upright the page asks to turn the tablet and the game pauses');
  fs.writeFileSync(path.join(out, 'portrait.png'), await page.screenshot({ type: 'png' }));
  await page.setViewport({ width: cfg.w, height: cfg.h, deviceScaleFactor: 1, hasTouch: true });
  await waitFrames(page, 5).then(() => check(true, 'turned back the game goes on'), () => check(false, 'turned back the game goes on'));
  page.cfg = cfg;
  const names = Object.keys(kept);
  check(names.length > 0, `the strokes and fills are in the data folder (${names.join(', ')})`);
  // A reload finds them again.
  await page.reload({ waitUntil: 'load' });
  await started(page);
  const again = await dataFiles(page);
  check(names.every((n) => again[n] === kept[n]), 'a reload keeps the strokes and the fills');
  // Offline: the service worker starts the game with the network off.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload({ waitUntil: 'load' });  // controlled by the worker from here
  await started(page);
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  await started(page).then(() => check(true, 'an offline reload starts the game'),
    (e) => check(false, `an offline reload starts the game: ${e.message}`));
  await page.setOfflineMode(false);
  // A second tab says so and writes nothing.
  const second = await context.newPage();
  await second.setViewport({ width: cfg.w, height: cfg.h });
  await second.goto(base, { waitUntil: 'load' });
  await second.waitForFunction(() => window.ccElsewhere === true, { timeout: 10000 }).then(
    () => check(true, 'a second tab says the game is open elsewhere'),
    () => check(false, 'a second tab says the game is open elsewhere'));
  check(await second.evaluate(() => !window.ccStarted), 'a second tab does not start the game');
  fs.writeFileSync(path.join(out, 'second-tab.png'), await second.screenshot({ type: 'png' }));
  await context.close();
}

// The browser's storage refuses one sync (quota, private mode): the game says so in
// one line, keeps the bytes, and the next save point stores them.
async function aRefusedSyncIsTriedAgainAtTheNextSave() {
  const cfg = kConfigs[0];
  const context = await browser.createBrowserContext();
  let page = await open(context, cfg, `?seed=${kSeed}&scene=PaintingGameMenu`);
  const warnings = [];
  page.on('console', (m) => warnings.push(m.text()));
  await waitFrames(page, 20);
  await tapIn(page, 'picture_apple');
  await waitScene(page, 'PaintingGame');
  await waitFrames(page, 30);
  await page.evaluate(() => {
    const real = FS.syncfs;
    let refused = false;
    FS.syncfs = (populate, done) => {
      if (!populate && !refused) { refused = true; done(new Error('QuotaExceededError')); return; }
      real.call(FS, populate, done);
    };
  });
  await dragIn(page, 'DrawArea', 0.2, 0.3, 0.6, 0.3);
  await waitFrames(page, 10);
  check(warnings.filter((w) => /did not take the data folder/.test(w)).length === 1, `a refused sync is one line in the log (${warnings.filter((w) => /storage/.test(w)).join(' | ')})`);
  const first = await dataFiles(page);
  await dragIn(page, 'DrawArea', 0.2, 0.6, 0.6, 0.6);
  await waitFrames(page, 10);
  const second = await dataFiles(page);
  await new Promise((r) => setTimeout(r, 300));
  await page.close();
  page = await open(context, cfg, `?seed=${kSeed}&scene=MenuScreen`);
  const stored = await dataFiles(page);
  check(Object.keys(first).some((n) => /apple/.test(n)) && Object.keys(second).every((n) => stored[n] === second[n]),
    'after a refused sync the next save stores everything (' + Object.keys(stored).filter((n) => /apple/.test(n)).join(', ') + ')');
  await context.close();
}

// The parent's three-second hold on the export button downloads one zip of the pictures.
async function theParentsHoldDownloadsTheZip() {
  const cfg = kConfigs[0];
  const context = await browser.createBrowserContext();
  const page = await open(context, cfg, `?seed=${kSeed}&scene=PaintingGameMenu`);
  const downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'cc-downloads-'));
  await page.cdp.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await waitFrames(page, 20);
  await tapIn(page, 'picture_apple');
  await waitScene(page, 'PaintingGame');
  await waitFrames(page, 30);
  await tapIn(page, 'FillButton');
  await tapIn(page, 'DrawArea', 0.5, 0.5);
  await waitFrames(page, 10);
  await page.keyboard.press('Escape');
  await waitScene(page, 'PaintingGameMenu');
  await page.keyboard.press('Escape');
  await waitScene(page, 'MenuScreen');
  await tapIn(page, 'SettingsButton');
  await waitFrames(page, 30);
  const p = await pointIn(page, 'ExportButton', 0.5, 0.5);
  await touch(page, 'touchStart', [{ ...p, id: 0 }]);
  await waitFrames(page, 3.3 * 60);
  await touch(page, 'touchEnd', []);
  const zip = path.join(downloads, 'crayon-corner-pictures.zip');
  for (let i = 0; i < 100 && !fs.existsSync(zip); ++i) await new Promise((r) => setTimeout(r, 100));
  const names = fs.existsSync(zip) ? zipNames(fs.readFileSync(zip)) : [];
  await waitFrames(page, 5);
  fs.writeFileSync(path.join(out, 'export.png'), await page.screenshot({ type: 'png' }));
  check(names.length > 0 && names.every((n) => n.endsWith('.png')), `the parent's hold downloads one zip of the pictures (${names.join(', ')})`);
  check(page.errors.length === 0, `no error in the console around the export ${page.errors.join(' | ')}`);
  fs.rmSync(downloads, { recursive: true, force: true });
  await context.close();
}

// The names in a zip's central directory.
function zipNames(b) {
  const end = b.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  if (end < 0) return [];
  const names = [];
  for (let i = 0, at = b.readUInt32LE(end + 16); i < b.readUInt16LE(end + 10); ++i) {
    const n = b.readUInt16LE(at + 28), extra = b.readUInt16LE(at + 30), comment = b.readUInt16LE(at + 32);
    names.push(b.toString('utf8', at + 46, at + 46 + n));
    at += 46 + n + extra + comment;
  }
  return names;
}

async function clipOf(page, name, fx0, fy0, fx1, fy1) {
  const a = await pointIn(page, name, fx0, fy0), b = await pointIn(page, name, fx1, fy1);
  return { x: Math.min(a.x, b.x), y: Math.min(a.y, b.y), width: Math.abs(b.x - a.x), height: Math.abs(b.y - a.y) };
}

try {
  const only = opt.only || 'all';
  if (only === 'all' || only === 'play') await playEveryActivityAndFindItAgain();
  if (only === 'all' || only === 'play' || only === 'storage') await aRefusedSyncIsTriedAgainAtTheNextSave();
  if (only === 'all' || only === 'play' || only === 'export') await theParentsHoldDownloadsTheZip();
  if (only === 'all' || only === 'screens') await screensMatchTheNativeGame();
} catch (e) {
  check(false, `the browser tests ran to their end: ${e.stack}`);
} finally {
  await browser.close();
  server.close();
}
fs.writeFileSync(path.join(out, 'results.txt'), results.join('\n') + '\n');
console.log(failures.length ? `web-test: ${failures.length} failed (pictures in ${out})` : `web-test: all passed (pictures in ${out})`);
process.exit(failures.length ? 1 : 0);
