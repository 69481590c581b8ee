// The page in headless Chromium: the editor's commands, its messages and
// questions, saving in place and as a download, the unsaved-edits question
// on reload, offline use, and an accessibility check.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { dialog, drop, entries, menu, openPage, pageModule, pageModuleSource, putGameFolder, readGameFile, sample,
  samplePath, selectEntry } from './page.mjs';

const cli = process.env.TREVOK_CLI;
const T = 1008, U = 1013, I = 1026;

async function until(check, what) {
  for (let i = 0; i < 300; ++i) {
    if (await check()) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  assert.fail(`timed out waiting for ${what}`);
}

// The same steps on the exported JSON, built by the native trevok-cli:
// the editor saves the templates, then the units, from slot 0 on.
function expectedByCli(steps) {
  const dir = mkdtempSync(join(tmpdir(), 'trevok-web-'));
  const exported = JSON.parse(execFileSync(cli, ['export', join(process.env.TREVOK_SAMPLE_DIR, 'User/sample.prm')]));
  const imported = JSON.parse(execFileSync(cli, ['export', join(process.env.TREVOK_SAMPLE_DIR, 'User/小隊.prm')]));
  const lists = { templates: [], units: [] };
  for (const r of exported.records) (Number(r.kind) === 128 ? lists.templates : lists.units).push(r);
  steps(lists, imported.records);
  const records = [...lists.templates, ...lists.units].map((r, slot) => ({ ...r, slot }));
  const total = exported.records.length + exported.unusedSlots.length;
  const unusedSlots = [];
  for (let slot = records.length; slot < total; ++slot) unusedSlots.push({ slot, blank: true });
  const json = { ...exported, records, unusedSlots };
  writeFileSync(join(dir, 'in.json'), JSON.stringify(json));
  execFileSync(cli, ['build', join(dir, 'in.json'), '-o', join(dir, 'out.prm')]);
  return readFileSync(join(dir, 'out.prm'));
}

describe('the page', () => {
  let ctx;
  before(async () => { ctx = await openPage(); });
  after(async () => { await ctx.close(); });

  test('list operations, rename, import and undo save what trevok-cli builds, in place with a backup', async () => {
    const { page } = ctx;
    await putGameFolder(page);
    await menu(page, 'オプション', 'ゲームフォルダの選択...');
    await page.evaluate(() => { window.nextFile = 'sample.prm'; });
    await menu(page, 'ﾌｧｲﾙ(F)', '開く(O)...');
    await until(async () => (await entries(page, T)).length === 4, 'the templates');
    assert.equal(await page.locator('#ctl1000').inputValue(), '東部方面軍');

    await selectEntry(page, T, 0);
    await page.click('#ctl1009');  // 部隊へ追加
    await until(async () => (await entries(page, U)).length === 6, 'the added unit');
    await page.click('#ctl1010');  // 複製
    await until(async () => (await entries(page, T)).length === 5, 'the duplicate');
    await selectEntry(page, U, 0);
    await page.click('#ctl1016');  // 削除
    await until(async () => (await entries(page, U)).length === 5, 'the deletion');
    await selectEntry(page, T, 1);
    await page.fill('#ctl1018', '改名した型');
    await page.click('#ctl1019');  // 変更
    await until(async () => (await entries(page, T))[1] === '改名した型', 'the rename');
    await drop(page, '#ctl1026', '小隊.prm', sample('User/小隊.prm'));
    await until(async () => (await entries(page, I)).length > 0, 'the import list');
    await selectEntry(page, I, 0);
    await page.click('#ctl1027');  // ひな型へ追加
    await until(async () => (await entries(page, T)).length === 6, 'the import');
    await page.keyboard.press('Control+z');
    await until(async () => (await entries(page, T)).length === 5, 'the undo');

    await menu(page, 'ﾌｧｲﾙ(F)', '上書き保存(S)');
    assert.equal(await dialog(page, 'OK'), '軍団ファイルを上書き保存します');
    await until(async () => (await page.locator('#statusbar').textContent()) === 'sample.prm を保存しました。', 'the save');
    const saved = await readGameFile(page, 'User/sample.prm');
    assert.deepEqual(await readGameFile(page, 'User/sample.bak'), sample('User/sample.prm'));
    const expected = expectedByCli((lists) => {
      const [t0] = lists.templates;
      lists.units.push({ ...t0, kind: 0 });
      lists.templates.splice(1, 0, { ...t0 });
      lists.units.shift();
      lists.templates[1] = { ...lists.templates[1], name: { text: '改名した型' } };
    });
    assert.equal(saved.length, expected.length);
    assert.ok(saved.equals(expected), 'the saved bytes differ from trevok-cli build');
  });

  test('with the backup turned off in 詳細設定 the save leaves no .bak, and the browser keeps the choice', async () => {
    const { page } = ctx;
    await menu(page, 'オプション', '詳細設定...');
    const settings = page.locator('dialog#settings[open]');
    await settings.getByLabel('バックアップファイルを作成する').uncheck();
    await settings.getByRole('button', { name: 'OK' }).click();
    await settings.waitFor({ state: 'detached' });
    await until(async () => JSON.parse(await page.evaluate(() => localStorage.getItem('trevok.settings')))?.IsBackup === 0,
      'the stored setting');
    await page.evaluate(() => { window.nextFile = '小隊.prm'; });
    await menu(page, 'ﾌｧｲﾙ(F)', '開く(O)...');
    await until(async () => (await page.locator('#statusbar').textContent()) === '小隊.prm を開きました。', 'the file');
    await page.keyboard.press('Control+s');
    await dialog(page, 'OK');
    await until(async () => (await page.locator('#statusbar').textContent()) === '小隊.prm を保存しました。', 'the save');
    assert.equal(await readGameFile(page, 'User/小隊.bak'), null);
    assert.ok((await readGameFile(page, 'User/小隊.prm')).equals(sample('User/小隊.prm')));
    await page.evaluate(() => { window.nextFile = 'sample.prm'; });
    await menu(page, 'ﾌｧｲﾙ(F)', '開く(O)...');
    await until(async () => (await page.locator('#statusbar').textContent()) === 'sample.prm を開きました。', 'the file');
  });

  test('a selection shows in the list and its description; a double click opens the unit information', async () => {
    const { page } = ctx;
    await selectEntry(page, T, 1);
    const item = page.locator(`#ctl${T} li`).nth(1);
    await until(async () => (await item.getAttribute('aria-selected')) === 'true', 'the selection');
    assert.equal(await page.locator(`#ctl${T}`).getAttribute('aria-activedescendant'), await item.getAttribute('id'));
    const count = (await entries(page, T)).length;
    assert.match(await item.getAttribute('aria-description'), new RegExp(`^${count} 件中 2 番目、配置価格 .+、搭乗容量 \\d+$`));
    await item.dblclick();
    const info = page.locator('dialog#unitinfo[open]');
    await info.waitFor();
    assert.equal(await info.getByRole('textbox', { name: '名前', exact: true }).inputValue(), (await entries(page, T))[1]);
    await info.getByRole('button', { name: 'ｷｬﾝｾﾙ' }).click();
    await info.waitFor({ state: 'detached' });
  });

  test('the menu bar and tool bar hold the window\'s commands that the page offers, with the window\'s texts', async () => {
    const bars = await ctx.page.evaluate(() => ({
      menus: [...document.querySelectorAll('#menubar > ul > li')].map((li) => [
        li.querySelector('button').textContent, li.querySelector('button').getAttribute('aria-keyshortcuts'),
        [...li.querySelectorAll('[role="menu"] > *')].map((e) => (e.getAttribute('role') === 'separator' ? '-' : e.textContent))]),
      tools: [...document.querySelectorAll('#toolbar > *')].map((e) => (e.getAttribute('role') === 'separator' ? '-' : e.textContent)),
    }));
    assert.deepEqual(bars.menus, [
      ['ﾌｧｲﾙ(F)', 'Alt+F', ['開く(O)...\tCtrl+O', '上書き保存(S)\tCtrl+S', '名前を付けて保存(A)...', '-', 'インポート(I)...']],
      ['編集(E)', 'Alt+E', ['元に戻す(U)\tCtrl+Z', 'やり直し(R)\tCtrl+Y', '-', 'ｺﾋﾟｰ(C)\tCtrl+C', '貼り付け(P)\tCtrl+V']],
      ['オプション', null, ['詳細設定...', 'ゲームフォルダの選択...']],
      ['ﾍﾙﾌﾟ(H)', 'Alt+H', ['Trevok のﾊﾞｰｼﾞｮﾝ情報(A)...']],
    ]);
    assert.deepEqual(bars.tools, ['開く', '保存', '-', 'ｲﾝﾎﾟｰﾄ', '-', 'ｺﾋﾟｰ', '貼り付け', '-', 'ﾊﾞｰｼﾞｮﾝ情報']);
  });

  test('every control of the form and of the dialogs stands at its table\'s dialog-unit rectangle, in pixels as the window converts them', async () => {
    const { page } = ctx;
    const { controls, settingsControls, unitInfoControls } = await pageModule('layout.js');
    // The page's own conversion, run in the page (the site has its modules
    // bundled into one). A check box or radio button with a text stands as
    // its label; a drop-down list's row holds its opened list, so only its
    // closed place and width are the table's.
    const measure = async (rows, formId, prefix) => {
      const units = dialogUnits(formFont());
      const form = document.getElementById(formId).getBoundingClientRect();
      const wrong = [];
      for (const row of rows.filter((r) => r.id)) {
        const element = document.getElementById(`${prefix}${row.id}`);
        const placed = element.classList.contains('control') ? element : element.parentElement;
        const box = placed.getBoundingClientRect();
        const [x, y, w, h] = row.rect;
        const want = [units.x(x), units.y(y), units.x(w), units.y(h)];
        const got = [box.left - form.left, box.top - form.top, box.width, box.height].map(Math.round);
        if (row.kind === 'DropDownList') { want.pop(); got.pop(); }
        if (want.some((v, i) => v !== got[i])) wrong.push(`${row.id}: ${got} for ${want}`);
      }
      return [units.baseWidth, units.baseHeight, wrong];
    };
    const misplaced = (rows, formId, prefix) => page.evaluate(`(async () => {
      ${pageModuleSource('units.js').replace(/^export /gm, '')}
      return (${measure})(${JSON.stringify(rows)}, ${JSON.stringify(formId)}, ${JSON.stringify(prefix)});
    })()`);
    const onForm = await misplaced(controls, 'form', 'ctl');
    assert.ok(onForm[0] > 0 && onForm[1] > 0);
    assert.deepEqual(onForm[2], []);

    await menu(page, 'オプション', '詳細設定...');
    const settings = page.locator('dialog#settings[open]');
    await settings.waitFor();
    assert.deepEqual((await misplaced(settingsControls, 'settings-form', 'settings-ctl'))[2], []);
    await settings.getByRole('button', { name: 'ｷｬﾝｾﾙ' }).click();
    await settings.waitFor({ state: 'detached' });

    await page.locator(`#ctl${T} li`).first().dblclick();
    const info = page.locator('dialog#unitinfo[open]');
    await info.waitFor();
    assert.deepEqual((await misplaced(unitInfoControls, 'unitinfo-form', 'unitinfo-ctl'))[2], []);
    await info.getByRole('button', { name: 'ｷｬﾝｾﾙ' }).click();
    await info.waitFor({ state: 'detached' });
  });

  test('the keyboard alone: a list moves with the arrows, Enter opens the unit information, Alt+F the file menu', async () => {
    const { page } = ctx;
    await page.focus(`#ctl${T}`);
    await page.keyboard.press('Home');
    await page.keyboard.press('ArrowDown');
    await until(async () => (await page.locator(`#ctl${T} li[aria-selected="true"]`).textContent()) === (await entries(page, T))[1], 'the selection');
    await page.keyboard.press('Enter');
    const info = page.locator('dialog#unitinfo[open]');
    await info.waitFor();
    await page.keyboard.press('Escape');
    await info.waitFor({ state: 'detached' });
    await page.keyboard.press('Alt+f');
    const fileMenu = page.getByRole('menu', { name: 'ﾌｧｲﾙ(F)' });
    await fileMenu.waitFor();
    assert.equal(await page.evaluate(() => document.activeElement.dataset.command), 'open');
    await page.keyboard.press('Escape');
    await fileMenu.waitFor({ state: 'hidden' });
  });

  test('a name box refuses what code page 932 cannot hold or what passes its width', async () => {
    const { page } = ctx;
    await selectEntry(page, T, 0);
    const box = page.locator('#ctl1018');
    await until(async () => (await box.inputValue()) === (await entries(page, T))[0], 'the pane');
    const held = await box.inputValue();
    for (const typed of ['😀', 'あ'.repeat(13)]) {
      await box.fill(typed);
      await until(async () => (await box.inputValue()) === held, `the refusal of ${typed}`);
    }
    await box.fill('あ'.repeat(12));
    await until(async () => (await box.inputValue()) === 'あ'.repeat(12), 'twelve full-width characters');
    await box.fill(held);
  });

  // Each refusal of the form, from a file just opened, with its message.
  const refusals = [
    { name: 'a rename to nothing', file: 'sample.prm',
      steps: async (page) => { await selectEntry(page, T, 0); await page.fill('#ctl1018', ''); await page.click('#ctl1019'); },
      text: '名前を入力してください' },
    { name: 'a duplicate past 80 templates', file: 'templates80.prm',
      steps: async (page) => { await selectEntry(page, T, 0); await page.click('#ctl1010'); },
      text: '８０以上のひな型を登録できません' },
    { name: 'an import with no import entry chosen', file: 'sample.prm',
      steps: async (page) => {
        await drop(page, '#ctl1026', '小隊.prm', sample('User/小隊.prm'));
        await until(async () => (await entries(page, I)).length > 0, 'the import list');
        await page.click('#ctl1027');
      },
      text: 'インポートするひな型が選択されていません' },
    { name: 'a file too short to be a corps file', file: 'short.prm', bytes: Buffer.alloc(100),
      steps: async () => {}, text: /^軍団ファイルをオープンできません\nファイル「short\.prm」: / },
  ];
  for (const row of refusals) {
    test(`the refusal of ${row.name} shows its message`, async () => {
      const { page } = ctx;
      await page.evaluate(() => { document.getElementById('statusbar').textContent = ''; });
      await drop(page, '#form', row.file, row.bytes ?? sample(`User/${row.file}`));
      if (!row.bytes) {
        await until(async () => (await page.locator('#statusbar').textContent()) === `${row.file} を開きました。`, 'the file');
      }
      await row.steps(page);
      const text = await dialog(page, 'OK');
      if (typeof row.text === 'string') assert.equal(text, row.text);
      else assert.match(text, row.text);
    });
  }

  test('messages and questions show the window\'s texts; Cancel leaves the corps as it was', async () => {
    const { page } = ctx;
    await drop(page, '#form', 'sample.prm', sample('User/sample.prm'));
    await until(async () => (await page.locator('#ctl1000').inputValue()) === '東部方面軍', 'the file');
    await page.click('#ctl1016');  // 削除 with no unit selected
    assert.equal(await dialog(page, 'OK'), '部隊が選択されていません');
    const before = await entries(page, T);
    // Escape, after a message answered OK, answers this question Cancel.
    await page.click('#ctl1012');  // 全て削除
    assert.equal(await dialog(page, 'Escape'), '全てのひな型を削除します');
    assert.deepEqual(await entries(page, T), before);
    await page.click('#ctl1012');
    assert.equal(await dialog(page, 'ｷｬﾝｾﾙ'), '全てのひな型を削除します');
    assert.deepEqual(await entries(page, T), before);
    await page.click('#ctl1012');
    assert.equal(await dialog(page, 'OK'), '全てのひな型を削除します');
    await until(async () => (await entries(page, T)).length === 0, 'the deletion');
    await page.click('#ctl1012');
    assert.equal(await dialog(page, 'OK'), 'ひな型が登録されていません');
  });

  test('a dropped file saves as a download; opening another asks about the unsaved edits', async () => {
    const { page } = ctx;
    await drop(page, '#form', 'sample.prm', sample('User/sample.prm'));
    const text = await dialog(page, 'キャンセル');
    assert.match(text, /軍団ファイル「sample\.prm」は変更されています。\n変更を保存しますか？/);
    await drop(page, '#form', 'sample.prm', sample('User/sample.prm'));
    await dialog(page, '保存しない');
    await until(async () => (await entries(page, T)).length === 4, 'the dropped file');
    await selectEntry(page, U, 0);
    await page.click('#ctl1016');
    await until(async () => (await entries(page, U)).length === 4, 'the deletion');
    const download = page.waitForEvent('download');
    await page.keyboard.press('Control+s');
    await dialog(page, 'OK');
    const file = await download;
    assert.equal(file.suggestedFilename(), 'sample.prm');
    const saved = readFileSync(await file.path());
    assert.ok(saved.equals(expectedByCli((lists) => { lists.units.shift(); })));
  });

  test('保存 before another file opens writes the corps on screen out first', async () => {
    const { page } = ctx;
    const units = (await entries(page, U)).length;
    await selectEntry(page, U, 0);
    await page.click('#ctl1016');
    await until(async () => (await entries(page, U)).length === units - 1, 'the deletion');
    const download = page.waitForEvent('download');
    await drop(page, '#form', '小隊.prm', sample('User/小隊.prm'));
    assert.match(await dialog(page, '保存'), /^軍団ファイル「sample\.prm」は変更されています。/);
    const file = await download;
    assert.equal(file.suggestedFilename(), 'sample.prm');
    assert.ok(readFileSync(await file.path()).equals(expectedByCli((lists) => { lists.units.splice(0, 2); })));
    await until(async () => (await page.locator('#statusbar').textContent()) === '小隊.prm を開きました。', 'the next file');
  });

  test('reloading with unsaved edits asks, and the recovery copy is offered afterwards', async () => {
    const { page } = ctx;
    const left = (await entries(page, U)).length - 1;
    await selectEntry(page, U, 0);
    await page.click('#ctl1016');
    await until(async () => (await entries(page, U)).length === left, 'the deletion');
    let asked = false;
    page.once('dialog', async (d) => { asked = d.type() === 'beforeunload'; await d.accept(); });
    await page.reload({ waitUntil: 'domcontentloaded' }).catch(() => {});
    await until(async () => asked, 'the question before unload');
    assert.deepEqual(ctx.errors, []);
    const offer = await dialog(page, '復元');
    assert.match(offer, /^前回、保存されないまま終了した軍団ファイル「[^」/]+\.prm」の編集内容が残っています/);
    await until(async () => (await entries(page, U)).length === left, 'the restored corps');
  });

  test('the page works offline after one visit and asks for nothing but its own files', async () => {
    const { page, context, url, requests } = ctx;
    await page.evaluate(() => navigator.serviceWorker.ready);
    assert.ok(requests.every((r) => r.startsWith(url)), requests.find((r) => !r.startsWith(url)));
    await context.setOffline(true);
    page.once('dialog', (d) => d.accept());
    await page.reload({ waitUntil: 'domcontentloaded' });
    // The corps brought back before is offered again, from the cache alone.
    assert.match(await dialog(page, '破棄'), /復元しますか？/);
    await page.waitForSelector('body[data-ready="true"]');
    await context.setOffline(false);
  });

  test('axe-core finds no accessibility violation', async () => {
    const { page } = ctx;
    const axe = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
    await page.evaluate(readFileSync(axe, 'utf8'));
    const found = await page.evaluate(async () => (await window.axe.run(document)).violations
      .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
    assert.deepEqual(found, []);
    assert.deepEqual(ctx.errors, []);
  });
});

describe('the page and the browser\'s clipboard', () => {
  test('copy puts the selected record on the clipboard as trevok-cli writes it; paste adds it or tells why not', async () => {
    const ctx = await openPage();
    try {
      const { page } = ctx;
      await ctx.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: ctx.url.replace(/\/$/, '') });
      await drop(page, '#form', 'sample.prm', sample('User/sample.prm'));
      await until(async () => (await entries(page, T)).length === 4, 'the dropped file');
      const templates = await entries(page, T);
      const units = await entries(page, U);
      await selectEntry(page, T, 1);
      await page.keyboard.press('Control+c');
      const file = join(process.env.TREVOK_SAMPLE_DIR, 'User/sample.prm');
      const slots = JSON.parse(execFileSync(cli, ['export', file])).records
        .filter((r) => Number(r.kind) === 128).map((r) => r.slot);
      const expected = execFileSync(cli, ['export', '--slot', String(slots[1]), file]).toString();
      await until(async () => (await page.evaluate(() => navigator.clipboard.readText())) === expected, 'the copied record');

      await selectEntry(page, U, 0);
      await page.keyboard.press('Control+v');
      await until(async () => (await entries(page, U)).length === units.length + 1, 'the paste');
      assert.equal((await entries(page, U))[1], templates[1]);

      await page.evaluate(() => navigator.clipboard.writeText('ただの文字'));
      await menu(page, '編集(E)', '貼り付け(P)');
      assert.match(await dialog(page, 'OK'), /^貼り付ける内容は、ひな型や部隊ではありません。\n./);
      assert.equal((await entries(page, U)).length, units.length + 1);

      await ctx.context.clearPermissions();
      await menu(page, '編集(E)', '貼り付け(P)');
      assert.match(await dialog(page, 'OK'), /^クリップボードを読めませんでした。/);
      assert.equal((await entries(page, U)).length, units.length + 1);
      assert.deepEqual(ctx.errors, []);
    } finally {
      await ctx.close();
    }
  });
});

