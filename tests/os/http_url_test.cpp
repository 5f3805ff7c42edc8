/*
 * Checks how addresses are resolved against a base, split into parts and compared. The tables pair
 * each input with the expected text, or with nullopt where no usable address comes of it. The
 * split results are structures, which the tests first flatten into one string so that a single
 * comparison covers every part they print. Between them the tables fix one normal form: scheme and
 * host in lower case, no credentials or fragment, and dot segments of the path folded away.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "os/http_url.h"

namespace vendrel::os {
namespace {

TEST(ResolveHttpUrl, ReadsAReferenceAsTheStandardDoes) {
  // Has folders, a last segment with a parameter, and a query, so that each row shows what a
  // reference keeps: "g" replaces the last segment and drops the query, "?y" replaces only the
  // query, and "#s" keeps both.
  constexpr char kBase[] = "http://a/b/c/d;p?q";
  const struct {
    const char* location;
    // nullopt for another scheme, a missing host or a bad port, such as 99999, which is above
    // 65535.
    std::optional<std::string> target;
  } cases[] = {
      // The standard's own examples, normal and abnormal; a fragment is dropped.
      {"g", "http://a/b/c/g"},
      {"./g", "http://a/b/c/g"},
      {"g/", "http://a/b/c/g/"},
      {"/g", "http://a/g"},
      {"//g", "http://g/"},
      {"?y", "http://a/b/c/d;p?y"},
      {"g?y", "http://a/b/c/g?y"},
      {"#s", "http://a/b/c/d;p?q"},
      {"g?y#s", "http://a/b/c/g?y"},
      {";x", "http://a/b/c/;x"},
      {"", "http://a/b/c/d;p?q"},
      {".", "http://a/b/c/"},
      {"..", "http://a/b/"},
      {"../g", "http://a/b/g"},
      {"../..", "http://a/"},
      {"../../../g", "http://a/g"},
      {"/./g", "http://a/g"},
      {"/../g", "http://a/g"},
      {"g.", "http://a/b/c/g."},
      {"..g", "http://a/b/c/..g"},
      {"./../g", "http://a/b/g"},
      {"g/./h", "http://a/b/c/g/h"},
      {"g;x=1/../y", "http://a/b/c/y"},
      {"g?y/./x", "http://a/b/c/g?y/./x"},
      // One form for each address, without credentials.
      {"http://u:pw@h/x", "http://h/x"},
      {"HTTPS://Host.Example:443", "https://host.example/"},
      {"http://h:80?", "http://h/"},
      {"http://h:8080", "http://h:8080/"},
      {"http://[::1]:8080/x", "http://[::1]:8080/x"},
      {"/a b\x7F", "http://a/a%20b%7F"},
      // Nowhere to go.
      {"g:h", std::nullopt},
      {"http:g", std::nullopt},
      {"ftp://h/", std::nullopt},
      {"http:///x", std::nullopt},
      {"http://h:99999/", std::nullopt},
      {"http://h:8x/", std::nullopt},
      {"http://h:1:2/", std::nullopt},
  };
  for (const auto& [location, target] : cases) {
    EXPECT_EQ(ResolveHttpUrl(kBase, location), target) << location;
  }
  EXPECT_EQ(ResolveHttpUrl("/b/c", "g"), std::nullopt) << "no absolute base";
  // The base has no folder to resolve from, so the root's slash is put in before "g".
  EXPECT_EQ(ResolveHttpUrl("http://h", "g"), "http://h/g") << "a base without a path";
}

TEST(SplitHttpUrl, GivesTheAddressInTheFormThatIsAskedFor) {
  const auto split = [](const char* url) -> std::optional<std::string> {
    const auto parts = SplitHttpUrl(url);
    if (!parts) return std::nullopt;
    return std::string(parts->secure ? "https " : "http ") + parts->host + ' ' + std::to_string(parts->port) + ' ' +
           parts->path;
  };
  const struct {
    const char* url;
    // The path part includes the query. Dots are folded in the path but escaped in the query, and
    // there only where they make up a whole segment after a slash or backslash: "/../ok" becomes
    // "/%2E%2E/ok", while "n=.." and "/..b" stay as they are.
    std::optional<std::string> parts;
  } cases[] = {
      {"http://h", "http h 80 /"},
      {"HTTPS://U:pw@Host:8443/a/./b/../c?q=1#f", "https host 8443 /a/c?q=1"},
      {"http://[::1]:81/p?", "http [::1] 81 /p"},
      {"http://h/a b/\x01\xC3\xA9?x=\x7F", "http h 80 /a%20b/%01%C3%A9?x=%7F"},
      // Nothing that a reader could take for a slash, or fold as a path's segment.
      {"http://h/a\\..\\b", "http h 80 /a%5C..%5Cb"},
      {"http://h/c/exact?n=/../ok", "http h 80 /c/exact?n=/%2E%2E/ok"},
      {"http://h/c?n=\\.\\x/..", "http h 80 /c?n=%5C%2E%5Cx/%2E%2E"},
      {"http://h/?n=..&m=a/..b/.c/", "http h 80 /?n=..&m=a/..b/.c/"},
      {"", std::nullopt},
      {"127.0.0.1/a", std::nullopt},
      {"http:h/a", std::nullopt},
      {"ftp://h/", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"http://", std::nullopt},
      {"http://u:pw@/", std::nullopt},
      {"http://h:0/", std::nullopt},
      {"http://h\\i/", std::nullopt},
  };
  for (const auto& [url, parts] : cases) EXPECT_EQ(split(url), parts) << url;
}

TEST(SplitUrl, ReadsAnyAddressWithAHostPart) {
  const auto split = [](const char* url) -> std::optional<std::string> {
    const auto parts = SplitUrl(url);
    if (!parts) return std::nullopt;
    return parts->scheme + '|' + parts->host + '|' + parts->path;
  };
  EXPECT_EQ(split("https://a.test:81/b/c?d=e://f#g"), "https|a.test:81|/b/c?d=e://f");
  EXPECT_EQ(split("ftp://ann:@h"), "ftp|h|");
  EXPECT_EQ(split("x://h?q"), "x|h|?q");
  EXPECT_EQ(split("mailto:a@b"), std::nullopt);
  // The "://" comes after a slash, so what stands before it is no scheme.
  EXPECT_EQ(split("a.test/b://c"), std::nullopt);
}

TEST(IsSameHttpUrl, IgnoresWhatNamesNoOtherResource) {
  const struct {
    const char* a;
    const char* b;
    // Host case, the default port and an empty query make no difference, but the case of the path
    // does. An address that can't be split is not even the same as itself, as the last row shows.
    bool same;
  } cases[] = {
      {"http://h", "http://h/", true},
      {"http://h/dir/page", "http://h/dir/page?", true},
      {"http://h/dir/page", "http://h/dir/page#f", true},
      {"http://H:80/a/./b", "http://h/a/b", true},
      {"http://u:pw@h/", "http://h/", true},
      {"https://h/", "http://h/", false},
      {"http://h:8080/", "http://h/", false},
      {"http://h/dir/page", "http://h/dir/page?q", false},
      {"http://h/A", "http://h/a", false},
      {"http://h:1:2/", "http://h:1:2/", false},
  };
  for (const auto& [a, b, same] : cases) {
    EXPECT_EQ(IsSameHttpUrl(a, b), same) << a << " and " << b;
  }
}

}  // namespace
}  // namespace vendrel::os
