import assert from 'node:assert/strict';

import { browserTest } from './driver/client.js';
import { HOSTILE_VALUES } from './hostile_values.js';

/** Shows a browser object. Gives its page, and `send`, by which that page's command reaches the module. */
async function attach(client, name) {
  const page = await client.attach(name);
  return {
    page,
    takeMessages: () => page.evaluate('messages.splice(0)'),
    async send(command, params) {
      await page.evaluate((call) => send(...call), [command, params]);
      await client.deliverCommand(name);
    },
  };
}

async function openSideBar(client) {
  const bar = await attach(client, 'sidebar_browser');
  const popup = await attach(client, 'sidebar_popup_browser');
  const url = client.url('side_bar.html');
  await client.play('include side-bar/side_bar.setup', `url-pack sidebar_url ${url}`, 'start');
  return { bar, popup, url };
}

browserTest('the pop-up reports its title once it has loaded', async (client) => {
  const { bar, popup, url } = await openSideBar(client);
  await bar.send('showwindow', { url });
  await popup.send('loaded');
  await client.deliverCommand('sidebar_popup_browser');
  await client.play('expect-text sidebar_popup "Chat - Casino"');
});

browserTest('hostile messages and gadget names reach the pages unchanged and run nothing', async (client) => {
  const { bar, popup, url } = await openSideBar(client);
  for (const value of HOSTILE_VALUES) {
    await bar.send('showwindow', { url, gadget: value, title: value });
    await bar.send('sendmessage', { from: value, to: 'popup', data: value });
    assert.deepEqual(await popup.takeMessages(), [[value, 'popup', value]]);

    await popup.send('sendmessage', { from: value, to: value, data: value });
    await client.play('event sidebar_popup 16');
    assert.deepEqual(await bar.takeMessages(), [
      [value, value, value],
      ['popup', value, 'popupclosed'],
    ]);
  }
});
