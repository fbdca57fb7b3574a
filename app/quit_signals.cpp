/*
 * Turns SIGTERM and SIGINT into one process-wide flag that the handler raises, quitSignalled polls
 * and nothing lowers again.
 */
#include "app/quit_signals.h"

#include <signal.h>

#include <atomic>

namespace app {
namespace {

// Lock-free, so the handler may touch it.
std::atomic<bool> signalled{false};
// Stops the build where the atomic would need a lock, since a handler could deadlock on it.
static_assert(std::atomic<bool>::is_always_lock_free);

void onQuitSignal(int) { signalled.store(true, std::memory_order_relaxed); }

}  // namespace

void installQuitSignals() {
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool quitSignalled() { return signalled.load(std::memory_order_relaxed); }

}  // namespace app
