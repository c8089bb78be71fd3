#pragma once

// Walks over a parsed tree of the converter's record template, for the tests and fuzz checks
// that hold the text engine to its promises on any input: every node the registry holds belongs
// to the tree, and every group and field can be read, as the mapping reads them.

#include <cstddef>

#include "input/tavrel_texto.h"
#include "text/text_node.h"

namespace testing_support {

// The nodes of the tree under `node`, itself included. A record makes its field nodes when its
// children are first asked for, so this is also what makes every node of a tree exist.
inline std::size_t CountNodes(const quelta::text::CTextNode& node) {
  std::size_t count = 1;
  for (std::size_t i = 0; i < node.GetChildren().Count(); ++i)
    count += CountNodes(node.GetChildren().At(i));
  return count;
}

// Every group and field under a group or record, each field through its accessor object and as a
// text; answers the length of all that was read, so that nothing is left out as unused.
namespace tree_walk {

using namespace TAVRELTEXTO;

#define TREE_WALK_READ_FIELD(identifier, ...)                           \
  for (int index = 0; index < record.Get##identifier##Count(); ++index) \
    read += record.Get##identifier(index).GetValue().size() +           \
            record.Get##identifier##Text(index).GetValue().size();

#define TREE_WALK_READ_RECORD(kind, identifier, ...)                                            \
  inline std::size_t ReadAll(const C##identifier##Type& record) {                               \
    std::size_t read = 0;                                                                       \
    TAVRELTEXTO_FIELDS_##identifier(TREE_WALK_READ_FIELD, TAVRELTEXTO_NO_ACCESSOR) return read; \
  }

#define TREE_WALK_READ_CHILDREN(identifier)                            \
  for (int index = 0; index < group.Get##identifier##Count(); ++index) \
    read += ReadAll(group.Get##identifier(index));

#define TREE_WALK_READ_GROUP(identifier, name, CHILDREN)         \
  inline std::size_t ReadAll(const C##identifier##Type& group) { \
    std::size_t read = 0;                                        \
    CHILDREN(TREE_WALK_READ_CHILDREN)                            \
    return read;                                                 \
  }

TAVRELTEXTO_RECORDS(TREE_WALK_READ_RECORD)
TAVRELTEXTO_SPLIT_GROUPS(TREE_WALK_READ_GROUP)

#undef TREE_WALK_READ_GROUP
#undef TREE_WALK_READ_CHILDREN
#undef TREE_WALK_READ_RECORD
#undef TREE_WALK_READ_FIELD

}  // namespace tree_walk

using tree_walk::ReadAll;

}  // namespace testing_support
