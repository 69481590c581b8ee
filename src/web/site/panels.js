// The settings dialog and the unit information window, at the window's
// places and sizes (dialog units), with its texts.
import { dialogUnits, formFont } from './units.js';

function make(tag, props = {}, rect, units) {
  const element = Object.assign(document.createElement(tag), props);
  element.classList.add('control');
  if (rect) units.place(element, rect);
  return element;
}

function frame(title, rect, units) {
  const box = make('div', {}, rect, units);
  box.classList.add('group');
  box.setAttribute('role', 'group');
  const legend = make('span', { textContent: title });
  legend.className = 'legend';
  legend.id = `frame-${Math.random().toString(36).slice(2)}`;
  box.setAttribute('aria-labelledby', legend.id);
  box.append(legend);
  return box;
}

// A check box or radio button with its text, in one rectangle.
function choice(type, name, text, rect, units) {
  const label = make('label', {}, rect, units);
  label.classList.add('middle');
  const input = Object.assign(document.createElement('input'), { type, name });
  label.append(input, text);
  return [label, input];
}

function buttons(dialog, form, units, y, onOk) {
  const ok = make('button', { type: 'button', textContent: 'OK' }, [0, y, 50, 15], units);
  const cancel = make('button', { type: 'button', textContent: 'ｷｬﾝｾﾙ' }, [0, y, 50, 15], units);
  ok.addEventListener('click', () => { onOk?.(); dialog.close('ok'); });
  cancel.addEventListener('click', () => dialog.close('cancel'));
  form.append(ok, cancel);
  return [ok, cancel];
}

function showDialog(dialog) {
  return new Promise((resolve) => {
    dialog.returnValue = '';
    dialog.addEventListener('close', () => resolve(dialog.returnValue || 'cancel'), { once: true });
    dialog.showModal();
  });
}

// Resolves with the chosen values, or null on ｷｬﾝｾﾙ.
export async function showSettings(values) {
  const units = dialogUnits(formFont());
  const dialog = document.getElementById('settings');
  const form = document.getElementById('settings-form');
  form.replaceChildren();
  form.style.width = `${units.x(179)}px`;
  form.style.height = `${units.y(145)}px`;
  form.append(frame('インポートオプション', [5, 5, 170, 85], units));
  const kinds = frame('インポートタイプ', [10, 15, 115, 55], units);
  form.append(kinds);
  const texts = ['ひな型と部隊をインポート', 'ひな型をインポート', '部隊をインポート'];
  const radios = texts.map((text, type) => {
    const [label, input] = choice('radio', 'importType', text, [15, 25 + 15 * type, 100, 10], units);
    form.append(label);
    return input;
  });
  const [allLabel, isAllImport] = choice('checkbox', 'isAllImport',
    '全て追加できないときは処理を中止する', [10, 75, 155, 10], units);
  form.append(allLabel, frame('バックアップオプション', [5, 95, 170, 25], units));
  const [backupLabel, isBackup] = choice('checkbox', 'isBackup',
    'バックアップファイルを作成する', [10, 105, 150, 10], units);
  form.append(backupLabel);
  const type = values.ImportType >= 0 && values.ImportType <= 2 ? values.ImportType : 0;
  radios[type].checked = true;
  // A stored 2 shows checked, as a two-state box shows it.
  isAllImport.checked = values.IsAllImport === 1 || values.IsAllImport === 2;
  isBackup.checked = values.IsBackup === 1 || values.IsBackup === 2;
  const [ok, cancel] = buttons(dialog, form, units, 125);
  units.place(ok, [70, 125, 50, 15]);
  units.place(cancel, [125, 125, 50, 15]);
  radios[type].focus();
  if (await showDialog(dialog) !== 'ok') return null;
  return { ImportType: radios.findIndex((r) => r.checked), IsAllImport: isAllImport.checked ? 1 : 0,
    IsBackup: isBackup.checked ? 1 : 0 };
}

const attackRowY = [45, 60, 75, 91, 105, 121];
const defenceRowY = [45, 61, 75, 91, 105, 121];
const formationChoiceY = [150, 166, 180, 196];

function readOnly(value, rect, units, name) {
  const box = make('input', { type: 'text', readOnly: true, value: String(value), tabIndex: -1 }, rect, units);
  box.setAttribute('aria-label', name);
  return box;
}

