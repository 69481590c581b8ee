// The page's figures in headless Chromium, one browser run:
//   node bench/web-bench.mjs SITE SAMPLE_DIR    (scripts/build-web makes both)
// - the form drawn (first contentful paint), usable (the page's usable
//   mark) and the core ready (its ready mark), against a static page with
//   the same form and no code (the form's markup and style as the page
//   builds them), medians of 9;
// - "ひな型へ追加" at 80 rows, the click to the list laid out again.
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, serve } from '../tests/web/browser.mjs';

const [site, samples] = process.argv.slice(2);
const runs = 9;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The site with static.html beside it: the built form's markup, no script.
const dir = mkdtempSync(join(tmpdir(), 'trevok-bench-'));
for (const name of readdirSync(site)) copyFileSync(join(site, name), join(dir, name));
const server = await serve(dir);
const browser = await launch();
const page = await browser.context.newPage();
await page.goto(server.url);
await page.waitForSelector('body[data-ready="true"]');
const body = await page.evaluate(() => document.body.innerHTML.replace(/<script[\s\S]*?<\/script>/g, ''));
writeFileSync(join(dir, 'static.html'), `<!doctype html><html lang="ja"><head><meta charset="utf-8">
<title>Trevok</title><link rel="stylesheet" href="style.css"></head><body>${body}</body></html>`);

// Navigation start to the form usable: the page's usable mark (the form
// drawn, focusable and taking commands, which wait for the core) and its
// ready mark (the core loaded, game data and recovery copy looked at); the
// static page's load end (no script: drawn and usable once loaded).
async function drawTime(path, ready) {
  const times = [];
  const readies = [];
  const paints = [];
  for (let i = 0; i < runs; ++i) {
    const fresh = await browser.context.newPage();
    await fresh.goto(server.url + path);
    if (ready) await fresh.waitForSelector('body[data-ready="true"]');
    const [usable, whole, painted] = await fresh.evaluate((usesMarks) => new Promise((resolve) => {
      new PerformanceObserver((list, observer) => {
        const paint = list.getEntriesByName('first-contentful-paint')[0];
        if (!paint) return;
        observer.disconnect();
        const nav = performance.getEntriesByType('navigation')[0];
        const mark = (name) => (usesMarks ? performance.getEntriesByName(name)[0].startTime : 0);
        resolve([Math.max(nav.loadEventEnd, mark('trevok-usable')),
          Math.max(nav.loadEventEnd, mark('trevok-ready')), paint.startTime]);
      }).observe({ type: 'paint', buffered: true });
    }), ready);
    times.push(usable);
    readies.push(whole);
    paints.push(painted);
    await fresh.close();
  }
  return [median(times), median(readies), median(paints)];
}
const [staticMs, , staticPaint] = await drawTime('static.html', false);
const [pageMs, readyMs, pagePaint] = await drawTime('', true);

// The list operation: 79 templates, a unit selected, then the timed add;
// the delete that takes it back is not timed.
const bytes = [...readFileSync(join(samples, 'User/sample.prm'))];
const addTimes = await page.evaluate(async ([data, times]) => {
  const transfer = new DataTransfer();
  transfer.items.add(new File([new Uint8Array(data)], 'sample.prm'));
  document.getElementById('form').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true }));
  const list = document.getElementById('ctl1008');
  const changed = () => new Promise((resolve) => {
    const observer = new MutationObserver(() => { observer.disconnect(); resolve(); });
    observer.observe(list, { childList: true });
  });
  const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  let next = changed();
  await next;
  list.children[0].click();
  await frame();
  while (list.children.length < 79) {
    next = changed();
    document.getElementById('ctl1010').click();
    await next;
  }
  document.getElementById('ctl1013').children[1].click();
  await frame();
  const result = [];
  for (let i = 0; i < times; ++i) {
    next = changed();
    const t0 = performance.now();
    document.getElementById('ctl1014').click();
    await next;
    void list.getBoundingClientRect();  // the list laid out again
    result.push(performance.now() - t0);
    await frame();
    if (list.children.length !== 80) throw new Error('add');
    next = changed();
    document.getElementById('ctl1011').click();
    await next;
    document.getElementById('ctl1013').children[1].click();
    await frame();
  }
  return result;
}, [bytes, 21]);

console.log(`form drawn (first contentful paint): page ${pagePaint.toFixed(1)} ms, static ${staticPaint.toFixed(1)} ms, ratio ${(pagePaint / staticPaint).toFixed(2)}`);
console.log(`form drawn and usable: page ${pageMs.toFixed(1)} ms, static ${staticMs.toFixed(1)} ms, ratio ${(pageMs / staticMs).toFixed(2)} (target ≤ 1.3)`);
console.log(`core ready (game data and recovery copy looked at): page ${readyMs.toFixed(1)} ms, ratio ${(readyMs / staticMs).toFixed(2)}`);
console.log(`"ひな型へ追加" at 80 rows, click to the list laid out: median ${median(addTimes).toFixed(2)} ms of ${addTimes.length}`);
await browser.close();
server.stop();
