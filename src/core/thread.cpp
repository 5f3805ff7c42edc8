#include "core/thread.h"

#include <system_error>
#include <utility>

namespace vendrel {

bool CQMThread::StartThread(std::function<void()> body) {
  try {
    thread_ = std::thread(std::move(body));
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

void CQMThread::JoinThread() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace vendrel
