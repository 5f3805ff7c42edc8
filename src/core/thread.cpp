/*
 * Starts and joins the one std::thread an object owns, turning std::system_error and
 * std::bad_alloc at the start into false.
 */
#include "core/thread.h"

#include <new>
#include <system_error>
#include <utility>

namespace vendrel {

bool CQMThread::StartThread(std::function<void()> body) {
  try {
    thread_ = std::thread(std::move(body));
    return true;
  } catch (const std::system_error&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void CQMThread::JoinThread() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace vendrel
