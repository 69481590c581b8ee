// The page: the form, its menus and tool bar, files and storage around the
// editor core.
import * as core from './core.js';
import { ask, showMessage } from './dialogs.js';
import * as files from './files.js';
import { buildForm, buttonCommands, control, listIds, nameBoxes, showState } from './form.js';
import { buildMenus, shortcutActions } from './menus.js';
import { showSettings, showUnitInfo } from './panels.js';
import * as storage from './storage.js';
import { dialogUnits, formFont } from './units.js';

let state = null;
// Each file the page put in memory, by its path there: {name, handle?,
// folder?}, where a save of it goes.
const placed = new Map();
let gameFolder = null;
let fileCount = 0;
let settings = storage.loadSettings();
// Commands wait for the core and the start's work (start sets this).
let busy = null;
// The list that last had the focus: where copy and paste act.
let activeList = 0;

const status = (text) => { document.getElementById('statusbar').textContent = text; };

// Commands run one after another, each to its end. A command given as a
// function is made when its turn comes, once the core is there (it may put
// files in the core's memory).
function command(cmd) {
  const next = busy.then(() => runCommand(cmd));
  busy = next.catch(() => {});
  return next;
}

async function runCommand(given) {
  const cmd = typeof given === 'function' ? given() : given;
  const answers = [];
  let result;
  for (;;) {
    result = core.runOnce({ ...cmd, answers });
    if (!result.question) break;
    answers.push(await ask(result.question));
  }
  await writeOut(result.written ?? []);
  show(result.state);
  syncRecoverySoon();
  for (const message of result.messages ?? []) await showMessage(message);
  return result;
}

function show(newState) {
  const previous = state;
  // A list the command did not show is as it was.
  const empty = { entries: [], selection: -1 };
  newState.lists = newState.lists.map((list, i) => list ?? previous?.lists[i] ?? empty);
  state = newState;
  showState(state, previous);
  document.title = state.loaded ? `${state.fileName} - Trevok` : 'Trevok';
  enableCommands(state);
}

function enableCommands({ loaded, canUndo, canRedo }) {
  for (const [id, enabled] of Object.entries({ undo: canUndo, redo: canRedo,
    save: loaded, saveAs: loaded, import: loaded, copy: loaded, paste: loaded })) {
    for (const el of document.querySelectorAll(`[data-command="${id}"]`)) el.disabled = !enabled;
  }
}

// The files a command wrote in memory go where they belong: each backup
// beside its file when the page may write in that folder, then the corps
// file (also the one saved before another opens), in place or as a download.
async function writeOut(paths) {
  const folderOf = (path) => path.slice(0, path.lastIndexOf('/'));
  const backups = paths.filter((p) => p.endsWith('.bak'));
  const rest = paths.filter((p) => !p.endsWith('.bak'));
  for (const path of [...backups, ...rest]) {
    const bytes = core.readFile(path);
    const name = path.slice(path.lastIndexOf('/') + 1);
    if (path.endsWith('.bak')) {
      const owner = [...placed].find(([p]) => folderOf(p) === folderOf(path))?.[1];
      if (owner?.folder) await files.writeHandle(await owner.folder.getFileHandle(name, { create: true }), bytes);
      continue;
    }
    const file = placed.get(path);
    if (!file) continue;
    if (file.handle) await files.writeHandle(file.handle, bytes);
    else files.download(name, bytes);
    status(`${name} を保存しました。`);
  }
}

function syncRecovery() {
  storage.storeRecovery(core.readFile('/state/recovery.trevok'));
}

// After a command the copy goes to storage once the page is drawn, not in
// the way of the click; several commands in a row store it once.
let recoveryPending = false;
function syncRecoverySoon() {
  if (recoveryPending) return;
  recoveryPending = true;
  setTimeout(() => { recoveryPending = false; syncRecovery(); }, 0);
}

// A file chosen or dropped lands in a folder of its own in memory.
function place(file) {
  const path = `/files/${++fileCount}/${file.name}`;
  if (file.bytes) core.writeFile(path, file.bytes);
  placed.set(path, { name: file.name, handle: file.handle, folder: file.folder });
  return path;
}

async function openChosen(file) {
  if (!file) return;
  const result = await command(() => ({ op: 'open', path: place(file) }));
  if (result.value) status(`${file.name} を開きました。`);
}

