// The web page's module against the native borvale: for every input of the fuzz corpus and the
// regressions, the examples and a few hundred random notes, the module's calculator file and
// preview are the native run's bytes.
//   node tests/web/differential.mjs BORVALE_WASM BORVALE_EXECUTABLE SOURCE_DIR
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Borvale, latin1Text, textBytes } from '../../web/borvale.js';

import { resolve } from 'node:path';

const [wasmPath, executableArgument, sourceDir] = process.argv.slice(2);
const executable = resolve(executableArgument);
const borvale = await Borvale.instantiate(readFileSync(wasmPath));

const inputs = [];
for (const folder of ['fuzz/corpus/conversion', 'fuzz/regressions/conversion', 'examples']) {
  const dir = join(sourceDir, folder);
  if (!existsSync(dir)) continue;
  for (const name of readdirSync(dir)) inputs.push([`${folder}/${name}`, readFileSync(join(dir, name))]);
}
// Random notes: text, line ends of both kinds, bytes above 0x7F, and commands with numbers of
// every size, the ends of 32 bits among them.
let seed = 20261222;
const random = (n) => {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed % n;
};
const number = () => {
  switch (random(4)) {
    case 0: return String(random(140) - 5);
    case 1: return String(random(2 ** 31) * (random(2) ? 1 : -1));
    case 2: return String(2147483647 - random(3));
    default: return String(random(70000) - 35000);
  }
};
for (let i = 0; i < 300; ++i) {
  let note = '';
  while (note.length < 40 + random(400)) {
    const kind = random(6);
    if (kind === 0) note += ':' + 'abcghltv'[random(8)] + ' ' + [number(), number(), number(), number()].join(' ') + ':';
    else if (kind === 1) note += random(2) ? '\r\n' : '\n';
    else if (kind === 2) note += String.fromCharCode(0x80 + random(128));
    else note += 'The quick brown fox 0123 +-*/ () {} '.slice(random(20), 20 + random(16));
  }
  inputs.push([`random note ${i}`, Buffer.from(note, 'latin1')]);
}

// Typed text and opened bytes: one '?' for each code point without a byte, and every byte its
// own Latin-1 character, 0x80 to 0x9F included, so that a file's bytes come back unchanged.
{
  const all = Uint8Array.from({ length: 256 }, (_, i) => i);
  const text = latin1Text(all);
  const back = textBytes(text);
  const typed = Buffer.from(textBytes('a\u00e9\u2192\u{1F600}b')).toString('latin1');
  if (text.length !== 256 || Buffer.compare(Buffer.from(back), Buffer.from(all)) !== 0 ||
      text.charCodeAt(0x80) !== 0x80 || typed !== 'a\u00e9??b') {  // one '?' for the arrow, one for the emoji
    console.log(`the page's bytes: ${JSON.stringify(typed)}`);
    process.exit(1);
  }
}

const work = mkdtempSync(join(tmpdir(), 'borvale-web-'));
let passed = 0;
let failed = 0;
const same = (a, b) => Buffer.compare(Buffer.from(a), b) === 0;
for (const [what, bytes] of inputs) {
  writeFileSync(join(work, 'note.txt'), bytes);
  execFileSync(executable, ['--png', 'note.txt', 'pic01'], { cwd: work, stdio: 'ignore' });
  const native = { tiPic: readFileSync(join(work, 'pic01.86i')), bmp: readFileSync(join(work, 'pic01.bmp')),
                   png: readFileSync(join(work, 'pic01.png')) };
  const result = borvale.convert(new Uint8Array(bytes), Buffer.from('pic01'));
  if (result.tiPicName === 'pic01.86i' && same(result.tiPic, native.tiPic) && same(result.bmp, native.bmp) &&
      result.pngName === 'pic01.png' && same(borvale.screenFiles(result.pixels).png, native.png) &&
      result.pages.length === 1 && result.group === null) {
    ++passed;
  } else {
    ++failed;
    console.log(`differs: ${what}`);
  }
}

