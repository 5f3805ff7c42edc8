#pragma once

#include <map>
#include <string>
#include <vector>

namespace vendrel {

/// The addresses of one page, as they cross to and from the hub library, which reads and writes the fields directly.
/// A request carries only tags; the answer hands them back with the addresses.
struct UrlPackData {
  UrlPackData() = default;
  UrlPackData(const UrlPackData&) = default;
  UrlPackData& operator=(const UrlPackData&) = default;
  virtual ~UrlPackData() = default;

  std::map<std::string, std::string> tags;  ///< URL-encoded values for the tags in the addresses.
  std::vector<std::string> urls;            ///< Address templates; the text after a "|" is form data.
  std::vector<int> numbers;                 ///< A priority for each address, lower first.
  std::vector<int> ranks;                   ///< Each address's place in the order of priority. The hub may give none.
};

}  // namespace vendrel
