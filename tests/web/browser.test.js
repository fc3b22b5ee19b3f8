// The browser build as a phone runs it: Debian's Chromium (SwiftShader, no GPU) in phone emulation,
// the page served by scripts/serve-web, played by real touches on the rectangles `buttons` reports.
// Needs build/web/www (scripts/build-web) and the desktop build's program (SIXLANES_NATIVE, else
// build/default) for the screenshots it is compared with.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { spawn, execFileSync } = require('child_process');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '..', '..');
const www = process.env.SIXLANES_WWW || path.join(root, 'build', 'web', 'www');
const native = process.env.SIXLANES_NATIVE || path.join(root, 'build', 'default', 'src', 'app', 'sixlanes');
const phone = { width: 390, height: 844, scale: 3 };
const pixels = { width: phone.width * phone.scale, height: phone.height * phone.scale };

function findOnPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const file = path.join(dir, name);
    try {
      fs.accessSync(file, fs.constants.X_OK);
      return file;
    } catch {}
  }
  return null;
}

async function startServer() {
  const server = spawn(process.execPath, [path.join(root, 'web', 'serve.js'), '0', www], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    server.on('exit', (code) => reject(new Error('serve-web exited with ' + code)));
    server.stdout.on('data', (d) => {
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(d));
      if (m) resolve(m[0]);
    });
  });
  return { server, url };
}

async function launch(userDataDir, scale = phone.scale) {
  const executablePath = process.env.CHROMIUM || findOnPath('chromium');
  assert.ok(executablePath, 'chromium is not on PATH (apt-get install chromium)');
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launchPersistentContext(userDataDir, {
    executablePath, headless: true, args,
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: scale,
    hasTouch: true, isMobile: true,
  });
}

// The desktop window's pictures at the phone's pixel size: the menu, then the first seconds of play.
function nativeScreenshots(dir) {
  const menu = path.join(dir, 'native-menu.png'), play = path.join(dir, 'native-play.png');
  const script = path.join(dir, 'into-play.txt');
  fs.writeFileSync(script, [
    'wait 1.5', `screenshot ${menu}`, 'press buttonPlay', 'wait 0.5', 'press ss_buttonPlay', 'wait 0.5',
    'tap 0.5 0.5', 'wait 0.6', 'press tutorial_buttonOk', 'wait 2', `screenshot ${play}`, ''].join('\n'));
  execFileSync('xvfb-run', ['-a', '-s', `-screen 0 ${pixels.width}x${pixels.height}x24`, native, '--window',
                            '--size', `${pixels.width}x${pixels.height}`, '--script', script,
                            '--data-dir', path.join(dir, 'native-data'), '--seed', '1'], { stdio: ['ignore', 'ignore', 'inherit'] });
  return { menu: fs.readFileSync(menu), play: fs.readFileSync(play) };
}

// Mean difference per channel (0..255) of two pictures, both scaled to a coarse grid first: what
// the eye sees of the layout and colours, not the moving particles.
async function difference(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const load = (b64) => new Promise((ok, bad) => {
      const img = new Image();
      img.onload = () => ok(img);
      img.onerror = bad;
      img.src = 'data:image/png;base64,' + b64;
    });
    const [ia, ib] = await Promise.all([load(a), load(b)]);
    const w = 39, h = 84;
    const grid = (img) => {
      const c = document.createElement('canvas');
      c.width = w; c.height = h;
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      g.drawImage(img, 0, 0, w, h);
      return g.getImageData(0, 0, w, h).data;
    };
    const pa = grid(ia), pb = grid(ib);
    let sum = 0;
    for (let i = 0; i < pa.length; i += 4)
      for (let k = 0; k < 3; ++k) sum += Math.abs(pa[i + k] - pb[i + k]);
    return sum / (w * h * 3);
  }, [a.toString('base64'), b.toString('base64')]);
}

class Finger {
  constructor(cdp) { this.cdp = cdp; }
  async touch(type, x, y) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
  }
  async tap(x, y) {
    await this.touch('touchStart', x, y);
    await new Promise((r) => setTimeout(r, 60));
    await this.touch('touchEnd', x, y);
  }
  async swipe(x0, y0, x1, y1) {
    await this.touch('touchStart', x0, y0);
    for (let i = 1; i <= 6; ++i) {
      await new Promise((r) => setTimeout(r, 20));
      await this.touch('touchMove', x0 + ((x1 - x0) * i) / 6, y0 + ((y1 - y0) * i) / 6);
    }
    await this.touch('touchEnd', x1, y1);
  }
}

