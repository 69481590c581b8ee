// Drives the page as a player would, for the tests: the game folder and
// corps files live in the browser's private file system (OPFS), whose
// handles stand in for the folder and file pickers.
import { readFileSync } from 'node:fs';
import { launch, serve } from './browser.mjs';

const site = process.env.TREVOK_WEB_SITE;
const sampleDir = process.env.TREVOK_SAMPLE_DIR;
const modules = process.env.TREVOK_WEB_MODULES;
if (!site || !sampleDir || !modules) {
  throw new Error('TREVOK_WEB_SITE, TREVOK_SAMPLE_DIR and TREVOK_WEB_MODULES must be set (scripts/build-web)');
}

// The page's modules as they stand before the site bundles them (the
// layout module written at the build among them).
export const pageModuleSource = (name) => readFileSync(`${modules}/${name}`, 'utf8');
export const pageModule = (name) => import(`data:text/javascript,${encodeURIComponent(pageModuleSource(name))}`);

export const sample = (name) => readFileSync(`${sampleDir}/${name}`);
export const samplePath = (name) => `${sampleDir}/${name}`;

// The pickers answer with the private file system's game folder and the
// file named in window.nextFile.
function pickers() {
  const game = async () => (await navigator.storage.getDirectory()).getDirectoryHandle('game', { create: true });
  window.showDirectoryPicker = async () => game();
  window.showOpenFilePicker = async () => {
    const user = await (await game()).getDirectoryHandle('User');
    return [await user.getFileHandle(window.nextFile)];
  };
}

// A browser without the File System Access API (Firefox, Safari).
function noPickers() {
  delete window.showOpenFilePicker;
  delete window.showSaveFilePicker;
  delete window.showDirectoryPicker;
}

// `holdCore`: the core's module is held back until `releaseCore()`, and
// the page is handed over once its form is usable, not once it is ready.
export async function openPage({ fileSystemAccess = true, holdCore = false } = {}) {
  const server = await serve(site);
  const browser = await launch();
  await browser.context.addInitScript(fileSystemAccess ? pickers : noPickers);
  let releaseCore = () => {};
  if (holdCore) {
    const held = new Promise((resolve) => { releaseCore = resolve; });
    await browser.context.route('**/trevok.wasm', async (route) => { await held; await route.continue(); });
  }
  const page = await browser.context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const requests = [];
  page.on('request', (r) => requests.push(r.url()));
  await page.goto(server.url, { waitUntil: holdCore ? 'commit' : 'load' });
  await page.waitForSelector(holdCore ? 'body[data-usable="true"]' : 'body[data-ready="true"]');
  return { page, errors, requests, url: server.url, context: browser.context, releaseCore,
    close: async () => { await browser.close(); server.stop(); } };
}

// Puts the sample game folder into the private file system.
export async function putGameFolder(page) {
  const entries = ['UNITINFO.DAT', 'prokind.dat', 'User/sample.prm', 'User/小隊.prm', 'User/templates80.prm']
    .map((name) => [name, [...sample(name)]]);
  await page.evaluate(async (list) => {
    const root = await navigator.storage.getDirectory();
    const game = await root.getDirectoryHandle('game', { create: true });
    const user = await game.getDirectoryHandle('User', { create: true });
    for (const [name, bytes] of list) {
      const folder = name.startsWith('User/') ? user : game;
      const handle = await folder.getFileHandle(name.replace('User/', ''), { create: true });
      const writable = await handle.createWritable();
      await writable.write(new Uint8Array(bytes));
      await writable.close();
    }
  }, entries);
}

export async function readGameFile(page, name) {
  const bytes = await page.evaluate(async (path) => {
    let folder = await (await navigator.storage.getDirectory()).getDirectoryHandle('game');
    const parts = path.split('/');
    for (const part of parts.slice(0, -1)) folder = await folder.getDirectoryHandle(part);
    try {
      const file = await (await folder.getFileHandle(parts.at(-1))).getFile();
      return [...new Uint8Array(await file.arrayBuffer())];
    } catch { return null; }
  }, name);
  return bytes && Buffer.from(bytes);
}

// Drops a file on the control (a CSS selector), as from the file manager.
export async function drop(page, selector, name, bytes) {
  const transfer = await page.evaluateHandle(([fileName, data]) => {
    const t = new DataTransfer();
    t.items.add(new File([new Uint8Array(data)], fileName));
    return t;
  }, [name, [...bytes]]);
  await page.dispatchEvent(selector, 'drop', { dataTransfer: transfer });
}

export async function menu(page, top, item) {
  await page.getByRole('menuitem', { name: top, exact: true }).click();
  await page.getByRole('menu', { name: top }).getByRole('menuitem', { name: item }).click();
}

// The modal dialog now open: its text, and a click on `answer` when given
// ('Escape' presses the key).
export async function dialog(page, answer) {
  const box = page.locator('dialog#message[open]');
  await box.waitFor();
  const text = await box.locator('#message-text').textContent();
  if (answer === 'Escape') await page.keyboard.press('Escape');
  else if (answer) await box.getByRole('button', { name: answer, exact: true }).click();
  await page.locator('dialog#message[open]').waitFor({ state: 'detached' }).catch(() => {});
  return text;
}

export const entries = (page, id) => page.locator(`#ctl${id} li`).allTextContents();
export const selectEntry = (page, id, index) => page.locator(`#ctl${id} li`).nth(index).click();
export const idle = (page) => page.evaluate(() => new Promise((r) => setTimeout(r, 50)));
