import { once } from 'node:events';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { basename } from 'node:path';

const PAGES = new URL('../pages/', import.meta.url);

async function serve(request, response) {
  const name = basename(new URL(request.url, 'http://localhost').pathname);
  try {
    const html = await readFile(new URL(`./${name}`, PAGES));
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(html);
  } catch {
    response.writeHead(404).end();
  }
}

/** Serves the folder pages/ on loopback. Gives {url(name), close()}. */
export async function startSite() {
  const server = createServer(serve).listen(0, '127.0.0.1');
  await once(server, 'listening');
  return {
    url: (name) => `http://127.0.0.1:${server.address().port}/${name}`,
    close: () => server.close(),
  };
}