describe('the page before its core is ready', () => {
  test('the form is drawn and focusable at once; a file dropped meanwhile opens once the core is there', async () => {
    const ctx = await openPage({ holdCore: true });
    try {
      const { page } = ctx;
      assert.equal(await page.getAttribute('body', 'data-ready'), null);
      await page.locator(`#ctl${T}`).focus();
      assert.equal(await page.evaluate(() => document.activeElement.id), `ctl${T}`);
      assert.equal(await page.locator('#ctl1009').textContent(), '部隊へ追加');
      await drop(page, '#form', 'sample.prm', sample('User/sample.prm'));
      await page.evaluate(() => new Promise((r) => setTimeout(r, 200)));
      assert.deepEqual(await entries(page, T), []);
      ctx.releaseCore();
      await page.waitForSelector('body[data-ready="true"]');
      await until(async () => (await entries(page, T)).length === 4, 'the file dropped before the core');
      assert.deepEqual(ctx.errors, []);
    } finally {
      await ctx.close();
    }
  });
});

describe('the page without the File System Access API', () => {
  let ctx;
  before(async () => { ctx = await openPage({ fileSystemAccess: false }); });
  after(async () => { await ctx.close(); });

  // Chooses files in the page's file input that `open` brings up.
  async function choose(page, open, paths) {
    const chooser = page.waitForEvent('filechooser');
    await open();
    await (await chooser).setFiles(paths);
  }

  test('the game files are chosen once and kept; a chosen file saves as a download', async () => {
    const { page } = ctx;
    await choose(page, () => menu(page, 'オプション', 'ゲームフォルダの選択...'),
      [samplePath('UNITINFO.DAT'), samplePath('prokind.dat')]);
    await choose(page, () => menu(page, 'ﾌｧｲﾙ(F)', '開く(O)...'), [samplePath('User/sample.prm')]);
    await until(async () => (await entries(page, T)).length === 4, 'the file');
    await selectEntry(page, T, 0);
    await until(async () => /^\d/.test(await page.locator('#ctl1021').inputValue()), 'the price from the game files');
    await selectEntry(page, U, 0);
    await page.click('#ctl1016');
    await until(async () => (await entries(page, U)).length === 4, 'the deletion');
    const download = page.waitForEvent('download');
    await menu(page, 'ﾌｧｲﾙ(F)', '上書き保存(S)');
    await dialog(page, 'OK');
    const file = await download;
    assert.equal(file.suggestedFilename(), 'sample.prm');
    assert.ok(readFileSync(await file.path()).equals(expectedByCli((lists) => { lists.units.shift(); })));

    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    await choose(page, () => menu(page, 'ﾌｧｲﾙ(F)', '開く(O)...'), [samplePath('User/sample.prm')]);
    await until(async () => (await entries(page, T)).length === 4, 'the file');
    await selectEntry(page, T, 0);
    await until(async () => /^\d/.test(await page.locator('#ctl1021').inputValue()), 'the price from the kept game files');
    assert.deepEqual(ctx.errors, []);
  });
});
