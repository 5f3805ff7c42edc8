/*
 * Builds diagnostic lines and passes them to the host's log. The Log methods assemble text and
 * hand it to Write, which filters it piece by piece, joins it, strips joined passwords and asks
 * for the engine again just before WriteLog; WriteWithoutAllocating does the same in a stack
 * buffer. Packets, envelopes and address lookups are tested against the detail level first, so
 * their work is skipped when the host does not want it. Connection errors also go into a short
 * history in an engine variable.
 */
#include "core/client_log.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "core/format_text.h"
#include "core/socklib/address.h"
#include "core/time_text.h"
#include "core/var.h"
#include "os/clock.h"
#include "os/resolver.h"
#include "vendrel/engine.h"
#include "vendrel/game.h"
#include "vendrel/packet.h"

namespace vendrel {
namespace {

constexpr std::uint16_t kDefaultPort = 80;

/// The only packet of which more than the id is logged when it is sent.
constexpr int kDetailedPacketId = 8;
/// How many fields of a packet the log shows, from the id on.
constexpr int kFieldsSent = 1;
// When the packet has that many fields, id 8 logs fields 0 to 2, joined by " + "; a sent packet of
// another id logs field 0 alone.
constexpr int kFieldsSentInDetail = 3;
constexpr int kFieldsReceived = 2;

/// How many earlier entries stay in the history when a connection error is added.
constexpr int kEarlierErrorsKept = 5;

const char* ServerName(ServerKind kind) {
  switch (kind) {
    case ServerKind::Publisher:
      return "Publisher";
    case ServerKind::LivePublisher:
      return "Live Publisher";
    default:
      return "FE";
  }
}

socklib::address Resolve(const std::string& address) {
  // Text with a colon is parsed as a whole; otherwise the host is looked up and the default port
  // filled in. A dns_error passes through to LogResolved.
  if (address.find(':') != std::string::npos) return socklib::parse_address(address);
  return {socklib::resolve_host(address), kDefaultPort};
}

std::string LocalTimestamp() {
  constexpr int kMsPerSecond = 1000;
  // One reading of the clock serves both parts, so seconds and milliseconds belong together: 5007
  // ms gives second 5 and ".007 ".
  const std::int64_t now = os::WallClockMs();
  return FormatLocalTime("%Y-%m-%d-%H:%M:%S", now / kMsPerSecond) + FormatText(".%03d ", now % kMsPerSecond);
}

void AddToErrorHistory(IEngineSource& source, const std::string& entry) {
  // The log is part of the handle layer: it turns the source's identity into the engine at each call.
  IEngine* engine = const_cast<IEngine*>(source.GetEngine());
  if (!engine) return;
  IQMVar& stored = engine->GetVar("connection_err", 0);
  CQMVar history;
  const int count = stored.GetChildCount();
  // With eight entries stored, i runs from 3 to 7, so five are kept and the new one makes six;
  // with fewer than five, the bound of 0 keeps them all.
  for (int i = std::max(count - kEarlierErrorsKept, 0); i < count; ++i) history.Append(stored.FindChildAt(i));
  stored.Assign(history.Append(entry));
  // Asked again, because the module may have left during the calls on the variable.
  if (IEngine* host = const_cast<IEngine*>(source.GetEngine())) host->VarsChanged();
}

}  // namespace

void CClientLog::Write(int level, const std::string& text) const {
  Write(level, {Piece{text}});
}

void CClientLog::Write(int level, std::initializer_list<Piece> pieces) const {
  if (!engine()) return;
  std::string line;
  for (const Piece& piece : pieces) line += piece.own ? std::string(piece.text) : LoggableText(piece.text);
  // The returned length is where the line is to be cut. This step needs the joined line, since a
  // password may be split between pieces that show nothing on their own.
  line.resize(WithoutJoinedPasswords(line));
  const CEngineReference reference(source_);
  if (IEngine* host = engine()) host->WriteLog(level, line.c_str());
}

void CClientLog::WriteWithoutAllocating(int level, std::initializer_list<Piece> pieces) const noexcept {
  if (!engine()) return;
  // The extra byte is for the closing NUL.
  std::array<char, kLongestLineWithoutAllocating + 1> line{};
  std::size_t used = 0;
  for (const Piece& piece : pieces) {
    const std::span<char> rest = std::span(line).subspan(used);
    if (piece.own) {
      // One byte stays reserved for the NUL, so rest is not empty and the subtraction cannot wrap:
      // at used = 500, rest has 12 bytes and at most 11 are copied.
      const std::size_t length = std::min(piece.text.size(), rest.size() - 1);
      std::copy_n(piece.text.begin(), length, rest.begin());
      used += length;
    } else {
      LoggableText(piece.text, rest);
      // The filtered length is not known beforehand, so it is measured up to the NUL, which
      // LoggableText must leave inside rest.
      used += std::string_view(rest.data()).size();
    }
  }
  line[WithoutJoinedPasswords(std::span(line).first(used))] = '\0';
  const CEngineReference reference(source_);
  if (IEngine* host = engine()) host->WriteLog(level, line.data());
}

void CClientLog::WriteOwnLine(int level, const char* line) const noexcept {
  if (IEngine* host = engine()) host->WriteLog(level, line);
}

void CClientLog::WriteException(const char* operation, const char* what) const noexcept {
  // What an exception says may quote text from outside, so it takes the rule of every other line.
  WriteWithoutAllocating(kLogLevelCritical,
                         {Piece{kExceptionLogPrefix, true}, Piece{operation, true}, Piece{": ", true}, Piece{what}});
}

void CClientLog::LogClientVersion() const {
  IEngine* host = engine();
  if (!host) return;
  const std::string id = VarToString(host->GetSetting("clientversion_id"));
  // GetSetting may have been the call in which the module left, so the old pointer is not reused;
  // the id is already held in a string of its own.
  host = engine();
  if (host) Write(kLogLevelInfo, FormatText("Client version: %s %s", id, host->GetVersionText()));
}

void CClientLog::LogConnectAttempt(const std::string& address, ServerKind kind) const {
  const std::string label = FormatText("Client trying to connect to %s server", ServerName(kind));
  Write(kLogLevelInfo, label + ": " + address);
  if (WantsDetail()) LogResolved(label, address);
}

void CClientLog::LogConnectionError(const std::string& text) const {
  // First of all, as any other call may overwrite it.
  const int error = os::LastSocketError();
  if (!engine()) return;
  const CEngineReference reference(source_);
  Write(kLogLevelDetail, FormatText("%s, err=%d", text, error));
  // The engine was found above, so source_ is not null here. The history gets the entry whatever
  // the log level is.
  AddToErrorHistory(*source_, FormatText("%s;%s;%d", LocalTimestamp(), text, error));
}

void CClientLog::LogUrlAccess(const std::string& url) const {
  if (url.find('?') == std::string::npos) return;
  const std::string label = "Access vendrel/url";
  // Both lines below use this text, so the lookup does not bring the passwords back.
  const std::string logged = WithoutPasswords(url);
  Write(kLogLevelInfo, label + ": " + logged);
  if (!WantsDetail()) return;
  try {
    LogResolved(label, socklib::split_url(logged).host);
  } catch (const socklib::socket_error&) {
    // A URL without a protocol has no host to look up.
  }
}

void CClientLog::LogSend(const CGSPacket& packet, const std::string& server_time) const {
  const int fields = packet.GetId() == kDetailedPacketId ? kFieldsSentInDetail : kFieldsSent;
  LogPacket(packet, fields, "Client send: ", server_time);
}

void CClientLog::LogReceive(const CGSPacket& packet, const std::string& server_time) const {
  LogPacket(packet, kFieldsReceived, "Client recv: ", server_time);
}

void CClientLog::LogOpenapi(const std::string& envelope_json, const std::string& server_time, bool incoming) const {
  // LogTraffic does not test the level itself, so its callers do, which here also spares
  // formatting an envelope that nobody wants.
  if (WantsDetail()) LogTraffic(FormatText("OpenAPI %s: %s", incoming ? "IN" : "OUT", envelope_json), server_time);
}

bool CClientLog::WantsDetail() const {
  IEngine* host = engine();
  return host && host->GetLogLevel() >= kLogLevelDetail;
}

void CClientLog::LogResolved(const std::string& label, const std::string& address) const {
  // The module may have left inside the call that asked for the level; then there is no line to write.
  if (!engine()) return;
  try {
    const socklib::address resolved = Resolve(address);
    Write(kLogLevelDetail, FormatText("%s (IP:Port): %s:%d", label, socklib::format_ipv4(resolved.ip), resolved.port));
  } catch (const socklib::dns_error& error) {
    Write(kLogLevelError,
          {Piece{"Client unable to resolve: ", true}, Piece{address}, Piece{" reason: ", true}, Piece{error.what()}});
  }
}

void CClientLog::LogPacket(const CGSPacket& packet, int most_fields, const char* label,
                           const std::string& server_time) const {
  const int count = std::min(packet.GetFieldCount(), most_fields);
  // An empty packet has no field 0 to read; testing that first also spares a call to the host.
  if (count == 0 || !WantsDetail()) return;
  std::string text = label + packet.GetField(0);
  for (int i = 1; i < count; ++i) text += " + " + packet.GetField(i);
  LogTraffic(text, server_time);
}

void CClientLog::LogTraffic(const std::string& text, const std::string& server_time) const {
  Write(kLogLevelDetail, "(" + (server_time.empty() ? "no server time available" : server_time) + ") " + text);
}

}  // namespace vendrel
