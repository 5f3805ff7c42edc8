import assert from 'node:assert/strict';

import { browserTest } from './driver/client.js';
import { HOSTILE_VALUES } from './hostile_values.js';

browserTest('hostile test cases with CRLF line ends reach the test page unchanged', async (client) => {
  const page = await client.attach('browser_tests');
  const cases = { cheats: HOSTILE_VALUES };
  const text = JSON.stringify(cases, null, 2).replaceAll('\n', '\r\n');
  await client.play(
    'include test-page/test_page.setup',
    `host {"server": "${new URL(client.url('')).host}"}`,
    'start',
    `page-text browser_tests "" ${JSON.stringify(text)}`,
    'page-call browser_tests _dlNativeGlobalCall onAppReady',
  );
  assert.deepEqual(await page.evaluate('cases'), cases);
});