// The clear font, which reads the note as UTF-8, against the native --font clear on every model:
// the files and the text's warnings (standard error, with the variable-name warning after them).
{
  const fonts = borvale.fonts();
  const clear = fonts.indexOf('clear');
  if (fonts[0] !== 'tiny' || clear < 0) {
    ++failed;
    console.log(`the module's fonts: ${JSON.stringify(fonts)}`);
  }
  const notes = [
    'F = m a, E = m c^2\nNote: ratio 1\\:2 at 10\\:30\n',
    '\uFEFFα+β=γ, √2≈1.41, x²+y₂ → ∞ ☃\n\tÀÉÖÜ ß € £ ¥\n:c 60 30 20:after',
    'a word longer than any line: ' + 'x'.repeat(90) + ' then :2 in water\n' + 'words '.repeat(80),
    Buffer.from([0x61, 0xff, 0xc3, 0x28, 0x0c, 0x62]).toString('latin1'),
  ];
  borvale.setFont(clear);
  borvale.setPages(true);
  borvale.models().forEach((model, index) => {
    borvale.setModel(index);
    for (const note of notes) {
      const bytes = note.startsWith('a\u00ff') ? Buffer.from(note, 'latin1') : Buffer.from(note);
      writeFileSync(join(work, 'note.txt'), bytes);
      const args = ['--font', 'clear', '--pages', ...(model.option ? ['--model', model.option] : []),
                    'note.txt', 'Pic3'];
      const run = spawnSync(executable, args, { cwd: work, stdio: ['ignore', 'ignore', 'pipe'] });
      const warned = String(run.stderr);
      const result = borvale.convert(new Uint8Array(bytes), Buffer.from('Pic3'));
      const page = result.pages?.[0];
      const native = page && run.status === 0 ? readFileSync(join(work, page.tiPicName)) : null;
      if ((result.refused ? warned.endsWith(result.refused + '\n') && run.status !== 0
                          : native !== null && same(page.tiPic, native)) &&
          warned.startsWith(result.warnings ?? '')) {
        ++passed;
      } else {
        ++failed;
        console.log(`clear font differs: model ${model.option}, note ${JSON.stringify(note.slice(0, 30))}`);
      }
    }
  });
  borvale.setFont(0);
  borvale.setPages(false);
  borvale.setModel(0);
}

// A note edited as in the page: typed in pieces, changed in the middle and at the start, each
// change converted by the module that kept the last one, a budget of bytes at a time as the
// page's thread converts it, against the native run of the same note.
{
  const clear = borvale.fonts().indexOf('clear');
  const example = inputs.find(([what]) => what.startsWith('examples/'))?.[1].toString('latin1') ?? '';
  const course = example.repeat(Math.ceil(12000 / Math.max(example.length, 1))).slice(0, 12000);
  const changes = [];
  for (let at = 1500; at < course.length; at += 1500) changes.push(course.slice(0, at));
  changes.push(course, `${course.slice(0, 5000)}:c 60 30 20:${course.slice(5000)}`,
               `x${course}`, `${course}\nthe end`);
  let unfinished = 0;
  const colour = borvale.models().findIndex((m) => m.option === '84pce');
  for (const [model, index, pages] of [['', 0, true], ['84pce', colour, false]]) {
    borvale.setModel(index);
    borvale.setPages(pages);
    borvale.setFont(clear);
    for (const note of changes) {
      const bytes = Buffer.from(note, 'latin1');
      let result = borvale.convert(new Uint8Array(bytes), Buffer.from('Pic2'), 4096);
      for (; result.unfinished; ++unfinished) {
        result = borvale.convert(new Uint8Array(bytes), Buffer.from('Pic2'), 4096);
      }
      const run = mkdtempSync(join(work, 'edited-'));
      writeFileSync(join(run, 'note.txt'), bytes);
      const args = ['--font', 'clear', ...(pages ? ['--pages'] : []), ...(model ? ['--model', model] : []),
                    'note.txt', 'Pic2'];
      const status = spawnSync(executable, args, { cwd: run, stdio: 'ignore' }).status;
      let good = status === 0 && !result.refused && (result.pages.length > 1) === pages;
      for (const page of good ? result.pages : []) {
        good &&= same(page.tiPic, readFileSync(join(run, page.tiPicName)));
      }
      if (pages) good &&= same(result.group.bytes, readFileSync(join(run, result.group.name)));
      if (good) {
        ++passed;
      } else {
        ++failed;
        console.log(`an edited note differs: model ${model || '86'}, ${note.length} bytes`);
      }
    }
  }
  if (unfinished === 0) {
    ++failed;
    console.log('no edit of the note was converted a budget at a time');
  }
  borvale.setFont(0);
  borvale.setPages(false);
  borvale.setModel(0);
}

