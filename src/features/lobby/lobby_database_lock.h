#pragma once

#include "comm/lobby_handle.h"

namespace vendrel {

/// Holds the lobby database for one reading operation. The database's lock is not re-entrant, so nothing that may make
/// a second one runs meanwhile. Who needs the hub lock too takes that first.
class CLobbyDatabaseLock {
 public:
  /// Locks the database; with null it holds nothing.
  explicit CLobbyDatabaseLock(CLobbyHandle* database) : database_(database) {
    if (database_) database_->Lock();
  }
  /// Locks the database that the hub offers at the moment. There may be no hub, and a hub may have no database.
  explicit CLobbyDatabaseLock(CHubHandle* hub) : CLobbyDatabaseLock(hub ? hub->Lobby() : nullptr) {}
  ~CLobbyDatabaseLock() {
    if (database_) database_->Unlock();
  }
  CLobbyDatabaseLock(const CLobbyDatabaseLock&) = delete;
  CLobbyDatabaseLock& operator=(const CLobbyDatabaseLock&) = delete;

  /// The locked database, or null. Nothing that it returns may outlive this object.
  CLobbyHandle* database() const { return database_; }

 private:
  CLobbyHandle* const database_;
};

}  // namespace vendrel
