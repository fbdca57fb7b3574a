/*
 * Stores a co_await's wait in the coroutine's promise, where the code resuming it can read it.
 */
#include "engine/core/sequence.h"

#include "engine/core/engine.h"

namespace engine {

void WaitAwaiter::await_suspend(Sequence::Handle handle) {
  auto& promise = handle.promise();
  // The engine pointer starts null and must be set before the first resume.
  const Time& t = promise.engine->time();
  promise.wait.kind = kind;
  promise.wait.afterFrame = t.frameCount;
  promise.wait.until = (kind == SequenceWait::Kind::RealSeconds ? t.realTime : t.time) + seconds;
  promise.wait.condition = std::move(condition);
}

}  // namespace engine
