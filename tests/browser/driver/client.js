// The client application, put together from the sandbox and Chromium. A test file calls `browserTest` for each case.

import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { delimiter, join } from 'node:path';
import { test } from 'node:test';

import { chromium } from 'playwright-core';

import { BrowserObject } from './browser_object.js';
import { Sandbox } from './sandbox.js';
import { startSite } from './site.js';

const CASE_TIMEOUT_MS = 120_000;
// Playwright adds those that keep the browser off the network.
const CHROMIUM_FLAGS = ['--disable-gpu', '--disable-quic'];

function findChromium() {
  const candidates = process.env.PATH.split(delimiter).map((folder) => join(folder, 'chromium'));
  const path = process.env.CHROMIUM ?? candidates.find(existsSync);
  if (!path) throw new Error('chromium is not on PATH; install it, or name it in CHROMIUM');
  return path;
}

class Client {
  #sandbox;
  #context;
  #views = new Map();

  constructor(sandbox, context, site) {
    this.#sandbox = sandbox;
    this.#context = context;
    /** The address of a file in pages/. */
    this.url = site.url;
  }

  /** Shows the skin's browser object of that name from now on, and gives its Playwright page. */
  async attach(name) {
    const view = await BrowserObject.open(this.#context);
    this.#views.set(name, view);
    return view.page;
  }

  /** Plays scenario steps, and carries out what the module asks of the attached browsers. Gives all effects. */
  async play(...lines) {
    const effects = [];
    for (const line of lines) {
      for (const effect of await this.#sandbox.step(line)) {
        await this.#views.get(effect.subject)?.apply(effect);
        effects.push(effect);
      }
    }
    return effects;
  }

  /** Waits for the next command of a page and hands it to the module. Gives {name, params}. */
  async deliverCommand(browser) {
    const command = await this.#views.get(browser).nextCommand();
    await this.play(`command ${browser} ${JSON.stringify(command.name)} ${JSON.stringify(command.params)}`);
    return command;
  }

  get incidents() {
    return [...this.#views.values()].flatMap((view) => view.incidents);
  }
}

/** Declares a case, which gets a client of its own. It also fails when a page throws or opens a native dialog. */
export function browserTest(name, body) {
  test(name, { timeout: CASE_TIMEOUT_MS }, async (t) => {
    const site = await startSite();
    t.after(site.close);
    const browser = await chromium.launch({ executablePath: findChromium(), args: CHROMIUM_FLAGS });
    t.after(() => browser.close());
    const sandbox = new Sandbox();
    try {
      const client = new Client(sandbox, await browser.newContext(), site);
      await body(client);
      assert.deepEqual(client.incidents, []);
    } finally {
      await sandbox.finish();
    }
  });
}
