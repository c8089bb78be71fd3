#pragma once

// The worker threads that build groups while the driver writes earlier ones. What a reader must
// know: a build touches no file and prints nothing, and the driver takes each result, or
// failure, in the order of the groups, so files and messages are those of a run that builds
// and writes one group after the other.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/driver.h"

namespace trevanto {

class GroupBuilders {
 public:
  // One worker for each processor, at most kMostWorkers. A machine with one processor gets
  // none: each group is then built when it is submitted.
  explicit GroupBuilders(ConversionSteps& steps);
  // Lets the builds under way end and drops those not begun.
  ~GroupBuilders();
  GroupBuilders(const GroupBuilders&) = delete;
  GroupBuilders& operator=(const GroupBuilders&) = delete;

  // How many groups may be on their way at once: one being written, one being built by each
  // worker.
  std::size_t GroupsInFlight() const { return workers_.size() + 1; }
  // The build of a group, whose result (or failure) the future gives.
  std::future<BuiltGroup> Submit(std::string groupText);

 private:
  static constexpr unsigned kMostWorkers = 4;

  void Work();

  ConversionSteps& steps_;
  std::mutex mutex_;
  std::condition_variable submitted_;
  std::deque<std::packaged_task<BuiltGroup()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace trevanto
