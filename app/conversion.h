#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/driver.h"
#include "mapping/mapping.h"

namespace trevanto {

// The conversion of the driver's text files through the mapping. Each file becomes a tavrel
// document saved as a temporary XML file, which is then copied into the destination as text:
// the header document's tags one per line and "<luden>", one line of movement elements per
// group, and the closing tags.
class DocumentConversion : public ConversionSteps {
 public:
  explicit DocumentConversion(CMapContext& context) : context_(context) {}

  void ConvertHeader(const std::string& destination) override;
  // The decoder's warning for a UTF-8 group, which the build, on another thread, leaves out.
  void StartGroup(std::string_view groupText) override;
  // Builds on any thread: the mapping of a group uses nothing of the run's but its text.
  BuiltGroup BuildGroup(std::string groupText) override;
  void WriteGroup(const std::string& destination, const BuiltGroup& built) override;
  void CloseOutput(const std::string& destination) override;

 private:
  CMapContext& context_;
  // The saved group document, kept open from the first group on.
  std::optional<RewrittenFile> groupXml_;
};

// Converts `source` into `destination` with the mapping object of the run.
void RunConversion(CMapContext& context, const std::string& source, const std::string& destination);

}  // namespace trevanto
