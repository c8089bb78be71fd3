#pragma once

#include "input/tavrel_texto.h"
#include "xml/tavrel.h"

namespace trevanto {

// The one mapping object of a conversion run. It owns the input document into which the
// header file is loaded; the rules keep their cursors and intermediate values as locals, so
// nothing else survives from one rule to the next.
class CMapContext {
 public:
  CMapContext() = default;
  CMapContext(const CMapContext&) = delete;
  CMapContext& operator=(const CMapContext&) = delete;

  TAVRELTEXTO::TAVRELTEXTODocument& GetInputDocument() { return input_; }
  const TAVRELTEXTO::TAVRELTEXTODocument& GetInputDocument() const { return input_; }

 private:
  TAVRELTEXTO::TAVRELTEXTODocument input_;
};

// Appends the header element "cab" to `root`, built from the header and tail records of the
// context's input document.
void MapHeader(const CMapContext& context, tavrel::CtavrelType& root);

// Appends one "luden" element to `root` with one "udennr" per movement record of `group`.
void MapMovements(const CMapContext& context, const TAVRELTEXTO::TAVRELTEXTODocument& group,
                  tavrel::CtavrelType& root);

}  // namespace trevanto
