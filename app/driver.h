#pragma once

#include <string>
#include <string_view>

#include "app/working_files.h"
#include "xml/doc.h"

namespace trevanto {

// What the build of a group gives for its writing: the group's document, saved.
using BuiltGroup = quelta::CSavedDocument;

// The operations that turn the driver's text files into XML and assemble the output file.
// The driver calls ConvertHeader once after marking, StartGroup, BuildGroup and WriteGroup once
// per group file, and CloseOutput once at the end; each reports failure by throwing.
// BuildGroup is handed the text of a group file, so that it need not read the file back, and
// may free it as soon as it has no more use for it (a group of one movement with very many
// holders can be large). It touches no file, prints nothing and shares nothing with other
// calls: the driver runs it on worker threads, for several groups at once, ahead of the
// group being written. StartGroup and WriteGroup run on the driver's thread, in the order of
// the groups, while the group file holds the group's text: StartGroup once it is written there,
// for what the conversion reports of the text itself, WriteGroup once the group is built.
class ConversionSteps {
 public:
  virtual ~ConversionSteps() = default;
  virtual void ConvertHeader(const std::string& destination) = 0;
  virtual void StartGroup(std::string_view) {}
  virtual BuiltGroup BuildGroup(std::string groupText) = 0;
  virtual void WriteGroup(const std::string& destination, const BuiltGroup& built) = 0;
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
