// The web page in a real browser (Debian's Chromium, driven by playwright-core): typed notes give
// the native run's bytes through the download buttons and its pixels on the screen, an opened
// text file gives the command line's picture, picture files are viewed or refused with the
// reader's message, a trap is recovered from, the keyboard reaches every control in order; and
// the page's budgets are measured and printed. A screenshot is kept.
//   node tests/web/browser.mjs SITE_DIR BORVALE_EXECUTABLE SCREENSHOT
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { chromium } from 'playwright-core';

const [siteDir, executableArgument, screenshot] = process.argv.slice(2);
const executable = resolve(executableArgument);
const work = mkdtempSync(join(tmpdir(), 'borvale-browser-'));

// The browser: BORVALE_CHROMIUM, or chromium on the PATH.
function findChromium() {
  if (process.env.BORVALE_CHROMIUM) return process.env.BORVALE_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    try {
      if (statSync(join(dir, 'chromium')).isFile()) return join(dir, 'chromium');
    } catch {}
  }
  throw new Error('chromium is not on the PATH (Debian: chromium); or set BORVALE_CHROMIUM');
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
                '.webmanifest': 'application/manifest+json' };
const missing = [];  // what the page asked for and the server did not have
const served = new Map();  // files served in place of the site's, by their paths
const server = createServer((request, response) => {
  const name = new URL(request.url, 'http://localhost').pathname.replace(/^\/$/, '/index.html');
  try {
    const body = served.get(name) ?? readFileSync(join(siteDir, name.replace(/\.\./g, '')));
    response.writeHead(200, { 'content-type': types[extname(name)] || 'application/octet-stream' });
    response.end(body);
  } catch {
    missing.push(name);
    response.writeHead(404);
    response.end();
  }
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const url = `http://127.0.0.1:${server.address().port}/`;

// The native run's files for `bytes` under the picture name `name`.
function native(bytes, name) {
  writeFileSync(join(work, 'note.txt'), bytes);
  execFileSync(executable, ['--png', 'note.txt', name], { cwd: work, stdio: 'ignore' });
  const tiPicName = name.length < 5 ? `${name}00000.86i` : `${name}.86i`;
  return { tiPic: readFileSync(join(work, tiPicName)), bmp: readFileSync(join(work, `${name}.bmp`)),
           png: readFileSync(join(work, `${name}.png`)), tiPicName };
}

let passed = 0;
let failed = 0;
let pageErrors = [];  // what the page's scripts threw, or logged as errors, in the check
// Runs the check `what` (only those whose name holds BORVALE_CHECK, when that is set).
async function check(what, test) {
  if (process.env.BORVALE_CHECK && !what.includes(process.env.BORVALE_CHECK)) return;
  try {
    await freshPage();
    await test();
    ++passed;
    console.log(`ok: ${what}`);
  } catch (error) {
    ++failed;
    console.log(`FAILED: ${what}: ${error.message}`);
    for (const line of pageErrors) console.log(`  the page: ${line}`);
  }
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}

const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
// Each check has a page of its own, loaded afresh: downloads and state do not carry over.
let page;
let context;
async function freshPage() {
  if (context) await context.close();
  context = await browser.newContext({ acceptDownloads: true, viewport: { width: 1280, height: 900 } });
  page = await context.newPage();
  pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(String(error)));
  page.on('console', (message) => message.type() === 'error' && pageErrors.push(message.text()));
  await page.goto(url);
  await page.waitForFunction(() => window.borvaleTimings.length > 0);
}
await freshPage();

// Two frames of `target` later: a resize has reached the page, which has drawn again.
async function afterFrames(target) {
  await target.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}
async function renders() {
  return page.evaluate(() => window.borvaleTimings.length);
}
async function waitForPicture(after) {
  await page.waitForFunction((n) => window.borvaleTimings.length > n, after);
}
async function type(note, name) {
  const before = await renders();
  await page.fill('#note', note);  // first: it ends the use of an opened file
  await page.fill('#name', name);
  await waitForPicture(before + 1);
  await page.waitForTimeout(20);  // both changes drawn
}
async function downloaded(button) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}
// The screen's pixels as the canvas bytes: the middle of each 6 x 7 block, dark or not.
async function screenPixels() {
  return Buffer.from(await page.evaluate(() => {
    const context = document.getElementById('screen').getContext('2d');
    const image = context.getImageData(0, 0, 768, 441).data;
    const pixels = new Array(1008).fill(0);
    for (let y = 0; y < 63; ++y) {
      for (let x = 0; x < 128; ++x) {
        const at = ((y * 7 + 3) * 768 + x * 6 + 2) * 4;
        if (image[at] < 0x80) pixels[y * 16 + (x >> 3)] |= 0x80 >> (x & 7);
      }
    }
    return pixels;
  }));
}
const pictureOf = (tiPic) => tiPic.subarray(70, 70 + 1008);

await check('the module and the page within their budgets', async () => {
  const module = statSync(join(siteDir, 'borvale.wasm')).size;
  const files = readdirSync(siteDir).reduce((sum, file) => sum + statSync(join(siteDir, file)).size, 0);
  const [first, loaded] = await page.evaluate(() => [
    performance.getEntriesByName('borvale-first-picture')[0].startTime,
    performance.getEntriesByType('navigation')[0].loadEventEnd,
  ]);
  console.log(`budget: module ${module} bytes (at most 98304), page files ${files} bytes ` +
              `(at most 153600), first picture ${first.toFixed(1)} ms after the page began ` +
              `loading, ${(first - loaded).toFixed(1)} ms after it had loaded`);
  expect(module <= 98304, 'the module is larger than 96 KB');
  expect(files <= 153600, 'the page files are larger than 150 KB');
});

