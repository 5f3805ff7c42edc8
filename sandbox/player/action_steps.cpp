/*
 * Defines the steps that act on the host's objects or call the module, and lists them in one table
 * with their usage texts. A handler takes its arguments from left to right, finds its object by
 * name in the player's host, acts on it, and in many cases leaves the outcome with SetResult.
 * Since taking an argument moves the reader on, the order in which arguments are taken is part of
 * a step's syntax.
 */
#include "sandbox/host/browser.h"
#include "sandbox/host/flash.h"
#include "sandbox/host/lists.h"
#include "sandbox/host/window.h"
#include "sandbox/player/steps.h"

namespace vendrel::sandbox {
namespace {

/// The period at which the module asks for its timer.
constexpr std::int64_t kTickPeriod = 50;
constexpr int kHttpOk = 200;

/// The object of a step that needs a module to listen.
Object& Source(Player& player, Arguments& arguments) {
  // The game itself is not needed here. The call stands for its demand that there is one, and
  // comes before the object is looked up.
  player.game();
  return player.host()[arguments.Text()];
}

/// The browser of a step that calls its handlers. They are the host's to call for as long as the module is there, also
/// once it is released inside a call that is still under way.
Object& HandlerSource(Player& player, Arguments& arguments) {
  // IsPresent is asked instead of game(), because a module that has been released inside a running
  // call still counts here.
  if (!player.IsPresent()) throw Error("no module is loaded");
  return player.host()[arguments.Text()];
}

template <typename Pair>
Pair TakePair(Arguments& arguments) {
  // Braces evaluate their elements from left to right, which an ordinary call's parentheses do not
  // promise. So "800 600" becomes {800, 600} and never the reverse.
  return {arguments.Int(), arguments.Int()};
}

void RaiseEvent(Player& player, Arguments& arguments) {
  Object& source = Source(player, arguments);
  // Taken in a statement of its own: inside the call to Raise, the compiler could take the
  // parameter before the code.
  const auto event = static_cast<Event>(arguments.Int());
  player.SetResult(source.Raise(event, arguments.ValueOr({})));
}

void Click(Player& player, Arguments& arguments) {
  Object& source = Source(player, arguments);
  // Without coordinates the click is at a default Point. A single coordinate is an error, since
  // the pair then lacks its second number.
  player.SetResult(source.Click(arguments.AtEnd() ? Point() : TakePair<Point>(arguments)));
}

void Type(Player& player, Arguments& arguments) {
  Object& source = player.host()[arguments.Text()];
  player.SetResult(source.Type(arguments.Text()));
}

void Choose(Player& player, Arguments& arguments) {
  auto& box = player.host()[arguments.Text()].As<ComboBox>();
  box.Choose(arguments.Text());
}

void Resize(Player& player, Arguments& arguments) {
  Object& source = player.host()[arguments.Text()];
  // The size has to change before the event is raised, so that a handler which asks for it gets
  // the new one.
  source.attributes().size = TakePair<Size>(arguments);
  player.SetResult(source.Raise(Event::Resize));
}

void ChangeWindowState(Player& player, Arguments& arguments) {
  auto& window = player.host()[arguments.Text()].As<Window>();
  player.SetResult(window.ChangeState(static_cast<WindowState>(arguments.Int())));
}

// One body serves show, hide, enable and disable, which differ only in the member and the value.
// The flag is written directly and no event is raised here.
template <bool Object::Attributes::*kFlag, bool kValue>
void SetFlag(Player& player, Arguments& arguments) {
  // The loop tests at its end, so at least one name is required. If a later name fails, the
  // objects before it keep their new flag.
  do {
    player.host()[arguments.Text()].attributes().*kFlag = kValue;
  } while (!arguments.AtEnd());
}

void SendPageCommand(Player& player, Arguments& arguments) {
  Object& source = Source(player, arguments);
  Var command = Var().Set("command", arguments.Text());
  // "params" is set even when the step gives none, as an empty map.
  command.Set("params", arguments.ValueOr(Var::Map()));
  player.SetResult(source.Raise(Event::PageCommand, command));
}

void FinishLoad(Player& player, Arguments& arguments) {
  Object& source = HandlerSource(player, arguments);
  // With only the browser named, the address comes from the object's own state and the status is
  // 200. A status can be given only after an address.
  const std::string url = arguments.TextOr(source.State().FindChild("url").GetString());
  source.As<Browser>().FinishLoad(url, arguments.IntOr(kHttpOk));
}

void CallNative(Player& player, Arguments& arguments) {
  auto& browser = HandlerSource(player, arguments).As<Browser>();
  const std::string name = arguments.Text();
  // All texts are collected before the call, so a bad argument throws while the browser has not
  // been called yet.
  std::vector<std::string> texts;
  while (!arguments.AtEnd()) texts.push_back(arguments.Text());
  browser.CallNative(name, texts);
}

void ReportPageText(Player& player, Arguments& arguments) {
  auto& browser = HandlerSource(player, arguments).As<Browser>();
  // What this word means depends on whether another follows: "hello" alone is the text, while in
  // "title hello" it says which text is meant.
  const std::string first = arguments.Text();
  if (arguments.AtEnd()) {
    browser.ReportText(first);
  } else {
    browser.ReportTextPair(first, arguments.Text());
  }
}

void ReportBrowserCreated(Player& player, Arguments& arguments) {
  HandlerSource(player, arguments).As<Browser>().ReportCreated();
}

void SetBrowserResult(Player& player, Arguments& arguments) {
  auto& browser = player.host()[arguments.Text()].As<Browser>();
  browser.SetResult(arguments.Int());
}

void CallFromMovie(Player& player, Arguments& arguments) {
  auto& flash = Source(player, arguments).As<Flash>();
  // Has to be taken before List, which uses up all that is left and would swallow the method's
  // name.
  const std::string method = arguments.Text();
  player.SetResult(flash.CallModule(method, arguments.List()));
}

void CompleteMovieCall(Player& player, Arguments& arguments) {
  auto& flash = Source(player, arguments).As<Flash>();
  const std::string function = arguments.Text();
  player.SetResult(flash.Complete(function, arguments.Value()));
}

void SetMovieAnswer(Player& player, Arguments& arguments) {
  // Goes to the host without Source, so the answer can be prepared when no module is listening
  // yet.
  auto& flash = player.host()[arguments.Text()].As<Flash>();
  const std::string function = arguments.Text();
  flash.SetAnswer(function, arguments.Value());
}

void Jump(Player& player, Arguments& arguments) {
  Clock& clock = player.host().clock();
  // Sets the clock directly, where wait and tick go through the host's Advance. The cast takes a
  // negative number modulo 2^32, so -1 becomes 4294967295.
  clock.Set(clock.Now() + static_cast<std::uint32_t>(arguments.Int()));
}

/// The step on the given lines, which are those below a step's first line.
std::string StepOf(std::span<const std::string> lines) {
  // Reached by a reenter that has a pattern and nothing below it. For reenter-call, Lines has
  // already thrown MissingArgument when no step follows the number.
  if (lines.empty()) throw Error("the step to play goes on the lines below");
  std::string step = lines.front();
  for (const std::string& line : lines.subspan(1)) step += '\n' + line;
  return step;
}

/// The pattern on the first line, and the step on the lines below.
void Reenter(Player& player, Arguments& arguments) {
  // Lines returns at least one line or throws, so front() is there to be taken.
  std::vector<std::string> lines = arguments.Lines();
  // Moving the first line does not disturb the others, so it does not matter which of the two
  // arguments is evaluated first.
  player.Reenter(std::move(lines.front()), StepOf(std::span(lines).subspan(1)));
}

/// The call's number on the first line, and the step on the lines below.
void ReenterCall(Player& player, Arguments& arguments) {
  const std::int64_t nth = arguments.Number();
  // Checked before the cast, which would turn -1 into a huge call number that is never reached.
  if (nth <= 0) throw Error("the call's number must be above 0");
  player.ReenterCall(static_cast<std::uint64_t>(nth), StepOf(arguments.Lines()));
}

void CallStart(Player& player, Arguments& arguments) {
  player.SetResult(player.game().Start(&player.host()["ROOT"], arguments.ValueOr({})));
}

void CallClose(Player& player, Arguments& arguments) {
  const std::string target = arguments.Text();
  player.SetResult(player.game().Close(target, arguments.ValueOr({})));
}

void CallLeaveTo(Player& player, Arguments& arguments) {
  // The module and the data are taken in statements of their own to fix their order; the extra
  // text can only follow the data.
  const std::string module = arguments.Text();
  const Var data = arguments.ValueOr({});
  player.SetResult(player.game().LeaveTo(module, data, arguments.TextOr("")));
}

void CallOnModuleMessage(Player& player, Arguments& arguments) {
  player.SetResult(player.game().OnModuleMessage(&player.host()["ROOT"], arguments.Value()));
}

}  // namespace

std::span<const Step> ActionSteps() {
  // Static, because the returned span only points at the table and must outlive this call. A new
  // step needs an entry here to be found.
  static const Step kSteps[] = {
      {"event", "OBJECT CODE [PARAM]", RaiseEvent},
      {"click", "OBJECT [X Y]", Click},
      {"type", "OBJECT TEXT", Type},
      {"choose", "COMBO TEXT", Choose},
      {"resize", "OBJECT WIDTH HEIGHT", Resize},
      {"window-state", "WINDOW STATE", ChangeWindowState},
      {"show", "OBJECT...", SetFlag<&Object::Attributes::visible, true>},
      {"hide", "OBJECT...", SetFlag<&Object::Attributes::visible, false>},
      {"enable", "OBJECT...", SetFlag<&Object::Attributes::enabled, true>},
      {"disable", "OBJECT...", SetFlag<&Object::Attributes::enabled, false>},

      {"command", "BROWSER NAME [PARAMS]", SendPageCommand},
      {"page-created", "BROWSER", ReportBrowserCreated},
      {"page-load", "BROWSER [URL [STATUS]]", FinishLoad},
      {"page-call", "BROWSER FUNCTION [TEXT...]", CallNative},
      {"page-text", "BROWSER [WHICH] TEXT", ReportPageText},
      {"page-result", "BROWSER NUMBER", SetBrowserResult},

      {"flash-call", "FLASH METHOD [VALUE...]", CallFromMovie},
      {"flash-result", "FLASH FUNCTION VALUE", CompleteMovieCall},
      {"flash-answer", "FLASH FUNCTION VALUE", SetMovieAnswer},

      {"wait", "MILLISECONDS", [](Player& player, Arguments& arguments) { player.host().Advance(arguments.Int()); }},
      {"tick", "[COUNT]",
       [](Player& player, Arguments& count) { player.host().Advance(count.IntOr(1) * kTickPeriod); }},
      {"jump", "MILLISECONDS", Jump},
      {"say", "TEXT", [](Player&, Arguments& arguments) { arguments.Text(); }},
      {"mute", "PATTERN", [](Player& player, Arguments& patterns) { player.Mute(patterns.Lines()); }},
      {"reenter", "PATTERN STEP", Reenter},
      {"reenter-call", "NTH STEP", ReenterCall},

      {"call-start", "[PARAM]", CallStart},
      {"close", "TARGET [DATA]", CallClose},
      {"leave-to", "MODULE [DATA [EXTRA]]", CallLeaveTo},
      {"module-message", "MESSAGE", CallOnModuleMessage},
      {"get-params", "", [](Player& player, Arguments&) { player.SetResult(player.game().GetParams()); }},
  };
  return kSteps;
}

}  // namespace vendrel::sandbox
