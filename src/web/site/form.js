// The editor form, built from the window's control table (layout.js, made
// from the same rows at the build) and drawn from the core's state.
import { controls } from './layout.js';

const listIds = { 1008: 0, 1013: 1, 1026: 2 };  // Templates, Units, Imports
const nameBoxes = { 1000: 0, 1018: 1, 1022: 2 };  // corps, template pane, unit pane
const countIds = [1002, 1003, 1004, 1005, 1006, 1007];
const paneIds = [[1018, 1021, 1020], [1022, 1025, 1024]];  // name, price, boarding

export const buttonCommands = {
  1009: 'AddTemplateToUnits', 1010: 'DuplicateTemplate', 1011: 'DeleteTemplate',
  1012: 'DeleteAllTemplates', 1014: 'AddUnitToTemplates', 1015: 'DuplicateUnit',
  1016: 'DeleteUnit', 1017: 'DeleteAllUnits', 1019: 'RenameTemplate', 1023: 'RenameUnit',
  1027: 'OnImportTemplate', 1028: 'OnImportUnit', 1046: 'OnImportAllTemplates',
  1047: 'OnImportAllUnits',
};

export const control = (id) => document.getElementById(`ctl${id}`);

// Builds the controls in table order, which is the tab order; each group
// box holds the controls of its group.
export function buildForm(form, units) {
  const groups = new Map();
  let pendingLabel = null;
  form.style.width = `${units.x(422)}px`;
  form.style.height = `${units.y(296)}px`;
  for (const row of controls) {
    const parent = groups.get(row.group)?.element ?? form;
    const origin = groups.get(row.group)?.rect ?? [0, 0];
    let element;
    switch (row.kind) {
      case 'GroupBox': {
        element = document.createElement('div');
        element.setAttribute('role', 'group');
        const legend = document.createElement('span');
        legend.className = 'legend';
        legend.id = `group-${groups.size}`;
        legend.textContent = row.label;
        element.setAttribute('aria-labelledby', legend.id);
        element.append(legend);
        element.className = 'control group';
        units.place(element, row.rect);
        form.append(element);
        groups.set(row.group, { element, rect: row.rect });
        continue;
      }
      case 'Label':
      case 'MiddleLabel':
        element = document.createElement('label');
        element.textContent = row.label;
        element.className = row.kind === 'MiddleLabel' ? 'control middle' : 'control';
        pendingLabel = element;
        break;
      case 'NameBox':
      case 'ReadOnlyBox':
        element = document.createElement('input');
        element.type = 'text';
        element.readOnly = row.kind === 'ReadOnlyBox';
        element.spellcheck = false;
        if (element.readOnly) element.tabIndex = -1;
        break;
      case 'ListBox':
        element = document.createElement('ul');
        element.setAttribute('role', 'listbox');
        element.tabIndex = 0;
        element.setAttribute('aria-description', '項目なし');
        break;
      case 'PushButton':
        element = document.createElement('button');
        element.type = 'button';
        element.textContent = row.label;
        // A button is told by its group, as the window describes it.
        element.setAttribute('aria-description', `${row.group}: ${row.label}`);
        break;
    }
    if (row.id) element.id = `ctl${row.id}`;
    if (!element.className) element.className = 'control';
    if (row.kind !== 'Label' && row.kind !== 'MiddleLabel') {
      if (pendingLabel && row.kind !== 'PushButton') {
        if (element.localName === 'input') pendingLabel.htmlFor = element.id;
        else element.setAttribute('aria-labelledby', pendingLabel.id = `label-${row.id}`);
      }
      if (row.accessibleName && !(pendingLabel && pendingLabel.textContent === row.accessibleName))
        element.setAttribute('aria-label', row.accessibleName);
      pendingLabel = null;
    }
    units.place(element, row.rect, origin);
    // The group's frame is 1 px thick: children stand inside it.
    if (parent !== form) {
      element.style.left = `${parseInt(element.style.left, 10) - 1}px`;
      element.style.top = `${parseInt(element.style.top, 10) - 1}px`;
    }
    parent.append(element);
  }
}

// The rows that match at the head and the tail stay; only those between
// are made anew, as the window updates its lists.
function fillList(list, { entries, selection }, details) {
  const rows = [...list.children];
  let head = 0;
  while (head < rows.length && head < entries.length && rows[head].textContent === entries[head]) ++head;
  let tail = 0;
  while (tail < rows.length - head && tail < entries.length - head
    && rows[rows.length - 1 - tail].textContent === entries[entries.length - 1 - tail]) ++tail;
  for (const row of rows.slice(head, rows.length - tail)) row.remove();
  const before = rows[rows.length - tail] ?? null;
  for (const name of entries.slice(head, entries.length - tail)) {
    const item = document.createElement('li');
    item.setAttribute('role', 'option');
    item.textContent = name;
    list.insertBefore(item, before);
  }
  const items = [...list.children];
  // Only what changed is written: an untouched row costs no style work.
  items.forEach((item, i) => {
    const id = `${list.id}-${i}`;
    if (item.id !== id) item.id = id;
    const selected = String(i === selection);
    if (item.getAttribute('aria-selected') !== selected) {
      item.setAttribute('aria-selected', selected);
      item.classList.toggle('current', i === selection);
    }
    const description = i === selection
      ? `${entries.length} 件中 ${i + 1} 番目${details ? `、${details}` : ''}` : null;
    if (item.getAttribute('aria-description') !== description) {
      if (description === null) item.removeAttribute('aria-description');
      else item.setAttribute('aria-description', description);
    }
  });
  if (entries.length === 0) list.setAttribute('aria-description', '項目なし');
  else list.removeAttribute('aria-description');
  const active = selection >= 0 && items[selection] ? items[selection].id : null;
  if (list.getAttribute('aria-activedescendant') !== active) {
    if (active === null) {
      list.removeAttribute('aria-activedescendant');
    } else {
      list.setAttribute('aria-activedescendant', active);
      items[selection].scrollIntoView({ block: 'nearest' });
    }
  }
}

const paneFigures = (pane) => (pane.name || pane.price)
  ? `配置価格 ${pane.price}、搭乗容量 ${pane.boarding}` : '';

const setValue = (input, value) => { if (input.value !== String(value)) input.value = value; };

// Draws what changed since `previous` (null: everything).
export function showState(state, previous) {
  const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
  const lists = [[1008, paneFigures(state.panes[0])], [1013, paneFigures(state.panes[1])], [1026, '']];
  lists.forEach(([id, details], i) => {
    if (previous && same(state.lists[i], previous.lists[i]) && same(state.panes[i], previous.panes[i])) return;
    fillList(control(id), state.lists[i], details);
  });
  countIds.forEach((id, i) => setValue(control(id), state.counts[i]));
  setValue(control(1001), state.productionType);
  for (const [id, box] of Object.entries(nameBoxes)) {
    const input = control(id);
    setValue(input, state.names[box]);
    input.dataset.held = state.names[box];
  }
  paneIds.forEach(([, price, boarding], i) => {
    setValue(control(price), state.panes[i].price);
    setValue(control(boarding), state.panes[i].boarding);
  });
}

export { listIds, nameBoxes };
