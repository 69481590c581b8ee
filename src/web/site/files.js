// Files as the browser allows: the File System Access API where there is
// one (open the game folder once, save in place with the .bak beside the
// file, each write through the API's swap file), elsewhere choosing or
// dropping a file and saving as a download.
export const canWriteInPlace = typeof window.showOpenFilePicker === 'function';

const corpsTypes = [{ description: '軍団ﾌｧｲﾙ (*.prm)', accept: { 'application/octet-stream': ['.prm'] } }];

// Picks a corps file: {name, bytes, handle?, folder?}, or null on cancel.
export async function chooseFile(gameFolder) {
  if (canWriteInPlace) {
    try {
      const options = { types: corpsTypes, excludeAcceptAllOption: false };
      if (gameFolder) options.startIn = gameFolder;
      const [handle] = await window.showOpenFilePicker(options);
      return fromHandle(handle, gameFolder);
    } catch (e) {
      if (e.name === 'AbortError') return null;
      throw e;
    }
  }
  return chooseByInput();
}

export async function fromHandle(handle, gameFolder) {
  const file = await handle.getFile();
  let folder = null;
  // Inside the game folder the file's own folder is known, and with it
  // where its backup goes.
  const path = gameFolder ? await gameFolder.resolve(handle) : null;
  if (path) {
    folder = gameFolder;
    for (const part of path.slice(0, -1)) folder = await folder.getDirectoryHandle(part);
  }
  return { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()), handle, folder };
}

function chooseByInput() {
  const input = document.getElementById('choose-file');
  return new Promise((resolve) => {
    input.value = '';
    input.onchange = async () => {
      const file = input.files[0];
      resolve(file ? { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) } : null);
    };
    input.oncancel = () => resolve(null);
    input.click();
  });
}

// Where Save As writes: a new handle, or a name for the download.
export async function chooseSaveTarget(suggestedName) {
  if (canWriteInPlace && typeof window.showSaveFilePicker === 'function') {
    try {
      const handle = await window.showSaveFilePicker({ suggestedName, types: corpsTypes });
      return { name: handle.name, handle };
    } catch (e) {
      if (e.name === 'AbortError') return null;
      throw e;
    }
  }
  return { name: suggestedName };
}

// Writes through the API's swap file: the file on disk changes only when
// the whole content is written and closed.
export async function writeHandle(handle, bytes) {
  const writable = await handle.createWritable();
  try {
    await writable.write(bytes);
    await writable.close();
  } catch (e) {
    await writable.abort();
    throw e;
  }
}

export function download(name, bytes) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

// The game's two reference files from a folder handle: {name: bytes}.
export async function readGameFolder(folder) {
  const wanted = ['unitinfo.dat', 'prokind.dat'];
  const found = {};
  for await (const [name, entry] of folder.entries()) {
    if (entry.kind === 'file' && wanted.includes(name.toLowerCase()))
      found[name] = new Uint8Array(await (await entry.getFile()).arrayBuffer());
  }
  return found;
}

// The two files chosen by hand where there is no folder access.
export function chooseGameFiles() {
  const input = document.getElementById('choose-game-files');
  return new Promise((resolve) => {
    input.value = '';
    input.onchange = async () => {
      const found = {};
      for (const file of input.files) found[file.name] = new Uint8Array(await file.arrayBuffer());
      resolve(found);
    };
    input.oncancel = () => resolve(null);
    input.click();
  });
}
