// Messages and questions as modal dialogs with the window's texts and
// buttons; each resolves with the answer, the page stays live meanwhile.
const buttonSets = {
  ok: [['OK', 'ok']],
  okcancel: [['OK', 'ok'], ['ｷｬﾝｾﾙ', 'cancel']],
  savediscardcancel: [['保存', 'save'], ['保存しない', 'discard'], ['キャンセル', 'cancel']],
  restorediscardlater: [['復元', 'restore'], ['破棄', 'discard'], ['後で', 'later']],
};

let queue = Promise.resolve();

// Escape gives the answer of the dialog now open.
const messageDialog = document.getElementById('message');
messageDialog.addEventListener('cancel', (e) => {
  e.preventDefault();
  messageDialog.close(messageDialog.dataset.escape);
});

function showModal(text, icon, buttons) {
  const dialog = document.getElementById('message');
  const box = document.getElementById('message-buttons');
  // The page's in-memory folders mean nothing to the player: a file is
  // named by its own name.
  document.getElementById('message-text').textContent = text.replace(/\/files\/(\d+|game)\//g, '');
  dialog.dataset.icon = icon;
  dialog.setAttribute('role', 'alertdialog');
  box.replaceChildren();
  return new Promise((resolve) => {
    // Escape answers as the window's close box does.
    const cancelValue = buttons.find(([, v]) => v === 'cancel' || v === 'later')?.[1] ?? buttons[0][1];
    dialog.dataset.escape = cancelValue;
    for (const [label, value] of buttons) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.dataset.answer = value;
      button.addEventListener('click', () => dialog.close(value));
      box.append(button);
    }
    dialog.addEventListener('close', () => resolve(dialog.returnValue || cancelValue), { once: true });
    dialog.returnValue = '';
    dialog.showModal();
    box.firstChild.focus();
  });
}

// One dialog at a time, in the order asked.
function queued(show) {
  const next = queue.then(show);
  queue = next.catch(() => {});
  return next;
}

export function showMessage({ text, icon }) {
  return queued(() => showModal(text, icon, buttonSets.ok));
}

export function ask({ text, icon, buttons }) {
  return queued(() => showModal(text, icon, buttonSets[buttons]));
}
