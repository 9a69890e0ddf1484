// The conversion module's C interface (src/web/web_module.cpp) for JavaScript: the page's
// worker and the tests in node use it alike.

// Typed text becomes bytes one character (code point) each: the Latin-1 byte for U+0000 to
// U+00FF (ASCII as typed), and one '?' for any other, an emoji of two UTF-16 units included.
// Bytes 0x80 to 0xFF draw as line breaks, as on the command line.
export function textBytes(text) {
  const bytes = new Uint8Array(text.length);  // a code point takes one or two units
  let size = 0;
  for (let i = 0; i < text.length; ++i, ++size) {
    const unit = text.charCodeAt(i);
    const pair = unit >= 0xd800 && unit < 0xdc00 && i + 1 < text.length &&
                 text.charCodeAt(i + 1) >= 0xdc00 && text.charCodeAt(i + 1) < 0xe000;
    if (pair) ++i;  // the two units of one character above U+FFFF: one '?'
    bytes[size] = unit <= 0xff ? unit : 0x3f;
  }
  return bytes.subarray(0, size);
}

// Bytes as the text of their Latin-1 characters, byte b as U+00bb. (TextDecoder's 'latin1' is
// Windows-1252, which gives 0x80 to 0x9F other characters.)
export function latin1Text(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 8192) {
    text += String.fromCharCode(...bytes.subarray(i, i + 8192));
  }
  return text;
}

export class Borvale {
  // The module from its bytes or compiled; it needs nothing from its host.
  static async instantiate(source) {
    const made = await WebAssembly.instantiate(source, {});
    return new Borvale(made.instance ?? made);
  }

  constructor(instance) {
    this.exports = instance.exports;
    if (this.exports._initialize) this.exports._initialize();
  }