async function importChosen(file) {
  if (!file || !state?.loaded) return;
  const result = await command(() => ({ op: 'import', path: place(file) }));
  if (result.value) status(`インポート ${result.state.lists[2].entries.length} 件`);
}

const actions = {
  open: async () => openChosen(await files.chooseFile(gameFolder)),
  save: () => command({ op: 'save' }),
  saveAs: async () => {
    if (!state?.loaded) return;
    const target = await files.chooseSaveTarget(state.fileName);
    if (!target) return;
    await command(() => {
      const path = place(target);
      core.makeFolder(path.slice(0, path.lastIndexOf('/')));
      return { op: 'saveAs', path };
    });
  },
  import: async () => importChosen(await files.chooseFile(gameFolder)),
  undo: () => command({ op: 'undo' }),
  redo: () => command({ op: 'redo' }),
  settings: async () => {
    const chosen = await showSettings(settings);
    if (!chosen) return;
    settings = chosen;
    storage.storeSettings(settings);
    for (const [name, value] of Object.entries(settings)) await command({ op: 'setting', name, value });
  },
  // The record selected in the list that last had the focus goes to the
  // browser's clipboard as the records text; a paste adds the clipboard's
  // records to that list (not to the import list), as the window does.
  copy: async () => {
    const result = await command({ op: 'copy', list: activeList });
    if (typeof result.value !== 'string') return;
    await navigator.clipboard.writeText(result.value)
      .catch(() => showMessage({ text: 'クリップボードに書き込めませんでした。', icon: 'exclamation' }));
  },
  paste: async () => {
    if (!state?.loaded || activeList === listIds[1026]) return;
    const text = await navigator.clipboard.readText().catch(() => null);
    if (text === null) {
      await showMessage({ text: 'クリップボードを読めませんでした。ブラウザがこのページに読むことを許していません。', icon: 'exclamation' });
      return;
    }
    await command({ op: 'paste', list: activeList, text });
  },
  gameFolder: () => chooseGameFolder(),
  about: () => showMessage({ text: 'Trevok\n軍団ファイルエディタ（ブラウザ版）\nファイルはこのコンピュータの外に送られません。', icon: 'information' }),
};

// `run`: runCommand inside the start, which the queue waits for.
async function useGameFiles(found, run = command) {
  await run(() => {
    for (const [name, bytes] of Object.entries(found)) core.writeFile(`/files/game/${name}`, bytes);
    return { op: 'gameFolder', path: '/files/game' };
  });
}

async function chooseGameFolder() {
  if (typeof window.showDirectoryPicker === 'function') {
    try {
      gameFolder = await window.showDirectoryPicker({ id: 'game', mode: 'readwrite' });
    } catch (e) {
      if (e.name === 'AbortError') return;
      throw e;
    }
    await storage.keep('gameFolder', gameFolder);
    await useGameFiles(await files.readGameFolder(gameFolder));
    return;
  }
  const found = await files.chooseGameFiles();
  if (!found) return;
  await storage.keep('gameFiles', found);
  await useGameFiles(found);
}

// The game folder or files of an earlier visit, where still allowed.
async function restoreGameData([folder, found]) {
  if (folder && (await folder.queryPermission?.({ mode: 'readwrite' })) === 'granted') {
    gameFolder = folder;
    await useGameFiles(await files.readGameFolder(folder), runCommand);
    return;
  }
  if (found) await useGameFiles(found, runCommand);
}

