#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/engine_source.h"
#include "core/log_text.h"

namespace vendrel {

class CGSPacket;

/// The host's log levels. Critical, the most urgent, is for an exception that ended an operation.
inline constexpr int kLogLevelCritical = 1;
inline constexpr int kLogLevelError = 2;
inline constexpr int kLogLevelInfo = 4;
inline constexpr int kLogLevelDetail = 5;

/// The server that a connection goes to. Any other number counts as FrontEnd.
enum class ServerKind : int { FrontEnd = 0, Publisher = 1, LivePublisher = 2 };

/// Writes the module's diagnostic lines to the host's log, and is the only writer of that log: every text from outside
/// in a line passes LoggableText here. Host thread only. At the detail level, the lines about addresses look the host
/// name up, which blocks.
///
/// It asks the source for the engine at each call to the host, so that once the module has left, also inside one of
/// those calls, nothing more is written, read or looked up.
class CClientLog {
 public:
  /// Borrows the source. With a null one, or one without an engine, every operation does nothing.
  explicit CClientLog(IEngineSource* source) : source_(source) {}

  /// A piece of a line: a text from outside, or the module's own words.
  struct Piece {
    std::string_view text;
    bool own = false;  ///< Kept as it is, line breaks included; every other piece passes LoggableText.
  };

  /// Writes one line, the text as LoggableText gives it, which leaves ordinary text as it is; the host decides whether
  /// it wants that level. Every line goes through here, but for those that must allocate nothing (below).
  void Write(int level, const std::string& text) const;
  /// Writes one line joined from pieces, each text from outside guarded on its own, so that no "password=" runs on into
  /// the next piece; the joined line then loses the password of a user part that runs across pieces
  /// (WithoutJoinedPasswords).
  void Write(int level, std::initializer_list<Piece> pieces) const;
  /// The same without allocating, for a line written when memory may have run out: the line has room for
  /// kLongestLineWithoutAllocating bytes, and a piece that does not fit is cut as LoggableText cuts.
  void WriteWithoutAllocating(int level, std::initializer_list<Piece> pieces) const noexcept;

  static constexpr std::size_t kLongestLineWithoutAllocating = 511;

  /// Writes one line of the module's own words as it is, for the lines that must allocate nothing.
  void WriteOwnLine(int level, const char* line) const noexcept;
  /// Writes at the critical level that an exception ended an operation, "Unhandled exception in OPERATION: WHAT", what
  /// it says from outside taking the rule of every line. Allocates nothing, as memory may have run out.
  void WriteException(const char* operation, const char* what) const noexcept;

  void LogClientVersion() const;

  /// `address` is a host name, with or without ":port".
  void LogConnectAttempt(const std::string& address, ServerKind kind) const;

  /// Adds the calling thread's last socket error, and keeps the entry in the history in the host's registry.
  void LogConnectionError(const std::string& text) const;

  /// Logs a URL that has a query, without passwords (WithoutPasswords).
  void LogUrlAccess(const std::string& url) const;

  /// At the detail level, the fields that say what kind of packet it is. `server_time` may be empty.
  void LogSend(const CGSPacket& packet, const std::string& server_time) const;
  void LogReceive(const CGSPacket& packet, const std::string& server_time) const;

  /// At the detail level, the JSON text of a platform envelope.
  void LogOpenapi(const std::string& envelope_json, const std::string& server_time, bool incoming) const;

 private:
  /// The engine for the next call, asked of the source each time; null once the module has left.
  IEngine* engine() const { return source_ ? const_cast<IEngine*>(source_->GetEngine()) : nullptr; }
  bool WantsDetail() const;

  /// Writes `label` with the IP address and port of `address`, or why they cannot be found.
  void LogResolved(const std::string& label, const std::string& address) const;

  void LogPacket(const CGSPacket& packet, int most_fields, const char* label, const std::string& server_time) const;
  void LogTraffic(const std::string& text, const std::string& server_time) const;

  IEngineSource* source_;
};

}  // namespace vendrel