const notes = [
  ['Forces\n:b 0 6 40 8:\n:g 2 8:F = m * a\n:c 100 30 20:', 'pic01'],
  ['', 'ab'],
  [':l 0 0 2147483520 1056964545::a 2 45 44 57:\nafter the arrow', 'lines'],
  ['caf\u00e9 and \u2192 arrows\n:h 0 60 128:', 'text2'],
  [readFileSync(join(siteDir, '..', '..', 'examples', 'notes.txt'), 'latin1'), 'notes'],
];
for (const [note, name] of notes) {
  await check(`typing ${JSON.stringify(note.slice(0, 24))} gives the native bytes and pixels`, async () => {
    await type(note, name);
    const bytes = Buffer.from(note, 'latin1').map((b, i) => (note.charCodeAt(i) > 0xff ? 0x3f : b));
    const expected = native(bytes, name);
    const tiPic = await downloaded('#save-pic');
    const bmp = await downloaded('#save-bmp');
    expect(tiPic.name === expected.tiPicName, `named ${tiPic.name}, not ${expected.tiPicName}`);
    expect(Buffer.compare(tiPic.bytes, expected.tiPic) === 0, 'the calculator file differs');
    expect(bmp.name === `${name}.bmp` && Buffer.compare(bmp.bytes, expected.bmp) === 0,
           'the preview differs');
    expect(Buffer.compare(await screenPixels(), pictureOf(expected.tiPic)) === 0,
           'the screen shows other pixels');
    const png = await downloaded('#save-png');
    expect(png.name === `${name}.png` && Buffer.compare(png.bytes, expected.png) === 0,
           'the PNG differs');
  });
}

// A picture name with a folder: the command line writes into the folder, a browser saves the
// same bytes under the last component, and the buttons say so.
await check('a picture name with a folder downloads as its last component', async () => {
  mkdirSync(join(work, 'dir'), { recursive: true });
  const expected = native(Buffer.from('in a folder :c 30 30 9:'), 'dir/sub');
  await type('in a folder :c 30 30 9:', 'dir/sub');
  expect(await page.textContent('#pic-name') === 'sub.86i', `the button says ${await page.textContent('#pic-name')}`);
  for (const [button, name, bytes] of [['#save-pic', 'sub.86i', expected.tiPic],
                                       ['#save-bmp', 'sub.bmp', expected.bmp], ['#save-png', 'sub.png', expected.png]]) {
    const file = await downloaded(button);
    expect(file.name === name && Buffer.compare(file.bytes, bytes) === 0, `${name} is ${file.name}, or differs`);
  }
});

await check('the variable-name warning as the command line gives it', async () => {
  await type('x', '1abc');
  const shown = await page.textContent('#warning');
  expect(shown === 'Warning: the calculator will refuse the variable name "1abc0": it does not ' +
                   'start with a letter', `the page says: ${shown}`);
});

await check('an opened text file gives the command line\'s picture of its bytes', async () => {
  const bytes = Buffer.from('raw\r\nbytes \x80\x81:c 64 31 20:\x1a not this', 'latin1');
  writeFileSync(join(work, 'opened.txt'), bytes);
  await type('', 'opened');
  const before = await renders();
  await page.setInputFiles('#open', join(work, 'opened.txt'));
  await waitForPicture(before);
  const expected = native(bytes, 'opened');
  const tiPic = await downloaded('#save-pic');
  expect(Buffer.compare(tiPic.bytes, expected.tiPic) === 0, 'the calculator file differs');
  const status = await page.textContent('#status');
  expect(status.startsWith('Converting opened.txt byte for byte'), `the page says: ${status}`);
});

await check('a picture file is shown, a broken one refused with the reader\'s message', async () => {
  const expected = native(Buffer.from(':b 3 3 60 40::c 90 30 25:'), 'shown');
  const good = expected.tiPic;
  writeFileSync(join(work, 'shown.86i'), good);
  await page.setInputFiles('#open', join(work, 'shown.86i'));
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Showing'));
  expect(Buffer.compare(await screenPixels(), pictureOf(good)) === 0, 'the screen shows other pixels');
  // Its other formats: the preview and the screen of its picture.
  const bmp = await downloaded('#save-bmp');
  const png = await downloaded('#save-png');
  expect(bmp.name === 'shown.bmp' && Buffer.compare(bmp.bytes, expected.bmp) === 0, 'the preview differs');
  expect(png.name === 'shown.png' && Buffer.compare(png.bytes, expected.png) === 0, 'the screen differs');
  const broken = Buffer.from(good);
  broken[500] ^= 1;
  writeFileSync(join(work, 'broken.86i'), broken);
  await page.setInputFiles('#open', join(work, 'broken.86i'));
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Error'));
  const status = await page.textContent('#status');
  expect(status === 'Error in reading picture file broken.86i: its checksum is wrong', status);
  // A file of 50 MB is too long for a picture file, as the command line says, not out of memory.
  writeFileSync(join(work, 'huge.86i'), Buffer.concat([good, Buffer.alloc(50 << 20)]));
  await page.setInputFiles('#open', join(work, 'huge.86i'));
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('huge.86i'));
  const huge = await page.textContent('#status');
  expect(huge === 'Error in reading picture file huge.86i: it is longer than a picture file', huge);
});

