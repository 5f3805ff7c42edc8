#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Texts on their way to and from pages, URLs and the desktop.

namespace vendrel {

class IEngineSource;

/// The text made safe inside a JavaScript literal in either kind of quotes; a NUL is written as \x00. Every value that
/// goes into a script passes through here exactly once, and the caller escapes nothing more. The result is ASCII and
/// well-formed UTF-8 only: each byte that begins no well-formed sequence (a lone or cut-off lead byte, an overlong
/// form, an encoded surrogate) becomes \uFFFD, so that no decoder of the host can join a quote or a backslash to it;
/// U+2028 and U+2029 are written as \u2028 and \u2029, which some engines would read as line ends.
std::string EscapeJsString(std::string_view text);

/// The text with &, ", ', < and > written as XML entities. Every text from outside the module that goes into a page's
/// HTML, or into an attribute of it, passes through here.
std::string EscapeXmlEntities(std::string_view text);

/// Removes tags ("<br>" becomes a newline), decodes the five XML entities and trims white space.
std::string HtmlToPlainText(std::string_view html);

/// Percent-encodes every byte but letters, digits, "-", "_" and ".".
std::string UrlEncode(std::string_view text);

/// Decodes "%XX" and "+". A "%" before two bytes that are not both hexadecimal is dropped; one nearer to the end stays.
std::string UrlDecode(std::string_view text);

/// The run of non-blank bytes right after the first keyword that has one. Keyword, run and the white space after it
/// are cut out of the text. Gives nothing, and leaves the text alone, when there is no such keyword.
std::optional<std::string> ExtractKeywordValue(std::string& text, std::string_view keyword);

/// The folder of the module's own file in UTF-8, with its closing separator.
std::string GetModuleDirectory();

/// What a text from outside the module may open besides a web page.
enum class OutsideAddress { Web, WebOrMail };

/// The system's own limit for the length of a web address. The opener is never given a longer one.
inline constexpr std::size_t kLongestOpenedAddress = 2083;

/// The address as one argument of a command line, in the form that a URL's serialization gives: every byte that is not
/// printable ASCII (blanks, control characters, DEL, and the bytes of UTF-8 from 0x80 on) and '"' is percent-encoded.
/// An address cannot hold them as they are, so it keeps its meaning, and no handler can map one to a quote or a blank.
/// "%" stays as it is, so an address that is encoded already keeps its form.
std::string AsOneArgument(std::string_view address);

/// How the log shows a text from outside that the module refused: as one argument (AsOneArgument), so that its blanks
/// and its ends can be seen, and as LoggableText cuts it to its first hundred bytes, which tells which text it was.
std::string LoggedRefusal(std::string_view text);

/// Whether the text begins with a scheme and its colon, as "http:" or "mailto:" do. A single letter before a colon is
/// a drive, so a scheme has two characters at least.
bool HasUrlScheme(std::string_view text);

/// The one rule for a text from outside the module (a page, a movie, the server, the hub) on its way to the opener.
/// Blanks and control characters at either end are cut off, as a browser does with an address that it is given. What
/// is left is admitted when it begins with "http://" or "https://", or with "mailto:" where `kind` allows mail, in any
/// case; it comes back in the form of AsOneArgument, unless that is longer than kLongestOpenedAddress. So a program, a
/// path, a share, a "file:" address or any other scheme never reaches the opener. A refusal gives nothing, and is
/// written to the host's log through `log`, which may be null; a text that is empty once cut is refused without a word.
/// Host thread only when a log is given.
std::optional<std::string> AdmitOutsideAddress(std::string_view text, OutsideAddress kind, IEngineSource* log);

/// The one rule for a text from outside the module on its way into one of the module's own browsers: an address that
/// a browser is told to open or to navigate to, or the base of a page that it is given as text. An embedded browser
/// hands a scheme that it does not know to the system, so the text is cut and encoded as AdmitOutsideAddress does, and
/// is admitted only when it begins with "http://" or "https://", in any case, when it is "about:blank", or when it is
/// a relative address that can name no scheme, drive or share: no ":" before its first "/", no drive letter before a
/// "|", and not two slashes or backslashes in front. An empty text is relative, and stays empty. There is no length
/// limit: that is the opener's. A refusal gives nothing and is written to the host's log through `log`, which may be
/// null. Host thread only when a log is given. The skin's own pages are not from outside, and need no rule.
std::optional<std::string> AdmitBrowserAddress(std::string_view text, IEngineSource* log);

/// Opens a file or a program of the module's own choosing with its default program; a text from outside the module
/// goes through AdmitOutsideAddress first (OpenHttpUrl, ShellOpenAnsi). An address reaches the system as one argument
/// (AsOneArgument); a path stays as it is, since the system takes it whole. A path that begins with "." but not with
/// ".." lies in the module's folder. The parameters are passed on as they are. False when nothing could be started.
/// Nothing is opened once `module` has left the host (OpenWithSystem).
bool ShellOpenFile(IEngineSource& module, std::string_view path, std::string_view parameters = {});

/// Has the shell carry out its default action for a text from outside the module that is written in the system's code
/// page, when AdmitOutsideAddress admits it once it is UTF-8. True when it was handed to the opener, whether or not
/// that could start a program; false when it was refused, which the module's log tells, or when the module has left.
bool ShellOpenAnsi(IEngineSource& module, std::string_view address, OutsideAddress kind);

/// Whether the text begins with "http://" or "https://", in any case.
bool IsHttpUrl(std::string_view url);

/// Opens a text from outside the module in the user's browser, when AdmitOutsideAddress admits it as a web address.
/// True when it was handed to the opener, whether or not that could start a program; false when it was refused, which
/// the module's log tells, or when the module has left.
bool OpenHttpUrl(IEngineSource& module, std::string_view url);

}  // namespace vendrel
