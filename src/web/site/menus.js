// The window's menus as a menu bar, and its tool bar as buttons, from the
// window's menu table (layout.js): the commands the page offers, with the
// window's texts.
import { commands, menus, toolBar } from './layout.js';

// The page's action of each window command it offers, by the command's id
// (ui/MenuCommands.h).
const offered = {
  32772: 'open', 32773: 'save', 32774: 'saveAs', 32775: 'import', 57643: 'undo', 57644: 'redo',
  57634: 'copy', 57637: 'paste', 32777: 'settings', 32778: 'gameFolder', 57664: 'about',
};
const separator = 0;

// "開く(&O)..." as shown, and its access key.
const shown = (text) => text.replace('&', '');
const accessKey = (text) => /&(.)/.exec(text)?.[1].toLowerCase() ?? null;

// The offered commands of a row of ids, one separator between groups.
function offeredItems(ids) {
  const items = [];
  for (const id of ids) {
    if (id === separator) {
      if (items.length && items.at(-1) !== null) items.push(null);
    } else if (offered[id]) {
      items.push(id);
    }
  }
  if (items.at(-1) === null) items.pop();
  return items;
}

// The page's action of each Ctrl shortcut the offered commands have, by
// its letter ("o": "open").
export function shortcutActions() {
  const keys = {};
  for (const [id, name] of Object.entries(offered)) {
    const found = /^Ctrl\+(.)$/.exec(commands[id].shortcut);
    if (found) keys[found[1].toLowerCase()] = name;
  }
  return keys;
}

function closeAll() {
  for (const menu of document.querySelectorAll('#menubar [role="menu"]')) menu.classList.remove('open');
  for (const top of document.querySelectorAll('#menubar [aria-haspopup]')) top.setAttribute('aria-expanded', 'false');
}

export function buildMenus(actions) {
  const bar = document.querySelector('#menubar ul');
  const tops = [];
  for (const { title: titleText, items: ids } of menus) {
    const items = offeredItems(ids);
    if (!items.length) continue;
    const title = shown(titleText);
    const key = accessKey(titleText);
    const li = document.createElement('li');
    li.setAttribute('role', 'none');
    const top = document.createElement('button');
    top.type = 'button';
    top.textContent = title;
    top.setAttribute('role', 'menuitem');
    top.setAttribute('aria-haspopup', 'menu');
    top.setAttribute('aria-expanded', 'false');
    if (key) top.setAttribute('aria-keyshortcuts', `Alt+${key.toUpperCase()}`);
    top.dataset.accessKey = key ?? '';
    const menu = document.createElement('div');
    menu.setAttribute('role', 'menu');
    menu.setAttribute('aria-label', title);
    for (const id of items) {
      if (id === null) {
        const line = document.createElement('div');
        line.setAttribute('role', 'separator');
        menu.append(line);
        continue;
      }
      const { text: itemText, shortcut } = commands[id];
      const text = shown(itemText);
      const name = offered[id];
      const entry = document.createElement('button');
      entry.type = 'button';
      entry.setAttribute('role', 'menuitem');
      entry.tabIndex = -1;
      entry.textContent = shortcut ? `${text}\t${shortcut}` : text;
      entry.dataset.command = name;
      if (shortcut) entry.setAttribute('aria-keyshortcuts', shortcut.replace('Ctrl', 'Control'));
      entry.addEventListener('click', () => { closeAll(); top.focus(); actions[name](); });
      menu.append(entry);
    }
    const open = (focusFirst) => {
      closeAll();
      menu.classList.add('open');
      top.setAttribute('aria-expanded', 'true');
      if (focusFirst) menu.querySelector('button:not(:disabled)')?.focus();
    };
    top.addEventListener('click', () => (menu.classList.contains('open') ? closeAll() : open(true)));
    top.addEventListener('keydown', (e) => {
      const i = tops.indexOf(top);
      if (e.key === 'ArrowDown') { e.preventDefault(); open(true); }
      if (e.key === 'ArrowRight') tops[(i + 1) % tops.length].focus();
      if (e.key === 'ArrowLeft') tops[(i + tops.length - 1) % tops.length].focus();
    });
    menu.addEventListener('keydown', (e) => {
      const entries = [...menu.querySelectorAll('button:not(:disabled)')];
      const at = entries.indexOf(document.activeElement);
      if (e.key === 'ArrowDown') { e.preventDefault(); entries[(at + 1) % entries.length]?.focus(); }
      if (e.key === 'ArrowUp') { e.preventDefault(); entries[(at + entries.length - 1) % entries.length]?.focus(); }
      if (e.key === 'Escape') { closeAll(); top.focus(); }
    });
    li.append(top, menu);
    bar.append(li);
    tops.push(top);
  }
  document.addEventListener('click', (e) => { if (!e.target.closest('#menubar')) closeAll(); });
  document.addEventListener('keydown', (e) => {
    if (!e.altKey || e.ctrlKey) return;
    const top = tops.find((t) => t.dataset.accessKey && t.dataset.accessKey === e.key.toLowerCase());
    if (top) { e.preventDefault(); top.focus(); top.click(); }
  });

  // A tool bar button is named by the command's tool tip.
  const toolbar = document.getElementById('toolbar');
  for (const id of offeredItems(toolBar)) {
    if (id === null) {
      const line = document.createElement('span');
      line.setAttribute('role', 'separator');
      line.setAttribute('aria-orientation', 'vertical');
      toolbar.append(line);
      continue;
    }
    const name = offered[id];
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = commands[id].prompt.split('\n')[1];
    button.dataset.command = name;
    button.addEventListener('click', () => actions[name]());
    toolbar.append(button);
  }
}
