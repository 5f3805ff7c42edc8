#include "comm/lobby_handle.h"

namespace vendrel {

ILobbyDatabaseNode* CLobbyNodeList::GetAt(int index) {
  return NodeAt(index);
}

CLobbyNode* CLobbyNodeList::NodeAt(int index) {
  return hub().Wrap<CLobbyNode>(Ask(&ILobbyDatabaseNodeList::GetAt, nullptr, index));
}

const std::string& CLobbyNode::GetId() {
  static const std::string kNone;
  return hub().IsOpen() ? target().GetId() : kNone;
}

// A Lock made inside the database's own Lock, before that has taken it, finds no level yet and takes and lets go of
// the database by itself; one made inside the last Unlock, before that has let go, shares the level that it ends.
void CLobbyHandle::Lock() {
  if (depth_ > 0) {
    ++depth_;
    return;
  }
  hub().Lock();
  const bool open = hub().IsOpen();
  if (open) target().Lock();
  depth_ = 1;
  passed_ = open;
}

void CLobbyHandle::Unlock() {
  if (depth_ == 0) return;
  if (depth_ > 1) {
    --depth_;
    return;
  }
  if (passed_) target().Unlock();
  depth_ = 0;
  passed_ = false;
  hub().Unlock();
}

}  // namespace vendrel
