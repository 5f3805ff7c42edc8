/*
 * Checks a skin entry against fixed tables and turns the words of its kind into facets. CheckEntry
 * vets member names and the shapes of their values, while MakeFacets looks up each word and runs
 * its maker, which appends to one shared list. Both tables are searched by FindRow, which throws
 * with the source line for a name it doesn't hold. MakeFacets checks no shapes itself, so it
 * relies on an entry that CheckEntry has accepted.
 */
#include "sandbox/host/kinds.h"

#include <algorithm>

#include "sandbox/host/browser.h"
#include "sandbox/host/controls.h"
#include "sandbox/host/effect.h"
#include "sandbox/host/flash.h"
#include "sandbox/host/lists.h"
#include "sandbox/host/window.h"

namespace vendrel::sandbox {
namespace {

using Facets = std::vector<std::unique_ptr<Facet>>;

// Appends one facet for each class, in the order given, as the comma fold runs left to right. With
// no classes, as for "group", it adds nothing and the parameters go unused.
template <typename... Classes>
void Make([[maybe_unused]] Object& object, [[maybe_unused]] const Var& entry, [[maybe_unused]] Facets& facets) {
  (facets.push_back(std::make_unique<Classes>(object, entry)), ...);
}

struct Kind {
  std::string_view name;
  void (*make)(Object&, const Var&, Facets&);
};

// The order of classes is the order of the facets, and Object asks them in that order, so the
// first one that knows an interface answers.
constexpr Kind kKinds[] = {
    {"group", Make<>},
    {"button", Make<Button, TextLayout>},
    {"check", Make<CheckButton, TextLayout>},
    {"bitmap", Make<Bitmap>},
    {"image", Make<Image>},
    {"text", Make<TextLayout>},
    {"edit", Make<Edit, TextLayout>},
    {"window", Make<Window>},
    {"effect", Make<Effect>},
    {"scrollbar", Make<ScrollBar>},
    {"list", Make<ListBox>},
    {"combo", Make<ComboBox>},
    {"browser", Make<Browser>},
    {"chromium", Make<Chromium>},
    {"flash", Make<Flash>},
};

enum class Shape { Text, Number, Pair, Tree };

struct Member {
  std::string_view name;
  Shape shape;
};

constexpr Member kMembers[] = {
    {"name", Shape::Text},           {"kind", Shape::Text},       {"children", Shape::Tree},
    {"properties", Shape::Tree},     {"host", Shape::Tree},       {"visible", Shape::Number},
    {"enabled", Shape::Number},      {"pos", Shape::Pair},        {"size", Shape::Pair},
    {"text", Shape::Text},           {"font", Shape::Text},       {"color", Shape::Number},
    {"scale", Shape::Pair},          {"scaling", Shape::Pair},    {"autosize", Shape::Tree},
    {"transparency", Shape::Number}, {"checked", Shape::Number},  {"bitmap", Shape::Text},
    {"align", Shape::Number},        {"style", Shape::Number},    {"state", Shape::Number},
    {"screen_pos", Shape::Pair},     {"outer_pos", Shape::Pair},  {"window_size", Shape::Pair},
    {"target", Shape::Text},         {"duration", Shape::Number}, {"rate", Shape::Number},
    {"items", Shape::Tree},
};

// A pair is a container with exactly two numbers. Objects and lists are both of type Map, so Tree
// can't tell them apart.
bool HasShape(const Var& value, Shape shape) {
  switch (shape) {
    case Shape::Text:
      return value.GetType() == VarType::String;
    case Shape::Number:
      return value.GetType() == VarType::Int || value.GetType() == VarType::Double;
    case Shape::Pair:
      return value.GetChildCount() == 2 && HasShape(value.FindChildAt(0), Shape::Number) &&
             HasShape(value.FindChildAt(1), Shape::Number);
    case Shape::Tree:
      break;
  }
  return value.GetType() == VarType::Map;
}

template <typename Row, std::size_t kCount>
const Row& FindRow(const Row (&table)[kCount], std::string_view name, const char* what, int line) {
  const Row* row = std::find_if(table, table + kCount, [&](const Row& r) { return r.name == name; });
  if (row == table + kCount) throw Error("unknown " + std::string(what) + ' ' + Quote(name), line);
  return *row;
}

}  // namespace

void CheckEntry(const Var& entry) {
  // Indexed by Shape, so the texts must keep the order of its values.
  constexpr const char* kShapeNames[] = {"a text", "a number", "a list of two numbers", "an object or a list"};
  if (entry.GetType() != VarType::Map) throw Error("expected an object of the skin", entry.line());
  for (const auto& [name, value] : entry.children()) {
    const Shape shape = FindRow(kMembers, name, "member", value.line()).shape;
    if (!HasShape(value, shape)) {
      throw Error(Quote(name) + " must be " + kShapeNames[static_cast<int>(shape)], value.line());
    }
  }
}

Facets MakeFacets(Object& object, const Var& entry) {
  Facets facets;
  const Var& kind = entry.FindChild("kind");
  for (std::string_view words = kind.GetString(); !words.empty();) {
    const std::string_view word = words.substr(0, words.find(' '));
    FindRow(kKinds, word, "kind", kind.line()).make(object, entry, facets);
    // Skips the word and the space after it, but not past the end: "button text" drops 7
    // characters, then min(5, 4) = 4. A leading or doubled space yields an empty word, which
    // FindRow rejects.
    words.remove_prefix(std::min(word.size() + 1, words.size()));
  }
  return facets;
}

}  // namespace vendrel::sandbox
