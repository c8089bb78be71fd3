#pragma once

#include "platform/process.h"

namespace testing_support {

// Starting the converter and other programs is the platform layer's.
using quelta::platform::ProcessOptions;
using quelta::platform::ProcessResult;
using quelta::platform::RunProcess;

}  // namespace testing_support
