// The page: the note, the picture name and the calculator's screen, redrawn on every change
// by the module (web/converter.js); the downloads are the command line's bytes.
import { latin1Text, textBytes } from './borvale.js';
import { answer, ask, here, kInThread, prepareWorker, startHere } from './converter.js';

const note = document.getElementById('note');
const nameInput = document.getElementById('name');
const warning = document.getElementById('warning');
const statusLine = document.getElementById('status');
const modelSelect = document.getElementById('model');
const colorSelect = document.getElementById('color');
const pagesBox = document.getElementById('pages');
const fontSelect = document.getElementById('font');
const scaleSelect = document.getElementById('scale');
const textWarnings = document.getElementById('text-warnings');
const screen = document.getElementById('screen');
const context = screen.getContext('2d');

// The screen as --png draws it: dark blocks on grey-green with a thin grid between them, or a
// colour screen's ink on white. One drawImage of the picture, and a line a grid line.
const kScreen = '#b8c4a6';
const kGrid = '#a6b394';
const kSet = '#242e26';
let models = [];      // the module's model table
let inkColours = [];  // the colours of its inks
let commandLetters = '';  // the letters of its drawing commands
let fonts = ['tiny'];     // its fonts, as --font names them

// The picture at one canvas pixel a pixel, drawn once into `bitmap` and scaled onto the screen
// with smoothing off; then the grid between the blocks.
const bitmap = document.createElement('canvas');
const bitmapContext = bitmap.getContext('2d');

function rgbOf(hex) {
  const value = parseInt(hex.slice(1), 16);
  return [value >> 16, (value >> 8) & 0xff, value & 0xff];
}

// The canvas pixels the screen shows, for the pointer's coordinates.
let screenSize = { width: 128, height: 63 };

// `picture` at one canvas pixel an image pixel: set pixels in the ink on a colour screen, else
// dark, on the screen's colour.
function imageOf({ pixels, width, height }, colour) {
  const set = rgbOf(colour ? inkColours[colorSelect.value] : kSet);
  const clear = rgbOf(colour ? '#ffffff' : kScreen);
  const image = new ImageData(width, height);
  const rowBytes = (width + 7) >> 3;
  for (let y = 0, at = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x, at += 4) {
      const [r, g, b] = (pixels[y * rowBytes + (x >> 3)] & (0x80 >> (x & 7))) !== 0 ? set : clear;
      image.data[at] = r;
      image.data[at + 1] = g;
      image.data[at + 2] = b;
      image.data[at + 3] = 255;
    }
  }
  return image;
}

// The screen in device pixels: a calculator pixel the most whole device pixels that fit (or the
// zoom's), 7 down for 6 across on the TI-85/86; the CSS size is that over the pixel ratio.
const kScreenBorder = 6;   // CSS pixels, either side
const kWidestScreen = 780;  // CSS pixels, the border included
let zoom = 0;               // device pixels a calculator pixel across; 0 to fit
let lastDrawn = null;       // what the screen shows, for a redraw at another size
function blocksFor(width) {
  const ratio = window.devicePixelRatio || 1;
  const room = Math.min(screen.parentElement.clientWidth, kWidestScreen) - 2 * kScreenBorder;  // the box's
  const fits = Math.max(1, Math.floor((room * ratio) / width));
  const across = zoom > 0 ? zoom : fits;
  return { across, down: width === 128 ? Math.round((across * 7) / 6) : across, ratio };
}

function drawScreen(picture, colour) {
  const { width, height } = picture;
  screenSize = { width, height };
  lastDrawn = { picture, colour };
  const { across: blockWidth, down: blockHeight, ratio } = blocksFor(width);
  if (screen.width !== width * blockWidth || screen.height !== height * blockHeight) {
    screen.width = width * blockWidth;
    screen.height = height * blockHeight;
  }
  screen.style.width = `${screen.width / ratio + 2 * kScreenBorder}px`;
  screen.style.height = `${screen.height / ratio + 2 * kScreenBorder}px`;
  if (bitmap.width !== width || bitmap.height !== height) {
    bitmap.width = width;
    bitmap.height = height;
  }
  bitmapContext.putImageData(imageOf(picture, colour), 0, 0);
  context.imageSmoothingEnabled = false;
  context.drawImage(bitmap, 0, 0, screen.width, screen.height);
  if (colour || blockWidth < 3) return;  // a colour screen, or blocks too small, have no grid
  context.fillStyle = kGrid;
  for (let x = 1; x <= width; ++x) context.fillRect(x * blockWidth - 1, 0, 1, screen.height);
  for (let y = 1; y <= height; ++y) context.fillRect(0, y * blockHeight - 1, screen.width, 1);
}

