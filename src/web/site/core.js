// The editor core compiled to WebAssembly, behind one command entry (a
// command that meets a question ends with nothing done and names it; the
// page runs it again with the player's answer), and its in-memory files.
let module;

// Emscripten's loader comes in on its own (preloaded from the page's head),
// so the form's modules are not held up by it.
export async function loadCore() {
  const { default: createTrevok } = await import('./trevok.js');
  module = await createTrevok();
  return module;
}

// One run of a command, as the core answers it.
export function runOnce(command) {
  return JSON.parse(module.run(JSON.stringify(command)));
}

export function makeFolder(folder) {
  let dir = '';
  for (const part of folder.split('/').slice(1)) {
    dir += '/' + part;
    try { module.FS.mkdir(dir); } catch { /* there already */ }
  }
}

export function writeFile(path, bytes) {
  makeFolder(path.slice(0, path.lastIndexOf('/')));
  module.FS.writeFile(path, bytes);
}

export function readFile(path) {
  try { return module.FS.readFile(path); } catch { return null; }
}

