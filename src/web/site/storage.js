// What the page keeps in the browser: the settings, the recovery copy, the
// game folder's handle or its two files. Nothing leaves the machine.
const settingsKey = 'trevok.settings';
const recoveryKey = 'trevok.recovery';

export const settingNames = { ImportType: 0, IsAllImport: 1, IsBackup: 1 };

export function loadSettings() {
  let stored = {};
  try { stored = JSON.parse(localStorage.getItem(settingsKey) ?? '{}'); } catch { /* none */ }
  const values = {};
  for (const [name, value] of Object.entries(settingNames))
    values[name] = Number.isInteger(stored[name]) ? stored[name] : value;
  return values;
}

export function storeSettings(values) {
  localStorage.setItem(settingsKey, JSON.stringify(values));
}

const toBase64 = (bytes) => {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(text);
};
const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));

export function loadRecovery() {
  const text = localStorage.getItem(recoveryKey);
  return text ? fromBase64(text) : null;
}

export function storeRecovery(bytes) {
  if (bytes) localStorage.setItem(recoveryKey, toBase64(bytes));
  else localStorage.removeItem(recoveryKey);
}

// Handles and game files live in IndexedDB, which keeps them as they are.
function database() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('trevok', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('kept');
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

export async function keep(key, value) {
  const db = await database();
  return new Promise((resolve, reject) => {
    const tx = db.transaction('kept', 'readwrite');
    tx.objectStore('kept').put(value, key);
    tx.oncomplete = resolve;
    tx.onerror = () => reject(tx.error);
  });
}

export async function kept(key) {
  const db = await database();
  return new Promise((resolve) => {
    const request = db.transaction('kept').objectStore('kept').get(key);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => resolve(undefined);
  });
}