// A new width or pixel ratio draws the screen again.
window.addEventListener('resize', () => {
  if (lastDrawn && shown) drawScreen(lastDrawn.picture, lastDrawn.colour);
});
for (const [id, value] of [['zoom-fit', 0], ['zoom-1', 1], ['zoom-2', 2]]) {
  document.getElementById(id).addEventListener('click', () => {
    zoom = value === 0 ? 0 : value * blocksFor(128).ratio * 3;  // 1x: 3 CSS pixels a pixel
    for (const other of ['zoom-fit', 'zoom-1', 'zoom-2']) {
      document.getElementById(other).setAttribute('aria-pressed', String(other === id));
    }
    if (lastDrawn && shown) drawScreen(lastDrawn.picture, lastDrawn.colour);
  });
}
document.getElementById('full-screen').addEventListener('click', () => {
  screen.requestFullscreen?.().catch(() => {});
});

// Where the pointer is on the screen, in canvas pixels; null off the picture.
function pixelAt(event) {
  const box = screen.getBoundingClientRect();
  const x = Math.floor(((event.clientX - box.left - screen.clientLeft) / screen.clientWidth) * screenSize.width);
  const y = Math.floor(((event.clientY - box.top - screen.clientTop) / screen.clientHeight) * screenSize.height);
  return x >= 0 && y >= 0 && x < screenSize.width && y < screenSize.height ? { x, y } : null;
}
const pointerLine = document.getElementById('pointer');
const insertPoint = document.getElementById('insert-point');
let pointed = null;  // the canvas pixel the pointer was last on
screen.addEventListener('pointermove', (event) => {
  const at = pixelAt(event);
  if (at) pointed = at;
  pointerLine.textContent = at ? `x ${at.x}, y ${at.y}` : '';
  insertPoint.disabled = pointed === null;
  if (pointed) insertPoint.textContent = `Put ${pointed.x} ${pointed.y} into the note`;
});
screen.addEventListener('pointerleave', () => {
  pointerLine.textContent = '';
});
// Text typed into the note at its caret as if by the keyboard, so that the editor's undo takes
// it back.
function typeIntoNote(text) {
  note.focus();
  if (!document.execCommand('insertText', false, text)) {
    note.setRangeText(text, note.selectionStart, note.selectionEnd, 'end');
    note.dispatchEvent(new Event('input'));
  }
}
// A click on the screen never changes the note: an Alt+click, or the button, puts the pixel's
// "x y" in at the caret, for the command being written.
screen.addEventListener('click', (event) => {
  const at = pixelAt(event);
  if (!at || !event.altKey) return;
  pointed = at;
  typeIntoNote(`${at.x} ${at.y}`);
});
insertPoint.addEventListener('click', () => {
  if (pointed) typeIntoNote(`${pointed.x} ${pointed.y}`);
});
// The examples of the command reference, put in at the caret.
for (const example of document.querySelectorAll('[data-example]')) {
  example.addEventListener('click', () => typeIntoNote(example.dataset.example));
}

