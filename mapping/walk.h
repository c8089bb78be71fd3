#pragma once

// The walks from the root of a parsed file down to its records, level by level, over every
// child of each level in document order.

#include "input/tavrel_texto.h"
#include "mapping/rule_forms.h"

namespace trevanto::rules {

// Every header record: the CABECERA children of every first-level split.
template <class Body>
void ForEachHeaderRecord(const TAVRELTEXTO::TAVRELTEXTODocument& document, Body&& body) {
  using namespace TAVRELTEXTO;
  ForEachChild(document.GetRootRecord(), &CRootType::GetSplit_onceCount, &CRootType::GetSplit_once,
               [&](const CSplit_onceType& file) {
                 ForEachChild(file, &CSplit_onceType::GetCABECERACount,
                              &CSplit_onceType::GetCABECERA, body);
               });
}

// Every second-level split: the part of the file after its first line.
template <class Body>
void ForEachFileBody(const TAVRELTEXTO::TAVRELTEXTODocument& document, Body&& body) {
  using namespace TAVRELTEXTO;
  ForEachChild(document.GetRootRecord(), &CRootType::GetSplit_onceCount, &CRootType::GetSplit_once,
               [&](const CSplit_onceType& file) {
                 ForEachChild(file, &CSplit_onceType::GetSplit_once2Count,
                              &CSplit_onceType::GetSplit_once2, body);
               });
}

// Every tail record: the COLA children of every second-level split.
template <class Body>
void ForEachTailRecord(const TAVRELTEXTO::TAVRELTEXTODocument& document, Body&& body) {
  using namespace TAVRELTEXTO;
  ForEachFileBody(document, [&](const CSplit_once2Type& fileBody) {
    ForEachChild(fileBody, &CSplit_once2Type::GetCOLACount, &CSplit_once2Type::GetCOLA, body);
  });
}

// Every movement block: the split of every "@41#" block, holding its MOVIMIENTO record and the
// rest of the block.
template <class Body>
void ForEachMovementBlock(const TAVRELTEXTO::TAVRELTEXTODocument& document, Body&& body) {
  using namespace TAVRELTEXTO;
  ForEachFileBody(document, [&](const CSplit_once2Type& fileBody) {
    ForEachChild(fileBody, &CSplit_once2Type::GetRepeated_splitCount,
                 &CSplit_once2Type::GetRepeated_split, [&](const CRepeated_splitType& block) {
                   ForEachChild(block, &CRepeated_splitType::GetSplit_once3Count,
                                &CRepeated_splitType::GetSplit_once3, body);
                 });
  });
}

}  // namespace trevanto::rules
