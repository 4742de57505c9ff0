// Loads the web build in Debian's headless Chromium: the splash, a tap, the home page, and
// settings that outlive a reload. Judged by pixels of screenshots, not by a golden image.
//   node tests/web/smoke-test.mjs PAGE_FOLDER [SCREENSHOT_FOLDER]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {PNG} from 'pngjs';
import {chromium} from 'playwright-core';
import {findChromium, serveFolder} from './page-server.mjs';

const pageFolder = path.resolve(process.argv[2] || 'build-web');
const shotFolder = path.resolve(process.argv[3] || fs.mkdtempSync(path.join(os.tmpdir(), 'vantelle-web-')));
fs.mkdirSync(shotFolder, {recursive: true});
const VIEWPORT = {width: 450, height: 800};
const TIMEOUT_MS = 60000;

let passed = 0;
let failed = 0;
function check(name, ok, detail = '') {
  if (ok) {
    passed += 1;
    console.log(`ok   ${name}`);
  } else {
    failed += 1;
    console.log(`FAIL ${name}${detail ? ': ' + detail : ''}`);
  }
}

// The screenshot's pixel at a point given as fractions of the canvas.
function pixelReader(pngBytes) {
  const png = PNG.sync.read(pngBytes);
  return (fx, fy) => {
    const x = Math.min(png.width - 1, Math.floor(fx * png.width));
    const y = Math.min(png.height - 1, Math.floor(fy * png.height));
    const i = (png.width * y + x) * 4;
    return [png.data[i], png.data[i + 1], png.data[i + 2]];
  };
}

const near = (pixel, expected, tolerance) => pixel.every((value, i) => Math.abs(value - expected[i]) <= tolerance);
const describe = (pixel) => `rgb(${pixel.join(',')})`;

async function shot(page, name) {
  const bytes = await page.locator('#canvas').screenshot();
  fs.writeFileSync(path.join(shotFolder, name), bytes);
  return pixelReader(bytes);
}

// Frames keep coming until the pixels at the probe points stop changing between shots.
async function settledShot(page, name) {
  let previous = null;
  for (let attempt = 0; attempt < 20; attempt += 1) {
    const at = await shot(page, name);
    const probes = [[0.5, 0.5], [0.3, 0.45], [0.5, 0.2]].map(([x, y]) => at(x, y).join());
    if (previous && probes.join() === previous) return at;
    previous = probes.join();
    await page.waitForTimeout(250);
  }
  return shot(page, name);
}

function downloadSize() {
  let total = 0;
  const parts = [];
  for (const file of ['vantelle.wasm', 'vantelle.js', 'vantelle.data']) {
    const size = fs.statSync(path.join(pageFolder, file)).size;
    total += size;
    parts.push(`${file} ${(size / 1048576).toFixed(2)} MiB`);
  }
  console.log(`download size: ${(total / 1048576).toFixed(2)} MiB (${parts.join(', ')})`);
}

// The names of every node in the running scene.
async function sceneNames(page) {
  const json = await page.evaluate(() => Module.ccall('vantelleSceneTree', 'string', [], []));
  const names = new Set();
  const visit = (node) => {
    if (!node) return;
    names.add(node.name);
    (node.children || []).forEach(visit);
  };
  visit(JSON.parse(json));
  return names;
}

async function openGame(page, url) {
  const loadStart = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.vantelleFirstFrameMs !== undefined, null, {timeout: TIMEOUT_MS});
  const firstFrame = await page.evaluate(() => window.vantelleFirstFrameMs);
  return {firstFrameMs: firstFrame, wallMs: Date.now() - loadStart};
}