// An opened colour picture is shown in its own ink, the calculator and the ink follow it, and its
// description names them.
await check('an opened colour picture is shown in its own ink, and the settings follow it', async () => {
  writeFileSync(join(work, 'red.txt'), ':b 3 3 60 40:');
  execFileSync(executable, ['--model', '84pce', '--color', 'red', 'red.txt', 'Pic2'], { cwd: work, stdio: 'ignore' });
  await page.setInputFiles('#open', join(work, 'Pic2.8ci'));
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Showing'));
  const got = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let red = 0;
    for (let at = 0; at < box.length; at += 4) red += box[at] === 255 && box[at + 1] === 0 && box[at + 2] === 0;
    return { red, model: document.getElementById('model').selectedOptions[0].text,
             ink: document.getElementById('color').selectedOptions[0].text,
             label: canvas.getAttribute('aria-label') };
  });
  expect(got.red > 0, 'no red on the screen');
  expect(got.model.startsWith('TI-84 Plus CE') && got.ink === 'red', `the settings are ${got.model}, ${got.ink}`);
  expect(got.label.includes('Pic2.8ci') && got.label.includes('red'), `the description is "${got.label}"`);
});

// A text file over 64 KB is converted as the file, not put in the box: the box keeps the note
// and says what the screen shows, and offers the file's text.
await check('a text file over 64 KB is converted as the file, and offered as text', async () => {
  await type('my own note', 'big');
  const big = Buffer.from(Array.from({ length: 5000 }, (_, i) => `line ${i} :c 60 30 ${i % 30}:`).join('\n'));
  expect(big.length > 65536, 'the file is not over 64 KB');
  writeFileSync(join(work, 'big.txt'), big);
  execFileSync(executable, ['big.txt', 'big'], { cwd: work, stdio: 'ignore' });
  const before = await renders();
  await page.setInputFiles('#open', join(work, 'big.txt'));
  await waitForPicture(before);
  const tiPic = await downloaded('#save-pic');
  expect(Buffer.compare(tiPic.bytes, readFileSync(join(work, 'big00000.86i'))) === 0, 'the file converts otherwise');
  const shown = await page.evaluate(() => [document.getElementById('note').value,
                                           document.getElementById('file-note').hidden]);
  expect(shown[0] === 'my own note' && shown[1] === false, `the box holds "${shown[0]}", its line hidden ${shown[1]}`);
  await page.click('#edit-file');
  await page.waitForFunction((n) => document.getElementById('note').value.length === n, big.length);
  expect(await page.isHidden('#file-note'), 'the line stays after the file became the note');
});

// A group file is shown picture by picture, each as the command line reads it.
await check('a group file is shown picture by picture', async () => {
  writeFileSync(join(work, 'group.txt'), 'first :c 30 30 20:\x0csecond :b 5 5 50 30:\x0cthird');
  execFileSync(executable, ['--pages', '--model', '86', 'group.txt', 'grouped'], { cwd: work, stdio: 'ignore' });
  await page.setInputFiles('#open', join(work, 'grouped.86g'));
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('picture 1 of 3'));
  const names = await page.$$eval('#pictures button', (all) => all.map((b) => b.textContent));
  expect(names.join() === 'grouped1,grouped2,grouped3', `the pictures are ${names}`);
  await page.click('#pictures button:nth-child(2)');
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('picture 2 of 3: grouped2'));
  const second = readFileSync(join(work, 'grouped-2.86i')).subarray(73, 73 + 1008);
  expect(Buffer.compare(await screenPixels(), second) === 0, 'the second picture shows other pixels');
  expect(await page.isDisabled('#save-pic'), 'the note\'s downloads stay open under a group');
  const bmp = await downloaded('#save-bmp');
  expect(bmp.name === 'grouped-2.bmp' &&
         Buffer.compare(bmp.bytes, readFileSync(join(work, 'grouped-2.bmp'))) === 0, 'the preview differs');
});

// After the first visit the page works with no network, a reload included.
await check('the page works offline after its first visit', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.borvaleTimings.length > 0);
  await type('offline :c 20 20 10:', 'offline');
  const tiPic = await downloaded('#save-pic');
  await context.setOffline(false);
  const expected = native(Buffer.from('offline :c 20 20 10:'), 'offline');
  expect(Buffer.compare(tiPic.bytes, expected.tiPic) === 0, 'the calculator file differs offline');
});

// The downloads are of what the screen shows, or disabled with the reason: after a picture file
// is shown, and while the picture name is one the command line refuses.
await check('the downloads are of the screen, or disabled with the reason', async () => {
  const good = native(Buffer.from(':c 60 30 20:'), 'viewed').tiPic;
  writeFileSync(join(work, 'viewed.86i'), good);
  await page.setInputFiles('#open', join(work, 'viewed.86i'));
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Showing'));
  expect(await page.isDisabled('#save-pic'), 'the note\'s download stays open under a shown file');
  expect((await page.textContent('#downloads-reason')).includes('viewed.86i'), 'no reason given');
  await type('again', 'again');
  expect(!(await page.isDisabled('#save-pic')), 'a new note leaves the downloads disabled');
  const before = await renders();
  await page.fill('#name', 'ab/');
  await page.waitForFunction(() => document.getElementById('save-pic').disabled);
  expect(await page.getAttribute('#name', 'aria-invalid') === 'true', 'the name is not marked invalid');
  expect((await page.textContent('#downloads-reason')).length > 0, 'no reason given');
  expect(await renders() === before, 'a refused name drew a picture');
});

// The note, the name and the options come back on a reload; nothing the page asks for is missing
// (the favicon and the manifest among them).
await check('the note and its settings come back on a reload', async () => {
  await type('kept :c 40 30 10:', 'Pic4');
  await page.selectOption('#model', { index: 5 });  // the TI-83 Plus
  await page.check('#pages');
  await page.waitForTimeout(50);
  await page.reload();
  await page.waitForFunction(() => window.borvaleTimings.length > 0);
  await page.waitForFunction(() => document.getElementById('model').value === '5');
  expect(await page.inputValue('#note') === 'kept :c 40 30 10:', 'the note is lost');
  expect(await page.inputValue('#name') === 'Pic4', 'the name is lost');
  expect(await page.isChecked('#pages'), 'the pages are off');
  await page.waitForFunction(() => document.getElementById('pic-name').textContent === 'Pic4.8xi');
  expect(missing.length === 0, `the page asked for what is not there: ${missing}`);
});

