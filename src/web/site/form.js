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
  items.forEach((item, i) => {
    item.id = `${list.id}-${i}`;
    const selected = i === selection;
    if (item.getAttribute('aria-selected') !== String(selected)) item.setAttribute('aria-selected', String(selected));
    item.classList.toggle('current', selected);
    if (selected) {
      let text = `${entries.length} 件中 ${i + 1} 番目`;
      if (details) text += `、${details}`;
      item.setAttribute('aria-description', text);
    } else if (item.hasAttribute('aria-description')) {
      item.removeAttribute('aria-description');
    }
  });
  if (entries.length === 0) list.setAttribute('aria-description', '項目なし');
  else list.removeAttribute('aria-description');
  if (selection >= 0 && items[selection]) {
    list.setAttribute('aria-activedescendant', items[selection].id);
    items[selection].scrollIntoView({ block: 'nearest' });
  } else {
    list.removeAttribute('aria-activedescendant');
  }
}

const paneFigures = (pane) => (pane.name || pane.price)
  ? `配置価格 ${pane.price}、搭乗容量 ${pane.boarding}` : '';

export function showState(state) {
  fillList(control(1008), state.lists[0], paneFigures(state.panes[0]));
  fillList(control(1013), state.lists[1], paneFigures(state.panes[1]));
  fillList(control(1026), state.lists[2], '');
  countIds.forEach((id, i) => { control(id).value = state.counts[i]; });
  control(1001).value = state.productionType;
  for (const [id, box] of Object.entries(nameBoxes)) {
    const input = control(id);
    if (input.value !== state.names[box]) input.value = state.names[box];
    input.dataset.held = state.names[box];
  }
  paneIds.forEach(([, price, boarding], i) => {
    control(price).value = state.panes[i].price;
    control(boarding).value = state.panes[i].boarding;
  });
}

export { listIds, nameBoxes };