// The screen's text description: the note's first line and the drawings in it.
const commandEnd = /[:\n]/g;
function describeScreen() {
  const text = note.value;
  let first = '';  // the first line of text, found without splitting a long note
  for (let at = 0; at < text.length && first === '';) {
    const end = text.indexOf('\n', at) >>> 0;  // past the text's end when there is none
    const line = text.slice(at, end);
    if (line.trim() !== '' && !line.startsWith(':')) first = line;
    at = end + 1;
  }
  // A command runs from a colon in text to the next colon or line end, as the scanner reads it.
  let commands = 0;
  for (let at = text.indexOf(':'); at >= 0;) {
    if (commandLetters.includes((text[at + 1] ?? ' ').toLowerCase())) ++commands;  // :g draws nothing
    commandEnd.lastIndex = at + 1;
    const close = commandEnd.exec(text)?.index;
    if (close === undefined) break;
    at = text[close] === ':' ? text.indexOf(':', close + 1) : text.indexOf(':', close);
  }
  screen.setAttribute('aria-label', `The picture as the calculator shows it: "${first.slice(0, 60)}", ` +
                                    `${commands} drawing command${commands === 1 ? '' : 's'}`);
}

function isColourModel() {
  return models[modelSelect.value]?.colour === true;
}

// Which link program sends the chosen calculator's file, and how the calculator shows it.
function describeSending() {
  const model = models[modelSelect.value];
  if (!model) return;
  const old = ['', '85', '86'].includes(model.option);
  const [program, command] = old ? ['TI-Graph Link or TiLP', 'RcPic (GRAPH, MORE, STPIC)']
    : model.colour ? ['TI Connect CE or TiLP', 'RecallPic 1 (2nd DRAW, STO)']
    : /^8/.test(model.option) ? ['TI Connect, TI-Graph Link or TiLP', 'RecallPic 1 (2nd DRAW, STO)']
    : ['TI Connect or TiLP', 'RclPic and the name'];
  document.getElementById('sending').textContent = `${model.calculator}: send the ` +
    `${model.pictureExtension} (or ${model.groupExtension}) file with ${program}; ${command} shows it.`;
}

// What the screen shows, and its files: { pictures: [{ pixels, width, height, tiPic (of a
// conversion), tiPicName, bmpName, pngName, label }], current, group ({ bytes, name } or null),
// model, ink, colour, file (the opened file's name, or null) }.
let shown = null;
const strip = document.getElementById('pictures');  // the pages, or a group file's pictures
const saveButtons = ['save-pic', 'save-bmp', 'save-png', 'save-group', 'save-all'].map((id) => document.getElementById(id));
const downloadsReason = document.getElementById('downloads-reason');
function setDownloads(reason) {
  for (const button of saveButtons) button.disabled = reason !== '';
  downloadsReason.textContent = reason;
}

// Shows picture i of what is shown, and offers its files.
function choose(i) {
  shown.current = i;
  const picture = shown.pictures[i];
  drawScreen(picture, shown.colour);
  // The header and the reference name the screen shown: its calculator's size and coordinates.
  const calculator = models[shown.model]?.calculator ?? 'calculator';
  document.getElementById('screen-size').textContent =
    `${picture.width} \u00d7 ${picture.height} for the ${calculator}`;
  document.getElementById('x-range').textContent = `0 to ${picture.width - 1} on the ${calculator}`;
  document.getElementById('y-range').textContent = `0 to ${picture.height - 1}`;
  for (const [k, button] of [...strip.children].entries()) button.setAttribute('aria-pressed', String(k === i));
  setDownloads('');
  const saveGroup = document.getElementById('save-group');
  saveGroup.hidden = shown.group === null;
  if (shown.group) document.getElementById('group-name').textContent = savedAs(shown.group.name);
  document.getElementById('bmp-name').textContent = savedAs(picture.bmpName);
  document.getElementById('png-name').textContent = savedAs(picture.pngName);
  if (shown.file === null) {
    document.getElementById('pic-name').textContent = savedAs(picture.tiPicName);
    return;
  }
  document.getElementById('save-pic').disabled = true;
  document.getElementById('save-all').disabled = true;
  downloadsReason.textContent = `The screen shows ${shown.file}; edit the note to convert it again.`;
  statusLine.textContent = shown.pictures.length > 1
    ? `${shown.file}: picture ${i + 1} of ${shown.pictures.length}: ${picture.label}`
    : `Showing ${shown.file}, the variable ${picture.label}.`;
}

