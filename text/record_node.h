#pragma once

// A record of a fixed-width template whose field nodes are made only when something asks for
// the record's children. Until then the record holds its line, and the accessors read a field
// straight from it, so parsing a file makes one node per record rather than one per field. What
// a reader must know: once made, the field nodes are exactly those parsing would have made at
// once, named by whatever accessor has read them meanwhile.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/text_node.h"

namespace quelta::text {

namespace flex {
class CFlexCommandFLF;
}

class CRecordTextNode : public CTextNode {
 public:
  // `line` must outlive the node: it lies in the text of the document being parsed.
  CRecordTextNode(const flex::CFlexCommandFLF& command, std::u16string_view line);

  const CTextNodeContainer& GetChildren() const override;
  CTextNodeContainer& GetChildren() override;
  const CRecordTextNode* AsRecord() const override { return this; }

  // The command that cut the record and the record's line, without its line end.
  const flex::CFlexCommandFLF& GetCommand() const { return *command_; }
  std::u16string_view GetLine() const { return line_; }
  // True once the field nodes exist; from then on fields are read from them.
  bool HasFieldNodes() const { return expanded_; }

  // Notes that an accessor has read field `field` (an index into the command's fields) and
  // would have named its node after itself: `identifiers` holds the accessor identifiers of the
  // record's fields, a table that outlives the node.
  void NoteRead(std::size_t field, const std::u16string_view* identifiers) const;
  // Whether a read of field `field` can be noted; one that cannot is read from the field's node.
  static constexpr bool CanNote(std::size_t field) { return field < kNotedFields; }

 private:
  static constexpr std::size_t kNotedFields = 128;

  void MakeFieldNodes() const;
  void NameReadFields() const;

  const flex::CFlexCommandFLF* command_;
  std::u16string_view line_;
  mutable const std::u16string_view* identifiers_ = nullptr;
  mutable std::uint64_t read_[kNotedFields / 64] = {};
  mutable bool expanded_ = false;
};

}  // namespace quelta::text
