// Plays the browser build in headless Chromium the way a phone player would, through the
// DevTools protocol over a pipe: the page loads and shows the menu, a tap starts the run and
// unlocks sound, drags steer, the canvas shows the game, the run is won at the finish, a hidden
// page pauses, saves and falls silent, and after a reload the saved progress is back; without
// browser storage the game still plays.
//
//   node tests/web/play_in_chromium.mjs <build/web folder> [--report]
//
// Exit 0 when everything held, 1 with the reason otherwise. --report also prints the build
// size, the time to the first frame and the frame times, for docs/performance.md.

import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';

const root = process.argv[2];
const report = process.argv.includes('--report');
const chromiumFlags = [
  '--headless=new', '--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader', '--window-size=540,960',
  // As on a phone: sound only after the player touched the page.
  '--autoplay-policy=document-user-activation-required',
];
const width = 540, height = 960;

function fail(why) {
  console.error(`web test: FAILED: ${why}`);
  process.exitCode = 1;
  throw new Error(why);
}

// --- a static server for the build, on a free local port --------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream' };
function serve(folder) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(folder, path === '/' ? 'index.html' : path);
    try {
      const body = readFileSync(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- the DevTools protocol over --remote-debugging-pipe (fd 3 in, fd 4 out, NUL separated) --------
class Browser {
  constructor(profile) {
    this.child = spawn('chromium', [...chromiumFlags, '--remote-debugging-pipe',
      `--user-data-dir=${profile}`, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    this.nextId = 1;
    this.waiting = new Map();
    this.console = [];
    let buffered = '';
    this.child.stdio[4].on('data', chunk => {
      buffered += chunk.toString();
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        this.receive(message);
      }
    });
    this.child.stderr.on('data', () => {});
  }
  receive(message) {
    if (message.id && this.waiting.has(message.id)) {
      const { resolve, reject } = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (message.error) reject(new Error(JSON.stringify(message.error)));
      else resolve(message.result);
    } else if (message.method === 'Runtime.consoleAPICalled') {
      this.console.push(message.params.args.map(a => a.value ?? a.description).join(' '));
    } else if (message.method === 'Runtime.exceptionThrown') {
      this.console.push('exception: ' + message.params.exceptionDetails.text + ' ' +
        (message.params.exceptionDetails.exception?.description ?? ''));
    }
  }
  send(method, params = {}, sessionId = this.sessionId) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.child.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
  async open() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' }, null);
    ({ sessionId: this.sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true }, null));
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: true });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    // A player in Germany: money reads with a decimal comma.
    const { userAgent } = await this.send('Browser.getVersion', {}, null);
    await this.send('Emulation.setUserAgentOverride', { userAgent, acceptLanguage: 'de-DE' });
  }
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) throw new Error(result.exceptionDetails.exception?.description ?? result.exceptionDetails.text);
    return result.result.value;
  }
  touch(type, points) {
    return this.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p, i) => ({ x: p[0], y: p[1], id: i })) });
  }
  close() {
    if (this.child.exitCode !== null) return Promise.resolve();
    return new Promise(resolve => {
      this.child.once('exit', resolve);
      this.child.kill();
    });
  }
}

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
async function until(what, seconds, test) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) fail(`${what} did not happen within ${seconds} s`);
    await sleep(100);
  }
}
const status = browser => browser.evaluate(
  "typeof Module !== 'undefined' && Module.calledRun ? JSON.parse(Module.ccall('TracerWebStatus', 'string')) : null");

// Distinct colours of a screenshot, counted by the page itself from the PNG.
const distinctColours = (browser, png) => browser.evaluate(`(async () => {
  const image = new Image();
  image.src = 'data:image/png;base64,${png}';
  await image.decode();
  const canvas = document.createElement('canvas');
  canvas.width = image.width; canvas.height = image.height;
  const context = canvas.getContext('2d');
  context.drawImage(image, 0, 0);
  const pixels = context.getImageData(0, 0, image.width, image.height).data;
  const seen = new Set();
  for (let i = 0; i < pixels.length; i += 4) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
  return seen.size;
})()`);

// Frame intervals the page sees over `seconds`, in milliseconds.
const frameTimes = (browser, seconds) => browser.evaluate(`new Promise(resolve => {
  const times = [];
  let last = 0;
  const end = performance.now() + ${seconds * 1000};
  function tick(now) {
    if (last) times.push(now - last);
    last = now;
    if (now < end) requestAnimationFrame(tick); else resolve(times);
  }
  requestAnimationFrame(tick);
})`);

const savedFile = browser => browser.evaluate(
  "(() => { try { return new TextDecoder().decode(FS.readFile('/save/prefs.json')); } catch (e) { return null; } })()");

function summarise(times) {
  const sorted = [...times].sort((a, b) => a - b);
  const at = q => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const mean = times.reduce((a, b) => a + b, 0) / Math.max(1, times.length);
  return { frames: times.length, mean: mean.toFixed(1), p50: at(0.5)?.toFixed(1), p95: at(0.95)?.toFixed(1), max: sorted.at(-1)?.toFixed(1) };
}

