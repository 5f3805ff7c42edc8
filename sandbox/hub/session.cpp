/*
 * Keeps a session's values, its packet queues and its played rounds. The ISession getters read
 * through GetVars, so the gate and the lock are asked about in one place.
 */
#include "sandbox/hub/session.h"

#include <algorithm>

#include "sandbox/hub/ledger.h"

namespace vendrel::sandbox {
namespace {

void Fill(CGSPacket& packet, const Fields& fields) {
  for (const std::string& field : fields) packet.AddField(field);
}

}  // namespace

Fields FieldsOf(const CGSPacket& packet) {
  Fields fields;
  for (int i = 0; i < packet.GetFieldCount(); ++i) fields.push_back(packet.GetField(i));
  return fields;
}

void GameStatistics::SumLastGames(int count, std::int64_t* bets, std::int64_t* wins, float* payout) {
  // Without the max, a count of -1 would turn into a huge unsigned number and sum every round.
  const Round sum = SumLast(static_cast<std::size_t>(std::max(count, 0)));
  AddAmount(*bets, sum.bet);
  AddAmount(*wins, sum.win);
  *payout = sum.bet == 0 ? 0 : static_cast<float>(sum.win) / static_cast<float>(sum.bet);
}

GameStatistics::Round GameStatistics::SumLast(std::size_t count) const {
  Round sum;
  // With 5 rounds and a count of 2 the sum starts at index 3. A count of 9 is cut to 5, as the
  // unsigned subtraction would wrap otherwise.
  for (std::size_t i = rounds.size() - std::min(count, rounds.size()); i < rounds.size(); ++i) {
    AddAmount(sum.bet, rounds[i].bet);
    AddAmount(sum.win, rounds[i].win);
  }
  return sum;
}

HubSession::HubSession(CallGate& gate, const std::string& id) : gate_(gate), id_(id) {
  // GetSessionId reads this value, so changing it later does not change id().
  values.Set("sessionid", id);
}

void HubSession::QueuePacket(const Fields& fields) {
  Fill(packets.emplace_back(), fields);
}

void HubSession::QueuePendingPacket(const Fields& fields) {
  Fill(pending_packets.emplace_back(), fields);
}

bool HubSession::IsOnline() {
  return GetGameMode() == GameMode::Real || GetGameMode() == GameMode::Fun || IsAnonymous();
}

const IQMVar& HubSession::GetVars() {
  if (gate_.Note("session object")) gate_.RequireLock("session object");
  return values;
}

}  // namespace vendrel::sandbox