// The whole colour screen (--scale 1) against the native run, in both fonts, with and without
// pages: every page's calculator file, preview and screen, and the group file.
{
  const fonts = borvale.fonts();
  const notes = [
    ':l 0 0 264 164:\n:c 132 82 81:\nthe whole screen',
    Array.from({ length: 40 }, (_, i) => `line ${i} of text, words to wrap at the edge`).join('\n'),
    inputs.find(([what]) => what.startsWith('examples/'))?.[1].toString('latin1') ?? 'no example',
  ];
  borvale.models().forEach((model, index) => {
    if (!model.colour) return;
    borvale.setModel(index);
    borvale.setScale(1);
    for (const font of [0, fonts.indexOf('clear')]) {
      borvale.setFont(font);
      for (const pages of [false, true]) {
        borvale.setPages(pages);
        for (const note of notes) {
          const run = mkdtempSync(join(work, 'scale-'));
          const bytes = Buffer.from(note, font === 0 ? 'latin1' : 'utf8');
          writeFileSync(join(run, 'note.txt'), bytes);
          const args = ['--png', '--scale', '1', '--model', model.option, '--font', fonts[font],
                        ...(pages ? ['--pages'] : []), 'note.txt', 'Pic1'];
          const status = spawnSync(executable, args, { cwd: run, stdio: 'ignore' }).status;
          const result = borvale.convert(new Uint8Array(bytes), Buffer.from('Pic1'));
          let good = status === 0 && !result.refused && result.width === 265 && result.height === 165;
          for (const page of good ? result.pages : []) {
            good &&= same(page.tiPic, readFileSync(join(run, page.tiPicName))) &&
                     same(page.bmp, readFileSync(join(run, page.bmpName))) &&
                     same(borvale.screenFiles(page.pixels).png, readFileSync(join(run, page.pngName)));
          }
          if (good && result.group) good = same(result.group.bytes, readFileSync(join(run, result.group.name)));
          if (good) {
            ++passed;
          } else {
            ++failed;
            console.log(`--scale 1 differs: model ${model.option}, font ${fonts[font]}, pages ${pages}, ` +
                        `note ${JSON.stringify(note.slice(0, 30))}`);
          }
        }
      }
    }
  });
  borvale.setScale(2);
  borvale.setFont(0);
  borvale.setPages(false);
  borvale.setModel(0);
}

// Every model of the table, as the module lists it, against the native --model: the examples
// and the first random notes, each model's files and its warning.
const models = borvale.models();
if (models.length < 11 || models[0].option !== '' || !models.some((m) => m.option === '84p')) {
  ++failed;
  console.log(`the module's models: ${JSON.stringify(models)}`);
}
// Notes of several pages: lines of text and form feeds, up to more pages than the names hold.
const paged = [];
for (const pages of [2, 3, 10, 11, 100]) {
  paged.push([`${pages} pages`, Buffer.from(`${'page\f'.repeat(pages - 1)}last :c 20 20 10:`)]);
}
paged.push(['40 lines', Buffer.from(Array.from({ length: 40 }, (_, i) => `line ${i} of text`).join('\n'))]);
const few = [...inputs.filter(([what]) => what.startsWith('examples/') || /^random note [0-9]$/.test(what)),
             ...paged];
// Each model's files with --pages and --png, as the native run writes them, or its error.
models.forEach((model, index) => {
  borvale.setModel(index);
  borvale.setPages(true);
  for (const [what, bytes] of few) {
    rmSync(work, { recursive: true });
    mkdirSync(work);
    writeFileSync(join(work, 'note.txt'), bytes);
    const args = model.option === '' ? [] : ['--model', model.option];
    let stderr = '';
    try {
      execFileSync(executable, [...args, '--pages', '--png', 'note.txt', 'pic01'],
                   { cwd: work, stdio: ['ignore', 'ignore', 'pipe'] });
    } catch (error) {
      stderr = String(error.stderr);
    }
    const result = borvale.convert(new Uint8Array(bytes), Buffer.from('pic01'));
    const file = (name) => existsSync(join(work, name)) ? readFileSync(join(work, name)) : Buffer.alloc(0);
    // (Each page's screen made once: its compression is the slowest part of a page.)
    const sameFiles = () => result.pages.every((page) => {
      const screen = borvale.screenFiles(page.pixels);
      return same(page.tiPic, file(page.tiPicName)) && same(page.bmp, file(page.bmpName)) &&
        same(screen.png, file(page.pngName)) && same(screen.bmp, file(page.bmpName)) &&
        page.pixels.length === ((page.width + 7) >> 3) * page.height;
    });
    // Each page's calculator file, viewed, gives the page's pixels, and its preview and screen
    // for the model of its signature.
    const viewed = () => result.pages.every((page) => {
      const back = borvale.readPicture(page.tiPic);
      if (!back.ok || !same(back.pixels, Buffer.from(page.pixels))) return false;
      borvale.setModel(back.model);
      const files = borvale.screenFiles(back.pixels);
      borvale.setModel(index);
      return same(files.bmp, Buffer.from(page.bmp)) && same(files.png, file(page.pngName));
    });
    const ok = result.refused !== undefined
      ? `${result.refused}\n` === stderr && readdirSync(work).length === 1
      : stderr === '' && sameFiles() && (result.pages.length === 1) === (result.group === null) &&
        (result.group === null || same(result.group.bytes, file(result.group.name))) && viewed();
    if (ok) {
      ++passed;
    } else {
      ++failed;
      console.log(`differs for --model ${model.option || '(none)'} --pages --png: ${what} ${stderr}`);
    }
  }
  borvale.setPages(false);
});
// The slowest commands known, with an end moved by one and the axes swapped, on every model:
// the module draws them with masks of its own, and must draw the native pixels.
const slowest = [[-2147483136, -2132803074, 2147483136, 2132803077, 'l'], [2147483648, -2147483637, 2147483643, 67108867, 'a'],
                 [-28, 560788733, 134217728, -2147483614, 'a'], [102, 1, -1798739293, -2147482880, 'l'],
                 [-63, 2147483648, -2147483590, 946295724, 'a'], [-2147483645, 2147483648, 0, 0, 't']];