// Shows `view` (as `shown` is), small pictures of its pictures when it has several.
function show(view) {
  shown = view;
  strip.replaceChildren(...(view.pictures.length < 2 ? [] : view.pictures.map((picture, i) => {
    const button = document.createElement('button');
    button.type = 'button';
    const small = document.createElement('canvas');
    small.width = picture.width;
    small.height = picture.height;
    small.getContext('2d').putImageData(imageOf(picture, view.colour), 0, 0);
    button.append(small, picture.label);
    button.addEventListener('click', () => choose(i));
    return button;
  })));
  choose(Math.min(view.current, view.pictures.length - 1));
}

// Nothing to download; the screen says so, in place of the last picture.
function showNothing(reason) {
  shown = null;
  strip.replaceChildren();
  document.getElementById('save-group').hidden = true;
  setDownloads(reason);
  context.fillStyle = '#d9ddd3';
  context.fillRect(0, 0, screen.width, screen.height);
  context.fillStyle = '#1d211c';
  context.font = `${Math.max(14, Math.round(screen.width / 36))}px system-ui, sans-serif`;
  context.textAlign = 'center';
  context.fillText('No picture: see the message under the screen.', screen.width / 2, screen.height / 2);
  context.textAlign = 'start';
  screen.setAttribute('aria-label', `No picture. ${reason}`);
}

// The note, the name and the options, kept in the browser as they change (when it keeps any).
const kStored = { note: 'borvale.note', name: 'borvale.name', model: 'borvale.model', ink: 'borvale.ink',
                  pages: 'borvale.pages', font: 'borvale.font', scale: 'borvale.scale' };
function remember(key, value) {
  try {
    localStorage.setItem(key, value);
  } catch {
    // nothing is kept
  }
}
function recalled(key) {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}
if (recalled(kStored.note) !== null) note.value = recalled(kStored.note);
if (recalled(kStored.name) !== null) nameInput.value = recalled(kStored.name);
pagesBox.checked = recalled(kStored.pages) === 'on';

// A link to a note: the note and its settings, deflated, in the URL's fragment (#n=...).
async function streamed(bytes, stream) {
  return new Uint8Array(await new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer());
}
async function linkFragment(settings) {
  const packed = await streamed(new TextEncoder().encode(JSON.stringify(settings)),
                                new CompressionStream('deflate-raw'));
  let binary = '';
  for (const byte of packed) binary += String.fromCharCode(byte);
  return `#n=${btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '')}`;
}
async function settingsOfFragment(fragment) {
  const base64 = fragment.slice(3).replace(/-/g, '+').replace(/_/g, '/');
  const packed = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
  const text = new TextDecoder().decode(await streamed(packed, new DecompressionStream('deflate-raw')));
  return JSON.parse(text);
}
// The settings a link brought, once the model table is there to place them; or what was wrong
// with the link, for the first picture's status line.
let linked = null;
let linkProblem = '';
const linkRead = location.hash.startsWith('#n=')
  ? settingsOfFragment(location.hash).then((settings) => {
      linked = settings;
      if (typeof settings.note === 'string') note.value = settings.note;
      if (typeof settings.name === 'string') nameInput.value = settings.name;
      if (typeof settings.pages === 'boolean') pagesBox.checked = settings.pages;
      // The link's note is the page's now: kept as every note is, and a reload keeps its edits.
      remember(kStored.note, note.value);
      remember(kStored.name, nameInput.value);
      remember(kStored.pages, pagesBox.checked ? 'on' : 'off');
    }).catch(() => {
      linkProblem = 'The link holds no note that the page can read; the note kept in this ' +
                    'browser is shown instead.';
    }).finally(() => {
      // Read once: the address no longer holds the note, so that a reload shows the kept one.
      history.replaceState(null, '', location.pathname + location.search);
    })
  : Promise.resolve();

// An opened text file, until the note is edited: its bytes, or the file (read by the worker).
let openedText = null;
let openedName = '';     // and its name
window.borvaleTimings = [];  // milliseconds from each change (a note's input event) to its picture

