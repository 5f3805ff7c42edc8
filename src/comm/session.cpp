#include "comm/session.h"

namespace vendrel {

bool CSession::IsOnline() {
  return PlaysOnline(*this);
}

bool PlaysOnline(ISession& session) {
  const GameMode mode = session.GetGameMode();
  return mode == GameMode::Real || mode == GameMode::Fun || session.IsAnonymous();
}

}  // namespace vendrel
