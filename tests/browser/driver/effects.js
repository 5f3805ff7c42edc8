// Reads the lines of the sandbox's transcript; see docs/scenarios.md.

const TOKEN = /`[^`]*`|"(?:[^"\\]|\\.)*"/gs;

/** `subject.Operation(arguments)` as {subject, operation, args}; null for any other line. */
export function parseEffect(line) {
  const match = /^([\w:/]+)\.(\w+)\((.*)\)$/s.exec(line);
  if (!match) return null;
  const [, subject, operation, list] = match;
  return {
    subject,
    operation,
    // Apart from texts in back quotes, the arguments are JSON.
    get args() {
      const json = list.replace(TOKEN, (text) => (text[0] === '`' ? JSON.stringify(text.slice(1, -1)) : text));
      return JSON.parse(`[${json}]`);
    },
  };
}
