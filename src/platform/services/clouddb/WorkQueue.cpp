/*
 * Runs queued tasks one at a time on a single thread. One mutex guards the list and both flags,
 * and one condition variable serves both the worker and Drain, hence notify_all.
 */
#include "platform/services/clouddb/WorkQueue.h"

namespace qv {

WorkQueue::WorkQueue() : worker_([this] { Run(); }) {}

WorkQueue::~WorkQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void WorkQueue::Push(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  changed_.notify_all();
}

void WorkQueue::Drain() {
  std::unique_lock lock(mutex_);
  // busy_ covers a task already taken off the list but still running. Called from within a task,
  // this would wait forever.
  changed_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

void WorkQueue::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) return;  // stopping, and everything queued has run
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    busy_ = true;
    // Released while the task runs, so that others, and the task itself, can push more work.
    lock.unlock();
    task();
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace qv
