#pragma once

#include <ios>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>

namespace vendrel {

/// The text that `write` puts into the output stream it is given. A stream meets a failed write, one that ran out of
/// memory too, by setting its state and carrying on with what it has; this one throws instead, the exception that
/// failed the write (std::bad_alloc) or std::ios_base::failure, so that no caller takes a text cut short for the
/// whole. Every text that the module writes through a stream comes from here.
template <typename Write>
std::string WriteText(Write&& write) {
  std::ostringstream stream;
  stream.exceptions(std::ios::badbit | std::ios::failbit);
  std::forward<Write>(write)(static_cast<std::ostream&>(stream));
  return std::move(stream).str();
}

}  // namespace vendrel
