import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';

import { browserTest } from './driver/client.js';
import { HOSTILE_VALUES } from './hostile_values.js';

const json = JSON.stringify;

async function openAccountPage(client, ...setUp) {
  const page = await client.attach('browser');
  await client.play(
    'include common.setup',
    `url-pack vendrel ${client.url('account.html')}?page=[vendrelpageid]`,
    'session {"custom": {"gotopage": "overview"}}',
    ...setUp,
    'start',
  );
  return page;
}

const received = (page) => page.evaluate('received');
const goToPage = (client, id) => client.play(`session {"custom": {"gotopage": ${json(id)}}}`, 'flag gotopage', 'tick');

async function askForHash(client, page, password) {
  await page.evaluate((params) => send('getpwdhash', params), { password });
  await client.deliverCommand('browser');
  return (await received(page)).hash;
}

browserTest('a player sees the balance, deposits, logs in and leaves', async (client) => {
  const page = await openAccountPage(client, 'setting login_password_hash md5', 'sub-balance bonus 500');
  await client.play('tick 20');
  assert.equal(await page.textContent('#page'), 'overview');
  assert.equal(await page.textContent('#balance'), '$1,234.56');
  assert.equal(await page.textContent('#part-bonus'), '$5.00');

  await page.fill('#amount', '100.29');
  await page.click('#deposit');
  await client.deliverCommand('browser');
  await client.play('tick 20');
  assert.equal(await page.textContent('#balance'), '$1,334.85');

  await page.fill('#password', 'secret');
  await page.click('#log-in');
  await client.deliverCommand('browser');
  assert.equal((await received(page)).hash, createHash('md5').update('secret').digest('hex'));

  await page.evaluate(() => send('isonlinesupport', { elementid: 'support', truevalue: 'on', falsevalue: 'off' }));
  await client.deliverCommand('browser');
  assert.equal(await page.inputValue('#support'), 'off');

  await page.click('#close');
  await client.deliverCommand('browser');
  await client.play('expect engine.LeaveModule("lobby", ...)');
});

browserTest('hostile values reach the page unchanged and run nothing', async (client) => {
  const page = await openAccountPage(client);
  for (const value of HOSTILE_VALUES) {
    await goToPage(client, value);
    await client.play(`player-property password ${json(value)}`, 'flag password_changed', 'tick');
    // Without a scheme the password comes back as its own hash.
    await askForHash(client, page, value);
    assert.deepEqual(await received(page), { page: value, password: value, hash: value });
  }
});

browserTest('a page that cannot switch is loaded by its address, whatever the id', async (client) => {
  const page = await openAccountPage(client);
  for (const value of HOSTILE_VALUES) {
    await page.evaluate('SwitchPage = undefined');
    await goToPage(client, value);
    assert.equal((await client.deliverCommand('browser')).name, 'switchpagenotfound');
    assert.equal((await received(page)).page, value);
  }
});

browserTest('a raw hash arrives as one character to a byte', async (client) => {
  const page = await openAccountPage(client, 'setting login_password_hash sha512');
  const bytesSeen = new Set();
  for (let n = 0; bytesSeen.size < 256; ++n) {
    const digest = createHash('sha512').update(`password${n}`).digest();
    assert.equal(await askForHash(client, page, `password${n}`), digest.toString('latin1'));
    digest.forEach((byte) => bytesSeen.add(byte));
  }
});
