// Runs the conversion away from the page, so that no note can freeze it. A trap (the module ran
// out of memory) is reported, and the page starts a new worker.
import { Borvale } from './borvale.js';

const ready = fetch('borvale.wasm')
  .then((response) => response.arrayBuffer())
  .then((bytes) => Borvale.instantiate(bytes));

onmessage = async ({ data }) => {
  const borvale = await ready;
  try {
    let result;
    if (data.kind === 'tables') {
      result = { models: borvale.models(), inks: borvale.inks(), inkColours: borvale.inkColours() };
    } else if (data.kind === 'convert') {
      borvale.setModel(data.model);
      borvale.setInk(data.ink);
      result = borvale.convert(data.text, data.name);
    } else if (data.kind === 'group') {
      result = borvale.readGroup(data.file);
    } else {
      result = borvale.readPicture(data.file);
    }
    postMessage({ id: data.id, kind: data.kind, ...result });
  } catch (error) {
    postMessage({ id: data.id, kind: data.kind, trap: String(error) });
  }
};
