/*
 * Supplies the do-nothing objects that the handles' `->` falls back on when there is no host
 * object to call or the module has left. Each class answers with zero, false, null, empty text or
 * a refusal, and the functions at the end hand out one static instance per interface. All callers
 * share these instances, which works because none of them keeps anything that it is given. Where
 * an interface must return a reference to a tree, the answer is a CSinkVar, which drops what is
 * written to it.
 */
#include "host/inert_host.h"

namespace vendrel {
namespace {

/// A tree that stays null whatever is written to it, so that code which fills a setting of a departed host changes
/// nothing. Every child is the tree itself.
class CSinkVar final : public IQMVar {
 public:
  // The type reads String although IsNull() is true, so code that looks for a missing value has to
  // ask IsNull() and not the type.
  VarType GetType() const override { return VarType::String; }
  // The setters must stay empty: the tree is shared, so a value kept here would show up for every
  // later reader.
  void SetInt64(std::int64_t) override {}
  void SetInt(int) override {}
  void SetDouble(double) override {}
  void SetLong(int) override {}
  void SetString(const char*) override {}
  void Assign(const IQMVar&) override {}
  const char* GetString() const override { return ""; }
  int GetInt() const override { return 0; }
  double GetDouble() const override { return 0; }
  int GetIntStrict() const override { return 0; }
  std::int64_t GetInt64() const override { return 0; }
  // Returning the tree itself lets a chain of any depth work without allocating.
  // GetOrCreateChild("a").GetOrCreateChild("b").SetInt(5) ends in this same object, and GetInt()
  // on it still gives 0.
  IQMVar& GetOrCreateChildAt(int) override { return *this; }
  const IQMVar& FindChildAt(int) const override { return *this; }
  IQMVar& GetOrCreateChild(const char*) override { return *this; }
  const IQMVar& FindChild(const char*) const override { return *this; }
  // Zero although every lookup finds a child, so that a loop or a recursive walk by count ends at
  // once. A walk that went down without asking the count would never reach a leaf.
  int GetChildCount() const override { return 0; }
  const char* GetChildName(int) const override { return nullptr; }
  bool HasChild(const char*) const override { return false; }
  // Equal only to another null value: against a tree that holds 5 the answer is -1, against a
  // second CSinkVar it is 0.
  int Compare(const IQMVar& other) const override { return other.IsNull() ? 0 : -1; }
  bool IsNull() const override { return true; }
};

// The answer where 0 could pass for success, as in ExecuteScript, which CGraphObject compares with
// 0.
constexpr int kRefused = -1;

class CInertEngine final : public IEngine {
 public:
  // The instance is a function's static and is never deleted, so counting references would have no
  // use, and an unequal number of AddRef and Release calls changes nothing.
  void AddRef() override {}
  void Release() override {}
  int PlaySound(const char*, int, int, int) override { return kNoSound; }
  void StopSound(int) override {}
  void LeaveModule(const char*, const IQMVar&, const char*) override {}
  int CancelLeave(const char*, const IQMVar&) override { return kRefused; }
  void DownloadModule(const char*) override {}
  void SetDownloadPriority(const char*, int) override {}
  // The total is optional. When it is asked for it is set to 0, so that the caller does not read a
  // variable that nobody filled.
  int GetDownloadRemaining(const char*, int* total) override {
    if (total) *total = 0;
    return 0;
  }
  IGraphObject* FindObject(const char*) override { return nullptr; }
  // Nothing is written to the pointer arguments; the count of 0 tells the caller that there is no
  // entry to read.
  int FindObjects(const char*, IGraphObject*, IGraphObject**, int, bool, bool, bool) override { return 0; }
  int FindSound(const char*) override { return 0; }
  int ControlSound(int, int) override { return 0; }
  bool IsPreview() override { return false; }
  bool HasRegistryValue(const char*, int) override { return false; }
  // The caller may write to this reference, so it must lead to a tree that drops the value. GetVar
  // hands out the same one.
  IQMVar& GetSetting(const char*) override { return sink_; }
  bool HasSetting(const char*) override { return false; }
  IQMVar& GetVar(const char*, int) override { return sink_; }
  void VarsChanged() override {}
  int BeginWait(int, int) override { return 0; }
  void EndWait(int) override {}
  // Echoes the mode asked for, so the answer looks as if the switch took place.
  ScreenMode SetScreenMode(ScreenMode mode) override { return mode; }
  // The clock stands still: two readings here differ by 0, so a loop must not wait for this time
  // to advance.
  std::uint32_t GetTime() override { return 0; }
  // The buffer gets an empty string even though the call is refused, so that a caller who ignores
  // the result still reads terminated text. A null buffer is left alone.
  int ResolvePath(const char*, char* path) override {
    if (path) *path = '\0';
    return kRefused;
  }
  Size MeasureText(const char*, const char*) override { return {}; }
  const char* GetVersionText() override { return ""; }
  void WriteLog(int, const char*) override {}
  int GetLogLevel() override { return 0; }
  // Null and not empty text, unlike GetVersionText, so the caller has to test it before reading.
  const char* GetServerAddress() override { return nullptr; }

