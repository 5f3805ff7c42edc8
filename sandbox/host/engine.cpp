/*
 * Answers the module's engine calls from one tree, state_, which starts with defaults and which
 * Configure changes. Calls that act go through Record, which enters the host and then writes a
 * transcript line; calls that only look something up enter the host without a line. Beside the
 * tree the engine counts references and keeps open wait tokens, and CheckNothingHeld reports what
 * was not given back. Objects, time and the module's leaving are passed on to the host.
 */
#include "sandbox/host/engine.h"

#include <algorithm>

#include "sandbox/common/allocation_faults.h"
#include "sandbox/common/utf16.h"
#include "sandbox/host/host.h"
#include "vendrel/game.h"

namespace vendrel::sandbox {

// These defaults also fix which names Configure accepts, so a new member has to be added here
// first.
Engine::Engine(Host& host)
    : host_(host), state_(ParseJson(R"({
    "settings": {}, "registry": {}, "paths": {}, "downloads": {}, "sounds": null, "bitmaps": null,
    "log_level": 4, "server": null, "version": "1.0.0", "preview": false, "screen_mode": 0,
    "character_width": 8})")) {}

template <typename... Arguments>
void Engine::Record(const char* operation, const Arguments&... arguments) {
  host_.Enter(operation);
  host_.transcript().Record("engine", operation, arguments...);
}

// Returns a reference into the live tree and writes nothing to the transcript.
const Var& Engine::Read(const char* operation, const char* member) {
  host_.Enter(operation);
  return state_.FindChild(member);
}

void Engine::Configure(const Var& changes) {
  for (const auto& [name, value] : changes.children()) {
    // All names are checked before anything is merged, so a rejected change leaves the tree as it
    // was.
    if (!state_.HasChild(name.c_str())) throw Error("the host has no " + Quote(name), value.line());
  }
  if (changes.GetType() == VarType::Map) state_.Merge(changes);
}

std::optional<Size> Engine::BitmapSize(const std::string& name) const {
  const Var& bitmaps = state_.FindChild("bitmaps");
  if (bitmaps.IsNull()) return std::nullopt;
  return ToPair<Size>(bitmaps.FindChild(name.c_str()));
}

bool Engine::HasSound(const std::string& name) const {
  const Var& sounds = state_.FindChild("sounds");
  // Null means that no list was given and every sound exists; an empty list means that none does.
  return sounds.IsNull() || std::any_of(sounds.children().begin(), sounds.children().end(),
                                        [&](const auto& entry) { return entry.second.GetString() == name; });
}

void Engine::CheckNothingHeld() {
  if (references_ != 0) host_.transcript().Fail(std::to_string(references_) + " AddRef without Release");
  if (!wait_tokens_.empty()) host_.transcript().Fail("BeginWait without EndWait");
}

void Engine::AddRef() {
  host_.Enter("AddRef");
  ++references_;
}

void Engine::Release() {
  host_.Enter("Release");
  if (references_ == 0) {
    // The count stays at 0, so one Release too many does not hide a later AddRef that is never
    // matched.
    host_.transcript().Fail("Release without AddRef");
  } else {
    --references_;
  }
}

int Engine::PlaySound(const char* name, int loop, int flags, int previous) {
  Record("PlaySound", name, loop, flags, previous);
  // BeginWait draws on the same counter, so a sound handle and a wait token never share a number.
  // Numbering starts at 1.
  return HasSound(name) ? ++last_handle_ : kNoSound;
}

void Engine::StopSound(int handle) {
  Record("StopSound", handle);
}

int Engine::FindSound(const char* name) {
  host_.Enter("FindSound");
  return HasSound(name) ? 1 : 0;
}

int Engine::ControlSound(int first, int second) {
  Record("ControlSound", first, second);
  return 0;
}

void Engine::LeaveModule(const char* module, const IQMVar& data, const char* extra) {
  Record("LeaveModule", module, data, extra);
  // With an extra the module opens in another window, and this one stays.
  if (!extra || !*extra) host_.SetModuleLeft(true);
}

int Engine::CancelLeave(const char* module, const IQMVar& data) {
  Record("CancelLeave", module, data);
  return 0;
}

void Engine::DownloadModule(const char* module) {
  Record("DownloadModule", module);
}

void Engine::SetDownloadPriority(const char* module, int priority) {
  Record("SetDownloadPriority", module, priority);
}

int Engine::GetDownloadRemaining(const char* module, int* total) {
  const Var& download = Read("GetDownloadRemaining", "downloads").FindChild(module);
  // The caller may pass null for total. An entry of [100, 400] returns 100 and sets total to 400.
  if (total) *total = download.FindChildAt(1).GetInt();
  return download.FindChildAt(0).GetInt();
}

IGraphObject* Engine::FindObject(const char* name) {
  host_.Enter("FindObject");
  return host_.skin().FindNamed(name);
}

int Engine::FindObjects(const char* pattern, IGraphObject* parent, IGraphObject** found, int capacity, bool, bool,
                        bool all_modules) {
  host_.Enter("FindObjects");
  const auto* own_parent = dynamic_cast<const Object*>(parent);
  // A null parent is allowed, but a foreign one casts to null too and would turn into a search
  // without a parent, so it is told apart here.
  if (parent && !own_parent) {
    host_.transcript().Fail("FindObjects under an object that is not the host's: " + Quote(pattern));
    return 0;
  }
  const std::vector<Object*> matches = host_.skin().Search(pattern, own_parent, all_modules);
  const int count = static_cast<int>(matches.size());
  // Writes no more than capacity pointers but returns the full number of matches: five matches
  // with room for three write three and return 5. The caller can thus tell that its array was too
  // small.
  std::copy_n(matches.begin(), std::min(count, capacity), found);
  return count;
}

bool Engine::IsPreview() {
  return Read("IsPreview", "preview").GetInt() != 0;
}

bool Engine::HasRegistryValue(const char* name, int) {
  return !Read("HasRegistryValue", "registry").FindChild(name).IsNull();
}

Var& Engine::GetSetting(const char* key) {
  host_.Enter("GetSetting");
  // "ROOT" stands for the whole settings tree. Any other key is created if it is missing, so that
  // the caller can write through the reference.
  return std::string_view(key) == "ROOT" ? state_.GetOrCreateChild("settings") : Entry("settings", key);
}

bool Engine::HasSetting(const char* key) {
  // Tests for null rather than for presence, since GetSetting adds the keys it is asked for.
  return !Read("HasSetting", "settings").FindChild(key).IsNull();
}

Var& Engine::GetVar(const char* name, int) {
  host_.Enter("GetVar");
  return Entry("registry", name);
}

void Engine::VarsChanged() {
  Record("VarsChanged");
}

int Engine::BeginWait(int kind, int delay_ms) {
  Record("BeginWait", kind, delay_ms);
  // The token stays in the set until EndWait removes it, so ending the same wait twice is
  // reported.
  wait_tokens_.insert(++last_handle_);
  return last_handle_;
}

void Engine::EndWait(int token) {
  Record("EndWait");
  if (wait_tokens_.erase(token) == 0) host_.transcript().Fail("EndWait without BeginWait");
}

ScreenMode Engine::SetScreenMode(ScreenMode mode) {
  // Current is a question, not a change: it returns the stored mode and leaves no transcript line.
  if (mode == ScreenMode::Current) return static_cast<ScreenMode>(Read("SetScreenMode", "screen_mode").GetInt());
  Record("SetScreenMode", mode);
  state_.Set("screen_mode", static_cast<int>(mode));
  return mode;
}

std::uint32_t Engine::GetTime() {
  host_.Enter("GetTime");
  return host_.clock().Now();
}

int Engine::ResolvePath(const char* name, char* path) {
  Record("ResolvePath", name);
  const std::string_view local = state_.FindChild("paths").FindChild(name).GetString();
  // An empty path counts as unknown. The length must stay below kPathBufferSize to leave room for
  // the terminator, and on failure the caller's buffer is untouched.
  if (local.empty() || local.size() >= kPathBufferSize) return -1;
  // copy adds no terminator but returns the number of characters written, which is the
  // terminator's index.
  path[local.copy(path, local.size())] = '\0';
  return 0;
}

Size Engine::MeasureText(const char* text, const char*) {
  const int character_width = Read("MeasureText", "character_width").GetInt();
  Size size{0, kLineHeight};
  int line_width = 0;
  // Each UTF-16 unit has the same width, whatever the font. At width 8, "ab\nabc" measures 24 by
  // 32, and an empty text 0 by 16.
  for (const char16_t unit : ToUtf16(text)) {
    if (unit == '\n') size.height += kLineHeight;
    line_width = unit == '\n' ? 0 : line_width + character_width;
    size.width = std::max(size.width, line_width);
  }
  return size;
}

const char* Engine::GetVersionText() {
  return Read("GetVersionText", "version").GetString();
}

void Engine::WriteLog(int level, const char* text) {
  Record("WriteLog", level, text);
  // A failed allocation that the module was made to meet may end the operation that met it, as the guard promises.
  const std::string_view line(text);
  // Both conditions are needed for the exemption: a bad_alloc line still fails when no allocation
  // was made to fail, and so does any other exception after one was.
  if (line.starts_with(kExceptionLogPrefix) && !(ModuleAllocationFailed() && line.ends_with(": std::bad_alloc"))) {
    host_.transcript().Fail(text);
  }
}

int Engine::GetLogLevel() {
  return Read("GetLogLevel", "log_level").GetInt();
}

const char* Engine::GetServerAddress() {
  const Var& server = Read("GetServerAddress", "server");
  // Null in the tree becomes a null pointer, which stays distinct from an empty address.
  return server.IsNull() ? nullptr : server.GetString();
}

}  // namespace vendrel::sandbox