const slowNotes = [':c 15 -2330271 -8195:', ':c 16385 268435454 -16382:', ':c -9465243 -1213187815 -16382:',
                   ':c 23 2147483648 -8190:', ':c -84 2047 4093:'];
for (const [x1, y1, x2, y2, letter] of slowest) {
  for (const [a, b, c, d] of [[x1, y1, x2, y2], [x1, y1, x2, y2 + 1], [y1, x1, y2, x2]]) {
    slowNotes.push(letter === 't' ? `:t ${a} ${b}:` : `:${letter} ${a} ${b} ${c} ${d}:`);
  }
}
models.forEach((model, index) => {
  borvale.setModel(index);
  const note = Buffer.from(slowNotes.join('\n'));
  writeFileSync(join(work, 'note.txt'), note);
  const args = model.option === '' ? [] : ['--model', model.option];
  execFileSync(executable, [...args, 'note.txt', 'Pic1'], { cwd: work, stdio: 'ignore' });
  const result = borvale.convert(new Uint8Array(note), Buffer.from('Pic1'));
  if (same(result.tiPic, readFileSync(join(work, result.tiPicName)))) {
    ++passed;
  } else {
    ++failed;
    console.log(`differs for --model ${model.option || '(none)'}: the slowest commands`);
  }
  for (const command of slowNotes) {  // one at a time, so that none hides another
    writeFileSync(join(work, 'note.txt'), command);
    execFileSync(executable, [...args, 'note.txt', 'Pic1'], { cwd: work, stdio: 'ignore' });
    const alone = borvale.convert(new Uint8Array(Buffer.from(command)), Buffer.from('Pic1'));
    if (same(alone.tiPic, readFileSync(join(work, alone.tiPicName)))) {
      ++passed;
    } else {
      ++failed;
      console.log(`differs for --model ${model.option || '(none)'}: ${command}`);
    }
  }
});
borvale.setModel(0);

// An ink other than black on the colour screens, as --color gives it.
const inks = borvale.inks();
if (borvale.inkColours()[inks.indexOf('black')] !== '#000000' || !models[models.length - 1].colour || models[0].colour) {
  ++failed;
  console.log('the module\'s inks or colour models are not the table\'s');
}
const colourModel = models.findIndex((m) => m.option === '84pce');
borvale.setModel(colourModel);
borvale.setInk(inks.indexOf('red'));
for (const [what, bytes] of few) {
  writeFileSync(join(work, 'note.txt'), bytes);
  execFileSync(executable, ['--model', '84pce', '--color', 'red', '--png', 'note.txt', 'pic1'],
               { cwd: work, stdio: 'ignore' });
  const result = borvale.convert(new Uint8Array(bytes), Buffer.from('pic1'));
  if (inks.length === 15 && same(result.tiPic, readFileSync(join(work, 'pic1.8ci'))) &&
      same(result.bmp, readFileSync(join(work, 'pic1.bmp'))) &&
      same(borvale.screenFiles(result.pixels).png, readFileSync(join(work, 'pic1.png')))) {
    ++passed;
  } else {
    ++failed;
    console.log(`differs for --color red: ${what}`);
  }
}
borvale.setInk(inks.indexOf('black'));
borvale.setModel(0);

rmSync(work, { recursive: true });
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
