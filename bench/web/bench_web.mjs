// The page's figures, each against a baseline of the same run:
//  - page load to first frame, against a minimal SDL2 page built the same way;
//  - a drawn frame during a drag in the painting scene, against the native game
//    in a window (Xvfb) playing the same drag;
//  - the sizes: the .wasm, and the whole site gzip-compressed.
//   node bench_web.mjs --site DIR --minimal DIR --native GAME --modules NODE_MODULES [--rounds N]
import { createRequire } from 'node:module';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const opt = { rounds: '5' };
for (let i = 2; i + 1 < process.argv.length; i += 2) opt[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const require = createRequire(path.resolve(opt.modules, 'x.js'));
const puppeteer = require('puppeteer-core');
const rounds = Number(opt.rounds);

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png' };
function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file)) return res.writeHead(404).end();
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((r) => server.listen(0, '127.0.0.1', () => r(server)));
}
const site = await serve(path.resolve(opt.site));
const minimal = await serve(path.resolve(opt.minimal));
const url = (s, p) => `http://127.0.0.1:${s.address().port}/${p}`;

const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });

const spread = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return { n: s.length, min: s[0], median: s[Math.floor(s.length / 2)], max: s[s.length - 1] };
};
const fmt = (d, unit) => `${d.n} runs: min ${d.min.toFixed(2)} / median ${d.median.toFixed(2)} / max ${d.max.toFixed(2)} ${unit}`;

async function firstFrame(address) {
  const context = await browser.createBrowserContext();  // nothing cached: a first visit
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 720 });
  await page.goto(address);
  await page.waitForFunction(() => window.ccFirstFrame !== undefined, { timeout: 60000 });
  const ms = await page.evaluate(() => window.ccFirstFrame);
  const main = await page.evaluate(() => window.ccMainStart);
  if (main !== undefined) mainStarts.push(main);
  await context.close();
  return ms;
}

async function dragFrames() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('console', (m) => { if (process.env.CC_BENCH_VERBOSE) console.log('page:', m.text()); });
  page.on('pageerror', (e) => console.log('page error:', e.stack));
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: true });
  await page.goto(url(site, '?seed=7&dpi=160&scene=PaintingGame'));
  await page.waitForFunction(() => window.ccStarted && window._cc_frames() > 60, { timeout: 60000 });
  const cdp = await page.createCDPSession();
  await page.evaluate(() => { window.ccFrameTimes = []; });
  const at = (i) => ({ x: 300 + (i % 120) * 5, y: 200 + Math.floor(i / 120) * 40, id: 0 });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(0)] });
  for (let i = 1; i < 240; ++i) {
    const before = await page.evaluate(() => window._cc_frames());
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [at(i)] });
    await page.waitForFunction((b) => window._cc_frames() > b, {}, before);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  const times = await page.evaluate(() => window.ccFrameTimes.slice());
  await context.close();
  return times;
}

function nativeDragFrames() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'cc-bench-web-'));
  const lines = ['wait 1', 'push down 300 520'];
  for (let i = 1; i < 240; ++i) lines.push(`push move ${300 + (i % 120) * 5} ${520 - Math.floor(i / 120) * 40}`, 'frames 1');
  lines.push('push up 895 480', 'frames 5');
  fs.writeFileSync(path.join(dir, 'drag.txt'), lines.join('\n') + '\n');
  const times = path.join(dir, 'times.txt');
  const r = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x720x24', opt.native, '--size', '1280x720', '--dpi', '160', '--seed', '7',
    '--scene', 'PaintingGame', '--data-dir', path.join(dir, 'data'), '--play', path.join(dir, 'drag.txt')],
  { encoding: 'utf8', env: { ...process.env, CC_FRAME_TIMES: times, SDL_AUDIODRIVER: 'dummy' } });
  if (r.status !== 0) throw new Error(`native game: ${r.stderr}`);
  const ms = fs.readFileSync(times, 'utf8').trim().split('\n').map(Number);
  fs.rmSync(dir, { recursive: true, force: true });
  return ms.slice(-200);  // the drag's frames, not the scene's first ones
}

const game = [], base = [], mainStarts = [];
for (let i = 0; i < rounds; ++i) {
  base.push(await firstFrame(url(minimal, 'minimal.html')));
  game.push(await firstFrame(url(site, '?seed=7&scene=MenuScreen')));
}
const g = spread(game), b = spread(base);
console.log(`page load to first frame: game ${fmt(g, 'ms')}`);
console.log(`                      minimal SDL2 page ${fmt(b, 'ms')}`);
console.log(`                      ratio of medians ${(g.median / b.median).toFixed(2)}`);
console.log(`                      of the game's, until main starts (download, compile, storage) ${fmt(spread(mainStarts), 'ms')}`);

const web = spread((await dragFrames()).slice(-200));
const native = spread(nativeDragFrames());
console.log(`drawn frame during a drag: page ${fmt(web, 'ms')}`);
console.log(`                           native window ${fmt(native, 'ms')}`);
console.log(`                           ratio of medians ${(web.median / native.median).toFixed(2)}`);

let total = 0;
for (const f of fs.readdirSync(opt.site)) total += zlib.gzipSync(fs.readFileSync(path.join(opt.site, f)), { level: 9 }).length;
const wasm = fs.statSync(path.join(opt.site, 'crayon-corner.wasm')).size;
console.log(`sizes: .wasm ${(wasm / 1e6).toFixed(2)} MB, the whole site gzip-compressed ${(total / 1e6).toFixed(2)} MB`);
await browser.close();
site.close();
minimal.close();
