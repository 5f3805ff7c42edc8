#include "comm/session.h"

namespace vendrel {

bool CSession::IsOnline() {
  return PlaysOnline(*this);
}

}  // namespace vendrel