// A conversion that ran out of memory leaves no picture to download.
function trapped() {
  showNothing('The downloads wait for a note that converts.');
  statusLine.textContent =
    'The conversion ran out of memory and was stopped; the converter has been started again.';
}

// The longest note the page converts: 64 MB. The command line converts longer ones.
const kLongestNote = 64 << 20;

let changedAt = null;  // when the change that the next conversion draws came, for its timing
let conversions = 0;  // the conversions asked for
let drawn = 0;        // the newest of them on the screen
// Converts the note, or the opened file, and shows its picture; `status` is this change's message.
function convert(status = '') {
  const started = changedAt ?? performance.now();
  changedAt = null;
  const conversion = ++conversions;
  // The clear font reads the note as UTF-8, the tiny one a byte a character.
  const clear = fontSelect.value === String(fonts.indexOf('clear'));
  const text = openedText ?? (clear ? new TextEncoder().encode(note.value) : textBytes(note.value));
  const size = text instanceof Blob ? text.size : text.length;
  statusLine.textContent = status;
  if (size > kLongestNote) {
    drawn = conversion;
    showNothing('The downloads wait for a note that the page can convert.');
    const why = `longer than ${kLongestNote >> 20} MB, the most the page converts (the command line ` +
                'converts it)';
    statusLine.textContent = openedText ? `Error in reading text file ${openedName}: it is ${why}`
                                        : `The note is ${why}.`;
    return;
  }
  const model = Number(modelSelect.value);
  const ink = Number(colorSelect.value);
  const message = { kind: 'convert', text, name: textBytes(nameInput.value), model, ink,
                    pages: pagesBox.checked, font: Number(fontSelect.value),
                    scale: Number(scaleSelect.value) };
  // Nothing is shown of a conversion older than the one on the screen.
  const newest = () => conversion >= drawn && (drawn = conversion) === conversion;
  answer(message, size, (result) => {
    if (!newest()) return;
    if (result.usage) {
      warning.textContent = 'Give the picture a name (its last part may not be empty).';
      nameInput.setAttribute('aria-invalid', 'true');
      showNothing('The downloads wait for a picture name.');
      return;
    }
    if (result.refused) {
      statusLine.textContent = result.refused;
      showNothing('The command line writes no files for this note: see the message under the screen.');
      return;
    }
    textWarnings.textContent = result.warnings.trim();
    const warnings = [...new Set(result.pages.map((page) => page.message.trim()).filter((m) => m !== ''))];
    warning.textContent = warnings.join('\n');
    nameInput.setAttribute('aria-invalid', String(warnings.length !== 0));
    const samePages = shown?.file === null && shown.pictures.length === result.pages.length;
    show({ pictures: result.pages.map((page, i) => ({ ...page, label: `Page ${i + 1}` })),
           current: samePages ? shown.current : 0, group: result.group, model, ink,
           scale: message.scale, colour: models[model]?.colour === true, file: null });
    describeScreen();
    const elapsed = performance.now() - started;
    window.borvaleTimings.push(elapsed);
    if (window.borvaleTimings.length === 1) performance.mark('borvale-first-picture');
  }, () => {
    if (newest()) trapped();
  });
}

// Converts once for all the changes of one task, unless that task converted after them.
let scheduled = false;
function scheduleConvert() {
  if (scheduled) return;
  scheduled = true;
  const asked = conversions;
  queueMicrotask(() => {
    scheduled = false;
    if (conversions === asked) convert();
  });
}

// A download's name: the last component of `name` ("dir/sub.86i" is "sub.86i").
function savedAs(name) {
  return name.slice(name.lastIndexOf('/') + 1);
}

