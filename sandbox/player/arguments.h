#pragma once

#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/common/json.h"

namespace vendrel::sandbox {

/// What Arguments throws when the step has no further argument.
class MissingArgument : public Error {
 public:
  MissingArgument() : Error("an argument is missing") {}
};

/// The trees and quoted texts that steps take as arguments, each read once: for steps whose texts stay in place and
/// unchanged for as long as the memo lives, such as those of the files that a FileCache keeps.
class ArgumentMemo {
 public:
  /// Whether the tree is one of those kept here.
  bool Holds(const Var& tree) const;

 private:
  friend class Arguments;
  struct Value {
    Var value;
    std::size_t rest;  // What is left of the step's text after it.
  };
  std::map<const char*, Value> values_;  // By where they begin.
};

/// What follows a step's name, taken from left to right. An argument is a JSON value, or a bare word that stands for
/// that text. Each operation throws Error when the next argument is not what it asks for, and MissingArgument when
/// there is none. The lines and columns of its errors count in `text`, where the arguments begin at `start`.
class Arguments {
 public:
  /// Takes trees and quoted texts from the memo, when there is one, and keeps them there.
  explicit Arguments(std::string_view text, std::size_t start = 0, ArgumentMemo* memo = nullptr)
      : whole_(text), rest_(text.substr(start)), memo_(memo) {}

  /// Whether all arguments have been taken.
  bool AtEnd() const;
  /// From a memo, a tree's members have no lines.
  Var Value();
  /// The next argument, which must be a JSON object or array. It lives as long as these arguments, or as the memo, and
  /// its members keep their lines.
  const Var& Tree();
  Var ValueOr(Var fallback) { return AtEnd() ? std::move(fallback) : Value(); }
  /// A text, or a number as it is written.
  std::string Text();
  std::string TextOr(std::string fallback) { return AtEnd() ? std::move(fallback) : Text(); }
  std::int64_t Number();
  int Int();
  int IntOr(int fallback) { return AtEnd() ? fallback : Int(); }
  /// All that is left, as a list.
  Var List();
  /// All that is left, as it is written: the lines that are not blank, trimmed. At least one.
  std::vector<std::string> Lines();
  /// All that is left, as one text, exactly as it is written. It may not be empty.
  std::string Verbatim();
  /// Whether the next argument is a JSON object or array.
  bool NextIsTree() const;

 private:
  std::string_view Next() const;
  /// Reads the next argument as JSON.
  Var Parse();
  /// The same, from the memo.
  const Var& Remember();

  std::string_view whole_;
  std::string_view rest_;
  ArgumentMemo* memo_;
  std::list<Var> trees_;  // Those taken without a memo.
};

/// The text without the white space at its ends.
std::string_view Trim(std::string_view text);

}  // namespace vendrel::sandbox