async function main() {
  if (!root) fail('usage: play_in_chromium.mjs <build/web folder> [--report]');
  const server = await serve(root);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'tracer-web-'));
  const browser = new Browser(profile);
  try {
    await browser.open();
    const started = Date.now();
    await browser.send('Page.navigate', { url });

    // The menu: the level is loaded, the player stands, and nothing runs until a tap.
    let state = await until('the menu', 60, async () => {
      const s = await status(browser);
      return s && s.player && s.frames > 30 ? s : null;
    });
    const firstFrameMs = await browser.evaluate('Module.tracerFirstFrameMs');
    const runtimeMs = await browser.evaluate('Module.tracerRuntimeMs');
    if (state.running) fail('the run started before any tap');
    if (state.decimal !== ',') fail(`a German browser got the decimal separator '${state.decimal}'`);
    const menuShot = (await browser.send('Page.captureScreenshot', { format: 'png' })).data;
    writeFileSync(join(root, 'test-menu.png'), Buffer.from(menuShot, 'base64'));

    // Sound waits for the first touch: an audio context opened now (as a sound device does)
    // stays suspended until then.
    const soundBefore = await browser.evaluate('(window.probeSound = new AudioContext()).state');
    if (soundBefore !== 'suspended') fail(`sound was ${soundBefore} before any touch`);

    // A tap on a shop button at the bottom is the interface's, so it does not start the run.
    await browser.touch('touchStart', [[76, height - 110]]);
    await sleep(50);
    await browser.touch('touchEnd', []);
    await sleep(500);
    if ((await status(browser)).running) fail('a tap on a shop button started the run');

    // A tap in the middle of the road starts the run.
    await browser.touch('touchStart', [[width / 2, height * 0.7]]);
    await sleep(50);
    await browser.touch('touchEnd', []);
    state = await until('the run starting after a tap', 10, async () => {
      const s = await status(browser);
      return s.running ? s : null;
    });

    await until('sound unlocked by the first touch', 5, () => browser.evaluate("probeSound.state === 'running'"));

    // A drag to the right steers the runner to the right.
    const before = state.x;
    await browser.touch('touchStart', [[width * 0.3, height * 0.7]]);
    for (let step = 1; step <= 20; ++step) {
      await browser.touch('touchMove', [[width * 0.3 + step * 12, height * 0.7]]);
      await sleep(30);
    }
    await browser.touch('touchEnd', []);
    state = await status(browser);
    if (!(state.x > before + 0.1)) fail(`a drag to the right left the runner at x ${state.x} (was ${before})`);
    // Every finger counts: one finger held still and a second one dragged to the left steer
    // back to the left (with only the first finger seen, the runner would stay).
    const right = state.x;
    await browser.touch('touchStart', [[width * 0.5, height * 0.6], [width * 0.8, height * 0.75]]);
    for (let step = 1; step <= 20; ++step) {
      await browser.touch('touchMove', [[width * 0.5, height * 0.6], [width * 0.8 - step * 16, height * 0.75]]);
      await sleep(30);
    }
    await browser.touch('touchEnd', []);
    state = await status(browser);
    if (!(state.x < right - 0.1)) fail(`a second finger dragged to the left left the runner at x ${state.x} (was ${right})`);
    const runTimes = await frameTimes(browser, 3);

    const shot = (await browser.send('Page.captureScreenshot', { format: 'png' })).data;
    writeFileSync(join(root, 'test-run.png'), Buffer.from(shot, 'base64'));
    const colours = await distinctColours(browser, shot);
    if (colours < 16) fail(`the screenshot of the run has only ${colours} colours`);
    const menuColours = await distinctColours(browser, menuShot);
    if (menuColours < 16) fail(`the screenshot of the menu has only ${menuColours} colours`);

    // The run goes on to the finish, where the first wall touched wins the level; its frame
    // times are kept one second at a time for the performance notes.
    const windows = [];
    const runEnd = Date.now() + 150 * 1000;
    for (let s = await status(browser); s.running; s = await status(browser)) {
      if (Date.now() > runEnd) fail(`the run did not end within 150 s (at z ${s.z})`);
      const times = await frameTimes(browser, 1);
      const now = await status(browser);
      windows.push({ z: now.z, ...summarise(times), workMean: now.workMean, workMax: now.workMax });
    }

    // Hiding the page (the phone locked, another app) pauses the game and saves at once.
    await browser.evaluate(`(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    })()`);
    await until('sound suspended while the page is hidden', 5, () => browser.evaluate("probeSound.state === 'suspended'"));
    const hiddenAt = (await status(browser)).frames;
    await sleep(500);
    const hiddenLater = (await status(browser)).frames;
    if (hiddenLater > hiddenAt + 1) fail(`the game kept running while hidden (${hiddenAt} -> ${hiddenLater} frames)`);
    await until('the save reaching browser storage', 10,
      () => browser.evaluate('(Module.tracerSaves || 0) > 0 && !Module.tracerWriting'));
    const file = await savedFile(browser);
    if (!file) fail('no save file after the page was hidden');
    const saved = JSON.parse(file);
    if (saved.ints?.isFirstLoginGame !== 1 || saved.ints?.level !== 1)
      fail(`the first start and the won level were not saved: ${file}`);

    // After a reload the game reads back every saved value.
    await browser.send('Page.reload');
    await until('the menu after the reload', 60, async () => {
      const s = await status(browser).catch(() => null);
      return s && s.player && s.frames > 5 ? s : null;
    });
    // The zone counts every level start, so the start after the reload adds one to the count
    // that was saved; a lost save would start it again from nothing.
    const lost = await browser.evaluate(`(() => {
      const saved = ${file};
      const countsStarts = { currentZoneExp: 1 };
      const lost = [];
      for (const [key, value] of Object.entries(saved.ints || {}))
        if (Module.ccall('TracerWebPrefInt', 'number', ['string'], [key]) !== value + (countsStarts[key] || 0)) lost.push(key);
      for (const [key, value] of Object.entries(saved.floats || {}))
        if (typeof value === 'number' && Math.abs(Module.ccall('TracerWebPrefFloat', 'number', ['string'], [key]) - value) > 1e-6 * Math.max(1, Math.abs(value))) lost.push(key);
      return lost;
    })()`);
    if (lost.length) fail(`the reload lost ${lost.join(', ')} of ${file}`);
    const storage = await browser.evaluate('Module.tracerStorage');
    if (storage !== true) fail('the page did not read its saves from browser storage');

    // A private window without storage: the game still plays, from the start, and says why.
    await browser.send('Page.addScriptToEvaluateOnNewDocument', {
      source: "Object.defineProperty(window, 'indexedDB', { value: undefined });" });
    browser.console.length = 0;
    await browser.send('Page.reload');
    await until('the menu without storage', 60, async () => {
      const s = await status(browser).catch(() => null);
      return s && s.player && s.frames > 5 ? s : null;
    });
    const fresh = await browser.evaluate("Module.ccall('TracerWebPrefInt', 'number', ['string'], ['level'])");
    if (fresh !== 0) fail(`without storage the game still read level ${fresh}`);
    if (!browser.console.some(line => line.includes('no browser storage')))
      fail('without storage the page gave no warning in the console');

    console.log(`web test: done after ${((Date.now() - started) / 1000).toFixed(1)} s, first frame at ${Math.round(firstFrameMs)} ms, ` +
      `run screenshot ${colours} colours, steered x ${before.toFixed(2)} -> ${right.toFixed(2)} -> ${state.x.toFixed(2)}, ` +
      `${Object.keys(saved.ints || {}).length + Object.keys(saved.floats || {}).length} saved values kept over a reload`);
    if (report) {
      const size = name => statSync(join(root, name)).size;
      const gz = name => gzipSync(readFileSync(join(root, name)), { level: 9 }).length;
      const kb = n => (n / 1024).toFixed(0) + ' KiB';
      console.log(`report: wasm ${kb(size('index.wasm'))} (${kb(gz('index.wasm'))} gzip), js ${kb(size('index.js'))} (${kb(gz('index.js'))} gzip), ` +
        `data ${kb(size('index.data'))} (${kb(gz('index.data'))} gzip)`);
      console.log(`report: first frame ${Math.round(firstFrameMs)} ms after navigation, main started at ${Math.round(runtimeMs)} ms`);
      console.log(`report: frame times just after the start ${JSON.stringify(summarise(runTimes))}`);
      const heaviest = windows.reduce((worst, w) => (!worst || +w.mean > +worst.mean ? w : worst), null);
      const heaviestWork = windows.reduce((worst, w) => (!worst || w.workMean > worst.workMean ? w : worst), null);
      console.log(`report: ${windows.length} one-second windows until the run ended`);
      console.log(`report: heaviest second by frame interval ${JSON.stringify(heaviest)}`);
      console.log(`report: heaviest second by step+draw time ${JSON.stringify(heaviestWork)}`);
      for (const w of windows) console.log(`report:   z ${w.z.toFixed(0)} interval mean ${w.mean} p95 ${w.p95} max ${w.max} work mean ${w.workMean.toFixed(1)} max ${w.workMax.toFixed(1)}`);
      console.log(`report: saved file ${file}`);
      console.log(`report: page console since the last reload:\n  ${browser.console.join('\n  ')}`);
    }
  } catch (error) {
    if (!process.exitCode) console.error(`web test: FAILED: ${error.message}`);
    process.exitCode = 1;
    if (browser.console.length) console.error('page console:\n  ' + browser.console.slice(-20).join('\n  '));
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  }
}

main();