// Saves `bytes` as the last component of `name`, within the click that asked for it.
function download(bytes, name, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = savedAs(name);
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// The characters of the note that have no byte, each of which becomes one '?'.
const replacedLine = document.getElementById('replaced');
function showReplaced() {
  const text = note.value;
  if (fontSelect.value === String(fonts.indexOf('clear'))) {
    replacedLine.textContent = '';  // the clear font takes every character as UTF-8
    return;
  }
  let replaced = 0;
  const kinds = new Set();
  for (let i = 0; i < text.length; ++i) {
    if (text.charCodeAt(i) <= 0xff) continue;
    const code = text.codePointAt(i);
    if (code > 0xffff) ++i;
    ++replaced;
    if (kinds.size <= 12) kinds.add(String.fromCodePoint(code));
  }
  const shown = [...kinds].slice(0, 12).join(' ');
  replacedLine.textContent = replaced === 0 ? ''
    : `${replaced} character${replaced === 1 ? ' has' : 's have'} no byte and ` +
      `became ?: ${shown}${kinds.size > 12 ? ' ...' : ''}`;
}

// A note too long for the browser's storage is not kept, rather than tried on every keystroke.
const kLongestKept = 1 << 20;

const keptLine = document.getElementById('kept');
const fileLine = document.getElementById('file-note');
const editFile = document.getElementById('edit-file');
note.addEventListener('input', (event) => {
  changedAt ??= event.timeStamp;
  openedText = null;
  fileLine.hidden = true;
  const kept = note.value.length <= kLongestKept;
  if (kept) remember(kStored.note, note.value);
  keptLine.textContent = kept ? '' : `This note is longer than ${kLongestKept >> 20} MB, more than ` +
                                     'the browser keeps: a reload loses it. Save it as a text file.';
  showReplaced();
  scheduleConvert();
});
nameInput.addEventListener('input', () => {
  remember(kStored.name, nameInput.value);
  scheduleConvert();
});
modelSelect.addEventListener('change', () => {
  describeSending();
  colorSelect.disabled = !isColourModel();
  scaleSelect.disabled = !isColourModel();
  remember(kStored.model, modelSelect.value);
  scheduleConvert();
});
colorSelect.addEventListener('change', () => {
  remember(kStored.ink, colorSelect.value);
  scheduleConvert();
});
pagesBox.addEventListener('change', () => {
  remember(kStored.pages, pagesBox.checked ? 'on' : 'off');
  scheduleConvert();
});
scaleSelect.addEventListener('change', () => {
  remember(kStored.scale, scaleSelect.value);
  scheduleConvert();
});
fontSelect.addEventListener('change', () => {
  remember(kStored.font, fontSelect.value);
  showReplaced();
  scheduleConvert();
});
document.getElementById('save-pic').addEventListener('click', () => {
  const picture = shown?.pictures[shown.current];
  if (picture?.tiPic) download(picture.tiPic, picture.tiPicName, 'application/octet-stream');
});
document.getElementById('save-group').addEventListener('click', () => {
  if (shown?.group) download(shown.group.bytes, shown.group.name, 'application/octet-stream');
});

// A zip of `files` ([{ name, bytes }]) stored as they are, every time 1980-01-01.
function storedZip(files) {
  // Little-endian fields of 2 or 4 bytes after a signature.
  const record = (signature, fields, name = new Uint8Array(0)) => {
    const bytes = new Uint8Array(4 + fields.reduce((sum, [width]) => sum + Math.abs(width), 0) + name.length);
    const view = new DataView(bytes.buffer);
    view.setUint32(0, signature, true);
    let at = 4;
    for (const [width, value] of fields) {
      if (width === 2) view.setUint16(at, value, true);
      else view.setUint32(at, value, true);
      at += width;
    }
    bytes.set(name, at);
    return bytes;
  };
  const parts = [];
  const central = [];
  let offset = 0;
  for (const file of files) {
    const name = new TextEncoder().encode(file.name);
    const crc = here.crc32(file.bytes);
    const size = file.bytes.length;
    // No flags, stored, 00:00 of 1980-01-01, the CRC, both sizes, the name's length.
    const common = [[2, 0], [2, 0], [2, 0], [2, 0x21], [4, crc], [4, size], [4, size], [2, name.length]];
    const local = record(0x04034b50, [[2, 20], ...common, [2, 0]], name);
    central.push(record(0x02014b50, [[2, 20], [2, 20], ...common, [2, 0], [2, 0], [2, 0], [2, 0],
                                     [4, 0], [4, offset]], name));
    parts.push(local, file.bytes);
    offset += local.length + size;
  }
  const centralSize = central.reduce((sum, entry) => sum + entry.length, 0);
  const end = record(0x06054b50, [[2, 0], [2, 0], [2, files.length], [2, files.length],
                                  [4, centralSize], [4, offset], [2, 0]]);
  return new Blob([...parts, ...central, end], { type: 'application/zip' });
}
// Every page's calculator file and preview, and the group file, named as the downloads are.
document.getElementById('save-all').addEventListener('click', () => {
  if (!shown || shown.file !== null) return;
  const files = [];
  for (const picture of shown.pictures) {
    files.push({ name: savedAs(picture.tiPicName), bytes: picture.tiPic },
               { name: savedAs(picture.bmpName), bytes: picture.bmp });
  }
  if (shown.group) files.push({ name: savedAs(shown.group.name), bytes: shown.group.bytes });
  const stem = savedAs(shown.group?.name ?? shown.pictures[0].tiPicName).replace(/\.[^.]*$/, '');
  const link = document.createElement('a');
  link.href = URL.createObjectURL(storedZip(files));
  link.download = `${stem}.zip`;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
});
// The screen's PNG is made when it is asked for: its compression takes longer than a keystroke.
for (const [id, kind, type] of [['save-bmp', 'bmp', 'image/bmp'], ['save-png', 'png', 'image/png']]) {
  document.getElementById(id).addEventListener('click', () => {
    if (!shown) return;
    const view = shown;
    const picture = view.pictures[view.current];
    const name = kind === 'bmp' ? picture.bmpName : picture.pngName;
    if (kind === 'bmp' && picture.bmp) {
      download(picture.bmp, name, type);
      return;
    }
    answer({ kind: 'screen', pixels: picture.pixels, model: view.model, ink: view.ink,
             scale: view.scale ?? 2 },
           picture.pixels.length, (files) => {
      if (shown === view) download(files[kind], name, type);
    }, trapped);
  });
}

document.getElementById('open').addEventListener('change', (event) => {
  if (event.target.files[0]) openFile(event.target.files[0]);
});
// A file dropped anywhere on the page is opened as the file input opens it.
document.addEventListener('dragover', (event) => {
  if (event.dataTransfer?.types.includes('Files')) event.preventDefault();
});
document.addEventListener('drop', (event) => {
  const file = event.dataTransfer?.files[0];
  if (!file) return;
  event.preventDefault();
  openFile(file);
});
async function openFile(file) {
  // An image is neither a note nor a calculator's picture: it changes nothing.
  const head = new Uint8Array(await file.slice(0, 2).arrayBuffer());
  const image = /\.(bmp|png|gif|jpe?g|webp)$/i.test(file.name) ||
                (head[0] === 0x42 && head[1] === 0x4d) || (head[0] === 0x89 && head[1] === 0x50);
  if (image) {
    statusLine.textContent = `${file.name} is an image: open a text file, or a calculator's picture.`;
    return;
  }
  const extension = (file.name.match(/\.[^.]*$/)?.[0] ?? '').toLowerCase();
  const group = models.some((model) => model.groupExtension === extension);
  if (group || models.some((model) => model.pictureExtension === extension)) {
    // A calculator's picture or group file, viewed, its files named as a page's.
    ask({ kind: group ? 'group' : 'read', file: new Uint8Array(await file.arrayBuffer()) }, (result) => {
      if (!result.ok) {
        statusLine.textContent = `Error in reading picture file ${file.name}: ${result.message}`;
        return;
      }
      drawn = ++conversions;  // no conversion asked for before this is shown over it
      // The calculator and the ink follow the file, as the screen shows it.
      modelSelect.value = String(result.model);
      colorSelect.disabled = !isColourModel();
      scaleSelect.disabled = !isColourModel();
      if (isColourModel()) colorSelect.value = String(result.ink);
      const stem = file.name.replace(/\.[^.]*$/, '');
      const pictures = group ? result.pictures : [result];
      show({ pictures: pictures.map((picture, i) => {
               const name = pictures.length > 1 ? `${stem}-${i + 1}` : stem;
               return { ...picture, bmpName: `${name}.bmp`, pngName: `${name}.png`, label: picture.message };
             }),
             current: 0, group: null, model: result.model, ink: result.ink,
             colour: models[result.model]?.colour === true, file: file.name });
      screen.setAttribute('aria-label', `${file.name}, a picture of the ${models[result.model]?.calculator}` +
                                        `${isColourModel() ? ` in ${colorSelect.selectedOptions[0]?.text}` : ''}`);
    }, trapped);
    return;
  }
  // A short file's text is typed over the note (one undo brings it back); a long one is converted
  // as it is, the note kept, and its text offered.
  if (file.size <= 65536) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    note.focus();
    note.select();
    typeIntoNote(latin1Text(bytes));
    openedText = file.size <= kInThread ? bytes : file;  // after the insertion's input event
  } else {
    openedText = file;
    fileLine.hidden = false;
    fileLine.firstChild.textContent = `The screen shows ${file.name} (${file.size} bytes), converted ` +
                                      'byte for byte; the box keeps your note, and typing converts it. ';
    editFile.onclick = async () => {
      note.value = latin1Text(new Uint8Array(await file.arrayBuffer()));
      note.dispatchEvent(new Event('input'));
    };
  }
  openedName = file.name;
  convert(`Converting ${file.name} byte for byte; editing the note converts the note again.`);
}

