// The web build on a phone-sized headless Chromium (software GL through SwiftShader), driven as a
// player would: real touches at the points the game's console names. Prints `N passed, N failed`.
//
// usage: node browser_test.mjs SITE_DIR OUT_DIR   (NODE_PATH must reach playwright-core;
//        CHROMIUM names the browser, else `chromium` on PATH)
import { createServer } from 'node:http';
import { readFile, mkdir, writeFile } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(import.meta.url);
const { chromium } = require('playwright-core');

const [siteArg, outDir] = process.argv.slice(2);
if (!siteArg || !outDir) {
  console.error('usage: node browser_test.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
const siteDir = path.resolve(siteArg);
await mkdir(outDir, { recursive: true });

// ---- the site, served on loopback ------------------------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = createServer(async (req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(siteDir, path.normalize(name));
  if (!file.startsWith(siteDir + path.sep)) { res.writeHead(403).end(); return; }
  try {
    const body = await readFile(file);
    res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' }).end(body);
  } catch {
    res.writeHead(404).end();
  }
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}/index.html`;

// ---- the browser -------------------------------------------------------------------------------------
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch {}
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}
const browserArgs = [
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-quic', '--no-first-run', '--autoplay-policy=no-user-gesture-required',
];
if (process.getuid?.() === 0) browserArgs.push('--no-sandbox');  // Chromium refuses root otherwise
const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: browserArgs });
const context = await browser.newContext({
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
});
const page = await context.newPage();
const problems = [];
page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
page.on('console', (m) => { if (m.type() === 'error') problems.push(`console.error: ${m.text()}`); });

// One console line over the page's postMessage channel; the parsed answer.
let nextId = 1;
async function cmd(line) {
  const reply = await page.evaluate(([line, id]) => new Promise((done) => {
    const listen = (e) => {
      if (!e.data || e.data.id !== id || !('reply' in e.data)) return;
      removeEventListener('message', listen);
      done(e.data.reply);
    };
    addEventListener('message', listen);
    postMessage({ console: line, id }, location.origin);
  }), [line, nextId++]);
  return JSON.parse(reply);
}
async function must(line) {
  const a = await cmd(line);
  if (!a.ok) throw new Error(`'${line}' failed: ${a.error}`);
  return a;
}
async function touch(target) {
  const p = await must(`point ${target}`);
  await page.touchscreen.tap(p.x, p.y);
}
const sleep = (ms) => page.waitForTimeout(ms);
async function until(what, test, ms = 10000) {
  const end = Date.now() + ms;
  for (;;) {
    const s = await must('state');
    if (test(s)) return s;
    if (Date.now() > end) throw new Error(`${what}: not within ${ms / 1000} s (state ${JSON.stringify(s).slice(0, 300)})`);
    await sleep(100);
  }
}
async function load() {
  const t0 = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.packwiseFirstFrameMs !== undefined, null, { timeout: 60000 });
  const firstFrameMs = await page.evaluate(() => window.packwiseFirstFrameMs);
  await until('a ready level', (s) => s.stageReady && s.state === 'Gaming', 30000);
  return { firstFrameMs, playableMs: Date.now() - t0 };
}

// ---- the checks --------------------------------------------------------------------------------------
const results = [];
async function check(name, body) {
  try {
    const note = await body();
    results.push(true);
    console.log(`ok   ${name}${note ? ` (${note})` : ''}`);
  } catch (e) {
    results.push(false);
    console.log(`FAIL ${name}: ${e.message}`);
  }
}
const figures = {};

await check('the game starts at phone size', async () => {
  Object.assign(figures, await load());
  const s = await must('state');
  if (s.currentLevel !== 1 || s.doorOpen) throw new Error(`level ${s.currentLevel}, door open ${s.doorOpen}`);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  if (size[0] !== 780 || size[1] !== 1688) throw new Error(`canvas ${size[0]}x${size[1]}, not 780x1688`);
  await page.screenshot({ path: path.join(outDir, 'portrait-start.png') });
  return `first frame ${figures.firstFrameMs.toFixed(0)} ms, playable ${figures.playableMs} ms`;
});

await check('a touch at the door opens it', async () => {
  await touch('door');
  await until('the door open', (s) => s.doorOpen, 5000);
});

await check('level 1 is won by touches', async () => {
  await sleep(500);
  let s = await must('state');
  for (let box = 0; box < s.boxes.length; ++box) {
    s = await must('state');
    if (s.state !== 'Gaming') break;
    if (s.activeBox !== box) {
      if (s.activeBox !== null) { await touch('background'); await sleep(1000); }
      await touch(`box:${box}`);
      await until(`box ${box} open`, (t) => t.activeBox === box && t.boxes[box].ready, 5000);
    }
    const [sx, sy] = s.boxes[box].size;
    for (let basket = 0; basket < s.baskets.length; ++basket) {
      if ((await must('state')).baskets[basket].active === 0) continue;
      await touch(`basket:${basket}`);
      await sleep(300);
      for (let x = 0; x < sx; ++x) {
        for (let y = 0; y < sy; ++y) {
          const t = await must('state');
          if (t.state !== 'Gaming' || t.baskets[basket].active === 0) break;
          await touch(`cell:${box}:${x}:${y}`);
          await sleep(500);  // no ghost this soon after a placement
        }
      }
    }
  }
  s = await until('the win', (t) => t.levelNum === 2, 20000);
  await page.screenshot({ path: path.join(outDir, 'portrait-won.png') });
  return `${s.completed} of ${s.total} placed`;
});

await check("the game's own screenshot works", async () => {
  await must('screenshot /tmp/frame.png');
  const size = await page.evaluate(() => {
    const png = FS.readFile('/tmp/frame.png');
    const view = new DataView(png.buffer, png.byteOffset);
    return [view.getUint32(16), view.getUint32(20)];
  });
  if (size[0] !== 780 || size[1] !== 1688) throw new Error(`a ${size[0]}x${size[1]} PNG`);
});

await check('a reload keeps the profile and the analytics rows', async () => {
  const before = await must('analytics queue');
  const level = (await must('state')).levelNum;
  await sleep(2500);  // the page copies the saves every 2 s
  await page.reload();
  await page.waitForFunction(() => window.packwiseFirstFrameMs !== undefined, null, { timeout: 60000 });
  await until('a ready level', (s) => s.stageReady, 30000);
  const after = await must('analytics queue');
  const s = await must('state');
  if (s.levelNum !== level) throw new Error(`level reached ${s.levelNum} after the reload, ${level} before`);
  if (after.session === before.session) throw new Error('the same analytics session after a reload');
  if (after.size <= before.size) throw new Error(`analytics rows ${after.size} after, ${before.size} before`);
  return `level ${level} kept, analytics rows ${before.size} -> ${after.size}`;
});

await check('a rotation to landscape lays the HUD out again', async () => {
  const portrait = await must('ui');
  await page.setViewportSize({ width: 844, height: 390 });
  await sleep(700);
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  if (size[0] !== 1688 || size[1] !== 780) throw new Error(`canvas ${size[0]}x${size[1]} after the rotation`);
  const landscape = await must('ui');
  const place = (ui) => JSON.stringify(ui.widgets.map((w) => w.rect || w));
  if (place(portrait) === place(landscape)) throw new Error('the HUD did not move');
  await page.screenshot({ path: path.join(outDir, 'landscape.png') });
  await page.setViewportSize({ width: 390, height: 844 });
  await sleep(500);
});

await check('the frame time at phone size', async () => {
  const ms = await page.evaluate(() => new Promise((done) => {
    const times = [];
    let last = performance.now();
    function frame(now) {
      times.push(now - last);
      last = now;
      if (times.length < 121) requestAnimationFrame(frame);
      else {
        times.shift();
        times.sort((a, b) => a - b);
        done([times[Math.floor(times.length / 2)], times[Math.floor(times.length * 0.95)]]);
      }
    }
    requestAnimationFrame(frame);
  }));
  figures.frameMedianMs = ms[0];
  figures.frameP95Ms = ms[1];
  const memory = await page.evaluate(() => ({ heap: Module.HEAP8.length, js: performance.memory?.usedJSHeapSize ?? 0 }));
  figures.wasmHeapBytes = memory.heap;
  figures.jsHeapBytes = memory.js;
  return `median ${ms[0].toFixed(1)} ms, p95 ${ms[1].toFixed(1)} ms; wasm heap ${(memory.heap / 1048576).toFixed(0)} MB`;
});

await check('no page error and no console.error', async () => {
  if (problems.length) throw new Error(problems.join('; '));
});

await writeFile(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 1) + '\n');
await browser.close();
server.close();
const passed = results.filter(Boolean).length;
console.log(`${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length ? 0 : 1);