 private:
  CSinkVar sink_;
};

class CInertObject final : public IGraphObject {
 public:
  // Null for every id, so no extension interface can be had from this object.
  void* GetInterface(InterfaceId) override { return nullptr; }
  void SendEvent(Event, const IQMVar&) override {}
  bool IsVisible() override { return false; }
  int SetVisible(bool) override { return 0; }
  bool IsEnabled() override { return false; }
  int SetEnabled(bool) override { return 0; }
  // Null ends a climb through the parents at the first step.
  IGraphObject* GetParent() override { return nullptr; }
  IGraphObject* GetChild(int) override { return nullptr; }
  int GetChildCount() override { return 0; }
  const char* GetName() override { return ""; }
  Size GetSize() override { return {}; }
  int SetSize(int, int) override { return 0; }
  Point GetPosition() override { return {}; }
  int SetPosition(int, int) override { return 0; }
  const char* GetText() override { return ""; }
  int SetText(const char*) override { return 0; }
  const char* GetFont() override { return ""; }
  int SetFont(const char*) override { return 0; }
  int SetTimer(int) override { return 0; }
  int SetColor(Color) override { return 0; }
  // The reference outlives the call because the sink is a member of a static object.
  const IQMVar& GetProperties() override { return sink_; }
  int SetProperties(const IQMVar&) override { return 0; }
  int SetFocus() override { return 0; }
  float GetTransparency() override { return 0; }
  int SetTransparency(float) override { return 0; }
  Scale GetScaling() override { return {}; }
  int SetScaling(float, float) override { return 0; }
  Scale GetScale() override { return {}; }
  int SetScale(float, float) override { return 0; }
  int SetAutoSize(int, int, int, int) override { return 0; }
  // All four pointers are written without a test, so none may be null, unlike the optional total
  // in GetDownloadRemaining.
  int GetAutoSize(int* left, int* width, int* top, int* height) override {
    *left = *width = *top = *height = 0;
    return 0;
  }

 private:
  CSinkVar sink_;
};

class CInertEffect final : public IEffectObject {
 public:
  void SetTime(float) override {}
  float GetPhase() override { return 0; }
  Timeline GetTimeline() override { return {}; }
  void SetTimeline(float, float, float) override {}
  void OpenChannel(EffectChannel) override {}
  // Null even right after OpenChannel, which opens nothing here. The free function GetChannel
  // turns it into an empty handle, and CopyChannel then skips its call.
  IEffectChannel* GetChannel(EffectChannel) override { return nullptr; }
  void ResetChannel(EffectChannel) override {}
};

class CInertChannel final : public IEffectChannel {
 public:
  void CopyFrom(IEffectChannel*, float) override {}
  void AddKey(float, float, bool) override {}
};

class CInertAnimation final : public IAnimationObject {
 public:
  void Reset(int) override {}
  void Play(bool) override {}
  // Never playing, so code that waits for the end of an animation goes on at once.
  bool IsPlaying() override { return false; }
};

/// Also the browser that does nothing, since a browser that calls back is one.
class CInertChromium final : public IChromiumObject {
 public:
  int Navigate(const IQMVar&) override { return kRefused; }
  void LoadHtml(const char*, const char*) override {}
  void OpenUrl(const char*) override {}
  void SetElementValue(const char*, const char*, const char*) override {}
  int ExecuteScript(const char*) override { return kRefused; }
  void Activate() override {}
  // The handler is neither kept nor called, and 0 comes back in place of an id. DetachHandler
  // accordingly ignores whatever id it is given.
  int AttachHandler(IChromiumBrowserHandler*) override { return 0; }
  void DetachHandler(int) override {}
  int AddHandler(IChromiumBrowserHandler*) override { return 0; }
  void RemoveHandler(int) override {}
  void Tick() override {}
  const char16_t* GetWideText() override { return u""; }
  void RequestPageText(const char16_t*) override {}
};

class CInertButton final : public IButtonObject {
 public:
  int SetChecked(bool) override { return 0; }
  bool IsChecked() override { return false; }
  int SetBitmap(const char*) override { return 0; }
  const char* GetBitmap() override { return ""; }
};

class CInertBitmap final : public IBitmapObject {
 public:
  int SetBitmap(const char*, bool) override { return 0; }
  const char* GetBitmap() override { return ""; }
  int SetFactor(float) override { return 0; }
};

class CInertImage final : public IImageObject {
 public:
  // Null tells CPixelLock that there is no lock, so its destructor makes no UnlockPixels call.
  std::uint32_t* LockPixels(int, int) override { return nullptr; }
  void UnlockPixels() override {}
};

class CInertEdit final : public IEditObject {
 public:
  void TypeChar(char16_t) override {}
};

class CInertText final : public ITextObject {
 public:
  int SetAlign(int) override { return 0; }
  int GetAlign() override { return 0; }
};

class CInertFlash final : public IFlashObject {
 public:
  void LoadMovie(const char*) override {}
  // The last argument is left as it was, so the caller reads back what it put there before the
  // call.
  void CallFunction(const char*, const IQMVar* const*, IQMVar&) override {}
  void SetReturnValue(const IQMVar&) override {}
  void SetVariable(const char*, const IQMVar&) override {}
};

class CInertListBox final : public IListBoxObject {
 public:
  int AddItem(const char*, const IQMVar&) override { return 0; }
  // A pointer can say that nothing is selected. The combo box's GetValue returns a reference and
  // needs a sink for the same purpose.
  const IQMVar* GetSelectedData() override { return nullptr; }
  int RemoveItem(int) override { return 0; }
  int Clear() override { return 0; }
  int SelectItem(int) override { return 0; }
  bool SelectDefault() override { return false; }
  bool RestoreSelection() override { return false; }
  void OnSelectionChanged() override {}
};

class CInertComboBox final : public IComboBoxObject {
 public:
  int AddItem(const char*, const IQMVar&) override { return 0; }
  const IQMVar& GetValue() override { return sink_; }
  int Clear() override { return 0; }
  int SelectIndex(int) override { return 0; }
  int SelectItem(IGraphObject*, const IQMVar&) override { return 0; }
  int ToggleDropDown(IGraphObject*, const IQMVar&) override { return 0; }
  int CloseDropDown(IGraphObject*, const IQMVar&) override { return 0; }

