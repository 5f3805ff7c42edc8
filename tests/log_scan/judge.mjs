// Generates texts that hold passwords in every form that an address may take, has the oracle beside this script show
// them as the log and the trackers would, and judges every form with a browser's reader (the URL class) here and with
// the URL library's reader there. A password that either finds fails the run, with the smallest text that still shows
// one.
//
// Usage: node judge.mjs ORACLE
// LOG_SCAN_SEED picks another run of texts (default 1); LOG_SCAN_TEXTS says how many (default 25000).

import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { createInterface } from 'node:readline';

const oracle = process.argv[2];
const seed = Number(process.env.LOG_SCAN_SEED ?? 1);
const count = Number(process.env.LOG_SCAN_TEXTS ?? 25000);

/// A small generator of numbers, the same for the same seed.
function random(state) {
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const next = random(seed);
const below = (n) => Math.floor(next() * n);
const pick = (items) => items[below(items.length)];
const some = (items, most) => Array.from({ length: below(most + 1) }, () => pick(items)).join('');

const schemes = ['http', 'https', 'ws', 'wss', 'ftp', 'file', 'foo', 'HTTP', 'hTtPs', 'WSS', 'x-y+z.1', 'javascript',
  'mailto', 'a', 'C', '4http', 'xhttp', 'news', 'h\tttp', 'ht%09tp', 'ht%0Dtp', 'h\\ttp', 'D2', '1%0D2', ''];
const colons = [':', ':', ':', '%3A', '\\x3a', '\\u003A', '\uFF1A', ';', '::'];
const slashes = ['/', '/', '\\', '\t', '%09', '%0A', '%0d', '\n', '\r', '\\t', '\\n', '\\x2F', '\\x5c', '\u2215',
  '\uFF0F', '\\u002f', '\x01'];
const users = ['ann', '', 'a b', 'a@b', 'a\x01', 'a\\tb', 'u%40', 'x.test', 'password=', '\u00e9', 'a\\'];
const marks = [':', ':', ':', '%3A', '\\x3A', '\uFF1A', '::'];
const passwords = ['s3cret', 's3 cret', 's3\tcret', 's3\\cret', 's3@cret', 's3:cret', 's3%40cret', 's3\x1Bcret',
  's3\u0085cret', 's3\xffcret', 's3/cret', 's3?c', 's3&cret', 's3\\x40cret', 's3, q', ''];
const ats = ['@', '@', '@', '@@', '%40', '\\x40', '\\u0040', '\uFF20', '@ '];
const hosts = ['x.test', 'h', 'h:80', '', 'h\\a', 'h x', '127.0.0.1', '[::1]', 'h.test\\u:p@g', 'h\x01'];
const tails = ['/', '?q=1', '#f', '', '\\path', ' more', '/x?password=s3cret&y', '&', '\r\n', '"}', ', '];
const fillers = [' ', 'see ', '//', '/\\', '\\\\', 'ftp:/a ', 'http:', 'x:', '12:00/', '"', '{"a":"', '","b":"',
  '?password=', '&Password=', 'pass\tword=', '%0D', '\\r\\n', 'a/\x01', '\u2028', '\xC3', 'mailto:a:b@c '];

function address() {
  const parts = [pick(schemes), some(colons, 1), some(slashes, 4), pick(users), some(marks, 2), pick(passwords),
    some(ats, 2), pick(hosts), pick(tails)];
  // Now and then the parts come in another order, or one of them twice.
  if (below(4) === 0) parts.splice(below(parts.length), 0, pick(parts));
  if (below(6) === 0) parts.splice(below(parts.length), 1);
  return parts.join('');
}

function text() {
  let built = '';
  const pieces = 1 + below(4);
  for (let i = 0; i < pieces; ++i) built += (below(2) ? pick(fillers) : '') + (below(5) ? address() : some(fillers, 3));
  // Lengths near the cuts that the log makes, where a cut could end a user part before its "@".
  if (below(4) === 0) built = 'a'.repeat(Math.max(0, pick([100, 511, 480, 70]) - below(24))) + built;
  return built;
}

const hex = (string) => Buffer.from(string, 'utf8').toString('hex');
const fromHex = (digits) => Buffer.from(digits, 'hex').toString('utf8');

/// The lines in which the oracle shows the cases, and what the URL library read in them, as they come: the oracle
/// and the judging here run side by side.
async function* ask(cases) {
  const child = spawn(oracle, { stdio: ['pipe', 'pipe', 'inherit'] });
  const exited = new Promise((resolve) => child.on('close', resolve));
  (async () => {
    for (const [first, second] of cases) {
      if (!child.stdin.write(`${hex(first)} ${hex(second)}\n`)) await once(child.stdin, 'drain');
    }
    child.stdin.end();
  })();
  for await (const line of createInterface({ input: child.stdout })) yield line.split(' ');
  const status = await exited;
  if (status !== 0) throw new Error(`the oracle failed with ${status}`);
}

const bases = [undefined, 'http://b.test/', 'foo://b.test/'];
const dropped = /[\t\n\r]/g;

/// Where a browser may begin to read an address with an authority: at a scheme and its ":", or at two slashes or
/// backslashes, read against a page's address.
/// Inside a long scheme, only the starts near its ":" read differently from its first.
function mayBegin(string, at) {
  if (!/[A-Za-z/\\\t\n\r]/.test(string[at])) return false;
  const rest = string.slice(at, at + 64).replace(dropped, '');
  const scheme = /^[A-Za-z][A-Za-z0-9+.-]*:/.exec(rest);
  const first = at === 0 || !/[A-Za-z0-9+.-]/.test(string[at - 1]);
  return (scheme !== null && (first || scheme[0].length <= 13)) || /^[/\\]{2}/.test(rest);
}

/// The passwords that a browser reads in the string, from any start, up to any "@" behind which a host would follow.
function passwordsThatABrowserReads(string) {
  const found = [];
  for (let start = 0; start < string.length; ++start) {
    if (!mayBegin(string, start)) continue;
    let colon = string.indexOf(':', start);
    if (colon < 0) break;
    for (let at = string.indexOf('@', colon); at >= 0; at = string.indexOf('@', at + 1)) {
      const candidate = string.slice(start, at + 1) + 'h';
      for (const base of bases) {
        if (!URL.canParse(candidate, base)) continue;
        const password = new URL(candidate, base).password;
        if (password) found.push({ url: candidate, base, password });
      }
    }
  }
  return found;
}

/// The failures in what the oracle shows of the cases, by case.
async function judge(cases) {
  const failures = new Map();
  const judged = new Map();
  const fail = (number, failure) => {
    if (!failures.has(number)) failures.set(number, []);
    failures.get(number).push(failure);
  };
  let forms = 0;
  for await (const [tag, number, kind, reading, ...rest] of ask(cases)) {
    if (tag === 'CURL') {
      fail(Number(number), `${kind}, ${reading}: the URL library (flags ${rest[0]}) reads the password ` +
        `${JSON.stringify(fromHex(rest[2]))} in ${JSON.stringify(fromHex(rest[1]))}`);
      continue;
    }
    ++forms;
    const string = fromHex(rest[0] ?? '');
    if (!judged.has(string)) judged.set(string, passwordsThatABrowserReads(string));
    for (const { url, base, password } of judged.get(string)) {
      fail(Number(number), `${kind}, ${reading}: a browser reads the password ${JSON.stringify(password)} in ` +
        `${JSON.stringify(url)}${base ? ` against ${base}` : ''}`);
    }
  }
  return { failures, forms };
}

/// The smallest case, by dropping runs of characters, that still fails.
async function shrink(failing) {
  let best = failing;
  for (let size = 16; size >= 1; size = size === 1 ? 0 : Math.max(1, size >> 2)) {
    for (let shrunk = true; shrunk;) {
      shrunk = false;
      const candidates = [];
      for (const side of [0, 1]) {
        for (let at = 0; at < best[side].length; at += size) {
          const candidate = [...best];
          candidate[side] = best[side].slice(0, at) + best[side].slice(at + size);
          candidates.push(candidate);
        }
      }
      if (candidates.length === 0) break;
      const { failures } = await judge(candidates);
      if (failures.size > 0) {
        best = candidates[Math.min(...failures.keys())];
        shrunk = true;
      }
    }
  }
  return best;
}

const started = Date.now();
const cases = Array.from({ length: count }, () => [text(), below(3) ? '' : pick([...fillers, ...hosts, ...ats]) +
  some(ats, 1) + pick(hosts)]);
const { failures, forms } = await judge(cases);
console.log(`seed ${seed}: ${count} texts, ${forms} forms judged by both readers, ${failures.size} texts failed, ` +
  `in ${((Date.now() - started) / 1000).toFixed(1)} s`);
for (const number of [...failures.keys()].slice(0, 3)) {
  const smallest = await shrink(cases[number]);
  console.log(`FAILED: ${JSON.stringify(cases[number])}\n  smallest: ${JSON.stringify(smallest)}`);
  for (const failure of (await judge([smallest])).failures.get(0) ?? []) console.log(`  ${failure}`);
}
process.exit(failures.size === 0 ? 0 : 1);
