// The window's menus as a menu bar, and its tool bar as buttons.
const menus = [
  ['ﾌｧｲﾙ(F)', 'f', [
    ['開く(O)...', 'open', 'Ctrl+O'], ['上書き保存(S)', 'save', 'Ctrl+S'],
    ['名前を付けて保存(A)...', 'saveAs'], null, ['インポート(I)...', 'import']]],
  ['編集(E)', 'e', [['元に戻す(U)', 'undo', 'Ctrl+Z'], ['やり直し(R)', 'redo', 'Ctrl+Y']]],
  ['オプション', null, [['詳細設定...', 'settings'], ['ゲームフォルダの選択...', 'gameFolder']]],
  ['ﾍﾙﾌﾟ(H)', 'h', [['Trevok のﾊﾞｰｼﾞｮﾝ情報(A)...', 'about']]],
];
const tools = [['開く', 'open'], ['保存', 'save'], ['ｲﾝﾎﾟｰﾄ', 'import'], ['元に戻す', 'undo'],
  ['やり直し', 'redo'], ['ﾊﾞｰｼﾞｮﾝ情報', 'about']];

function closeAll() {
  for (const menu of document.querySelectorAll('#menubar [role="menu"]')) menu.classList.remove('open');
  for (const top of document.querySelectorAll('#menubar [aria-haspopup]')) top.setAttribute('aria-expanded', 'false');
}

export function buildMenus(actions) {
  const bar = document.querySelector('#menubar ul');
  const tops = [];
  for (const [title, key, items] of menus) {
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
    for (const item of items) {
      if (!item) {
        const line = document.createElement('div');
        line.setAttribute('role', 'separator');
        menu.append(line);
        continue;
      }
      const [text, name, shortcut] = item;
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

  const toolbar = document.getElementById('toolbar');
  for (const [text, name] of tools) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = text;
    button.dataset.command = name;
    button.addEventListener('click', () => actions[name]());
    toolbar.append(button);
  }
}