 private:
  CSinkVar sink_;
};

class CInertScrollBar final : public IScrollBarObject {
 public:
  // Position, page size and range are all 0, so a caller that computes a ratio from them has to
  // test the divisor first.
  int GetPosition() override { return 0; }
  int GetPageSize() override { return 0; }
  int GetRange() override { return 0; }
  int SetPosition(int) override { return 0; }
  int SetRange(int) override { return 0; }
  int SetPageSize(int) override { return 0; }
  int SetStep(int) override { return 0; }
};

class CInertWindow final : public IWindowObject {
 public:
  void SetModal(bool) override {}
  Point GetPosition() override { return {}; }
  void RequestAttention(int) override {}
  void Activate(bool) override {}
  int GetStyle() override { return 0; }
  // An enumeration has no empty value, so the window counts as Normal, though its size reads as
  // zero.
  WindowState GetState() override { return WindowState::Normal; }
  Size GetWindowSize() override { return {}; }
  void SetWindowSize(int, int) override {}
  Point GetOuterPosition() override { return {}; }
  void SetOuterPosition(int, int) override {}
  Point GetWindowPosition() override { return {}; }
};

}  // namespace

// The specialisations from here on follow one pattern: a local static, created at the first call,
// is returned as its interface. CHostInterface calls them at each `->` without a usable host, so
// they must always have an object to give.
template <>
IEffectObject& InertInterface<IEffectObject>() {
  static CInertEffect effect;
  return effect;
}

template <>
IEffectChannel& InertInterface<IEffectChannel>() {
  static CInertChannel channel;
  return channel;
}

template <>
IAnimationObject& InertInterface<IAnimationObject>() {
  static CInertAnimation animation;
  return animation;
}

// Returns the Chromium instance as its browser base, so both interfaces lead to one object and
// refuse scripts alike.
template <>
IBrowserObject& InertInterface<IBrowserObject>() {
  return InertInterface<IChromiumObject>();
}

template <>
IChromiumObject& InertInterface<IChromiumObject>() {
  static CInertChromium inert;
  return inert;
}

template <>
IButtonObject& InertInterface<IButtonObject>() {
  static CInertButton inert;
  return inert;
}

template <>
IBitmapObject& InertInterface<IBitmapObject>() {
  static CInertBitmap inert;
  return inert;
}

template <>
IImageObject& InertInterface<IImageObject>() {
  static CInertImage inert;
  return inert;
}

template <>
IEditObject& InertInterface<IEditObject>() {
  static CInertEdit inert;
  return inert;
}

template <>
ITextObject& InertInterface<ITextObject>() {
  static CInertText inert;
  return inert;
}

template <>
IFlashObject& InertInterface<IFlashObject>() {
  static CInertFlash inert;
  return inert;
}

template <>
IListBoxObject& InertInterface<IListBoxObject>() {
  static CInertListBox inert;
  return inert;
}

template <>
IComboBoxObject& InertInterface<IComboBoxObject>() {
  static CInertComboBox inert;
  return inert;
}

template <>
IScrollBarObject& InertInterface<IScrollBarObject>() {
  static CInertScrollBar inert;
  return inert;
}

template <>
IWindowObject& InertInterface<IWindowObject>() {
  static CInertWindow inert;
  return inert;
}

// Callers get the same engine each time, and with it the same sink for settings and variables.
IEngine& InertEngine() {
  // Neither has anything to free, so no static destructor does work.
  static CInertEngine engine;
  return engine;
}

// CGraphObject::operator-> returns this in place of null, so that a call through an empty handle
// still has an object to land on.
IGraphObject& InertObject() {
  static CInertObject object;
  return object;
}

}  // namespace vendrel
