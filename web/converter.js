// Which thread converts: the module, compiled once, on the page's thread and in a worker. The
// one on the page's thread keeps the note, and converts a change again from where it changed:
// within the keystroke when that reads at most kInThread bytes of the note; otherwise the worker
// converts it, while the page's thread reads on, kInThread bytes a task, so that the next change
// is quick again. Notes over kLongestHere go to the worker, so that no note holds the page up.
import { Borvale } from './borvale.js';

export const kInThread = 4096;
const kLongestHere = 1 << 20;
const compiled = fetch('borvale.wasm')
  .then((response) => response.arrayBuffer())
  .then((bytes) => WebAssembly.compile(bytes));
export let here = null;  // the module on this thread, once it is there
export function startHere() {
  here = null;
  return compiled.then((module) => Borvale.instantiate(module)).then((borvale) => {
    here = borvale;
  });
}

let worker;
let nextId = 0;
const pending = new Map();

function startWorker() {
  worker = new Worker('worker.js', { type: 'module' });
  compiled.then((module) => worker.postMessage({ kind: 'module', module }));
  worker.onmessage = ({ data }) => {
    const request = pending.get(data.id);
    pending.delete(data.id);
    if (data.trap) {
      worker.terminate();
      startWorker();
      request.onTrap();
      return;
    }
    request.onDone(data);
  };
}

// The worker, started unless it is.
export function prepareWorker() {
  if (!worker) startWorker();
}

// Sends `message` to the worker; `onDone` gets the answer, or `onTrap` is called.
export function ask(message, onDone, onTrap) {
  if (!worker) startWorker();
  const id = nextId++;
  pending.set(id, { onDone, onTrap });
  worker.postMessage({ id, ...message });
}

// A conversion in the worker, and the newest asked for while it runs: a worker slower than the
// keystrokes converts the newest note next, not each one between.
let converting = false;
let nextConversion = null;
function askConversion(request) {
  if (converting) {
    nextConversion = request;
    return;
  }
  converting = true;
  const then = (handle) => (result) => {
    converting = false;
    if (nextConversion) {
      askConversion(nextConversion);
      nextConversion = null;
    }
    handle(result);
  };
  ask(request.message, then(request.onDone), then(request.onTrap));
}

// The note this thread reads on, kInThread bytes a task, until it has read it to its end.
let readingOn = null;
function readOn(message) {
  const waiting = readingOn !== null;
  readingOn = message;
  if (waiting) return;
  const step = () => {
    try {
      if (here?.answer({ ...readingOn, budget: kInThread }).unfinished === true) {
        setTimeout(step, 0);
        return;
      }
    } catch {
      startHere();
    }
    readingOn = null;
  };
  setTimeout(step, 0);
}

// The answer to `message`: a conversion here when this thread's module reads at most kInThread
// bytes of the note for it, else from the worker; another request here when it is small.
export function answer(message, size, onDone, onTrap) {
  if (here !== null && message.kind === 'convert' && size <= kLongestHere &&
      !(message.text instanceof Blob)) {
    let result;
    try {
      result = here.answer({ ...message, budget: kInThread });
    } catch {
      startHere();
      onTrap();
      return;
    }
    if (result.unfinished !== true) {
      onDone(result);
      return;
    }
    readOn(message);
  }
  if (here === null || size > kInThread) {
    if (message.kind === 'convert') askConversion({ message, onDone, onTrap });
    else ask(message, onDone, onTrap);
    return;
  }
  let result;
  try {
    result = here.answer(message);
  } catch {
    startHere();
    onTrap();
    return;
  }
  onDone(result);
}
