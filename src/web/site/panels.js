// The settings dialog and the unit information window, built from the
// window's control tables (layout.js, made from the same rows at the build):
// its places and sizes in dialog units, its texts and its tab order.
import { settingsControls, unitInfoControls } from './layout.js';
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

function showDialog(dialog) {
  return new Promise((resolve) => {
    dialog.returnValue = '';
    dialog.addEventListener('close', () => resolve(dialog.returnValue || 'cancel'), { once: true });
    dialog.showModal();
  });
}

// A drop-down list's row holds its opened list too; closed, it stands as
// high as a text box.
const closedListHeight = 15;

// The dialog's controls in table order, which is the tab order, each at its
// rectangle; returns them by id. A radio button's group names its set.
function buildDialog(dialog, form, rows, units) {
  const byId = new Map();
  for (const row of rows) {
    const [x, y, w] = row.rect;
    let element;
    switch (row.kind) {
      case 'GroupBox':
        element = frame(row.label, row.rect, units);
        break;
      case 'Label':
      case 'RightLabel':
      case 'CentredLabel':
        element = make('label', { textContent: row.label }, row.rect, units);
        element.style.textAlign = { Label: 'left', RightLabel: 'right', CentredLabel: 'center' }[row.kind];
        break;
      case 'NameBox':
      case 'ReadOnlyBox':
        element = make('input', { type: 'text', spellcheck: false }, row.rect, units);
        if (row.kind === 'ReadOnlyBox') Object.assign(element, { readOnly: true, tabIndex: -1 });
        break;
      case 'DropDownList':
        element = make('select', {}, [x, y, w, closedListHeight], units);
        break;
      case 'RadioButton':
      case 'CheckBox': {
        const type = row.kind === 'RadioButton' ? 'radio' : 'checkbox';
        if (row.label) {
          const [label, input] = choice(type, row.group, row.label, row.rect, units);
          form.append(label);
          element = input;
        } else {
          element = make('input', { type, name: row.group }, row.rect, units);
        }
        break;
      }
      case 'PushButton':
        element = make('button', { type: 'button', textContent: row.label }, row.rect, units);
        element.addEventListener('click', () => dialog.close(row.id === 1 ? 'ok' : 'cancel'));
        break;
    }
    if (row.accessibleName) element.setAttribute('aria-label', row.accessibleName);
    if (row.id) {
      element.id = `${dialog.id}-ctl${row.id}`;
      byId.set(row.id, element);
    }
    if (!element.parentNode) form.append(element);
  }
  return byId;
}

// Resolves with the chosen values, or null on ｷｬﾝｾﾙ.
export async function showSettings(values) {
  const units = dialogUnits(formFont());
  const dialog = document.getElementById('settings');
  const form = document.getElementById('settings-form');
  form.replaceChildren();
  form.style.width = `${units.x(179)}px`;
  form.style.height = `${units.y(145)}px`;
  const controls = buildDialog(dialog, form, settingsControls, units);
  const radios = [1039, 1040, 1041].map((id) => controls.get(id));  // in the stored order
  const isAllImport = controls.get(1043);
  const isBackup = controls.get(1045);
  const type = values.ImportType >= 0 && values.ImportType <= 2 ? values.ImportType : 0;
  radios[type].checked = true;
  // A stored 2 shows checked, as a two-state box shows it.
  isAllImport.checked = values.IsAllImport === 1 || values.IsAllImport === 2;
  isBackup.checked = values.IsBackup === 1 || values.IsBackup === 2;
  radios[type].focus();
  if (await showDialog(dialog) !== 'ok') return null;
  return { ImportType: radios.findIndex((r) => r.checked), IsAllImport: isAllImport.checked ? 1 : 0,
    IsBackup: isBackup.checked ? 1 : 0 };
}

// The behaviour lists by their columns' first ids: what a screen reader
// calls them, the choices they offer and the member's code they show.
const behaviourColumns = [[1069, '前衛攻撃', 'attackTexts'], [1075, '前衛防衛', 'defenceTexts'],
  [1081, '後衛攻撃', 'attackTexts'], [1087, '後衛防衛', 'defenceTexts']];

// Shows what the core's unit information gives; nothing in it changes the corps.
export async function showUnitInfo(info) {
  const units = dialogUnits(formFont());
  const dialog = document.getElementById('unitinfo');
  const form = document.getElementById('unitinfo-form');
  document.getElementById('unitinfo-title').textContent = info.title;
  form.replaceChildren();
  form.style.width = `${units.x(255)}px`;
  form.style.height = `${units.y(225)}px`;
  const controls = buildDialog(dialog, form, unitInfoControls, units);
  const name = controls.get(1034);
  name.value = info.recordName;
  info.members.forEach((member, i) => {
    controls.get(1028 + i).value = member.name;
    controls.get(1048 + i).value = String(member.armament);
    behaviourColumns.forEach(([first, title, texts], c) => {
      const list = controls.get(first + i);
      list.setAttribute('aria-label', `${i + 1}番目: ${title}`);
      info[texts].forEach((text) => list.append(new Option(text)));
      list.selectedIndex = member.codes[c] < info[texts].length ? member.codes[c] : -1;
    });
  });
  const positions = [1054, 1055, 1056, 1057, 1058, 1059].map((id) => controls.get(id));
  const manual = controls.get(1093);
  const auto = controls.get(1094);
  const showFormation = (f) => {
    const view = info.formations[f];
    view.positions.forEach((p, i) => { positions[i].value = String(p); });
    if (view.orderMode === 0) manual.checked = true;
    if (view.orderMode === 1) auto.checked = true;
  };
  info.formations.forEach((formation, f) => {
    const radio = controls.get(1060 + f);
    radio.setAttribute('aria-description', formation.name);
    radio.checked = f === info.selectedFormation;
    radio.addEventListener('change', () => showFormation(f));
    controls.get(1064 + f).value = formation.name;
  });
  const known = info.selectedFormation >= 0 && info.selectedFormation < 4;
  showFormation(known ? info.selectedFormation : 0);
  controls.get(1037).value = String(info.boardingTotal);
  controls.get(1038).value = String(info.loadingTotal);
  name.focus();
  await showDialog(dialog);
}