async function main() {
  downloadSize();
  const server = await serveFolder(pageFolder);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
      '--autoplay-policy=no-user-gesture-required'],
  });
  const errors = [];
  try {
    const context = await browser.newContext({viewport: VIEWPORT, hasTouch: true});
    const page = await context.newPage();
    page.on('pageerror', (error) => errors.push(String(error)));
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
      if (process.env.VERBOSE) console.log(`page: ${message.text()}`);
    });
    page.on('response', (response) => {
      if (response.status() >= 400) errors.push(`${response.status()} for ${response.url()}`);
    });

    const timing = await openGame(page, url);
    console.log(`first frame ${Math.round(timing.firstFrameMs)} ms after navigation (page loaded in ${timing.wallMs} ms)`);
    check('the loading progress reached the whole download',
      await page.evaluate(() => window.vantelleLoadedShare) === 1);
    check('the loading screen is gone after the first frame',
      await page.locator('#loading').evaluate((element) => getComputedStyle(element).display === 'none'));
    const box = await page.locator('#canvas').boundingBox();
    check('the canvas fills the portrait page', box && Math.round(box.width) === VIEWPORT.width &&
      Math.round(box.height) === VIEWPORT.height, JSON.stringify(box));

    // The splash: Zuli's face in the middle and her brown hair beside it.
    const splash = await shot(page, 'splash.png');
    check('the first scene is the splash', (await sceneNames(page)).has('splashPicture'));
    check('the splash shows the heroine\'s face', near(splash(0.5, 0.5), [246, 210, 184], 30), describe(splash(0.5, 0.5)));
    check('the splash shows her hair', near(splash(0.3, 0.45), [94, 57, 40], 40), describe(splash(0.3, 0.45)));

    await page.touchscreen.tap(VIEWPORT.width / 2, VIEWPORT.height / 2);
    await page.mouse.click(VIEWPORT.width / 2, VIEWPORT.height / 2);
    check('sound plays after the first tap', await page.evaluate(() =>
      Boolean(Module.SDL2 && Module.SDL2.audioContext) && Module.SDL2.audioContext.state === 'running'));
    // The home page: a sky from light blue to pink behind the game's name.
    let home = null;
    for (let waited = 0; waited < 15000; waited += 500) {
      home = await settledShot(page, 'home.png');
      if (near(home(0.5, 0.5), [207, 186, 227], 30)) break;
      await page.waitForTimeout(500);
    }
    check('the home page is running', (await sceneNames(page)).has('P001'));
    check('the home page sky is lilac in the middle', near(home(0.5, 0.5), [207, 186, 227], 30), describe(home(0.5, 0.5)));
    check('the home page sky is blue at the top', near(home(0.5, 0.02), [161, 213, 254], 30), describe(home(0.5, 0.02)));
    check('the home page sky is pink at the bottom', near(home(0.5, 0.98), [253, 159, 200], 30), describe(home(0.5, 0.98)));
    let titlePixels = 0;
    for (let x = 0.1; x < 0.9; x += 0.005) {
      const pixel = home(x, 0.375);
      if (near(pixel, [232, 74, 138], 45) || near(pixel, [255, 255, 255], 20)) titlePixels += 1;
    }
    check('the game\'s name is drawn across the home page', titlePixels > 10, `${titlePixels} title pixels`);

    // Fonts come with the page: the house font by name, the fallback for what it lacks.
    const fontFile = (family) => page.evaluate((name) => Module.ccall('vantelleFontFile', 'string', ['string'], [name]), family);
    const fontFileFor = (code) => page.evaluate((c) => Module.ccall('vantelleFontFileFor', 'string', ['number'], [c]), code);
    check('labels of the default family get the house font', await fontFile('') === '/assets/fonts/Comfortaa-Regular.ttf',
      await fontFile(''));
    check('a family the page lacks falls back to the house font', await fontFile('Times New Roman') ===
      '/assets/fonts/Comfortaa-Regular.ttf', await fontFile('Times New Roman'));
    check('characters the house font lacks come from the bundled fallback', await fontFileFor(0x2603) ===
      '/fonts/DejaVuSans.ttf', await fontFileFor(0x2603));

    // A wide desktop window: the game stays upright in the middle at the page's height.
    await page.setViewportSize({width: 1200, height: 600});
    await page.waitForFunction(() => document.getElementById('canvas').getBoundingClientRect().height === 600,
      null, {timeout: 5000}).catch(() => {});
    const wide = await page.locator('#canvas').boundingBox();
    check('a wide page gets a centred portrait canvas', wide && Math.round(wide.height) === 600 &&
      Math.round(wide.width) === 337 && Math.abs(wide.x + wide.width / 2 - 600) <= 1, JSON.stringify(wide));
    const resized = await settledShot(page, 'home-wide.png');
    check('the home page is drawn again at the new size', near(resized(0.5, 0.02), [161, 213, 254], 30),
      describe(resized(0.5, 0.02)));
    await page.setViewportSize(VIEWPORT);

    // Settings written through the game's store reach the browser's storage and come back.
    const marker = `checked-${Date.now()}`;
    const stored = page.evaluate(() => new Promise((resolve) => { Module.onStorageSaved = resolve; }));
    const written = await page.evaluate((value) =>
      Module.ccall('vantelleStoreSetting', 'number', ['string', 'string'], ['smokeTest', value]), marker);
    check('the setting is written', written === 1);
    await stored;
    await page.reload();
    await page.waitForFunction(() => window.vantelleFirstFrameMs !== undefined, null, {timeout: TIMEOUT_MS});
    const readBack = await page.evaluate(() => Module.ccall('vantelleStoredSetting', 'string', ['string'], ['smokeTest']));
    check('the setting survives a reload', readBack === marker, `read "${readBack}"`);

    // Escape is the back key: the page must stay and keep drawing.
    await page.keyboard.press('Escape');
    await page.evaluate(() => {
      // Emscripten's export replaces itself on its first call; count around whatever it is now.
      let deliver = Module._vantelleBackPressed;
      window.backPresses = 0;
      const counting = () => {
        window.backPresses += 1;
        Module._vantelleBackPressed = deliver;
        deliver();
        deliver = Module._vantelleBackPressed;
        Module._vantelleBackPressed = counting;
      };
      Module._vantelleBackPressed = counting;
    });
    for (let press = 0; press < 2; press += 1) {
      await page.mouse.click(VIEWPORT.width / 2, VIEWPORT.height * 0.9);
      await page.goBack({timeout: 2000}).catch(() => {});
      await page.waitForFunction((n) => window.backPresses === n, press + 1, {timeout: 5000}).catch(() => {});
    }
    check('each back navigation reaches the game as the back key',
      await page.evaluate(() => window.backPresses).catch(() => -1) === 2);
    check('back navigation keeps the game on the page', page.url() === url, page.url());

    // The page's query holds the host's options: the engine demo, without sound.
    const demo = await context.newPage();
    demo.on('pageerror', (error) => errors.push(String(error)));
    await openGame(demo, `${url}?demo&mute`);
    check('?demo runs the engine demo', (await sceneNames(demo)).has('sprite1'));
    check('?mute opens no sound', await demo.evaluate(() => !(Module.SDL2 && Module.SDL2.audioContext)));
    await demo.close();
    check('the page reported no errors', errors.length === 0, errors.join(' | '));
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`screenshots in ${shotFolder}`);
  console.log(`web smoke test: ${failed === 0 ? 'all' : failed + ' of'} ${passed + failed} checks ${failed === 0 ? 'passed' : 'failed'}`);
  process.exitCode = failed === 0 ? 0 : 1;
}

main().catch((error) => {
  console.error(error);
  console.log('web smoke test: stopped by an error');
  process.exitCode = 1;
});