showReplaced();
// With a service worker the page works offline once it has been visited (web/sw.js).
if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
// The calculators and inks, from the module's one table, then the first picture; then the
// worker, which would hold up the first picture.
Promise.all([startHere(), linkRead]).then(() => {
  const tables = here.answer({ kind: 'tables' });
  models = tables.models;
  commandLetters = tables.commandLetters;
  fonts = tables.fonts;
  fontSelect.replaceChildren(...fonts.map((font, i) => new Option(
      i === 0 ? `${font} (the default)` : `${font} (--font ${font})`, String(i))));
  const fontOfLink = linked ? fonts.indexOf(linked.font) : -1;
  const font = fontOfLink >= 0 ? String(fontOfLink) : recalled(kStored.font);
  if (font !== null && Number(font) < fonts.length) fontSelect.value = font;
  inkColours = tables.inkColours;
  modelSelect.replaceChildren(...models.map((model, i) => new Option(
      model.option === '' ? `${model.calculator} (the default)` : `${model.calculator} (--model ${model.option})`, String(i))));
  colorSelect.replaceChildren(...tables.inks.map((ink, i) => new Option(ink, String(i))));
  colorSelect.value = String(tables.inks.indexOf('black'));
  const modelOfLink = linked ? models.findIndex((m) => m.option === linked.model) : -1;
  const inkOfLink = linked ? tables.inks.indexOf(linked.ink) : -1;
  const model = modelOfLink >= 0 ? String(modelOfLink) : recalled(kStored.model);
  const ink = inkOfLink >= 0 ? String(inkOfLink) : recalled(kStored.ink);
  if (model !== null && Number(model) < models.length) modelSelect.value = model;
  if (ink !== null && Number(ink) < tables.inks.length) colorSelect.value = ink;
  colorSelect.disabled = !isColourModel();
  const scale = linked?.scale === '1' || linked?.scale === '2' ? linked.scale : recalled(kStored.scale);
  if (scale === '1' || scale === '2') scaleSelect.value = scale;
  scaleSelect.disabled = !isColourModel();
  describeSending();
  convert(linkProblem);
  prepareWorker();
});

document.getElementById('copy-link').addEventListener('click', async () => {
  const fragment = await linkFragment({
    note: note.value, name: nameInput.value, pages: pagesBox.checked,
    model: models[modelSelect.value]?.option ?? '', ink: colorSelect.selectedOptions[0]?.text ?? 'black',
    font: fonts[fontSelect.value] ?? 'tiny', scale: scaleSelect.value,
  });
  history.replaceState(null, '', fragment);
  try {
    await navigator.clipboard.writeText(location.href);
    statusLine.textContent = 'The link to this note is copied.';
  } catch {
    statusLine.textContent = 'The link to this note is in the address bar.';
  }
});
