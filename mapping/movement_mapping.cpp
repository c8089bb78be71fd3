// The movements of one group: one "udennr" per MOVIMIENTO record, holding a "bicec" or, for a
// transfer of ownership, a "bij".

#include "mapping/mapping.h"
#include "mapping/rule_forms.h"
#include "mapping/walk.h"

namespace trevanto {
namespace {

using namespace rules;
using quelta::CSchemaString;
using TAVRELTEXTO::CMOVIMIENTOType;
using TAVRELTEXTO::CSplit_once3Type;

// Movement kinds ("ca") that transfer ownership and so carry the holders.
const CSchemaString kTransfer(u"1");
const CSchemaString kInheritance(u"6");

bool TransfersOwnership(const CSchemaString& kind) {
  return quelta::LogicalOr(quelta::Equal(kind, kTransfer), quelta::Equal(kind, kInheritance))
      .ToBool();
}

void MapMovement(const CMOVIMIENTOType& movement, tavrel::Clbicenvnr& udennr) {
  const auto kind = TREVANTO_FIELD(CMOVIMIENTOType, ca);
  ForEachOccurrence(movement, kind, [&](const CSchemaString& ca) {
    if (!TransfersOwnership(ca))
      Build(udennr, &tavrel::Clbicenvnr::Addbicec, [](auto&) {});
  });
  ForEachOccurrence(movement, kind, [&](const CSchemaString& ca) {
    if (TransfersOwnership(ca))
      Build(udennr, &tavrel::Clbicenvnr::Addbij, [](auto&) {});
  });
}

}  // namespace

void MapMovements(const CMapContext&, const TAVRELTEXTO::TAVRELTEXTODocument& group,
                  tavrel::CtavrelType& root) {
  Build(root, &tavrel::CtavrelType::Addluden, [&](tavrel::Clunr& luden) {
    ForEachMovementBlock(group, [&](const CSplit_once3Type& block) {
      ForEachChild(block, &CSplit_once3Type::GetMOVIMIENTOCount, &CSplit_once3Type::GetMOVIMIENTO,
                   [&](const CMOVIMIENTOType& movement) {
                     Build(luden, &tavrel::Clunr::Addudennr,
                           [&](tavrel::Clbicenvnr& udennr) { MapMovement(movement, udennr); });
                   });
    });
  });
}

}  // namespace trevanto