await check('a trap (out of memory) restarts the converter, which then works', async () => {
  // The worker, served with a module that traps on a note that says so, takes a note of more
  // lines than the page's own thread reads in a task.
  const worker = readFileSync(join(siteDir, 'worker.js'), 'utf8');
  const trapping = worker.replace('const result = (await ready).answer(data);',
      "if (data.kind === 'convert' && new TextDecoder().decode(data.text).includes('trap here')) " +
      "throw new WebAssembly.RuntimeError('unreachable');\n$&");
  expect(trapping !== worker, 'the worker has no answer to put a trap before');
  served.set('/worker.js', trapping);
  try {
    await freshPage();
    const long = Buffer.from(`${'long note\n'.repeat(1000)}:c 60 30 20:`);
    writeFileSync(join(work, 'trap.txt'), Buffer.concat([long, Buffer.from('trap here')]));
    writeFileSync(join(work, 'long.txt'), long);
    await page.setInputFiles('#open', join(work, 'trap.txt'));
    await page.waitForFunction(
        () => document.getElementById('status').textContent.includes('ran out of memory'));
    expect(await page.isDisabled('#save-pic'), 'the downloads are of the note before');
    await page.setInputFiles('#open', join(work, 'long.txt'));
    await page.waitForFunction(() => !document.getElementById('save-pic').disabled);
    const tiPic = await downloaded('#save-pic');
    expect(Buffer.compare(tiPic.bytes, native(long, 'pic01').tiPic) === 0, 'the calculator file differs');
  } finally {
    served.clear();
  }
});

await check('a note of 64 MB converts, and a longer one is refused with the reason', async () => {
  const longest = Buffer.alloc(64 << 20, 0x20);
  Buffer.from(':c 64 31 30::l 0 0 127 62:last').copy(longest, longest.length - 40);
  writeFileSync(join(work, 'longest.txt'), longest);
  // The main thread's tasks of 50 ms or more (the browser reports no shorter ones).
  await page.evaluate(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map((e) => e.duration)))
      .observe({ type: 'longtask' });
  });
  await page.setInputFiles('#open', join(work, 'longest.txt'));
  await page.waitForFunction(() => document.getElementById('pic-name').textContent === 'pic01.86i' &&
                                   window.borvaleTimings.length > 1, null, { timeout: 60000 });
  const longTasks = await page.evaluate(() => window.longTasks);
  console.log(`budget: the main thread's longest task as a note of 64 MB converts: ` +
              `${longTasks.length === 0 ? 'under 50' : Math.max(...longTasks).toFixed(0)} ms ` +
              `(at most 100 ms); the picture took ${(await page.evaluate(() => window.borvaleTimings.at(-1))).toFixed(0)} ms`);
  const tiPic = await downloaded('#save-pic');
  expect(Buffer.compare(tiPic.bytes, native(longest, 'pic01').tiPic) === 0, 'the calculator file differs');
  writeFileSync(join(work, 'longer.txt'), Buffer.concat([longest, Buffer.from('x')]));
  await page.setInputFiles('#open', join(work, 'longer.txt'));
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Error'));
  const status = await page.textContent('#status');
  expect(status === 'Error in reading text file longer.txt: it is longer than 64 MB, the most the ' +
                    'page converts (the command line converts it)', `the page says: ${status}`);
  expect(await page.isDisabled('#save-pic'), 'the downloads are of another note');
});

// The calculators of the model table: each gives the command line's files for --model, the
// colour screen in the chosen ink, and the screen of the calculator's size.
await check('each calculator and ink gives the command line\'s files', async () => {
  const options = await page.$$eval('#model option', (all) => all.map((o) => o.textContent));
  expect(options.length === 13 && options[0].includes('(the default)'), `the calculators: ${options}`);
  const note = 'Forces\n:b 0 6 40 8:\n:c 100 30 20:';
  for (const [option, color, file] of [['84p', null, 'Pic3.8xi'], ['89', null, 'forces.89i'],
                                       ['84pce', 'red', 'Pic1.8ci']]) {
    const index = options.findIndex((text) => text.endsWith(`(--model ${option})`));
    const before = await renders();
    await page.selectOption('#model', String(index));
    if (color) {
      expect(!(await page.isDisabled('#color')), 'the ink stays disabled on a colour screen');
      await page.selectOption('#color', { label: color });
    }
    const name = file.slice(0, file.indexOf('.'));
    await type(note, name);
    await waitForPicture(before + 1);
    const args = ['--model', option, ...(color ? ['--color', color] : []), '--png', 'note.txt', name];
    writeFileSync(join(work, 'note.txt'), note);
    execFileSync(executable, args, { cwd: work, stdio: 'ignore' });
    const tiPic = await downloaded('#save-pic');
    const bmp = await downloaded('#save-bmp');
    expect(tiPic.name === file, `the file is ${tiPic.name}`);
    expect(Buffer.compare(tiPic.bytes, readFileSync(join(work, file))) === 0, `--model ${option}: the calculator file differs`);
    expect(Buffer.compare(bmp.bytes, readFileSync(join(work, `${name}.bmp`))) === 0, `--model ${option}: the preview differs`);
    const png = await downloaded('#save-png');
    expect(png.name === `${name}.png` && Buffer.compare(png.bytes, readFileSync(join(work, `${name}.png`))) === 0,
           `--model ${option}: the screen differs`);
  }
  const size = await page.$eval('#screen', (canvas) => [canvas.width, canvas.height]);
  expect(size[0] === 132 * 5 && size[1] === 82 * 5, `the colour screen is ${size}`);

});


