// Runs the conversions of long notes away from the page, so that no note can hold it. The page
// sends the compiled module first. A trap (the module ran out of memory) is reported, and the
// page starts a new worker.
import { Borvale } from './borvale.js';

let ready;
onmessage = async ({ data }) => {
  if (data.kind === 'module') {
    ready = Borvale.instantiate(data.module);
    return;
  }
  try {
    // A long opened file comes as itself, and is read here.
    if (data.text instanceof Blob) data.text = new Uint8Array(await data.text.arrayBuffer());
    const result = (await ready).answer(data);
    postMessage({ id: data.id, kind: data.kind, ...result });
  } catch (error) {
    postMessage({ id: data.id, kind: data.kind, trap: String(error) });
  }
};