// Frames shown per second over three seconds, as this machine's software renderer draws them.
async function framesPerSecond(page) {
  const before = await page.evaluate(() => [window.sixlanes.frames, performance.now()]);
  await page.waitForTimeout(3000);
  const after = await page.evaluate(() => [window.sixlanes.frames, performance.now()]);
  assert.ok(after[0] > before[0], 'no frame was shown in three seconds');
  const size = await page.evaluate(() => `${Module.canvas.width}x${Module.canvas.height}`);
  return `${((1000 * (after[0] - before[0])) / (after[1] - before[1])).toFixed(1)} fps (canvas ${size})`;
}

const command = (page, line) => page.evaluate((l) => window.sixlanes.command(l), line);

async function until(page, what, check, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const state = (await command(page, 'state')).state;
    if (check(state)) return state;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}; state: ${JSON.stringify(state).slice(0, 400)}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function tapButton(page, finger, name) {
  const answer = await command(page, 'buttons');
  const button = answer.buttons.find((b) => b.name === name);
  assert.ok(button, `${name} is not among the buttons: ${answer.buttons.map((b) => b.name).join(', ')}`);
  const [x, y, w, h] = button.rect;
  await finger.tap((x + w / 2) * phone.width, (y + h / 2) * phone.height);
}

test('the page plays stage 1 by touch on a phone, and keeps the progress over a reload', { timeout: 240000 }, async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sixlanes-web-'));
  const { server, url } = await startServer();
  const context = await launch(path.join(dir, 'profile'));
  try {
    const page = context.pages()[0] || (await context.newPage());
    const problems = [];
    page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
    page.on('pageerror', (e) => problems.push(String(e)));
    let download = 0, gzipped = 0;
    page.on('response', async (r) => {
      try {
        const body = await r.body();
        download += body.length;
        gzipped += zlib.gzipSync(body, { level: 9 }).length;
      } catch {}
    });

    await page.goto(url);
    await page.waitForFunction(() => window.sixlanes && window.sixlanes.firstFrameMs, null, { timeout: 30000 });
    const firstFrame = await page.evaluate(() => window.sixlanes.firstFrameMs);
    console.log(`download: ${download} bytes, ${gzipped} gzipped; first frame ${firstFrame.toFixed(0)} ms after navigation`);

    const cdp = await context.newCDPSession(page);
    const finger = new Finger(cdp);
    await until(page, 'the main menu', (s) => s.panels.MainMenu === true);
    await page.waitForTimeout(500);
    const webMenu = await page.screenshot();

    await tapButton(page, finger, 'buttonPlay');
    // The game's sound has its context, running after the first touch. (Headless Chromium lets
    // audio run before any gesture, so the page's resume itself is not put to the test here.)
    await page.waitForFunction(() => {
      const states = window.sixlanes.audioStates();
      return states.length > 0 && states.every((st) => st === 'running');
    }, null, { timeout: 5000 });
    await until(page, 'the stage list', (s) => s.panels.StageSelect === true);
    await page.waitForTimeout(300);
    await tapButton(page, finger, 'ss_buttonPlay');
    await until(page, 'the get-ready screen', (s) => s.panels.getReadyPanel === true);
    await page.waitForTimeout(300);
    await finger.tap(phone.width / 2, phone.height / 2);
    await until(page, 'the tutorial', (s) => s.panels.tutorialPanel === true);
    await page.waitForTimeout(300);
    await tapButton(page, finger, 'tutorial_buttonOk');
    let state = await until(page, 'stage 1 in play', (s) => s.game.currentState === 'INGAME' && s.timeScale === 1);
    assert.strictEqual(state.game.selectedStageID, 0);

    // A tap on the left half: one lane to the left, no more.
    await page.waitForTimeout(500);
    const lane = (await command(page, 'state tank')).value.lane;
    await finger.tap(phone.width * 0.25, phone.height * 0.6);
    state = await until(page, 'the tank one lane further left', (s) => s.tank.lane !== lane);
    assert.strictEqual(state.tank.lane, lane - 1);
    await page.waitForTimeout(600);
    assert.strictEqual((await command(page, 'state tank')).value.lane, lane - 1);

    // A swipe to the right: a roll.
    await command(page, 'log');
    await finger.swipe(phone.width * 0.3, phone.height * 0.6, phone.width * 0.8, phone.height * 0.6);
    await page.waitForTimeout(300);
    const lines = JSON.stringify(await command(page, 'log'));
    assert.match(lines, /Roll right/, 'the swipe did not roll the tank');

    const webPlay = await page.screenshot();
    console.log(`play at ${pixels.width}x${pixels.height}: ${await framesPerSecond(page)}`);
    if (process.env.SIXLANES_KEEP) {
      fs.writeFileSync(path.join(dir, 'web-menu.png'), webMenu);
      fs.writeFileSync(path.join(dir, 'web-play.png'), webPlay);
    }

    // The same screens from the desktop window, at the same pixel size.
    const shots = nativeScreenshots(dir);
    const menuDiff = await difference(page, webMenu, shots.menu);
    const playDiff = await difference(page, webPlay, shots.play);
    const unlike = await difference(page, webMenu, shots.play);
    console.log(`screen difference from the desktop: menu ${menuDiff.toFixed(1)}, play ${playDiff.toFixed(1)}; menu against play ${unlike.toFixed(1)}`);
    assert.ok(menuDiff < 10, `the menu looks unlike the desktop's (${menuDiff.toFixed(1)})`);
    assert.ok(playDiff < 16, `play looks unlike the desktop's (${playDiff.toFixed(1)})`);
    assert.ok(unlike > menuDiff && unlike > playDiff, 'the comparison cannot tell the menu from play');

    // Win the stage at once (the frames run without drawing), then leave the page as a phone does.
    const win = await command(page, 'wait 50');
    assert.strictEqual(win.ok, true, JSON.stringify(win));
    state = (await command(page, 'state')).state;
    assert.strictEqual(state.stages[0].status, 'COMPLETE', 'stage 1 was not won');
    const persisted = await page.evaluate(() => window.sixlanes.persisted);
    await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
    await page.waitForFunction((n) => window.sixlanes.persisted > n, persisted, { timeout: 10000 });

    await page.reload();
    await page.waitForFunction(() => window.sixlanes && window.sixlanes.firstFrameMs, null, { timeout: 30000 });
    state = await until(page, 'the progress read back', (s) => s.stages && s.stages[0].status === 'COMPLETE', 5);
    assert.strictEqual(state.stages[1].status, 'AVAILABLE');

    // The service worker kept the files: without a network the game starts, with its progress.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.sixlanes && window.sixlanes.firstFrameMs, null, { timeout: 30000 });
    state = await until(page, 'the progress offline', (s) => s.stages && s.stages[0].status === 'COMPLETE', 5);
    await context.setOffline(false);
    assert.deepStrictEqual(problems, [], 'the console reported errors');
  } finally {
    await context.close();
    server.kill();
    if (!process.env.SIXLANES_KEEP) fs.rmSync(dir, { recursive: true, force: true });
    else console.log("kept " + dir);
  }
});

