#pragma once

#include <string>

#include "app/working_files.h"

namespace trevanto {

// The operations that turn the driver's text files into XML and assemble the output file.
// The driver calls ConvertHeader once after marking, ConvertGroup once per group file and
// CloseOutput once at the end; each reports failure by throwing. ConvertGroup is handed the
// text the group file holds while it runs, so that it need not read the file back; it may free
// the text as soon as it has no more use for it (a group of one movement with very many holders
// can be large).
class ConversionSteps {
 public:
  virtual ~ConversionSteps() = default;
  virtual void ConvertHeader(const std::string& destination) = 0;
  virtual void ConvertGroup(const std::string& destination, std::string groupText) = 0;
  virtual void CloseOutput(const std::string& destination) = 0;
};

// Converts one plain-text input file into one XML output file without ever holding the input
// as a whole: it keeps the header and tail records in the header file, rewrites the records
// with their block markers into the marked file, and cuts that into group files of at most
// 100 movement blocks, handing each file to `steps`. Throws CopiaEx, or lets the exceptions
// of `steps` pass.
void RunConversion(ConversionSteps& steps, const std::string& source,
                   const std::string& destination);

}  // namespace trevanto