// The whole colour screen (#scale, --scale 1): the command line's files, a screen of 265 x 165
// canvas pixels; the scale waits, disabled, on the other calculators. (A page of its own: a
// browser may drop a download among many in a row.)
await check('the whole colour screen gives the command line\'s files', async () => {
  const options = await page.$$eval('#model option', (all) => all.map((o) => o.textContent));
  expect(await page.isDisabled('#scale'), 'the scale is enabled on the default screen');
  const note = 'Forces\n:b 0 6 40 8:\n:c 100 30 20:\n:l 0 0 264 164:';
  await page.selectOption('#model', String(options.findIndex((text) => text.endsWith('(--model 84pce)'))));
  expect(!(await page.isDisabled('#scale')), 'the scale stays disabled on a colour screen');
  await page.selectOption('#scale', '1');
  await type(note, 'Pic1');
  writeFileSync(join(work, 'note.txt'), note);
  execFileSync(executable, ['--model', '84pce', '--scale', '1', '--png', 'note.txt', 'Pic1'],
               { cwd: work, stdio: 'ignore' });
  for (const [button, file] of [['#save-pic', 'Pic1.8ci'], ['#save-bmp', 'Pic1.bmp'], ['#save-png', 'Pic1.png']]) {
    const got = await downloaded(button);
    expect(got.name === file && Buffer.compare(got.bytes, readFileSync(join(work, file))) === 0,
           `--scale 1: ${file} differs`);
  }
  const whole = await page.$eval('#screen', (canvas) => [canvas.width, canvas.height]);
  expect(whole[0] % 265 === 0 && whole[1] % 165 === 0, `the whole colour screen is ${whole}`);
});

// With pages, each page is shown small and chosen by a click, with its downloads, and the
// group file; a note of more pages than the calculator's group holds gets the command line's
// error and no downloads.
await check('pages: each page shown, its files and the group file as --pages writes them', async () => {
  const course = readFileSync(join(siteDir, '..', '..', 'examples', 'course.txt'));
  await page.check('#pages');
  await type(course.toString('latin1'), 'course');
  writeFileSync(join(work, 'course.txt'), course);
  execFileSync(executable, ['--pages', '--png', 'course.txt', 'course'], { cwd: work, stdio: 'ignore' });
  const labels = await page.$$eval('#pictures button', (all) => all.map((b) => b.textContent));
  expect(labels.join() === 'Page 1,Page 2,Page 3', `the pages are ${labels}`);
  for (const k of [2, 3, 1]) {
    await page.click(`#pictures button:nth-child(${k})`);
    expect(await page.getAttribute(`#pictures button:nth-child(${k})`, 'aria-pressed') === 'true',
           `page ${k} is not marked`);
    const tiPic = await downloaded('#save-pic');
    expect(tiPic.name === `course-${k}.86i` &&
           Buffer.compare(tiPic.bytes, readFileSync(join(work, `course-${k}.86i`))) === 0,
           `page ${k}: the calculator file differs`);
    expect(Buffer.compare(await screenPixels(), pictureOf(tiPic.bytes)) === 0, `page ${k}: the screen differs`);
    for (const [button, extension] of [['#save-bmp', 'bmp'], ['#save-png', 'png']]) {
      const file = await downloaded(button);
      expect(file.name === `course-${k}.${extension}` &&
             Buffer.compare(file.bytes, readFileSync(join(work, `course-${k}.${extension}`))) === 0,
             `page ${k}: the ${extension} differs`);
    }
  }
  const group = await downloaded('#save-group');
  expect(group.name === 'course.86g' && Buffer.compare(group.bytes, readFileSync(join(work, 'course.86g'))) === 0,
         'the group file differs');
  // The TI-83's group holds 10 pictures: 11 pages are the command line's error.
  const options = await page.$$eval('#model option', (all) => all.map((o) => o.textContent));
  await page.selectOption('#model', String(options.findIndex((text) => text.endsWith('(--model 83)'))));
  await page.fill('#name', 'Pic1');
  await page.fill('#note', 'page\f'.repeat(10) + 'last');
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Error'));
  expect(await page.textContent('#status') === 'Error: the note needs 11 pages, more than a group file holds (10)',
         await page.textContent('#status'));
  expect(await page.isDisabled('#save-pic') && await page.isDisabled('#save-group'), 'the downloads stay open');
  // Without pages the same note is one picture again.
  await page.uncheck('#pages');
  await page.waitForFunction(() => !document.getElementById('save-pic').disabled);
  expect(await page.isHidden('#save-group') && (await page.$$('#pictures button')).length === 0,
         'the pages stay after --pages is off');
});

// The pointer over the screen shows its canvas pixel; a click puts "x y" into the note at the
// caret, and the screen's description follows the note.
await check('the pointer shows its pixel; a click changes nothing, Alt+click puts it in, undo takes it out', async () => {
  await type(':c ', 'pointer');
  // The middle of block (30, 12), inside the screen's border; it may be drawn smaller than its
  // pixels.
  const { left, top, scale } = await page.$eval('#screen', (canvas) => {
    const box = canvas.getBoundingClientRect();
    return { left: box.left + canvas.clientLeft, top: box.top + canvas.clientTop,
             scale: canvas.clientWidth / canvas.width };
  });
  const x = left + (30 * 6 + 3) * scale;
  const y = top + (12 * 7 + 3) * scale;
  await page.mouse.move(x, y);
  const shown = await page.textContent('#pointer');
  expect(shown === 'x 30, y 12', `the pointer shows "${shown}"`);
  await page.evaluate(() => {
    const note = document.getElementById('note');
    note.setSelectionRange(note.value.length, note.value.length);
  });
  await page.mouse.click(x, y);
  await page.mouse.click(x, y);  // a tap, twice
  await page.waitForTimeout(50);
  const untouched = await page.inputValue('#note');
  expect(untouched === ':c ', `a click changed the note to "${untouched}"`);
  const before = await renders();
  await page.keyboard.down('Alt');
  await page.mouse.click(x, y);
  await page.keyboard.up('Alt');
  await waitForPicture(before);
  const value = await page.inputValue('#note');
  expect(value === ':c 30 12', `the note is "${value}"`);
  const label = await page.getAttribute('#screen', 'aria-label');
  expect(label.includes('1 drawing command'), `the description is "${label}"`);
  await page.keyboard.press('Control+Z');
  const undone = await page.inputValue('#note');
  expect(undone === ':c ', `undo left "${undone}"`);
  // The button puts in the pixel last pointed at.
  await page.mouse.move(x, y);
  await page.click('#insert-point');
  const button = await page.inputValue('#note');
  expect(button === ':c 30 12', `the button made "${button}"`);
  // An example of the reference goes in at the caret.
  await page.click('[data-example=":c 64 31 20:"]');
  const example = await page.inputValue('#note');
  expect(example === ':c 30 12:c 64 31 20:', `the example made "${example}"`);
});