// Shows what the core's unit information gives; nothing in it changes the corps.
export async function showUnitInfo(info) {
  const units = dialogUnits(formFont());
  const dialog = document.getElementById('unitinfo');
  const form = document.getElementById('unitinfo-form');
  document.getElementById('unitinfo-title').textContent = info.title;
  form.replaceChildren();
  form.style.width = `${units.x(255)}px`;
  form.style.height = `${units.y(225)}px`;
  const name = make('input', { type: 'text', value: info.recordName }, [5, 5, 100, 15], units);
  name.setAttribute('aria-label', '名前');
  form.append(name);
  form.append(make('label', { textContent: '武\n装' }, [95, 25, 10, 20], units));
  const columns = [['前衛\n攻撃', '前衛攻撃', 110, attackRowY, info.attackTexts],
    ['前衛\n防衛', '前衛防衛', 145, defenceRowY, info.defenceTexts],
    ['後衛\n攻撃', '後衛攻撃', 180, attackRowY, info.attackTexts],
    ['後衛\n防衛', '後衛防衛', 215, defenceRowY, info.defenceTexts]];
  for (const [heading, , x] of columns) form.append(make('label', { textContent: heading }, [x, 25, 20, 20], units));
  info.members.forEach((member, i) => {
    const row = `${i + 1}番目: `;
    form.append(make('label', { textContent: String(i + 1) }, [5, 45 + 15 * i, 8, 10], units));
    form.append(readOnly(member.name, [15, 45 + 15 * i, 80, 15], units, `${row}部隊名`));
    form.append(readOnly(member.armament, [95, 45 + 15 * i, 10, 15], units, `${row}武装`));
    columns.forEach(([, title, x, rowY, choices], c) => {
      const list = make('select', {}, [x, rowY[i], 35, 15], units);
      list.setAttribute('aria-label', `${row}${title}`);
      choices.forEach((text) => list.append(new Option(text)));
      list.selectedIndex = member.codes[c] < choices.length ? member.codes[c] : -1;
      form.append(list);
    });
  });
  form.append(frame('フォーメーション', [5, 140, 135, 80], units));
  const positions = [];
  for (let p = 0; p < 3; ++p) {
    positions.push(readOnly('', [105 + 10 * p, 150, 10, 15], units, `前衛 ${p + 1}`));
  }
  for (let p = 0; p < 3; ++p) {
    positions.push(readOnly('', [105 + 10 * p, 165, 10, 15], units, `後衛 ${p + 1}`));
  }
  form.append(...positions);
  form.append(make('label', { textContent: '前衛' }, [85, 150, 15, 10], units));
  form.append(make('label', { textContent: '後衛' }, [85, 165, 15, 10], units));
  form.append(frame('命令', [85, 180, 50, 35], units));
  const [manualLabel, manual] = choice('radio', 'order', 'ﾏﾆｭｱﾙ', [90, 190, 35, 10], units);
  const [autoLabel, auto] = choice('radio', 'order', 'ｵｰﾄ', [90, 200, 29, 10], units);
  form.append(manualLabel, autoLabel);
  const showFormation = (f) => {
    const view = info.formations[f];
    view.positions.forEach((p, i) => { positions[i].value = String(p); });
    if (view.orderMode === 0) manual.checked = true;
    if (view.orderMode === 1) auto.checked = true;
  };
  info.formations.forEach((formation, f) => {
    const radio = make('input', { type: 'radio', name: 'formation' }, [10, formationChoiceY[f], 10, 14], units);
    radio.setAttribute('aria-label', `フォーメーション ${f + 1}`);
    radio.setAttribute('aria-description', formation.name);
    radio.checked = f === info.selectedFormation;
    radio.addEventListener('change', () => showFormation(f));
    const formationName = make('input', { type: 'text', value: formation.name }, [25, 150 + 15 * f, 55, 15], units);
    formationName.setAttribute('aria-label', `フォーメーション ${f + 1}: 名前`);
    form.append(radio, formationName);
  });
  const known = info.selectedFormation >= 0 && info.selectedFormation < 4;
  showFormation(known ? info.selectedFormation : 0);
  form.append(frame('搭乗', [145, 140, 50, 30], units), frame('搭載', [200, 140, 50, 30], units));
  form.append(readOnly(info.boardingTotal, [150, 150, 40, 15], units, '搭乗'));
  form.append(readOnly(info.loadingTotal, [205, 150, 40, 15], units, '搭載'));
  const [ok, cancel] = buttons(dialog, form, units, 205);
  units.place(ok, [145, 205, 50, 15]);
  units.place(cancel, [200, 205, 50, 15]);
  name.focus();
  await showDialog(dialog);
}
