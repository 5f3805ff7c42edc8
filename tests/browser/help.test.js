import assert from 'node:assert/strict';

import { browserTest } from './driver/client.js';
import { HOSTILE_VALUES } from './hostile_values.js';

const json = JSON.stringify;
const ENTITIES = { '&': '&amp;', '"': '&quot;', "'": '&apos;', '<': '&lt;', '>': '&gt;' };
const html = (text) => text.replace(/[&"'<>]/g, (c) => ENTITIES[c]);

/** A lobby whose one game is selected, with the value as every id, name and topic. */
function lobbyOf(value) {
  const game = { id: value, modules: ['vendrel'], children: [{ name: value, help: value }] };
  return { selected: { category: value, game: value }, categories: [{ id: value, name: value, children: [game] }] };
}

browserTest('hostile ids, names and version texts reach the help page as data', async (client) => {
  const page = await client.attach('help_browser');
  await client.play('include common.setup', 'include help/help.setup', `url-pack help ${client.url('help.html')}`);
  for (const value of HOSTILE_VALUES) {
    await client.play(
      `lobby ${json(lobbyOf(value))}`,
      `host ${json({ version: `1.0 ${value} release` })}`,
      `setting clientversion_help ${json(value)}`,
      'start',
      'click button_help',
      'tick',
      'release',
    );
    const id = value.replaceAll(' ', '-');
    // The menu is HTML, so the lobby's texts arrive in it as entities. A text area turns every line end into a line feed.
    const menu = `(${html(value)}#${html(id)} <${html(value)}=${html(value)}>)`.replace(/\r\n?/g, '\n');
    assert.deepEqual(await page.evaluate(() => window.received), { category: id, game: id, menu });
    assert.deepEqual(await page.evaluate(() => window.version), { build: value, date: `${value} ` });
  }
});
