/*
 * Splits the text after a step's name into values. `rest_` is a view of the tail of `whole_`, so
 * taking an argument means cutting it from the front, and the difference in size tells how much
 * has been taken. Bare words go through ReadWord; JSON goes through Parse, or through Remember
 * when there is a memo.
 */
#include "sandbox/player/arguments.h"

#include <algorithm>
#include <utility>

namespace vendrel::sandbox {
namespace {

constexpr std::string_view kSpace = " \t\r\n";

/// Numbers, true, false and null are JSON; so is no other word.
Var ReadWord(std::string_view word) {
  if (word == "true" || word == "false" || word == "null") return ParseJson(word);
  // The bool serves as an index, 1 to skip a minus sign and 0 otherwise. "-3.5" is a number this
  // way, while "-", "1.2.3" and "1e5" remain texts.
  const std::string_view digits = word.substr(word.starts_with('-'));
  const bool number = digits.find_first_not_of(".0123456789") == digits.npos &&
                      std::count(digits.begin(), digits.end(), '.') <= 1 && !digits.empty() && digits != ".";
  return number ? ParseJson(word) : Var(std::string(word));
}

}  // namespace

std::string_view Trim(std::string_view text) {
  // For a text of white space alone the search gives npos; min turns that into the full size, and
  // npos + 1 below is 0.
  text.remove_prefix(std::min(text.find_first_not_of(kSpace), text.size()));
  return text.substr(0, text.find_last_not_of(kSpace) + 1);
}

bool ArgumentMemo::Holds(const Var& tree) const {
  // Compares addresses and not contents, so an equal copy is not held.
  return std::any_of(values_.begin(), values_.end(),
                     [&tree](const auto& entry) { return &entry.second.value == &tree; });
}

std::string_view Arguments::Next() const {
  return rest_.substr(std::min(rest_.find_first_not_of(kSpace), rest_.size()));
}

bool Arguments::AtEnd() const {
  return Next().empty();
}

bool Arguments::NextIsTree() const {
  return Next().starts_with('{') || Next().starts_with('[');
}

Var Arguments::Value() {
  if (AtEnd()) throw MissingArgument();
  if (NextIsTree() || Next().starts_with('"') || Next().starts_with('`')) {
    if (!memo_) return Parse();
    // The copy's members lose their lines, which only a skin's or the host's errors tell: those take Tree().
    const Var& value = Remember();
    Var copy = value;
    copy.set_line(value.line());
    return copy;
  }
  const std::string_view word = Next().substr(0, Next().find_first_of(kSpace));
  rest_ = Next().substr(word.size());
  return ReadWord(word);
}

const Var& Arguments::Tree() {
  // Value() takes the wrong argument only to quote it in the message.
  if (!NextIsTree()) throw Error("expected an object or a list, not " + ToJson(Value()));
  // A std::list keeps earlier references valid when another tree is added, as a vector would not.
  return memo_ ? Remember() : trees_.emplace_back(Parse());
}

Var Arguments::Parse() {
  // Blank lines and spaces in place of what has been taken make the reader count lines and columns from the start of
  // the step.
  const std::string_view taken = whole_.substr(0, whole_.size() - rest_.size());
  const std::size_t line_start = taken.rfind('\n') + 1;  // 0 when the argument is on the first line
  const std::string padded = std::string(std::count(taken.begin(), taken.end(), '\n'), '\n') +
                             std::string(taken.size() - line_start, ' ') + std::string(rest_);
  std::string_view text = padded;
  Var value = TakeJson(text, "step");
  // What the reader left over is as long in the padded copy as in the step, so sizes suffice: with
  // 10 characters before and 4 left, 6 are removed.
  rest_.remove_prefix(rest_.size() - text.size());
  return value;
}

const Var& Arguments::Remember() {
  const char* const start = Next().data();
  auto known = memo_->values_.find(start);
  if (known == memo_->values_.end()) {
    // Parsed in its own statement, because rest_.size() below must be the size after the argument.
    // If Parse throws, nothing is stored.
    Var value = Parse();
    known = memo_->values_.emplace(start, ArgumentMemo::Value{std::move(value), rest_.size()}).first;
  } else {
    // Skips the argument without reading it: with 20 characters left now and 12 remembered as left
    // after it, 8 are dropped.
    rest_.remove_prefix(rest_.size() - known->second.rest);
  }
  return known->second.value;
}

std::string Arguments::Text() {
  if (NextIsTree()) throw Error("expected a text, not " + ToJson(Value()));
  // Saved before Value moves on, so that a number or a word such as null comes back as written:
  // 1.50 keeps its last zero.
  const std::string_view written = Next();
  const Var value = Value();
  if (value.GetType() == VarType::String && !value.IsNull()) return value.GetString();
  return std::string(written.substr(0, written.size() - rest_.size()));
}

std::int64_t Arguments::Number() {
  const Var value = Value();
  if (value.GetType() != VarType::Int) throw Error("expected a whole number, not " + ToJson(value));
  return value.GetInt64();
}

int Arguments::Int() {
  const std::int64_t number = Number();
  // Tested before the cast, so 3000000000 is an error and does not wrap.
  if (!std::in_range<int>(number)) throw Error(std::to_string(number) + " is out of range");
  return static_cast<int>(number);
}

Var Arguments::List() {
  Var list = Var::Map();
  while (!AtEnd()) list.Append(Value());
  return list;
}

std::string Arguments::Verbatim() {
  if (AtEnd()) throw MissingArgument();
  // The exchange empties `rest_`, so AtEnd holds afterwards.
  return std::string(Trim(std::exchange(rest_, {})));
}

std::vector<std::string> Arguments::Lines() {
  if (AtEnd()) throw MissingArgument();
  std::vector<std::string> lines;
  while (!AtEnd()) {
    // Next also skips line breaks, which is why blank lines never get into the list.
    const std::string_view line = Next().substr(0, Next().find('\n'));
    rest_ = Next().substr(line.size());
    lines.emplace_back(Trim(line));
  }
  return lines;
}

}  // namespace vendrel::sandbox
