/*
 * Gives a test its host and owner, and audits the host when the pair is replaced or the test ends.
 * Load and the destructor both go through Finish, which accepts a fixture that has no host yet.
 */
#include "tests/support/widget_fixture.h"

namespace vendrel {

void PrintTo(const Point& point, std::ostream* out) {
  *out << '(' << point.x << ", " << point.y << ')';
}

void PrintTo(const Size& size, std::ostream* out) {
  *out << size.width << 'x' << size.height;
}

WidgetFixture::WidgetFixture() {
  Load("[]");
}

WidgetFixture::~WidgetFixture() {
  Finish();
}

void WidgetFixture::Load(std::string_view skin) {
  Finish();
  // The first bracket decides: a list is wrapped in ROOT, an object is used whole. Text with
  // neither makes substr throw std::out_of_range.
  if (skin.substr(skin.find_first_of("[{")).starts_with('[')) {
    host_ = std::make_unique<sandbox::Host>(R"({"name": "ROOT", "kind": "window", "size": [800, 600], "children": )" +
                                            std::string(skin) + "\n}");
  } else {
    host_ = std::make_unique<sandbox::Host>(skin);
  }
  owner_ = std::make_unique<TestOwner>(*host_);
}

void WidgetFixture::Start(std::string_view skin) {
  Load(skin);
  CreateWidgets();
  transcript().Clear();
}

std::string WidgetFixture::State(std::string_view path, const char* member) {
  return sandbox::ToJson(Raw(path).State().FindChild(member));
}

WidgetFixture::Lines WidgetFixture::Take(std::string_view pattern) {
  Lines lines = transcript().Find(pattern);
  // Lines that did not fit the pattern are dropped too.
  transcript().Clear();
  return lines;
}

void WidgetFixture::Finish() {
  // The owner refers to the host, so it goes first, and the audit sees what remains without it.
  DestroyOwner();
  if (host_) {
    EXPECT_EQ(host_->Audit(), "");
  }
  host_.reset();
}

}  // namespace vendrel
