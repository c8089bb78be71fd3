#include "text/record_node.h"

#include "text/flex_commands.h"
#include "text/generator.h"

namespace quelta::text {

CRecordTextNode::CRecordTextNode(const flex::CFlexCommandFLF& command, std::u16string_view line)
    : command_(&command), line_(line) {
  NameAfter(command.GetName());
  SetKind(kGroupKind);
}

const CTextNodeContainer& CRecordTextNode::GetChildren() const {
  if (!expanded_)
    MakeFieldNodes();
  return CTextNode::GetChildren();
}

CTextNodeContainer& CRecordTextNode::GetChildren() {
  if (!expanded_)
    MakeFieldNodes();
  return CTextNode::GetChildren();
}

void CRecordTextNode::NoteRead(std::size_t field, const std::u16string_view* identifiers) const {
  identifiers_ = identifiers;
  read_[field / 64] |= std::uint64_t{1} << (field % 64);
}

// Runs the field commands over the line now, as parsing would have run them, with this record
// as the node they fill.
void CRecordTextNode::MakeFieldNodes() const {
  expanded_ = true;  // first: the commands add children through GetChildren
  auto& self = const_cast<CRecordTextNode&>(*this);
  CGenerator context;
  context.SetCurrent(self);
  context.SetStableText(line_);
  flex::CTextRange line{line_.data(), line_.data() + line_.size(), &context};
  command_->ParseFields(line);
  context.Forget();
  NameReadFields();
}

// A field read before its node existed gets the name the reading accessor gives its nodes; the
// key stays the template name every lookup uses.
void CRecordTextNode::NameReadFields() const {
  if (identifiers_ == nullptr)
    return;
  const CTextNodeContainer& children = CTextNode::GetChildren();
  auto fields = command_->GetFields();
  std::size_t node = 0;
  for (std::size_t field = 0; field < fields.size() && field < kNotedFields; ++field) {
    if (fields[field].command == nullptr)
      continue;
    bool read = (read_[field / 64] >> (field % 64)) & 1;
    if (read)
      children.At(node).SetNameView(identifiers_[field]);
    ++node;
  }
}

}  // namespace quelta::text