// "Copy link" puts the note and its settings into the URL's fragment; a page opened at that URL,
// in a browser that keeps nothing of the first, brings them back.
await check('a link restores the note and its settings', async () => {
  await type('linked note :b 1 1 20 10:\nsecond line é', 'Pic7');
  await page.selectOption('#model', { index: 11 });  // the TI-84 Plus CE
  await page.selectOption('#color', { label: 'green' });
  await page.check('#pages');
  await page.click('#copy-link');
  await page.waitForFunction(() => location.hash.startsWith('#n='));
  const link = await page.evaluate(() => location.href);
  const other = await browser.newContext();
  const linkedPage = await other.newPage();
  await linkedPage.goto(link);
  await linkedPage.waitForFunction(() => document.getElementById('pic-name').textContent === 'Pic7.8ci');
  const restored = await linkedPage.evaluate(() => [document.getElementById('note').value,
    document.getElementById('name').value, document.getElementById('color').selectedOptions[0].text,
    document.getElementById('pages').checked]);
  expect(restored[0] === 'linked note :b 1 1 20 10:\nsecond line é', `the note is ${restored[0]}`);
  expect(restored[1] === 'Pic7' && restored[2] === 'green' && restored[3] === true,
         `the settings are ${restored}`);
  // Read once: the address no longer holds the note, and an edit survives a reload.
  const address = await linkedPage.evaluate(() => location.hash);
  expect(address === '', `the address still holds ${address}`);
  await linkedPage.fill('#note', 'edited after the link');
  await linkedPage.reload();
  await linkedPage.waitForFunction(() => window.borvaleTimings.length > 0);
  const reloaded = await linkedPage.inputValue('#note');
  expect(reloaded === 'edited after the link', `after a reload the note is "${reloaded}"`);
  // A broken link says so and leaves the kept note alone.
  await linkedPage.goto('about:blank');
  await linkedPage.goto(`${link.slice(0, link.indexOf('#'))}#n=broken!`);
  await linkedPage.waitForFunction(() => window.borvaleTimings.length > 0);
  const broken = await linkedPage.evaluate(() => [document.getElementById('note').value,
                                                   document.getElementById('status').textContent]);
  await other.close();
  expect(broken[0] === 'edited after the link' && broken[1].includes('holds no note'),
         `after a broken link: ${broken}`);
});

// "Download all": one stored zip of every page's calculator file and preview and the group file,
// named as the command line names them, each the command line's bytes, as unzip reads it.
await check('download all gives a zip of the command line\'s files', async () => {
  const course = readFileSync(join(siteDir, '..', '..', 'examples', 'course.txt'));
  await page.check('#pages');
  await type(course.toString('latin1'), 'course');
  const run = mkdtempSync(join(work, 'zip-'));
  writeFileSync(join(run, 'course.txt'), course);
  execFileSync(executable, ['--pages', 'course.txt', 'course'], { cwd: run, stdio: 'ignore' });
  const zip = await downloaded('#save-all');
  expect(zip.name === 'course.zip', `the zip is named ${zip.name}`);
  writeFileSync(join(run, 'all.zip'), zip.bytes);
  execFileSync('unzip', ['-tq', 'all.zip'], { cwd: run });  // every entry's CRC
  const names = execFileSync('unzip', ['-Z1', 'all.zip'], { cwd: run }).toString().trim().split('\n');
  const wanted = ['course-1.86i', 'course-1.bmp', 'course-2.86i', 'course-2.bmp', 'course-3.86i',
                  'course-3.bmp', 'course.86g'];
  expect(names.join() === wanted.join(), `the zip holds ${names}`);
  for (const name of wanted) {
    const entry = execFileSync('unzip', ['-p', 'all.zip', name], { cwd: run, maxBuffer: 1 << 20 });
    expect(Buffer.compare(entry, readFileSync(join(run, name))) === 0, `${name} in the zip differs`);
  }
});

// A refused note leaves no earlier picture on the screen, and the buttons say why they wait; a
// file dropped anywhere on the page is opened as the file input opens it.
await check('a refused note clears the screen, and a dropped file is opened', async () => {
  const options = await page.$$eval('#model option', (all) => all.map((o) => o.textContent));
  await page.check('#pages');
  await page.selectOption('#model', String(options.findIndex((text) => text.endsWith('(--model 89)'))));
  await type('one\x0ctwo\x0cthree', 'notes');
  const before = await page.evaluate(() => document.getElementById('screen').toDataURL());
  await page.selectOption('#model', String(options.findIndex((text) => text.endsWith('(--model 84pce)'))));
  await page.waitForFunction(() => document.getElementById('save-pic').disabled);
  const after = await page.evaluate(() => [document.getElementById('screen').toDataURL(),
    document.getElementById('screen').getAttribute('aria-label'),
    document.getElementById('downloads-reason').textContent]);
  expect(after[0] !== before, 'the screen still shows the earlier picture');
  expect(after[1].startsWith('No picture') && after[2] !== '', `the screen says "${after[1]}", the buttons "${after[2]}"`);
  await page.uncheck('#pages');
  const dropped = await renders();
  await page.evaluate(() => {
    const transfer = new DataTransfer();
    transfer.items.add(new File(['dropped :b 0 0 10 10:'], 'dropped.txt', { type: 'text/plain' }));
    document.querySelector('header').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
  });
  await waitForPicture(dropped);
  const value = await page.inputValue('#note');
  expect(value === 'dropped :b 0 0 10 10:', `after the drop the note is "${value}"`);
});

