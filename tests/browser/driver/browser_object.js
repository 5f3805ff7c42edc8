import { EventEmitter, once } from 'node:events';

const COMMAND_PREFIX = '/htcmd:';
const COMMAND_TIMEOUT_MS = 20_000;

/** What the host makes of the module's calls on a browser object. Other calls change nothing in the page. */
const OPERATIONS = {
  // The first address of the best rank.
  Navigate: (view, ranks) => view.page.goto(ranks[0][0].url),
  OpenUrl: (view, url) => view.page.goto(url),
  LoadHtml: async (view, _baseUrl, html) => {
    await view.page.goto('about:blank');
    await view.page.setContent(html);
  },
  ExecuteScript: (view, script) => view.execute(script),
  SetElementValue: (view, frame, id, value) =>
    (frame ? view.page.frame(frame) : view.page).evaluate(
      (field) => (document.getElementById(field.id).value = field.value),
      { id, value },
    ),
};

/** One browser object of the skin, shown in a real page. */
export class BrowserObject {
  /** The Playwright page. */
  page;
  /** Uncaught exceptions and native dialogs: what an injected script would leave behind. */
  incidents = [];
  #devTools;
  #commands = [];
  #events = new EventEmitter();

  static async open(context) {
    const view = new BrowserObject();
    const page = (view.page = await context.newPage());
    view.#devTools = await context.newCDPSession(page);
    await page.addInitScript(() => (window.navigate = (url) => void (location.href = url)));
    await page.route(
      (url) => url.pathname.includes(COMMAND_PREFIX),
      (route) => view.#catchCommand(route),
    );
    // An address that begins with "htcmd:" never becomes a request, so no route sees it.
    await view.#devTools.send('Page.enable');
    view.#devTools.on('Page.frameRequestedNavigation', ({ url }) => {
      if (url.startsWith('htcmd:')) view.#queueCommand(`http://host/${url}`);
    });
    page.on('pageerror', (error) => view.incidents.push(`exception: ${error.message}`));
    page.on('dialog', (dialog) => {
      view.incidents.push(`dialog: ${dialog.message()}`);
      return dialog.dismiss();
    });
    return view;
  }

  async apply(effect) {
    await OPERATIONS[effect.operation]?.(this, ...effect.args);
  }

  /** Runs a script exactly as it is. Throws when it does not compile or throws itself. */
  async execute(script) {
    const { exceptionDetails } = await this.#devTools.send('Runtime.evaluate', { expression: script });
    if (exceptionDetails) throw new Error(`${exceptionDetails.exception.description}\nin: ${script}`);
  }

  /** Waits for the page's next "htcmd:" navigation and gives it as {name, params}. */
  async nextCommand() {
    if (this.#commands.length === 0) {
      await once(this.#events, 'command', { signal: AbortSignal.timeout(COMMAND_TIMEOUT_MS) });
    }
    return this.#commands.shift();
  }

  async #catchCommand(route) {
    // "No content" leaves the page where it is.
    await route.fulfill({ status: 204 });
    this.#queueCommand(route.request().url());
  }

  #queueCommand(url) {
    const { pathname, searchParams } = new URL(url);
    const name = pathname.slice(pathname.indexOf(COMMAND_PREFIX) + COMMAND_PREFIX.length);
    this.#commands.push({ name, params: Object.fromEntries(searchParams) });
    this.#events.emit('command');
  }
}