test('play at one pixel per CSS pixel; the canvas follows the pixel ratio and a turn to landscape', { timeout: 120000 }, async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'sixlanes-web-'));
  const { server, url } = await startServer();
  const context = await launch(path.join(dir, 'profile'), 1);
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(url);
    await page.waitForFunction(() => window.sixlanes && window.sixlanes.firstFrameMs, null, { timeout: 30000 });
    for (const line of ['wait 1.5', 'press buttonPlay', 'wait 0.5', 'press ss_buttonPlay', 'wait 0.5', 'tap 0.5 0.5',
                        'wait 0.6', 'press tutorial_buttonOk', 'wait 1'])
      assert.strictEqual((await command(page, line)).ok, true, line);
    assert.strictEqual((await command(page, 'state')).state.game.currentState, 'INGAME');
    assert.deepStrictEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [phone.width, phone.height]);
    console.log(`play at ${phone.width}x${phone.height}: ${await framesPerSecond(page)}`);

    // Turned to landscape: the canvas and the game's screen take the new size, as a window's resize.
    await page.setViewportSize({ width: phone.height, height: phone.width });
    const turned = await until(page, 'the landscape screen', (s) => s.screen.width === phone.height, 5);
    assert.deepStrictEqual(turned.screen, { width: phone.height, height: phone.width });
    assert.deepStrictEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [phone.height, phone.width]);
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