  #view(pointer, size) {
    return new Uint8Array(this.exports.memory.buffer, pointer, size);
  }

  #string(pointer) {
    const memory = new Uint8Array(this.exports.memory.buffer);
    let end = pointer;
    while (memory[end] !== 0) ++end;
    return latin1Text(memory.subarray(pointer, end));
  }

  // A copy of `bytes` in the module's memory, NUL-terminated; free it with #free.
  #put(bytes) {
    const pointer = this.exports.borvale_alloc(bytes.length + 1);
    const view = this.#view(pointer, bytes.length + 1);
    view.set(bytes);
    view[bytes.length] = 0;
    return pointer;
  }

  // Picture i of the last conversion (`page`) or of the last file read (`opened`).
  #picture(kind, i) {
    const e = this.exports;
    const width = e[`borvale_${kind}_width`](i);
    const height = e[`borvale_${kind}_height`](i);
    return {
      width,
      height,
      pixels: this.#view(e[`borvale_${kind}_pixels`](i), ((width + 7) >> 3) * height).slice(),
    };
  }

  // The calculators of the model table, in its order: { option, calculator, colour,
  // pictureExtension, groupExtension }, the option '' for the default (the TI-85 layout under the
  // TI-86's extension).
  models() {
    const models = [];
    for (let i = 0; ; ++i) {
      const option = this.exports.borvale_model_option(i);
      if (option === 0) return models;
      models.push({
        option: this.#string(option),
        calculator: this.#string(this.exports.borvale_model_calculator(i)),
        colour: this.exports.borvale_model_is_colour(i) === 1,
        pictureExtension: this.#string(this.exports.borvale_model_picture_extension(i)),
        groupExtension: this.#string(this.exports.borvale_model_group_extension(i)),
      });
    }
  }

  // The inks of the colour screens' pictures, as --color names them, in their order.
  inks() {
    const inks = [];
    for (let i = 0; this.exports.borvale_ink_name(i) !== 0; ++i) inks.push(this.#string(this.exports.borvale_ink_name(i)));
    return inks;
  }

  // The colours the screen shows the inks in, as '#rrggbb'.
  inkColours() {
    return this.inks().map((_, i) => `#${(this.exports.borvale_ink_rgb(i) >>> 0).toString(16).padStart(6, '0')}`);
  }

  // Makes the conversions that follow draw a colour screen's pictures in inks()[index].
  setInk(index) {
    if (this.exports.borvale_ink_name(index) === 0) throw new RangeError(`no ink ${index}`);
    this.ink = index;
  }

  // Makes the conversions that follow write the files of models()[index].
  setModel(index) {
    if (this.exports.borvale_model_option(index) === 0) throw new RangeError(`no model ${index}`);
    this.model = index;
  }

  // Makes the conversions that follow lay the note out on pages, as --pages does, or not.
  setPages(on) {
    this.pages = on === true;
  }

  // The fonts, as --font names them, in their order: the tiny one first, the default.
  fonts() {
    const fonts = [];
    for (let i = 0; this.exports.borvale_font_name(i) !== 0; ++i) fonts.push(this.#string(this.exports.borvale_font_name(i)));
    return fonts;
  }

  // Makes the conversions that follow draw the note in fonts()[index].
  setFont(index) {
    if (this.exports.borvale_font_name(index) === 0) throw new RangeError(`no font ${index}`);
    this.font = index;
  }

  // Makes the conversions that follow draw a colour screen's canvas at `scale`, as --scale does:
  // 2, the default, or 1, the whole screen.
  setScale(scale) {
    if (scale !== 1 && scale !== 2) throw new RangeError(`no scale ${scale}`);
    this.scale = scale;
  }

  // The files of the note in `text` (bytes) for the picture name `name` (bytes), as the command
  // line writes them: { pages: [{ pixels, width, height, message, tiPic, tiPicName, bmp,
  // bmpName, pngName }], group: { bytes, name } or null, warnings: the text's, as --font gives
  // them }, the first page's fields also at the top; { usage: true } for a name it refuses, or
  // { refused: its error } when it writes no files for the pages. The module keeps the note and
  // converts the next one from where it changed; with a `budget` of bytes it reads at most
  // about that many, and gives { unfinished: true } when that was not enough: the same call
  // again goes on from there.
  convert(text, name, budget = 0) {
    const e = this.exports;
    const textPointer = this.#put(text);
    const namePointer = this.#put(name);
    const status = e.borvale_convert(textPointer, text.length, namePointer, this.model ?? 0,
                                     this.ink ?? this.#defaultInk(), this.pages ? 1 : 0,
                                     this.font ?? 0, this.scale ?? 2, budget);  // frees the text
    e.borvale_free(namePointer);
    if (status === 4) return { unfinished: true };
    if (status === 1) return { usage: true };
    if (status === 2) return { refused: this.#string(e.borvale_refusal()) };
    const file = (i, which) => this.#view(e.borvale_file(i, which), e.borvale_file_size(i, which)).slice();
    const pages = [];
    const count = e.borvale_page_count();
    for (let i = 0; i < count; ++i) {
      pages.push({
        ...this.#picture('page', i),
        message: this.#string(e.borvale_page_warning(i)),
        tiPic: file(i, 0),
        tiPicName: this.#string(e.borvale_file_name(i, 0)),
        bmp: file(i, 1),
        bmpName: this.#string(e.borvale_file_name(i, 1)),
        pngName: this.#string(e.borvale_page_png_name(i)),
      });
    }
    const group = count > 1 ? { bytes: file(count, 0), name: this.#string(e.borvale_file_name(count, 0)) } : null;
    return { ...pages[0], pages, group, warnings: this.#string(e.borvale_warnings()) };
  }

  // The CRC-32 of `bytes`, as a zip's entries take it.
  crc32(bytes) {
    const pointer = this.#put(bytes);
    const crc = this.exports.borvale_crc32(pointer, bytes.length) >>> 0;
    this.exports.borvale_free(pointer);
    return crc;
  }

  // The index of black, the ink of a run without --color.
  #defaultInk() {
    const black = this.inks().indexOf('black');
    return black >= 0 ? black : 0;
  }

  // The preview and the screen that --png writes, { bmp, png }, of the picture `pixels` (as a
  // result's) for the model, ink and scale set last.
  screenFiles(pixels) {
    const e = this.exports;
    const pointer = this.#put(pixels);
    e.borvale_encode_screen(pointer, this.model ?? 0, this.ink ?? this.#defaultInk(), this.scale ?? 2);
    e.borvale_free(pointer);
    return { bmp: this.#view(e.borvale_screen_bmp(), e.borvale_screen_bmp_size()).slice(),
             png: this.#view(e.borvale_screen_png(), e.borvale_screen_png_size()).slice() };
  }

  // A group file's bytes as --show reads them: { ok, pictures: [{ pixels, width, height,
  // message }], message, model }, the message of each picture its variable's name, the group's
  // what is wrong with the file; the model that of the file's signature.
  readGroup(file) {
    const pointer = this.#put(file);
    const count = this.exports.borvale_read_group(pointer, file.length);
    this.exports.borvale_free(pointer);
    if (count === 0) return { ok: false, pictures: [], message: this.#string(this.exports.borvale_opened_problem()) };
    const model = this.exports.borvale_opened_model();
    const pictures = [];
    for (let i = 0; i < count; ++i) {
      pictures.push({ ...this.#picture('opened', i),
                      message: this.#string(this.exports.borvale_opened_variable(i)) });
    }
    return { ok: true, pictures, message: '', model, ink: this.exports.borvale_opened_ink() };
  }

  // The answer to one of the page's requests, here or in its worker: the model table, a
  // conversion, or the reading of a picture or group file.
  answer(request) {
    if (request.kind === 'tables') {
      return { models: this.models(), inks: this.inks(), inkColours: this.inkColours(),
               fonts: this.fonts(),
               commandLetters: this.#string(this.exports.borvale_command_letters()) };
    }
    if (request.kind === 'convert' || request.kind === 'screen') {
      this.setModel(request.model);
      this.setInk(request.ink);
      this.setScale(request.scale ?? 2);
      if (request.kind === 'screen') return this.screenFiles(request.pixels);
      this.setPages(request.pages === true);
      this.setFont(request.font ?? 0);
      return this.convert(request.text, request.name, request.budget ?? 0);
    }
    return request.kind === 'group' ? this.readGroup(request.file) : this.readPicture(request.file);
  }

  // A picture file's bytes as --show reads them: { ok, pixels, message, model }, the message
  // the variable's name when ok, else what is wrong with the file; the model that of the file's
  // signature.
  readPicture(file) {
    const pointer = this.#put(file);
    const status = this.exports.borvale_read_picture(pointer, file.length);
    this.exports.borvale_free(pointer);
    const e = this.exports;
    if (status !== 0) {
      return { ok: false, width: 0, height: 0, pixels: new Uint8Array(0),
               message: this.#string(e.borvale_opened_problem()), model: e.borvale_opened_model() };
    }
    return { ok: true, ...this.#picture('opened', 0), message: this.#string(e.borvale_opened_variable(0)),
             model: e.borvale_opened_model(), ink: e.borvale_opened_ink() };
  }
}
