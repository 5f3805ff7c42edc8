/*
 * Reads and changes balances kept in the hub, in two ways. CHubBalance serves one fixed player and
 * currency and locks the hub for each operation, while SetHubBalance and ApplyPlatformBalance work
 * on the current player through a LockedBalance, whose single lock spans all their steps. The two
 * meet in the part kBalanceAbsolute: ApplyPlatformBalance writes it, and a real-money CHubBalance
 * reports it as its amount.
 */
#include "comm/hub_balance.h"

#include <cstdint>
#include <utility>

#include "comm/comm_owner.h"
#include "comm/hub.h"
#include "core/numbers.h"

namespace vendrel {
namespace {

/// The part that every change of a play-money balance is booked to.
constexpr const char* kMainPart = "balance";

/// One balance of the current player, with the hub locked for as long as the object lives.
class LockedBalance {
 public:
  // The lock is a member set up before the body runs, so the player code is fetched and copied
  // under it. Without a current player the code stays empty.
  LockedBalance(CHubHandle& services, ICommOwner& game, std::string name)
      : services_(services), lock_(&services), name_(std::move(name)) {
    if (const char* player = services.GetCurrentPlayerCode()) player_ = player;
    currency_ = game.GetCurrency();
  }

  // Passes the present and the wanted amount on rather than their difference, which may not fit 64
  // bits: from -9e18 to 9e18 is 1.8e19. When adding fails, the balance is created and the same
  // change tried once more; a missing balance set to 500 starts from 0, so 500 is added after the
  // creation.
  void Set(std::int64_t amount) {
    std::int64_t current = 0;
    services_.GetBalance(player_.c_str(), currency_.c_str(), name_.c_str(), &current);
    const auto add = [this](std::int64_t delta) { return Add(delta); };
    if (AddInSteps(current, amount, add)) return;
    services_.CreateBalance(player_.c_str(), currency_.c_str(), name_.c_str());
    AddInSteps(current, amount, add);
  }

  std::int64_t GetPart(const char* part) {
    std::int64_t amount = 0;
    services_.GetSubBalance(player_.c_str(), currency_.c_str(), name_.c_str(), part, &amount);
    return amount;
  }

  bool AddToPart(const char* part, std::int64_t delta) {
    return services_.AddToSubBalance(player_.c_str(), currency_.c_str(), name_.c_str(), part, delta) == kHubOk;
  }

  // Reaches the amount by adding the difference: a part that holds 300 and shall hold 500 gets
  // 200.
  void SetPart(const char* part, std::int64_t amount) {
    AddInSteps(GetPart(part), amount, [this, part](std::int64_t delta) { return AddToPart(part, delta); });
  }

 private:
  bool Add(std::int64_t delta) {
    return services_.AddToBalance(player_.c_str(), currency_.c_str(), name_.c_str(), delta) == kHubOk;
  }

  CHubHandle& services_;
  CHubLock lock_;
  std::string name_;
  std::string player_;
  std::string currency_;
};

}  // namespace

CHubBalance::CHubBalance(const CHub& hub, std::string player_code, std::string currency, std::string name,
                         bool real_money)
    : CHubBalance(Unopened{}, hub, std::move(player_code), std::move(currency), std::move(name), real_money) {
  Open();
}

CHubBalance::CHubBalance(Unopened, const CHub& hub, std::string player_code, std::string currency, std::string name,
                         bool real_money)
    : services_(hub.GetServices()),
      player_code_(std::move(player_code)),
      currency_(std::move(currency)),
      name_(std::move(name)),
      real_money_(real_money) {}

void CHubBalance::Open() {
  if (services_) services_->CreateBalance(player_code_.c_str(), currency_.c_str(), name_.c_str());
}

// Only real money looks at the frozen amount and the absolute part; play money reads the balance
// itself.
std::int64_t CHubBalance::GetBalance() {
  if (real_money_) return frozen_amount_ ? *frozen_amount_ : ReadPart(kBalanceAbsolute);
  if (!services_) return 0;
  const CHubLock lock(services_);
  std::int64_t amount = 0;
  services_->GetBalance(player_code_.c_str(), currency_.c_str(), name_.c_str(), &amount);
  return amount;
}

void CHubBalance::Add(std::int64_t delta) {
  if (real_money_ || !services_) return;
  const CHubLock lock(services_);
  // The whole change goes to a single part, so the lists of names and amounts have one element
  // each: a bet of 250 passes -250 both as the total and as the amount of kMainPart.
  services_->TransferBalance(player_code_.c_str(), currency_.c_str(), name_.c_str(), delta, 1, &kMainPart, &delta);
}

std::int64_t CHubBalance::GetSubBalance(const std::string& name) {
  return ReadPart(name.c_str());
}

// Takes a plain pointer so that the part constants need no std::string. The amount stays 0 if the
// hub writes nothing.
std::int64_t CHubBalance::ReadPart(const char* part) {
  if (!services_) return 0;
  const CHubLock lock(services_);
  std::int64_t amount = 0;
  services_->GetSubBalance(player_code_.c_str(), currency_.c_str(), name_.c_str(), part, &amount);
  return amount;
}

// Unlike Add, this also changes the parts of a real-money balance.
bool CHubBalance::AddSubBalance(const std::string& name, std::int64_t delta) {
  if (!services_) return false;
  const CHubLock lock(services_);
  return services_->AddToSubBalance(player_code_.c_str(), currency_.c_str(), name_.c_str(), name.c_str(), delta) ==
         kHubOk;
}

void CHubBalance::Freeze(bool on) {
  const CHubLock lock(services_);
  if (!on) {
    frozen_amount_.reset();
  } else if (real_money_ && !frozen_amount_) {
    // A repeated freeze keeps the first amount: frozen at 1000, the balance still reads 1000 after
    // a report of 1500, and 1500 once thawed. ReadPart locks again under the lock held here, so
    // the lock must allow nesting on one thread.
    frozen_amount_ = ReadPart(kBalanceAbsolute);
  }
}

void SetHubBalance(ICommOwner& game, const std::string& name, std::int64_t amount) {
  // The temporary lives to the end of the statement, so the hub stays locked throughout Set.
  if (CHubHandle* services = game.GetHubServices()) LockedBalance(*services, game, name).Set(amount);
}

void ApplyPlatformBalance(ICommOwner& game, const std::string& name, std::int64_t amount) {
  CHubHandle* services = game.GetHubServices();
  if (!services) return;
  LockedBalance balance(*services, game, name);
  // Set runs before the parts are written because it can create a missing balance. The flag is
  // raised only from 0, so later reports leave it at 1. After reports of 1500 and then 1200, the
  // second adds -300 to the absolute part.
  const bool received = balance.GetPart(kBalanceReceived) != 0;
  balance.Set(amount);
  if (!received) balance.AddToPart(kBalanceReceived, 1);
  balance.SetPart(kBalanceAbsolute, amount);
}

}  // namespace vendrel
