#include "app/group_builders.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "text/text_node.h"
#include "xml/node.h"

namespace trevanto {

GroupBuilders::GroupBuilders(ConversionSteps& steps) : steps_(steps) {
  unsigned processors = std::thread::hardware_concurrency();
  unsigned workers = processors > 1 ? std::min(processors, kMostWorkers) : 0;
  try {
    for (unsigned i = 0; i < workers; ++i)
      workers_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // Fewer threads than asked for only make the run slower: the ones started do the work.
  }
}

GroupBuilders::~GroupBuilders() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  submitted_.notify_all();
  for (std::thread& worker : workers_)
    worker.join();
}

std::future<BuiltGroup> GroupBuilders::Submit(std::string groupText) {
  std::packaged_task<BuiltGroup()> build(
      [this, text = std::move(groupText)]() mutable { return steps_.BuildGroup(std::move(text)); });
  std::future<BuiltGroup> built = build.get_future();
  if (workers_.empty()) {
    build();
    return built;
  }
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(build));
  }
  submitted_.notify_one();
  return built;
}

void GroupBuilders::Work() {
  // What the thread's builds kept for the next ones goes when the thread ends.
  struct ThreadEnd {
    ~ThreadEnd() {
      quelta::text::ReleaseThreadNodes();
      quelta::CNode::ReleaseThreadState();
    }
  } end;
  for (;;) {
    std::packaged_task<BuiltGroup()> build;
    {
      std::unique_lock lock(mutex_);
      submitted_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_)
        return;
      build = std::move(queue_.front());
      queue_.pop_front();
    }
    build();  // a failure is kept in the future, for the driver to report in its turn
  }
}

}  // namespace trevanto
