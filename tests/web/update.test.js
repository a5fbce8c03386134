// A new version of the site as a returning visitor meets it, with the game's own service
// worker (app/web/sw.js, its file list written by the packer as the build writes it) on a
// small site of three files: the new version is cached whole beside the old while pages of
// the old one keep being served the old files, all of them; once those pages have closed
// the new one serves and the old cache is gone; a version that cannot be cached whole never
// serves, the one before it goes on; nor does one whose files a broken host answers with
// other bytes than the build listed, until the host is mended.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const h = require('./harness');

const root = path.resolve(__dirname, '..', '..');
let dir, server, browser, address;

// Writes version `tag` of the site: a page that registers the worker, two text files, the
// pack check the worker loads, and the worker with the list of them. `missing`: a file listed
// but taken away afterwards; `broken`: a.txt served with other bytes than the build listed.
function writeVersion(tag, { missing, broken } = {}) {
  fs.writeFileSync(path.join(dir, 'index.html'),
                   `<!doctype html><title>${tag}</title><script>navigator.serviceWorker.register('sw.js')</script>`);
  fs.writeFileSync(path.join(dir, 'a.txt'), `a-${tag}`);
  fs.writeFileSync(path.join(dir, 'b.txt'), `b-${tag}`);
  fs.copyFileSync(path.join(root, 'app/web/packs.js'), path.join(dir, 'packs.js'));
  if (missing) fs.writeFileSync(path.join(dir, missing), 'soon gone');
  execFileSync(path.join(h.nativeBuild, 'packer'),
               ['worker', path.join(root, 'app/web/sw.js'), path.join(dir, 'sw.js'), dir]);
  if (missing) fs.rmSync(path.join(dir, missing));
  if (broken) fs.writeFileSync(path.join(dir, 'a.txt'), `A-${tag}`);
}

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zuno-sw-'));
  writeVersion('1');
  server = await h.serveStatic(dir);
  address = `http://127.0.0.1:${server.address().port}/`;
  browser = await h.launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (dir) fs.rmSync(dir, { recursive: true, force: true });
});

// What a page is served for both text files, through its worker.
const served = (page) => page.evaluate(() =>
  Promise.all(['a.txt', 'b.txt'].map((f) => fetch(f).then((r) => r.text()))));
const cacheNames = (page) => page.evaluate(() => caches.keys());

// A new page of the site once version `tag` serves it, every file of it.
async function servedVersion(context, tag) {
  const page = await context.newPage();
  await page.goto(address);
  await h.until(async () => {
    await page.reload();
    return (await served(page))[0] === `a-${tag}`;
  }, `version ${tag} to serve`);
  assert.deepEqual(await served(page), [`a-${tag}`, `b-${tag}`]);
  return page;
}

// Opens the site in `context`, once a worker controls the page.
async function open(context) {
  const page = await context.newPage();
  await page.goto(address);
  await h.until(() => page.evaluate(() => !!navigator.serviceWorker.controller), 'a controlling worker');
  return page;
}

test('an update is cached whole beside the old version and serves only once the old pages have gone', async () => {
  const context = await browser.newContext();
  try {
    const first = await open(context);
    assert.deepEqual(await served(first), ['a-1', 'b-1']);
    const [oldCache] = await cacheNames(first);

    writeVersion('2');
    const second = await open(context);
    await h.until(() => second.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      return !!registration.waiting;
    }), 'the new version to be installed');
    const names = await cacheNames(second);
    assert.equal(names.length, 2);
    // Both pages still get the old version of every file, though the server has the new one.
    assert.deepEqual(await served(first), ['a-1', 'b-1']);
    assert.deepEqual(await served(second), ['a-1', 'b-1']);

    await first.close();
    await second.close();
    const third = await servedVersion(context, '2');
    const left = await cacheNames(third);
    assert.equal(left.length, 1);
    assert.notEqual(left[0], oldCache);
    await third.close();

    // A version with a file the server no longer has cannot be cached whole: never served.
    writeVersion('3', { missing: 'c.txt' });
    const fourth = await open(context);
    const outcome = await fourth.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration.update().then(() => 'installed', (e) => `refused: ${e.message}`);
    });
    await fourth.close();
    const fifth = await open(context);
    await new Promise((r) => setTimeout(r, 500));
    await fifth.reload();
    assert.deepEqual(await served(fifth), ['a-2', 'b-2'], `the update was ${outcome}`);
    const registration = await fifth.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return { waiting: !!r.waiting, installing: !!r.installing };
    });
    assert.deepEqual(registration, { waiting: false, installing: false });
    assert.deepEqual(await cacheNames(fifth), left, 'the refused version leaves no cache behind');
    await fifth.close();

    // A host that answers 200 with broken bytes while a version installs: not cached, not
    // installed; once the host is mended the same version installs whole.
    writeVersion('4', { broken: true });
    const sixth = await open(context);
    const broken = await sixth.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration.update().then(() => 'installed', (e) => `refused: ${e.message}`);
    });
    await h.until(() => sixth.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return !r.installing;
    }), 'the broken version to be refused');
    assert.deepEqual(await sixth.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return { waiting: !!r.waiting, caches: await caches.keys() };
    }), { waiting: false, caches: left }, `the broken version was ${broken}`);
    fs.writeFileSync(path.join(dir, 'a.txt'), 'a-4');   // the host mended
    await h.until(() => sixth.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update().catch(() => {});
      return !!registration.waiting;
    }), 'the mended version to be installed');
    await sixth.close();
    await (await servedVersion(context, '4')).close();
  } finally {
    await context.close();
  }
});
