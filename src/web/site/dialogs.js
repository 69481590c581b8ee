// Messages and questions as modal dialogs with the window's texts and
// buttons; each resolves with the answer, the page stays live meanwhile.
const titles = { stop: 'Trevok', exclamation: 'Trevok', information: 'Trevok', question: 'Trevok' };
const buttonSets = {
  ok: [['OK', 'ok']],
  okcancel: [['OK', 'ok'], ['ｷｬﾝｾﾙ', 'cancel']],
  savediscardcancel: [['保存', 'save'], ['保存しない', 'discard'], ['キャンセル', 'cancel']],
  restorediscardlater: [['復元', 'restore'], ['破棄', 'discard'], ['後で', 'later']],
};

let queue = Promise.resolve();

function showModal(text, icon, buttons) {
  const dialog = document.getElementById('message');
  const box = document.getElementById('message-buttons');
  document.getElementById('message-title').textContent = titles[icon] ?? 'Trevok';
  // The page's in-memory folders mean nothing to the player: a file is
  // named by its own name.
  document.getElementById('message-text').textContent = text.replace(/\/files\/(\d+|game)\//g, '');
  dialog.dataset.icon = icon;
  dialog.setAttribute('role', 'alertdialog');
  box.replaceChildren();
  return new Promise((resolve) => {
    // Escape answers as the window's close box does.
    const cancelValue = buttons.find(([, v]) => v === 'cancel' || v === 'later')?.[1] ?? buttons[0][1];
    for (const [label, value] of buttons) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.dataset.answer = value;
      button.addEventListener('click', () => dialog.close(value));
      box.append(button);
    }
    dialog.addEventListener('close', () => resolve(dialog.returnValue || cancelValue), { once: true });
    dialog.addEventListener('cancel', (e) => { e.preventDefault(); dialog.close(cancelValue); }, { once: true });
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
