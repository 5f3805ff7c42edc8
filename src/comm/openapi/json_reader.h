#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "comm/openapi/value.h"

namespace vendrel::openapi {

/// The reader behind ParseProtocolJson. The constructor does all the reading.
class ProtocolJsonReader {
 public:
  explicit ProtocolJsonReader(std::string_view utf8);

  /// Whether a whole document was read.
  bool IsOk() const { return error_.empty(); }
  /// What was wrong with the text.
  const std::string& GetError() const { return error_; }
  /// The document, to be moved from; incomplete after an error.
  CVar& GetResult() { return result_; }

 private:
  // All but ParseDocument raise std::runtime_error. `depth` counts the objects and arrays around the value.
  void ParseDocument();
  void ParseValue(IVar& out, int depth);
  void ParseObject(IVar& out, int depth);
  void ParseArray(IVar& out, int depth);
  void ParseNumber(IVar& out);
  /// The result lives until the next string is read.
  std::string_view ParseString();
  std::string_view ReadPlainRun();
  char16_t ReadEscape();
  char16_t ReadHexUnit();
  std::string_view ReadDigits();

  void SkipWhitespace();
  char Peek() const;
  char Next();
  /// Takes the character if it stands right at the position.
  bool Take(char character);
  /// Takes the token after any white space. A missing token is an error when required, and answers false otherwise.
  bool Expect(char token, bool required);
  bool TakeLiteral(std::string_view literal);

  std::string_view text_;
  std::size_t position_ = 0;
  std::string repaired_text_;   ///< Stands in for a text that is not well-formed UTF-8.
  std::string decoded_string_;  ///< The latest string that could not be taken from the text as it stood.
  std::string error_;
  CVar result_;
};

}  // namespace vendrel::openapi
