#pragma once

#include <optional>
#include <string>
#include <string_view>

// Texts on their way to and from pages, URLs and the desktop.

namespace vendrel {

/// The text made safe inside a JavaScript literal in either kind of quotes; a NUL is written as \x00. Every value that
/// goes into a script passes through here exactly once, and the caller escapes nothing more.
std::string EscapeJsString(std::string_view text);

/// The text with &, ", ', < and > written as XML entities.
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

/// The address as one argument of a command line: blanks, control characters, DEL and '"', which could split or end
/// it, are percent-encoded. An address cannot hold them as they are, so it keeps its meaning; "%" and bytes from 0x80
/// on stay as they are.
std::string AsOneArgument(std::string_view address);

/// Whether the text begins with a scheme and its colon, as "http:" or "mailto:" do. A single letter before a colon is
/// a drive, so a scheme has two characters at least.
bool HasUrlScheme(std::string_view text);

/// Opens a file or an address with its default program. An address reaches the system as one argument
/// (AsOneArgument); a path stays as it is, since the system takes it whole. A path that begins with "." but not with
/// ".." lies in the module's folder. The parameters are passed on as they are. False when nothing could be started.
bool ShellOpenFile(std::string_view path, std::string_view parameters = {});

/// Has the shell carry out the default action for an address that is written in the system's code page. It reaches
/// the system as ShellOpenFile's does.
void ShellOpenAnsi(std::string_view address);

/// Whether the text begins with "http://" or "https://", in any case.
bool IsHttpUrl(std::string_view url);

/// Opens an "http://" or "https://" address in the user's browser, and ignores any other.
void OpenHttpUrl(std::string_view url);

}  // namespace vendrel
