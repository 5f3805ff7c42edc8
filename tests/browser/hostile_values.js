/** Texts that would break out of a script, a page or a command that took them unescaped. */
export const HOSTILE_VALUES = [
  "it's",
  "');alert(1);//",
  "\\');alert(1);//",
  '");alert(1);//',
  'ends in a backslash\\',
  '\\\\ \\n \\x41 \\u0041',
  'one\ntwo\rthree\r\nfour\tfive',
  'line\u2028and paragraph\u2029ends',
  '</script><script>alert(1)</script>',
  '<img src=x onerror=alert(1)>',
  '`${alert(1)}`',
  'a&b=c+d%20e#f|g[gamecode]',
  'Grüße, пароль, 密码, 🎲',
];