// The layouts, by their element boxes: on a laptop the screen beside the note, both in view; on
// a phone one column, the screen first, nothing cut off and nothing to scroll sideways.
// An image changes nothing; a text file is typed over the note, which one undo brings back; the
// characters that have no byte are named beside the box.
await check('opening files keeps the note, and the replaced characters are named', async () => {
  await type('my note', 'kept');
  writeFileSync(join(work, 'screen.png'), readFileSync(join(siteDir, 'favicon.svg')));
  await page.setInputFiles('#open', join(work, 'screen.png'));
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('image'));
  expect(await page.inputValue('#note') === 'my note', 'an image changed the note');
  writeFileSync(join(work, 'other.txt'), 'from a file :c 20 20 9:');
  const before = await renders();
  await page.setInputFiles('#open', join(work, 'other.txt'));
  await waitForPicture(before);
  expect(await page.inputValue('#note') === 'from a file :c 20 20 9:', 'the file is not in the box');
  await page.focus('#note');
  await page.keyboard.press('Control+z');
  await page.waitForFunction(() => document.getElementById('note').value === 'my note');
  await type('a\u2192b\u{1F600}c\u2192', 'replaced');
  await page.evaluate(() => document.getElementById('note').dispatchEvent(new Event('input')));
  const replaced = await page.textContent('#replaced');
  expect(replaced === '3 characters have no byte and became ?: \u2192 \u{1F600}', `"${replaced}"`);
});

await check('the laptop and phone layouts', async () => {
  const boxes = () => page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    const rights = [...document.querySelectorAll('main *')].map((e) => e.getBoundingClientRect().right);
    return { note: box('note'), screen: box('screen'), name: box('name'), widest: Math.max(...rights),
             scrollWidth: document.documentElement.scrollWidth };
  });
  for (const [width, height] of [[1280, 800], [1024, 768]]) {
    await page.setViewportSize({ width, height });
    await afterFrames(page);
    const b = await boxes();
    expect(b.screen.right <= b.note.left, `${width}: the screen is not beside the note`);
    expect(width !== 1280 || (b.screen.bottom <= height && b.note.bottom <= height),
           `${width} x ${height}: the screen or the note is out of view`);
    expect(b.scrollWidth <= width, `${width}: the page scrolls sideways`);
  }
  await page.setViewportSize({ width: 390, height: 844 });
  await afterFrames(page);
  const phone = await boxes();
  expect(phone.scrollWidth <= 390, `390: the page is ${phone.scrollWidth} px wide`);
  expect(phone.widest <= 390, `390: something reaches ${phone.widest} px`);
  expect(phone.screen.bottom <= phone.note.top, '390: the screen does not come first');
  // Whole device pixels a calculator pixel, at a pixel ratio of 1: two for each of 128 columns.
  expect(phone.screen.width >= 2 * 128 + 12, `390: the screen is ${phone.screen.width} px wide`);
});

// Every calculator pixel a whole number of device pixels, the most that fit, at every width and
// pixel ratio: the canvas's backing store is its CSS size times the ratio, and its width a
// multiple of the picture's.
await check('the screen is crisp at every width and pixel ratio', async () => {
  const options = await page.$$eval('#model option', (all) => all.map((o) => o.textContent));
  const models = [['', 128], ['83p', 95], ['89', 159], ['92', 239], ['84pce', 132]];
  const failures = [];
  for (const ratio of [1, 1.5, 2, 3]) {
    const crisp = await browser.newContext({ viewport: { width: 1280, height: 900 }, deviceScaleFactor: ratio });
    const other = await crisp.newPage();
    await other.goto(url);
    await other.waitForFunction(() => window.borvaleTimings.length > 0);
    for (const [option, columns] of models) {
      const index = option === '' ? 0 : options.findIndex((text) => text.endsWith(`(--model ${option})`));
      const before = await other.evaluate(() => window.borvaleTimings.length);
      await other.selectOption('#model', String(index));
      await other.waitForFunction((n) => window.borvaleTimings.length > n, before);
      for (const width of [320, 390, 1024, 1280, 1920, 2560]) {
        await other.setViewportSize({ width, height: 900 });
        // The resize reaches the page, which draws again.
        await afterFrames(other);
        const got = await other.evaluate(() => {
          const canvas = document.getElementById('screen');
          const style = getComputedStyle(canvas);
          const inner = parseFloat(style.width) - parseFloat(style.borderLeftWidth) - parseFloat(style.borderRightWidth);
          const box = canvas.parentElement.clientWidth;
          return { backing: canvas.width, inner, box, right: canvas.getBoundingClientRect().right };
        });
        const device = got.inner * ratio;
        const per = got.backing / columns;
        const most = Math.max(1, Math.floor(((Math.min(got.box, 780) - 12) * ratio) / columns));
        // (CSS sizes are laid out in 1/64 pixels: a width of 475 / 1.5 is 316.656.)
        if (Math.abs(device - got.backing) > 0.05 || per !== Math.floor(per) || per !== most) {
          failures.push(`${option || '86'} at ${width} px, ratio ${ratio}: ${JSON.stringify(got)}`);
        }
      }
    }
    await crisp.close();
  }
  expect(failures.length === 0, `not crisp: ${failures.slice(0, 4).join('; ')}`);
});

