/*
 * Supplies the scenario words that build the world around a module: its skin, host settings,
 * parameters, faults and clock, and its loading and release. SetUpSteps hands out the table, and a
 * player runs the matching handler, which draws its arguments from left to right and changes the
 * state of the Player or its Host at once. Steps that take a tree or a file pass through UseTree,
 * and those that build skin objects also through UsePlan.
 */
#include "sandbox/player/steps.h"

#include "sandbox/common/allocation_faults.h"

namespace vendrel::sandbox {
namespace {

/// Hands over the next argument: a JSON value, or the name of a file that holds one.
void UseTree(Player& player, Arguments& arguments, const std::function<void(const Var&)>& use) {
  if (arguments.NextIsTree()) {
    use(arguments.Tree());
  } else {
    player.UseJsonFile(arguments.Text(), use);
  }
}

/// What the skin makes of a tree, as a root or as entries: from the player's cache when that holds the tree.
void UsePlan(Player& player, const Var& tree, bool root, const std::function<void(const SkinPlan&)>& use) {
  // The cache knows a tree by its address, so the reference must come here uncopied from UseTree;
  // a copy would have its plan made afresh.
  if (const SkinPlan* cached = player.options().files ? player.options().files->Plan(tree, root) : nullptr) {
    use(*cached);
  } else {
    use(root ? SkinPlan::Root(tree) : SkinPlan::Entries(tree));
  }
}

void LoadSkin(Player& player, Arguments& arguments) {
  UseTree(player, arguments, [&](const Var& root) {
    UsePlan(player, root, true, [&](const SkinPlan& plan) { player.host().skin().Load(root, plan); });
  });
}

void AddObjects(Player& player, Arguments& arguments) {
  Object& parent = player.host()[arguments.Text()];
  UseTree(player, arguments, [&](const Var& entries) {
    UsePlan(player, entries, false, [&](const SkinPlan& plan) { player.host().skin().Add(parent, plan); });
  });
}

void RemoveObjects(Player& player, Arguments& arguments) {
  // Each name is looked up only after the object before it is gone. At least one argument is asked
  // for, whereas `leave-out` accepts an empty list.
  do {
    player.host().skin().Remove(player.host()[arguments.Text()]);
  } while (!arguments.AtEnd());
}

void AddOtherModule(Player& player, Arguments& arguments) {
  if (arguments.NextIsTree()) {
    player.host().skin().AddOtherModule(arguments.Tree());
  } else {
    player.host().skin().AddOtherModule(arguments.ValueOr(Var().Set("name", "ROOT").Set("kind", "window")));
  }
}

void SetProperty(Player& player, Arguments& arguments) {
  Object& object = player.host()[arguments.Text()];
  // Read in a statement of its own, because C++ leaves open the order in which the arguments of
  // one call are evaluated, and the value comes from the same list.
  const std::string name = arguments.Text();
  object.properties().Set(name, arguments.Value());
}

void ConfigureHost(Player& player, Arguments& arguments) {
  UseTree(player, arguments, [&](const Var& changes) { player.host().engine().Configure(changes); });
}

// One handler for both kinds of pairs: the member function given as kTree returns the entry to
// overwrite. Pairs are written one by one, so those before a failing pair stay set.
template <Var& (Engine::*kTree)(const std::string&)>
void SetValues(Player& player, Arguments& arguments) {
  do {
    // Must come first: an assignment evaluates its right side before its left, so reading the key
    // there would take VALUE for KEY.
    const std::string key = arguments.Text();
    (player.host().engine().*kTree)(key) = arguments.Value();
  } while (!arguments.AtEnd());
}

void SetDownload(Player& player, Arguments& arguments) {
  const std::string module = arguments.Text();
  // `download lobby 10 200` becomes {"downloads": {"lobby": [10, 200]}}, the form that a `host`
  // tree would have.
  player.host().engine().Configure(Var().Set("downloads", Var().Set(module, arguments.List())));
}

void SetClientFile(Player& player, Arguments& arguments) {
  const std::string name = arguments.Text();
  player.host().engine().Configure(Var().Set("paths", Var().Set(name, player.Resolve(arguments.Text()))));
}

void SetParams(Player& player, Arguments& arguments) {
  const Var changes = arguments.Value();
  player.params().Merge(changes);
  // A null removes a parameter: {a: 1, b: 2} changed by {a: null, c: 3} ends as {b: 2, c: 3}. Just
  // the top level is looked through here.
  for (const auto& [name, value] : changes.children()) {
    if (value.IsNull()) player.params().Erase(name);
  }
}

void Refuse(Player& player, Arguments& arguments) {
  std::string name = arguments.Text();
  player.host().faults().refused_interfaces.emplace(std::move(name), static_cast<InterfaceId>(arguments.Int()));
}

void LeaveOut(Player& player, Arguments& arguments) {
  while (!arguments.AtEnd()) player.host().faults().missing_objects.insert(arguments.Text());
}

void SetClock(Player& player, Arguments& arguments) {
  player.host().clock().Set(static_cast<std::uint32_t>(arguments.Number()));
}

// Every check comes before the watch is set, so a refused step arms nothing. `alloc-fail 3 onward`
// passes on 3 and true; `alloc-fail every` passes on 0 and false, the 0 standing for every
// allocation.
void FailAllocation(Player& player, Arguments& arguments) {
  const Var which = arguments.Value();
  const bool every = which.GetType() == VarType::String && std::string_view(which.GetString()) == "every";
  const std::int64_t nth = every ? 0 : which.GetInt64();
  if (!every && (which.GetType() != VarType::Int || nth < 1)) throw Error("NTH is a count from 1, or \"every\"");
  const std::string onward = every ? std::string() : arguments.TextOr("");
  if (!onward.empty() && onward != "onward") throw Error("after NTH only \"onward\" may follow");
  if (!CanSeeModuleAllocations()) throw Error("on this system the module's allocations cannot be failed");
  if (player.options().factory) throw Error("the module is not loaded from its library");
  FailModuleAllocation(player.options().module_path, static_cast<std::uint64_t>(nth), !onward.empty());
}

void Start(Player& player, Arguments&) {
  // After `load`, or on a second `start`, the module that is there gets the Create event again or
  // for the first time, and no new one is made.
  if (!player.IsLoaded()) player.Load();
  player.SetResult(player.host()["ROOT"].Raise(Event::Create));
}

void Release(Player& player, Arguments&) {
  // A module released inside one of its own calls may still be present, but no longer counts as
  // loaded, so a second release there fails.
  if (!player.IsLoaded()) throw Error("no module is loaded");
  player.Release();
}

void Help(Player& player, Arguments&) {
  if (!player.options().print) return;
  for (const auto& [name, step] : player.steps()) {
    player.options().print("  " + std::string(name) + ' ' + std::string(step.usage));
  }
}

}  // namespace

std::span<const Step> SetUpSteps() {
  // Static, since the returned span points into the table after this function ends.
  static const Step kSteps[] = {
      {"include", "FILE", [](Player& player, Arguments& arguments) { player.Include(arguments.Text()); }},
      {"skin", "FILE|ROOT", LoadSkin},
      {"add", "PARENT FILE|OBJECT|[OBJECT, ...]", AddObjects},
      {"remove", "OBJECT...", RemoveObjects},
      {"property", "OBJECT NAME VALUE", SetProperty},
      {"other-module", "[ROOT]", AddOtherModule},
      {"host", "FILE|TREE", ConfigureHost},
      {"setting", "(KEY VALUE)...", SetValues<&Engine::Setting>},
      {"registry", "(NAME VALUE)...", SetValues<&Engine::Registry>},
      {"download", "MODULE LEFT TOTAL", SetDownload},
      {"client-file", "NAME FILE", SetClientFile},
      {"params", "VALUE", SetParams},
      {"refuse", "NAME|* INTERFACE", Refuse},
      {"leave-out", "NAME...", LeaveOut},
      {"clock", "MILLISECONDS", SetClock},
      {"alloc-fail", "NTH [onward]|every", FailAllocation},
      {"alloc-recover", "", [](Player&, Arguments&) { StopWatchingModuleAllocations(); }},
      {"load", "", [](Player& player, Arguments&) { player.Load(); }},
      {"start", "", Start},
      {"release", "", Release},
      {"help", "", Help},
  };
  return kSteps;
}

}  // namespace vendrel::sandbox
