import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { fileURLToPath } from 'node:url';

import { parseEffect } from './effects.js';

const SCENARIOS = fileURLToPath(new URL('../../../sandbox/scenarios', import.meta.url));

// Not node:readline, which also ends a line at U+2028.
async function* readLines(stream) {
  let rest = '';
  for await (const chunk of stream.setEncoding('utf8')) {
    const lines = (rest + chunk).split('\n');
    rest = lines.pop();
    yield* lines;
  }
}

/** A running sandbox that takes one step at a time. Steps name files relative to sandbox/scenarios. */
export class Sandbox {
  #process;
  #lines;
  #closed;
  #errors = '';

  constructor() {
    if (!process.env.VENDREL_SANDBOX) throw new Error('VENDREL_SANDBOX is not set; use tests/browser/run');
    this.#process = spawn(process.env.VENDREL_SANDBOX, ['-'], { cwd: SCENARIOS });
    this.#closed = once(this.#process, 'close');
    this.#lines = readLines(this.#process.stdout);
    this.#process.stderr.on('data', (text) => (this.#errors += text));
    // A sandbox that has died is reported by the step that misses its answer.
    this.#process.stdin.on('error', () => {});
  }

  /** Plays one line and gives its effects. Throws when the step fails. */
  async step(line) {
    this.#process.stdin.write(`${line}\n`);
    const effects = [];
    for (;;) {
      const { value, done } = await this.#lines.next();
      if (value === 'ok') return effects;
      if (done || value === 'failed') {
        await this.#stop();
        throw new Error(`the step failed: ${line}\n${this.#errors}`);
      }
      const effect = parseEffect(value.trimStart());
      if (effect) effects.push(effect);
    }
  }

  /** Releases the module. Throws when it has broken one of the host's rules. */
  async finish() {
    if ((await this.#stop()) !== 0) throw new Error(`the sandbox failed:\n${this.#errors}`);
  }

  async #stop() {
    this.#process.stdin.end();
    while (!(await this.#lines.next()).done);
    const [code] = await this.#closed;
    return code;
  }
}
