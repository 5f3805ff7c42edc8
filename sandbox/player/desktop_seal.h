#pragma once

#include <memory>
#include <string>

#include "sandbox/common/transcript.h"

namespace vendrel::sandbox {

/// While it lives, a loaded library opens nothing through the shell and does not wait in a native message box. Each
/// shell open becomes the effect `os.ShellOpen(file, parameters, verb)` with the texts that the system would be given,
/// and the box is a line on standard error. The library has its own copy of the operating-system layer, which this
/// process's replacements do not reach, so the seal works one level below:
///
/// - On Windows the library's `ShellExecuteW` records its request and refuses it, as a shell that finds no program
///   would.
/// - Elsewhere the opener is a program on the search path, which is given the file alone. The seal's search path leads
///   to a recorder that takes the place of that program. The open counts as started, and the effect is recorded before
///   the library's call returns.
class DesktopSeal {
 public:
  /// The effects go to the transcript, which must outlive the seal.
  DesktopSeal(const std::string& library_path, Transcript& transcript);
  DesktopSeal(const DesktopSeal&) = delete;
  DesktopSeal& operator=(const DesktopSeal&) = delete;
  ~DesktopSeal();

#ifndef _WIN32
  /// Forks this process for a copy that goes on playing, as `fork` does, but the seals take it for no start of the
  /// opener, and in the copy each has a recorder of its own, so that neither process sees the other's opens.
  static int ForkPlaying();
#endif

 private:
  struct State;  // What this system needs to seal the desktop and to open it again.
  std::unique_ptr<State> state_;
};

}  // namespace vendrel::sandbox