function wireForm() {
  for (const [id, op] of Object.entries(buttonCommands))
    control(id).addEventListener('click', () => command({ op }));

  for (const [id, list] of Object.entries(listIds)) {
    const box = control(id);
    box.addEventListener('focus', () => { activeList = list; });
    const select = (index) => command({ op: 'select', list, index });
    box.addEventListener('click', (e) => {
      const item = e.target.closest('li');
      if (item) select([...box.children].indexOf(item));
    });
    box.addEventListener('dblclick', () => openUnitInfo(list));
    box.addEventListener('keydown', (e) => {
      const count = box.children.length;
      const at = state?.lists[list].selection ?? -1;
      const moves = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: count - 1,
        PageDown: at + 10, PageUp: at - 10 };
      if (e.key in moves && count > 0) {
        e.preventDefault();
        select(Math.max(0, Math.min(count - 1, at < 0 && e.key === 'ArrowUp' ? 0 : moves[e.key])));
      } else if (e.key === 'Enter' && at >= 0) {
        e.preventDefault();
        openUnitInfo(list);
      }
    });
  }

  for (const [id, box] of Object.entries(nameBoxes)) {
    const input = control(id);
    const edited = async () => {
      const result = await command({ op: 'editName', box, text: input.value,
        cursor: input.selectionStart ?? input.value.length });
      // Refused: the box goes back to the text whose bytes it holds.
      if (!result.value) input.value = input.dataset.held;
    };
    // Text still being composed (an input method's reading) counts once
    // it is committed.
    input.addEventListener('input', (e) => { if (!e.isComposing) edited(); });
    input.addEventListener('compositionend', edited);
    if (box === 0) {
      input.addEventListener('change', () => command({ op: 'commitName' }));
      input.addEventListener('keydown', (e) => { if (e.key === 'Enter') command({ op: 'commitName' }); });
    }
  }

  // A file dropped on the import list is imported; anywhere else, opened.
  document.addEventListener('dragover', (e) => { e.preventDefault(); });
  document.addEventListener('drop', async (e) => {
    e.preventDefault();
    const item = e.dataTransfer.files[0];
    if (!item) return;
    const file = { name: item.name, bytes: new Uint8Array(await item.arrayBuffer()) };
    if (e.target.closest?.('#ctl1026')) await importChosen(file);
    else await openChosen(file);
  });
}

async function openUnitInfo(list) {
  const index = state?.lists[list].selection ?? -1;
  if (index < 0) return;
  const result = await command({ op: 'unitInfo', list, index });
  if (result.value) await showUnitInfo(result.value);
}

function wireKeys() {
  const keys = shortcutActions();
  document.addEventListener('keydown', (e) => {
    if (!(e.ctrlKey || e.metaKey) || document.querySelector('dialog[open]')) return;
    // In a text box undo, redo, copy and paste are the box's own (in a
    // read-only one, copy).
    const name = keys[e.key.toLowerCase()];
    const inBox = e.target.localName === 'input' && (!e.target.readOnly || name === 'copy');
    if (!name || (inBox && ['undo', 'redo', 'copy', 'paste'].includes(name))) return;
    e.preventDefault();
    actions[name]();
  });
}

// Closing or reloading the tab with edits not saved: the browser asks,
// and the recovery copy holds the edits should the player go on.
window.addEventListener('beforeunload', (e) => {
  if (!state?.loaded) return;
  const result = core.runOnce({ op: 'keepRecovery', answers: [] });
  syncRecovery();
  if (result.state.differs) {
    e.preventDefault();
    e.returnValue = '';
  }
});

// The form is drawn, wired and usable before the core is ready: a command
// given meanwhile waits for it.
function start() {
  // The core and the stored game data load while the form is built.
  const coreLoading = core.loadCore();
  const gameKept = Promise.all([storage.kept('gameFolder'), storage.kept('gameFiles')]).catch(() => []);
  // Taken first: every command's end keeps the copy in memory in storage.
  const copy = storage.loadRecovery();
  const units = dialogUnits(formFont());
  buildForm(document.getElementById('form'), units);
  buildMenus(actions);
  enableCommands({ loaded: false, canUndo: false, canRedo: false });
  wireForm();
  wireKeys();
  document.body.dataset.usable = 'true';
  performance.mark('trevok-usable');
  busy = startCore(coreLoading, gameKept, copy).catch(() => {});
}

async function startCore(coreLoading, gameKept, copy) {
  await coreLoading;
  if (copy) core.writeFile('/state/recovery.trevok', copy);
  show(core.runOnce({ op: 'differs', answers: [] }).state);
  for (const [name, value] of Object.entries(settings)) core.runOnce({ op: 'setting', name, value });
  // A folder gone or no longer allowed leaves the game data unknown.
  await gameKept.then(restoreGameData).catch(() => {});
  await runCommand({ op: 'startRecovery' });
  if (state.loaded) {
    // A corps brought back saves to its own name, as a download.
    placed.set(state.path, { name: state.fileName });
    core.makeFolder(state.path.slice(0, state.path.lastIndexOf('/')));
    fileCount = Math.max(fileCount, Number(state.path.split('/')[2]) || 0);
  }
  document.body.dataset.ready = 'true';
  performance.mark('trevok-ready');
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
}

start();