await check('the keyboard reaches the controls in order', async () => {
  // The order they are seen in on either layout: the screen's downloads and sizes, then the note
  // and its settings. The ink and the scale wait, disabled, for a colour screen, and the button
  // that puts a pixel in for the pointer to have been on the screen.
  const wanted = ['save-pic', 'save-bmp', 'save-png', 'save-all', 'copy-link', 'zoom-fit', 'zoom-1',
                  'zoom-2', 'full-screen', 'note', 'name', 'model', 'font', 'pages', 'open'];
  await page.focus('#save-pic');
  const order = ['save-pic'];
  for (let i = 1; i < wanted.length; ++i) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  expect(order.join() === wanted.join(), `the focus went ${order.join(', ')}`);
});

// Milliseconds from each of 50 keystrokes at the end of `note` to its picture on the screen,
// from the input event, sorted.
async function keystrokeTimes(note) {
  // The note pasted, in one change (filling the box types it a line at a time).
  await type('', 'timing');
  const before = await renders();
  await page.evaluate((text) => {
    const box = document.getElementById('note');
    box.value = text;
    box.dispatchEvent(new InputEvent('input', { inputType: 'insertFromPaste' }));
  }, note);
  await waitForPicture(before);
  await page.focus('#note');
  await page.keyboard.press('End');
  const times = [];
  for (let i = 0; i < 50; ++i) {
    const before = await renders();
    await page.keyboard.type('x');
    await waitForPicture(before);
    times.push(await page.evaluate(() => window.borvaleTimings.at(-1)));
  }
  return times.sort((a, b) => a - b);
}
function printKeystrokes(what, times, median, slowest) {
  console.log(`budget: a keystroke's picture in a note of 2 KB${what}: median ${times[25].toFixed(1)} ms, ` +
              `slowest ${times[49].toFixed(1)} ms (at most ${median} and ${slowest} ms)`);
}

await check('a keystroke in a note of 2 KB redraws the picture', async () => {
  let note = '';
  for (let i = 0; note.length < 2048; ++i) note += `line ${i} :l 0 ${i % 60} 127 ${(i * 7) % 63}:\n`;
  const small = await keystrokeTimes(note.slice(0, 2048));
  printKeystrokes('', small, 4, 8);
  // Longer notes of the same lines: the page converts a keystroke from where the note changed,
  // so that a big note's keystroke costs about what a small one's does.
  while (note.length < 65536) note += note;
  for (const size of [8192, 65536]) {
    const times = await keystrokeTimes(note.slice(0, size));
    console.log(`budget: a keystroke's picture in a note of ${size >> 10} KB: median ` +
                `${times[25].toFixed(1)} ms, slowest ${times[49].toFixed(1)} ms (the median at most ` +
                `${(1.5 * small[25] + 4).toFixed(1)} ms, 1.5 x the 2 KB note's and 4 ms)`);
  }
  // The slowest line and circle known on this screen, over and over: they never fill the
  // canvas, which would end each later drawing at once.
  const slowest = [':l -2147483136 -2132803074 2147483136 2132803077:', ':c 15 -2330271 -8195:'];
  let long = '';
  for (let i = 0; long.length < 2000; ++i) long += `${slowest[i % slowest.length]}\n`;
  printKeystrokes(' of the longest lines and circles', await keystrokeTimes(long), 8, 16);
  expect(await page.inputValue('#note') === `${long}${'x'.repeat(50)}`, 'the keystrokes went elsewhere');
  // The main thread's part of a change to a note of 4 MB: the input handler and the conversion's
  // sending of the bytes to the worker, which draws it.
  const blocked = await page.evaluate(async () => {
    const note = document.getElementById('note');
    note.value = 'x :c 60 30 20:\n'.repeat(1 << 18);
    const start = performance.now();
    note.dispatchEvent(new Event('input'));
    await Promise.resolve();
    return performance.now() - start;
  });
  console.log(`budget: the main thread on a change to a note of 4 MB: ${blocked.toFixed(1)} ms ` +
              '(at most 100 ms)');
});

// The screenshots of the bundled course's pages, light and dark: a laptop's view at 1280 x 800
// (docs/web.png is the light one) and 1024 x 768, and a phone's at 390 x 844. At 1280 x 800 and
// 1366 x 768 the downloads are in view.
await freshPage();
await page.check('#pages');
await type(readFileSync(join(siteDir, '..', '..', 'examples', 'course.txt'), 'latin1'), 'course');
await page.click('#pictures button:nth-child(2)');
for (const [width, height] of [[1280, 800], [1366, 768]]) {
  await page.setViewportSize({ width, height });
  await afterFrames(page);
  const bottom = await page.evaluate(() => document.getElementById('save-all').getBoundingClientRect().bottom);
  console.log(`budget: the downloads' bottom at ${width} x ${height}: ${bottom.toFixed(0)} px`);
  if (bottom > height) {
    ++failed;
    console.log(`FAILED: the downloads are below the fold at ${width} x ${height}`);
  }
}
for (const scheme of ['light', 'dark']) {
  await page.emulateMedia({ colorScheme: scheme });
  for (const [width, height, suffix] of [[1280, 800, ''], [1024, 768, '-1024'], [390, 844, '-phone']]) {
    await page.setViewportSize({ width, height });
    await afterFrames(page);
    const path = screenshot.replace(/\.png$/, `${suffix}${scheme === 'dark' ? '-dark' : ''}.png`);
    await page.screenshot({ path });
    console.log(`screenshot: ${path}`);
  }
}

await browser.close();
server.close();
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
