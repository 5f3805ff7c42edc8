import assert from 'node:assert/strict';
import { setTimeout as sleep } from 'node:timers/promises';

import { browserTest } from './driver/client.js';
import { HOSTILE_VALUES } from './hostile_values.js';

const json = JSON.stringify;
const BROWSER = 'window_gamemaster_browser';
const CHROMIUM_INTERFACE = 200;

// Each value is the id and the title of a category, and the code and the name of its games.
const VALUES = [...HOSTILE_VALUES, '<!--<script>', '<!DOCTYPE html>', '[gmData]'];
const lobby = { games: VALUES.map((value) => ({ id: value, fields: { name: value } })) };
const feed = { categories: VALUES.map((value) => ({ id: value, title: value, games: Array(3).fill({ sh: value }) })) };

async function openGameMaster(client, ...setUp) {
  await client.play(
    'include common.setup',
    'include promotions/game_master.setup',
    `property ${BROWSER} source ${client.url('game_master.html')}`,
    `property ${BROWSER} text_format "[name]"`,
    `lobby ${json(lobby)}`,
    `game-master ${json(feed)}`,
    ...setUp,
  );
  const hasArrived = (effects) => effects.some((effect) => effect.subject === BROWSER && effect.operation === 'OpenUrl');
  for (let step = 'start'; !hasArrived(await client.play(step)); step = 'tick') await sleep(10);
  const page = await client.attach(BROWSER);
  await client.play('click button_gamemaster', 'tick', 'expect-visible window_gamemaster');
  return page;
}

const ROUTES = { 'loaded as text': [], 'written by a script': [`refuse ${BROWSER} ${CHROMIUM_INTERFACE}`] };

for (const [route, setUp] of Object.entries(ROUTES)) {
  browserTest(`hostile recommendations arrive as data in a page that is ${route}`, async (client) => {
    const page = await openGameMaster(client, ...setUp);
    await client.play(`command ${BROWSER} loaded`);
    assert.deepEqual(await page.locator('h1').allTextContents(), VALUES);
    assert.deepEqual(await page.locator('button').allTextContents(), VALUES.flatMap((value) => Array(3).fill(value)));

    const code = VALUES.find((value) => value.includes('&'));
    await page.locator('button').nth(3 * VALUES.indexOf(code)).click();
    await client.deliverCommand(BROWSER);
    const queued = [{ command: 'switchtogame', params: { code, showmodes: '1' } }];
    await client.play(`expect-setting lobby.htcmd ${json(queued)}`, 'expect-hidden window_gamemaster');
  });
}
