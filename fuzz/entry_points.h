#pragma once

// The three ways hostile input reaches the converter, each as one function over the bytes of
// one input. The libFuzzer programs call them, and the regression test replays the saved
// findings through them, so a finding is replayed exactly as it was found.
//
// Each function works in the current folder (the converter's working files go there), treats
// the failures the converter reports to its operator as normal outcomes, and throws
// BrokenPromise when the converter breaks a promise it makes: a tree that is not released, a
// movement that is lost, an output that is not XML. Any other exception that leaves them is a
// finding too.

#include <stdexcept>
#include <string_view>

namespace trevanto::fuzz {

class BrokenPromise : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A group file: decoded as code page 1252, parsed with the input template, every group and
// field read through the accessor classes, and the tree released.
void ParseGroupFile(std::string_view bytes);

// The driver's passes over a source file: marking the records and cutting them into groups,
// with conversion steps that only read the files the driver hands them.
void MarkAndGroup(std::string_view bytes);

// The whole conversion of a source file into an output file through the mapping.
void ConvertSource(std::string_view bytes);

}  // namespace trevanto::fuzz
